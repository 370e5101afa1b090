/*
 * Edits a ruler's sizes, scale and font, with a live preview at the bottom of the dialog. load
 * turns record values into control positions, and storeValues does the reverse. Both save and
 * paintEvent use storeValues, the first on the caller's record and the second on a temporary
 * ruler, so the preview follows the same rules as the result. Changed controls ask for a repaint,
 * which rebuilds that ruler from scratch.
 */
#include "figures/dialogs/kwrulerproperties.h"

#include "figures/dialogs/kwdialogparts.h"
#include "figures/instruments/kwfigruler.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {
// The sliders count whole steps from 0 to 20, not record units; load and storeValues convert with
// a factor for each slider.
QSlider *sizeSlider(const char *name, const QString &tip, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, 20);
    slider->setPageStep(2);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setToolTip(tip);
    return slider;
}

QCheckBox *checkBox(const char *name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(tip);
    return box;
}

// A number text as an integer truncated toward zero; fallback when it reads as none.
int truncatedNumber(const QString &text, int fallback)
{
    // The bound keeps the conversion within an int. "3.9" gives 3 and "-3.9" gives -3, while
    // 3000000000 is out of range and returns the fallback.
    const double v = textToNumber(text, true);
    return std::isfinite(v) && std::fabs(v) < 2147483647.0 ? int(v) : fallback;
}

} // namespace

