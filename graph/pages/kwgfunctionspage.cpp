/*
 * Lays out the functions page and keeps its controls and the graph in step. Most changes run
 * update(), which first stores all controls through updateGraph and then reloads them through
 * updateWidgets; the line and pen combos and their colour buttons only store into the selected
 * record. Stores and loads share m_selected, the line under the text cursor, and m_filling, which
 * stops a load from being taken for a user's change. updateDefaults is a separate path that writes
 * the same controls into the graph's default records.
 */
#include "graph/pages/kwgfunctionspage.h"

#include "graph/model/kwgraph.h"

#include "equation/numbertext/kwfractiontext.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Index of the last default function record, 9 for ten records; updateDefaults limits the
// selection to it.
constexpr int functionsLastDefault = KwOptionGraph4::FunctionCount - 1;

// The right-to-left direction puts the box to the right of its caption, for the column at the
// right edge of the page.
QCheckBox *functionsRightBox(const char *name, const QString &caption)
{
    QCheckBox *box = pageCheckBox(name, caption);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

QLabel *functionsCentred(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Builds the controls, lays them out, loads them from the graph and connects them last. The base
// class gets true for keepEmptyLines, so an empty line keeps a record and line numbers match
// record numbers.
KwGFunctionsPage::KwGFunctionsPage(KwGraph *graph, QWidget *parent)
    : KwGFunctionListPage(graph, true, parent)
    , m_firstDerivative(QStringLiteral("LineStyle_1"), QStringLiteral("LineWidth_1"), QStringLiteral("FunctionColor_1"))
    , m_secondDerivative(QStringLiteral("LineStyle_2"), QStringLiteral("LineWidth_2"), QStringLiteral("FunctionColor_2"))
{
    setObjectName(QStringLiteral("KwGFunctionsPage"));
    setWindowTitle(QStringLiteral("KwGFunctionsPage"));
    resize(392, 512);

    QCheckBox *vertical = functionsRightBox("showVerticalAsymptotes", tr("Show Vertical Asymptotes"));
    QCheckBox *other = functionsRightBox("showOtherAsymptotes", tr("Show Other Asymptotes"));
    QCheckBox *arrows = functionsRightBox("showOutOfRangeArrows", tr("Show Out of Range Arrows"));
    QCheckBox *low = functionsRightBox("showLowDomainMark", tr("Show Low Domain Mark"));
    QCheckBox *high = functionsRightBox("showHighDomainMark", tr("Show High Domain Mark"));
    QCheckBox *function = pageCheckBox("showFunction", tr("Show Function"));
    QCheckBox *pointLines = pageCheckBox("showPointLines", tr("Show Point Lines"));
    QCheckBox *first = pageCheckBox("show1stDerivative", tr("Show 1st Derivative"));
    QCheckBox *second = pageCheckBox("show2ndDerivative", tr("Show 2nd Derivative"));
    m_plotAsPoints = functionsRightBox("plotAsPoints", tr("Plot as Points"));
    // Each row ties a check box to the getter and setter of one function option. Loading, storing
    // and connecting all run over this table, so a new flag needs a row here and a place in the
    // layout, but no code of its own in those steps.
    m_flags = {{vertical, &KwOptionFunction4Fields::vAsym, &KwOptionFunction4Fields::setVAsym},
               {other, &KwOptionFunction4Fields::hAsym, &KwOptionFunction4Fields::setHAsym},
               {arrows, &KwOptionFunction4Fields::showFunctionArrows, &KwOptionFunction4Fields::setShowFunctionArrows},
               {low, &KwOptionFunction4Fields::showLow, &KwOptionFunction4Fields::setShowLow},
               {high, &KwOptionFunction4Fields::showHigh, &KwOptionFunction4Fields::setShowHigh},
               {function, &KwOptionFunction4Fields::showFunction, &KwOptionFunction4Fields::setShowFunction},
               {pointLines, &KwOptionFunction4Fields::showPointLines, &KwOptionFunction4Fields::setShowPointLines},
               {first, &KwOptionFunction4Fields::showDerivative, &KwOptionFunction4Fields::setShowDerivative},
               {second, &KwOptionFunction4Fields::showSecondDerivative, &KwOptionFunction4Fields::setShowSecondDerivative},
               {m_plotAsPoints, &KwOptionFunction4Fields::plotAsPoints, &KwOptionFunction4Fields::setPlotAsPoints}};

    auto *delta = new QLabel(QStringLiteral("\u0394"));
    delta->setObjectName(QStringLiteral("label"));
    delta->setFont(QFont(QStringLiteral("Times New Roman"), 13));
    delta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pointDelta = new QLineEdit;
    m_pointDelta->setObjectName(QStringLiteral("lineEdit"));
    m_pointDelta->setMaximumWidth(35);
    // The graph reads it as a number text, constants' letters allowed.
    KwNumberField::mark(m_pointDelta, tr("Plot as Points, \u0394"),
                        tr("It takes a number such as %1 or 1/4, or a constant's letter.").arg(numberToText(0.5)),
                        [](const QString &text) {
                            // The text is judged without outer spaces and in lower case, so " 0.5
                            // " counts as "0.5" and a capital constant's letter as its small one.
                            // storeControls doesn't consult this check; it stores the text as
                            // typed.
                            const QString t = text.trimmed();
                            return !t.isEmpty() && classifyNumberText(t.toLower()) != NoNumberText
                                && !KwLocaleSeparators().holdsNumberWithTwoPoints(t);
                        });
    m_firstDerivative.style()->setMinimumWidth(50);

    auto *styles = new QGridLayout;
    styles->addWidget(functionsCentred("label_5", tr("Line Style")), 0, 0);
    styles->addWidget(functionsCentred("label_6", tr("Width")), 0, 1);
    styles->addWidget(m_lineStyle, 1, 0);
    styles->addWidget(m_lineWidth, 1, 1);
    styles->addWidget(functionsCentred("label_7", tr("Point Style")), 2, 0);
    styles->addWidget(functionsCentred("label_8", tr("Size")), 2, 1);
    styles->addWidget(m_pointStyle, 3, 0);
    styles->addWidget(m_pointSize, 3, 1);
    auto *rightColumn = new QVBoxLayout;
    for (QCheckBox *box : {vertical, other, arrows, low, high})
        rightColumn->addWidget(box);
    auto *top = new QHBoxLayout;
    top->addLayout(styles);
    top->addWidget(m_functionColor, 0, Qt::AlignTop);
    top->addLayout(rightColumn);
    auto *leftBoxes = new QGridLayout;
    leftBoxes->addWidget(function, 0, 0);
    leftBoxes->addWidget(pointLines, 0, 1);
    leftBoxes->addWidget(first, 1, 0);
    leftBoxes->addWidget(second, 1, 1);
    auto *pointsRow = new QHBoxLayout;
    pointsRow->addWidget(m_plotAsPoints);
    pointsRow->addWidget(delta);
    pointsRow->addWidget(m_pointDelta);
    pointsRow->addStretch();
    auto *derivatives = new QGridLayout;
    // One row for each derivative, the first above the second, with style, width and colour in the
    // same columns.
    const KwPenControls *pens[2] = {&m_firstDerivative, &m_secondDerivative};
    for (int row = 0; row < 2; ++row) {
        derivatives->addWidget(pens[row]->style(), row, 0);
        derivatives->addWidget(pens[row]->width(), row, 1);
        derivatives->addWidget(pens[row]->colour(), row, 2);
    }
    auto *functionColumn = new QVBoxLayout;
    functionColumn->addLayout(top);
    functionColumn->addLayout(leftBoxes);
    functionColumn->addLayout(pointsRow);
    functionColumn->addLayout(derivatives);

    // Has to come before shadingGroup, the first shading load and the connections, all of which
    // use the controls made here.
    buildShading();
    auto *angles = new QVBoxLayout;
    angles->setContentsMargins(4, 4, 4, 4);
    angles->addWidget(m_degrees);
    angles->addWidget(m_radians);
    angles->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(shadingGroup(), 1);
    // The angle buttons get a group apart from the shading buttons. Radio buttons under one parent
    // exclude each other in Qt, so in a common group choosing Radians would uncheck the shading
    // mode.
    bottom->addWidget(pageGroup("groupBox_2", tr("Angle Measurement"), angles));

    auto *page = new QVBoxLayout(this);
    page->setSpacing(2);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(m_entry);
    page->addWidget(m_messages);
    page->addWidget(m_preview);
    page->addWidget(pageGroup("FunctionGroup", tr("Selected Function"), functionColumn));
    page->addLayout(bottom);

    // Only a starting value, taken before the layout has placed the preview; each paint works out
    // the rectangle anew.
    m_previewRect = m_preview->geometry();
    // The first load runs before the connections are made, so filling the list and the controls
    // reaches none of this page's slots. Index 0 matches the initial m_selected, the first line.
    fillFunctionText();
    loadAngle();
    updateWidgetsFromSelected(0);
    updateWidgetsFromShading();

    connect(m_entry, &QTextEdit::cursorPositionChanged, this, &KwGFunctionsPage::cursorPositionChanged);
    connect(m_entry, &QTextEdit::textChanged, this, &KwGFunctionsPage::functionsChanged);
    // These combos store into the selected record without reloading the page, as no other control
    // depends on them.
    for (QComboBox *combo : std::initializer_list<QComboBox *>{m_lineStyle, m_lineWidth, m_firstDerivative.style(),
                                                               m_firstDerivative.width(), m_secondDerivative.style(),
                                                               m_secondDerivative.width()})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                QOverload<int>::of(&KwGFunctionsPage::updateSelectedFromWidgets));
    for (KwColorButton *button : {m_functionColor, m_firstDerivative.colour(), m_secondDerivative.colour()})
        connect(button, &KwColorButton::colorChange, this,
                QOverload<>::of(&KwGFunctionsPage::updateSelectedFromWidgets));
    connect(m_shading.colour, &KwColorButton::colorChange, this, &KwGFunctionsPage::storeAndRefresh);
    // clicked is emitted for user clicks but not for setChecked, so loading the buttons starts no
    // store. The page is refreshed because the shading mode decides which brush is shown and
    // whether the solid box is enabled.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{m_shading.halfPlanes,
                                                                            m_shading.feasibleRegion, m_shading.solid})
        connect(button, &QAbstractButton::clicked, this, &KwGFunctionsPage::storeAndRefresh);
    for (const Flag &flag : qAsConst(m_flags))
        connect(flag.box, &QAbstractButton::clicked, this, &KwGFunctionsPage::storeAndRefresh);
    // Unlike clicked, textChanged is also emitted when the program sets the text; the m_filling
    // test in storeAndRefresh catches that case.
    connect(m_pointDelta, &QLineEdit::textChanged, this, &KwGFunctionsPage::storeAndRefresh);
}

