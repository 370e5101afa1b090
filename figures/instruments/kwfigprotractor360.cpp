/*
 * Builds and draws a full-circle protractor from two control points, the centre and a point on the
 * rim. UpdateGeometryInfo turns the points into a hit square and a page frame, and extent and Near
 * answer from these, so both reflect its last run. drawLine instead derives its own frame from the
 * mapped points each time, fills the ring and bar, strokes their outlines and then lays the scale
 * over them. Creation and attachment go on to the line class once guide links are dropped.
 */
#include "figures/family/kwfamily.h"
#include "figures/instruments/kwfigprotractor360.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {
// These are parts of the radius. From cutOut360 on they grow outwards, so both number rings lie
// between the cut-out and the inner ends of the ticks.
constexpr double centreMark360 = 0.1;
constexpr double cutOut360 = 0.7;
constexpr double innerNumbers360 = 0.72;
constexpr double outerNumbers360 = 0.82;
constexpr double tenTick360 = 0.91;
constexpr double fiveTick360 = 0.94;
constexpr double oneTick360 = 0.96;

// The inner ring's value: the angle from the nearer half of the base line.
int foldedValue(int i)
{
    if (i <= 90)
        return i;
    // The value falls to 0 at 180 and climbs again to 90 at 270: 100 gives 80, 200 gives 20.
    if (i <= 270)
        return std::abs(180 - i);
    return 360 - i;
}

} // namespace

KwFigProtractor360::KwFigProtractor360()
   
{
    keepLineRecordAside();
    controlPointsRef().resize(2);
    setControlPointCount(2);
    setType(51);
    setName(QStringLiteral("Protractor"));
    styleRecord()->loadDefaults(false);
    setClassName(QStringLiteral("KwFigProtractor360"));
}

KwFigProtractor360::~KwFigProtractor360() = default;

void KwFigProtractor360::assign(const KwFigProtractor360 &other)
{
    copyFrom(&other);
}

void KwFigProtractor360::collectSpecialPoints(GADAttractedPointArray &, int) {}

QRect KwFigProtractor360::extent(int mode) const
{
    return KwProtractorFrame::hitExtent(m_HitRect, controlPoints().usableScale(), mode);
}

// The distance to the circle counts inside and outside alike: with radius 100 and tolerance 3, a
// point 97 to 103 from the centre hits. One at 80 hits only if it is near a diameter.
bool KwFigProtractor360::Near(const KwVector &p, double tolerance) const
{
    const KwProtractorFrame &f = m_PageFrame;
    return KwProtractorFrame::nearSegment(p, f.m - f.d, f.m + f.d, tolerance)
           || KwProtractorFrame::nearSegment(p, f.m - f.u, f.m + f.u, tolerance)
           || std::fabs((p - f.m).length() - f.r) <= tolerance;
}

QString KwFigProtractor360::shortTemplate() const
{
    return tr("Protractor");
}

QString KwFigProtractor360::infoTemplate() const
{
    return tr("");
}

void KwFigProtractor360::loadStyleDefaults(bool creationFlag)
{
    KwFigLineMid::loadStyleDefaults(creationFlag);
    styleRecord()->loadDefaults(creationFlag);
}

void KwFigProtractor360::UpdateGeometryInfo()
{
    KwFigLineMid::UpdateGeometryInfo();
    // With fewer than two points the previous square and frame stay in place.
    if (controlPoints().size() < 2)
        return;
    const KwVector c0 = controlPoints().position(0);
    const double rr = (controlPoints().position(1) - c0).length();
    // The square holds the circle whatever the direction of point 1: centre (10, 10) and rim point
    // (13, 14) give radius 5 and corners from (5, 5) to (15, 15).
    m_HitRect.setCorners(c0 + KwVector(-rr, -rr), c0 + KwVector(rr, -rr), c0 + KwVector(rr, rr),
                         c0 + KwVector(-rr, rr));
    m_PageFrame = KwProtractorFrame(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1));
}

void KwFigProtractor360::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                                  const KwFigurePage *) const
{
    if (controlPoints().size() < 2)
        return;
    // Dividing by the scale takes the page points to drawing units; m_PageFrame stays in page
    // units for Near.
    const double scale = controlPoints().scale();
    const KwProtractorFrame f(controlPoints().mappedPoint(0) * (1.0 / scale),
                              controlPoints().mappedPoint(1) * (1.0 / scale));

    // Outer circle, upper half disc of the cut-out closed along the diameter, lower arc
    // closed along its chord: filled odd-even they leave the ring and the bar.
    const QPolygonF outer = f.arc(1.0, 180.0, 540.0);
    QPolygonF upper = f.arc(cutOut360, 180.0, 0.0);
    upper << upper.first();
    QPolygonF lower = f.arc(cutOut360, 210.0, 330.0);
    lower << lower.first();
    QPolygonF body = outer;
    // Returning to this point makes each joining line run twice, there and back, so the joins
    // enclose no area. Without it the closing edge would cut a sliver across the ring.
    body << upper << lower << f.at(cutOut360, 180.0).toQPointF();

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPolygon(body, Qt::OddEvenFill);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen.pen());
    painter->drawPolyline(outer);
    painter->drawPolyline(upper);
    painter->drawPolyline(lower);

    KwPen scalePen = pen;
    scalePen.setPoints(0.003 * f.r);
    painter->setPen(scalePen.pen());
    painter->drawLine(f.m.toQPointF(), (f.m - f.u * centreMark360).toQPointF());
    QFont numbers(QStringLiteral("Arial"));
    const double ratio = screenScaleRatio > 0.0 ? screenScaleRatio : 1.0;
    // The lower bound keeps the size positive, as QFont requires, even at radius 0. Radius 200
    // with ratio 1 gives 10 points.
    numbers.setPointSizeF(qMax(0.01, 0.05 * f.r / ratio));
    // The inner ring's numbers, smaller by the ratio of the radii so that they stand as
    // far apart as the outer ones.
    QFont innerNumberFont(numbers);
    innerNumberFont.setPointSizeF(qMax(0.01, 0.05 * innerNumbers360 / outerNumbers360 * f.r / ratio));
    // Only the position is mirrored, not the number: 30 stands at 30 or at -30 degrees.
    const double turn = styleRecord()->antiClockwise() != 0 ? 1.0 : -1.0;
    for (int i = 0; i < 360; ++i) {
        const double a = turn * i;
        const double inner = i % 10 == 0 ? tenTick360 : (i % 5 == 0 ? fiveTick360 : oneTick360);
        painter->drawLine(f.at(1.0, a).toQPointF(), f.at(inner, a).toQPointF());
        if (i % 10 != 0)
            continue;
        const double angle = f.textAngle(a);
        painter->setFont(numbers);
        drawProtractorNumber(painter, f.at(outerNumbers360, a), numberToText(i, 0), angle);
        // The whole inner ring is numbered, its first quarter too.
        painter->setFont(innerNumberFont);
        drawProtractorNumber(painter, f.at(innerNumbers360, a), numberToText(foldedValue(i), 0),
                             angle);
    }
    painter->restore();
}

void KwFigProtractor360::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::dropGuideLink(point);
    KwFigLineMid::setCreationPoint(point);
}

void KwFigProtractor360::attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    // The point came by value, so the link is dropped from the local copy that the line then
    // receives.
    KwFamily::dropGuideLink(&point);
    KwFigLineMid::attachControlPoint(index, point, target, attach, fromUpdate);
}
