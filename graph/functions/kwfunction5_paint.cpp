// Painting the curves of a function: segments by kind, the curve walk with its breaks,
// located jumps and end marks, exit arrows, derivative curves, discontinuities and
// asymptotes, families over a swept constant, and the small operations the walk uses
// (runs of screen points, direction arrows). What those marks read from the programs
// (the side of a jump, the curve at its range ends, the arrows' neighbouring points) is
// evaluated with the samples, in evaluateMarks, not while painting.
#include "graph/functions/kwfunction5.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwgraphmark.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"
#include "graph/surfaces/kwfunctionplot3d.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Arrow-mark styles used by the painters.
constexpr int paintFilledHeadStyle = 2;
constexpr int paintOpenCircleStyle = 7;
// Within this of the undefined value a coordinate counts as undefined.
constexpr double paintUndefinedTolerance = 1e-8;
// The fractions of a unit at which step functions usually jump, in the order tried. The
// thirds are exact: at a truncated third, floor(3x) would still be on the lower step.
const double jumpFractions[] = {0.5, 1.0 / 3, 2.0 / 3, 0.25, 0.75, 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9};
// How near the middle of a jump must lie to an integer or fraction; the slack keeps
// samples such as 2.998 and 3.004, whose sum rounds up, at their integer.
constexpr double jumpPlaceTolerance = 0.001 + 1e-9;

bool paintUsable(double v)
{
    return std::isfinite(v) && v != emptyValue && v != kwAbsentValue;
}

bool paintUsable(const KwVector &v)
{
    return paintUsable(v.x) && paintUsable(v.y);
}

bool nearUndefined(double v)
{
    return std::fabs(std::fabs(v) - emptyValue) <= paintUndefinedTolerance;
}

void setColourAlpha(QPen &pen, int alpha)
{
    QColor c = pen.color();
    c.setAlpha(qBound(0, alpha, 255));
    pen.setColor(c);
}

void setColourAlpha(KwPen &pen, int alpha)
{
    QColor c = pen.color();
    c.setAlpha(qBound(0, alpha, 255));
    pen.setColor(c);
}

// The pen of a mark made solid, in the colour of pen with the given alpha.
KwArrowMark1 solidArrowMark(const KwPen &pen, int alpha)
{
    KwArrowMark1 mark;
    KwPen markPen = pen;
    setColourAlpha(markPen, alpha);
    mark.setPen(markPen);
    mark.setSolidColour(pen.color(), alpha);
    return mark;
}

} // namespace

void KwFunction5::paint(QPainter *painter, QVector<KwGraphMark> &marks, int alpha, double width,
                        double scale, bool plain, bool allDerivatives) const
{
    paintSamples(painter, marks, m_segments, m_pointsOfInterest, alpha, width, scale, plain, allDerivatives);
}

void KwFunction5::paintSamples(QPainter *painter, QVector<KwGraphMark> &marks,
                               const QVector<KwFunctionSegment> &samples,
                               const QVector<KwPointOfInterest> &points, int alpha, double width,
                               double scale, bool plain, bool allDerivatives) const
{
    if (!m_prepared || m_hidden || !m_plane)
        return;
    KwFunctionPaintContext context(points);
    for (int i = 0; i < samples.size(); ++i) {
        KwFunctionCursor &cursor = context.cursor;
        cursor.segment = &samples.at(i);
        cursor.programIndex = cursor.segment->programIndex;
        cursor.program = cursor.programIndex >= 0 && cursor.programIndex < m_programs.size()
                ? &m_programs.at(cursor.programIndex)
                : nullptr;
        if (!plain) {
            paintFirstDerivative(painter, context, allDerivatives);
            paintSecondDerivative(painter, context);
        }
        paintSegment(painter, context, marks, alpha, width, i == 0, scale, plain);
    }
}