KwGFunctionsPage::~KwGFunctionsPage() = default;

// Without the test, setting the point step during a load would start another update() in the
// middle of it, storing controls that are only partly filled.
void KwGFunctionsPage::storeAndRefresh()
{
    if (!m_filling)
        update();
}

// The order matters: reloading first would overwrite the user's change with the value the graph
// still holds.
void KwGFunctionsPage::update()
{
    updateGraph();
    updateWidgets();
}

// Style and shading go into the selected record first; readFunctionText then copies each record's
// options into the rebuilt list, so what was just stored is carried along. This also takes in
// controls the constructor connects to nothing, such as the point size slider and the angle
// buttons.
void KwGFunctionsPage::updateGraph()
{
    updateSelectedFromWidgets(m_selected);
    updateShadingFromWidgets();
    readFunctionText();
    storeAngle();
}

// The list text is loaded first because it can move the selection: with line index 4 selected and
// only 2 lines left, the cursor goes to index 1. The later loads then use the m_selected that
// results.
void KwGFunctionsPage::updateWidgets()
{
    fillFunctionText();
    loadAngle();
    updateWidgetsFromSelected(m_selected);
    updateWidgetsFromShading();
}

// Writes the controls into the default record for the selected position and leaves the function
// records alone. The solid shading box is not stored here, as the last argument of storeShading is
// false.
void KwGFunctionsPage::updateDefaults()
{
    KwOptionGraph4 o = m_graph->options();
    KwOptionFunction4 *target = nullptr;
    if (m_selected >= 0) {
        // Points into the local copy o, so the single setOptions below hands over the record and
        // the shading together. Positions past the end use the last record: index 11 gives min(11,
        // 9) = 9.
        target = &o.functionOptions[std::min(m_selected, functionsLastDefault)];
        storeControls(*target);
    }
    storeShading(false, o, target, false);
    m_graph->setOptions(o);
}

