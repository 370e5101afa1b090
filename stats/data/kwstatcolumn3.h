#pragma once

#include "stats/data/kwcelldata.h"
#include "stats/data/kwcelllist.h"
#include "stats/data/kwcolumnstatistics.h"

#include "foundation/record/kwfilebase.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <limits>
#include <vector>

// The plain values of a column's cells, one entry per cell in list order: what the
// statistics and the regressions read instead of the cell records.
struct KwColumnValues
{
    std::vector<double> value;
    std::vector<double> upper;
    std::vector<double> frequency;
    std::vector<quint8> state;
    // 1 where the cell counts as having a text in the sorted order (see sortEntries).
    std::vector<quint8> hasText;
    std::vector<int> row;
    // Cell index by row (-1 for none); left empty while every cell's row is its index.
    std::vector<int> indexByRow;
    bool dense = true;
    // Cells without a value, with a frequency other than 1 or masked.
    int irregular = 0;
    // Cells the plain sorts cannot place by their value alone: an upper bound other than
    // the value (an undefined value has none equal to it) or no text.
    int unevenlyOrdered = 0;
    // A range no value lies outside (empty values aside), widened as cells are edited and
    // made close again by each sort, which spreads the values by it.
    double lowestBound = std::numeric_limits<double>::infinity();
    double highestBound = -std::numeric_limits<double>::infinity();

    int size() const { return int(value.size()); }
    // The index of the row's cell, -1 when the row has none.
    int indexOfRow(int r) const
    {
        if (dense)
            return r >= 0 && r < size() ? r : -1;
        return r >= 0 && r < int(indexByRow.size()) ? indexByRow[size_t(r)] : -1;
    }
};

// The tally of a frequency table's groups for the mode (defined with the statistics).
struct KwModeTally;

// One column of a statistics data set: up to 10000 cells, ordered by row, with the type
// the user chose, the type detected from its texts and the statistics computed from it.
// Derived data (type, statistics, sorted order) is computed lazily and cached here, so a
// column is not safe for concurrent use.
class KwStatColumn3 : public QObject, public KwFileBase
{
    Q_OBJECT

public:
    // Stored types (m_datatype); the effective type uses 1..5 alike (0: not yet detected).
    enum Type { Automatic = 0, Data = 1, Label = 2, Group = 3, Formula = 4, Frequency = 5 };
    static constexpr int maxRows = 10000;

    explicit KwStatColumn3(QObject *parent = nullptr);
    ~KwStatColumn3() override;

    // Title, formula, types, number, letter and a deep copy of the cells; statistics,
    // sorted order and flags stay as they are.
    virtual void copyFrom(const KwStatColumn3 &other);
    void exchangeValues(KwRecord &record, int mode) override;

    // ---- cells (rows 0..9999; the cell of a row is the one whose pos is the row)
    // A copy of the row's cell, or a default cell with pos -1; detects the type first
    // when it is stale.
    KwCellDataMem cellAt(int row);
    // The same without detecting: a stale type does not change the cells.
    KwCellDataMem cellAt(int row) const;
    KwCellData cellDataAt(int row) const;
    bool findCell(int row, KwCellDataMem &out) const;
    // The row's cell, created from the scratch cell when needed (see the .cpp for the
    // one case where create=false hands out the scratch cell). Valid until the cell
    // list next changes. Handing it out counts as an edit of the column (markChanged):
    // write through it before the column's values or statistics are next read.
    KwCellDataMem &cellForRow(int row, bool create);
    quint8 &cellStateRef(int row);
    // The cell of the row, or null; no type detection.
    const KwCellDataMem *cellPointer(int row) const
    {
        // Rows are usually held densely from 0: the row is tried as its own index first.
        if (row >= 0 && size_t(row) < m_cells.size() && m_cells[size_t(row)].pos == row)
            return &m_cells[size_t(row)];
        return searchCell(row);
    }
    int rowCount() const;
    int cellCount() const { return int(m_cells.size()); }
    const KwCellDataMem &cellAtIndex(int index) const { return m_cells[size_t(index)]; }
    void setRowOfIndex(int index);
    // Moves the cell of row from to row to, which has none.
    void moveCell(int from, int to);

