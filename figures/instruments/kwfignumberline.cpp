/*
 * Draws a single axis with up to three intervals that were typed as text. layOut reads the texts
 * into m_Intervals, takes the direction from the frame's shape, carries the record's settings into
 * m_Options and lays out m_Plane with them. drawLine and the point snapping then work from those
 * members, so a change to the record shows once layOut has run again. planePoint hides the
 * direction: callers pass a value along the line and an offset across it, and it swaps them for a
 * vertical line.
 */
#include "figures/instruments/kwfignumberline.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/kwunitvariable.h"
#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/kwaoptionarray.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/units/kwlength.h"
#include "foundation/util/kwdrawutil.h"

#include "graph/plane/kwaxis5.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int numberLineType = 59;
// The bound kinds serve as mark styles as well: drawBounds hands them unchanged to KwArrowMark1,
// so their numbers have to suit both uses.
constexpr int lineUnboundedEnd = KwParameterRange::InitialEnd;
constexpr int lineClosedEnd = KwParameterRange::ClosedEnd;
constexpr int lineOpenEnd = KwParameterRange::OpenEnd;
// Bracket texts are centred on their point.
constexpr int bracketTextFlags = 0x84;
// The plane lays itself out again while an axis band changes, at most this often.
constexpr int lineLayoutRounds = 5;

// Changes its own copy, so the pen the colour came from keeps its alpha.
QColor lineWithAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// The size of a typed tick step: its sign says nothing on a line that runs from its
// minimum to its maximum, and the axis draws no ticks for a step below zero. "-5"
// becomes "5" and "-pi/4" "pi/4" (the axis reads the text for its kind of step); any
// other text that reads as a negative number becomes the number's size.
QString stepSizeText(const QString &typed)
{
    const double value = textToNumber(typed, true);
    if (!std::isfinite(value) || value == emptyValue || value >= 0)
        return typed;
    const QString trimmed = typed.trimmed();
    // Cutting the sign off keeps the typed form, such as a multiple of pi. U+2212 is the
    // typographic minus sign.
    if (trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QChar(0x2212))) {
        const QString rest = trimmed.mid(1).trimmed();
        // The remainder must read as exactly the opposite number. If "-5+2" reads as -3, its
        // remainder "5+2" reads as 7, so the text is dropped and "3" is returned instead.
        if (textToNumber(rest, true) == -value)
            return rest;
    }
    return numberToText(-value);
}

// An unreadable or empty step comes back as it was read, so the caller has to test for it before
// dividing.
double stepSize(const QString &typed)
{
    const double value = textToNumber(typed, true);
    return std::isfinite(value) && value != emptyValue ? std::fabs(value) : value;
}
} // namespace

KwFigNumberLine::KwFigNumberLine()
{
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setType(numberLineType);
    setName(QStringLiteral("NumberLine"));
    setVariables(QStringLiteral("$f1,$f2,$f3"));
    setClassName(QStringLiteral("KwFigNumberLine"));
    m_Options.setDefaults(0, QStringLiteral("KwG"));
    m_Options.loadSettings(QStringLiteral("KwG Axes"));
    // The steps come from the record's texts in applyAxisOptions, so the automatic ones are
    // switched off here.
    for (KwOptionAxis5 *axis : {&m_Options.xOpt(), &m_Options.yOpt()}) {
        axis->setNotateEnd({});
        axis->setAutoMajor(false);
        axis->setAutoMinor(false);
    }
    m_Options.xOpt().setZeroAnchored(false);
    styleRecord()->loadDefaults(false);
    // Comes last because the layout it triggers reads the record that loadDefaults has just
    // filled.
    UpdateGeometryInfo();
}

void KwFigNumberLine::assign(const KwFigNumberLine &other)
{
    copyFrom(&other);
}

QRect KwFigNumberLine::frameRect() const
{
    if (controlPoints().size() < 4)
        return QRect();
    // Corners 0 and 2 lie opposite each other, and normalized() accepts them in either order. With
    // too few points the empty rectangle above makes layOut and drawLine stop early.
    const QPointF a = KwFamily::displayPoint(controlPoints(), 0);
    const QPointF b = KwFamily::displayPoint(controlPoints(), 2);
    return QRect(QPoint(int(a.x()), int(a.y())), QPoint(int(b.x()), int(b.y()))).normalized();
}

