// Painting the kinds that are not plain curves: point lists and vector diagrams, implicit
// relations, complex roots as vectors, slope fields, and the solution curve traced
// through a point of a slope field.
#include "graph/functions/kwfunction5.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/units/kwangle.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"
#include "graph/surfaces/kwfunctionplot3d.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

constexpr int pointsFilledHeadStyle = 2;
// A relation run shorter than this gets no arrows at its ends.
constexpr int relationArrowMinimumRun = 11;
// Samples of a traced solution curve: what fits the screen buffer with room to spare.
constexpr size_t tracedSampleLimit = 1600;
// Above this size a slope that jumps by more than itself ends the trace (a pole).
constexpr double traceSteepSlope = 6.0;

KwPointMark1 solidPointMark(const QPen &pen, int alpha)
{
    KwPointMark1 mark;
    mark.setPen(KwPen(pen));
    QColor fill = pen.color();
    fill.setAlpha(qBound(0, alpha, 255));
    mark.setBrush(QBrush(fill, Qt::SolidPattern));
    return mark;
}

} // namespace

void KwFunction5::paintPointList(QPainter *painter, const KwFunctionSegment &segment, const QPen &pen, int alpha,
                                 double scale, bool polar) const
{
    Q_UNUSED(scale);
    if (!painter || !m_plane)
        return;
    KwPointMark1 mark = solidPointMark(pen, pen.color().alpha());
    KwArrowMark1 arrow;
    arrow.setPen(KwPen(pen));
    arrow.setSolidColour(pen.color(), alpha);
    QPen guide = pen;
    guide.setStyle(Qt::DashLine);
    const QPointF origin = m_plane->toScreen(0, 0).toQPointF();
    QVector<KwVector> pending;
    pending.reserve(int(segment.samples.size()));
    // The smooth curve goes through the screen points as they are: the scale is 1.
    auto flush = [&]() { KwFunctionPlot3D::drawSmoothCurve(painter, pen, 1.0, pending); };
    auto drawMark = [&](const QPointF &p) {
        mark.draw(painter, KwVector(p), m_options.pointStyle(), m_options.pointSize());
    };
    // A diagram starts at the origin, where its first vector starts.
    QPointF previous = origin;
    for (const KwFunctionSample &s : segment.samples) {
        const QPointF p = m_plane->toScreen(s.x, s.y).toQPointF();
        switch (s.marker) {
        case 0:
            flush();
            drawMark(p);
            if (m_options.showPointLines()) {
                painter->setPen(guide);
                painter->setBrush(Qt::NoBrush);
                if (polar) {
                    const double r = std::min(0.33333 * lineLength(origin, p), 500.0);
                    double degrees = KwVector(p - origin).angle() * kwDegreesPerRadian;
                    if (degrees < 0)
                        degrees += 360.0;
                    // A point on the origin has no direction: no arc.
                    if (KwVector(p - origin).angle() != KwVector::noDirection)
                        painter->drawArc(int(origin.x() - r), int(origin.y() - r), int(2 * r), int(2 * r), 0,
                                         int(degrees) * 16);
                    painter->drawLine(origin, p);
                } else {
                    painter->drawLine(p, m_plane->toScreen(0, s.y).toQPointF());
                    painter->drawLine(p, m_plane->toScreen(s.x, 0).toQPointF());
                }
            }
            pending.append(KwVector(p));
            previous = p;
            break;
        case 1:
            flush();
            painter->setPen(pen);
            painter->drawLine(previous, p);
            drawMark(p);
            pending.append(KwVector(p));
            previous = p;
            break;
        case 2:
            drawMark(p);
            pending.append(KwVector(p));
            previous = p;
            break;
        case 6:
            flush();
            painter->setPen(pen);
            painter->drawLine(previous, p);
            arrow.draw(painter, KwVector(p), KwVector(previous), pointsFilledHeadStyle, m_options.vectorArrowSize(),
                       false);
            previous = p;
            break;
        default:
            break;
        }
    }
    flush();
}

