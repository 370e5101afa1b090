// The statistics graph kinds, one row each. The classes named here live in the stages
// above (graphs/, pages/); each instantiates its maker in its own .cpp.
#include "stats/options/kwstatgraphkind.h"

#include <QtCore/QtGlobal>

#include <algorithm>

// Declarations alone are enough for these classes, because the rows only take the address of a
// maker instantiated with each name. Nothing here creates or measures an object, so this file
// needs none of the headers of the stages above. A class added to a row must also have its maker
// instantiated in its own .cpp, or the program does not link.
class KwStatsGraphPlane;
class KwStatsGraphBar;
class KwStatsGraphBarStacked;
class KwStatsGraphColumn;
class KwStatsGraphColumnStacked;
class KwStatsGraphBackToBack;
class KwStatsGraphPie;
class KwStatsGraphDividedBar;
class KwStemLeafGraph;
class KwTriangleGraph;

// The components that draw one data set. Each is named by exactly one row, so 19 of the 24 rows
// have a component and the other five pass nullptr. Code that calls a row's component pointer has
// to test it first.
class KwSGCBarGraph;
class KwSGCBarGraphStacked;
class KwSGCColumnGraph;
class KwSGCColumnGraphStacked;
class KwSGCBoxPlotH;
class KwSGCBoxPlotV;
class KwSGCLineGraph;
class KwSGCScatterGraph;
class KwSGCDotPlot;
class KwSGCHistogram;
class KwSGCHistogramStacked;
class KwSGCCummulativeFrequency;
class KwSGCFreqPoly;
class KwSGCFreqPolyStacked;
class KwSGCResidualsGraph;
class KwSGCCumulativeHistogram;
class KwSGCCumulativeHistogramStacked;
class KwSGCLinkGraph;
class KwSGCLinkVGraph;

// Options pages, 13 classes for 24 rows, because kinds share them: the histogram page serves six
// rows and the bar and column page four. A shared page can tell its kinds apart by the row that
// its maker receives, so a change to one of these classes may reach several kinds.
class KwSPageBarColumnGraph;
class KwSPageBoxWhiskerGraph;
class KwSPageCummFreq;
class KwSPageFreqPoly;
class KwSPageHistogram;
class KwSPageLineGraph;
class KwSPageLinkArrow;
class KwSPageNoSpecificOptions;
class KwSPagePie;
class KwSPageResidualsGraph;
class KwSPageScattergraph;
class KwSPageStemLeaf;
class KwSPageTriangleGraph;

