/*
 * Turns functions of a graph in space into drawing elements: sampled surfaces as patches or mesh
 * lines, curves, vectors, points and strips parallel to the z axis. A surface passes through the
 * current segment: sampleSurfaceGrid fills it with program arguments and values,
 * mapSurfaceCoordinates turns these into space coordinates, and addShadedSurface or addSurfaceMesh
 * then reads them. The space creates and owns the elements, while the function's surfaceElements
 * list only refers to them. Polylines receive projected screen points, so they fit only the camera
 * in force when they were built. The last two methods paint directly instead.
 */
#include "graph/surfaces/kwfunctionplot3d.h"

#include "graph/surfaces/kwsurfacepatch.h"

#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspace3d.h"

#include "foundation/colour/kwcolour.h"
#include "foundation/curves/kwsmoothcurve.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// More than any grid of an unsigned-byte number of divisions needs.
constexpr int maxGridSteps = 300;

// The values start, start + step ... up to end (one value when the range is empty).
// Counted in whole steps so a rounding of the running sum cannot drop the last one.
QVector<double> gridValues(double start, double end, int divisions)
{
    double step = divisions > 0 ? (end - start) / divisions : 0.0;
    // Zero divisions, equal limits and undefined limits all end up with a step of 1. From -5 to 5,
    // 10 divisions give step 1 and eleven values; equal limits give the start alone, and a start
    // above the end gives no value.
    if (!(step > 0) || !std::isfinite(step))
        step = 1.0;
    QVector<double> values;
    // A billionth of a step of slack admits the last value when start + divisions * step rounds to
    // just above end.
    const double top = end + step * 1e-9;
    for (int i = 0; i <= maxGridSteps; ++i) {
        const double v = start + i * step;
        // Written as a negation so that an undefined limit, which fails every comparison, also
        // ends the loop.
        if (!(v <= top))
            break;
        values.append(v);
    }
    return values;
}

// x is the angle around the z axis, y the angle down from it and z the radius: (0, pi/2, 2)
// becomes (2, 0, 0), up to rounding.
KwVector3D sphericalPoint(const KwVector3D &p)
{
    const double theta = p.x, phi = p.y, r = p.z;
    return KwVector3D(r * std::sin(phi) * std::cos(theta), r * std::sin(phi) * std::sin(theta),
                      r * std::cos(phi));
}

QPointF screenPoint(const KwSpace3D &space, const KwVector3D &p)
{
    const KwVector3D s = space.project(p);
    return QPointF(s.x, s.y);
}

KwVector3D swapXZ(const KwVector3D &p)
{
    return KwVector3D(p.z, p.y, p.x);
}

// A point of the space as the grid of a surface of the kind holds it: its program's two
// arguments, then its value (x = f(y, z) evaluates at (z, y), y = f(x, z) at (x, z)), and
// back; the exchange is its own inverse.
KwVector3D asGridPoint(const KwVector3D &p, int kind)
{
    // For x = f(y, z) with y = 2, z = 3 and value 7, the space point (7, 2, 3) and the grid point
    // (3, 2, 7) turn into each other.
    if (kind == KwFunctionKind::SurfaceX)
        return swapXZ(p);
    if (kind == KwFunctionKind::SurfaceY)
        return KwVector3D(p.x, p.z, p.y);
    return p;
}

// The plotted box of the space: each axis's graph range, over which the grids are
// sampled and the heights cut.
struct GraphBox
{
    double low[3];
    double high[3];

    // The axes come in the order x, y, z and must not be null; their ranges are read once, so a
    // box does not follow a later change.
    explicit GraphBox(const KwAxis5 *const (&axes)[3])
    {
        for (int k = 0; k < 3; ++k) {
            low[k] = axes[k]->graphMinimum();
            high[k] = axes[k]->graphMaximum();
        }
    }

    static double at(const KwVector3D &p, int k) { return k == 0 ? p.x : k == 1 ? p.y : p.z; }

    bool contains(const KwVector3D &p) const
    {
        // The negated test counts an undefined coordinate as outside, so such a point ends a line
        // instead of being projected.
        for (int k = 0; k < 3; ++k)
            if (!(at(p, k) >= low[k] && at(p, k) <= high[k]))
                return false;
        return true;
    }

