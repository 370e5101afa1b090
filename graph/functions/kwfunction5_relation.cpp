// Implicit relations: a sweep over a grid of 150 x 150 cells follows the curve
// left side = right side from cell to cell, entering and leaving each crossed cell
// where the relation changes sign along an edge.
#include "graph/functions/kwfunction5.h"

#include "graph/functions/kwrelationgrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills a table with left side minus right side at the grid's nodes, then turns its sign changes
// into strokes of samples in one segment. plotRelation owns the grid and picks the start cells,
// the border first and then the interior; traceRelation walks from each start through evaluateCell
// and cellCrossings, and bisectEdge places the points. They pass the current cell, corner values,
// entry and exit through the grid object, so column and row must be set before a trace, and
// evaluateCell must run before cellCrossings. Visited flags keep a walk from entering a cell twice
// and so end it.
constexpr int cells = KwRelationGrid::cells;
constexpr int nodesPerColumn = cells + 1;

// Corner indices, in the grid's corner order.
constexpr int lowLow = 0;
// The first word is the side in x, the second the side in y: lowHigh is the left top corner,
// highLow the right bottom one.
constexpr int lowHigh = 1;
constexpr int highLow = 2;
constexpr int highHigh = 3;

// All strokes share one sample vector; breakBefore on a stroke's first point is what keeps it from
// being joined to the stroke before.
void appendPoint(std::vector<KwFunctionSample> &samples, const KwVector &at, bool breakBefore)
{
    KwFunctionSample s;
    s.x = at.x;
    s.y = at.y;
    s.defined = true;
    s.breakBefore = breakBefore;
    samples.push_back(s);
}

// May leave the grid, for instance to row -1 below row 0, so the caller has to test the bounds
// before it uses the new cell.
void step(KwRelationGrid &g, int edge)
{
    switch (edge) {
    case KwRelationGrid::Bottom:
        --g.row;
        break;
    case KwRelationGrid::Top:
        ++g.row;
        break;
    case KwRelationGrid::Left:
        --g.column;
        break;
    case KwRelationGrid::Right:
        ++g.column;
        break;
    default:
        break;
    }
}

} // namespace

void KwFunction5::plotRelation(double xLow, double xHigh, double yLow, double yHigh)
{
    // traceRelation appends through m_currentSegment while the interior loop counts
    // segment.samples, so both must be the same segment.
    KwFunctionSegment &segment = newSegment();
    delete m_relationGrid;
    m_relationGrid = new KwRelationGrid;
    KwRelationGrid &g = *m_relationGrid;
    g.reset();
    g.cellWidth = (xHigh - xLow) / cells;
    g.cellHeight = (yHigh - yLow) / cells;
    g.gridLeft = xLow;
    g.gridBottom = yLow;
    g.gridRight = xHigh;
    g.gridTop = yHigh;

    // A side without variables (the usual "= 25") is one value for the whole grid.
    const bool constantRight = !usesVariables(m_rightProgram);
    const double rightValue = constantRight
            ? evaluateProgram(m_rightProgram, 0.0, 0.0, m_angleFactor, m_options.constantSet())
            : 0.0;
    // Holds 151 x 151 = 22801 values. Node (column, row) is at column * 151 + row, so the
    // neighbour above is 1 further on and the neighbour to the right 151 further on.
    g.nodeValues.resize(size_t(nodesPerColumn * nodesPerColumn));
    // Each column of nodes is one row of arguments: x fixed, y running.
    double xs[nodesPerColumn];
    double ys[nodesPerColumn];
    double right[nodesPerColumn];
    for (int r = 0; r < nodesPerColumn; ++r)
        ys[r] = r * g.cellHeight + g.gridBottom;
    for (int c = 0; c < nodesPerColumn; ++c) {
        const double x = c * g.cellWidth + g.gridLeft;
        std::fill(xs, xs + nodesPerColumn, x);
        double *column = g.nodeValues.data() + c * nodesPerColumn;
        evaluateProgramRow(m_program, xs, ys, 0.0, column, nodesPerColumn, m_angleFactor, m_options.constantSet());
        if (constantRight) {
            for (int r = 0; r < nodesPerColumn; ++r)
                column[r] -= rightValue;
        } else {
            evaluateProgramRow(m_rightProgram, xs, ys, 0.0, right, nodesPerColumn, m_angleFactor,
                               m_options.constantSet());
            for (int r = 0; r < nodesPerColumn; ++r)
                column[r] -= right[r];
        }
    }

    // The border goes first so that a curve running out of the range is drawn as one stroke from
    // its end, not started somewhere in its middle. A corner cell is offered to two sweeps, one
    // for each of its outer edges.
    for (int i = 0; i < cells; ++i) {
        g.column = i;
        g.row = 0;
        traceRelation(xLow + i * g.cellWidth, yLow, KwRelationGrid::Bottom, false);
    }
    for (int i = 0; i < cells; ++i) {
        g.column = i;
        g.row = cells - 1;
        traceRelation(xLow + i * g.cellWidth, yLow + (cells - 1) * g.cellHeight, KwRelationGrid::Top, false);
    }
    for (int i = 0; i < cells; ++i) {
        g.column = 0;
        g.row = i;
        traceRelation(xLow, yLow + i * g.cellHeight, KwRelationGrid::Left, false);
    }
    for (int i = 0; i < cells; ++i) {
        g.column = cells - 1;
        g.row = i;
        traceRelation(xLow + (cells - 1) * g.cellWidth, yLow + i * g.cellHeight, KwRelationGrid::Right, false);
    }
    for (int row = 1; row < cells - 1; ++row) {
        for (int column = 1; column < cells - 1; ++column) {
            // Most cells lie wholly on one side: no trace can start in them or enter them.
            const double *node = g.nodeValues.data() + column * nodesPerColumn + row;
            // Zero counts as positive, here as in evaluateCell, so a curve exactly through a node
            // still gives a sign change. NaN counts as negative, so a wholly undefined cell is
            // dismissed here too.
            const bool sign = node[0] >= 0.0;
            if ((node[1] >= 0.0) == sign && (node[nodesPerColumn] >= 0.0) == sign
                && (node[nodesPerColumn + 1] >= 0.0) == sign) {
                g.column = column;
                g.row = row;
                g.setVisited(true);
                continue;
            }
            const double x = xLow + column * g.cellWidth;
            const double y = yLow + row * g.cellHeight;
            const size_t before = segment.samples.size();
            g.column = column;
            g.row = row;
            traceRelation(x, y, KwRelationGrid::NoEdge, false);
            // The start cell may lie in the middle of a curve, so the part on the other side of it
            // is drawn as a second stroke. If the first trace drew nothing there is no other side
            // to follow.
            if (segment.samples.size() != before) {
                // The trace has moved column and row along the curve; they must point at the start
                // cell again before its flag is cleared, or the second trace would find it visited
                // and return at once.
                g.column = column;
                g.row = row;
                g.setVisited(false);
                traceRelation(x, y, KwRelationGrid::NoEdge, true);
            }
        }
    }

    // The pointer is cleared as well, since the next plot begins by deleting whatever it holds.
    delete m_relationGrid;
    m_relationGrid = nullptr;
}

