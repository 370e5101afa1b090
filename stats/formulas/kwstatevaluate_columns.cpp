// Functions of whole columns: sorting, ranks, percentiles, frequency and class tables,
// regressions and the data-series generators. Each prepares its result when row 0 is
// evaluated and hands out one row a call.
#include "stats/formulas/kwstatevaluate.h"

#include "stats/data/kwstatdata3.h"

#include "foundation/number/kwnumberconversion.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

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

// A column whose rows a sort exchanges: neither class intervals nor frequencies.
bool isExchanged(KwStatColumn3 &column)
{
    const int kind = column.dataType();
    return kind != KwStatColumn3::Group && kind != KwStatColumn3::Frequency;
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

// Order-statistic set of the unmasked cells of a column being sorted, by value (its
// rank among the distinct values) and, among equal values, the later row first.
using RankedRows = __gnu_pbds::tree<std::pair<int, int>, __gnu_pbds::null_type, std::less<std::pair<int, int>>,
                                    __gnu_pbds::rb_tree_tag, __gnu_pbds::tree_order_statistics_node_update>;
using MaskedRows = __gnu_pbds::tree<int, __gnu_pbds::null_type, std::less<int>, __gnu_pbds::rb_tree_tag,
                                    __gnu_pbds::tree_order_statistics_node_update>;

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
// through on order-statistic sets once, at row 0. Any other key column is sorted again
// after every exchange.
void KwStatEvaluate::prepareSort(KwStatData3 &data, int key, bool descending)
{
    KwStatColumn3 &column = data.column(key);
    m_sortPartner.clear();
    m_sortLiteral = !isExchanged(column);
    std::vector<double> values;
    for (int i = 0; i < column.cellCount() && !m_sortLiteral; ++i) {
        const KwCellDataMem &cell = column.cellAtIndex(i);
        if (cell.isMasked())
            continue;
        if (cell.m_raw.isEmpty() || cell.m_upper != cell.m_value || cell.m_value != cell.m_value)
            m_sortLiteral = true;
        values.push_back(cell.m_value);
    }
    if (m_sortLiteral || column.sortedCount() == 0)
        return;
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    const auto rankOf = [&values](double v) {
        return int(std::lower_bound(values.begin(), values.end(), v) - values.begin());
    };

    // Where each row's key cell is: its value rank, or -1 masked, or absent.
    const int rows = std::max(m_rowLimit, column.rowCount());
    std::vector<int> rank(size_t(rows) + 1, -2);
    RankedRows ranked;
    MaskedRows masked;
    for (int i = 0; i < column.cellCount(); ++i) {
        const KwCellDataMem &cell = column.cellAtIndex(i);
        if (cell.pos >= rows)
            continue;
        if (cell.isMasked()) {
            rank[size_t(cell.pos)] = -1;
            masked.insert(cell.pos);
        } else {
            rank[size_t(cell.pos)] = rankOf(cell.m_value);
            ranked.insert({rank[size_t(cell.pos)], -cell.pos});
        }
    }
    const int valued = column.m_valueCount;
    const auto take = [&](int row) {
        if (rank[size_t(row)] == -1)
            masked.erase(row);
        else if (rank[size_t(row)] >= 0)
            ranked.erase({rank[size_t(row)], -row});
    };
    const auto put = [&](int row, int r) {
        rank[size_t(row)] = r;
        if (r == -1)
            masked.insert(row);
        else if (r >= 0)
            ranked.insert({r, -row});
    };
    m_sortPartner.resize(size_t(m_rowLimit > 0 ? m_rowLimit : 0));
    for (int r = 0; r < int(m_sortPartner.size()); ++r) {
        int s = r;
        if (descending) {
            const int position = r < valued ? valued - r - 1 : -1;
            const int unmasked = int(ranked.size());
            if (position >= 0 && position < unmasked)
                s = -ranked.find_by_order(size_t(position))->second;
            else if (position >= unmasked && position < unmasked + int(masked.size()))
                s = *masked.find_by_order(size_t(position - unmasked));
        } else if (!ranked.empty()) {
            // Placed rows have left the sets: the first entry is the first from row r on.
            s = -ranked.begin()->second;
        } else if (!masked.empty()) {
            s = *masked.begin();
        }
        m_sortPartner[size_t(r)] = s;
        if (s != r) {
            const int rr = rank[size_t(r)];
            const int rs = rank[size_t(s)];
            take(r);
            take(s);
            put(r, rs);
            put(s, rr);
        }
        if (!descending)
            take(r);
    }
}

void KwStatEvaluate::sortRows(KwStatData3 &data, int row, int key, bool descending)
{
    KwStatColumn3 &column = data.column(key);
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
        } else if (row < column.m_valueCount) {
            s = column.sortedRow(column.m_valueCount - row - 1);
        }
    }
    if (s == row || s < 0 || s >= KwStatColumn3::maxRows)
        return;
    for (int i = 0; i < 26; ++i) {
        KwStatColumn3 &c = data.column(i);
        if (isExchanged(c))
            exchangeRows(c, row, s);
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
    switch (code) {
    case Sort:
    case SortD: {
        const int key = columnArgument(stack);
        emptyOperand = false;
        if (key < 0 || key > 25 || !targetOk) {
            stack.pushValue(emptyValue);
            return true;
        }
        KwStatColumn3 &column = data.column(key);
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
        KwStatColumn3 &c = data.column(column);
        if (!c.isSortedValid()) {
            c.computeSums();
            c.buildSortedList();
        }
        KwCellData cell;
        if (code == SortCol)
            cell = c.sortedCellAt(row);
        else if (row < c.m_valueCount)
            cell = c.sortedCellAt(c.m_valueCount - row - 1);
        if (targetOk && target < 25 && column < 25
            && data.column(column + 1).dataType() == KwStatColumn3::Frequency) {
            KwStatColumn3 &next = data.column(target + 1);
            next.setCellNumber(row, cell.m_value == emptyValue ? emptyValue : cell.m_frequency);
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
        KwStatColumn3 &c = data.column(column);
        if (row == 0) {
            c.computeSums();
            c.buildSortedList();
            m_work1.clear();
            const int n = std::min(c.m_positiveCount, c.sortedCount());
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
        KwStatColumn3 &c = data.column(column);
        if (row == 0)
            c.computePercentiles(m_scratch);
        const double value = c.cellDataAt(row).m_value;
        int w = 0;
        if (code == Stanine) {
            while (w < 9 && value > c.m_stanineBounds[w])
                ++w;
            stack.pushValue(w == 0 ? 1 : w);
        } else {
            while (w < 100 && value > c.m_percentile[w])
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
            data.column(column).frequencyTable(0.0, m_scratch);
            if (code == FreqTable)
                setRowLimit(double(m_scratch.size()) + 1);
            m_running[0] = 0.0;
        }
        const bool inTable = row >= 0 && row < int(m_scratch.size());
        const KwCellData entry = inTable ? KwCellData(m_scratch[size_t(row)]) : KwCellData();
        if (code == FreqTable) {
            if (targetOk && target < 25 && column < 25) {
                KwStatColumn3 &next = data.column(target + 1);
                next.setCellNumber(row, inTable ? entry.m_frequency : emptyValue);
                next.setDataType(KwStatColumn3::Frequency);
            }
            pushCell(entry);
        } else {
            if (targetOk && target < 24 && column < 24) {
                KwStatColumn3 &next = data.column(target + 1);
                KwStatColumn3 &totals = data.column(target + 2);
                if (inTable) {
                    next.setCellNumber(row, entry.m_frequency);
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
        if (column < 0 || column > 25 || !targetOk) {
            stack.pushValue(emptyValue);
            return true;
        }
        if (row == 0) {
            KwStatColumn3 &c = data.column(column);
            if (code == GroupN) {
                const int k = isMarker(parameter.source) ? 10 : wholeNumber(parameter.value, 0);
                c.histogramClasses(k, m_scratch);
            } else {
                double width = parameter.value;
                if (isMarker(parameter.source)) {
                    c.computeStatistics(m_scratch);
                    width = niceClassWidth(c.m_min, c.m_max, 12);
                }
                const KwOptionStat3 &o = data.options();
                c.groupIntoClasses(width, m_scratch, o.Histogram_AutoStartGroups, o.Histogram_StartGroups);
            }
            data.column(target).setDataType(KwStatColumn3::Group);
            if (target < 25)
                data.column(target + 1).setDataType(KwStatColumn3::Frequency);
            setRowLimit(double(m_scratch.size()) + 1);
        }
        const bool inTable = row >= 0 && row < int(m_scratch.size());
        const KwCellData entry = inTable ? KwCellData(m_scratch[size_t(row)]) : KwCellData();
        if (target < 25 && column < 25)
            data.column(target + 1).setCellNumber(row, inTable ? entry.m_frequency : emptyValue);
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
                    data.column(groupeFrequencyColumn).setDataType(KwStatColumn3::Frequency);
                KwStatColumn3 &groups = data.column(groupeGroupColumn);
                groups.computeSums();
                groups.buildSortedList();
                KwCellTable classes;
                for (int i = 0; i < groups.sortedCount(); ++i)
                    classes.push_back(wholeCell(groups.sortedCellAt(i)));
                data.column(column).groupByClasses(classes, m_scratch);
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
                data.column(groupeFrequencyColumn).setCellNumber(row, inTable ? entry.m_frequency : emptyValue);
            pushCell(entry);
        } else {
            KwStatColumn3 &groups = data.column(groupeGroupColumn);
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
        const KwOptionDataSet &first = data.options().DataSet[0];
        const int kind = isMarker(kindOperand.source) ? first.RegressionModel : wholeNumber(kindOperand.value, -1);
        const int y = isMarker(yArgument) ? first.Column[1] : yArgument;
        const int x = isMarker(xArgument) ? first.Column[0] : xArgument;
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
        const int column = isMarker(argument) ? data.options().DataSet[0].Column[0] : argument;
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
                    && a[7] > 0.0 && a[7] <= 1.0 && yColumn >= 0 && yColumn <= 25
                    && model != KwStatTwoColumnData::Sinusoidal;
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
                data.column(yColumn).setCell(row, cell);
        }
        pushCell(m_work1.cellDataAt(row));
        return true;
    }
    default:
        return false;
    }
}
