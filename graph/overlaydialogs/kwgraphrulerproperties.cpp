/*
 * Edits a ruler by way of a copy. The run function copies the ruler, opens the form on the copy
 * and, on OK, recomputes the copy and assigns it back, so Cancel needs no undoing. In between,
 * updateWidgets fills the form from the copy and updateOptions writes it back. Each end is typed
 * as a point text, and one test for such texts serves both the field marking and the storing. Set
 * As Default hands the copy's look to the graph at once, whatever happens to the ruler afterwards.
 */
#include "graph/overlaydialogs/kwgraphrulerproperties.h"

#include "graph/overlaydialogs/kwoverlaydialog.h"

#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwoverlayvalues.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *rulerLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Whether "(x;y)" splits at the list separator into two number texts.
bool isPointText(const QString &text)
{
    // With ";" as the list separator, "(1.5; -2)" splits into "(1.5" and " -2)". The brackets then
    // go, leaving "1.5" and " -2". A text without the separator gives one part and is refused.
    const QStringList parts = text.split(KwLocaleSeparators().listSeparator());
    if (parts.size() < 2)
        return false;
    QString x = parts.at(0), y = parts.at(1);
    // Each bracket is taken off only where it is found, so "1.5; -2" is tested just like the
    // bracketed form.
    if (x.startsWith(QLatin1Char('(')))
        x.remove(0, 1);
    if (y.endsWith(QLatin1Char(')')))
        y.chop(1);
    // An unreadable number comes back as the overlays' undefined value, so one bad half refuses
    // the whole point.
    return !isOverlayUndefined(textToNumber(x, true)) && !isOverlayUndefined(textToNumber(y, true));
}

} // namespace

