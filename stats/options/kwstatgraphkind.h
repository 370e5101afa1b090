#pragma once

#include <memory>
#include <vector>

class KwPropertiesPage;
class KwSGraphComponent;
class KwSPageRequest;
class KwStatGraphBase;

// A statistics graph kind: the code a data set stores in its GraphType.
using KwSGraphType = int;

namespace KwStatGraph {

// The codes as files, settings and records store them ("GraphType",
// "General_StartGraphType"); a code never changes and is never given to another kind.
// 15 is no kind: a file may hold it, nothing offers it, nothing draws it.
enum Code : KwSGraphType {
    Bar = 1,
    BoxPlotH = 2,
    Pie = 3,
    Line = 4,
    Scatter = 5,
    DotPlot = 6,
    StemLeaf = 7,
    Histogram = 8,
    CumulativeFrequency = 9,
    Column = 10,
    FrequencyPolygon = 11,
    Residuals = 12,
    Triangle = 13,
    BackToBack = 14,
    NoKind = 15,
    StackedBar = 16,
    StackedColumn = 17,
    BoxPlotV = 18,
    StackedFrequencyPolygon = 19,
    StackedHistogram = 20,
    CumulativeHistogram = 21,
    StackedCumulativeHistogram = 22,
    LinkH = 23,
    DividedBar = 24,
    LinkV = 25,
};

} // namespace KwStatGraph

// Makers of what the upper stages build for a kind: the graph kind that draws the whole
// graph, the component that draws one data set on a plane, the kind's options page.
// Declared here for the rows; defined with what they make (graphs/kwstatgraphbase.h,
// graphs/kwsgraphcomponent.h, pages/kwsgraphpagetable.h), and each class's own .cpp
// instantiates its maker.
template <class Kind>
std::unique_ptr<KwStatGraphBase> makeStatGraphKind();
template <class Component>
std::unique_ptr<KwSGraphComponent> makeStatComponent();
struct KwStatGraphKind;
template <class Page>
KwPropertiesPage *makeStatOptionsPage(const KwSPageRequest &request, const KwStatGraphKind &kind);

// One kind of statistics graph: everything the program knows of a code, in one row of
// kwstatgraphkinds.cpp. The graph draws by it, the data set counts its columns and
// writes dragged points back by it, the chooser shows its button, the toolbar its
// icon, and the options dialog lists its page.
struct KwStatGraphKind
{
    // How a dragged point of the set writes back to the data table: x or y rounded to
    // tenths or to whole numbers into the first column, x and y into the first two; the
    // kinds that write nothing select one, two or three columns' cells. The values are
    // the numbers KwOptionDataSet::dragKind gives.
    enum class Drag : int { XTenths, XWhole, YTenths, YWhole, NoneOne, XYTenths, NoneTwo, NoneThree };
    // Horizontal: the marks run along x, each category or level on y (bars, horizontal
    // box plots and links); vertical the other way.
    enum class Orientation { None, Horizontal, Vertical };
    // Kinds that put each data set on a level of its own across the other axis. When
    // every data set is of such a kind that axis is not drawn; box plots take automatic
    // levels.
    enum class Levels { None, Boxes, Links };
    // Whether the category axis is labelled: never, always, or as "LineGraph_UseLabelsForX"
    // says.
    enum class CategoryAxis { Never, Always, LineLabels };
    // What the graph's preparation computes of a data set before it is drawn: the
    // classes of its column (by the width rule of the plain or of the stacked
    // histograms), its cumulative table, dots, smoothed series, fit, residuals or sorted
    // rows.
    enum class Prepared { Nothing, Classes, StackedClasses, CumulativeTable, Dots, SmoothedSeries, Fit, Residuals,
                          SortedRows };

    // The chooser's button: its object name, tool tip (translated in the context
    // "KwSGraphSelectDlg") and place in the grid of its group (the kinds of one, two or
    // three variables).
    struct Chooser
    {
        const char *name;
        const char *text;
        int row;
        int column;
    };

    // The kind's page in the options dialog: its maker and, translated in the context
    // "KwSGraphOptionsDlg", the title given to it (nullptr: the page's own) and the
    // caption of its width (the bar and column page). sectorTitle, where given, is the
    // title of the page of one sector.
    struct Page
    {
        KwPropertiesPage *(*make)(const KwSPageRequest &request, const KwStatGraphKind &kind);
        const char *title = nullptr;
        const char *caption = nullptr;
        const char *sectorTitle = nullptr;
    };

    // What a kind is beside its other columns.
    enum Flag : unsigned {
        // Shapes the whole graph: not offered for one data set of a graph.
        WholeGraph = 1,
        // Draws the rows of the first data set's column as sectors (the sector page).
        Sectors = 2,
        // Reads its columns' statistics (KwStatData3::statistics) as it draws: the
        // data's refresh computes them first.
        ReadsStatistics = 4,
    };

    KwSGraphType code;
    // Draws the whole graph when the first complete data set is of this kind.
    std::unique_ptr<KwStatGraphBase> (*kind)();
    // Draws a data set of this kind on a plane; nullptr for a kind that lays the whole
    // graph out itself (pie, stem and leaf, triangle, back to back, divided bar).
    std::unique_ptr<KwSGraphComponent> (*component)();
    // Its picture under ":/graphtypes/", without ".png".
    const char *icon;
    Chooser chooser;
    // Columns a data set of the kind takes (1 to 3).
    int variables;
    // Data sets the kind draws: the first alone (the sector graphs), the first two, facing
    // each other, each drawn as the kind itself (the two-sided graphs), or all 24.
    int dataSets;
    Drag drag;
    Orientation orientation;
    Levels levels;
    CategoryAxis categories;
    Prepared prepared;
    unsigned flags;
    Page page;

    bool isWholeGraph() const { return flags & WholeGraph; }
    bool drawsSectors() const { return flags & Sectors; }
    bool readsStatistics() const { return flags & ReadsStatistics; }
};

namespace KwStatGraph {

// Every kind, in code order.
const std::vector<KwStatGraphKind> &kinds();
// The kind of code; null for a code without one (15, and any code no row has).
const KwStatGraphKind *kind(KwSGraphType code);
// One past the highest code a kind has.
KwSGraphType codeEnd();

} // namespace KwStatGraph
