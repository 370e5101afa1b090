/*
 * Edits the scales of a 2-D plane: range and steps of both axes, the scaling mode with its unit
 * lengths, the scale font and the broken scales. rangeLayout() creates the controls of one axis,
 * and loadRange() and storeRange() move their values, so the two axes share one code path.
 * update() stores all and then reloads, which brings the enabled states in line with the Auto
 * boxes and the scaling mode. Font and break settings exist once on the page, are shown from the x
 * axis and are written to both axes.
 */
#include "graph/pages/kwascalespage.h"

#include "graph/plane/kwoptionplane5.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwbreakcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Field order of the range rows: Minimum, Maximum, Minor, Major.
const char *const scalesNames[4] = {"Min", "Max", "Minor", "Major"};

// Makes a right-aligned caption, so that the text ends next to its edit box. The label has no
// parent until rangeLayout() places it in a grid.
QLabel *scalesLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A measurement box holds millimetres; the record one unit in hundredths of a millimetre.
// An empty or unreadable text keeps the length held.
// The measurement the edit holds, or held when it holds none.
double readMeasurement(const QLineEdit *edit, double held)
{
    // A text of "2.5" gives 250.0, and updateWidgets() divides by 100 to show 2.5 again. The two
    // factors have to change together.
    const double mm = textToNumber(edit->text(), true);
    if (mm != emptyValue && std::isfinite(mm))
        return mm * 100.0;
    return held;
}

} // namespace