KwRulerProperties::KwRulerProperties(QWidget *parent)
    : KwFigureDialog(parent), m_font(this)
{
    setObjectName(QStringLiteral("KwRulerProperties"));
    setWindowTitle(tr("Ruler Properties"));
    resize(387, 388);

    auto *sizes = new QGroupBox(tr("Sizes"), this);
    m_height = sizeSlider("height", tr("Height of ruler"), sizes);
    m_margin = sizeSlider("margin", tr("Margin at ends of ruler"), sizes);
    m_offset = sizeSlider("offset", tr("Distance ruler is offset from the line it is measuring"),
                          sizes);
    auto *sizesGrid = new QGridLayout(sizes);
    sizesGrid->addWidget(dialogLabel("label", tr("Height"), sizes), 0, 0);
    sizesGrid->addWidget(dialogLabel("label_2", tr("Margin"), sizes), 0, 1);
    sizesGrid->addWidget(dialogLabel("label_3", tr("Offset"), sizes), 0, 2);
    sizesGrid->addWidget(m_height, 1, 0);
    sizesGrid->addWidget(m_margin, 1, 1);
    sizesGrid->addWidget(m_offset, 1, 2);

    auto *scale = new QGroupBox(tr("Scale"), this);
    m_units = new QComboBox(scale);
    m_units->setObjectName(QStringLiteral("units"));
    m_units->setToolTip(tr("Measurement Units"));
    m_scaleAtTop = checkBox("scaleAtTop", tr("Scale at Top"), tr("Scale at the top of ruler"), scale);
    m_reverseScale = checkBox("reverseScale", tr("Reverse Scale"),
                              tr("Reverse direction of the scale"), scale);
    m_showScale = checkBox("showScale", tr("Show Scale"), tr("Show the numerical scale"), scale);
    m_startScale = new QLineEdit(scale);
    m_startScale->setObjectName(QStringLiteral("startScale"));
    m_startScale->setToolTip(tr("Start the scale at this value"));
    m_startScale->setMinimumWidth(50);
    m_scaleFactor = new QLineEdit(scale);
    m_scaleFactor->setObjectName(QStringLiteral("scaleFactor"));
    m_scaleFactor->setToolTip(tr("Apply this scale factor to the scale markings"));
    m_scaleFactor->setMinimumWidth(50);
    auto *scaleForm = new QFormLayout(scale);
    scaleForm->addRow(m_units);
    scaleForm->addRow(m_scaleAtTop);
    scaleForm->addRow(m_reverseScale);
    scaleForm->addRow(m_showScale);
    scaleForm->addRow(dialogLabel("label_4", tr("Start Scale At"), scale), m_startScale);
    scaleForm->addRow(dialogLabel("label_5", tr("Scale Factor"), scale), m_scaleFactor);
    // These limits fit an int, which is what storeValues turns the text into. The scale factor is
    // marked as a plain number because it may have a fraction.
    KwNumberField::markWholeNumber(m_startScale, tr("Start Scale At"), -1000000000, 1000000000);
    KwNumberField::markNumber(m_scaleFactor, tr("Scale Factor"));

    auto *fontBox = new QGroupBox(tr("Font"), this);
    // m_font was built with the dialog as parent, before this box existed, so its name control is
    // moved here.
    m_font.name()->setParent(fontBox);
    fontBox->setLayout(m_font.stackedLayout());

    // An empty widget that only reserves room for the preview, which the dialog paints itself. Qt
    // paints a child after its parent, so giving this widget a background would cover the ruler.
    m_render = new QWidget(this);
    m_render->setObjectName(QStringLiteral("render"));
    m_render->setMinimumHeight(90);

    auto *grid = new QGridLayout;
    grid->addWidget(sizes, 0, 0);
    grid->addWidget(scale, 0, 1);
    grid->addLayout(buttonColumn(true), 0, 2);
    grid->addWidget(fontBox, 1, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(grid);
    layout->addWidget(m_render, 1);

    // Not translated: the unit names as they stand.
    m_units->addItem(QStringLiteral("mm"), 1);
    // The second argument is the scale type kept in the record, not the place in the list: "cm" is
    // at index 1 but stores 2. Reordering the items is harmless as long as each keeps its number.
    m_units->addItem(QStringLiteral("cm"), 2);
    m_units->addItem(QStringLiteral("pt"), 3);
    m_units->addItem(QStringLiteral("in"), 4);

    // update only schedules a paint, so the many changes made by load end in few repaints. The
    // connections come after the units are added, since adding the first item already changes the
    // current index.
    auto repaint = [this] { update(); };
    connect(m_units, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    for (QSlider *slider : {m_height, m_margin, m_offset})
        connect(slider, &QSlider::valueChanged, this, repaint);
    for (QLineEdit *edit : {m_startScale, m_scaleFactor})
        connect(edit, &QLineEdit::textChanged, this, repaint);
    for (QCheckBox *box : {m_reverseScale, m_scaleAtTop, m_showScale})
        connect(box, &QCheckBox::clicked, this, repaint);
    m_font.connectChanges(this);
}

void KwRulerProperties::load(const KwEditDataRuler &r)
{
    showItemData(m_units, r.scaleType());
    // One step is 150 units of width, and the fraction is dropped: 1000 shows as step 6, which
    // storeValues writes as 900. Widths above 3000 stop at step 20.
    m_height->setValue(int(r.rulerWidth() / 150.0));
    // Margin and offset use steps of 25, so 110 shows as step 4 and is stored as 100. The largest
    // value either can give is 500.
    m_margin->setValue(r.margin() / 25);
    m_offset->setValue(int(r.offset() / 25.0));
    m_startScale->setText(numberToText(r.startAt()));
    m_scaleFactor->setText(numberToText(r.scaleFactor()));
    m_scaleAtTop->setChecked(r.scaleAtTop());
    m_showScale->setChecked(r.showScale());
    m_reverseScale->setChecked(r.reverseScale());
    m_font.load(r.font(), r.fontColor());
}

// Leaves the Set As Default request alone, because paintEvent calls this too and a repaint must
// not use the request up.
void KwRulerProperties::storeValues(KwEditDataRuler &r) const
{
    r.setScaleType(currentItemData(m_units, r.scaleType()));
    // The factors 150 and 25 must match the divisors in load, or the sizes would change each time
    // the dialog is opened and accepted.
    r.setRulerWidth(m_height->value() * 150.0);
    r.setMargin(m_margin->value() * 25);
    r.setOffset(m_offset->value() * 25.0);
    // Texts that read as no number keep the values held.
    r.setStartAt(truncatedNumber(m_startScale->text(), r.startAt()));
    // emptyValue is tested apart from isfinite, so a text read as that marker does not become the
    // factor. Fractions are kept here, unlike in the start value.
    const double factor = textToNumber(m_scaleFactor->text(), true);
    if (std::isfinite(factor) && factor != emptyValue)
        r.setScaleFactor(factor);
    r.setScaleAtTop(m_scaleAtTop->isChecked());
    r.setShowScale(m_showScale->isChecked());
    r.setReverseScale(m_reverseScale->isChecked());
    // The held font and colour are the starting point, so what the font controls do not set stays
    // as it was.
    QFont font = r.font();
    QColor colour = r.fontColor();
    m_font.store(font, colour);
    r.setFont(font);
    r.setFontColor(colour);
}

void KwRulerProperties::save(KwEditDataRuler &record)
{
    storeValues(record);
    consumeDefaultRequest(&record);
}

// Draws a sample ruler with the current control values. The ruler lives for this one call, so the
// caller's record is not changed before save.
void KwRulerProperties::paintEvent(QPaintEvent *event)
{
    // The base class paints first; called later, it could draw over the preview.
    KwFigureDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The geometry is in the dialog's coordinates, which are also the painter's, so no offset is
    // needed.
    const QRect frame = m_render->geometry();
    KwFigRuler ruler;
    // Where a text reads as no number, the sample keeps the new ruler's own value, not the one
    // from the loaded record.
    storeValues(*ruler.editStyle());
    // Factor from pixels to the ruler's coordinates: at 96 dots per inch it is about 26.46, so
    // pixel 100 becomes about 2646. The ruler gets this factor, and both points are multiplied by
    // it, so they must use the same one.
    const double scale = 2540.0 / painter.device()->logicalDpiX();
    ruler.setControlPointScale(scale);
    // The measured line lies on the top edge of the preview area when the scale is at the top,
    // otherwise on the bottom edge.
    const double y = ruler.style().scaleAtTop() ? frame.top() : frame.bottom();
    // A tenth of the width stays free at each end: with 300 pixels, the line starts 30 in from the
    // left and stops 30 before the right.
    const double inset = frame.width() * 0.1;
    ruler.setControlPointPosition(0, KwVector(frame.left() + inset, y) * scale);
    ruler.setControlPointPosition(1, KwVector(frame.right() - inset, y) * scale);
    // Runs after the scale and both points are set and before drawing, as the mapped points and
    // the geometry are worked out from them.
    ruler.updateMappedPoints();
    ruler.UpdateGeometryInfo();
    ruler.drawLine(&painter, ruler.drawingPen(), ruler.style().brush(), nullptr);
}
