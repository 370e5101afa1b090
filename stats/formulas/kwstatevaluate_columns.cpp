// Functions of whole columns: sorting, ranks, percentiles, frequency and class tables,
// regressions and the data-series generators. Each prepares its result when row 0 is
// evaluated and hands out one row a call.
#include "stats/formulas/kwstatevaluate.h"

#include "stats/data/kwstatdata3.h"

#include "foundation/number/kwnumberconversion.h"

#include <algorithm>
#include <cmath>

using namespace KwFormula;

namespace {

// The group column, frequency column and mode of "GROUPE", shared by every evaluator.
int groupeGroupColumn = -1;
int groupeFrequencyColumn = -1;
int groupeMode = 0;

bool isMarker(int source)
{
    return source == Default;
}

int wholeNumber(double v, int fallback)
{
    return std::fabs(v) < 2e9 ? int(v) : fallback;
}

// A key column a sort orders by value: neither class intervals nor frequencies.
bool isValueColumn(KwStatColumn3 &column)
{
    const int kind = column.dataType();
    return kind != KwStatColumn3::Group && kind != KwStatColumn3::Frequency;
}

// A column whose rows a sort exchanges. A class table (the intervals and the frequency
// columns after them) stays as it is; the frequency columns after a data column count
// that column's values row by row and go with them.
bool isExchanged(KwStatData3 &data, int index)
{
    const int kind = data.column(index).dataType();
    if (kind != KwStatColumn3::Frequency)
        return kind != KwStatColumn3::Group;
    int counted = index - 1;
    while (counted >= 0 && data.column(counted).dataType() == KwStatColumn3::Frequency)
        --counted;
    return counted >= 0 && data.column(counted).dataType() == KwStatColumn3::Data;
}

// Exchanges the cells of rows r and s of a column; a row without a cell takes none.
void exchangeRows(KwStatColumn3 &column, int r, int s)
{
    const KwCellDataMem *a = column.cellPointer(r);
    const KwCellDataMem *b = column.cellPointer(s);
    if (!a && !b)
        return;
    if (a && b) {
        KwCellDataMem &x = column.cellForRow(r, true);
        KwCellDataMem &y = column.cellForRow(s, true);
        std::swap(static_cast<KwCellData &>(x), static_cast<KwCellData &>(y));
        return;
    }
    column.moveCell(a ? r : s, a ? s : r);
}

KwCellDataMem wholeCell(const KwCellData &data)
{
    KwCellDataMem cell;
    cell.assignCellData(data);
    cell.m_state = data.m_state;
    return cell;
}

} // namespace