void KwFunction5::paintSegment(QPainter *painter, KwFunctionPaintContext &context, QVector<KwGraphMark> &marks,
                               int alpha, double width, bool first, double scale, bool plain) const
{
    const KwFunctionSegment *segment = context.cursor.segment;
    if (!painter || !segment || !m_plane)
        return;
    KwPen segmentPen = m_options.pen();
    if (plain) {
        segmentPen.setPoints(0.01);
        segmentPen.setColor(QColor(QStringLiteral("snow")));
    } else {
        segmentPen.setPoints(width);
        setColourAlpha(segmentPen, alpha);
    }
    if (!m_options.showFunction())
        return;
    if (segment->samples.empty() && segment->points3D.isEmpty())
        return;
    const QPen pen = segmentPen.pen();
    const int kind = functionKind();
    // A relation marks the start of each contour as a break, not where it leaves the
    // view; its arrows are drawn by paintRelation at the ends of long runs.
    if (!plain && kind != KwFunctionKind::SlopeField && kind != KwFunctionKind::Relation)
        paintExitArrows(painter, *segment, alpha, scale);
    switch (kind) {
    case KwFunctionKind::YOfX:
    case KwFunctionKind::XOfY:
    case KwFunctionKind::RadiusOfAngle:
    case KwFunctionKind::AngleOfRadius:
    case KwFunctionKind::Parametric:
        paintCurve(painter, context, pen, marks, alpha, scale, plain);
        if (!plain)
            paintMarks(painter, context.points, pen, alpha, scale);
        break;
    case KwFunctionKind::Points:
    case KwFunctionKind::PolarPoints:
        paintPointList(painter, *segment, pen, alpha, scale, kind == KwFunctionKind::PolarPoints);
        break;
    case KwFunctionKind::Relation:
        paintRelation(painter, context, pen, alpha, scale, plain);
        if (!plain)
            paintMarks(painter, context.points, pen, alpha, scale);
        break;
    case KwFunctionKind::Complex:
    case KwFunctionKind::ComplexPolar:
        paintVectors(painter, *segment, pen, alpha, scale);
        break;
    case KwFunctionKind::SlopeField:
        if (first)
            paintSlopeField(painter, *segment, pen, scale);
        else
            paintCurve(painter, context, pen, marks, alpha, scale, plain);
        break;
    case KwFunctionKind::SurfaceZ:
    case KwFunctionKind::SurfacePolar:
        KwFunctionPlot3D::drawScreenPolylines(painter, pen, segment);
        break;
    default:
        break;
    }
}

void KwFunction5::appendRunPoint(QPainter *painter, KwFunctionPaintContext &context, const QPen &pen,
                                 const QPointF &point) const
{
    int count = context.screenPointCount();
    if (count == screenPointCapacity) {
        drawScreenRun(painter, pen, context.screenPoints(), count);
        // A polyline goes on from the last point drawn; point marks need no overlap.
        if (m_options.plotAsPoints()) {
            count = 0;
        } else {
            context.screenPoint(0) = context.screenPoint(screenPointCapacity - 1);
            count = 1;
        }
    }
    context.screenPoint(count) = point;
    context.setScreenPointCount(count + 1);
}

void KwFunction5::finishRun(QPainter *painter, KwFunctionPaintContext &context, const QPen &pen) const
{
    drawScreenRun(painter, pen, context.screenPoints(), context.screenPointCount());
    context.setScreenPointCount(0);
}

KwVector KwFunction5::curvePointAt(double parameter) const
{
    KwFunctionCursor cursor;
    cursor.program = m_currentProgram;
    cursor.programIndex = m_currentProgramIndex;
    return curvePointOn(cursor, parameter);
}

bool KwFunction5::screenPointAt(const KwVector &world, QPointF &screen) const
{
    if (!paintUsable(world))
        return false;
    const KwVector s = m_plane->toScreen(world);
    if (!paintUsable(s))
        return false;
    screen = s.toQPointF();
    return true;
}