namespace {

// QT_TRANSLATE_NOOP leaves the literal as it is, so a row holds the source text and the
// translation is looked up when the text is shown. The rows are built once and kept, so
// translating here would fix the language at the first use. The context has to be the same one
// that the later lookup names.
#define KW_CHOOSER(text) QT_TRANSLATE_NOOP("KwSGraphSelectDlg", text)
// The same for the texts of the options dialog, under that dialog's own context. The same words
// can therefore be translated differently on a chooser button and on a page title, as with "Bar
// Graph", which appears in both.
#define KW_PAGE(text) QT_TRANSLATE_NOOP("KwSGraphOptionsDlg", text)

// A row's lines: code, kind and component; icon and chooser (name, tool tip, row,
// column); variables, data sets, drag, orientation, levels, category axis, prepared and
// flags; page (maker, title, width caption, sector title).
std::vector<KwStatGraphKind> makeKindRows()
{
    using K = KwStatGraphKind;
    using D = KwStatGraphKind::Drag;
    using O = KwStatGraphKind::Orientation;
    using L = KwStatGraphKind::Levels;
    using C = KwStatGraphKind::CategoryAxis;
    using P = KwStatGraphKind::Prepared;
    // Values are matched to the members of KwStatGraphKind by position, so a member added or moved
    // there must be added or moved in every row here. Rows stay in ascending code order, since
    // kinds() hands them out as they stand and nothing sorts them. A chooser place needs to be
    // unique only among rows with the same number of variables: bar, scatter and triangle all sit
    // at 0, 0, but take one, two and three columns. Among the one-variable kinds, rows 0 to 4 and
    // columns 0 to 3 are filled except for 4, 3.
    return {
        {KwStatGraph::Bar, &makeStatGraphKind<KwStatsGraphBar>, &makeStatComponent<KwSGCBarGraph>,
         "graphbar", {"barGraph", KW_CHOOSER("Bar Graph"), 0, 0},
         1, 24, D::XWhole, O::Horizontal, L::None, C::Always, P::Nothing, K::WholeGraph | K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageBarColumnGraph>, KW_PAGE("Bar Graph"), KW_PAGE("Bar Width")}},
        {KwStatGraph::BoxPlotH, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCBoxPlotH>,
         "graphboxwhisker", {"boxWhiskerH", KW_CHOOSER("Horizontal Box and Whisker Plot"), 0, 1},
         1, 24, D::XTenths, O::Horizontal, L::Boxes, C::Never, P::Nothing, K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageBoxWhiskerGraph>}},
        {KwStatGraph::Pie, &makeStatGraphKind<KwStatsGraphPie>, nullptr,
         "graphpie", {"pieGraph", KW_CHOOSER("Pie Graph"), 4, 0},
         1, 1, D::NoneOne, O::None, L::None, C::Never, P::Nothing, K::WholeGraph | K::Sectors,
         {&makeStatOptionsPage<KwSPagePie>}},
        {KwStatGraph::Line, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCLineGraph>,
         "graphline", {"lineGraph", KW_CHOOSER("Line Graph"), 0, 2},
         1, 24, D::YTenths, O::None, L::None, C::LineLabels, P::SmoothedSeries, K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageLineGraph>}},
        {KwStatGraph::Scatter, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCScatterGraph>,
         "graphscatter", {"scattergraph", KW_CHOOSER("Scattergraph"), 0, 0},
         2, 24, D::XYTenths, O::None, L::None, C::Never, P::Fit, K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageScattergraph>}},
        {KwStatGraph::DotPlot, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCDotPlot>,
         "graphdot", {"dotPlot", KW_CHOOSER("Dot Plot"), 3, 1},
         1, 24, D::XTenths, O::None, L::None, C::Never, P::Dots, 0,
         {&makeStatOptionsPage<KwSPageNoSpecificOptions>}},
        {KwStatGraph::StemLeaf, &makeStatGraphKind<KwStemLeafGraph>, nullptr,
         "graphstemleaf", {"stemLeafPlot", KW_CHOOSER("Stem and Leaf Plot"), 4, 1},
         1, 2, D::NoneOne, O::None, L::None, C::Never, P::SortedRows, K::WholeGraph,
         {&makeStatOptionsPage<KwSPageStemLeaf>}},
        {KwStatGraph::Histogram, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCHistogram>,
         "graphhisto", {"histogram", KW_CHOOSER("Histogram"), 3, 2},
         1, 24, D::XTenths, O::None, L::None, C::Never, P::Classes, 0,
         {&makeStatOptionsPage<KwSPageHistogram>}},
        {KwStatGraph::CumulativeFrequency, &makeStatGraphKind<KwStatsGraphPlane>,
         &makeStatComponent<KwSGCCummulativeFrequency>,
         "graphcf", {"cumFrequency", KW_CHOOSER("Cumulative Frequency Plot"), 2, 1},
         1, 24, D::XTenths, O::None, L::None, C::Never, P::CumulativeTable, 0,
         {&makeStatOptionsPage<KwSPageCummFreq>}},
        {KwStatGraph::Column, &makeStatGraphKind<KwStatsGraphColumn>, &makeStatComponent<KwSGCColumnGraph>,
         "graphcolumn", {"columnGraph", KW_CHOOSER("Column Graph"), 2, 0},
         1, 24, D::YWhole, O::Vertical, L::None, C::Always, P::Nothing, K::WholeGraph | K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageBarColumnGraph>, KW_PAGE("Column Graph"), KW_PAGE("Column Width")}},
        {KwStatGraph::FrequencyPolygon, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCFreqPoly>,
         "graphfreqpoly", {"freqPolygon", KW_CHOOSER("Frequency Polygon"), 1, 2},
         1, 24, D::XTenths, O::None, L::None, C::Never, P::Classes, 0,
         {&makeStatOptionsPage<KwSPageFreqPoly>}},
        {KwStatGraph::Residuals, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCResidualsGraph>,
         "graphresidual", {"residualGraph", KW_CHOOSER("Residuals Graph"), 1, 0},
         2, 24, D::NoneTwo, O::None, L::None, C::Never, P::Residuals, K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageResidualsGraph>}},
        {KwStatGraph::Triangle, &makeStatGraphKind<KwTriangleGraph>, nullptr,
         "graphtriangle", {"triangleGraph", KW_CHOOSER("Triangle Graph"), 0, 0},
         3, 24, D::NoneThree, O::None, L::None, C::Never, P::Nothing, K::WholeGraph,
         {&makeStatOptionsPage<KwSPageTriangleGraph>}},
        {KwStatGraph::BackToBack, &makeStatGraphKind<KwStatsGraphBackToBack>, nullptr,
         "graphback2backhisto", {"backToBackHistogram", KW_CHOOSER("Back to Back Histogram"), 2, 3},
         1, 2, D::XTenths, O::None, L::None, C::Never, P::Classes, K::WholeGraph,
         {&makeStatOptionsPage<KwSPageHistogram>}},
        {KwStatGraph::StackedBar, &makeStatGraphKind<KwStatsGraphBarStacked>, &makeStatComponent<KwSGCBarGraphStacked>,
         "graphbarstacked", {"stackedBarGraph", KW_CHOOSER("Stacked Bar Graph"), 1, 0},
         1, 24, D::XWhole, O::Horizontal, L::None, C::Always, P::Nothing, K::WholeGraph,
         {&makeStatOptionsPage<KwSPageBarColumnGraph>, KW_PAGE("Stacked Bar Graph"), KW_PAGE("Bar Width")}},
        {KwStatGraph::StackedColumn, &makeStatGraphKind<KwStatsGraphColumnStacked>,
         &makeStatComponent<KwSGCColumnGraphStacked>,
         "graphcolumnstacked", {"stackedColumnGraph", KW_CHOOSER("Stacked Column Graph"), 3, 0},
         1, 24, D::YWhole, O::Vertical, L::None, C::Always, P::Nothing, K::WholeGraph,
         {&makeStatOptionsPage<KwSPageBarColumnGraph>, KW_PAGE("Stacked Column Graph"), KW_PAGE("Column Width")}},
        {KwStatGraph::BoxPlotV, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCBoxPlotV>,
         "graphboxwhiskervertical", {"boxWhiskerV", KW_CHOOSER("Vertical Box and Whisker Plot"), 1, 1},
         1, 24, D::YTenths, O::Vertical, L::Boxes, C::Never, P::Nothing, K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageBoxWhiskerGraph>}},
        {KwStatGraph::StackedFrequencyPolygon, &makeStatGraphKind<KwStatsGraphPlane>,
         &makeStatComponent<KwSGCFreqPolyStacked>,
         "graphfreqpolystacked", {"stackedFreqPolygon", KW_CHOOSER("Stacked Frequency Polygon"), 2, 2},
         1, 24, D::XTenths, O::None, L::None, C::Never, P::Classes, 0,
         {&makeStatOptionsPage<KwSPageHistogram>, KW_PAGE("Frequency Polygon")}},
        {KwStatGraph::StackedHistogram, &makeStatGraphKind<KwStatsGraphPlane>,
         &makeStatComponent<KwSGCHistogramStacked>,
         "graphhistostacked", {"stackedHistogram", KW_CHOOSER("Stacked Histogram"), 4, 2},
         1, 24, D::XTenths, O::None, L::None, C::Never, P::StackedClasses, 0,
         {&makeStatOptionsPage<KwSPageHistogram>}},
        {KwStatGraph::CumulativeHistogram, &makeStatGraphKind<KwStatsGraphPlane>,
         &makeStatComponent<KwSGCCumulativeHistogram>,
         "graphcumhisto", {"cumHistogram", KW_CHOOSER("Cumulative Histogram"), 0, 3},
         1, 24, D::XTenths, O::None, L::None, C::Never, P::Classes, 0,
         {&makeStatOptionsPage<KwSPageHistogram>}},
        {KwStatGraph::StackedCumulativeHistogram, &makeStatGraphKind<KwStatsGraphPlane>,
         &makeStatComponent<KwSGCCumulativeHistogramStacked>,
         "graphcumhistostacked", {"stackedCumHistogram", KW_CHOOSER("Stacked Cumulative Histogram"), 1, 3},
         1, 24, D::XTenths, O::None, L::None, C::Never, P::StackedClasses, 0,
         {&makeStatOptionsPage<KwSPageHistogram>}},
        {KwStatGraph::LinkH, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCLinkGraph>,
         "graphlinkhorizontal", {"linkGraphH", KW_CHOOSER("Horizontal Link Graph"), 3, 0},
         2, 24, D::NoneTwo, O::Horizontal, L::Links, C::Never, P::Nothing, K::WholeGraph | K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageLinkArrow>}},
        {KwStatGraph::DividedBar, &makeStatGraphKind<KwStatsGraphDividedBar>, nullptr,
         "graphDividedBar", {"dividedBarGraph", KW_CHOOSER("Divided Bar Graph"), 3, 3},
         1, 1, D::NoneOne, O::None, L::None, C::Never, P::Nothing, K::WholeGraph | K::Sectors,
         {&makeStatOptionsPage<KwSPagePie>, KW_PAGE("Divided Bar Properties"), nullptr,
          KW_PAGE("Rectangle Properties")}},
        {KwStatGraph::LinkV, &makeStatGraphKind<KwStatsGraphPlane>, &makeStatComponent<KwSGCLinkVGraph>,
         "graphlinkvertical", {"linkGraphV", KW_CHOOSER("Vertical Link Graph"), 2, 0},
         2, 24, D::NoneTwo, O::Vertical, L::Links, C::Never, P::Nothing, K::WholeGraph | K::ReadsStatistics,
         {&makeStatOptionsPage<KwSPageLinkArrow>}},
    };
}