    // The point where the segment from inside towards outside leaves the box. A curve
    // in a coordinate plane has one coordinate constant, so a cut at one height alone
    // cannot end it: every axis has its say.
    KwVector3D cut(const KwVector3D &inside, const KwVector3D &outside) const
    {
        // The smallest fraction over the three axes marks the first side met. In a box from -5 to
        // 5, going from (4, 0, 0) to (8, 0, 10) gives 0.25 for x and 0.5 for z, so the cut is (5,
        // 0, 2.5).
        double lambda = 1.0;
        for (int k = 0; k < 3; ++k) {
            const double a = at(inside, k), b = at(outside, k);
            if (b > high[k] && b != a)
                lambda = std::min(lambda, (high[k] - a) / (b - a));
            else if (b < low[k] && b != a)
                lambda = std::min(lambda, (low[k] - a) / (b - a));
        }
        // An inside point that is itself past a limit gives a negative fraction; 0 then returns
        // that point instead of running backwards.
        if (!(lambda >= 0.0))
            lambda = 0.0;
        return KwVector3D(inside.x + lambda * (outside.x - inside.x),
                          inside.y + lambda * (outside.y - inside.y),
                          inside.z + lambda * (outside.z - inside.z));
    }
};

// A missing set, a constant the set does not hold and a code outside the table all give 0, which
// shrinks a vector scaled by it to nothing.
double constantOfItem(int code, const KwConstantSet *set)
{
    static const struct { int code; const char *name; } letters[] = {
        {KwItem::ConstA, "a"}, {KwItem::ConstB, "b"}, {KwItem::ConstC, "c"},
        {KwItem::ConstD, "d"}, {KwItem::ConstM, "m"}, {KwItem::ConstK, "k"}};
    for (const auto &l : letters)
        if (l.code == code) {
            const KwConstant *c = set ? set->constant(QLatin1String(l.name)) : nullptr;
            return c ? c->numericValue() : 0.0;
        }
    return 0.0;
}

// The range test depends on the order of the codes: one added between ConstA and ConstM counts as
// a constant here, yet reads as 0 until the table of constantOfItem lists it.
bool isConstantItem(int code)
{
    return (code >= KwItem::ConstA && code <= KwItem::ConstM) || code == KwItem::ConstK;
}

} // namespace

// The space is taken once, here, and may be null; the methods that create elements rely on a test
// for that, their own or their caller's.
KwFunctionPlot3D::KwFunctionPlot3D(KwFunction5 &function)
    : m_function(function), m_space(function.space())
{
}

// The callers here use index 0 for the current x, 1 for the current y and 4 for the parameter of a
// curve in space.
double KwFunctionPlot3D::variableValue(int index) const
{
    const KwConstantSet *set = m_function.options().constantSet();
    const KwVariable *v = set ? set->variable(index) : nullptr;
    return v ? v->numericValue() : 0.0;
}

// Decides whether a section curve or the mark on a space curve is drawn; the values behind them
// are computed either way.
bool KwFunctionPlot3D::variableShown(int index) const
{
    const KwConstantSet *set = m_function.options().constantSet();
    const KwVariable *v = set ? set->variable(index) : nullptr;
    return v && v->displayMode() != KwVariable::Normal;
}