void KwFunction5::paintCurve(QPainter *painter, KwFunctionPaintContext &context, const QPen &segmentPen,
                             QVector<KwGraphMark> &marks, int alpha, double scale, bool plain) const
{
    const KwFunctionSegment *segment = context.cursor.segment;
    if (!painter || !segment || !m_plane)
        return;
    const int kind = functionKind();
    QPen pen = segmentPen;
    if (m_relation == KwItem::Greater || m_relation == KwItem::Less)
        pen.setStyle(Qt::DashLine);
    // End and jump circles: 1 pt, dotted, in the colour of the function.
    KwPen endPen = m_options.pen();
    endPen.setPoints(1.0);
    endPen.setStyle(Qt::DotLine);
    setColourAlpha(endPen, alpha);
    KwPen connectorPen = m_options.pen();
    setColourAlpha(connectorPen, alpha);
    const int endSize = m_options.endCircleSize();

    const std::vector<KwFunctionSample> &samples = segment->samples;
    painter->setPen(pen);
    context.beginScreenRun();
    // A parametric curve marks no breaks: it is broken where it is not defined.
    auto breaksBefore = [](const KwFunctionSample &s) { return s.breakBefore || !s.defined; };
    bool penUp = samples.empty() || breaksBefore(samples[0]);
    // A sample is mapped to the screen only where the walk uses it: a curve out of the
    // view for long stretches leaves most of its samples unmapped.
    auto screen = [this](const KwFunctionSample &s) { return m_plane->toScreen(s.x, s.y).toQPointF(); };
    for (size_t i = 0; i < samples.size(); ++i) {
        const KwFunctionSample &s = samples[i];
        if (!penUp) {
            if (!breaksBefore(s)) {
                appendRunPoint(painter, context, pen, screen(s));
                continue;
            }
            penUp = true;
            if (!s.refined || i == 0) {
                finishRun(painter, context, pen);
                continue;
            }
            // A located jump: the dotted connector and a circle at each end.
            const QPointF p = screen(s);
            const KwFunctionSample &previous = samples[i - 1];
            const QPointF before = context.screenPointCount() > 0
                    ? context.screenPoints()[context.screenPointCount() - 1]
                    : m_plane->toScreen(previous.x, previous.y).toQPointF();
            finishRun(painter, context, pen);
            context.screenPoint(0) = p;
            context.setScreenPointCount(1);
            if (plain)
                continue;
            // The jump is decided on the form's own (argument, value) order.
            KwFunctionSample a = previous;
            KwFunctionSample b = s;
            if (kind == KwFunctionKind::XOfY) {
                std::swap(a.x, a.y);
                std::swap(b.x, b.y);
            }
            const int side = s.jumpSide;
            bool beforeClosed = true;
            if (side == 1)
                beforeClosed = false;
            else if (side == -1)
                beforeClosed = a.y > b.y;
            const bool afterClosed = !beforeClosed;
            marks.append(KwGraphMark(KwGraphMark::Connector, before, p, 0, connectorPen));
            marks.append(KwGraphMark(beforeClosed && !usesSign() ? KwGraphMark::ClosedEnd : KwGraphMark::OpenEnd,
                                     before, before, endSize, endPen));
            marks.append(KwGraphMark(afterClosed && !usesSign() ? KwGraphMark::ClosedEnd : KwGraphMark::OpenEnd,
                                     p, p, endSize, endPen));
        } else if (!breaksBefore(s) && m_plane->containsPoint(s.x, s.y)) {
            appendRunPoint(painter, context, pen, screen(s));
            penUp = false;
        } else if (breaksBefore(s) && context.screenPointCount() > 0) {
            // The end of a jump followed at once by a break must not be joined to
            // where the curve comes back.
            finishRun(painter, context, pen);
        }
    }
    finishRun(painter, context, pen);
    if (plain)
        return;

    // The ends of the plotted range.
    if (kind != KwFunctionKind::Relation && kind != KwFunctionKind::SlopeField) {
        struct End
        {
            int type;
            bool show;
            const KwCurveEnd &curve;
        };
        const End ends[] = {
            {m_domainLowEnd, m_options.showLow(), segment->lowEnd},
            {m_domainHighEnd, m_options.showHigh(), segment->highEnd},
        };
        for (const End &end : ends) {
            QPointF at;
            switch (end.type) {
            case 1: {
                if (m_options.showFunctionArrows() && !m_options.plotAsPoints() && end.curve.hasArrow)
                    paintEndArrow(painter, end.curve.arrow, alpha, scale);
                QPointF beyond;
                if (end.curve.hasStep && screenPointAt(end.curve.at, at) && screenPointAt(end.curve.beyond, beyond)) {
                    marks.append(KwGraphMark(KwGraphMark::Connector, beyond, at, 0, connectorPen));
                    marks.append(KwGraphMark(KwGraphMark::OpenEnd, beyond, beyond, endSize, endPen));
                    const KwGraphMark::Type own = usesSign() ? KwGraphMark::OpenEnd : KwGraphMark::ClosedEnd;
                    marks.append(KwGraphMark(own, at, at, endSize, endPen));
                }
                break;
            }
            case 2: {
                QPointF from;
                if (end.show && screenPointAt(end.curve.at, at) && screenPointAt(end.curve.inward, from))
                    marks.append(KwGraphMark(KwGraphMark::DirectionArrow, at, from, endSize, endPen));
                break;
            }
            case 6:
            case 7:
                if (end.show && screenPointAt(end.curve.at, at))
                    marks.append(KwGraphMark(end.type == 6 ? KwGraphMark::ClosedEnd : KwGraphMark::OpenEnd,
                                             at, at, endSize, endPen));
                break;
            default:
                break;
            }
        }
    }

    if (const KwVariable *variable = independentVariable()) {
        if (variable->displayMode() != KwVariable::Normal)
            marks.append(KwGraphMark(KwGraphMark::ClosedEnd, m_tracePoint, m_tracePoint, m_options.pointSize(), endPen));
    }
    addDirectionArrows(*segment, alpha, marks);
}