void KwFigNumberLine::applyAxisOptions()
{
    const KwEditDataNumberLine &d = *styleRecord();
    // The plane has two axes, but a number line shows one. The settings go to the axis along the
    // line; the spare one stays hidden and just gives the offsets a scale.
    KwOptionAxis5 &used = m_Horizontal ? m_Options.xOpt() : m_Options.yOpt();
    KwOptionAxis5 &spare = m_Horizontal ? m_Options.yOpt() : m_Options.xOpt();
    m_Options.setShowOriginStyle(m_Horizontal ? 2 : 3);
    used.setMax(d.max());
    used.setMin(d.min());
    used.setMajor(stepSizeText(d.major()));
    used.setMinor(stepSizeText(d.minor()));
    used.setReverseScale(d.reverseAxis());
    used.setShowAxis(d.showAxis());
    used.setShowScale(d.showScale());
    used.setShowTicks(d.showTicks());
    used.setAllowBreakScale(d.allowBreakScale());
    used.setBreakType(d.breakType());
    used.setShowTickAtZero(true);
    // A fixed range of -1 to 1 across the line, which is what the offsets of 0.85 and -0.85 in
    // offsetOf are measured in.
    spare.setMax(QStringLiteral("1"));
    spare.setMin(QStringLiteral("-1"));
    spare.setMajor(QStringLiteral("1"));
    spare.setMinor(QStringLiteral("1"));
    // False is passed on from scale to ticks to axis, so the three lines must stay in this order.
    spare.setShowScale(false);
    spare.setShowTicks(spare.showScale());
    spare.setShowAxis(spare.showTicks());
    QFont font = d.font();
    // Works on a copy of the font. A font sized in pixels reports a point size of -1 and is left
    // alone. A 12 point font at a ratio of 1.5 becomes 8 points.
    if (d.renderFlag() && screenScaleRatio > 0.0 && font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() / screenScaleRatio);
    const KwPen pen = drawingPen();
    for (KwOptionAxis5 *axis : {&used, &spare}) {
        // The typed range is the range shown.
        axis->setAutoMax(false);
        axis->setAutoMin(axis->autoMax());
        axis->setScaleFont(font);
        axis->setScaleColor(d.fontColor());
        axis->setAxisPen(pen);
        axis->setMajorTickPen(pen);
        axis->setMinorTickPen(pen);
        axis->setShowNegativeArrow(d.showNegativeArrow());
        axis->setShowPositiveArrow(d.showPositiveArrow());
        // Without arrow heads the scale needs no extra room at its ends.
        if (!d.showNegativeArrow() && !d.showPositiveArrow())
            axis->setExpandScaleForArrows(false);
    }
    m_Options.grid().setShowGrid(false);
    m_Options.setScaleRestriction(d.fixed() ? 2 : 0);
}

KwVector KwFigNumberLine::planePoint(double v, double o) const
{
    return m_Horizontal ? m_Plane.toScreen(v, o) : m_Plane.toScreen(o, v);
}

double KwFigNumberLine::offsetOf(int i) const
{
    // Offset intervals lie on three levels: the first on the axis, the second and third close to
    // the two edges of the spare range. Without offsets they share the axis.
    if (!styleRecord()->offsetLines())
        return 0.0;
    return i == 1 ? 0.85 : i == 2 ? -0.85 : 0.0;
}

void KwFigNumberLine::drawFill(QPainter *, const KwPen &, const QBrush &) const
{
}

