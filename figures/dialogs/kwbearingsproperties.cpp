/*
 * Edits how a bearing mark looks and draws a live sample of it in the dialog. load fills the
 * controls from a KwEditDataBearing, and storeValues goes the other way for both save and
 * paintEvent, so the sample and the saved record read the controls alike. A changed control asks
 * for a repaint, which builds the sample afresh. The bearing text stays out of the record: load
 * remembers what it showed, and editedBearing hands back the text and whether it differs.
 */
#include "figures/dialogs/kwbearingsproperties.h"

#include "figures/dialogs/kwdialogparts.h"
#include "figures/marks/kwfigbearing.h"

#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

KwBearingsProperties::KwBearingsProperties(QWidget *parent) : KwFigureDialog(parent), m_font(this)
{
    setObjectName(QStringLiteral("KwBearingsProperties"));
    setWindowTitle(tr("Bearings Properties"));
    resize(496, 347);

    // Holds the place of the sample and draws nothing itself. paintEvent paints on the dialog
    // underneath, so this widget must not fill its background.
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("bearing"));
    m_preview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_preview->setMinimumSize(120, 80);
    m_showLine = dialogCheckBox("showBearingLine", tr("Show Bearing Line"), this);
    m_showArc = dialogCheckBox("showArc", tr("Show Arc"), this);
    m_showNorth = dialogCheckBox("showN", tr("Show N"), this);
    m_showCross = dialogCheckBox("showCross", tr("Show Cross"), this);
    m_showESW = dialogCheckBox("showESW", tr("Show ESW"), this);
    auto *shows = new QVBoxLayout;
    shows->addWidget(m_showLine);
    shows->addStretch(1);
    for (QCheckBox *box : {m_showArc, m_showNorth, m_showCross, m_showESW})
        shows->addWidget(box);

    // The captions are examples of the three styles.
    auto *styles = dialogGroup("groupBox", tr("Bearing Style"), this);
    // The index is the bearing style stored in the record, so the order of the three must stay.
    m_style[0] = dialogRadio("trueBearing", tr("072\u00ba"), styles);
    m_style[1] = dialogRadio("relativeBearing", tr("N 32\u00ba E"), styles);
    m_style[2] = dialogRadio("compassBearing", tr("NNW"), styles);
    auto *styleColumn = new QVBoxLayout(styles);
    for (QRadioButton *button : m_style)
        styleColumn->addWidget(button);
    styleColumn->addStretch(1);

    auto *topRow = new QHBoxLayout;
    topRow->addWidget(m_preview);
    topRow->addLayout(shows);
    topRow->addWidget(styles);

    auto *axesArrows = dialogGroup("groupBox_2", tr("Axes Arrows"), this);
    m_axesArrow = dialogCombo<KwLineEndCombo>("axesArrow", axesArrows, tr("Arrowhead at end of line"));
    m_axesArrowSize = dialogSlider("axesArrowSize", 1, 10, tr("Size of end arrow"), axesArrows);
    auto *axesColumn = new QVBoxLayout(axesArrows);
    axesColumn->addWidget(m_axesArrow);
    axesColumn->addWidget(m_axesArrowSize);
    auto *arcArrows = dialogGroup("groupBox_3", tr("Arc Arrow"), this);
    m_arcArrow = dialogCombo<KwLineEndCombo>("arcArrow", arcArrows, tr("Arrowhead at end of line"));
    m_arcArrowSize = dialogSlider("arcArrowSize", 1, 10, tr("Size of end arrow"), arcArrows);
    auto *arcColumn = new QVBoxLayout(arcArrows);
    arcColumn->addWidget(m_arcArrow);
    arcColumn->addWidget(m_arcArrowSize);
    auto *arrowRow = new QHBoxLayout;
    arrowRow->addWidget(axesArrows);
    arrowRow->addWidget(arcArrows);

    m_bearing = dialogEdit("bearingString", this);
    KwNumberField::mark(m_bearing, tr("Bearing"), tr("It takes a bearing in whole degrees such as 045 or a compass point such as NE or SSW."),
                        &KwFigBearing::readsAsBearing);
    auto *bearingLabel = dialogLabel("label", tr("Bearing"), this);
    bearingLabel->setBuddy(m_bearing);
    auto *fontGroup = dialogGroup("groupBox_4", tr("Font"), this);
    // m_font is set up before this group exists, with the dialog passed in. Its controls move into
    // the group here so that the layout set on the group can place them.
    for (QWidget *w : QList<QWidget *>{m_font.name(), m_font.size(), m_font.bold(), m_font.italic(), m_font.colour()})
        w->setParent(fontGroup);
    auto *fontLayout = new QVBoxLayout(fontGroup);
    fontLayout->addLayout(m_font.stackedLayout());
    auto *bearingRow = new QHBoxLayout;
    bearingRow->addWidget(bearingLabel);
    bearingRow->addWidget(m_bearing);
    bearingRow->addWidget(fontGroup);

    auto *left = new QVBoxLayout;
    left->addLayout(topRow);
    left->addLayout(arrowRow);
    left->addLayout(bearingRow);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn(true));

    // Updates the whole dialog, since the dialog draws the sample. Qt normally merges requests
    // made before the next paint, so the many changes in load do not cost a paint each.
    auto repaint = [this] { update(); };
    for (KwLineEndCombo *combo : {m_arcArrow, m_axesArrow})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    for (QSlider *slider : {m_arcArrowSize, m_axesArrowSize})
        connect(slider, &QSlider::valueChanged, this, repaint);
    connect(m_bearing, &QLineEdit::textChanged, this, repaint);
    // clicked comes from the user's action, not from setChecked, so load does not set it off; the
    // combo and slider signals above also fire when load changes a value.
    for (QCheckBox *box : {m_showLine, m_showArc, m_showNorth, m_showCross, m_showESW})
        connect(box, &QCheckBox::clicked, this, repaint);
    for (QRadioButton *button : m_style)
        connect(button, &QRadioButton::clicked, this, repaint);
    m_font.connectChanges(this);
}