void KwFunction5::paintFirstDerivative(QPainter *painter, KwFunctionPaintContext &context, bool always) const
{
    paintDerivative(painter, context, false, always);
}

void KwFunction5::paintSecondDerivative(QPainter *painter, KwFunctionPaintContext &context) const
{
    paintDerivative(painter, context, true);
}

void KwFunction5::paintDerivative(QPainter *painter, KwFunctionPaintContext &context, bool second,
                                  bool always) const
{
    const KwFunctionSegment *segment = context.cursor.segment;
    if (!painter || !m_prepared || !segment || !m_plane || m_options.plotAsPoints())
        return;
    if (second) {
        if (!m_options.showSecondDerivative())
            return;
    } else if (!(m_options.showDerivative() || always) || m_components.solvedForX() || m_components.polar()
               || functionKind() == KwFunctionKind::Parametric) {
        return;
    }
    QPen pen = (second ? m_options.secondDerivPen() : m_options.firstDerivPen()).pen();
    setColourAlpha(pen, 255);
    painter->setPen(pen);
    const std::vector<KwFunctionSample> &samples = segment->samples;
    context.beginScreenRun();
    bool up = true;
    // The last sample has no difference of its own.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const KwFunctionSample &s = samples[i];
        const double v = second ? s.d2y : s.dy;
        const bool inPlane = m_plane->containsPoint(s.x, v);
        if (up) {
            if (inPlane && s.y != emptyValue) {
                context.addScreenPoint(m_plane->toScreen(s.x, v).toQPointF(), painter);
                up = false;
            }
        } else if (!inPlane) {
            context.endScreenRun(painter);
            up = true;
        } else {
            context.addScreenPoint(m_plane->toScreen(s.x, v).toQPointF(), painter);
        }
    }
    context.endScreenRun(painter);
}

void KwFunction5::paintExitArrows(QPainter *painter, const KwFunctionSegment &segment, int alpha, double scale) const
{
    if (!painter || !m_plane || !segment.visible || m_options.plotAsPoints() || !m_options.showFunctionArrows())
        return;
    for (const KwCurveArrow &arrow : segment.exitArrows)
        paintEndArrow(painter, arrow, alpha, scale);
}

bool KwFunction5::arrowNearRim(const KwVector &point) const
{
    if (!m_plane || !m_plane->xAxis() || !m_plane->yAxis())
        return false;
    const int kind = functionKind();
    if (kind == KwFunctionKind::RadiusOfAngle || kind == KwFunctionKind::AngleOfRadius)
        return false;
    const double xmin = m_plane->xGraphMinimum();
    const double xmax = m_plane->xAxis()->graphMaximum();
    const double ymin = m_plane->yAxis()->graphMinimum();
    const double ymax = m_plane->yAxis()->graphMaximum();
    const double a = point.x;
    const double b = point.y;
    if (!(a >= xmin && a <= xmax && b >= ymin && b <= ymax))
        return false;
    // Near the rim: 0.8 times each bound itself, not 80 % of the range.
    return b >= 0.8 * ymax || b <= 0.8 * ymin || a >= 0.8 * xmax || a <= 0.8 * xmin;
}