// False means that one evaluation at (0, 0) stands for the whole side: right for "= 25", wrong for
// "= x". A new kind of item whose value depends on the place must be listed here.
bool KwFunction5::usesVariables(const KwExecArray &p)
{
    using namespace KwItem;
    for (const KwExec &item : p.items) {
        switch (item.kind) {
        case X: case Y: case Z: case R: case T: case Theta: case Phi: case Derivative:
            return true;
        default:
            break;
        }
    }
    return false;
}

void KwFunction5::evaluateCell(double x0, double x1, double y0, double y1)
{
    KwRelationGrid &g = *m_relationGrid;
    if (g.isVisited())
        return;
    double *v = g.cornerValues;
    // Neighbouring cells read the same stored nodes, so they agree on whether their common edge is
    // crossed. The coordinates passed in matter only for the other branch.
    if (!g.nodeValues.empty() && g.column >= 0 && g.column < cells && g.row >= 0 && g.row < cells) {
        const double *node = g.nodeValues.data() + g.column * nodesPerColumn + g.row;
        v[lowLow] = node[0];
        v[lowHigh] = node[1];
        v[highLow] = node[nodesPerColumn];
        v[highHigh] = node[nodesPerColumn + 1];
    } else {
        v[lowLow] = relationValue(x0, y0);
        v[highLow] = relationValue(x1, y0);
        v[lowHigh] = relationValue(x0, y1);
        v[highHigh] = relationValue(x1, y1);
    }
    for (int i = 0; i < 4; ++i)
        g.cornerSigns[i] = v[i] >= 0.0;
}

// Returns the sixth midpoint, at most 1/64 of the edge from the sign change. On an edge from 0 to
// 1 with the change at 0.3 the midpoints are 0.5, 0.25, 0.375, 0.3125, 0.28125 and 0.296875.
// lowValue needs no update, because low moves only to places of the same sign.
double KwFunction5::bisectEdge(double low, double high, double fixed, bool horizontal, double lowValue) const
{
    double m = low;
    const bool lowSign = lowValue >= 0.0;
    for (int i = 0; i < 6; ++i) {
        m = (low + high) / 2.0;
        const double v = horizontal ? relationValue(m, fixed) : relationValue(fixed, m);
        if ((v >= 0.0) == lowSign)
            low = m;
        else
            high = m;
    }
    return m;
}

