/*
 * Builds two preference pages and carries settings between their controls and the options record
 * each page points at. updateWidgets fills the controls from the record, updateOptions writes them
 * back, and update stores first and then reloads. The constructors load nothing, so updateWidgets
 * has to run before the first store; otherwise the unchecked boxes of a new page would overwrite
 * the record's switches. Numbers pass through the small helpers at the top, which let the held
 * value stand when an edit cannot be read. Some settings live in several places of the record, and
 * a store spreads one control's value over them.
 */
#include "graph/pages/kwgraphpreferencepages.h"

#include "graph/options/kwoptiongraph4.h"
#include "graph/plane/kwoptionplane5.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// The edit is made without a parent; the layout or splitter it is added to supplies one. The
// maximum width set here is also what prefsSplitterRow takes as the minimum, so an edit in such a
// row is fixed at 40 pixels.
QLineEdit *prefsNumberEdit(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(40);
    return edit;
}

QCheckBox *prefsCheckBox(const char *name, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Puts the label in column 0 and the edit in column 1. The caption also goes to markNumber, so the
// field is marked under the same name the user reads beside it.
void prefsNumberRow(QGridLayout *grid, int row, const char *labelName, const QString &text, QLineEdit *edit)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    KwNumberField::markNumber(edit, text);
}

// The graph page's numbers: the label beside its edit in a horizontal splitter, spanning
// the group's two columns.
void prefsSplitterRow(QGridLayout *grid, int row, const char *labelName, const QString &text, QLineEdit *edit)
{
    auto *pair = new QSplitter(Qt::Horizontal);
    // Without this, dragging the splitter's handle could shrink the label or the edit to nothing.
    pair->setChildrenCollapsible(false);
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pair->addWidget(label);
    // The splitter would squeeze the edit below the width its number needs.
    edit->setMinimumWidth(edit->maximumWidth());
    pair->addWidget(edit);
    KwNumberField::markNumber(edit, text);
    grid->addWidget(pair, row, 0, 1, 2);
}

// The typed number, when there is one; sizes are whole numbers, truncated toward zero.
bool prefsReadNumber(const QLineEdit *edit, double *value)
{
    // A text without a number comes back as emptyValue, an ordinary return value that has to be
    // compared before the result is used. On failure *value is left untouched, so the caller keeps
    // what it had put there.
    const double read = textToNumber(edit->text(), true);
    if (read == emptyValue || !std::isfinite(read))
        return false;
    *value = read;
    return true;
}

// The whole number the edit holds, or held when it holds none.
int prefsWhole(const QLineEdit *edit, int held)
{
    // The bound keeps the conversion inside the range of int, as converting a larger double is
    // undefined. A typed 7.9 gives 7 and -7.9 gives -7, while 2e9 or an unreadable text gives
    // held. Zero and negative numbers pass through.
    double value = 0;
    if (prefsReadNumber(edit, &value) && std::fabs(value) < 1e9)
        return int(std::trunc(value));
    return held;
}

// The field is both the fallback and the target, so it must hold a value before the call.
void prefsReadWhole(const QLineEdit *edit, int &field)
{
    field = prefsWhole(edit, field);
}

// Whole sizes arrive here widened to double, which holds an int exactly.
QString prefsText(double value)
{
    return numberToText(value);
}

// Both Sides, Above/Right, Above/Left, Below/Right, Below/Left as (x, y) tick styles.
const int tickStylePairs[5][2] = {{0, 0}, {2, 2}, {2, 1}, {1, 2}, {1, 1}};

} // namespace

// ---------------------------------------------------------------- axes page