bool KwFunction5::endArrow(const KwVector &point, const KwVector &neighbour, bool ahead, KwCurveArrow &arrow) const
{
    if (!arrowNearRim(point))
        return false;
    const int kind = functionKind();
    const double xmin = m_plane->xGraphMinimum();
    const double xmax = m_plane->xAxis()->graphMaximum();
    const double q = m_plane->xAxis()->isLogScale() ? std::fabs(point.x - neighbour.x) : (xmax - xmin) / 70.0;
    KwVector second;
    if (kind == KwFunctionKind::XOfY) {
        const double u = ahead ? point.y + q : point.y - q;
        second = KwVector(evaluate(u).y, u);
    } else if (kind == KwFunctionKind::Parametric || kind == KwFunctionKind::Relation) {
        // The curve's own neighbouring point: these kinds have no single y = f(x).
        second = neighbour;
    } else {
        const double u = ahead ? point.x + q : point.x - q;
        second = KwVector(u, evaluate(u).y);
    }
    if (!paintUsable(second))
        return false;
    arrow = {point, second};
    return true;
}

void KwFunction5::paintEndArrow(QPainter *painter, const KwCurveArrow &arrow, int alpha, double scale) const
{
    if (!painter || !m_plane || !paintUsable(arrow.tail))
        return;
    const int size = int(m_options.outOfRangeArrowSize() * scale);
    const KwVector tip = m_plane->toScreen(arrow.tip);
    const KwVector tail = m_plane->toScreen(arrow.tail);
    if (!paintUsable(tip) || !paintUsable(tail))
        return;
    KwArrowMark1 mark = solidArrowMark(m_options.pen(), alpha);
    mark.draw(painter, tip, tail, paintFilledHeadStyle, size, false);
}

void KwFunction5::paintMarks(QPainter *painter, const QVector<KwPointOfInterest> &points, const QPen &segmentPen,
                             int alpha, double scale) const
{
    if (!painter || !m_plane || !m_plane->xAxis() || !m_plane->yAxis())
        return;
    QPen pen = segmentPen;
    pen.setStyle(Qt::SolidLine);
    setColourAlpha(pen, alpha);
    KwPen dashed(pen);
    dashed.setPoints(1.0);
    dashed.setStyle(Qt::DashLine);
    const int kind = functionKind();
    const bool polar = kind == KwFunctionKind::RadiusOfAngle || kind == KwFunctionKind::AngleOfRadius;
    const double unit = KwPlane5::angleUnitFactor(m_plane->angleSystem());
    const double top = m_plane->screenTop();
    const double bottom = m_plane->screenBottom();
    const double left = m_plane->screenLeft();
    const double right = m_plane->screenRight();
    const double xmin = m_plane->xGraphMinimum();
    const double xmax = m_plane->xAxis()->graphMaximum();
    const double ymin = m_plane->yAxis()->graphMinimum();
    const double ymax = m_plane->yAxis()->graphMaximum();

    for (const KwPointOfInterest &p : points) {
        switch (p.type) {
        case 16: {
            // Placed points of the polar forms keep (angle, radius).
            const KwVector world = polar
                    ? KwVector(p.position.y * std::cos(p.position.x / unit), p.position.y * std::sin(p.position.x / unit))
                    : p.position;
            if (!paintUsable(world) || !m_plane->containsPoint(world.x, world.y))
                break;
            KwArrowMark1 mark = solidArrowMark(KwPen(pen), alpha);
            const KwVector s = m_plane->toScreen(world);
            mark.draw(painter, s, s, paintOpenCircleStyle, int(m_options.pointDiscontinuitySize() * scale), false);
            break;
        }
        case 27:
            if (m_options.vAsym() && !polar && paintUsable(p.position.x)) {
                const double x = m_plane->toScreen(p.position.x, 0).x;
                if (x >= left && x <= right) {
                    painter->setPen(dashed.pen());
                    painter->drawLine(QPointF(x, top), QPointF(x, bottom));
                }
            }
            break;
        case 28:
            if (m_options.hAsym() && !polar && paintUsable(p.position.y)) {
                const double y = m_plane->toScreen(0, p.position.y).y;
                if (y >= top && y <= bottom) {
                    painter->setPen(dashed.pen());
                    painter->drawLine(QPointF(left, y), QPointF(right, y));
                }
            }
            break;
        case 29: {
            if (!m_options.hAsym() || polar || !paintUsable(p.parameter) || !paintUsable(p.position.y))
                break;
            const double m = p.parameter;
            const double c = p.position.y;
            KwVector found[2];
            int n = 0;
            auto tryPoint = [&](double x, double y) {
                if (n < 2 && std::isfinite(x) && std::isfinite(y) && m_plane->containsPoint(x, y))
                    found[n++] = KwVector(x, y);
            };
            tryPoint(xmin, m * xmin + c);
            tryPoint(xmax, m * xmax + c);
            if (n < 2 && m != 0.0) {
                tryPoint((ymax - c) / m, ymax);
                tryPoint((ymin - c) / m, ymin);
            }
            if (n == 2) {
                painter->setPen(dashed.pen());
                painter->drawLine(m_plane->toScreen(found[0]).toQPointF(), m_plane->toScreen(found[1]).toQPointF());
            }
            break;
        }
        default:
            break;
        }
    }
}

