/*
 * Draws the arc of an angle mark as a polyline and, for guide shapes, adds arrowheads at its ends.
 * arcSamples builds a temporary circular GADArc and samples it, drawAngleArc paints the samples
 * and hands back those near the ends, and paintGuideShape aims the heads with them.
 */
#include "figures/gad/gadanglearc.h"

#include "figures/gad/gadarc.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/pen/kwpen.h"

#include <QtCore/QVector>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

constexpr double maxArcSteps = 1990.0;

// Samples of the arc, start to end anticlockwise; empty when there is no radius.
QVector<KwVector> arcSamples(const KwVector &centre, const KwVector &start, const KwVector &end)
{
    QVector<KwVector> samples;
    if (GADBase::isNoPoint(centre) || GADBase::isNoPoint(start) || GADBase::isNoPoint(end))
        return samples;
    const KwVector arm1 = start - centre;
    const KwVector arm2 = end - centre;
    const double r = arm1.length();
    if (!(r > 0.0) || !(arm2.length() > 0.0))
        return samples;
    // The sweep is the angle from start to end, and a value outside 0 to 2π gives no samples.
    double sweep = arm1.angleTo(arm2);
    if (!std::isfinite(sweep) || sweep < 0.0 || sweep > 2.0 * M_PI)
        return samples;
    const double a1 = arm1.angle();
    // The sine is subtracted because y grows downwards on the page while angles grow
    // anticlockwise.
    auto at = [&](double a) { return centre + KwVector(r * std::cos(a), -r * std::sin(a)); };
    GADArc arc;
    arc.setCentre(centre);
    arc.setSemiAxes(r, r);
    arc.setAxisDirection(KwVector(1, 0));
    // The end is moved to the start's radius, and the through point at half the sweep tells
    // updateAngles which of the two possible arcs is meant.
    arc.setPoints(start, at(a1 + sweep), at(a1 + sweep / 2.0));
    arc.updateAngles();
    // About two steps per page unit of radius: a radius of 500 gives 1000 steps. n may be
    // fractional, so the loop stops short of 1 and the exact end is appended after it. With n =
    // 2.5 the fractions are 0, 0.4, 0.8 and 1.
    const double n = std::min(2.0 * r, maxArcSteps);
    for (int i = 0; i < n && i / n < 1.0; ++i)
        samples.append(arc.scaledPointAtFraction(i / n, 1.0));
    samples.append(arc.scaledPointAtFraction(1.0, 1.0));
    return samples;
}

} // namespace

void drawAngleArc(QPainter *painter, const QPen &pen, const KwVector &centre,
                  const KwVector &start, const KwVector &end, KwVector *first, KwVector *second,
                  KwVector *last2, KwVector *last)
{
    const QVector<KwVector> samples = arcSamples(centre, start, end);
    if (samples.size() < 2 || !painter)
        return;
    QPainterPath path(samples.first().toQPointF());
    for (int i = 1; i < samples.size(); ++i)
        path.lineTo(samples.at(i).toQPointF());
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
    if (first)
        *first = samples.at(0);
    if (second)
        *second = samples.at(1);
    // A radius of 1.5 or less gives at most four samples, so last2 and last stay unset and
    // paintGuideShape draws no head at the end.
    if (samples.size() > 4) {
        if (last2)
            *last2 = samples.at(samples.size() - 3);
        if (last)
            *last = samples.last();
    }
}

void drawAngleArcPreview(QPainter *painter, const QPen &pen, const KwVector &centre,
                         const KwVector &start, const KwVector &end)
{
    drawAngleArc(painter, pen, centre, start, end, nullptr, nullptr, nullptr, nullptr);
}

void paintGuideShape(QPainter *painter, const QPen &pen, const KwVector &centre,
                     const KwVector &start, const KwVector &end, int arrowStyle, int headStyle,
                     int headSize)
{
    if (!painter)
        return;
    KwVector first = GADBase::noPoint();
    KwVector second = first;
    KwVector last2 = first;
    KwVector last = first;
    drawAngleArc(painter, pen, centre, start, end, &first, &second, &last2, &last);
    if (arrowStyle <= 0)
        return;
    // This is the same angle that arcSamples sweeps. An angle of exactly π counts as reflex, so
    // style 1 then puts its head at the end.
    const double angle = (start - centre).angleTo(end - centre);
    const bool reflex = angle >= M_PI;
    const bool atStart = arrowStyle == 3 || (arrowStyle == 1 && !reflex) || (arrowStyle == 2 && reflex);
    const bool atEnd = arrowStyle == 3 || (arrowStyle == 1 && reflex) || (arrowStyle == 2 && !reflex);
    KwArrowMark1 head;
    head.setPen(KwPen(pen));
    // The heads are filled opaque even when the pen's colour is translucent.
    QColor fill = pen.color();
    fill.setAlpha(255);
    head.setBrush(QBrush(fill, Qt::SolidPattern));
    painter->save();
    // The points are still noPoint() when drawAngleArc drew nothing, and these tests then suppress
    // the heads.
    if (atStart && !GADBase::isNoPoint(first) && !GADBase::isNoPoint(second))
        head.draw(painter, first, second, headStyle, headSize, false);
    if (atEnd && !GADBase::isNoPoint(last) && !GADBase::isNoPoint(last2))
        head.draw(painter, last, last2, headStyle, headSize, false);
    painter->restore();
}