KwAxesPreferencesPage::KwAxesPreferencesPage(KwOptionPlane5 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    // Object names stay fixed while the captions go through tr, so a lookup by name finds the same
    // widget whatever the language.
    setObjectName(QStringLiteral("KwAxesPreferencesPage"));
    setWindowTitle(QStringLiteral("KwAxesPreferencesPage"));
    resize(446, 305);

    auto *background = new QGroupBox(tr("Background Rectangle"));
    background->setObjectName(QStringLiteral("BackgroundRectangle"));
    // Giving the group to the layout's constructor installs the layout on it, so widgets added to
    // the row become the group's children and are deleted with it.
    auto *backgroundRow = new QHBoxLayout(background);
    m_fillBackground = prefsCheckBox("fillBackground", tr("Fill Background"));
    m_backgroundColor = new KwColorButton;
    m_backgroundColor->setObjectName(QStringLiteral("backgroundColor"));
    m_backgroundColor->setMinimumWidth(80);
    backgroundRow->addWidget(m_fillBackground);
    backgroundRow->addWidget(m_backgroundColor);

    auto *sizes = new QGroupBox(tr("Sizes"));
    sizes->setObjectName(QStringLiteral("groupBox"));
    auto *sizeGrid = new QGridLayout(sizes);
    m_originRadius = prefsNumberEdit("originRadius");
    m_breakWidth = prefsNumberEdit("breakWidth");
    m_breakHeight = prefsNumberEdit("breakHeight");
    m_axisTickSize = prefsNumberEdit("axisTickSize");
    m_arrowSize = prefsNumberEdit("arrowSize");
    prefsNumberRow(sizeGrid, 0, "label", tr("Origin Radius"), m_originRadius);
    prefsNumberRow(sizeGrid, 1, "label_2", tr("Break Width"), m_breakWidth);
    prefsNumberRow(sizeGrid, 2, "label_3", tr("Break Height"), m_breakHeight);
    prefsNumberRow(sizeGrid, 3, "label_4", tr("Axis Tick Size"), m_axisTickSize);
    prefsNumberRow(sizeGrid, 4, "label_5", tr("Arrow Size"), m_arrowSize);

    auto *ticks = new QGroupBox(tr("Tick Style"));
    ticks->setObjectName(QStringLiteral("groupBox_2"));
    auto *tickColumn = new QVBoxLayout(ticks);
    // The order of the names and texts must match tickStylePairs: updateWidgets and updateOptions
    // use one index for both the button and the pair.
    const char *tickNames[5] = {"bothSides", "aboveRight", "aboveLeft", "belowRight", "belowLeft"};
    const QString tickTexts[5] = {tr("Both Sides"), tr("Above/Right"), tr("Above/Left"),
                                  tr("Below/Right"), tr("Below/Left")};
    for (int i = 0; i < 5; ++i) {
        // The buttons end up with the group box as their common parent, which makes Qt treat them
        // as one exclusive set: checking one clears the others.
        m_tickStyles[i] = new QRadioButton(tickTexts[i]);
        m_tickStyles[i]->setObjectName(QLatin1String(tickNames[i]));
        tickColumn->addWidget(m_tickStyles[i]);
    }

    auto *misc = new QGroupBox(tr("Misc"));
    misc->setObjectName(QStringLiteral("groupBox_3"));
    auto *miscColumn = new QVBoxLayout(misc);
    m_blankUnderScale = prefsCheckBox("blankUnderScale", tr("Blank Under Scale"));
    m_allowSpaceForArrows = prefsCheckBox("allowSpaceForArrows", tr("Allow Space For Arrows"));
    m_expandGridToEdge = prefsCheckBox("expandGridToEdge", tr("Expand Grid to Edge"));
    m_restrictGraphToGrid = prefsCheckBox("restrictGraphToGrid", tr("Restrict Graph to Grid"));
    for (QCheckBox *box : {m_blankUnderScale, m_allowSpaceForArrows, m_expandGridToEdge, m_restrictGraphToGrid})
        miscColumn->addWidget(box);

    auto *left = new QVBoxLayout;
    left->addWidget(background);
    left->addWidget(sizes);
    // The stretch takes up spare height, so the groups stay together at the top of the column.
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(ticks);
    right->addWidget(misc);
    right->addStretch();
    // Installing this layout on the page hands it the two columns and makes the page the parent of
    // the four groups.
    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(right);
}