KwAScalesPage::KwAScalesPage(KwOptionPlane5 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_font(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("Bold"),
             QStringLiteral("Italic"), QStringLiteral("FontColor"))
    , m_note("rangeNote")
{
    setObjectName(QStringLiteral("KwAScalesPage"));
    setWindowTitle(QStringLiteral("KwAScalesPage"));
    resize(355, 302);

    const char *const xLabels[4] = {"label", "label_2", "label_3", "label_4"};
    const char *const yLabels[4] = {"label_8", "label_6", "label_7", "label_5"};
    auto *axes = new QHBoxLayout;
    // rangeLayout() also creates the axis's edit and check boxes, so the loop at the end of the
    // constructor that watches and connects them must stay below these calls.
    axes->addWidget(pageGroup("groupBox_2", tr("x Axis"), rangeLayout(m_x, QStringLiteral("x"), xLabels)));
    axes->addWidget(pageGroup("groupBox_3", tr("y Axis"), rangeLayout(m_y, QStringLiteral("y"), yLabels)));

    m_scalesFree = new QRadioButton(tr("Free"));
    m_scalesFree->setObjectName(QStringLiteral("scalesFree"));
    m_scalesEqualAspect = new QRadioButton(tr("Equal Aspect"));
    m_scalesEqualAspect->setObjectName(QStringLiteral("scalesEqualAspect"));
    m_scalesFixed = new QRadioButton(tr("Fixed"));
    m_scalesFixed->setObjectName(QStringLiteral("scalesFixed"));
    // Accepts plain decimals from 0.001 to 10000 millimetres per unit with at most four places;
    // standard notation rules out exponents.
    m_validator.setRange(0.001, 10000, 4);
    m_validator.setNotation(QDoubleValidator::StandardNotation);
    m_xScale = new QLineEdit;
    m_xScale->setObjectName(QStringLiteral("xScale"));
    // Both measurement boxes share this validator. A line edit does not take ownership of it, so
    // it remains a member of the page.
    m_xScale->setValidator(&m_validator);
    m_yScale = new QLineEdit;
    m_yScale->setObjectName(QStringLiteral("yScale"));
    m_yScale->setValidator(&m_validator);
    auto *choices = new QHBoxLayout;
    choices->addWidget(m_scalesFree);
    choices->addWidget(m_scalesEqualAspect);
    choices->addWidget(m_scalesFixed);
    choices->addStretch();
    auto *scales = new QGridLayout;
    scales->addLayout(choices, 0, 0, 1, 3);
    auto *xLabel = new QLabel(tr("mm = 1 x unit"));
    xLabel->setObjectName(QStringLiteral("label_9"));
    auto *yLabel = new QLabel(tr("mm = 1 y unit"));
    yLabel->setObjectName(QStringLiteral("label_10"));
    m_xScale->setMaximumWidth(100);
    m_yScale->setMaximumWidth(100);
    KwNumberField::markNumber(m_xScale, tr("mm = 1 x unit"));
    KwNumberField::markNumber(m_yScale, tr("mm = 1 y unit"));
    scales->addWidget(m_xScale, 1, 0);
    scales->addWidget(xLabel, 1, 1);
    scales->addWidget(m_yScale, 2, 0);
    scales->addWidget(yLabel, 2, 1);
    scales->setColumnStretch(2, 1);

    m_allowBroken = pageCheckBox("allowBroken", tr("Allow Broken Scales"));
    m_breakStyle = new KwBreakCombo;
    m_breakStyle->setObjectName(QStringLiteral("breakStyle"));
    auto *broken = new QVBoxLayout;
    broken->addWidget(m_allowBroken);
    broken->addWidget(m_breakStyle);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(pageGroup("groupBox", tr("Scale Font"), m_font.stackedLayout()));
    bottom->addWidget(pageGroup("groupBox_4", tr("Broken Scales"), broken));

    // Installing this layout makes the widgets placed in it children of the page, which then
    // deletes them.
    auto *page = new QVBoxLayout(this);
    page->addLayout(axes);
    page->addWidget(m_note.label());
    page->addWidget(pageGroup("groupBox_5", tr("Scales"), scales));
    page->addLayout(bottom);
    page->addStretch();

    const QString axisNames[2] = {tr("x Axis"), tr("y Axis")};
    const QString rowNames[4] = {tr("Minimum"), tr("Maximum"), tr("Minor"), tr("Major")};
    // Pointers to the members, so the loop sees the widgets that rangeLayout() stored there.
    const RangeControls *ranges[2] = {&m_x, &m_y};
    for (int a = 0; a < 2; ++a) {
        for (int i = 0; i < 4; ++i)
            m_note.watch(ranges[a]->edit[i], axisNames[a] + QLatin1Char(' ') + rowNames[i], i >= 2);
        // Only the Auto boxes are wired here. The logarithmic box and the break controls change
        // nothing at once; they are stored when updateAxes() next runs.
        for (QCheckBox *box : ranges[a]->automatic)
            connect(box, &QCheckBox::clicked, this, [this]() { update(); });
    }
    // clicked is not sent by setChecked(), so the reload can set the buttons without calling
    // update() again.
    for (QRadioButton *button : {m_scalesFree, m_scalesEqualAspect, m_scalesFixed})
        connect(button, &QRadioButton::clicked, this, [this]() { update(); });
}

KwAScalesPage::~KwAScalesPage() = default;

// Creates four rows of label, text box and Auto box with a logarithmic box beneath, and leaves the
// pointers in the struct it is given. The prefix "x" yields the names xMin, xAutoMin and xLog. The
// label names come from the caller because they follow no rule. The returned grid has no parent
// yet; the caller hands it to a group box.
QLayout *KwAScalesPage::rangeLayout(RangeControls &controls, const QString &prefix,
                                    const char *const labels[4])
{
    const QString texts[4] = {tr("Minimum"), tr("Maximum"), tr("Minor"), tr("Major")};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        controls.edit[i] = new QLineEdit;
        controls.edit[i]->setObjectName(prefix + QLatin1String(scalesNames[i]));
        controls.automatic[i] = new QCheckBox;
        controls.automatic[i]->setObjectName(prefix + QLatin1String("Auto") + QLatin1String(scalesNames[i]));
        grid->addWidget(scalesLabel(labels[i], texts[i]), i, 0);
        grid->addWidget(controls.edit[i], i, 1);
        grid->addWidget(controls.automatic[i], i, 2);
    }
    controls.log = new QCheckBox(tr("Logarithmic Scale"));
    controls.log->setObjectName(prefix + QLatin1String("Log"));
    // Row 4 lies below the four range rows, and the box spans all three columns.
    grid->addWidget(controls.log, 4, 0, 1, 3);
    return grid;
}

void KwAScalesPage::update()
{
    // Reading the controls comes first, since the reload overwrites them with the held values.
    updateAxes();
    updateWidgets();
}

// Shows one axis. The caller passes whether fixed scaling is on, so it has to set the scaling
// buttons before calling this.
void KwAScalesPage::loadRange(const RangeControls &controls, const KwOptionAxis5 &axis, bool fixed)
{
    const QString texts[4] = {axis.min(), axis.max(), axis.minor(), axis.major()};
    const bool flags[4] = {axis.autoMin(), axis.autoMax(), axis.autoMinor(), axis.autoMajor()};
    controls.log->setChecked(axis.isLog());
    for (int i = 0; i < 4; ++i) {
        controls.edit[i]->setText(texts[i]);
        controls.automatic[i]->setChecked(flags[i]);
    }
    // Fixed scaling sets the ends from the unit lengths; the steps stay the user's.
    for (int i = 0; i < 4; ++i) {
        // Rows 0 and 1 are the ends, rows 2 and 3 the steps. With the Auto boxes off and fixed
        // scaling on, the ends are disabled and the steps stay open; with an Auto box on, its text
        // is disabled in either mode.
        const bool own = !controls.automatic[i]->isChecked();
        controls.edit[i]->setEnabled(i < 2 ? own && !fixed : own);
    }
}