    // Sorted order (valid after buildSortedList).
    KwCellData sortedCellAt(int index) const;
    // The row the index-th sorted entry came from; the index itself past the end.
    int sortedRow(int index) const;
    int sortedCount() const { return int(sortedSize()); }
    bool isSortedValid() const { return m_sortedValid && sortedSize() != 0; }

    // ---- setters; each returns at once when nothing would change
    void setCellText(int row, const QString &text);
    void parseCellText(int row, const QString &text);
    void setCellValue(int row, const KwCellData &data);
    void setCell(int row, const KwCellDataMem &cell);
    void setCellNumber(int row, double x);
    void setCellInterval(int row, double low, double high);
    void setCellFrequency(int row, int frequency);
    void setFrequencyText(int row, const QString &text);
    void frequencyFromText(int row);
    void setCellState(int row, int state);

    // ---- column
    int dataType();
    // The type dataType() gives, found without keeping it when it is stale (a drawing
    // reads the data as it stands and writes nothing).
    int dataType() const;
    int effectiveType() const { return m_effectiveType; }
    int storedType() const { return m_datatype; }
    void setDataType(int type);
    void cycleDataType();
    bool isAutomatic() const { return m_datatype == Automatic; }
    int applyEffectiveType(int type);
    int resetBlankFrequencies(int type);
    bool detectDataType();
    bool isTypeStale() const { return m_typeStale; }
    int baseType() const { return m_baseType; }
    void setBaseType(int type) { m_baseType = type; }
    void labelList(QStringList &out, int max) const;
    void clear();
    // Marks the derived data stale: statistics, frequency table, sorted order and the
    // plain values. Every edit of the cells calls it.
    void markChanged();
    // The plain values of the cells, built from them on first use after an edit.
    const KwColumnValues &values() const;
    // Changes with every edit; no two edited columns share one, so an unchanged revision
    // means unchanged cells.
    quint64 revision() const { return m_revision; }
    // The rows edited since the column had revision since, when everything since then was
    // an edit of one existing cell through the setters (the last 64 such edits are
    // logged): true with the rows (repeats possible). False when the column changed in
    // another way (a cell inserted, one handed out by cellForRow, markChanged) or the
    // revision is older than the log.
    bool rowsChangedSince(quint64 since, std::vector<int> &rows) const;
    void dropEmptyCells();
    void appendNumberCell(int row, int n, int frequency);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // The formula as this machine types it; record texts and streams keep it in the
    // stored form of KwLocaleSeparators.
    QString formula() const { return m_formula; }
    void setFormula(const QString &formula) { m_formula = formula; }
    // Set by a reader whose stored form kept the formula as typed (files of older
    // versions), until KwStatData3::settleFormulas takes it.
    bool formulaAsTyped() const { return m_formulaAsTyped; }
    void setFormulaAsTyped(bool asTyped) { m_formulaAsTyped = asTyped; }
    QString letter() const { return m_colletter; }
    void setLetter(const QString &letter) { m_colletter = letter; }
    int columnNumber() const { return m_colnum; }
    void setColumnNumber(int number) { m_colnum = number; }
    QString displayName() const;

    // Working columns of the computations hold numbers only: their texts are neither
    // copied nor rewritten, and a cell with a value sorts as if it had a text.
    void setKeepsTexts(bool keep)
    {
        if (keep != m_keepsTexts)
            markChanged();
        m_keepsTexts = keep;
    }
    bool keepsTexts() const { return m_keepsTexts; }
    // Appends a cell whose row lies above every row held (false, nothing appended,
    // otherwise); readers and working columns fill themselves in row order with these.
    bool appendCell(KwCellDataMem &&cell);
    bool appendNumericCell(int row, double value, double upper, double frequency, quint8 state);
    void reserveCells(int count) { m_cells.edit().reserve(size_t(count)); }
    // The cells themselves, to be shared by another column without copying them.
    const KwCellList &cellList() const { return m_cells; }
    void setCellList(const KwCellList &cells)
    {
        m_cells = cells;
        cellsChanged();
    }

