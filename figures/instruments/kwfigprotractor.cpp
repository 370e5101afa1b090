/*
 * Draws a semicircular protractor on the line between two control points, with two rings of
 * numbers that run in opposite directions. UpdateGeometryInfo keeps a frame in page units and an
 * upright box, which Near and extent read, so it must run after the points move. drawLine does not
 * use them: it builds its own frame from the same points divided by the scale. Radii are given as
 * fractions of the protractor's radius, so the whole drawing grows with it.
 */
#include "figures/family/kwfamily.h"
#include "figures/instruments/kwfigprotractor.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtGui/QPainter>

namespace {

// Fixed proportions of the radius.
constexpr double stripDepth = 0.06;
constexpr double innerArc = 0.18;
constexpr double secondArc = 0.64;
constexpr double radialEnd = 0.66;
// Just outside radialEnd, so that the inner numbers begin where the radial lines stop.
constexpr double innerNumbers = 0.675;
constexpr double ninetyEnd = 0.72;
constexpr double innerTickFrom = 0.76;
constexpr double innerTickTo = 0.80;
// Lies midway between the ends of the inner ticks, so the arc crosses each of them in the middle.
constexpr double brokenArc = 0.78;
constexpr double outerNumbers = 0.82;
constexpr double ninetyTick = 0.84;
constexpr double longTick = 0.91;
constexpr double shortTick = 0.95;

// Falls back to 1 so that the font sizes are not divided by a ratio of zero or less.
double fontScale()
{
    return screenScaleRatio > 0.0 ? screenScaleRatio : 1.0;
}

} // namespace

KwFigProtractor::KwFigProtractor()
{
    setType(50);
    setName(QStringLiteral("Protractor"));
    setClassName(QStringLiteral("KwFigProtractor"));
}

void KwFigProtractor::collectSpecialPoints(GADAttractedPointArray &, int) {}

void KwFigProtractor::UpdateGeometryInfo()
{
    // The base runs first; the mapped points are read after it.
    KwFigLineMid::UpdateGeometryInfo();
    if (controlPoints().size() < 2)
        return;
    const double scale = controlPoints().scale();
    const KwProtractorFrame f(KwVector(controlPoints().mappedPoint(0)) * (1.0 / scale),
                              KwVector(controlPoints().mappedPoint(1)) * (1.0 / scale));
    // Kept in page units because Near compares it with a pointer position and tolerance in the
    // same units.
    m_PageFrame = KwProtractorFrame(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1));
    const KwVector s = f.u * -stripDepth;
    const KwVector w = f.m - f.d;
    const KwVector e = f.m + f.d;

    // The strip's corners and the arc at every twentieth of its sweep, as an upright box.
    QPolygonF hit;
    hit << ((w + s) * scale).toQPointF() << (w * scale).toQPointF() << (e * scale).toQPointF()
        << ((e + s) * scale).toQPointF();
    // Steps of 9 degrees, with 90 among them, so the top of an upright protractor is met exactly.
    // When it is turned, the box can miss the arc's outermost point by about 0.3 percent of the
    // radius at worst.
    for (int i = 1; i <= 20; ++i)
        hit << (f.at(1.0, 180.0 * i / 20.0) * scale).toQPointF();
    const QRectF box = hit.boundingRect();
    m_HitRect.setCorners(KwVector(box.topLeft()), KwVector(box.topRight()),
                         KwVector(box.bottomRight()), KwVector(box.bottomLeft()));
}

QRect KwFigProtractor::extent(int mode) const
{
    return KwProtractorFrame::hitExtent(m_HitRect, controlPoints().usableScale(), mode);
}

bool KwFigProtractor::Near(const KwVector &p, double tolerance) const
{
    // Hits are the lines and the outer arc; a point inside the body but away from them does not
    // count.
    const KwProtractorFrame &f = m_PageFrame;
    if (KwProtractorFrame::nearSegment(p, f.m - f.d, f.m + f.d, tolerance)
        || KwProtractorFrame::nearSegment(p, f.m, f.m + f.u, tolerance))
        return true;
    // The outer arc: the upper half of the circle only.
    const KwVector v = p - f.m;
    // Zero counts as the upper half, so the arc's two ends can be hit as well.
    const bool above = v.x * f.u.x + v.y * f.u.y >= 0.0;
    return above && std::fabs(v.length() - f.r) <= tolerance;
}

QString KwFigProtractor::shortTemplate() const
{
    return tr("Protractor");
}