// Values that both axes share are read from the x axis alone. If the y axis holds a different one,
// it is not shown, and the next store replaces it with the x axis's.
void KwAxesPreferencesPage::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionPlane5 &o = *m_options;
    m_fillBackground->setChecked(o.fillBackground());
    m_backgroundColor->setColor(o.backgroundColor());
    m_originRadius->setText(prefsText(o.showOriginRadius()));
    m_breakWidth->setText(prefsText(o.xOpt().breakWidth()));
    m_breakHeight->setText(prefsText(o.xOpt().breakHeight()));
    m_axisTickSize->setText(prefsText(o.xOpt().axisPipSize()));
    m_arrowSize->setText(prefsText(o.xOpt().arrowSize()));
    const int x = o.xOpt().tickStyle();
    const int y = o.yOpt().tickStyle();
    // -1 means that no button fits yet. An x style of 0 counts as Both Sides whatever y holds, and
    // so does an x style of 1 or 2 with y at 0. A record with (2, 0) therefore shows Both Sides,
    // and storing it writes (0, 0).
    int shown = -1;
    if (x == 0 || ((x == 1 || x == 2) && y == 0))
        shown = 0;
    // Index 0 was dealt with above, so the search starts at 1 and stops at the first match. Styles
    // x = 2 and y = 1 match at index 2, Above/Left.
    for (int i = 1; i < 5 && shown < 0; ++i) {
        if (tickStylePairs[i][0] == x && tickStylePairs[i][1] == y)
            shown = i;
    }
    // For styles outside the table the buttons stay as they are. On a page where none is checked
    // yet, the next store then leaves both tick styles alone.
    if (shown >= 0)
        m_tickStyles[shown]->setChecked(true);
    m_blankUnderScale->setChecked(o.xOpt().blankUnderScale());
    m_allowSpaceForArrows->setChecked(o.xOpt().expandScaleForArrows());
    m_expandGridToEdge->setChecked(o.xOpt().largeGrid());
    m_restrictGraphToGrid->setChecked(o.xOpt().restrictGraphToGrid());
}

// Each number falls back on the record's current value, so one unreadable edit does not hold up
// the rest of the page.
void KwAxesPreferencesPage::updateOptions()
{
    if (!m_options)
        return;
    KwOptionPlane5 &o = *m_options;
    o.setFillBackground(m_fillBackground->isChecked());
    o.setBackgroundColor(m_backgroundColor->color());
    o.setShowOriginRadius(prefsWhole(m_originRadius, o.showOriginRadius()));
    o.xOpt().setBreakWidth(prefsWhole(m_breakWidth, o.xOpt().breakWidth()));
    o.xOpt().setBreakHeight(prefsWhole(m_breakHeight, o.xOpt().breakHeight()));
    o.xOpt().setAxisPipSize(prefsWhole(m_axisTickSize, o.xOpt().axisPipSize()));
    o.xOpt().setArrowSize(prefsWhole(m_arrowSize, o.xOpt().arrowSize()));
    // The y axis copies what the x axis now holds instead of reading the edits again. These lines
    // have to follow the x setters, or y would receive the sizes from before the store.
    o.yOpt().setBreakWidth(o.xOpt().breakWidth());
    o.yOpt().setBreakHeight(o.xOpt().breakHeight());
    o.yOpt().setAxisPipSize(o.xOpt().axisPipSize());
    o.yOpt().setArrowSize(o.xOpt().arrowSize());
    // The checked button's index picks the styles for both axes: Below/Right, index 3, stores 1
    // for x and 2 for y. With no button checked, neither style is touched.
    for (int i = 0; i < 5; ++i) {
        if (m_tickStyles[i]->isChecked()) {
            o.xOpt().setTickStyle(tickStylePairs[i][0]);
            o.yOpt().setTickStyle(tickStylePairs[i][1]);
            break;
        }
    }
    // For the switches the y axis is set first and the x axis copies it, so both end up equal here
    // too.
    o.yOpt().setBlankUnderScale(m_blankUnderScale->isChecked());
    o.xOpt().setBlankUnderScale(o.yOpt().blankUnderScale());
    o.yOpt().setExpandScaleForArrows(m_allowSpaceForArrows->isChecked());
    o.xOpt().setExpandScaleForArrows(o.yOpt().expandScaleForArrows());
    o.yOpt().setLargeGrid(m_expandGridToEdge->isChecked());
    o.xOpt().setLargeGrid(o.yOpt().largeGrid());
    o.yOpt().setRestrictGraphToGrid(m_restrictGraphToGrid->isChecked());
    o.xOpt().setRestrictGraphToGrid(o.yOpt().restrictGraphToGrid());
}

