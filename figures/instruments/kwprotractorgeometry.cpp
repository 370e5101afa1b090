/*
 * Turns a centre and an end point into a frame for measuring angles on the screen. direction gives
 * a unit vector for an angle, and at, arc and textAngle build on it, so points, curves and the
 * turn of the numbers follow one convention. hitExtent and nearSegment need no frame.
 */
#include "figures/instruments/kwprotractorgeometry.h"

#include "figures/gad/gadrectangle.h"

#include "foundation/util/kwdrawutil.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <algorithm>
#include <cmath>

namespace {
constexpr double protractorRadiansPerDegree = 0.017453292519943295;
}

// With y running down the screen, d = (100, 0) gives u = (0, -100), which points up.
KwProtractorFrame::KwProtractorFrame(const KwVector &centre, const KwVector &end)
    : m(centre), d(end - centre), u(d.y, -d.x), r(d.length())
{
}

KwVector KwProtractorFrame::direction(double degrees) const
{
    if (r <= 0.0)
        return KwVector();
    // u is as long as d, so one division by r makes the sum a unit vector; the test above keeps a
    // zero r out.
    const double a = degrees * protractorRadiansPerDegree;
    return (d * std::cos(a) + u * std::sin(a)) * (1.0 / r);
}

KwVector KwProtractorFrame::at(double radiusFraction, double degrees) const
{
    return m + direction(degrees) * (radiusFraction * r);
}

QPolygonF KwProtractorFrame::arc(double radiusFraction, double fromDegrees, double toDegrees) const
{
    const double sweep = toDegrees - fromDegrees;
    const double pixels = std::fabs(sweep) * protractorRadiansPerDegree * radiusFraction * r;
    // At r 200 and fraction 1, a half turn is 628 pixels long: 314 steps, 315 points. Short arcs
    // still get 8 steps.
    const int steps = std::clamp(int(pixels / 2.0), 8, 1440);
    QPolygonF points;
    points.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i)
        points << at(radiusFraction, fromDegrees + sweep * i / steps).toQPointF();
    return points;
}

double KwProtractorFrame::textAngle(double degrees) const
{
    const KwVector delta = direction(degrees);
    double a = 1000.0;
    if (std::fabs(delta.x) >= 1e-8 || std::fabs(delta.y) >= 1e-8)
        a = std::atan2(-delta.x, -delta.y);
    return -(180.0 / M_PI) * a;
}

QRect KwProtractorFrame::hitExtent(const GADRectangle &hit, double scale, int mode)
{
    if (mode == 1)
        return hit.boundingRect(1.0);
    return mode == 0 ? hit.boundingRect(scale) : QRect();
}

bool KwProtractorFrame::nearSegment(const KwVector &p, const KwVector &a, const KwVector &b,
                                    double tolerance)
{
    const KwVector ab = b - a;
    const double l2 = ab.x * ab.x + ab.y * ab.y;
    // A segment of no length keeps t at 0, so the distance is measured to a.
    double t = 0.0;
    if (l2 > 0.0)
        t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / l2, 0.0, 1.0);
    return (p - (a + ab * t)).length() <= tolerance;
}

void drawProtractorNumber(QPainter *painter, const KwVector &anchor, const QString &text,
                          double angle)
{
    // Centred across, bottom edge on the anchor.
    drawRotatedText(painter, int(anchor.x), int(anchor.y), 0x40, text, angle);
}
