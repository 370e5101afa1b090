#include "stats/pages/kwsgraphpagetable.h"

#include "stats/pages/kwspagebarcolumngraph.h"
#include "stats/pages/kwspageboxwhiskergraph.h"
#include "stats/pages/kwspagecummfreq.h"
#include "stats/pages/kwspagedataset.h"
#include "stats/pages/kwspagefreqpoly.h"
#include "stats/pages/kwspagehistogram.h"
#include "stats/pages/kwspagenospecificoptions.h"
#include "stats/pages/kwspagelinegraph.h"
#include "stats/pages/kwspagelinkarrow.h"
#include "stats/pages/kwspagepie.h"
#include "stats/pages/kwspageresidualsgraph.h"
#include "stats/pages/kwspagescattergraph.h"
#include "stats/pages/kwspagesectorproperties.h"
#include "stats/pages/kwspagestemleaf.h"
#include "stats/pages/kwspagetrianglegraph.h"

#include <QtCore/QCoreApplication>


namespace {

// The bar and column page serves four kinds under its title and width caption.
template <int Kind>
KwPropertiesPage *barColumnPage(const KwSPageRequest &request)
{
    static_assert(Kind == 1 || Kind == 10 || Kind == 16 || Kind == 17, "a bar or column kind");
    static const char *const titles[] = {QT_TRANSLATE_NOOP("KwSGraphOptionsDlg", "Bar Graph"),
                                         QT_TRANSLATE_NOOP("KwSGraphOptionsDlg", "Column Graph"),
                                         QT_TRANSLATE_NOOP("KwSGraphOptionsDlg", "Stacked Bar Graph"),
                                         QT_TRANSLATE_NOOP("KwSGraphOptionsDlg", "Stacked Column Graph")};
    static const char *const captions[] = {QT_TRANSLATE_NOOP("KwSGraphOptionsDlg", "Bar Width"),
                                           QT_TRANSLATE_NOOP("KwSGraphOptionsDlg", "Column Width")};
    const int row = Kind == 1 ? 0 : Kind == 10 ? 1 : Kind == 16 ? 2 : 3;
    const bool column = Kind == 10 || Kind == 17;
    return new KwSPageBarColumnGraph(request.options(),
                                     QCoreApplication::translate("KwSGraphOptionsDlg", titles[row]),
                                     QCoreApplication::translate("KwSGraphOptionsDlg", captions[column ? 1 : 0]));
}

template <class Page>
KwPropertiesPage *optionsPage(const KwSPageRequest &request)
{
    return new Page(request.options());
}

// The stacked frequency polygon takes the histogram's options under its own title.
KwPropertiesPage *stackedFreqPolyPage(const KwSPageRequest &request)
{
    auto *page = new KwSPageHistogram(request.options());
    page->setWindowTitle(QCoreApplication::translate("KwSGraphOptionsDlg", "Frequency Polygon"));
    return page;
}

KwPropertiesPage *dataSetPage(const KwSPageRequest &request)
{
    return new KwSPageDataSet(request.data(), request.options(), request.dataSet());
}

// Pages that edit one data set, or all 24 for the index -1.
template <class Page>
KwPropertiesPage *dataSetOptionsPage(const KwSPageRequest &request)
{
    return new Page(request.options(), request.dataSet());
}

// The pie page serves divided bars under their own title.
KwPropertiesPage *dividedBarPage(const KwSPageRequest &request)
{
    auto *page = new KwSPagePie(request.options());
    page->setWindowTitle(QCoreApplication::translate("KwSGraphOptionsDlg", "Divided Bar Properties"));
    return page;
}

KwPropertiesPage *sectorPage(const KwSPageRequest &request)
{
    return new KwSPageSectorProperties(request.options(), request.sector);
}

// One row per page; kinds without a row get no page of that role.
const KwSPageRow pageRows[] = {
    {KwSPageRole::GraphType, 1, &barColumnPage<1>},
    {KwSPageRole::GraphType, 10, &barColumnPage<10>},
    {KwSPageRole::GraphType, 16, &barColumnPage<16>},
    {KwSPageRole::GraphType, 17, &barColumnPage<17>},
    {KwSPageRole::GraphType, 2, &optionsPage<KwSPageBoxWhiskerGraph>},
    {KwSPageRole::GraphType, 18, &optionsPage<KwSPageBoxWhiskerGraph>},
    {KwSPageRole::GraphType, 6, &optionsPage<KwSPageNoSpecificOptions>},
    {KwSPageRole::GraphType, 8, &optionsPage<KwSPageHistogram>},
    {KwSPageRole::GraphType, 14, &optionsPage<KwSPageHistogram>},
    {KwSPageRole::GraphType, 20, &optionsPage<KwSPageHistogram>},
    {KwSPageRole::GraphType, 21, &optionsPage<KwSPageHistogram>},
    {KwSPageRole::GraphType, 22, &optionsPage<KwSPageHistogram>},
    {KwSPageRole::GraphType, 9, &optionsPage<KwSPageCummFreq>},
    {KwSPageRole::GraphType, 11, &optionsPage<KwSPageFreqPoly>},
    {KwSPageRole::GraphType, 19, &stackedFreqPolyPage},
    {KwSPageRole::DataSet, 0, &dataSetPage},
    {KwSPageRole::GraphType, 3, &optionsPage<KwSPagePie>},
    {KwSPageRole::GraphType, 4, &dataSetOptionsPage<KwSPageLineGraph>},
    {KwSPageRole::GraphType, 5, &dataSetOptionsPage<KwSPageScattergraph>},
    {KwSPageRole::GraphType, 7, &optionsPage<KwSPageStemLeaf>},
    {KwSPageRole::GraphType, 12, &dataSetOptionsPage<KwSPageResidualsGraph>},
    {KwSPageRole::GraphType, 13, &optionsPage<KwSPageTriangleGraph>},
    {KwSPageRole::GraphType, 23, &optionsPage<KwSPageLinkArrow>},
    {KwSPageRole::GraphType, 24, &dividedBarPage},
    {KwSPageRole::GraphType, 25, &optionsPage<KwSPageLinkArrow>},
    {KwSPageRole::Sector, 0, &sectorPage},
};

const KwSPageRow *findRow(KwSPageRole role, int graphType)
{
    // Kind 15 is never offered and has no pages of its own.
    if (role == KwSPageRole::GraphType && (graphType < 1 || graphType > 25 || graphType == 15))
        return nullptr;
    for (const KwSPageRow &row : pageRows) {
        if (row.role == role && (row.graphType == 0 || row.graphType == graphType))
            return &row;
    }
    return nullptr;
}

} // namespace

KwPropertiesPage *makeStatGraphPage(KwSPageRole role, const KwSPageRequest &request)
{
    const KwSPageRow *row = findRow(role, request.graphType());
    return row ? row->make(request) : nullptr;
}

bool hasStatGraphPage(KwSPageRole role, int graphType)
{
    return findRow(role, graphType) != nullptr;
}