void KwFunctionPlot3D::sampleSurfaceGrid(int kind)
{
    if (!m_space || !m_space->options() || !m_space->xAxis() || !m_space->yAxis())
        return;
    KwFunctionSegment &segment = m_function.newSegment();
    const double xLow = m_space->xGraphMinimum(), xHigh = m_space->xAxis()->graphMaximum();
    const double yLow = m_space->yAxis()->graphMinimum(), yHigh = m_space->yAxis()->graphMaximum();
    double u0 = xLow, u1 = xHigh, v0 = yLow, v1 = yHigh;
    // x = f(y, z) runs over z and y, y = f(x, z) over x and z: each over its two free
    // variables, as z = f(x, y) does. One whose text has no z (y = x^2 - 2 typed in a
    // graph in space) stays the curve in the plane z = 0. Preparation made z the first
    // argument of x = f(y, z) and the second of y = f(x, z).
    const bool solvedForX = kind == KwFunctionKind::SurfaceX, solvedForY = kind == KwFunctionKind::SurfaceY;
    const KwExecArray *program = m_function.currentProgram();
    const bool overZ = program && program->countKind(solvedForX ? KwItem::X : KwItem::Y) > 0;
    if ((solvedForX || solvedForY) && !m_space->zAxis())
        return;
    // Equal limits make gridValues return the single value 0. So x = f(y) becomes one row and y =
    // f(x) becomes rows of one point; addSurfaceMesh takes both, while addShadedSurface needs at
    // least two each way.
    if (solvedForX) {
        u0 = overZ ? m_space->zAxis()->graphMinimum() : 0.0;
        u1 = overZ ? m_space->zAxis()->graphMaximum() : 0.0;
    }
    if (solvedForY) {
        v0 = overZ ? m_space->zAxis()->graphMinimum() : 0.0;
        v1 = overZ ? m_space->zAxis()->graphMaximum() : 0.0;
    }
    // Both angles run through a full turn, whatever the axes' ranges are.
    if (kind == KwFunctionKind::SurfacePolar) {
        u0 = v0 = 0;
        u1 = v1 = 6.283185307179586;
    }
    const int divisions = m_space->options()->divisions();
    const QVector<double> us = gridValues(u0, u1, divisions);
    const QVector<double> vs = gridValues(v0, v1, divisions);

    segment.points3D.clear();
    segment.points3D.reserve(us.size() * vs.size());
    segment.rowCount = 0;
    // One row of arguments per u: x fixed, y running over vs.
    std::vector<double> xs(size_t(vs.size()));
    std::vector<double> zs(size_t(vs.size()));
    // The points lie row after row, so point c of row r is at r * pointsPerRow + c, which the
    // readers depend on. With 20 divisions each way this makes 21 rows of 21 points, 441 in all.
    for (double u : us) {
        std::fill(xs.begin(), xs.end(), u);
        m_function.evaluateRow(xs.data(), vs.constData(), zs.data(), vs.size());
        for (int j = 0; j < vs.size(); ++j)
            segment.points3D.append(KwVector3D(u, vs.at(j), zs[size_t(j)]));
        segment.pointsPerRow = vs.size();
        ++segment.rowCount;
    }

    // The sections through the current x and the current y, in the space's coordinates;
    // of a surface solved for x (or y) that variable is its value, which no grid line
    // holds, and it has no section.
    QVector<KwVector3D> section;
    // The program is evaluated on its own arguments, so its result must go back to space
    // coordinates before it can be tested against the box.
    const auto keep = [&](const KwVector3D &gridPoint) {
        const KwVector3D p = asGridPoint(gridPoint, kind);
        if (m_space->containsPoint(p.x, p.y, p.z))
            section.append(p);
    };
    // The current x need not be one of the grid's values, so the section is evaluated anew instead
    // of being picked from the rows.
    if (!solvedForX) {
        const double x0 = variableValue(0);
        for (double v : vs)
            keep(KwVector3D(x0, v, m_function.evaluate(x0, v).y));
    }
    // Set even when empty, so that a surface solved for x is not left with the section of an
    // earlier sampling.
    m_function.setSectionAtX(section);
    section.clear();
    if (!solvedForY) {
        const double y0 = variableValue(1);
        for (double u : us)
            keep(KwVector3D(u, y0, m_function.evaluate(u, y0).y));
    }
    m_function.setSectionAtY(section);
}

// Rewrites the points in place, so it must run once after each sampling: a second run would
// exchange the coordinates of a solved surface back and take polar results for angles.
void KwFunctionPlot3D::mapSurfaceCoordinates(int kind)
{
    KwFunctionSegment *segment = m_function.currentSegment();
    if (!segment)
        return;
    for (KwVector3D &p : segment->points3D) {
        if (kind == KwFunctionKind::SurfaceX)
            p = KwVector3D(p.z, p.y, p.x);
        else if (kind == KwFunctionKind::SurfaceY)
            p = KwVector3D(p.x, p.z, p.y);
        else if (kind == KwFunctionKind::SurfacePolar)
            p = sphericalPoint(p);
    }
}

