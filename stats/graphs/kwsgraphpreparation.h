#pragma once

#include "stats/data/kwcelldata.h"
#include "stats/options/kwoptionstat3.h"

#include <QtCore/QString>

#include <array>
#include <memory>

class KwStatData3;

// What a data set's component reads of its column beyond the cells: the column's
// statistics and the classes (or the cumulative frequency table) its kind draws.
struct KwSGraphPreparedSet
{
    // The digest of what it was computed from; 0 for a kind that needs nothing.
    quint64 key = 0;
    double min = 0.0;
    double max = 0.0;
    int n = 0;
    // The classes of the histogram kinds, the cumulative table of the cumulative line.
    KwCellTable table;
    // A frequency column over class intervals: its rows are the bars, table is empty.
    bool intervals = false;
    // False for stacked interval bars, which keep the class width their component had.
    bool widthSet = false;
    double classWidth = 0.0;
    // Why no classes were made (empty when they were).
    QString problem;
};

// The prepared sets of the 24 data sets of one data record. prepare runs after a change
// (the graph's refresh), so measuring and painting only read what it made; a set is
// computed again only when its kind, column, the column's revision or types, or the
// options its kind groups by changed.
class KwSGraphPreparation
{
public:
    KwSGraphPreparation();
    ~KwSGraphPreparation();

    // Brings every set up to date with data; returns how many were computed anew.
    int prepare(KwStatData3 *data);
    // The set of data set i as last prepared.
    const KwSGraphPreparedSet &set(int i) const { return *m_sets[size_t(i)]; }
    // How many sets were computed since the preparation was made.
    int computations() const { return m_computations; }

    // Computes data set i of data, drawn as graph type code type, into out when what it
    // is computed from differs from what out was computed from; true when it computed.
    static bool prepareSet(KwStatData3 *data, int i, int type, KwSGraphPreparedSet &out);
    // The graph type data set i is drawn as: its own, but the first two sets of a
    // back-to-back graph are horizontal histograms and its others are not drawn (0).
    static int drawnType(KwStatData3 *data, int i);

private:
    std::array<std::unique_ptr<KwSGraphPreparedSet>, KwOptionStat3::DataSetCount> m_sets;
    int m_computations = 0;
};
