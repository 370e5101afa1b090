#pragma once

#include <QtCore/QPointF>

#include <cmath>

// Absolute tolerances for computed geometry and numbers; QCOMPARE's fuzzy comparison of
// doubles is relative and so fails on results that should be zero.
namespace KwTest {

inline bool near(double a, double b, double tolerance = 1e-9)
{
    return std::fabs(a - b) <= tolerance;
}

namespace Detail {
inline double xOf(const QPointF &p) { return p.x(); }
inline double yOf(const QPointF &p) { return p.y(); }
// Point types with public x and y members (KwVector).
template <typename P> double xOf(const P &p) { return p.x; }
template <typename P> double yOf(const P &p) { return p.y; }
}

// Both coordinates within tolerance; either point may be a QPointF or a KwVector.
template <typename P, typename Q>
bool samePoint(const P &p, const Q &q, double tolerance = 1e-9)
{
    return near(Detail::xOf(p), Detail::xOf(q), tolerance) && near(Detail::yOf(p), Detail::yOf(q), tolerance);
}

}