// The form writes into the ruler it is given; run passes a copy, which must outlive the dialog.
// With a null ruler the controls keep their start values.
KwGraphRulerProperties::KwGraphRulerProperties(KwGraphScene *graph, KwGraphRuler *ruler,
                                               QWidget *parent)
    : KwCheckedDialog(parent)
    , m_startPoint(new QLineEdit)
    , m_finishPoint(new QLineEdit)
    , m_arrowStyle(new KwLineStartCombo)
    , m_arrowSize(new QSlider(Qt::Horizontal))
    , m_pen(QStringLiteral("penStyle"), QStringLiteral("penWidth"), QStringLiteral("penColor"))
    , m_showLength(new QCheckBox(tr("Show Length")))
    , m_font(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("Bold"),
           QStringLiteral("Italic"), QStringLiteral("FontColor"))
    , m_setAsDefaultButton(new QPushButton(tr("Set As Default")))
    , m_graph(graph)
    , m_ruler(ruler)
{
    setObjectName(QStringLiteral("KwGraphRulerProperties"));
    setWindowTitle(tr("Ruler Properties"));

    m_startPoint->setObjectName(QStringLiteral("startPoint"));
    m_finishPoint->setObjectName(QStringLiteral("finishPoint"));
    // Both ends get the same hint and the same test. The example in the hint is built with the
    // locale's own decimal sign and list separator, so it can be typed as shown.
    for (const auto &field : {std::make_pair(m_startPoint, tr("Start Point")),
                              std::make_pair(m_finishPoint, tr("Finish Point"))}) {
        KwNumberField::mark(field.first, field.second,
                            tr("It takes a point such as (%1%2 -2), two numbers between brackets.")
                                .arg(numberToText(1.5), KwLocaleSeparators().listSeparator()),
                            isPointText);
    }
    auto *startColumn = new QVBoxLayout;
    startColumn->addWidget(rulerLabel("label", tr("Start Point")));
    startColumn->addWidget(m_startPoint);
    auto *finishColumn = new QVBoxLayout;
    finishColumn->addWidget(rulerLabel("label_2", tr("Finish Point")));
    finishColumn->addWidget(m_finishPoint);
    auto *points = new QHBoxLayout;
    points->addLayout(startColumn);
    points->addLayout(finishColumn);

    m_arrowStyle->setObjectName(QStringLiteral("arrowStyle"));
    m_arrowStyle->setToolTip(tr("Arrowhead style"));
    m_arrowStyle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_arrowSize->setObjectName(QStringLiteral("arrowSize"));
    m_arrowSize->setToolTip(tr("Size of arrows"));
    m_arrowSize->setTickPosition(QSlider::TicksAbove);
    m_arrowSize->setTickInterval(2);
    auto *arrowLayout = new QVBoxLayout;
    arrowLayout->setSpacing(6);
    arrowLayout->setContentsMargins(11, 11, 11, 11);
    arrowLayout->addWidget(m_arrowStyle);
    arrowLayout->addWidget(m_arrowSize);
    auto *arrows = new QGroupBox(tr("Arrows"));
    arrows->setObjectName(QStringLiteral("groupBox_3"));
    arrows->setLayout(arrowLayout);

    m_pen.style()->setMinimumWidth(70);
    auto *penRow = new QHBoxLayout;
    penRow->addWidget(m_pen.style());
    penRow->addWidget(m_pen.width());
    auto *penLayout = new QVBoxLayout;
    penLayout->setSpacing(2);
    penLayout->setContentsMargins(4, 4, 4, 4);
    penLayout->addLayout(penRow);
    penLayout->addWidget(m_pen.colour());
    auto *penBox = new QGroupBox(tr("Pen"));
    penBox->setObjectName(QStringLiteral("groupBox_2"));
    penBox->setLayout(penLayout);

    auto *groups = new QHBoxLayout;
    groups->addWidget(arrows, 1);
    groups->addWidget(penBox, 1);

    m_showLength->setObjectName(QStringLiteral("showLength"));
    m_showLength->setToolTip(tr("Show measurement on line instead of text"));
    m_font.name()->setToolTip(tr("Font name"));
    m_font.size()->setToolTip(tr("Font size"));
    m_font.bold()->setToolTip(tr("Bold font"));
    m_font.italic()->setToolTip(tr("Italic font"));
    m_font.colour()->setToolTip(tr("Font color"));

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addLayout(points);
    left->addLayout(groups);
    left->addWidget(m_showLength);
    left->addLayout(m_font.stackedLayout());
    left->addStretch();

    m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    // The button box is needed only for the connections below, so it has no member; the dialog
    // owns it once the layout is installed.
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                           Qt::Vertical);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(m_setAsDefaultButton);
    right->addWidget(buttonBox);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(left);
    layout->addLayout(right);

    // Set before the ruler's values are loaded, so that the arrow size is limited to 1 to 30 as it
    // comes in.
    m_arrowSize->setRange(1, 30);
    // The fields are filled once here. No field change is connected, so the ruler is next written
    // by OK or Set As Default.
    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &KwGraphRulerProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwGraphRulerProperties::setAsDefault);
}

void KwGraphRulerProperties::updateWidgets()
{
    if (!m_ruler)
        return;
    // A reference, so the values are read from the ruler itself and not from the graph's defaults.
    const KwOptionGraphRuler &o = m_ruler->options();
    showItemData(m_arrowStyle, o.arrowStyle());
    m_arrowSize->setValue(o.arrowSize());
    m_font.load(o.labelFont(), o.fontColor());
    m_startPoint->setText(m_ruler->startPointText());
    // The start can be typed only while f1() is -1; with another value the text is shown but
    // greyed. The finish follows f2() in the same way.
    m_startPoint->setEnabled(m_ruler->f1() == -1);
    m_finishPoint->setText(m_ruler->finishPointText());
    m_finishPoint->setEnabled(m_ruler->f2() == -1);
    m_pen.colour()->setColor(o.pen().color());
    // The width goes in as text, so a width that is not among the box's entries can still be
    // shown.
    m_pen.width()->setEditText(o.pen().widthText());
    showItemData(m_pen.style(), int(o.pen().style()));
    m_showLength->setChecked(o.showLength());
}