void KwFunctionPlot3D::addShadedSurface(KwFunctionSegment &grid)
{
    if (!m_space || !m_space->options())
        return;
    const int perRow = grid.pointsPerRow;
    const int rows = grid.rowCount;
    // Counts that do not match the points make no patches rather than reading past them.
    if (perRow < 2 || rows < 2 || grid.points3D.size() < perRow * rows)
        return;
    const KwPen &pen = m_function.options().pen();
    const QColor colour = pen.pen().color();
    // These limits come from the z options, whereas addSurfaceMesh cuts at the z axis's graph
    // range.
    const double zMax = m_space->options()->zOpt().maximumValue();
    const double zMin = m_space->options()->zOpt().minimumValue();
    auto sample = [&](int r, int c) { return grid.points3D.at(r * perRow + c); };
    // Each cell is built in scratch first, and an element is created only when that succeeds, so a
    // refused cell leaves nothing behind in the space.
    Kw3DSurfacePolygon scratch;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < perRow; ++c) {
            // The corners go round the cell, not row by row, so that the outline does not cross
            // itself. Three rows of four points give 2 * 3 = 6 cells.
            if (!buildSurfacePatch(scratch, *m_space, sample(r + 1, c), sample(r + 1, c + 1),
                                   sample(r, c + 1), sample(r, c), colour, zMax, zMin,
                                   &m_function))
                continue;
            auto *patch = static_cast<Kw3DSurfacePolygon *>(m_space->createElement(2));
            *patch = scratch;
            {
                // Only the alpha is replaced; the colour that buildSurfacePatch chose for the
                // patch stays.
                auto value = patch->fillColor();
                value.setAlpha(m_space->options()->shadingOpacity());
                patch->setFillColor(value);
            }
            patch->setEdgeColor(shadeColor(colour, 0.2));
            patch->setEdgeWidth(pen.points());
            m_function.surfaceElements().append(patch);
        }
    }
    // Welding compares patches in pairs, so it has to wait until all of them are in the list.
    weldSurfaceSeams();
    addSectionCurves();
}

void KwFunctionPlot3D::addSurfaceMesh(KwFunctionSegment &grid)
{
    if (!m_space || !m_space->options() || !m_space->xAxis() || !m_space->yAxis() || !m_space->zAxis())
        return;
    const int perRow = grid.pointsPerRow;
    const int rows = grid.rowCount;
    if (perRow < 1 || rows < 1 || grid.points3D.size() < perRow * rows)
        return;
    const double zLow = m_space->zAxis()->graphMinimum();
    const double zHigh = m_space->zAxis()->graphMaximum();
    const bool singleRow = rows < 2;
    const KwAxis5 *const axes[3] = {m_space->xAxis(), m_space->yAxis(), m_space->zAxis()};
    const GraphBox box(axes);

    Kw3DPolyLine scratch;
    {
        auto value = scratch.format();
        value.setPen(m_function.options().pen());
        scratch.setFormat(value);
    }
    // Copies the collected piece into an element of its own. Only the points are emptied
    // afterwards, so the pen set above carries over to the next piece.
    auto flush = [&]() {
        auto *line = static_cast<Kw3DPolyLine *>(m_space->createElement(6));
        *line = scratch;
        m_function.surfaceElements().append(line);
        scratch.setPointCount(0);
    };
    // A single row is cut where x leaves the z axis's range: the crossing is found with
    // x and z exchanged.
    // The cut at the range of heights (an undefined end pulled back along the edge) is
    // then held to the box, which ends a curve that runs out across x or y.
    // A surface solved for x or y is cut where its value leaves that axis's range, on its
    // grid's own arguments (where an undefined end is evaluated again).
    const int kind = m_function.functionKind();
    const bool solved = kind == KwFunctionKind::SurfaceX || kind == KwFunctionKind::SurfaceY;
    const KwAxis5 *valueAxis = kind == KwFunctionKind::SurfaceX ? axes[0] : axes[1];
    auto crossing = [&](const KwVector3D &inside, const KwVector3D &outside) {
        // The exchange puts the solved value in third place, where clipSurfaceEdge cuts, and the
        // outer exchange brings the result back to space coordinates before the box is applied.
        if (solved)
            return box.cut(inside, asGridPoint(clipSurfaceEdge(asGridPoint(inside, kind), asGridPoint(outside, kind),
                                                               valueAxis->graphMinimum(), valueAxis->graphMaximum(),
                                                               &m_function),
                                               kind));
        if (singleRow)
            return box.cut(inside, swapXZ(clipSurfaceEdge(swapXZ(inside), swapXZ(outside), zLow,
                                                          zHigh, nullptr)));
        return box.cut(inside, clipSurfaceEdge(inside, outside, zLow, zHigh, &m_function));
    };
    // Turns one grid line into pieces inside the box. For points out, in, in, out, out, in it
    // makes two: crossing, in, in, crossing, and then crossing, in. The indices must follow the
    // line, since each crossing is taken between neighbours.
    auto walk = [&](const QVector<int> &indices, int keepAtEnd) {
        scratch.setPointCount(0);
        for (int i = 0; i < indices.size(); ++i) {
            const KwVector3D &p = grid.points3D.at(indices.at(i));
            if (box.contains(p)) {
                // An empty scratch after the first index means that the point before was outside,
                // so the piece starts at the edge of the box.
                if (scratch.pointCount() == 0 && i > 0)
                    scratch.addPoint(screenPoint(*m_space, crossing(p, grid.points3D.at(indices.at(i - 1)))));
                scratch.addPoint(screenPoint(*m_space, p));
            } else if (scratch.pointCount() > 0) {
                if (i + 1 < indices.size())
                    scratch.addPoint(screenPoint(*m_space, crossing(grid.points3D.at(indices.at(i - 1)), p)));
                flush();
            }
        }
        // A piece closed inside the loop has left scratch empty, so it is not stored twice. A
        // limit of 2 drops a lone last point, and 1 keeps it.
        if (scratch.pointCount() >= keepAtEnd)
            flush();
    };

    QVector<int> line;
    if (singleRow) {
        for (int c = 0; c < perRow; ++c)
            line.append(c);
        walk(line, 2);
    } else {
        // Lines along the rows' direction come first, then the rows themselves. In three rows of
        // four points, column 1 takes the indices 1, 5, 9 and row 1 takes 4, 5, 6, 7.
        for (int c = 0; c < perRow; ++c) {
            line.clear();
            for (int r = 0; r < rows; ++r)
                line.append(r * perRow + c);
            walk(line, 2);
        }
        for (int r = 0; r < rows; ++r) {
            line.clear();
            for (int c = 0; c < perRow; ++c)
                line.append(r * perRow + c);
            walk(line, 1);
        }
    }
    addSectionCurves();
}