void KwFunction5::paintRelation(QPainter *painter, KwFunctionPaintContext &context, const QPen &segmentPen, int alpha,
                                double scale, bool plain) const
{
    if (!painter || !context.cursor.segment || !m_plane)
        return;
    QPen pen = segmentPen;
    if (m_relation == KwItem::Greater || m_relation == KwItem::Less)
        pen.setStyle(Qt::DashLine);
    const bool arrows = !plain && m_options.showFunctionArrows();
    // The ends of the current run, kept apart from the buffer, which a long contour
    // overruns and restarts.
    QPointF runFirst;
    QPointF runSecond;
    QPointF runLast;
    QPointF runBeforeLast;
    int runLength = 0;
    auto add = [&](const QPointF &p) {
        if (runLength == 0)
            runFirst = p;
        else if (runLength == 1)
            runSecond = p;
        runBeforeLast = runLast;
        runLast = p;
        ++runLength;
        context.addScreenPoint(p, painter);
    };
    auto worldOf = [this](const QPointF &p) { return m_plane->toWorld(QPointF(std::round(p.x()), std::round(p.y())), false); };
    // A relation's arrow points away from the run's own next point.
    auto arrowAt = [&](const QPointF &end, const QPointF &next) {
        const KwCurveArrow arrow{worldOf(end), worldOf(next)};
        if (arrowNearRim(arrow.tip))
            paintEndArrow(painter, arrow, alpha, scale);
    };
    auto finish = [&]() {
        context.endScreenRun(painter);
        if (arrows && runLength >= relationArrowMinimumRun) {
            arrowAt(runFirst, runSecond);
            arrowAt(runLast, runBeforeLast);
            painter->setPen(pen);
        }
        runLength = 0;
    };

    painter->setPen(pen);
    context.beginScreenRun();
    const std::vector<KwFunctionSample> &samples = context.cursor.segment->samples;
    bool penUp = true;
    for (const KwFunctionSample &s : samples) {
        const QPointF p = m_plane->toScreen(s.x, s.y).toQPointF();
        if (s.breakBefore) {
            // A break ends the run; the sample after it begins the next contour.
            if (!penUp)
                finish();
            penUp = true;
        }
        if (!penUp) {
            if (s.defined)
                add(p);
        } else if (s.defined && m_plane->containsPoint(s.x, s.y)) {
            add(p);
            penUp = false;
        }
    }
    if (!penUp)
        finish();
    context.endScreenRun(painter);
}

void KwFunction5::paintVectors(QPainter *painter, const KwFunctionSegment &segment, const QPen &pen, int alpha,
                               double scale) const
{
    Q_UNUSED(alpha);
    Q_UNUSED(scale);
    if (!painter || !m_plane)
        return;
    KwPointMark1 mark = solidPointMark(pen, 255);
    const QPointF origin = m_plane->toScreen(0, 0).toQPointF();
    for (const KwFunctionSample &s : segment.samples) {
        const QPointF p = m_plane->toScreen(s.x, s.y).toQPointF();
        painter->setPen(pen);
        painter->drawLine(origin, p);
        mark.draw(painter, KwVector(p), m_options.pointStyle(), m_options.pointSize());
    }
}