void KwGraphRulerProperties::updateOptions()
{
    if (!m_ruler)
        return;
    // This refers to the ruler's own options, so each setter below takes effect on the ruler at
    // once.
    KwOptionGraphRuler &o = m_ruler->options();
    int style = o.arrowStyle();
    style = currentItemData(m_arrowStyle, style);
    o.setArrowStyle(qint8(style));
    o.setArrowSize(qint8(m_arrowSize->value()));
    // The font and colour start from the present values, and store changes these locals. The
    // setters after it are what bring them to the ruler.
    QFont labelFont = o.labelFont();
    QColor fontColour = o.fontColor();
    m_font.store(labelFont, fontColour);
    o.setLabelFont(labelFont);
    o.setFontColor(fontColour);
    // An end text the ruler could not place keeps the end where it is.
    if (isPointText(m_startPoint->text()))
        m_ruler->setStartPointText(m_startPoint->text());
    // The same test as for the start, made separately, so one bad end does not hold back the
    // other. It is needed although accept checks the fields, because setAsDefault comes here
    // without that check.
    if (isPointText(m_finishPoint->text()))
        m_ruler->setFinishPointText(m_finishPoint->text());
    // The ruler's present pen is passed along with the controls, as the base for the new one.
    o.setPen(penWithWidthText(m_pen, o.pen()));
    o.setShowLength(m_showLength->isChecked());
}

void KwGraphRulerProperties::accept()
{
    // A field that cannot be read keeps the dialog open, with nothing stored in the ruler.
    if (!numberFieldsRead())
        return;
    updateOptions();
    QDialog::accept();
}

void KwGraphRulerProperties::setAsDefault()
{
    // The form is stored first, since the defaults are then copied from the ruler. This happens
    // even without a graph; only the steps after it need one, the beep included.
    updateOptions();
    if (!m_ruler || !m_graph)
        return;
    // The changes are made in a copy of the graph's options and count only after
    // setOverlayDefaults below.
    KwOptionGraph4 options = m_graph->options();
    KwOptionGraphRuler &defaults = options.ruler();
    const KwOptionGraphRuler &o = m_ruler->options();
    defaults.setLabelFont(o.labelFont());
    defaults.setFontColor(o.fontColor());
    defaults.setShowLength(o.showLength());
    defaults.setArrowStyle(o.arrowStyle());
    defaults.setArrowSize(o.arrowSize());
    // The form has no control for the decimal places; they come from the ruler as it was opened.
    // The end points are left out, as they are not part of the look.
    defaults.setDecimalPlaces(o.decimalPlaces());
    defaults.setPen(o.pen());
    // Saved under the ruler's own settings name before the graph takes the options over. Neither
    // step is undone by a later Cancel.
    defaults.saveSettings(QStringLiteral("KwG-Ruler"));
    m_graph->model().setOverlayDefaults(options);
    KwDialogs::instance()->beep();
}

bool KwGraphRulerProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    // Another kind of overlay, or none at all, ends with false before a dialog is made.
    auto *ruler = qobject_cast<KwGraphRuler *>(overlay);
    if (!graph || !ruler)
        return false;
    // The graph's ruler options serve only to construct the copy; assign then brings in the real
    // ruler. The copy is declared before the dialog, so it is destroyed after it.
    KwGraphRuler copy(graph->options().ruler());
    copy.assign(*ruler);
    KwGraphRulerProperties dialog(graph, &copy, overlayDialogParent(graph));
    // On Cancel the copy is dropped, and the real ruler has not been touched.
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return false;
    // The recompute must come before the assignment, so that the ruler receives the values worked
    // out for the new ends together with the texts.
    copy.recompute(graph, nullptr);
    ruler->assign(copy);
    return true;
}