void KwGFunctionsPage::setDefaultFocus()
{
    m_entry->setFocus();
}

// Compares the records' text with the one from the previous call and leaves the box alone when
// they match. Setting the text again would clear the undo history and move the cursor for nothing.
// Both texts come from recordsText, so their separators agree.
void KwGFunctionsPage::fillFunctionText()
{
    const QString text = recordsText();
    if (text != m_lastFunctionText) {
        KwFillingGuard filling(m_filling);
        setListText(text);
    }
    m_lastFunctionText = text;
}

// Shows the options of a record, or of a default record where the line has none; a negative index
// leaves the controls as they are.
void KwGFunctionsPage::updateWidgetsFromSelected(int index)
{
    const KwOptionFunction4 *shown = optionsShownFor(index);
    if (!shown)
        return;
    const KwOptionFunction4 &options = *shown;
    loadStyle(options);
    // loadStyle's own guard has ended by now. The guards count, so they may also nest inside one
    // held by a caller.
    KwFillingGuard filling(m_filling);
    for (const Flag &flag : qAsConst(m_flags))
        flag.box->setChecked((options.*flag.field)());
    // Each keystroke in the point step stores and refreshes; setting the same text again
    // would put the cursor at its end.
    if (m_pointDelta->text() != options.pointDelta())
        m_pointDelta->setText(options.pointDelta());
    m_firstDerivative.load(options.firstDerivPen());
    m_secondDerivative.load(options.secondDerivPen());
    // Has to follow the loop over the flags, which sets the box read here. The point step matters
    // only while plotting as points is on.
    m_pointDelta->setEnabled(m_plotAsPoints->isChecked());
}