void KwFigNumberLine::layOut()
{
    if (controlPoints().size() < 4)
        return;
    KwEditDataNumberLine &d = *styleRecord();
    // A text is parsed again when it differs from the one last read; empty texts are read each
    // time.
    for (int i = 0; i < 3; ++i) {
        if (m_Intervals[i].text != d.entered(i) || d.entered(i).isEmpty())
            m_Intervals[i].read(d.entered(i));
    }
    const QRect rect = frameRect();
    if (rect.width() <= 0 && rect.height() <= 0)
        return;
    // Has to be set before applyAxisOptions, which chooses the axis by it. A square frame counts
    // as vertical.
    m_Horizontal = rect.height() < rect.width();
    applyAxisOptions();
    if (d.fixed()) {
        KwLength length(measurementLengthUnit());
        length.setText(d.scale());
        const double unit = length.value();
        // A length that cannot be read or is not positive leaves the measurement already held in
        // m_Options, though the fixed restriction still applies.
        if (std::isfinite(unit) && unit > 0 && unit < emptyValue) {
            // Both axes get the same measurement because either may be the one along the line.
            m_Options.setXScaleMeasurement(unit);
            m_Options.setYScaleMeasurement(unit);
        }
        m_Options.setScaleRestriction(2);
    }
    // Layout needs font metrics but has no drawing painter at this point, so it measures on an
    // image.
    QImage device = KwFamily::measuringDevice();
    QPainter measuring(&device);
    int rounds = 0;
    while (m_Plane.layoutWithOptions(rect, &m_Options, &measuring) && ++rounds < lineLayoutRounds) {
    }
    m_Plane.setUpAxesForDrawing(false);
}

void KwFigNumberLine::drawLine(QPainter *painter, const KwPen &, const QBrush &, const KwFigurePage *page) const
{
    if (!painter || controlPoints().size() < 4)
        return;
    const KwEditDataNumberLine &d = *styleRecord();
    const QRect rect = frameRect();
    if (rect.width() <= 0 && rect.height() <= 0)
        return;
    painter->save();
    m_Plane.drawBackground(painter);
    // drawSegments and drawBounds dereference the axis along the line, so they must not run
    // without it.
    if (paintMode(page) == 0 && (m_Horizontal ? m_Plane.xAxis() : m_Plane.yAxis())) {
        // Segments first, bounds in a second pass: otherwise a later interval's segment could run
        // over an earlier one's circle.
        for (int i = 0; i < 3; ++i)
            if (!d.entered(i).isEmpty())
                drawSegments(painter, i);
        for (int i = 0; i < 3; ++i)
            if (!d.entered(i).isEmpty())
                drawBounds(painter, i);
    }
    m_Plane.drawAxes(painter, false, false);
    painter->restore();
}

void KwFigNumberLine::drawSegments(QPainter *painter, int i) const
{
    const KwEditDataNumberLine &d = *styleRecord();
    const KwParameterRange &range = m_Intervals[i].range;
    KwPen pen = d.graphPen(i);
    QPen qpen = pen.pen();
    // With brackets the segment has to end exactly at its bound; with circles the rounded end
    // disappears under the mark.
    qpen.setCapStyle(d.useCircles() ? Qt::RoundCap : Qt::FlatCap);
    // Intervals without offsets lie on top of each other, and a partly transparent line lets an
    // overlap show.
    if (!d.offsetLines())
        qpen.setColor(lineWithAlpha(qpen.color(), 160));
    KwPen linePen = pen;
    linePen.setColor(qpen.color());
    KwArrowMark1 arrow;
    arrow.setPen(linePen);
    arrow.setSolidColour(d.graphPen(i).color(), 255);
    // The head grows once the pen is wider than 4 points: size 10 stays 10 at 2 points and becomes
    // 15 at 6.
    const int size = int(d.arrowSize() * std::max(pen.points() / 4, 1.0));
    const double o = offsetOf(i);
    const KwAxis5 &axis = m_Horizontal ? *m_Plane.xAxis() : *m_Plane.yAxis();
    // The two graph ends are sorted here, since clamp needs the smaller limit first.
    const double g0 = std::min(axis.graphMinimum(), axis.graphMaximum());
    const double g1 = std::max(axis.graphMinimum(), axis.graphMaximum());
    // Keeps a segment inside the axis: on a scale from -10 to 10, an interval up to 25 is drawn to
    // 10.
    auto held = [&](double v) { return std::isfinite(v) ? std::clamp(v, g0, g1) : g0; };
    auto segment = [&](double a, double b, bool headAtA, bool headAtB) {
        const KwVector p = planePoint(held(a), o), q = planePoint(held(b), o);
        painter->setPen(qpen);
        painter->drawLine(p.toQPointF(), q.toQPointF());
        if (headAtA)
            arrow.draw(painter, p, q, 1, size, false);
        if (headAtB)
            arrow.draw(painter, q, p, 1, size, false);
    };
    // One excluded value means the whole line in both directions; drawBounds marks the gap on top
    // of it.
    if (range.hasExcluded) {
        segment(g0, g1, true, true);
        return;
    }
    const bool openBelow = range.lowerEnd == lineUnboundedEnd;
    const bool openAbove = range.upperEnd == lineUnboundedEnd;
    // On a scale from -10 to 10, x < 2 becomes a segment from -10 to 2 with a head at -10. An
    // interval unbounded both ways passes through both this branch and the next.
    if (openBelow)
        segment(g0, range.maximum, true, false);
    if (openAbove)
        segment(range.minimum, g1, false, true);
    // Reversed bounds draw nothing; equal bounds give a segment of no length.
    if (!openBelow && !openAbove && range.minimum <= range.maximum)
        segment(range.minimum, range.maximum, false, false);
}