#undef KW_CHOOSER
#undef KW_PAGE

// Made on first use, so that no other initialisation runs before the rows.
const std::vector<KwStatGraphKind> &kindRows()
{
    // A local static is built once, on the first call, even if several threads arrive together.
    // The vector is const and never grows afterwards, so the address of a row stays valid until
    // the program ends. The pointers in kindsByCode() and those returned by kind() depend on this.
    static const std::vector<KwStatGraphKind> rows = makeKindRows();
    return rows;
}

// The rows by code.
const std::vector<const KwStatGraphKind *> &kindsByCode()
{
    // The lambda runs once and calls kindRows(), so the rows are complete before the index is.
    // Statics are destroyed in the reverse order, so the index also goes before the rows it points
    // into.
    static const std::vector<const KwStatGraphKind *> index = [] {
        // Finds the table size from the rows rather than from a constant, so a new highest code
        // needs no change here. With LinkV = 25 as the highest, end becomes 26, which leaves room
        // for index 25.
        KwSGraphType end = 0;
        for (const KwStatGraphKind &row : kindRows())
            end = std::max(end, row.code + 1);
        // Every slot starts as null, and a code without a row keeps that. With the present rows
        // these are slots 0 and 15 out of 26.
        std::vector<const KwStatGraphKind *> codes(size_t(end), nullptr);
        // The loop variable must be a reference: the address stored has to be that of the row
        // inside the vector, not of a copy that ends with the iteration. Row order does not matter
        // for the index, but codes must be unique, since a second row with the same code would
        // replace the first here while both remained in kinds().
        for (const KwStatGraphKind &row : kindRows())
            codes[size_t(row.code)] = &row;
        return codes;
    }();
    return index;
}

} // namespace