void KwFunction5::drawScreenRun(QPainter *painter, QPen pen, const QPointF *points, int n) const
{
    if (!painter)
        return;
    n = qBound(0, n, int(screenPointCapacity));
    painter->setPen(pen);
    if (m_options.plotAsPoints()) {
        KwPointMark1 mark;
        mark.setPen(KwPen(pen));
        QColor fill = pen.color();
        fill.setAlpha(255);
        mark.setBrush(QBrush(fill, Qt::SolidPattern));
        for (int i = 0; i < n; ++i)
            mark.draw(painter, KwVector(points[i]), m_options.pointStyle(), m_options.pointSize());
        // The mark leaves its own pen on the painter; the run goes on with the curve's.
        painter->setPen(pen);
        return;
    }
    if (n >= 2)
        painter->drawPolyline(points, n);
}

void KwFunction5::addDirectionArrows(const KwFunctionSegment &segment, int alpha, QVector<KwGraphMark> &marks) const
{
    if (functionKind() != KwFunctionKind::Parametric || !m_options.showParameterDirection() || !m_plane)
        return;
    KwPen pen = m_options.pen();
    pen.setStyle(Qt::DotLine);
    setColourAlpha(pen, alpha);
    const std::vector<KwFunctionSample> &samples = segment.samples;
    const int c = int(samples.size());
    // The last four samples lie beyond the upper end of the domain.
    const int n = c - 4;
    const int ends[] = {n / 3, 2 * n / 3, n};
    for (int k : ends) {
        if (k < 1 || k >= c || !samples[size_t(k)].defined || !samples[size_t(k - 1)].defined)
            continue;
        // The head sits on sample k and points away from k - 1: towards increasing t.
        const QPointF tip = m_plane->sampleToScreen(samples[size_t(k)].point(), false, false).toQPointF();
        const QPointF from = m_plane->sampleToScreen(samples[size_t(k - 1)].point(), false, false).toQPointF();
        marks.append(KwGraphMark(KwGraphMark::DirectionArrow, tip, from, m_options.pointSize(), pen));
    }
}