// The loop index serves both as the variable's number and as the place of its section, so the two
// orders must agree. The space is not tested here; the callers have done so. The stored points are
// already space coordinates and only need projecting.
void KwFunctionPlot3D::addSectionCurves()
{
    const QVector<KwVector3D> *sections[2] = {&m_function.sectionAtX(), &m_function.sectionAtY()};
    for (int i = 0; i < 2; ++i) {
        if (!variableShown(i))
            continue;
        auto *curve = static_cast<Kw3DPolyLine *>(m_space->createElement(6));
        KwPen pen = m_function.options().pen();
        // The section takes the function's pen but a fixed width, on a copy, so the function's own
        // pen is unchanged.
        pen.setPoints(4.0);
        {
            auto value = curve->format();
            value.setPen(pen);
            curve->setFormat(value);
        }
        for (const KwVector3D &p : *sections[i])
            curve->addPoint(screenPoint(*m_space, p));
        m_function.surfaceElements().append(curve);
    }
}

// Closes gaps between patches that meet where the surface is undefined, by moving their marked
// corners to a common middle. It works on screen corners, so it belongs after the projection.
void KwFunctionPlot3D::weldSurfaceSeams()
{
    QList<Kw3DSurfacePolygon *> cut;
    // The list also holds lines and points, and the cast is valid only for kind 2.
    for (Kw3DElement *e : qAsConst(m_function.surfaceElements()))
        if (e && e->kind() == 2)
            cut.append(static_cast<Kw3DSurfacePolygon *>(e));
    for (int i = 0; i < cut.size(); ++i) {
        Kw3DSurfacePolygon *first = cut.at(i);
        if (!first->hasUndefinedCorner())
            continue;
        for (int j = i + 1; j < cut.size(); ++j) {
            Kw3DSurfacePolygon *second = cut.at(j);
            // Two patches belong together when their anchors agree in x and y; the height is not
            // compared.
            if (!second->hasUndefinedCorner()
                || std::fabs(first->anchor().x - second->anchor().x) > 1e-12
                || std::fabs(first->anchor().y - second->anchor().y) > 1e-12)
                continue;
            // Only corners both patches hold are moved.
            const int corners = std::min<int>(first->cornerCount(), second->cornerCount());
            for (int k = 0; k < corners; ++k) {
                // The flags of the first patch alone decide which corners move. Corners at (10,
                // 20) and (14, 22) both go to (12, 21).
                if (!first->seamFlags[k])
                    continue;
                const QPoint mid = (first->corners[k] + second->corners[k]) / 2;
                first->corners[k] = second->corners[k] = mid;
            }
            // The second patch is finished and starts no search of its own, while the first goes
            // on looking for further partners.
            second->setHasUndefinedCorner(false);
        }
    }
}