// The reverse of loadRange(). It also stores the texts of disabled boxes, so a typed range is not
// lost while its Auto box is checked.
void KwAScalesPage::storeRange(const RangeControls &controls, KwOptionAxis5 &axis) const
{
    axis.setLog(controls.log->isChecked());
    for (int i = 0; i < 4; ++i) {
        // The held text is the fallback for an entry that is not accepted. The last argument is
        // true for the two steps, where a negative number is refused, and false for the ends,
        // where it is valid.
        axis.setRangeText(i, axisTextToStore(controls.edit[i], axis.rangeText(i), i >= 2));
        axis.setRangeAutomatic(i, controls.automatic[i]->isChecked());
    }
}

void KwAScalesPage::updateWidgets()
{
    if (!m_options)
        return;
    KwOptionPlane5 &o = *m_options;
    // Reading the x axis is enough here, as updateAxes() gives both axes the same font, colour and
    // break settings.
    m_font.load(o.xOpt().scaleFont(), o.xOpt().scaleColor());
    m_allowBroken->setChecked(o.xOpt().allowBreakScale());
    showItemData(m_breakStyle, o.xOpt().breakType());
    // The three values passed are true for one button at most. Checking that one unchecks the
    // others, while unchecking the active button directly would be ignored.
    m_scalesFree->setChecked(o.scaleRestriction() == 0);
    m_scalesEqualAspect->setChecked(o.scaleRestriction() == 1);
    m_scalesFixed->setChecked(o.scaleRestriction() == 2);
    if (o.scaleRestriction() < 0 || o.scaleRestriction() > 2) {
        // No button stands for the value: all three show unchecked.
        for (QRadioButton *button : {m_scalesFree, m_scalesEqualAspect, m_scalesFixed}) {
            // An exclusive button that is checked cannot be unchecked, so the property is switched
            // off around the call and then restored.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    // Read only after the buttons are final. For a restriction outside 0 to 2 no button is
    // checked, so this is false, and the measurement boxes are disabled while the range ends
    // follow their Auto boxes.
    const bool fixed = m_scalesFixed->isChecked();
    loadRange(m_x, o.xOpt(), fixed);
    loadRange(m_y, o.yOpt(), fixed);
    m_xScale->setText(numberToText(o.xScaleMeasurement() / 100.0));
    m_yScale->setText(numberToText(o.yScaleMeasurement() / 100.0));
    m_xScale->setEnabled(fixed);
    m_yScale->setEnabled(fixed);
}

void KwAScalesPage::updateAxes()
{
    if (!m_options)
        return;
    KwOptionPlane5 &o = *m_options;
    // The font controls change these copies; the x axis gets them first, and the y axis then
    // copies from the x axis.
    QFont scaleFont = o.xOpt().scaleFont();
    QColor scaleColour = o.xOpt().scaleColor();
    m_font.store(scaleFont, scaleColour);
    o.xOpt().setScaleFont(scaleFont);
    o.xOpt().setScaleColor(scaleColour);
    o.yOpt().setScaleFont(o.xOpt().scaleFont());
    o.yOpt().setScaleColor(o.xOpt().scaleColor());
    // Here the y axis is set first and the x axis copies from it, the reverse of the font. Both
    // end up equal, so updateWidgets() may read either.
    o.yOpt().setAllowBreakScale(m_allowBroken->isChecked());
    o.xOpt().setAllowBreakScale(o.yOpt().allowBreakScale());
    o.yOpt().setBreakType(currentItemData(m_breakStyle, 0));
    o.xOpt().setBreakType(o.yOpt().breakType());
    storeRange(m_x, o.xOpt());
    storeRange(m_y, o.yOpt());
    // If no button is checked, none of the branches runs and a held value outside 0 to 2 is kept.
    if (m_scalesFree->isChecked())
        o.setScaleRestriction(0);
    else if (m_scalesEqualAspect->isChecked())
        o.setScaleRestriction(1);
    else if (m_scalesFixed->isChecked())
        o.setScaleRestriction(2);
    // The unit lengths are stored in all scaling modes, even while their boxes are disabled, so
    // they are still there when "Fixed" is chosen again.
    o.setXScaleMeasurement(readMeasurement(m_xScale, o.xScaleMeasurement()));
    o.setYScaleMeasurement(readMeasurement(m_yScale, o.yScaleMeasurement()));
}