    // ---- statistics (kwstatcolumn3_statistics.cpp)
    void computeSums();
    void buildSortedList();
    // How often the sorted list was built: the whole-column functions build it once a
    // pass, not once a row.
    int sortedListBuilds() const { return m_sortedListBuilds; }
    double valueAt(int k) const;
    void computeOrderStatistics(KwCellTable &table);
    // The percentiles, sorting first unless the sorted order is fresh.
    void computePercentiles();
    void computeMode(KwCellTable &table);
    int frequencyTable(double tolerance, KwCellTable &table);
    int cumulativeFrequencyTable(double tolerance, KwCellTable &table);
    // Every statistic, the mode included, and the frequency table (tolerance 0) in table.
    void computeStatistics(KwCellTable &table);
    // The same statistics without building the table, for callers that read only the
    // statistics block; the mode comes from the runs of equal sorted values.
    void computeStatistics();
    void computeStatisticsWithoutMode();
    // The statistics of the cells as they are, computed on a working column that shares
    // the cells: this column's own statistics block is left as it is.
    KwColumnStatistics computedStatistics() const;
    // Makes this a working column over other's cells: the same cells (shared, not
    // copied) and types, its own derived data stale. Computations run on it leave
    // other's statistics block as it is.
    void workOn(const KwStatColumn3 &other);
    // Sums, sorted order and order statistics without the frequency table and the mode,
    // for working columns whose table nobody reads.
    void computeSummary();
    double mean();
    double populationSD();
    void histogramClasses(int divisions, KwCellTable &table);
    // False, with no classes, when the width needs more than maximumClasses classes
    // from the start to the largest value (or is too small to step from one class to
    // the next): the classes made would leave values out or count them in the wrong class.
    bool groupIntoClasses(double width, KwCellTable &table, bool automaticStart, double start);
    static constexpr int maximumClasses = 10000;
    void groupByClasses(const KwCellTable &classes, KwCellTable &table);
    // A frequency column over class intervals, by the types as stored.
    bool isGroupedFrequency() const { return m_effectiveType == Frequency && m_baseType == Group; }
    // Centred moving average of points rows around row; the empty value near either end
    // of the 10000 rows, for fewer than 2 points and where the window holds an empty or
    // masked cell.
    double centredMovingAverage(int row, int points) const;

    // ---- result lists (kwstatcolumn3_results.cpp); layout 0 full, 1 mean, 2 median
    // The statistics as the last computation left them (computeStatistics and its kin).
    using Percentiles = double[101];
    using StanineBounds = double[10];
    int positiveCount() const { return m_positiveCount; }
    int firstIndex() const { return m_firstIndex; }
    int lastIndex() const { return m_lastIndex; }
    int span() const { return m_span; }
    bool allZero() const { return m_allZero; }
    bool gaps() const { return m_gaps; }
    bool overlaps() const { return m_overlaps; }
    bool unequalWidths() const { return m_unequalWidths; }
    int valueCount() const { return m_valueCount; }
    double lowerThirdMedian() const { return m_lowerThirdMedian; }
    double upperThirdMedian() const { return m_upperThirdMedian; }
    double max() const { return m_max; }
    double min() const { return m_min; }
    const Percentiles &percentile() const { return m_percentile; }
    const StanineBounds &stanineBounds() const { return m_stanineBounds; }
    double geometricMean() const { return m_geometricMean; }
    double geometricProduct() const { return m_geometricProduct; }
    bool statsStale() const { return m_statsStale; }
    // The mean and population SD as computed last; mean() and populationSD() compute
    // them first when the data changed since.
    double computedMean() const { return m_mean; }
    double computedPopulationSD() const { return m_populationSD; }
    double median() const { return m_median; }
    double sampleSD() const { return m_sampleSD; }
    double variance() const { return m_variance; }
    double range() const { return m_range; }
    double meanAbsDeviation() const { return m_meanAbsDeviation; }
    double iqr() const { return m_iqr; }
    double sum() const { return m_sum; }
    double sumSquares() const { return m_sumSquares; }
    double q1() const { return m_q1; }
    double q3() const { return m_q3; }
    int n() const { return m_n; }
    // The number of modes (0 when none is told), and the first two; what a computation
    // finds replaces what was set.
    int modeCount() const { return m_modeCount; }
    void setModeCount(int count) { m_modeCount = count; }
    double mode1() const { return m_mode1; }
    void setMode1(double mode) { m_mode1 = mode; }
    double mode2() const { return m_mode2; }
    void setMode2(double mode) { m_mode2 = mode; }

