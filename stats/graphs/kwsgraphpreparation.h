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
class KwSGraphPreparedSet
{
public:
    // The digest of what it was computed from; 0 for a kind that needs nothing.
    quint64 key() const { return m_key; }
    void setKey(quint64 value) { m_key = value; }
    double min() const { return m_min; }
    void setMin(double value) { m_min = value; }
    double max() const { return m_max; }
    void setMax(double value) { m_max = value; }
    int n() const { return m_n; }
    void setN(int value) { m_n = value; }
    // The classes of the histogram kinds, the cumulative table of the cumulative line.
    const KwCellTable &table() const { return m_table; }
    void setTable(KwCellTable value) { m_table = std::move(value); }
    // A frequency column over class intervals: its rows are the bars, table is empty.
    bool intervals() const { return m_intervals; }
    void setIntervals(bool value) { m_intervals = value; }
    // False for stacked interval bars, which keep the class width their component had.
    bool isWidthSet() const { return m_widthSet; }
    void setWidthSet(bool value) { m_widthSet = value; }
    double classWidth() const { return m_classWidth; }
    void setClassWidth(double value) { m_classWidth = value; }
    // Why no classes were made (empty when they were).
    const QString &problem() const { return m_problem; }
    void setProblem(QString value) { m_problem = std::move(value); }

    // The dot plot: its piles (one per distinct value and upper bound, in the order
    // first met, with the set's frequency there and the text of its first cell) and its
    // unmasked cells with a value in row order, each with the index of its pile.
    class Dot
    {
    public:
        int row() const { return m_row; }
        void setRow(int value) { m_row = value; }
        double value() const { return m_value; }
        void setValue(double value) { m_value = value; }
        double frequency() const { return m_frequency; }
        void setFrequency(double value) { m_frequency = value; }
        int pile() const { return m_pile; }
        void setPile(int value) { m_pile = value; }

    private:
        int m_row = 0;
        double m_value = 0.0;
        double m_frequency = 0.0;
        int m_pile = 0;
    };
    const std::vector<KwSGraphCategory> &piles() const { return m_piles; }
    void setPiles(std::vector<KwSGraphCategory> value) { m_piles = std::move(value); }
    const std::vector<Dot> &dots() const { return m_dots; }
    void setDots(std::vector<Dot> value) { m_dots = std::move(value); }
    // What a set draws beside its column, row by row: the line graph's smoothed series,
    // the residual graph's residuals (with their statistics computed).
    const std::shared_ptr<const KwStatColumn3> &series() const { return m_series; }
    void setSeries(std::shared_ptr<const KwStatColumn3> value) { m_series = std::move(value); }
    // The scatter plot's fit of its regression model, which its curve and residuals
    // are predicted from (it holds the copy of the data set it was made over).
    const std::shared_ptr<const KwStatTwoColumnData> &fit() const { return m_fit; }
    void setFit(std::shared_ptr<const KwStatTwoColumnData> value) { m_fit = std::move(value); }
    // The stem-and-leaf plot: the rows of the column in sorted order.
    const std::vector<int> &sortedRows() const { return m_sortedRows; }
    void setSortedRows(std::vector<int> value) { m_sortedRows = std::move(value); }

private:
    quint64 m_key = 0;
    double m_min = 0.0;
    double m_max = 0.0;
    int m_n = 0;
    KwCellTable m_table;
    bool m_intervals = false;
    bool m_widthSet = false;
    double m_classWidth = 0.0;
    QString m_problem;
    std::vector<KwSGraphCategory> m_piles;
    std::vector<Dot> m_dots;
    std::shared_ptr<const KwStatColumn3> m_series;
    std::shared_ptr<const KwStatTwoColumnData> m_fit;
    std::vector<int> m_sortedRows;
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
