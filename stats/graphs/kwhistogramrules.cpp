/*
 * Decides how wide histogram classes are and turns rows or classes into bars. unstackedWidth and
 * stackedWidth choose a width, groupClasses cuts a column by a width into a table, and passBars
 * makes the bars to draw from such a table. measureBars does the like from a prepared set but
 * keeps the empty classes. Interval data need no table, as intervalBars reads the rows themselves.
 * The functions keep no state, and those that fill a vector clear it first.
 */
#include "stats/graphs/kwhistogramrules.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include <algorithm>
#include <cmath>

namespace KwHistogramRules {

bool isIntervalData(const KwStatColumn3 &column)
{
    return column.dataType() == KwStatColumn3::Frequency && column.baseType() == KwStatColumn3::Group;
}

namespace {

bool automaticWidth(double width)
{
    // Written as a negation so that NaN, for which > is false, counts as automatic too; isfinite
    // adds infinity.
    return width == -1.0 || !(width > 0.0) || !std::isfinite(width);
}

} // namespace

double unstackedWidth(const KwStatColumn3 &column, int columnIndex, const KwOptionStat3 &options)
{
    if (column.dataType() == KwStatColumn3::Frequency && columnIndex < 26)
        return niceClassWidth(column.min(), column.max(), column.span());
    if (automaticWidth(options.histogramWidth()))
        return niceClassWidth(column.min(), column.max(), 12);
    return options.histogramWidth();
}

double stackedWidth(const KwStatColumn3 &column, const KwOptionStat3 &options)
{
    // A frequency column over intervals is not caught here and goes on to the options.
    if (column.dataType() == KwStatColumn3::Frequency && column.baseType() == KwStatColumn3::Data)
        return niceClassWidth(column.min(), column.max(), column.span());
    // With 8 positive values and 20 groups in the options, 8 is passed on.
    if (automaticWidth(options.histogramWidth()))
        return niceClassWidth(column.min(), column.max(),
                              std::min(column.positiveCount(), options.histogramNumberGroups()));
    return options.histogramWidth();
}

double stackedScale(int mode, double total)
{
    // A zero total would break the divisions below. For a total of 50, a count of 10 becomes 20 in
    // mode 1 and 0.2 in mode 2.
    if (total == 0.0)
        return 0.0;
    switch (mode) {
    case 1:
        return 100.0 / total;
    case 2:
        return 1.0 / total;
    default:
        return 1.0;
    }
}

void intervalBars(const KwStatData3 *data, int columnIndex, std::vector<Bar> &out)
{
    out.clear();
    const KwStatColumn3 &column = data->column(columnIndex);
    const int rows = column.rowCount();
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->m_value == emptyValue)
            continue;
        const int state = data->cellState(r, columnIndex);
        if (state == KwCellData::Masked)
            continue;
        Bar bar;
        bar.setCell(*cell);
        // The index stays the row number when rows are skipped: with row 1 empty, the second bar
        // has index 2.
        bar.setIndex(r);
        bar.setHighlighted(state == KwCellData::Highlighted);
        out.push_back(bar);
    }
}

void classBars(const KwStatData3 *data, int columnIndex, const KwCellTable &classes, bool drawnOnly,
               bool stackedHighlight, std::vector<Bar> &out)
{
    out.clear();
    const KwStatColumn3 &column = data->column(columnIndex);
    // Classes are marked only when the values have a frequency column beside them.
    const bool marked = column.dataType() == KwStatColumn3::Data && columnIndex < 25
            && data->column(columnIndex + 1).dataType() == KwStatColumn3::Frequency;
    for (size_t i = 0; i < classes.size(); ++i) {
        const KwCellDataMem &c = classes[i];
        if (drawnOnly && (c.m_value == emptyValue || c.m_frequency == 0.0))
            continue;
        Bar bar;
        bar.setCell(c);
        bar.setIndex(int(i));
        if (marked) {
            bar.setHighlighted(stackedHighlight
                    ? data->cellState(int(i), columnIndex) == KwCellData::Highlighted
                    : c.stateKind() == KwCellData::Highlighted);
        }
        out.push_back(bar);
    }
}

bool passBars(const KwStatData3 *data, int columnIndex, const KwCellTable &classes, bool stackedHighlight,
              std::vector<Bar> &out)
{
    if (isIntervalData(data->column(columnIndex))) {
        intervalBars(data, columnIndex, out);
        return true;
    }
    // Drawing leaves out classes without a count; measureBars passes false here to keep them.
    classBars(data, columnIndex, classes, true, stackedHighlight, out);
    return false;
}

bool measureBars(const KwStatData3 *data, int columnIndex, bool stacked, const KwSGraphPreparedSet &prepared,
                 double &width, std::vector<Bar> &out, QString *problem)
{
    if (problem)
        *problem = prepared.problem();
    // width is left as it came when the set has none, so the caller gives it a value first.
    if (prepared.isWidthSet())
        width = prepared.classWidth();
    if (prepared.intervals()) {
        intervalBars(data, columnIndex, out);
        return true;
    }
    classBars(data, columnIndex, prepared.table(), false, stacked, out);
    return false;
}

QString tooManyClassesText()
{
    return QStringLiteral("The class width is too small: it makes more than %1 classes")
            .arg(KwStatColumn3::maximumClasses);
}

double groupClasses(KwStatColumn3 &column, double width, const KwOptionStat3 &options,
                    KwCellTable &table, bool *refused)
{
    const bool made = column.groupIntoClasses(width, table, options.histogramAutoStartGroups(),
                                              options.histogramStartGroups());
    if (refused)
        *refused = !made;
    if (table.empty())
        return width;
    // Read from the table and not from the request: a first class from 10 to 15 gives 5.
    return table.front().m_upper - table.front().m_value;
}

double narrowestWidth(const std::vector<Bar> &bars)
{
    // 1e17 is also the ceiling of the result; bars from 0 to 5 and from 5 to 7 give 2.
    double w = 1e17;
    for (const Bar &bar : bars)
        w = std::min(w, bar.cell().m_upper - bar.cell().m_value);
    return w;
}

} // namespace KwHistogramRules