namespace KwStatGraph {

// Returns the one shared vector, not a copy, so callers may keep references or pointers to its
// rows. Its positions are not codes: Bar, code 1, is at position 0, and StackedBar, code 16, is at
// position 14 because 15 has no row. Use kind() to go from a code to a row.
const std::vector<KwStatGraphKind> &kinds()
{
    return kindRows();
}

// Takes any number, including one read from a file, and answers with a pointer to the shared row
// or null. The caller does not own the row and has to test for null before using it.
const KwStatGraphKind *kind(KwSGraphType code)
{
    const std::vector<const KwStatGraphKind *> &index = kindsByCode();
    // Both bounds are tested before the index is read. Code 25 gives the vertical link row; -1
    // fails the first test and 26 fails the second, so both give null; 15 passes both and gives
    // the null stored in its slot.
    return code >= 0 && size_t(code) < index.size() ? index[size_t(code)] : nullptr;
}

// Gives 26 for the present rows, which is the size needed for an array indexed by code. It is not
// the number of kinds, which is 24, so a loop from 0 up to this end still meets null from kind()
// at 0 and 15.
KwSGraphType codeEnd()
{
    // The index has one slot for each code from 0 to the highest, so its size is already one past
    // the highest code.
    return KwSGraphType(kindsByCode().size());
}

} // namespace KwStatGraph