// Storing has to come first, as a reload would wipe out what was typed. The reload then shows what
// was kept: 7.9 turns into 7, and an unreadable text gives way to the held number.
void KwAxesPreferencesPage::update()
{
    updateOptions();
    updateWidgets();
}

// ---------------------------------------------------------------- graph page

KwGraphPreferencesPage::KwGraphPreferencesPage(KwOptionGraph4 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("KwGraphPreferencesPage"));
    setWindowTitle(QStringLiteral("KwGraphPreferencesPage"));
    resize(458, 270);

    auto *halfPlanes = new QGroupBox(tr("Half Planes"));
    halfPlanes->setObjectName(QStringLiteral("groupBox"));
    auto *halfGrid = new QGridLayout(halfPlanes);
    m_shadeAcceptRegion = prefsCheckBox("shadeAcceptRegion", tr("Shade Accept Region"));
    // The box spans both columns, as the splitter rows do, so the group's contents share one
    // width.
    halfGrid->addWidget(m_shadeAcceptRegion, 0, 0, 1, 2);
    m_dotsDensity = prefsNumberEdit("dotsDensity");
    prefsSplitterRow(halfGrid, 1, "label", tr("Dots Density"), m_dotsDensity);
    // Row 2 is empty and takes the spare height, which keeps the two rows above it together at the
    // top.
    halfGrid->setRowStretch(2, 1);

    auto *general = new QGroupBox(tr("General"));
    general->setObjectName(QStringLiteral("groupBox_2"));
    auto *generalGrid = new QGridLayout(general);
    m_keyZoomRatio = prefsNumberEdit("keyZoomRatio");
    prefsSplitterRow(generalGrid, 0, "label_2", tr("Key Zoom Ratio"), m_keyZoomRatio);
    m_rightClickOnAxes = prefsCheckBox("rightClickOnAxes", tr("Right Click on Axes"));
    m_joinDomainBreaks = prefsCheckBox("joinDomainBreaks", tr("Join Domain Breaks"));
    m_ukPolar = prefsCheckBox("ukPolar", tr("Restrict Polar to r >= 0 (UK)"));
    generalGrid->addWidget(m_rightClickOnAxes, 1, 0, 1, 2);
    generalGrid->addWidget(m_joinDomainBreaks, 2, 0, 1, 2);
    generalGrid->addWidget(m_ukPolar, 3, 0, 1, 2);

    auto *functions = new QGroupBox(tr("Functions"));
    functions->setObjectName(QStringLiteral("groupBox_3"));
    auto *functionGrid = new QGridLayout(functions);
    m_domainSize = prefsNumberEdit("domainSize");
    m_discontinuitySize = prefsNumberEdit("discontinuitySize");
    m_vectorArrowSize = prefsNumberEdit("vectorArrowSize");
    m_outOfRangeArrowSize = prefsNumberEdit("outOfRangeArrowSize");
    prefsSplitterRow(functionGrid, 0, "label_3", tr("Domain Size"), m_domainSize);
    prefsSplitterRow(functionGrid, 1, "label_4", tr("Discontinuity Size"), m_discontinuitySize);
    prefsSplitterRow(functionGrid, 2, "label_5", tr("Vector Arrow Size"), m_vectorArrowSize);
    prefsSplitterRow(functionGrid, 3, "label_6", tr("Out Of Range Arrow Size"), m_outOfRangeArrowSize);
    // Row 4 holds nothing and absorbs the spare height below the four number rows.
    functionGrid->setRowStretch(4, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(halfPlanes);
    left->addWidget(general);
    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addWidget(functions);
}