int KwFunction5::jumpSide(const KwFunctionSample &a, const KwFunctionSample &b) const
{
    const double m = (a.x + b.x) / 2.0;
    const double g = std::fabs(m - std::round(m));
    // The whole number the jump lies at: that after a's, unless a is on it (a step
    // located to neighbouring doubles, -gint(-x) at 3).
    if (g <= jumpPlaceTolerance) {
        const double v = evaluate(std::round(m)).y;
        return std::fabs(v - a.y) > std::fabs(v - b.y) ? 1 : 0;
    }
    const double phi = m - std::floor(m);
    for (double fraction : jumpFractions) {
        if (std::fabs(phi - fraction) <= jumpPlaceTolerance)
            return nearerRightSample(a, b, fraction) ? 1 : 0;
    }
    // A step located to neighbouring doubles elsewhere (gint(3x - 0.5) at -11/6): the one
    // of the two where the program's step itself lies, which has no derivative.
    if (b.x == std::nextafter(a.x, HUGE_VAL)) {
        const bool onA = std::isnan(evaluateJet(a.x).first), onB = std::isnan(evaluateJet(b.x).first);
        if (onA != onB)
            return onB ? 1 : 0;
    }
    return -1;
}

bool KwFunction5::nearerRightSample(const KwFunctionSample &a, const KwFunctionSample &b,
                                    double fraction) const
{
    const double v = evaluate(std::floor((a.x + b.x) / 2.0) + fraction).y;
    return std::fabs(v - a.y) > std::fabs(v - b.y);
}

void KwFunction5::evaluateMarks()
{
    KwFunctionSegment *segment = m_currentSegment;
    if (!segment || !m_plane)
        return;
    const int kind = functionKind();
    std::vector<KwFunctionSample> &samples = segment->samples;
    const int count = int(samples.size());
    const bool exits = kind != KwFunctionKind::SlopeField && kind != KwFunctionKind::Relation;
    auto breaksBefore = [](const KwFunctionSample &s) { return s.breakBefore || !s.defined; };
    // The argument of a sample: x for y = f(x), y for x = f(y), t for a parametric curve.
    auto argument = [kind](const KwFunctionSample &s) {
        return kind == KwFunctionKind::XOfY ? s.y : (kind == KwFunctionKind::Parametric ? s.markerValue : s.x);
    };
    auto rejected = [&](const KwFunctionSample &s) {
        const double a = argument(s);
        return nearUndefined(s.y) || nearUndefined(s.x) || s.refined || a < m_domainLow || a > m_domainHigh;
    };
    segment->exitArrows.clear();
    KwCurveArrow arrow;
    bool broken = count > 0 && breaksBefore(samples[0]);
    for (int i = 1; i < count; ++i) {
        KwFunctionSample &s = samples[size_t(i)];
        if (s.refined) {
            // A jump is decided on the form's own (argument, value) order.
            KwFunctionSample a = samples[size_t(i - 1)];
            KwFunctionSample b = s;
            if (kind == KwFunctionKind::XOfY) {
                std::swap(a.x, a.y);
                std::swap(b.x, b.y);
            }
            s.jumpSide = qint8(jumpSide(a, b));
        }
        if (!exits)
            continue;
        if (broken && !breaksBefore(s)) {
            if (!rejected(s)) {
                const KwVector neighbour = i + 1 < count ? samples[size_t(i + 1)].point() : KwVector(0, 0);
                if (endArrow(s.point(), neighbour, true, arrow))
                    segment->exitArrows.append(arrow);
            }
            broken = false;
        } else if (!broken && breaksBefore(s)) {
            if (!rejected(s)) {
                const KwVector neighbour = i >= 2 ? samples[size_t(i - 2)].point() : KwVector(0, 0);
                if (endArrow(samples[size_t(i - 1)].point(), neighbour, false, arrow))
                    segment->exitArrows.append(arrow);
            }
            broken = true;
        }
    }

    // The ends of the plotted range, each with what its type draws from.
    segment->lowEnd = segment->highEnd = KwCurveEnd();
    if (kind == KwFunctionKind::YOfX || kind == KwFunctionKind::XOfY || kind == KwFunctionKind::RadiusOfAngle
        || kind == KwFunctionKind::AngleOfRadius || kind == KwFunctionKind::Parametric) {
        const double inwardStep = (m_plotHigh - m_plotLow) / 500.0;
        auto endAt = [&](int type, double at, bool low) {
            KwCurveEnd end;
            if (type == KwParameterRange::NoEnd)
                return end;
            end.at = curvePointAt(at);
            if (type == KwParameterRange::BraceEnd)
                end.inward = curvePointAt(low ? at + 0.001 : at - 0.001);
            if (type == KwParameterRange::InitialEnd && paintUsable(end.at)) {
                const KwVector neighbour = curvePointAt(low ? at + inwardStep : at - inwardStep);
                end.hasArrow = endArrow(end.at, neighbour, low, end.arrow);
                // A step right at the edge of the view is drawn as every other step is,
                // and the curve does not go on as the arrow would say.
                if (kind == KwFunctionKind::YOfX || kind == KwFunctionKind::XOfY) {
                    const KwVector beyond = curvePointAt(std::nextafter(at, low ? -HUGE_VAL : HUGE_VAL));
                    const bool inverse = kind == KwFunctionKind::XOfY;
                    const double step = (inverse ? beyond.x : beyond.y) - (inverse ? end.at.x : end.at.y);
                    if (paintUsable(beyond) && std::fabs(step) > 0.01) {
                        end.hasStep = true;
                        end.beyond = beyond;
                        end.hasArrow = false;
                    }
                }
            }
            return end;
        };
        segment->lowEnd = endAt(m_domainLowEnd, m_plotLow, true);
        segment->highEnd = endAt(m_domainHighEnd, m_plotHigh, false);
    }
}