    static QStringList resultLabels(int layout);
    QStringList resultValues(int layout);
    // The mean and the sum as the results show them: no place that the rounding of the
    // values' doubles can change, so that typed decimals add up as typed.
    QString meanText() const;
    QString sumText() const;

    // ---- time series generator (kwstatcolumn3_series.cpp): the rows 0..n-1 of a trend
    // (a model of the row index), a cycle of cycleLength offsets adding up to 0, and
    // noise, rounded to a step chosen from the trend's range.
    void makeTimeSeriesData(int cycleLength, double a, double b, double c, int model,
                            double noise, double volatility, double ignored, int n);

    // ---- the statistics block, read by the results, graphs and formulas

private:
    // Index in m_cells of the row's cell, or -1; lowerIndex is where it would go.
    int indexOfRow(int row) const;
    int lowerIndex(int row) const;
    const KwCellDataMem *searchCell(int row) const;
    KwCellDataMem &insertCell(int index, const KwCellDataMem &cell);
    void cellsChanged()
    {
        m_sorted.clear();
        m_sortedIndicesPending = false;
        m_sortedTotals.clear();
        m_sortedValues.clear();
        markChanged();
    }
    // The setters' way to a row's cell: an existing cell's edit keeps the plain values,
    // and editDone patches its entry and logs the edit; any other reaches cellForRow.
    KwCellDataMem &editCell(int row);
    void editDone();
    // Drops the derived data and gives a new revision; markChanged also empties the log.
    void dropDerived();
    void buildValues() const;
    KwColumnValues &currentValues();
    double rowValue(int row) const;
    void zeroStatistics();
    // Brings m_detectedKinds up to the current revision: only the rows edited since, when
    // the edit log tells them.
    void classifyDetectionRows();
    // The sums of a plain column of count cells after their first pass.
    void takePlainSums(double sum, double absoluteSum, double mean, double squares, double product, int count);
    // The figures that follow from the deviations from the mean (m_n above 0).
    void finishSums(double deviations, double absolute, double geometricMean);

    // computeSums and buildSortedList together; with runs, the tally tallyGroups would
    // give too when the sort can take it on the way (then true).
    // Without indices, a large column's sort may give the values alone (see
    // m_sortedIndicesPending).
    bool sumsAndSortedList(KwModeTally *runs = nullptr, bool indices = true);
    // The entries of the sorted order (their values are kept whether or not their cells'
    // indices are), and the indices of their cells (sorted then when only the values were).
    size_t sortedSize() const { return m_sortedValues.size(); }
    const std::vector<int> &sortedIndices() const;
    // computeSummary, with runs as sumsAndSortedList.
    bool summary(KwModeTally *runs);
    // The values in the order sorted when the sort gave them too (else null).
    const double *sortEntries();
    void sortLiterally(std::vector<int> &order, bool grouped) const;
    void buildSortedTotals(const double *sortedValues);
    void buildTable(double tolerance, KwCellTable &table);
    void percentilesFromSorted();
    void orderStatistics(KwCellTable &table, bool sumsAndOrderFresh, bool *tableBuilt);
    void modeFromTable(const KwCellTable &table);
    void modeFromGroups();
    void groupedStatistics(bool withMode);
    void statisticsWithoutTable(bool withMode);
    // The tally of the groups buildTable would make at tolerance 0, without the table.
    void tallyGroups();
    void countIntoClasses(KwCellTable &table, bool highlight) const;