QString KwFigProtractor::infoTemplate() const
{
    return tr("");
}

void KwFigProtractor::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                               const KwFigurePage *) const
{
    if (controlPoints().size() < 2)
        return;
    const double scale = controlPoints().scale();
    const KwProtractorFrame f(KwVector(controlPoints().mappedPoint(0)) * (1.0 / scale),
                              KwVector(controlPoints().mappedPoint(1)) * (1.0 / scale));
    const KwVector s = f.u * -stripDepth;

    painter->save();
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    QPolygonF body = f.arc(1.0, 180.0, 0.0);
    // The arc's end points are repeated, shifted by the strip's depth, which closes the polygon
    // around the strip. Prepending leaves body.last() as the arc's end, so the next line still
    // shifts the right point.
    body.prepend((KwVector(body.first()) + s).toQPointF());
    body.append((KwVector(body.last()) + s).toQPointF());
    painter->drawPolygon(body, Qt::OddEvenFill);

    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(f.arc(innerArc, 180.0, 0.0));
    painter->drawPolyline(f.arc(secondArc, 180.0, 0.0));
    // The arc breaks off 5 degrees to either side of 90 to leave room for the large number there.
    painter->drawPolyline(f.arc(brokenArc, 180.0, 95.0));
    painter->drawPolyline(f.arc(brokenArc, 0.0, 85.0));

    QFont numbers(QStringLiteral("Arial"));
    // Qt takes no point size of zero or less, hence the lower limit for a tiny protractor. A
    // radius of 200 at ratio 1 gives 10 points.
    numbers.setPointSizeF(qMax(0.01, 0.05 * f.r / fontScale()));
    // The inner ring is shorter: its numbers are smaller by the ratio of the radii, so
    // that they stand as far apart as the outer ones.
    QFont innerNumberFont(numbers);
    innerNumberFont.setPointSizeF(qMax(0.01, 0.05 * innerNumbers / outerNumbers * f.r / fontScale()));
    QFont ninety(QStringLiteral("Arial"));
    ninety.setPointSizeF(qMax(0.01, 0.08 * f.r / fontScale()));
    auto line = [&](double from, double to, int degrees) {
        painter->drawLine(f.at(from, degrees).toQPointF(), f.at(to, degrees).toQPointF());
    };
    // 0, 90 and 180 are multiples of 10 too, so their branches have to come before the general
    // one.
    for (int i = 0; i <= 180; ++i) {
        const bool numbered = i % 10 == 0 && i != 90;
        if (i == 0 || i == 180) {
            line(1.0, longTick, i);
            // The base lines run right to the centre, while the other tens stop at the inner arc.
            line(radialEnd, 0.0, i);
            line(innerTickFrom, innerTickTo, i);
        } else if (i == 90) {
            line(1.0, ninetyTick, i);
            line(ninetyEnd, 0.0, i);
            painter->setFont(ninety);
            // Written once, since both rings read 90 here; numbered leaves it out below.
            drawProtractorNumber(painter, f.at(ninetyEnd, i), QStringLiteral("90"), f.textAngle(i));
        } else if (i % 10 == 0) {
            line(1.0, longTick, i);
            line(radialEnd, innerArc, i);
            line(innerTickFrom, innerTickTo, i);
        } else if (i % 5 == 0) {
            line(1.0, longTick, i);
        } else {
            line(1.0, shortTick, i);
        }
        // At 30 degrees the inner ring shows 30 and the outer 150, so an angle can be read from
        // either side.
        if (numbered) {
            painter->setFont(innerNumberFont);
            drawProtractorNumber(painter, f.at(innerNumbers, i), numberToText(i, 0), f.textAngle(i));
            painter->setFont(numbers);
            drawProtractorNumber(painter, f.at(outerNumbers, i), numberToText(180 - i, 0),
                                 f.textAngle(i));
        }
    }
    painter->restore();
}

void KwFigProtractor::setCreationPoint(GADAttractedPoint *point)
{
    // The link is dropped before the base sees the point, and on the caller's own object.
    KwFamily::dropGuideLink(point);
    KwFigLineMid::setCreationPoint(point);
}

void KwFigProtractor::attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    // point was passed by value, so this changes the local copy that goes on to the base, not the
    // caller's.
    KwFamily::dropGuideLink(&point);
    KwFigLineMid::attachControlPoint(index, point, target, attach, fromUpdate);
}