// The function settings are shown from slot 0 only, although a store writes them to every slot.
// Slots that differ from the first are therefore brought into line with it by the next store.
void KwGraphPreferencesPage::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionGraph4 &o = *m_options;
    const KwOptionFunction4 &first = o.functionOptions[0];
    m_shadeAcceptRegion->setChecked(o.frAgree());
    m_dotsDensity->setText(prefsText(o.frDivisions()));
    m_domainSize->setText(prefsText(first.endCircleSize()));
    m_discontinuitySize->setText(prefsText(first.pointDiscontinuitySize()));
    m_vectorArrowSize->setText(prefsText(first.vectorArrowSize()));
    m_outOfRangeArrowSize->setText(prefsText(first.outOfRangeArrowSize()));
    m_keyZoomRatio->setText(prefsText(o.plane().keyZoomRatio()));
    m_rightClickOnAxes->setChecked(o.rightClickOnAxes());
    m_joinDomainBreaks->setChecked(o.joinDomainJumps());
    m_ukPolar->setChecked(first.ukPolar());
}

// Reads the controls into the record without reloading them, so a text that could not be used
// stays visible until updateWidgets runs.
void KwGraphPreferencesPage::updateOptions()
{
    if (!m_options)
        return;
    KwOptionGraph4 &o = *m_options;
    o.setFrAgree(m_shadeAcceptRegion->isChecked());
    o.setFrDivisions(prefsWhole(m_dotsDensity, o.frDivisions()));
    // Every slot starts from its own sizes, so an unreadable edit keeps each slot's value instead
    // of spreading the first one's. With slots at 4 and 6, an empty Domain Size leaves 4 and 6,
    // while a typed 5 makes both 5.
    for (KwOptionFunction4 &f : o.functionOptions) {
        int endCircle = f.endCircleSize();
        int vectorArrow = f.vectorArrowSize();
        int outOfRange = f.outOfRangeArrowSize();
        int discontinuity = f.pointDiscontinuitySize();
        prefsReadWhole(m_domainSize, endCircle);
        prefsReadWhole(m_vectorArrowSize, vectorArrow);
        prefsReadWhole(m_outOfRangeArrowSize, outOfRange);
        prefsReadWhole(m_discontinuitySize, discontinuity);
        f.setEndCircleSize(endCircle);
        f.setVectorArrowSize(vectorArrow);
        f.setOutOfRangeArrowSize(outOfRange);
        f.setPointDiscontinuitySize(discontinuity);
        // A check box has no unreadable state, so this switch is written to each slot without a
        // fallback.
        f.setUkPolar(m_ukPolar->isChecked());
    }
    // The ratio is read as a double and not cut to a whole number, so 1.5 stays 1.5. The setter is
    // skipped when nothing readable was typed, so the 0 above never reaches the record.
    double ratio = 0;
    if (prefsReadNumber(m_keyZoomRatio, &ratio))
        o.plane().setKeyZoomRatio(ratio);
    o.setRightClickOnAxes(m_rightClickOnAxes->isChecked());
    o.setJoinDomainJumps(m_joinDomainBreaks->isChecked());
}

// The same order as on the axes page: store, then reload, so the edits end up showing slot 0's
// values as stored.
void KwGraphPreferencesPage::update()
{
    updateOptions();
    updateWidgets();
}