void KwFigNumberLine::drawBounds(QPainter *painter, int i) const
{
    const KwEditDataNumberLine &d = *styleRecord();
    const KwParameterRange &range = m_Intervals[i].range;
    const KwPen &graphPen = d.graphPen(i);
    const double w = graphPen.points();
    QPen textPen = graphPen.pen();
    textPen.setCapStyle(Qt::RoundCap);
    if (!d.offsetLines())
        textPen.setColor(lineWithAlpha(textPen.color(), 160));
    painter->setPen(textPen);
    KwPen outline = graphPen;
    // A third of the line's width keeps the ring thinner than the segment, but at least one point
    // wide.
    outline.setPoints(std::max(w / 3, 1.0));
    // Follows the pen width like the arrow heads: size 6 stays 6 up to 4 points and becomes 9 at
    // 6. The bracket font is sized from the result, so both kinds of mark grow together.
    const int s = int(d.circleSize() * std::max(w / 4, 1.0));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(3.0 * s);
    painter->setFont(font);
    const double a = QFontMetricsF(font, painter->device()).averageCharWidth();
    const double angle = m_Horizontal ? 0.0 : 270.0;
    const double o = offsetOf(i);
    const KwAxis5 &axis = m_Horizontal ? *m_Plane.xAxis() : *m_Plane.yAxis();
    const double g0 = std::min(axis.graphMinimum(), axis.graphMaximum());
    const double g1 = std::max(axis.graphMinimum(), axis.graphMaximum());
    // Unlike the segments, a bound outside the visible range is left out, not moved to the edge,
    // where it would mark a wrong value.
    auto shown = [&](double v) { return std::isfinite(v) && v >= g0 && v <= g1; };
    auto circle = [&](double v, int style) {
        KwArrowMark1 mark;
        mark.setPen(outline);
        // Styles other than 6 are filled with opaque white, so the segment does not show inside an
        // open circle.
        mark.setSolidColour(style == 6 ? graphPen.color() : QColor(Qt::white), 255);
        const KwVector p = planePoint(v, o);
        mark.draw(painter, p, p - KwVector(1, 0), style, s, false);
        painter->setPen(textPen);
    };
    auto bracket = [&](double v, double dx, const QString &text) {
        const KwVector p = planePoint(v, o);
        painter->setPen(textPen);
        drawRotatedText(painter, int(p.x + dx), int(p.y), bracketTextFlags, text, angle);
    };
    if (range.hasExcluded) {
        if (!shown(range.excluded))
            return;
        if (d.useCircles()) {
            circle(range.excluded, 7);
        } else {
            // Turned outwards as ")(", a quarter of a character to each side of the value, the
            // brackets leave a gap at the excluded point.
            bracket(range.excluded, -a / 4, QStringLiteral(")"));
            bracket(range.excluded, a / 4, QStringLiteral("("));
        }
        return;
    }
    const int ends[2] = {range.lowerEnd, range.upperEnd};
    const double values[2] = {range.minimum, range.maximum};
    for (int k = 0; k < 2; ++k) {
        const int kind = ends[k];
        // Unbounded ends get no mark here, as drawSegments has given them arrow heads.
        if ((kind != lineClosedEnd && kind != lineOpenEnd) || !shown(values[k]))
            continue;
        if (d.useCircles())
            circle(values[k], kind);
        else if (k == 0)
            bracket(values[k], a / 5, kind == lineOpenEnd ? QStringLiteral("(") : QStringLiteral("["));
        else
            bracket(values[k], 0, kind == lineOpenEnd ? QStringLiteral(")") : QStringLiteral("]"));
    }
}