    int m_positiveCount = 1;
    int m_firstIndex = -1;
    int m_lastIndex = -1;
    int m_span = 0;
    bool m_allZero = false;
    bool m_gaps = false;
    bool m_overlaps = false;
    bool m_unequalWidths = false;
    int m_valueCount = 0;
    double m_lowerThirdMedian = 0.0;
    double m_upperThirdMedian = 0.0;
    double m_max = 0.0;
    double m_min = 0.0;
    double m_percentile[101] = {};
    double m_stanineBounds[10] = {};
    double m_geometricMean = 0.0;
    double m_geometricProduct = 0.0;
    bool m_statsStale = true;
    double m_mean = 0.0;
    double m_median = 0.0;
    double m_sampleSD = 0.0;
    double m_populationSD = 0.0;
    double m_variance = 0.0;
    double m_range = 0.0;
    double m_meanAbsDeviation = 0.0;
    double m_iqr = 0.0;
    double m_sum = 0.0;
    // The sum of f times |x|: how far the sum may lie from that of the values as typed.
    double m_absoluteSum = 0.0;
    double m_sumSquares = 0.0;
    double m_q1 = 0.0;
    double m_q3 = 0.0;
    int m_n = 0;
    int m_modeCount = 0;
    double m_mode1 = 0.0;
    double m_mode2 = 0.0;

    int m_effectiveType = 0;
    int m_baseType = 0;
    bool m_typeStale = true;
    int m_datatype = 0;
    bool m_frequencyTableValid = false;
    bool m_sortedValid = false;
    int m_sortedListBuilds = 0;
    int m_colnum = 0;
    QString m_title;
    QString m_colletter;
    QString m_formula;
    bool m_formulaAsTyped = false;
    KwCellList m_cells;
    // Indices into m_cells in value order, and the running total of the frequencies
    // (integer part after each entry) that order positions are counted by. While
    // m_sortedIndicesPending, only the values are sorted (a large plain column's
    // statistics need no more) and the indices are made on first use.
    mutable std::vector<int> m_sorted;
    std::vector<double> m_sortedTotals;
    // The values in sorted order.
    std::vector<double> m_sortedValues;
    bool m_totalsRising = true;
    // Every sorted entry has frequency 1: order position k is entry k.
    bool m_unitFrequencies = false;
    mutable bool m_sortedIndicesPending = false;
    mutable KwColumnValues m_values;
    mutable bool m_valuesValid = false;
    quint64 m_revision = 0;
    struct CellEdit
    {
        quint64 from;
        quint64 to;
        int row;
    };
    std::vector<CellEdit> m_edits;
    int m_patchIndex = -1;
    bool m_patchValues = false;
    quint64 m_patchFrom = 0;
    KwCellDataMem m_scratchCell;
    bool m_keepsTexts = true;
    // Rows 0..detectionRows-1 decide the detected type of an automatic column; their
    // cells' classifyText (0 for no cell) as of revision m_detectedRevision (0: never).
    static constexpr int detectionRows = 50;
    // The type that the kinds of the detection rows give (the given type when it is not
    // automatic).
    int typeOfKinds(const qint8 *kinds) const;
    qint8 m_detectedKinds[detectionRows] = {};
    quint64 m_detectedRevision = 0;
};

// The first round class width (1, 2, 5 series) not below (high - low) / divisions;
// 1 when that quotient is 0, negative or not a number.
double niceClassWidth(double low, double high, int divisions);
