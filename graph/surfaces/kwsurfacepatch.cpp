/*
 * Turns one four-cornered cell of a surface, or one face of a solid, into a projected polygon with
 * a sorting depth and a shaded colour. For a SurfaceZ function, buildSurfacePatch marks which
 * corners lie in the z range as a bit mask, looks up the outline for that mask in patchRows and
 * lets clipSurfaceEdge place each cut point. For other callers it rejects a cell with any corner
 * outside the space. buildSurfaceElement does neither test and keeps all four corners. Both write
 * the caller's polygon from a cleared state and use the same depth scale, four times a mean, so
 * their results sort together.
 */
#include "graph/surfaces/kwsurfacepatch.h"

#include "graph/functions/kwfunction5.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspace3d.h"

#include "foundation/colour/kwcolour.h"

#include <algorithm>
#include <cmath>

namespace {

// One point of a cut cell: a corner (0-3), or the crossing on the edge from an inside
// corner towards an outside one.
struct PatchPoint
{
    int corner;
    // Zero-based like corner. When set, the point lies on the edge from corner to this one, and
    // corner must be the inside end because clipSurfaceEdge walks back towards it.
    int towards; // -1 for the corner itself
};

// Rows by the inside corners (bit i for corner i + 1): the points in drawing order and
// the positions whose seam flags mark the cut when a corner is undefined.
struct PatchRow
{
    int insideMask;
    int count;
    PatchPoint points[5];
    // Indexes into points, and equally into the polygon's seamFlags, since corners are added in
    // row order; -1 means no seam.
    int seams[2];
};

// Both helpers take the one-based corner numbers of p1 to p4 and store zero-based indexes.
constexpr PatchPoint corner(int number) { return {number - 1, -1}; }
constexpr PatchPoint cut(int from, int to) { return {from - 1, to - 1}; }

// Each row keeps the turn p1, p2, p3, p4, which the normal relies on. Example: with only p1
// outside, the mask is 0b1110 and the outline runs p4, cut towards p1 from p4, cut towards p1 from
// p2, p2, p3; the cuts sit at positions 1 and 2, hence the seams {1, 2}.
const PatchRow patchRows[] = {
    {0b1111, 4, {corner(1), corner(2), corner(3), corner(4)}, {-1, -1}},
    {0b1110, 5, {corner(4), cut(4, 1), cut(2, 1), corner(2), corner(3)}, {1, 2}},
    {0b1101, 5, {corner(1), cut(1, 2), cut(3, 2), corner(3), corner(4)}, {1, 2}},
    {0b1011, 5, {corner(1), corner(2), cut(2, 3), cut(4, 3), corner(4)}, {2, 3}},
    {0b0111, 5, {corner(1), corner(2), corner(3), cut(3, 4), cut(1, 4)}, {3, 4}},
    {0b0011, 4, {corner(1), corner(2), cut(2, 3), cut(1, 4)}, {2, 3}},
    {0b0110, 4, {corner(2), corner(3), cut(3, 4), cut(2, 1)}, {2, 3}},
    {0b1100, 4, {corner(3), corner(4), cut(4, 1), cut(3, 2)}, {2, 3}},
    {0b1001, 4, {corner(1), cut(1, 2), cut(4, 3), corner(4)}, {1, 2}},
    {0b0001, 3, {corner(1), cut(1, 2), cut(1, 4)}, {1, 2}},
    {0b0010, 3, {corner(2), cut(2, 3), cut(2, 1)}, {1, 2}},
    {0b0100, 3, {corner(3), cut(3, 4), cut(3, 2)}, {1, 2}},
    {0b1000, 3, {corner(4), cut(4, 1), cut(4, 3)}, {1, 2}},
};

const PatchRow *patchRow(int insideMask)
{
    for (const PatchRow &row : patchRows)
        if (row.insideMask == insideMask)
            return &row;
    return nullptr; // two opposite corners: nothing is drawn
}

double clampZ(double z, double zLow, double zHigh)
{
    return z > zHigh ? zHigh : std::max(zLow, z);
}

// Cross product, not normalised: its length grows with the cell's size, and swapping a and b flips
// its sign.
KwVector3D patchNormal(const KwVector3D &a, const KwVector3D &b)
{
    return KwVector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

// Relies on the enumerators from SurfaceZ to SpaceCurve being contiguous.
bool isSpaceKind(int kind)
{
    return kind >= KwFunctionKind::SurfaceZ && kind <= KwFunctionKind::SpaceCurve;
}

bool isUndefinedValue(double value)
{
    return !std::isfinite(value) || std::fabs(value) > 1000000000001.0;
}

KwVector3D clipSurfaceEdge(const KwVector3D &p1, const KwVector3D &p2In, double zLow,
                           double zHigh, const KwFunction5 *function)
{
    KwVector3D p2 = p2In;
    if (isUndefinedValue(p2.z)) {
        // Searches from the p2 end, factors 0.98 down to 0.02, so the first defined value found is
        // the sampled one farthest from p1.
        bool found = false;
        // Whole steps of 2 %, so the walk does not drift past its last step.
        for (int step = 49; step > 0 && function; --step) {
            const double lambda = step * 0.02;
            const double x = p1.x + lambda * (p2.x - p1.x);
            const double y = p1.y + lambda * (p2.y - p1.y);
            const double z = function->evaluate(x, y).y;
            if (!isUndefinedValue(z)) {
                p2 = KwVector3D(x, y, z);
                found = true;
                break;
            }
        }
        if (!found)
            return KwVector3D(p1.x, p1.y, clampZ(p1.z, zLow, zHigh));
    }
    // Linear interpolation to the clamped height. With p1.z = 1, p2.z = 5 and zHigh = 3, z is 3
    // and lambda is 2 / 4 = 0.5, the middle of the edge. A p2 already in range gives lambda 1 and
    // is returned itself.
    const double z = clampZ(p2.z, zLow, zHigh);
    // Equal heights only meet here when p2 itself lies at the clamped height.
    const double lambda = p2.z == p1.z ? 1.0 : (z - p1.z) / (p2.z - p1.z);
    return KwVector3D(p1.x + lambda * (p2.x - p1.x), p1.y + lambda * (p2.y - p1.y), z);
}

bool buildSurfacePatch(Kw3DSurfacePolygon &patch, const KwSpace3D &space, const KwVector3D &p1,
                       const KwVector3D &p2, const KwVector3D &p3, const KwVector3D &p4,
                       const QColor &color, double zMax, double zMin,
                       const KwFunction5 *function)
{
    const KwVector3D corners[4] = {p1, p2, p3, p4};
    patch.setCornerCount(0);
    std::fill(std::begin(patch.seamFlags), std::end(patch.seamFlags), false);
    // The anchor stays the uncut p1 even when p1 is outside and not drawn, so it identifies the
    // cell whatever the cut.
    patch.setAnchor(p1);
    patch.setHasUndefinedCorner(false);
    for (const KwVector3D &c : corners)
        patch.setHasUndefinedCorner(patch.hasUndefinedCorner() || std::fabs(c.z) > 1000000000001.0
                || std::isnan(c.z));
    patch.setFillColor(color);

    const bool cutAtRange = function && function->functionKind() == KwFunctionKind::SurfaceZ;
    int insideMask = 0;
    for (int i = 0; i < 4; ++i) {
        const KwVector3D &c = corners[i];
        // A NaN height fails both comparisons and so counts as outside.
        const bool inside = cutAtRange ? (zMin <= c.z && c.z <= zMax)
                                       : space.containsPoint(c.x, c.y, c.z);
        if (inside)
            insideMask |= 1 << i;
        else if (!cutAtRange)
            return false;
    }
    if (insideMask == 0)
        return false;

    // Mean depth of the four uncut corners; replaced below when one of them is undefined.
    double depth = 0;
    for (const KwVector3D &c : corners)
        depth += space.project(c).z;
    depth /= 4;

    // Null for two opposite inside corners: the polygon then keeps no corners, though the function
    // still returns true.
    const PatchRow *row = patchRow(insideMask);
    KwVector3D points[5];
    int count = 0;
    if (row) {
        for (int i = 0; i < row->count; ++i) {
            const PatchPoint &p = row->points[i];
            points[i] = p.towards < 0 ? corners[p.corner]
                                      : clipSurfaceEdge(corners[p.corner], corners[p.towards],
                                                        zMin, zMax, function);
            patch.addCorner(space.project(points[i]).toQPoint());
        }
        count = row->count;
    }

    KwVector3D a = p1, b = p2, c = p3;
    if (patch.hasUndefinedCorner() && row) {
        // An undefined corner's huge or NaN height would swamp the mean, so only inside corners
        // count. The mask is not zero here, so the division is defined.
        double insideDepth = 0;
        int inside = 0;
        for (int i = 0; i < 4; ++i)
            if (insideMask & (1 << i)) {
                insideDepth += space.project(corners[i]).z;
                ++inside;
            }
        depth = insideDepth / inside;
        for (int seam : row->seams)
            if (seam >= 0)
                patch.seamFlags[seam] = true;
        // The normal from three points in the patch's own turn, starting where the run
        // of inside corners begins, so it keeps the orientation of p1, p2, p3.
        int start = 0;
        // Finds the first corner that follows a cut, wrapping round the row. For mask 0b1110 that
        // is position 3, giving p2, p3, p4 as the three points. With no cut, start stays 0.
        for (int i = 0; i < count; ++i) {
            const bool isCorner = row->points[i].towards < 0;
            const bool afterCut = row->points[(i + count - 1) % count].towards >= 0;
            if (isCorner && afterCut) {
                start = i;
                break;
            }
        }
        a = points[start];
        b = points[(start + 1) % count];
        c = points[(start + 2) % count];
    }
    // Scaled to a sum over four corners, as buildSurfaceElement stores it, however many corners
    // were averaged.
    patch.setDepth(4 * depth);

    const KwVector3D n = patchNormal(b - a, c - a);
    const KwVector3D view = space.options()->viewNormal();
    const double s = n.x * view.x + n.y * view.y + n.z * view.z;
    // The sign of s counts, so the two sides shade differently: s = 0 gives 0.5, s = 1 gives 0.6,
    // and the limits 0.2 and 0.8 are reached at -3 and 3. A normal that is not finite gets the
    // middle shade.
    const double fraction = std::isfinite(s) ? std::min(0.8, std::max(0.2, (s + 5) / 10)) : 0.5;
    patch.setFillColor(shadeColor(color, fraction));
    return true;
}

void buildSurfaceElement(Kw3DSurfacePolygon &element, const KwSpace3D &space, const KwVector3D &a,
                         const KwVector3D &b, const KwVector3D &c, const KwVector3D &d,
                         const QColor &color)
{
    element.setCornerCount(0);
    std::fill(std::begin(element.seamFlags), std::end(element.seamFlags), false);
    element.setAnchor(a);
    element.setHasUndefinedCorner(false);
    double depth = 0;
    for (const KwVector3D *p : {&a, &b, &c, &d}) {
        const KwVector3D s = space.project(*p);
        element.addCorner(s.toQPoint());
        depth += s.z;
    }
    element.setDepth(depth);
    // The normal in the space's scaled units, from the two edges at a (a face may have
    // one edge of no length: then the other diagonal serves).
    const auto scaled = [&space](const KwVector3D &p) {
        return KwVector3D(space.xScale() * p.x, space.yScale() * p.y, space.zScale() * p.z);
    };
    // Crosses the diagonals a to c and b to d, so a face with a equal to b still has a normal. For
    // a unit square the result has length 2, which the division by length below removes.
    KwVector3D n = patchNormal(scaled(c) - scaled(a), scaled(d) - scaled(b));
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Kept when the face has no area, its normal is not finite or the space has no options.
    double fraction = 0.5;
    if (length > 0 && std::isfinite(length) && space.options()) {
        const KwVector3D view = space.options()->viewNormal();
        const double s = std::fabs(n.x * view.x + n.y * view.y + n.z * view.z) / length;
        // Runs from 0.2 for a face seen edge-on to 0.8; the cap at 1 holds that upper limit even
        // if view is longer than a unit vector.
        fraction = 0.2 + 0.6 * std::min(1.0, s);
    }
    element.setFillColor(shadeColor(color, fraction));
}