void KwBearingsProperties::load(const KwEditDataBearing &r, const QString &bearingText)
{
    showItemData(m_axesArrow, r.arrowType());
    showItemData(m_arcArrow, r.arcArrowType());
    m_axesArrowSize->setValue(r.arrowSize());
    m_arcArrowSize->setValue(r.arcArrowSize());
    m_shownText = bearingText;
    m_bearing->setText(m_shownText);
    m_font.load(r.font(), r.fontColor());
    m_showLine->setChecked(r.showLine());
    m_showNorth->setChecked(r.showNorth());
    m_showArc->setChecked(r.showArc());
    m_showCross->setChecked(r.showCross());
    m_showESW->setChecked(r.showESW());
    // A style outside the three checks none, and save keeps it.
    checkIndex(m_style, 3, r.bearingStyle());
}

void KwBearingsProperties::storeValues(KwEditDataBearing &r) const
{
    r.setArrowType(currentItemData(m_axesArrow, r.arrowType()));
    r.setArcArrowType(currentItemData(m_arcArrow, r.arcArrowType()));
    r.setArrowSize(m_axesArrowSize->value());
    r.setArcArrowSize(m_arcArrowSize->value());
    // Starts from the record's own font and colour, so whatever store leaves alone keeps its old
    // value.
    QFont font = r.font();
    QColor colour = r.fontColor();
    m_font.store(font, colour);
    r.setFont(font);
    r.setFontColor(colour);
    r.setShowLine(m_showLine->isChecked());
    r.setShowNorth(m_showNorth->isChecked());
    r.setShowCross(m_showCross->isChecked());
    r.setShowESW(m_showESW->isChecked());
    r.setShowArc(m_showArc->isChecked());
    r.setBearingStyle(checkedIndex(m_style, 3, r.bearingStyle()));
}

void KwBearingsProperties::save(KwEditDataBearing &record)
{
    storeValues(record);
    consumeDefaultRequest(&record);
}

bool KwBearingsProperties::editedBearing(QString *text) const
{
    *text = m_bearing->text();
    // Compares text, not direction: 045 retyped as 45 counts as an edit, and a change typed back
    // to the original does not. The text is handed out either way.
    return *text != m_shownText;
}

void KwBearingsProperties::paintEvent(QPaintEvent *event)
{
    // The base paints first so that the sample lies on top, and before this painter opens, as a
    // widget takes one active painter at a time.
    KwFigureDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect frame = m_preview->geometry();
    // A sample on fixed points: it shows the styles, marks, arc and font, not the bearing
    // typed. The defaults are written on OK only.
    KwFigBearing sample;
    // Writes into the sample's own record and leaves out consumeDefaultRequest, so a repaint
    // cannot use up a pending default request.
    storeValues(*sample.editStyle());
    // Takes 2540 units to the inch, so at 96 dots per inch a pixel is about 26.46 units. The
    // points below are worked out in pixels and multiplied by it.
    const double scale = 2540.0 / painter.device()->logicalDpiX();
    sample.setControlPointScale(scale);
    // For a frame at (11, 11) of 120 by 80 pixels the centre is (71, 51). Point 2 goes to (71,
    // 11), straight above it, and point 1 to (130, 90), since QRect's right and bottom are the
    // last pixel inside.
    const KwVector centre(frame.left() + frame.width() / 2.0, frame.top() + frame.height() / 2.0);
    sample.setControlPointPosition(0, centre * scale);
    sample.setControlPointPosition(2, KwVector(centre.x, frame.top()) * scale);
    sample.setControlPointPosition(1, KwVector(frame.right(), frame.bottom()) * scale);
    sample.updateMappedPoints();
    sample.UpdateGeometryInfo();
    sample.drawLine(&painter, sample.drawingPen(), sample.style().brush(), nullptr);
}