// Returns true when an exit was found; the entry may still be missing, which the caller sees from
// entryEdge. For x^2 + y^2 = 25 over -10 to 10, cell (112, 75) has -0.66 and 0.67 at its bottom
// corners and -0.64 and 0.69 at its top ones: entered at the bottom near x = 5, it is left through
// the top.
bool KwFunction5::cellCrossings(double xLeft, double xRight, double yBottom, double yTop, int entryEdgeWanted)
{
    KwRelationGrid &g = *m_relationGrid;
    if (g.isVisited())
        return false;
    struct EdgeRow
    {
        int edge;
        int low;
        int high;
        bool horizontal;
    };
    static const EdgeRow edges[] = {
        {KwRelationGrid::Bottom, lowLow, highLow, true},
        {KwRelationGrid::Top, lowHigh, highHigh, true},
        {KwRelationGrid::Left, lowLow, lowHigh, false},
        {KwRelationGrid::Right, highLow, highHigh, false},
    };
    bool found = false;
    bool result = false;
    bool pending = false;
    KwVector pendingPoint;
    int pendingEdge = KwRelationGrid::NoEdge;
    // The comparison with 1000 is negated so that a NaN or infinite difference also skips the
    // edge.
    for (const EdgeRow &e : edges) {
        const double a = g.cornerValues[e.low];
        const double b = g.cornerValues[e.high];
        // Values 1000 or more apart change sign through a pole, not through the curve.
        if (g.cornerSigns[e.low] == g.cornerSigns[e.high] || !(std::fabs(a - b) < 1000.0))
            continue;
        KwVector crossing;
        if (e.horizontal) {
            const double y = e.edge == KwRelationGrid::Bottom ? yBottom : yTop;
            crossing = KwVector(bisectEdge(xLeft, xRight, y, true, a), y);
        } else {
            const double x = e.edge == KwRelationGrid::Left ? xLeft : xRight;
            crossing = KwVector(x, bisectEdge(yBottom, yTop, x, false, a));
        }
        const bool wanted = e.edge == entryEdgeWanted;
        // Without a wanted edge the first crossing in table order becomes the entry and the last
        // one the exit.
        if ((wanted || entryEdgeWanted == KwRelationGrid::NoEdge) && !found) {
            g.entry = crossing;
            g.entryEdge = e.edge;
            found = true;
        } else if (wanted || found) {
            g.exit = crossing;
            g.exitEdge = e.edge;
            found = true;
            result = true;
        } else {
            // A crossing met before the wanted edge is kept aside, as the entry is not known yet:
            // with Top wanted, Bottom comes first in the table.
            pending = true;
            pendingPoint = crossing;
            pendingEdge = e.edge;
            if (e.edge == KwRelationGrid::Right) {
                g.exit = crossing;
                g.exitEdge = KwRelationGrid::Right;
                result = true;
            }
        }
    }
    // A crossing kept aside overrides an exit found later. With all four edges crossed and Top
    // wanted, the exit is Bottom, not Right.
    if (pending) {
        g.exit = pendingPoint;
        g.exitEdge = pendingEdge;
        result = true;
    }
    // Set even when no exit was found, so a cell with a single crossing is not tried again.
    g.setVisited(true);
    return result;
}

void KwFunction5::traceRelation(double x, double y, int entryEdge, bool reverse)
{
    KwRelationGrid &g = *m_relationGrid;
    std::vector<KwFunctionSample> &samples = m_currentSegment->samples;
    const double right = x + g.cellWidth;
    const double top = y + g.cellHeight;
    evaluateCell(x, right, y, top);
    // cellCrossings writes entryEdge only when it finds an entry; a value left from an earlier
    // cell would pass for one.
    g.entryEdge = KwRelationGrid::NoEdge;
    if (!cellCrossings(x, right, y, top, entryEdge))
        return;
    if (g.entryEdge == KwRelationGrid::NoEdge) {
        // The curve crosses this cell but not through the edge the trace starts from:
        // the cell is left to the trace that reaches it from a neighbour.
        g.setVisited(false);
        return;
    }
    // Traced in reverse, the stroke runs from the exit through the entry and leaves
    // the first cell across its entry edge.
    const KwVector first = reverse ? g.exit : g.entry;
    KwVector last = reverse ? g.entry : g.exit;
    appendPoint(samples, first, true);
    appendPoint(samples, last, false);
    const int leave = reverse ? g.entryEdge : g.exitEdge;
    int wanted = KwRelationGrid::oppositeEdge(leave);
    step(g, leave);

    // The bounds come before isVisited because the step may have left the grid. A closed curve
    // stops here on reaching its visited start cell.
    while (g.column >= 0 && g.row >= 0 && g.column <= cells - 2 && g.row <= cells - 2 && !g.isVisited()) {
        const double x0 = g.column * g.cellWidth + g.gridLeft;
        const double x1 = (g.column + 1) * g.cellWidth + g.gridLeft;
        const double y0 = g.row * g.cellHeight + g.gridBottom;
        const double y1 = (g.row + 1) * g.cellHeight + g.gridBottom;
        evaluateCell(x0, x1, y0, y1);
        // A cell the curve does not leave (a pole, an undefined corner) ends the
        // stroke; going on would join it to an unrelated branch.
        if (!cellCrossings(x0, x1, y0, y1, wanted))
            break;
        last = g.exit;
        appendPoint(samples, last, false);
        wanted = KwRelationGrid::oppositeEdge(g.exitEdge);
        step(g, g.exitEdge);
    }

    // A closed curve comes back to its first crossing, perhaps with a rounding difference;
    // repeating the first point closes the stroke exactly.
    if (std::fabs(last.x - first.x) <= 1e-8 && std::fabs(last.y - first.y) <= 1e-8)
        appendPoint(samples, first, false);
}