void KwFigNumberLine::collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points, int complexity)
{
    if (!KwAOptionArray::instance().isOffered(KwAOptionArray::PointOnFigure, complexity)
        || !(m_Horizontal ? m_Plane.xAxis() : m_Plane.yAxis()))
        return;
    // The pointer comes in the control points' units; dividing by the scale gives the plane's
    // coordinates, and the snap position is multiplied back below.
    const double scale = controlPoints().usableScale();
    const KwVector world = m_Plane.toWorld(QPointF(p.x / scale, p.y / scale), false);
    double v = m_Horizontal ? world.x : world.y;
    const double step = stepSize(styleRecord()->minor());
    if (!std::isfinite(v) || v == emptyValue)
        return;
    // With a step of 0.25, 1.37 is 5.48 steps, rounded to 5 and so to 1.25. Without a usable step
    // the value stays unsnapped.
    if (step > 0 && std::isfinite(step) && step != emptyValue)
        v = std::round(v / step) * step;
    // Offset 0 puts the point on the axis itself, even while the intervals are drawn beside it.
    const KwVector at = planePoint(v, 0);
    if (!std::isfinite(at.x) || at.x == emptyValue)
        return;
    GADAttractedPoint point;
    point.setFigure1(this);
    point.setFigure2(nullptr);
    point.copyKindEntry(KwAOptionArray::PointOnFigure);
    point.setSnapPosition(at * scale);
    point.editDependency().setLevel(KwLL_ONFIGURE);
    point.editDependency().setParentID1(int(uniqueId()));
    // The value on the line is stored with the link, next to the figure's id.
    point.editDependency().editParameter().setD1(v);
    points.append(point);
}

KwVector KwFigNumberLine::pointAtParameter(KwParameter) const
{
    // A point on the line keeps its place: the update takes no position of (0, 0).
    return KwVector(0, 0);
}

void KwFigNumberLine::UpdateGeometryInfo()
{
    if (controlPoints().size() < 4)
        return;
    // Works on copies of the mapped corners, so widening a flat frame leaves the control points
    // unchanged.
    KwVector c[4] = {mappedCorner(0), mappedCorner(1), mappedCorner(2), mappedCorner(3)};
    // Corners 2 and 3 move together, as do 1 and 2 below, which keeps the frame rectangular.
    if (c[0].y == c[2].y) {
        c[2].y += 1;
        c[3].y += 1;
    }
    if (c[0].x == c[1].x) {
        c[1].x += 1;
        c[2].x += 1;
    }
    filledFrameRef().setCorners(c[0], c[1], c[2], c[3]);
    layOut();
}

QString KwFigNumberLine::variableValue(const QString &name) const
{
    // The interval names are lower case, so the lowered key matches "$F1" as well. Other names are
    // passed on in their typed form.
    const QString key = name.toLower();
    for (int i = 0; i < 3; ++i) {
        if (key == intervalVariableName(i))
            return styleRecord()->entered(i);
    }
    return unitVariableText(name);
}

QString KwFigNumberLine::intervalVariableName(int i)
{
    // Index 0 gives "$f1"; an index outside 0 to 2 gives a null string, not a name.
    return i >= 0 && i < 3 ? QStringLiteral("$f%1").arg(i + 1) : QString();
}

QString KwFigNumberLine::shortTemplate() const
{
    return QString();
}

QString KwFigNumberLine::infoTemplate() const
{
    return QString();
}