void KwFunction5::paintSlopeField(QPainter *painter, const KwFunctionSegment &segment, const QPen &segmentPen,
                                  double scale) const
{
    Q_UNUSED(scale);
    if (!painter || !m_plane || !m_plane->xAxis() || !m_plane->yAxis())
        return;
    QPen pen = segmentPen;
    QColor c = pen.color();
    c.setAlpha(150);
    pen.setColor(c);
    const KwAxis5 &xAxis = *m_plane->xAxis();
    const KwAxis5 &yAxis = *m_plane->yAxis();
    const double nxValue = std::trunc((xAxis.scaleMaximum() - xAxis.scaleMinimum()) / xAxis.minorStepValue());
    const double nyValue = std::trunc((yAxis.scaleMaximum() - yAxis.scaleMinimum()) / yAxis.minorStepValue());
    const double ratio = m_options.slopeRatio();
    // A range shorter than its minor step (a count of 0) or a ratio of 0 leaves no room
    // for a mark: nothing is drawn.
    if (!std::isfinite(nxValue) || !std::isfinite(nyValue) || nxValue < 1 || nyValue < 1 || !(ratio > 0.0)
        || !std::isfinite(ratio))
        return;
    const double height = m_plane->screenBottom() - m_plane->screenTop();
    const double width = m_plane->screenRight() - m_plane->screenLeft();
    const double halfLength
            = std::trunc(0.8 * std::min(height / (2 * nyValue * ratio), width / (2 * nxValue * ratio)));
    if (!(halfLength > 0.0))
        return;
    painter->setPen(pen);
    for (const KwFunctionSample &s : segment.samples) {
        const double m = s.dy;
        // An undefined slope has no direction to show.
        if (!std::isfinite(m) || m == emptyValue || m == kwAbsentValue)
            continue;
        const KwVector at(s.x, s.y);
        const KwVector w = KwVector(1.0, m) * (0.1 / std::sqrt(1.0 + m * m));
        const KwVector p = m_plane->toScreen(at);
        KwVector v = m_plane->toScreen(at + w) - p;
        v.setLength(halfLength);
        painter->drawLine((p + v).toQPointF(), (p - v).toQPointF());
    }
}

int KwFunction5::traceSolutionCurve(double x0, double y0)
{
    const int kind = functionKind();
    if (kind != KwFunctionKind::SlopeField || !m_plane || !m_plane->xAxis() || !m_plane->yAxis() || m_programs.isEmpty())
        return kind;
    selectProgram(0, false);
    // The grid of the field stays the segment program 0 leads to.
    const int fieldSegment = m_programs[0].segmentIndex;
    KwFunctionSegment &segment = newSegment();
    m_programs[0].segmentIndex = fieldSegment;
    std::vector<KwFunctionSample> &samples = segment.samples;
    auto sampleAt = [](double x, double y) {
        KwFunctionSample s;
        s.x = x;
        s.y = y;
        return s;
    };
    auto goesOn = [](double m, double next) {
        return std::fabs(m - next) < std::fabs(next) || std::fabs(next) < traceSteepSlope;
    };

    std::vector<KwFunctionSample> backwards;
    backwards.push_back(sampleAt(x0, y0));
    const double h = m_plane->gridStep(10).x / 5.0;
    if (std::isfinite(h) && h > 0.0) {
        // Euler steps in both directions; each sample is the point the step reaches.
        double m = evaluate(x0, y0).y;
        double x = x0;
        double y = y0;
        bool goOn = true;
        while (m_plane->containsPoint(x, y) && backwards.size() < tracedSampleLimit && goOn) {
            x -= h;
            y -= m * h;
            backwards.push_back(sampleAt(x, y));
            const double next = evaluate(x, y).y;
            goOn = goesOn(m, next);
            m = next;
        }
        samples.assign(backwards.rbegin(), backwards.rend());
        m = evaluate(x0, y0).y;
        x = x0;
        y = y0;
        goOn = true;
        while (m_plane->containsPoint(x, y) && samples.size() < tracedSampleLimit && goOn) {
            x += h;
            y += m * h;
            samples.push_back(sampleAt(x, y));
            const double next = evaluate(x, y).y;
            goOn = goesOn(m, next);
            m = next;
        }
    } else {
        samples = backwards;
    }

    const double xmin = m_plane->xGraphMinimum();
    const double xmax = m_plane->xAxis()->graphMaximum();
    const double ymin = m_plane->yAxis()->graphMinimum();
    const double ymax = m_plane->yAxis()->graphMaximum();
    for (KwFunctionSample &s : samples) {
        s.dy = 0.0;
        const bool outside = !std::isfinite(s.y) || s.y > ymax || s.y < ymin || s.x < xmin || s.x > xmax
                || s.x < m_domainLow || s.x > m_domainHigh;
        s.breakBefore = outside;
        s.defined = !outside;
    }
    // No exit arrows on a traced curve.
    segment.visible = false;
    return kind;
}