// Samples the x, y and z programs over the domain and joins the points into one polyline. The
// answer is 3 on every path, also when nothing is drawn.
int KwFunctionPlot3D::plotSpaceCurve()
{
    const KwExecArray *current = m_function.currentProgram();
    if (!m_space || !current || !current->plotted || m_function.programs().size() < 2)
        return 3;
    constexpr int count = 100;
    const double low = m_function.domainLow();
    // Both ends of the domain are sampled, so 100 points leave 99 steps: a domain from 0 to 9.9
    // gives a step of 0.1.
    const double step = (m_function.domainHigh() - low) / (count - 1);
    KwVector3D points[count];
    const double t0 = variableValue(4);
    m_function.setTraceParameter(t0);

    // evaluate uses the selected program, so each coordinate's samples and its trace value must be
    // computed before the next selection.
    m_function.selectProgram(0, false);
    for (int i = 0; i < count; ++i)
        points[i].x = m_function.evaluate(low + i * step).y;
    KwVector3D trace = m_function.traceValue3D();
    trace.x = m_function.evaluate(t0).y;
    m_function.selectProgram(1, false);
    for (int i = 0; i < count; ++i)
        points[i].y = m_function.evaluate(low + i * step).y;
    trace.y = m_function.evaluate(t0).y;
    m_function.selectProgram(2, false);
    for (int i = 0; i < count; ++i)
        points[i].z = m_function.evaluate(low + i * step).y;
    trace.z = m_function.evaluate(t0).y;
    m_function.setTraceValue3D(trace);
    // Selects the first program again, so that later evaluations do not run on the one for z.
    m_function.selectProgram(0, false);

    auto *curve = static_cast<Kw3DPolyLine *>(m_space->createElement(6));
    {
        auto value = curve->format();
        value.setPen(m_function.options().pen());
        curve->setFormat(value);
    }
    for (const KwVector3D &p : points)
        curve->addPoint(screenPoint(*m_space, p));
    m_function.surfaceElements().append(curve);

    if (variableShown(4)) {
        auto *mark = static_cast<Kw3DPoint *>(m_space->createElement(7));
        mark->setPosition(m_space, m_function.traceValue3D(), m_function.options().pen(),
                          m_function.options().pointStyle(), m_function.options().pointSize(), -1);
        m_function.surfaceElements().append(mark);
    }
    return 3;
}

