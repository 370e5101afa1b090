#pragma once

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

// Which page of the dialog a row makes.
enum class KwSPageRole { GraphType, DataSet, Sector };

using KwSPageFactory = KwPropertiesPage *(*)(const KwSPageRequest &request);

// One row of the table in kwsgraphpagetable.cpp: the page of a role for one graph kind,
// or for every kind when graphType is 0. The first matching row makes the page; a page
// sets its own window title, which the dialog lists it under.
struct KwSPageRow
{
    KwSPageRole role;
    int graphType;
    KwSPageFactory make;
};

// The page of the role for request.graphType; null when no row has one (kind 15, a kind
// outside 1..25, or a page not in the table).
KwPropertiesPage *makeStatGraphPage(KwSPageRole role, const KwSPageRequest &request);
bool hasStatGraphPage(KwSPageRole role, int graphType);