void KwFunction5::resampleInPlane()
{
    plot(false);
    for (int i = 0; i < m_segments.size(); ++i) {
        selectSegment(i);
        toPlaneCoordinates();
        evaluateMarks();
    }
    selectProgram(0, true);
}

void KwFunction5::sampleFamily()
{
    m_familyMembers.clear();
    if (!m_prepared || !m_plane)
        return;
    KwConstantSet *set = m_options.constantSet();
    KwConstant *constant = set ? set->constant(set->drawFamilyConstant()) : nullptr;
    if (!constant)
        return;
    // Sampling each member replaces the points of interest of the view; the last
    // sampling at the saved value would find only the asymptote candidates again.
    const QVector<KwPointOfInterest> keptPoints = m_pointsOfInterest;
    const double step = constant->stepValue();
    const int steps = set->numberOfSteps();
    auto addMember = [&](const QString &value) {
        constant->setValue(value);
        resampleInPlane();
        m_familyMembers.append({value, m_segments, m_pointsOfInterest});
    };
    if (!paintUsable(step) || step == 0.0 || steps <= 0) {
        addMember(constant->valueAtStep(-std::max(0, steps)));
    } else {
        // Counting the members keeps their number at 2N + 1 whatever rounding the sum
        // of the steps would give; the values come from the number texts, so exact.
        for (int j = -steps; j <= steps; ++j)
            addMember(constant->valueAtStep(j));
    }
    constant->setValue(constant->savedValue());
    resampleInPlane();
    m_pointsOfInterest = keptPoints;
}

void KwFunction5::paintFamily(QPainter *painter, QVector<KwGraphMark> &marks, bool fade, double base,
                              double scale, bool plain, bool allDerivatives) const
{
    if (!m_prepared || m_hidden || !m_plane)
        return;
    const KwConstantSet *set = m_options.constantSet();
    const KwConstant *constant = set ? set->constant(set->drawFamilyConstant()) : nullptr;
    const double penPoints = m_options.pen().points();
    if (!constant || m_familyMembers.isEmpty()) {
        paint(painter, marks, 255, penPoints, scale, plain, allDerivatives);
        return;
    }
    // Each member is drawn from its own samples and the marks its sampling found at the
    // member's value.
    const int steps = m_familyMembers.size() / 2;
    for (int k = 0; k < m_familyMembers.size(); ++k) {
        const FamilyMember &member = m_familyMembers.at(k);
        const int n = steps - k;
        int alpha = 255;
        double width = penPoints;
        if (fade && m_familyMembers.size() > 1) {
            const float o = std::pow(float(base), float(std::abs(n)));
            width = penPoints * (0.7 * o + 0.3);
            alpha = qBound(0, int(200 * o + 55), 255);
        }
        paintSamples(painter, marks, member.segments, member.pointsOfInterest, alpha, width, scale, plain,
                     allDerivatives);
    }
}