void KwFunctionPlot3D::plotSpaceVectors(bool)
{
    if (!m_space)
        return;
    const KwOptionFunction4 &o = m_function.options();
    // The walk carries state from one component to the next: start is the last tip or point, w the
    // factor, and op the pending sign, with 1 for none. For 2, (1, 0, 0), +, (0, 1, 0) the first
    // tip is (2, 0, 0) and the second (2, 1, 0).
    KwVector3D start, tip;
    double w = 1.0;
    int op = 1;
    auto scaled = [&](const QString &text) {
        const KwVector3D v = m_function.pointFromText(text);
        return KwVector3D(v.x * w, v.y * w, v.z * w);
    };
    auto addLine = [&](const KwVector3D &a, const KwVector3D &b) {
        auto *line = static_cast<Kw3DLine *>(m_space->createElement(0));
        line->setEnds(m_space, a, b, o.pen(), false);
        m_function.surfaceElements().append(line);
    };
    // Answers whether the item was a factor, so the caller can go on to try it as a sign; w
    // changes only then.
    auto setFactor = [&](const KwExec &item) {
        if (isConstantItem(item.kind)) {
            w = constantOfItem(item.kind, o.constantSet());
            return true;
        }
        if (item.kind == KwItem::Number) {
            w = item.value;
            return true;
        }
        return false;
    };

    for (const KwFunctionComponent &component : m_function.components().list()) {
        switch (component.kind) {
        case KwFunctionComponent::JoiningSign:
            if (component.text.trimmed() == QLatin1String("+"))
                op = KwItem::Plus;
            else if (component.text.trimmed() == QLatin1String("-"))
                op = KwItem::Minus;
            // A factor ends at the joining sign, so the next term starts unscaled unless it brings
            // its own.
            w = 1.0;
            break;
        case KwFunctionComponent::Equation: {
            KwExecArray scratch;
            m_function.readExpression(component.name, scratch);
            if (scratch.isEmpty())
                break;
            const KwExec &first = scratch.items.at(0);
            if (setFactor(first))
                op = 1;
            else if (first.kind == KwItem::Plus || first.kind == KwItem::Minus)
                op = first.kind;
            // The second item supplies the factor after a sign: the items minus and 3 leave op at
            // minus and w at 3.
            if (scratch.count() >= 2)
                setFactor(scratch.items.at(1));
            break;
        }
        case KwFunctionComponent::Vector3D: {
            const KwVector3D v = scaled(component.text);
            // Tip to tail: a vector after "+" starts at the last tip, after "-" it is
            // taken away from it; without a sign it runs from the last tip to v.
            if (op == 1)
                tip = v;
            else if (op == KwItem::Plus)
                tip = KwVector3D(start.x + v.x, start.y + v.y, start.z + v.z);
            else if (op == KwItem::Minus)
                tip = KwVector3D(start.x - v.x, start.y - v.y, start.z - v.z);
            else
                break;
            addLine(start, tip);
            auto *arrow = static_cast<Kw3DArrow *>(m_space->createElement(5));
            arrow->setEnds(m_space, tip, start, o.pen().pen(), 2, o.vectorArrowSize());
            m_function.surfaceElements().append(arrow);
            addPointConstructionLines(tip);
            // Moving start only now matters, as the line and the arrow above still need the old
            // one.
            start = tip;
            op = 1;
            break;
        }
        case KwFunctionComponent::Triple: {
            const KwVector3D p = scaled(component.text);
            if (op != 1 && op != KwItem::Plus && op != KwItem::Minus)
                break;
            auto *mark = static_cast<Kw3DPoint *>(m_space->createElement(7));
            mark->setPosition(m_space, p, o.pen(), o.pointStyle(), o.pointSize(), -1);
            m_function.surfaceElements().append(mark);
            addPointConstructionLines(p);
            // After a plus the line runs to the point itself, not to the sum with the last tip as
            // for a vector.
            if (op == KwItem::Plus) {
                addLine(start, p);
                op = 1;
            }
            start = tip = p;
            break;
        }
        default:
            break;
        }
    }
}

// A sample holds the argument first. For a curve solved for x that argument is y, so the sample
// (2, 5) becomes the point (5, 2).
KwVector KwFunctionPlot3D::samplePoint(const KwFunctionSample &sample) const
{
    if (m_function.components().isSolvedForX())
        return KwVector(sample.y, sample.x);
    return KwVector(sample.x, sample.y);
}

// Lays the current segment's plane curve at height z, as one polyline for each unbroken piece.
void KwFunctionPlot3D::addCurveAtDepth(double z)
{
    const KwFunctionSegment *segment = m_function.currentSegment();
    if (!m_space || !segment)
        return;
    Kw3DPolyLine local;
    {
        auto value = local.format();
        value.setPen(m_function.options().pen());
        local.setFormat(value);
    }
    auto store = [&]() {
        auto *piece = static_cast<Kw3DPolyLine *>(m_space->createElement(6));
        *piece = local;
        m_function.surfaceElements().append(piece);
        local.setPointCount(0);
    };
    bool interrupted = false;
    for (const KwFunctionSample &s : segment->samples) {
        const KwVector p = samplePoint(s);
        const KwVector3D at(p.x, p.y, z);
        // After a break, samples are skipped until one without a break lies in the box, and that
        // one starts the new piece. With a break at the third of five samples inside the box, the
        // pieces are samples 1 and 2, then 4 and 5.
        if (interrupted) {
            if (!s.breakBefore && m_space->containsPoint(at.x, at.y, at.z)) {
                local.addPoint(screenPoint(*m_space, at));
                interrupted = false;
            }
        } else if (s.breakBefore) {
            store();
            interrupted = true;
        } else if (s.defined) {
            local.addPoint(screenPoint(*m_space, at));
        }
    }
    if (local.pointCount() > 0)
        store();
}

