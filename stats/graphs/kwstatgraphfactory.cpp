#include "stats/graphs/kwsgcbargraph.h"
#include "stats/graphs/kwsgcboxplot.h"
#include "stats/graphs/kwsgcdotplot.h"
#include "stats/graphs/kwsgclinegraph.h"
#include "stats/graphs/kwsgclinkgraph.h"
#include "stats/graphs/kwsgcresidualsgraph.h"
#include "stats/graphs/kwsgcscattergraph.h"
#include "stats/graphs/kwsgccumulativehistogram.h"
#include "stats/graphs/kwsgccummulativefrequency.h"
#include "stats/graphs/kwsgcfreqpoly.h"
#include "stats/graphs/kwsgchistogram.h"
#include "stats/graphs/kwstatgraphbase.h"
#include "stats/graphs/kwstatsgraphpie.h"
#include "stats/graphs/kwstemleafgraph.h"
#include "stats/graphs/kwstatsgraphplane.h"

namespace {

template <class T, class B>
std::unique_ptr<B> make()
{
    return std::make_unique<T>();
}

struct KindRow
{
    int code;
    std::unique_ptr<KwStatGraphBase> (*create)();
};

// Graph type code to the kind that draws it; codes not listed have none.
const KindRow kindRows[] = {
    {1, &make<KwStatsGraphBar, KwStatGraphBase>},
    {2, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {3, &make<KwStatsGraphPie, KwStatGraphBase>},
    {4, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {5, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {6, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {7, &make<KwStemLeafGraph, KwStatGraphBase>},
    {8, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {9, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {10, &make<KwStatsGraphColumn, KwStatGraphBase>},
    {11, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {12, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {13, &make<KwTriangleGraph, KwStatGraphBase>},
    {14, &make<KwStatsGraphBackToBack, KwStatGraphBase>},
    {16, &make<KwStatsGraphBarStacked, KwStatGraphBase>},
    {17, &make<KwStatsGraphColumnStacked, KwStatGraphBase>},
    {18, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {19, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {20, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {21, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {22, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {23, &make<KwStatsGraphPlane, KwStatGraphBase>},
    {24, &make<KwStatsGraphDividedBar, KwStatGraphBase>},
    {25, &make<KwStatsGraphPlane, KwStatGraphBase>},
};

struct ComponentRow
{
    int code;
    std::unique_ptr<KwSGraphComponent> (*create)();
};

// Graph type code of a data set to the component that draws it on a plane.
const ComponentRow componentRows[] = {
    {1, &make<KwSGCBarGraph, KwSGraphComponent>},
    {2, &make<KwSGCBoxPlotH, KwSGraphComponent>},
    {4, &make<KwSGCLineGraph, KwSGraphComponent>},
    {5, &make<KwSGCScatterGraph, KwSGraphComponent>},
    {6, &make<KwSGCDotPlot, KwSGraphComponent>},
    {8, &make<KwSGCHistogram, KwSGraphComponent>},
    {9, &make<KwSGCCummulativeFrequency, KwSGraphComponent>},
    {10, &make<KwSGCColumnGraph, KwSGraphComponent>},
    {11, &make<KwSGCFreqPoly, KwSGraphComponent>},
    {12, &make<KwSGCResidualsGraph, KwSGraphComponent>},
    {16, &make<KwSGCBarGraphStacked, KwSGraphComponent>},
    {17, &make<KwSGCColumnGraphStacked, KwSGraphComponent>},
    {18, &make<KwSGCBoxPlotV, KwSGraphComponent>},
    {19, &make<KwSGCFreqPolyStacked, KwSGraphComponent>},
    {20, &make<KwSGCHistogramStacked, KwSGraphComponent>},
    {21, &make<KwSGCCumulativeHistogram, KwSGraphComponent>},
    {22, &make<KwSGCCumulativeHistogramStacked, KwSGraphComponent>},
    {23, &make<KwSGCLinkGraph, KwSGraphComponent>},
    {25, &make<KwSGCLinkVGraph, KwSGraphComponent>},
};

} // namespace

std::unique_ptr<KwStatGraphBase> createStatGraphKind(int code)
{
    for (const KindRow &row : kindRows) {
        if (row.code == code)
            return row.create();
    }
    return nullptr;
}

std::unique_ptr<KwSGraphComponent> createStatComponent(int code)
{
    for (const ComponentRow &row : componentRows) {
        if (row.code == code)
            return row.create();
    }
    return nullptr;
}
