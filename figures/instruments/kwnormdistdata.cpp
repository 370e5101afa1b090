/*
 * Samples a scaled normal curve across the plane's horizontal range, then shades parts under it
 * and draws its line. computeCurve must run before shade and drawCurve, because both work from the
 * stored screen points and draw nothing while the point count is 0. It must run again when the
 * distribution or the plane changes, since shade mixes those stored points with heights worked out
 * afresh at the two bounds.
 */
#include "figures/instruments/kwnormdistdata.h"

#include "figures/kwfigureslog.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"
#include "stats/numerics/kwnormaldistribution.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {
// A shaded polygon: two feet, two curve points and at most all samples between.
constexpr int shadePolygonCapacity = KwNormDistData::sampleCount + 5;

bool shadePointUsable(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < 1e7 && std::abs(p.y()) < 1e7;
}

// One unusable point clears ok for good, so the whole polygon is dropped rather than drawn
// misshapen. The largest outline, style 1, takes four points besides the samples, which is within
// the capacity.
struct ShadePolygon
{
    QPointF points[shadePolygonCapacity];
    int count = 0;
    bool ok = true;
    void add(const QPointF &p)
    {
        if (!shadePointUsable(p))
            ok = false;
        else if (count < shadePolygonCapacity)
            points[count++] = p;
    }
    void fill(QPainter *painter) const
    {
        if (ok && count >= 3)
            painter->drawPolygon(points, count, Qt::OddEvenFill);
    }
};
} // namespace

// The samples, pen and brush are not taken over, so computeCurve has to run before the copied
// values show.
void KwNormDistData::copy(const KwNormDistData &other)
{
    m_ShadeStyle = other.m_ShadeStyle;
    m_Low = other.m_Low;
    m_High = other.m_High;
    m_Mean = other.m_Mean;
    m_SD = other.m_SD;
    m_Population = other.m_Population;
    m_Active = other.m_Active;
}

// The test for a positive deviation also protects the division in height.
bool KwNormDistData::isDrawable() const
{
    return m_Active && m_SD > 0 && std::isfinite(m_SD) && std::isfinite(m_Mean) && std::isfinite(m_Population)
        && m_SD < 1e12 && std::abs(m_Mean) < 1e12 && std::abs(m_Population) < 1e12;
}

double KwNormDistData::height(double x) const
{
    // Dividing by the deviation keeps the area under the curve equal to the population: mean 100,
    // deviation 15 and population 1000 give about 0.3989 / 15 * 1000 = 26.6 at x = 100.
    if (!isDrawable())
        return 0.0;
    return normalDensity((x - m_Mean) / m_SD) / m_SD * m_Population;
}

void KwNormDistData::computeCurve(const KwPlane5 &plane)
{
    // Cleared first, so an early return leaves no old curve behind.
    m_PointCount = 0;
    if (!isDrawable() || !plane.xAxis())
        return;
    const double g0 = plane.xGraphMinimum();
    const double g1 = plane.xAxis()->graphMaximum();
    if (!std::isfinite(g0) || !std::isfinite(g1))
        return;
    // The last sample lies one step short of g1.
    const double step = (g1 - g0) / sampleCount;
    for (int k = 0; k < sampleCount; ++k) {
        const double x = g0 + k * step;
        const QPointF p = plane.toScreen(x, height(x)).toQPointF();
        if (!shadePointUsable(p)) {
            m_PointCount = 0;
            return;
        }
        m_Points[k] = p;
    }
    m_PointCount = sampleCount;
}

void KwNormDistData::shade(QPainter *painter, const KwPlane5 &plane) const
{
    if (m_PointCount == 0)
        return;
    painter->setPen(m_Pen.pen());
    painter->setBrush(m_Brush);
    auto foot = [&](double v) { return plane.toScreen(v, 0).toQPointF(); };
    auto above = [&](double v) { return plane.toScreen(v, height(v)).toQPointF(); };
    const QPointF lowFoot = foot(m_Low), highFoot = foot(m_High);
    if (m_ShadeStyle == 1) {
        ShadePolygon p;
        p.add(highFoot);
        p.add(lowFoot);
        p.add(above(m_Low));
        // Samples are picked by screen x, both bounds included, and run left to right from the low
        // bound to the high one.
        for (int k = 0; k < m_PointCount; ++k) {
            if (m_Points[k].x() >= lowFoot.x() && m_Points[k].x() <= highFoot.x())
                p.add(m_Points[k]);
        }
        p.add(above(m_High));
        p.fill(painter);
        qCDebug(kwFiguresLog, "KwNormDistData::shade: %d points", p.count);
    } else if (m_ShadeStyle == 2) {
        // The tails are separate polygons, so an unusable point in one does not stop the other.
        ShadePolygon lower;
        lower.add(lowFoot);
        for (int k = 0; k < m_PointCount; ++k) {
            if (m_Points[k].x() <= lowFoot.x())
                lower.add(m_Points[k]);
        }
        lower.add(above(m_Low));
        lower.fill(painter);
        ShadePolygon upper;
        upper.add(highFoot);
        // The bound's curve point comes before the samples here but after them in the lower tail,
        // which keeps each outline in left-to-right order.
        upper.add(above(m_High));
        for (int k = 0; k < m_PointCount; ++k) {
            if (m_Points[k].x() >= highFoot.x())
                upper.add(m_Points[k]);
        }
        upper.fill(painter);
        qCDebug(kwFiguresLog, "KwNormDistData::shade: %d and %d points", lower.count, upper.count);
    }
}

void KwNormDistData::drawCurve(QPainter *painter) const
{
    if (m_PointCount < 2)
        return;
    painter->setPen(m_Pen.pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(m_Points, m_PointCount);
}
