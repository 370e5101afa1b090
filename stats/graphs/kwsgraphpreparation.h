#pragma once

#include "stats/data/kwcelldata.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/options/kwoptionstat3.h"

#include <QtCore/QString>

#include <array>
#include <memory>
#include <vector>

class KwStatColumn3;
class KwStatData3;
class KwStatTwoColumnData;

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

    // The dot plot: its piles (one per distinct value and upper bound, in the order
    // first met, with the set's frequency there and the text of its first cell) and its
    // unmasked cells with a value in row order, each with the index of its pile.
    struct Dot
    {
        int row = 0;
        double value = 0.0;
        double frequency = 0.0;
        int pile = 0;
    };
    std::vector<KwSGraphCategory> piles;
    std::vector<Dot> dots;
    // What a set draws beside its column, row by row: the line graph's smoothed series,
    // the residual graph's residuals (with their statistics computed).
    std::shared_ptr<const KwStatColumn3> series;
    // The scatter plot's fit of its regression model, which its curve and residuals
    // are predicted from (it holds the copy of the data set it was made over).
    std::shared_ptr<const KwStatTwoColumnData> fit;
    // The stem-and-leaf plot: the rows of the column in sorted order.
    std::vector<int> sortedRows;
};

// The prepared sets of the 24 data sets of one data record. prepare runs after a change
// (the graph's refresh), so measuring and painting only read what it made; a set is
// computed again only when its kind, columns, the columns' revisions or types, the
// options its kind groups or fits by, or the calculation choices changed.
class KwSGraphPreparation
{
public:
    KwSGraphPreparation();
    ~KwSGraphPreparation();

    // Brings every set up to date with data; returns how many were computed anew.
    int prepare(const KwStatData3 *data);
    // The set of data set i as last prepared.
    const KwSGraphPreparedSet &set(int i) const { return *m_sets[size_t(i)]; }
    // How many sets were computed since the preparation was made.
    int computations() const { return m_computations; }

    // Computes data set i of data, drawn as graph type code type, into out when what it
    // is computed from differs from what out was computed from; true when it computed.
    static bool prepareSet(const KwStatData3 *data, int i, int type, KwSGraphPreparedSet &out);
    // The graph type data set i is drawn as: its own, but the first two sets of a
    // back-to-back graph are horizontal histograms, those of a stem-and-leaf plot its
    // two columns, and the others of these graphs are not drawn (0).
    static int drawnType(const KwStatData3 *data, int i);

private:
    std::array<std::unique_ptr<KwSGraphPreparedSet>, KwOptionStat3::DataSetCount> m_sets;
    int m_computations = 0;
};
