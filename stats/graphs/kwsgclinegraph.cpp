/*
 * Draws a column's values against their row numbers as joined points, with an optional smoothing
 * series as a second line. findExtents prepares the data set and measures the range; buildLines
 * then walks the rows with one shared routine, first over the data with points and click regions,
 * then over the series with the line alone. The measurement has to come first, because the series
 * is taken from the measured set. The formula text for each kind of smoothing is put together here
 * as well.
 */
#include "stats/graphs/kwsgclinegraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphdrawlist.h"
#include "stats/graphs/kwsgraphextents.h"
#include "stats/graphs/kwsgraphpreparation.h"

#include "graph/plane/kwplane5.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QPainter>

QString formulaSeparator()
{
    return QString(KwLocaleSeparators().listSeparator());
}

// Types 1 and 2 pass the cycle length and type 3 the regression model; other types give a null
// string. With letter A, a cycle length of 5 and a comma as separator, type 1 gives (mpa(A,5)).
QString KwSGCLineGraph::smoothingFormula(const KwOptionDataSet &set, const QString &letter)
{
    const QString s = formulaSeparator();
    switch (set.smoothingType()) {
    case 1:
        return QStringLiteral("(mpa(") + letter + s + numberToText(set.cycleLen(), 0) + QStringLiteral("))");
    case 2:
        return QStringLiteral("(seasonalise(") + letter + s + numberToText(set.cycleLen(), 0) + QStringLiteral("))");
    case 3:
        return QStringLiteral("(predicty(@,") + letter + s + numberToText(set.regressionModel(), 0)
                + QStringLiteral("))");
    default:
        return QString();
    }
}

void KwSGCLineGraph::findExtents(int dataSet, const KwStatData3 *data, KwSGraphExtents *extents)
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!measurable(set))
        return;
    const int columnIndex = set.column(0);
    const KwStatColumn3 &column = data->column(columnIndex);
    const KwColumnStatistics &statistics = data->statistics(columnIndex);
    // Called for its effect, as the result is not used here.
    preparedSet(dataSet, data, KwStatGraph::Line);
    KwSGraphExtents e;
    int last = 0;
    // Searches from the end, so trailing empty or masked cells do not lengthen the axis. The row
    // comes from the cell's pos, not from its index in the column. If the last usable value is in
    // row 9, the axis ends at 10; if there is none, last stays 0 and the axis ends at 1.
    for (int i = column.cellCount() - 1; i >= 0; --i) {
        const KwCellDataMem &cell = column.cellAtIndex(i);
        if (cell.m_value != emptyValue && data->cellState(cell.pos, columnIndex) != KwCellData::Masked) {
            last = cell.pos;
            break;
        }
    }
    e.setXMax(last + 1);
    e.setYMin(statistics.min);
    e.setYMax(statistics.max);
    // The two markers differ in sign: a minimum without values is emptyValue, a maximum without
    // values is -emptyValue. They are replaced by 0 and 1 so that the markers do not become axis
    // limits.
    if (e.yMin() == emptyValue)
        e.setYMin(0.0);
    if (e.yMax() == -emptyValue)
        e.setYMax(1.0);
    e.setValid(statistics.n > 0);
    extents->merge(e);
}

void KwSGCLineGraph::drawLines(QPainter *painter, int dataSet, const KwPlane5 *plane, const KwStatData3 *data,
                               KwSGraphExtents *extents, KwHitRegionSet *regions, KwSGraphDrawing *drawing) const
{
    drawBuiltLines(painter, dataSet, plane, data, extents, regions, drawing);
}

bool KwSGCLineGraph::buildLines(int dataSet, const KwPlane5 *plane, const KwStatData3 *data, KwSGraphExtents *,
                                KwHitRegionSet *regions, KwSGraphDrawList &list, KwSGraphDrawing *) const
{
    const KwOptionDataSet &set = data->options().dataSet(dataSet);
    if (!drawable(set) || !plane)
        return true;
    const int columnIndex = set.column(0);
    const KwStatColumn3 &column = data->column(columnIndex);
    const int rows = column.rowCount();
    // Rows count from 0, so the first row is drawn at x = 0.5 when the category axis is shown and
    // at x = 1 otherwise.
    const double d = m_categoryAxisShown ? 0.5 : 1.0;
    const KwPen penA = set.pen();

    // Walks the rows, joining consecutive valid ones (across gaps with FillGaps); finish
    // marks a point once both lines meeting at it are drawn.
    const auto walk = [&](auto valueAt, bool marks, const QPen &pen) {
        QPointF previous;
        // -1 means that no point is waiting to be joined. The waiting point is finished only after
        // the next line segment is in the list, so that its mark lies over both lines.
        int previousRow = -1;
        const auto finish = [&](const QPointF &p, int row) {
            if (!marks)
                return;
            // The region is recorded even when points are hidden, so it does not depend on
            // showPoints.
            addPointRegion(regions, p, set.pointSize(), dataSet, row);
            if (set.showPoints())
                list.point(p, data->cellState(row, columnIndex) == KwCellData::Highlighted);
        };
        for (int r = 0; r < rows; ++r) {
            double v = emptyValue;
            if (!valueAt(r, v)) {
                // Without FillGaps a gap finishes the waiting point and breaks the line; with it
                // the point keeps waiting. If rows 0, 1 and 3 are valid, row 3 stands alone in the
                // first case and is joined to row 1 in the second.
                if (!set.fillGaps()) {
                    if (previousRow != -1)
                        finish(previous, previousRow);
                    previousRow = -1;
                }
                continue;
            }
            const KwVector s = plane->toScreen(r + d, v);
            const QPointF p(s.x, s.y);
            if (previousRow != -1) {
                // The option to hide the line applies to the data only; the smoothing walk, which
                // has no marks, is drawn regardless.
                if (set.showLine() || !marks)
                    list.line(previous, p, pen);
                finish(previous, previousRow);
            }
            previous = p;
            previousRow = r;
        }
        // The last valid point has no successor to finish it in the loop.
        if (previousRow != -1)
            finish(previous, previousRow);
    };
    walk(
            [&](int r, double &v) {
                const KwCellDataMem *cell = column.cellPointer(r);
                if (!cell || cell->m_value == emptyValue || data->cellState(r, columnIndex) == KwCellData::Masked)
                    return false;
                v = cell->m_value;
                return true;
            },
            true, penA.pen());

    const KwStatColumn3 *smoothing = measuredSet() ? measuredSet()->series().get() : nullptr;
    if (set.smoothingType() == 0 || !smoothing)
        return true;
    walk(
            [&](int r, double &v) {
                const KwCellDataMem *cell = smoothing->cellPointer(r);
                // Masking is looked up in the data column, so a masked row interrupts the
                // smoothing line too, even if the series has a value there.
                if (!cell || cell->m_value == emptyValue || data->cellState(r, columnIndex) == KwCellData::Masked)
                    return false;
                v = cell->m_value;
                return true;
            },
            false, set.dottedPen().pen());
    return true;
}

template std::unique_ptr<KwSGraphComponent> makeStatComponent<KwSGCLineGraph>();
