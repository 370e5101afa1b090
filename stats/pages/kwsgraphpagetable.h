#pragma once

#include "stats/options/kwstatgraphkind.h"

#include <QtCore/QString>

#include <type_traits>

class KwOptionStat3;
class KwPropertiesPage;
class KwStatData3;

// What a page of the statistics graph options dialog is built on.
class KwSPageRequest
{
public:
    // The graph's data, for its columns and their titles. Its own options are the live
    // ones, which a page never edits.
    KwStatData3 *data() const { return m_data; }
    void setData(KwStatData3 * value) { m_data = value; }
    // The dialog's working copy of the options: what every page edits.
    KwOptionStat3 *options() const { return m_options; }
    void setOptions(KwOptionStat3 * value) { m_options = value; }
    // GraphType of the data set being edited (of data set 1 when none is).
    int graphType() const { return m_graphType; }
    void setGraphType(int value) { m_graphType = value; }
    // The data set the dialog was opened on (-1 none); for a data set page, its own index.
    int dataSet() const { return m_dataSet; }
    void setDataSet(int value) { m_dataSet = value; }
    // The sector or rectangle double-clicked (-1 none).
    int sector = -1;

private:
    KwStatData3 *m_data = nullptr;
    KwOptionStat3 *m_options = nullptr;
    int m_graphType = 0;
    int m_dataSet = -1;
};

// Which page of the dialog is made: the page of the graph's kind (its row's), a data set's
// page, or the page of one sector.
enum class KwSPageRole { GraphType, DataSet, Sector };

// The page of the role for request.graphType; null for the kind's page of a code no kind
// has (15, unknown codes). Every code has a data set page and a sector page.
KwPropertiesPage *makeStatGraphPage(KwSPageRole role, const KwSPageRequest &request);
bool hasStatGraphPage(KwSPageRole role, int graphType);

// A title or caption of a kind's row in the user's language.
QString statPageText(const char *text);

// A kind row's page maker; the page's .cpp instantiates it for the page. The page is
// built on the working options, with the data set of the request where it edits one data
// set (or all 24 for -1), and with the row's title and width caption where it takes them;
// a row's title given to a page that takes none replaces the page's own.
template <class Page>
KwPropertiesPage *makeStatOptionsPage(const KwSPageRequest &request, const KwStatGraphKind &kind)
{
    if constexpr (std::is_constructible_v<Page, KwOptionStat3 *, QString, QString>) {
        return new Page(request.options(), statPageText(kind.page.title), statPageText(kind.page.caption));
    } else {
        Page *page = nullptr;
        if constexpr (std::is_constructible_v<Page, KwOptionStat3 *, int>)
            page = new Page(request.options(), request.dataSet());
        else
            page = new Page(request.options());
        if (kind.page.title)
            page->setWindowTitle(statPageText(kind.page.title));
        return page;
    }
}