void KwFunctionPlot3D::addExtrusionStrip(const KwFunctionSample &a, const KwFunctionSample &b,
                                         double zLow, double zHigh, double dz,
                                         const QColor &colour)
{
    if (!m_space || !m_space->options() || !(dz > 0) || !std::isfinite(dz))
        return; // a zero step would never leave the loop
    const KwVector pa = samplePoint(a), pb = samplePoint(b);
    Kw3DSurfacePolygon scratch;
    // The cap is applied before the conversion, so a tiny dz cannot overflow the int, and the
    // small factor keeps a whole quotient from rounding down.
    const int steps = int(std::min(1000.0, std::floor((zHigh - zLow) / dz * (1 + 1e-9))));
    // Including the last step covers a remainder: from 0 to 10 with dz 3 the patches start at 0,
    // 3, 6 and 9. The last reaches 12, and buildSurfacePatch is given the limits for that. With
    // zHigh below zLow no patch is made.
    for (int i = 0; i <= steps; ++i) {
        const double z = zLow + i * dz;
        if (!buildSurfacePatch(scratch, *m_space, {pa.x, pa.y, z}, {pa.x, pa.y, z + dz},
                               {pb.x, pb.y, z + dz}, {pb.x, pb.y, z}, colour, zHigh, zLow,
                               nullptr))
            continue;
        auto *patch = static_cast<Kw3DSurfacePolygon *>(m_space->createElement(2));
        *patch = scratch;
        {
            auto value = patch->fillColor();
            value.setAlpha(m_space->options()->shadingOpacity());
            patch->setFillColor(value);
        }
        patch->setEdgeColor(colour);
        patch->setEdgeWidth(m_function.options().pen().points());
        m_function.surfaceElements().append(patch);
    }
}

// Draws the line parallel to the z axis through one sample, between the given heights and without
// a test against the box.
void KwFunctionPlot3D::addDepthLine(const KwFunctionSample &a, double zLow, double zHigh)
{
    if (!m_space)
        return;
    const KwVector p = samplePoint(a);
    auto *line = static_cast<Kw3DLine *>(m_space->createElement(0));
    line->setEnds(m_space, {p.x, p.y, zLow}, {p.x, p.y, zHigh}, m_function.options().pen(), false);
    m_function.surfaceElements().append(line);
}

void KwFunctionPlot3D::addPointConstructionLines(const KwVector3D &p)
{
    if (!m_space || !m_function.options().show3DPointLines())
        return;
    KwPen pen = m_function.options().pen();
    pen.setStyle(Qt::DotLine);
    pen.setPoints(0.5);
    // The foot lies in the plane z = 0. For (2, 3, 4) the lines run from (2, 0, 0) and from (0, 3,
    // 0) to (2, 3, 0), and from there up to the point.
    const KwVector3D foot(p.x, p.y, 0);
    const KwVector3D ends[3][2] = {
        {{p.x, 0, 0}, foot}, {{0, p.y, 0}, foot}, {foot, p}};
    for (const auto &end : ends) {
        auto *line = static_cast<Kw3DLine *>(m_space->createElement(0));
        line->setEnds(m_space, end[0], end[1], pen, false);
        m_function.surfaceElements().append(line);
    }
}

// Paints the segment's stored screen lines at once, outside the space's depth order, and leaves
// the painter with this pen.
void KwFunctionPlot3D::drawScreenPolylines(QPainter *painter, const QPen &pen, const KwFunctionSegment *segment)
{
    if (!painter || !segment)
        return;
    painter->setPen(pen);
    for (const QVector<QPointF> &line : segment->polylines)
        painter->drawPolyline(line.constData(), line.size());
}

void KwFunctionPlot3D::drawSmoothCurve(QPainter *painter, const QPen &pen, double smoothing,
                                       QVector<KwVector> &points)
{
    if (painter) {
        KwSmoothCurve curve;
        curve.setPoints(points);
        curve.computeControlPoints();
        curve.draw(painter, pen, smoothing);
    }
    // The points are used up even without a painter, so the caller can collect the next piece in
    // the same list.
    points.clear();
}