// SORT and SORTD exchange, at row r, rows r and s. The key column's order is that of its
// sorted list as it stands after the exchanges of the rows before: values ascending, a
// later row before equal values, masked cells last in row order. SORTD takes for s the
// row of the (v - r - 1)-th entry of the v values. SORT takes the first entry among the
// rows from r on: the r-th entry of the whole order, which the stored formulas named,
// can be a row already placed when equal values straddle r, and exchanging it back
// unsorts the column (0, 1, 1, 0, 1 came out as 1, 0, 0, 1, 1).
// For plain numbers the order is known without sorting again: the exchanges are played
// through once, at row 0, on heaps of the rows of each value. Any other key column is
// sorted again after every exchange.
void KwStatEvaluate::prepareSort(KwStatData3 &data, int key, bool descending)
{
    KwStatColumn3 &column = data.editColumn(key);
    m_sortPartner.clear();
    m_sortLiteral = !isValueColumn(column);
    std::vector<double> values;
    for (int i = 0; i < column.cellCount() && !m_sortLiteral; ++i) {
        const KwCellDataMem &cell = column.cellAtIndex(i);
        if (cell.isMasked())
            continue;
        // Intervals, cells without text, NaN and values above the empty value sort in
        // ways the play-through does not follow.
        if (cell.m_raw.isEmpty() || cell.m_upper != cell.m_value || cell.m_value != cell.m_value
            || cell.m_value > emptyValue)
            m_sortLiteral = true;
        values.push_back(cell.m_value);
    }
    if (m_sortLiteral || column.sortedCount() == 0)
        return;
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    const int ranks = int(values.size());
    const int emptyRank = !values.empty() && values.back() == emptyValue ? ranks - 1 : -1;

    // Each row's key cell: its value rank, -1 masked, -2 none. The remaining rows of
    // each rank sit in a heap (the latest row on top ascending, the earliest descending);
    // entries left behind by an exchange are passed over when they reach the top.
    const int rows = std::max(m_rowLimit, column.rowCount());
    std::vector<int> rank(size_t(rows) + 1, -2);
    std::vector<std::vector<int>> byRank(static_cast<size_t>(ranks));
    std::vector<int> masked;
    const auto before = [descending](int x, int y) { return descending ? x > y : x < y; };
    const auto push = [&](std::vector<int> &heap, int row, bool maskedHeap) {
        heap.push_back(row);
        if (maskedHeap)
            std::push_heap(heap.begin(), heap.end(), std::greater<int>());
        else
            std::push_heap(heap.begin(), heap.end(), before);
    };
    for (int i = 0; i < column.cellCount(); ++i) {
        const KwCellDataMem &cell = column.cellAtIndex(i);
        if (cell.pos >= rows)
            continue;
        if (cell.isMasked()) {
            rank[size_t(cell.pos)] = -1;
            push(masked, cell.pos, true);
        } else {
            const int k = int(std::lower_bound(values.begin(), values.end(), cell.m_value) - values.begin());
            rank[size_t(cell.pos)] = k;
            push(byRank[size_t(k)], cell.pos, false);
        }
    }
    const int valued = column.valueCount();
    // The rank whose heap is searched next: the lowest left ascending, the highest
    // valued rank left descending.
    int current = descending ? (emptyRank >= 0 ? emptyRank - 1 : ranks - 1) : 0;
    m_sortPartner.resize(size_t(m_rowLimit > 0 ? m_rowLimit : 0));
    for (int r = 0; r < int(m_sortPartner.size()); ++r) {
        int s = r;
        const auto topOf = [&](std::vector<int> &heap, int k, bool maskedHeap) {
            while (!heap.empty() && !(rank[size_t(heap.front())] == k && heap.front() >= r)) {
                if (maskedHeap)
                    std::pop_heap(heap.begin(), heap.end(), std::greater<int>());
                else
                    std::pop_heap(heap.begin(), heap.end(), before);
                heap.pop_back();
            }
            return heap.empty() ? -1 : heap.front();
        };
        if (!descending || r < valued) {
            int found = -1;
            while (current >= 0 && current < ranks && found < 0) {
                found = topOf(byRank[size_t(current)], current, false);
                if (found < 0)
                    current += descending ? -1 : 1;
            }
            if (found < 0 && !descending)
                found = topOf(masked, -1, true);
            if (found >= 0)
                s = found;
        }
        m_sortPartner[size_t(r)] = s;
        if (s == r)
            continue;
        const int rr = rank[size_t(r)];
        const int rs = rank[size_t(s)];
        rank[size_t(r)] = rs;
        rank[size_t(s)] = rr;
        // The cell of row r moves on to row s and stays in play there.
        if (rr >= 0)
            push(byRank[size_t(rr)], s, false);
        else if (rr == -1)
            push(masked, s, true);
    }
}

void KwStatEvaluate::sortRows(KwStatData3 &data, int row, int key, bool descending)
{
    KwStatColumn3 &column = data.editColumn(key);
    int s = row;
    if (!m_sortLiteral) {
        if (row < int(m_sortPartner.size()))
            s = m_sortPartner[size_t(row)];
    } else {
        if (row > 0)
            column.buildSortedList();
        if (!descending) {
            // The first entry from row r on (see prepareSort).
            for (int i = 0; i < column.sortedCount(); ++i) {
                const int at = column.sortedRow(i);
                if (at >= row) {
                    s = at;
                    break;
                }
            }
        } else if (row < column.valueCount()) {
            s = column.sortedRow(column.valueCount() - row - 1);
        }
    }
    if (s == row || s < 0 || s >= KwStatColumn3::maxRows)
        return;
    for (int i = 0; i < 26; ++i) {
        if (isExchanged(data, i))
            exchangeRows(data.editColumn(i), row, s);
    }
}

