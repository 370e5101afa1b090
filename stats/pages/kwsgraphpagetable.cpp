/*
 * Turns a page role and a request into a new options page: the maker in the kind's row builds the
 * page of the kind, while data set and sector pages are constructed here.
 */
#include "stats/pages/kwsgraphpagetable.h"

#include "stats/pages/kwspagedataset.h"
#include "stats/pages/kwspagesectorproperties.h"

#include <QtCore/QCoreApplication>

QString statPageText(const char *text)
{
    return QCoreApplication::translate("KwSGraphOptionsDlg", text);
}

KwPropertiesPage *makeStatGraphPage(KwSPageRole role, const KwSPageRequest &request)
{
    switch (role) {
    case KwSPageRole::GraphType: {
        const KwStatGraphKind *kind = KwStatGraph::kind(request.graphType());
        // Null both for a code without a row and for a row without a maker; hasStatGraphPage tests
        // the same two conditions.
        return kind && kind->page.make ? kind->page.make(request, *kind) : nullptr;
    }
    case KwSPageRole::DataSet:
        return new KwSPageDataSet(request.data(), request.options(), request.dataSet());
    case KwSPageRole::Sector:
        return new KwSPageSectorProperties(request.options(), request.sector);
    }
    return nullptr;
}

bool hasStatGraphPage(KwSPageRole role, int graphType)
{
    if (role != KwSPageRole::GraphType)
        return true;
    const KwStatGraphKind *kind = KwStatGraph::kind(graphType);
    return kind && kind->page.make;
}