// The counterpart of updateWidgetsFromSelected, used for a function record and for a default
// record alike. It changes only the options given; handing them to the graph is left to the
// caller.
void KwGFunctionsPage::storeControls(KwOptionFunction4 &options) const
{
    storeStyle(options);
    for (const Flag &flag : m_flags)
        (options.*flag.setField)(flag.box->isChecked());
    options.setPointDelta(m_pointDelta->text());
    m_firstDerivative.storeWidthText(options.firstDerivPen());
    m_secondDerivative.storeWidthText(options.secondDerivPen());
}

// The argument is there to fit the combo's index signal and is not used; the record written is the
// one at m_selected. Nothing is stored during a load or for a line without a record.
void KwGFunctionsPage::updateSelectedFromWidgets(int)
{
    if (m_filling || m_selected < 0 || m_selected >= m_graph->functionCount())
        return;
    KwOptionFunction4 options = m_graph->functions().at(m_selected).options();
    storeControls(options);
    m_graph->setFunctionOptions(m_selected, options);
}

// For the colour buttons, whose signal is connected without an argument. The 0 passed on does not
// mean record 0, since the other overload ignores it.
void KwGFunctionsPage::updateSelectedFromWidgets()
{
    updateSelectedFromWidgets(0);
}

// With false the solid box is enabled only in feasible-region mode, the mode in which
// updateShadingFromWidgets stores it.
void KwGFunctionsPage::updateWidgetsFromShading()
{
    loadShading(false);
}

void KwGFunctionsPage::updateShadingFromWidgets()
{
    storeShadingOf(false, m_selected, true);
}

void KwGFunctionsPage::selectionMoved()
{
    updateWidgetsFromSelected(m_selected);
}

// Paints the selected equation on the page itself, in the area that the preview widget reserves in
// the layout.
void KwGFunctionsPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintEquationPreview(painter);
}
