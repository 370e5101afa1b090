/*
 * Builds a rounded rectangle from four straight edges and four cubic corner curves, and answers
 * distance and snap queries by asking these eight elements. setGeometry() places them all from one
 * set of corners and a radius, so that edges and curves meet at the same points. nearestPoint()
 * stores the winning element's number in the parameter's ref and the position on it in d1, and
 * pointAtParameter() uses that pair to find the point again.
 */
#include "figures/gad/gadroundrect.h"

#include "figures/gad/gadsettings.h"

#include <algorithm>

namespace {
// Where a quarter-circle handle sits: 1 - 0.5522847498 of the radius from the corner.
constexpr double handleFromCorner = 0.4477152502;
// Both coordinates of nearestPoint()'s starting result, also returned when no element answers, so
// callers get this point and not noPoint().
constexpr double unanswered = 1000000.0;
}

KwVector GADRoundRect::setGeometry(const KwVector &a, const KwVector &b, const KwVector &c,
                                   const KwVector &d, double radius)
{
    const KwVector u = b - a;
    const KwVector v = c - a;
    // Half of each side is the limit, or neighbouring corners would overlap: sides of 100 and 40
    // cut a radius of 30 to 20.
    double r = std::min({radius, v.length() / 2.0, u.length() / 2.0});
    // Written as a negation so that NaN, like a negative radius, ends as 0.
    if (!(r > 0.0))
        r = 0.0;
    KwVector bigU = u;
    bigU.setLength(r);
    KwVector bigV = v;
    bigV.setLength(r);
    // Going round the frame needs d before c, as c lies opposite a across the first side.
    const KwVector corners[4] = {a, b, d, c};
    const KwVector inwardU[4] = {bigU, bigU * -1.0, bigU * -1.0, bigU};
    const KwVector inwardV[4] = {bigV, bigV, bigV * -1.0, bigV * -1.0};
    for (int i = 0; i < 4; ++i) {
        const KwVector &k = corners[i];
        // The two curve ends come first, then their handles. At corner (0,0) with radius 20 and
        // axis-aligned sides the ends are (20,0) and (0,20), the handles about (8.95,0) and
        // (0,8.95).
        m_corners[i].setControlPolygon(k + inwardU[i], k + inwardV[i], k + inwardU[i] * handleFromCorner,
                                       k + inwardV[i] * handleFromCorner);
    }
    auto setEnds = [](GADLine &edge, const KwVector &s, const KwVector &e) {
        // Only the ends: the edge keeps its type, number and cached length.
        const int number = edge.number();
        edge.setPoints(s, e);
        edge.setNumber(number);
    };
    // Each edge runs between the ends of the neighbouring curves: a side of 100 with radius 20
    // leaves 20 to 80.
    setEnds(m_edges[0], corners[0] + inwardU[0], corners[1] + inwardU[1]);
    setEnds(m_edges[1], corners[1] + inwardV[1], corners[2] + inwardV[2]);
    setEnds(m_edges[2], corners[2] + inwardU[2], corners[3] + inwardU[3]);
    setEnds(m_edges[3], corners[3] + inwardV[3], corners[0] + inwardV[0]);
    return corners[0] + inwardU[0];
}

void GADRoundRect::copyFrom(const GADRoundRect &other)
{
    m_type = other.m_type;
    for (int i = 0; i < 4; ++i) {
        m_edges[i].copyValues(other.m_edges[i]);
        m_corners[i].copyFrom(other.m_corners[i]);
    }
}

double GADRoundRect::distance(const KwVector &q) const
{
    if (isNoPoint(q))
        return emptyValue;
    double best = 1e8;
    const double tolerance = GADSettings::selectTolerance();
    for (const GADLine &edge : m_edges) {
        if (!edge.isNear(q, tolerance))
            continue;
        best = std::min(best, edge.distance(q));
    }
    for (const GADBezierCurve &corner : m_corners)
        best = std::min(best, corner.distance(q));
    return best;
}

bool GADRoundRect::isNear(const KwVector &q, double tolerance) const
{
    return tolerance > distance(q);
}

KwVector GADRoundRect::nearestPoint(const KwVector &q, KwParameter &parameter, int search) const
{
    KwVector result(unanswered, unanswered);
    if (isNoPoint(q))
        return result;
    // n must be 1 to 8, as it indexes the arrays unchecked; both callers below ensure that.
    auto element = [this](int n, const KwVector &p, KwParameter &position) {
        if (n >= 1 && n <= 4)
            return m_edges[n - 1].nearestPoint(p, position, 1);
        return m_corners[n - 5].nearestPoint(p, position, 1);
    };
    if (search) {
        KwParameter fresh;
        for (int n = 1; n <= 8; ++n) {
            const KwVector c = element(n, q, fresh);
            if (isNoPoint(c))
                continue;
            // Strictly nearer wins, so where an edge and a curve meet at equal distance the edge,
            // tried first, keeps the point.
            if (vectorDistance(q, result) > vectorDistance(q, c)) {
                result = c;
                parameter.setD1(fresh.d1());
                parameter.setRef(n);
            }
        }
        return result;
    }
    const int n = parameter.ref();
    if (n < 1 || n > 8)
        return result;
    KwParameter copy = parameter;
    result = element(n, q, copy);
    parameter.setD1(copy.d1());
    parameter.setRef(n);
    return result;
}

GADBase *GADRoundRect::clone() const
{
    auto *copy = new GADRoundRect;
    copy->copyFrom(*this);
    return copy;
}

void GADRoundRect::specialPoints(GADAttractedPointArray &points, int complexity) const
{
    for (const GADLine &edge : m_edges)
        edge.specialPoints(points, complexity);
}

KwVector GADRoundRect::pointAtParameter(KwParameter parameter) const
{
    // An element number outside 1 to 8 gives the origin.
    const int n = parameter.ref();
    if (n >= 1 && n <= 4)
        return m_edges[n - 1].pointAtParameter(parameter);
    if (n >= 5 && n <= 8)
        return m_corners[n - 5].pointAtParameter(parameter);
    return KwVector(0, 0);
}