bool KwStatEvaluate::applyColumnFunction(Stack &stack, int code, KwStatData3 &data, int row,
                                         int target, bool &emptyOperand)
{
    const auto pushCell = [&stack](const KwCellData &cell) {
        Operand o;
        o.value = cell.m_value;
        o.upper = cell.m_upper;
        o.raw = cell.m_raw;
        o.hasRaw = true;
        o.frequency = cell.m_frequency;
        o.state = cell.m_state;
        stack.push(o);
    };
    const bool targetOk = target >= 0 && target < 26;
    // A count written beside the target counts once itself, as a count typed into a
    // frequency column does (a cell made in a column already of the frequency kind
    // would otherwise start at frequency 0 and drop out of that column's statistics).
    const auto writeCount = [](KwStatColumn3 &column, int at, double count) {
        column.setCellNumber(at, count);
        if (count != emptyValue)
            column.setCellFrequency(at, 1);
    };
    switch (code) {
    case Sort:
    case SortD: {
        const int key = columnArgument(stack);
        emptyOperand = false;
        if (key < 0 || key > 25 || !targetOk) {
            stack.pushValue(emptyValue);
            return true;
        }
        KwStatColumn3 &column = data.editColumn(key);
        if (row == 0) {
            column.computeSums();
            column.buildSortedList();
            m_rowLimit = column.rowCount();
            m_clearTarget = false;
            prepareSort(data, key, code == SortD);
        }
        sortRows(data, row, key, code == SortD);
        pushCell(data.column(target).cellDataAt(row));
        return true;
    }
    case SortCol:
    case SortColD: {
        const int column = columnArgument(stack);
        emptyOperand = false;
        if (column < 0 || column > (code == SortCol ? 25 : 24)) {
            stack.pushValue(emptyValue);
            return true;
        }
        KwStatColumn3 &c = data.editColumn(column);
        if (!c.isSortedValid()) {
            c.computeSums();
            c.buildSortedList();
        }
        KwCellData cell;
        if (code == SortCol)
            cell = c.sortedCellAt(row);
        else if (row < c.valueCount())
            cell = c.sortedCellAt(c.valueCount() - row - 1);
        if (targetOk && target < 25 && column < 25
            && data.column(column + 1).dataType() == KwStatColumn3::Frequency) {
            KwStatColumn3 &next = data.editColumn(target + 1);
            writeCount(next, row, cell.m_value == emptyValue ? emptyValue : cell.m_frequency);
            next.setDataType(KwStatColumn3::Frequency);
        }
        pushCell(cell);
        return true;
    }
    case RankA:
    case Rank: {
        const int column = columnArgument(stack);
        if (column < 0 || column > 26) {
            stack.pushValue(emptyValue);
            return true;
        }
        KwStatColumn3 &c = data.editColumn(column);
        if (row == 0) {
            c.computeSums();
            c.buildSortedList();
            m_work1.clear();
            const int n = std::min(c.positiveCount(), c.sortedCount());
            std::vector<double> ranks(size_t(std::max(c.rowCount(), 0)), emptyValue);
            double rank = 1.0;
            double previous = 0.0;
            for (int i = 0; i < n; ++i) {
                const int entry = code == RankA ? i : n - 1 - i;
                const double v = c.sortedCellAt(entry).m_value;
                if (i > 0 && v != previous)
                    rank = i + 1;
                previous = v;
                const int at = c.sortedRow(entry);
                if (at >= 0 && at < int(ranks.size()))
                    ranks[size_t(at)] = rank;
            }
            for (int r = 0; r < int(ranks.size()); ++r) {
                if (ranks[size_t(r)] != emptyValue)
                    m_work1.appendNumericCell(r, ranks[size_t(r)], ranks[size_t(r)], 1.0, KwCellData::Normal);
            }
            m_rowLimit = c.rowCount();
        }
        stack.pushValue(m_work1.cellDataAt(row).m_value);
        return true;
    }
    case Percentile:
    case Decile:
    case Stanine: {
        const int column = columnArgument(stack);
        if (column < 0 || column > 25) {
            stack.pushValue(emptyValue);
            return true;
        }
        KwStatColumn3 &c = data.editColumn(column);
        if (row == 0)
            c.computePercentiles();
        const double value = c.cellDataAt(row).m_value;
        int w = 0;
        if (code == Stanine) {
            while (w < 9 && value > c.stanineBounds()[w])
                ++w;
            stack.pushValue(w == 0 ? 1 : w);
        } else {
            while (w < 100 && value > c.percentile()[w])
                ++w;
            stack.pushValue(code == Decile ? w / 10.0 : w);
        }
        return true;
    }
    case FreqTable:
    case CumFreqTable: {
        const int column = columnArgument(stack);
        if (column < 0 || column > 25) {
            stack.pushValue(emptyValue);
            return true;
        }
        if (row == 0) {
            data.editColumn(column).frequencyTable(0.0, m_scratch);
            if (code == FreqTable)
                setRowLimit(double(m_scratch.size()) + 1);
            m_running[0] = 0.0;
        }
        const bool inTable = row >= 0 && row < int(m_scratch.size());
        const KwCellData entry = inTable ? KwCellData(m_scratch[size_t(row)]) : KwCellData();
        if (code == FreqTable) {
            if (targetOk && target < 25 && column < 25) {
                KwStatColumn3 &next = data.editColumn(target + 1);
                writeCount(next, row, inTable ? entry.m_frequency : emptyValue);
                next.setDataType(KwStatColumn3::Frequency);
            }
            pushCell(entry);
        } else {
            if (targetOk && target < 24 && column < 24) {
                KwStatColumn3 &next = data.editColumn(target + 1);
                KwStatColumn3 &totals = data.editColumn(target + 2);
                if (inTable) {
                    writeCount(next, row, entry.m_frequency);
                    next.setDataType(KwStatColumn3::Frequency);
                    m_running[0] += entry.m_frequency;
                    totals.setCellNumber(row, m_running[0]);
                    totals.setCellFrequency(row, 1);
                } else {
                    next.setCellNumber(row, emptyValue);
                    totals.setCellNumber(row, emptyValue);
                }
            }
            stack.pushValue(inTable ? entry.m_value : emptyValue);
        }
        return true;
    }
    case GroupN:
    case Group: {
        const Operand parameter = stack.popCell();
        const int column = columnArgument(stack);
        // The class table has its own rows, as many as there are classes: a class row
        // where the grouped column happens to be empty (A = 1, 9 makes nine classes
        // from two values) still carries its class.
        emptyOperand = false;
        if (column < 0 || column > 25 || !targetOk) {
            stack.pushValue(emptyValue);
            return true;
        }
        if (row == 0) {
            KwStatColumn3 &c = data.editColumn(column);
            if (code == GroupN) {
                const int k = isMarker(parameter.source) ? 10 : wholeNumber(parameter.value, 0);
                c.histogramClasses(k, m_scratch);
            } else {
                double width = parameter.value;
                if (isMarker(parameter.source)) {
                    c.computeStatistics();
                    width = niceClassWidth(c.min(), c.max(), 12);
                }
                const KwOptionStat3 &o = data.options();
                c.groupIntoClasses(width, m_scratch, o.histogramAutoStartGroups(), o.histogramStartGroups());
            }
            data.editColumn(target).setDataType(KwStatColumn3::Group);
            if (target < 25)
                data.editColumn(target + 1).setDataType(KwStatColumn3::Frequency);
            setRowLimit(double(m_scratch.size()) + 1);
        }
        const bool inTable = row >= 0 && row < int(m_scratch.size());
        const KwCellData entry = inTable ? KwCellData(m_scratch[size_t(row)]) : KwCellData();
        if (target < 25 && column < 25)
            writeCount(data.editColumn(target + 1), row, inTable ? entry.m_frequency : emptyValue);
        pushCell(entry);
        return true;
    }
    case GroupE: {
        const int column = columnArgument(stack);
        if (row == 0) {
            groupeGroupColumn = -1;
            for (int g = std::min(target, 25); g >= 0; --g) {
                if (data.column(g).dataType() == KwStatColumn3::Group) {
                    groupeGroupColumn = g;
                    break;
                }
            }
            m_scratch.clear();
            if (groupeGroupColumn >= 0 && column >= 0 && column <= 25) {
                groupeMode = groupeGroupColumn == target ? 0 : 1;
                groupeFrequencyColumn = groupeMode == 0 ? (target < 25 ? target + 1 : -1) : target;
                if (groupeFrequencyColumn >= 0)
                    data.editColumn(groupeFrequencyColumn).setDataType(KwStatColumn3::Frequency);
                KwStatColumn3 &groups = data.editColumn(groupeGroupColumn);
                groups.computeSums();
                groups.buildSortedList();
                KwCellTable classes;
                for (int i = 0; i < groups.sortedCount(); ++i)
                    classes.push_back(wholeCell(groups.sortedCellAt(i)));
                data.editColumn(column).groupByClasses(classes, m_scratch);
                setRowLimit(double(m_scratch.size()) + 1);
            }
        }
        // Without a group column at or before the target there is nothing to count into.
        if (groupeGroupColumn < 0 || column < 0 || column > 25) {
            stack.pushValue(emptyValue);
            return true;
        }
        const bool inTable = row >= 0 && row < int(m_scratch.size());
        const KwCellData entry = inTable ? KwCellData(m_scratch[size_t(row)]) : KwCellData();
        if (groupeMode == 0) {
            if (groupeFrequencyColumn >= 0)
                writeCount(data.editColumn(groupeFrequencyColumn), row, inTable ? entry.m_frequency : emptyValue);
            pushCell(entry);
        } else {
            KwStatColumn3 &groups = data.editColumn(groupeGroupColumn);
            if (groups.cellDataAt(row).m_raw.isEmpty() || !inTable) {
                stack.pushValue(emptyValue);
            } else {
                stack.pushValue(entry.m_frequency);
                groups.setCellText(row, entry.m_raw);
            }
        }
        return true;
    }
    case PredictX:
    case PredictY:
    case ResidualX:
    case ResidualY: {
        const Operand kindOperand = stack.popCell();
        const int yArgument = columnArgument(stack);
        const int xArgument = columnArgument(stack);
        const KwOptionDataSet &first = data.options().dataSet(0);
        const int kind = isMarker(kindOperand.source) ? first.regressionModel() : wholeNumber(kindOperand.value, -1);
        const int y = isMarker(yArgument) ? first.column(1) : yArgument;
        const int x = isMarker(xArgument) ? first.column(0) : xArgument;
        if (x < 0 || x > 26 || y < 0 || y > 26) {
            stack.pushValue(emptyValue);
            return true;
        }
        if (row == 0) {
            m_work1.clear();
            m_tempPair = std::make_unique<KwStatTwoColumnData>();
            m_tempPair->setStatData(&data);
            switch (code) {
            case PredictX: m_tempPair->predictXColumn(x, y, kind, m_work1); break;
            case PredictY: m_tempPair->predictYColumn(x, y, kind, m_work1); break;
            case ResidualX: m_tempPair->residualXColumn(x, y, kind, m_work1); break;
            default: m_tempPair->residualYColumn(x, y, kind, m_work1); break;
            }
            m_tempPair.reset();
        }
        pushCell(m_work1.cellDataAt(row));
        return true;
    }
    case Seasonalise: {
        const Operand periodOperand = stack.popCell();
        const int argument = columnArgument(stack);
        const int column = isMarker(argument) ? data.options().dataSet(0).column(0) : argument;
        const int period = isMarker(periodOperand.source) ? 4 : wholeNumber(periodOperand.value, 0);
        // Its tables hold 10,000 seasons; a period below 2 has no season to remove.
        if (column < 0 || column > 25 || period < 2 || period > maxRows) {
            stack.pushValue(emptyValue);
            return true;
        }
        if (row == 0) {
            m_work2.clear();
            m_tempPair = std::make_unique<KwStatTwoColumnData>();
            m_tempPair->setStatData(&data);
            m_tempPair->seasonalise(period, column, m_work2);
            m_tempPair.reset();
        }
        pushCell(m_work2.cellDataAt(row));
        return true;
    }
    case BiDataGen:
    case SinGen:
    case TsdGen: {
        const int count = code == SinGen ? 10 : 9;
        double a[10] = {};
        for (int i = count - 1; i >= 0; --i)
            a[i] = stack.popValue();
        emptyOperand = false;
        const double n = a[count - 1];
        bool valid = n >= 1.0;
        int yColumn = -1;
        if (code == BiDataGen) {
            // y column, low, high, a, b, c, model, r, n
            yColumn = wholeNumber(a[0], -1);
            const int model = wholeNumber(a[6], -1);
            valid = valid && !(a[3] == 0.0 && a[4] == 0.0 && a[5] == 0.0) && a[2] > a[1]
                    && a[7] > 0.0 && a[7] <= 1.0 && yColumn >= 0 && yColumn <= 25 && model >= 0
                    && model <= KwStatTwoColumnData::Sinusoidal;
            setRowLimit(n);
            m_secondOutput = yColumn;
        } else if (code == SinGen) {
            // y column, low, high, a, b, c, d, noise, degree flag, n
            yColumn = wholeNumber(a[0], -1);
            valid = valid && !(a[3] == 0.0 && a[4] == 0.0) && a[2] > a[1] && yColumn >= 0 && yColumn <= 25;
            setRowLimit(n);
            m_secondOutput = yColumn;
        } else {
            // cycle length, a, b, c, model, noise, volatility, unused, n
            const int cycle = wholeNumber(a[0], 0);
            const int model = wholeNumber(a[4], -1);
            valid = valid && !(a[1] == 0.0 && a[2] == 0.0 && a[3] == 0.0) && cycle >= 1
                    && cycle <= maxRows && model != KwStatTwoColumnData::Sinusoidal;
        }
        if (!valid) {
            stack.pushValue(emptyValue);
            return true;
        }
        const int rows = n > maxRows ? maxRows : int(n);
        if (row == 0) {
            if (code == TsdGen) {
                m_work1.clear();
                m_work1.makeTimeSeriesData(wholeNumber(a[0], 1), a[1], a[2], a[3], wholeNumber(a[4], -1),
                                           a[5], a[6], a[7], rows);
            } else {
                m_pair.setStatData(&data);
                if (code == BiDataGen)
                    m_pair.makeBivariateData(a[1], a[2], a[3], a[4], a[5], wholeNumber(a[6], -1), a[7], rows,
                                             m_work1, m_work2);
                else
                    m_pair.makeSinusoidalData(a[1], a[2], a[3], a[4], a[5], a[6], a[7], wholeNumber(a[8], 0),
                                              rows, m_work1, m_work2);
            }
        }
        if (code != TsdGen && row < rows) {
            KwCellDataMem cell;
            if (m_work2.findCell(row, cell))
                data.editColumn(yColumn).setCell(row, cell);
        }
        pushCell(m_work1.cellDataAt(row));
        return true;
    }
    default:
        return false;
    }
}
