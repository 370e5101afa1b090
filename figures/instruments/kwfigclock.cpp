/*
 * Draws an analogue clock inscribed in the square of its control points, with hands set from the
 * time text of the style record. UpdateGeometryInfo derives m_Face from the mapped corners, and
 * the extent, the hit test and the drawing all read that circle, so it has to run after the points
 * change. The time goes through parseTime and the three angle methods to drawHand. drawLine
 * divides page values by the control points' scale, then paints face, marks, numbers, hands and
 * centre dot in that order. Dragging and creation are left to the bounding-square helpers.
 */
#include "figures/instruments/kwfigclock.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"

#include "foundation/marks/kwpointmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/util/kwdrawutil.h"
#include "foundation/util/kwtextutil.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double clockRadiansPerDegree = 0.017453292519943295;
// Length of a curve handle, as a part of the radius, with which a cubic curve follows a quarter of
// a circle.
constexpr double clockCircleHandle = 0.5522847498;
const QString clockDigits = QStringLiteral("0123456789");

// A part of the time; a run of clockDigits too long to be a time reads as 0.
int partOf(const QString &text)
{
    // The limit is tested before the cast, because a double beyond the range of int has no defined
    // conversion.
    const double v = textToNumber(text, false);
    return v >= 0.0 && v < 1e9 ? int(v) : 0;
}

QString leadingDigits(const QString &text)
{
    QString d = text;
    keepLeadingCharsOf(d, clockDigits);
    return d;
}

// The hand at degrees clockwise from 12 o'clock: a narrow triangle whose base, 2w wide,
// lies 3w behind the centre; a line for a half-width of 0.
void drawHand(QPainter *painter, const KwVector &c, double degrees, double length, int w)
{
    const double a = degrees * clockRadiansPerDegree;
    // The y axis points down, hence the minus: 90 degrees gives (1, 0), which is 3 o'clock.
    const KwVector tip = c + KwVector(std::sin(a), -std::cos(a)) * length;
    const KwVector d = tip - c;
    const double l = d.length();
    // A hand of no length also ends here, before the division by l.
    if (w == 0 || l <= 0.0) {
        painter->drawLine(c.toQPointF(), tip.toQPointF());
        return;
    }
    // b runs along the hand and n across it, both w long. With w = 2 the base is 4 wide and lies 6
    // behind the centre.
    const KwVector b = d * (w / l);
    const KwVector n = KwVector(-d.y, d.x) * (w / l);
    QPolygonF hand;
    hand << (c - b * 3.0 + n).toQPointF() << tip.toQPointF() << tip.toQPointF()
         << (c - b * 3.0 - n).toQPointF();
    painter->drawPolygon(hand, Qt::OddEvenFill);
}

} // namespace

KwFigClock::KwFigClock()
{
    // The four corners exist from the start; with fewer, UpdateGeometryInfo and drawLine do
    // nothing.
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setName(QStringLiteral("Clock"));
    setVariables(QStringLiteral("$time"));
    setType(63);
    setGeometry(&m_Face);
    styleRecord()->setTime(QStringLiteral("12:00"));
    styleRecord()->loadDefaults(false);
    setClassName(QStringLiteral("KwFigClock"));
}

void KwFigClock::assign(const KwFigClock &other)
{
    copyFrom(&other);
}

KwFigClock::Time KwFigClock::parseTime(const QString &text)
{
    const QString d = leadingDigits(text);
    QString hours, minutes, seconds;
    if (d == text) {
        // In a text of digits only, the last two are the minutes and the rest the hours. A single
        // digit is taken for both, so "7" is 7:07.
        minutes = text.size() < 2 ? text : text.right(2);
        hours = text.size() < 2 ? text : text.left(text.size() - 2);
    } else {
        hours = d;
        // One character is skipped as the separator, whatever it is: "9:05:30" leaves "05:30",
        // from which the minutes and then the seconds are taken the same way.
        const QString rest = text.mid(d.size() + 1);
        minutes = leadingDigits(rest);
        if (minutes != rest)
            seconds = leadingDigits(rest.mid(minutes.size() + 1));
    }
    Time t;
    t.hours = partOf(hours);
    t.minutes = partOf(minutes);
    t.seconds = partOf(seconds);
    // Long digit runs read as huge numbers: the carries are done by division.
    if (t.seconds > 59) {
        // Seconds carry before minutes and minutes before hours, as each carry can cause the next:
        // 23:59:75 becomes 23:60:15, then 24:00:15, then 0:00:15. Parts stay below 1e9, so the
        // sums fit an int.
        t.minutes += t.seconds / 60;
        t.seconds %= 60;
    }
    if (t.minutes > 59) {
        t.hours += t.minutes / 60;
        t.minutes %= 60;
    }
    t.hours %= 12;
    if (t.hours < 0 || t.minutes < 0 || t.seconds < 0)
        t = Time();
    return t;
}

double KwFigClock::secondAngle(const Time &t)
{
    return 6.0 * t.seconds;
}

double KwFigClock::minuteAngle(const Time &t)
{
    // The hand creeps with the seconds: 15 minutes 30 seconds is 90 + 3 = 93 degrees.
    return 6.0 * t.minutes + 0.1 * t.seconds;
}

double KwFigClock::hourAngle(const Time &t)
{
    // At 9:30 this is 270 + 15 = 285 degrees, halfway between 9 and 10.
    return 30.0 * t.hours + 0.5 * t.minutes + t.seconds / 120.0;
}

QString KwFigClock::variableName(int index) const
{
    return index == 0 ? QStringLiteral("$time") : QString();
}

QString KwFigClock::variableValue(const QString &name) const
{
    if (KwVariableFrame::key(name) == QLatin1String("$time"))
        return styleRecord()->time();
    return QString();
}

GADBase *KwFigClock::newGeometryCopy() const
{
    return new GADCircle(m_Face);
}

QRect KwFigClock::extent(int mode) const
{
    // Built from the circle and not from the corners, so the square stays upright and tight when
    // the clock is turned.
    const KwVector c = m_Face.centre();
    const double r = m_Face.radius();
    const GADRectangle square(c + KwVector(-r, -r), c + KwVector(r, -r), c + KwVector(r, r),
                              c + KwVector(-r, r));
    return frameExtent(square, mode);
}

bool KwFigClock::Near(const KwVector &p, double tolerance) const
{
    // With radius 50 and tolerance 3, distances from 47 to 53 from the centre count; the middle of
    // the face does not.
    return std::fabs((p - m_Face.centre()).length() - m_Face.radius()) <= tolerance;
}

void KwFigClock::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                          bool fromUpdate)
{
    KwFamily::dragBoundingSquare(this, index, point, target, attach, fromUpdate);
}

void KwFigClock::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::placeBoundingSquare(this, point);
}

bool KwFigClock::creationClick()
{
    return KwFamily::advanceBoundingSquare(this);
}

void KwFigClock::UpdateGeometryInfo()
{
    if (controlPoints().size() < 4)
        return;
    // Half of each edge from corner 0 leads to the centre, also in a turned square. Corners (0,
    // 0), (100, 0) and (0, 100) give centre (50, 50) and radius 50.
    const KwVector p0 = mapped(0);
    const KwVector p1 = mapped(1);
    const KwVector p3 = mapped(3);
    m_Face.setCentre(p0 + (p1 - p0) * 0.5 + (p3 - p0) * 0.5);
    m_Face.setRadius((p3 - p0).length() / 2.0);
    KwFigSquareBase::UpdateGeometryInfo();
    setGeometry(&m_Face);
}

KwVector KwFigClock::oppositePoint(int i) const
{
    const int j = 3 - i;
    if (j < 0 || j >= controlPoints().size())
        return KwFigure::oppositePoint(i);
    return controlPoints().mappedPoint(j);
}

QString KwFigClock::shortTemplate() const
{
    return tr("Clock");
}

QString KwFigClock::infoTemplate() const
{
    return tr("$time");
}

void KwFigClock::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                          const KwFigurePage *page) const
{
    if (controlPoints().size() < 4)
        return;
    const double scale = controlPoints().scale();
    const KwEditDataClock &r = *styleRecord();

    // The face through the four side midpoints: the inscribed circle of a square frame.
    KwVector mid[4];
    for (int i = 0; i < 4; ++i)
        mid[i] = (mapped(i) + (mapped((i + 1) % 4) - mapped(i)) * 0.5) * (1.0 / scale);
    const KwVector c = m_Face.centre() * (1.0 / scale);
    const double radius = m_Face.radius() / scale;
    QPainterPath face(mid[0].toQPointF());
    for (int i = 0; i < 4; ++i) {
        const KwVector a = mid[i], b = mid[(i + 1) % 4];
        // b lies a quarter turn after a, so b - c is the direction of the curve at a. Round the
        // origin, a = (0, -10) and b = (10, 0) get the handles (5.52, -10) and (10, -5.52).
        face.cubicTo((a + (b - c) * clockCircleHandle).toQPointF(), (b + (a - c) * clockCircleHandle).toQPointF(),
                     b.toQPointF());
    }
    painter->save();
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    painter->drawPath(face);

    // inner and outer are parts of the radius, and width multiplies the pen's points. skipEvery
    // leaves out the places of the next coarser class; 0 leaves out none.
    struct MarkClass
    {
        bool shown;
        int count;
        int skipEvery;
        double inner;
        double outer;
        double width;
    };
    const MarkClass marks[] = {
        {r.showMinutes(), 60, 5, r.internalMinutes(), r.externalMinutes(), r.minuteTickWidth()},
        {r.showHours(), 12, 3, r.internalHours(), r.externalHours(), r.hourTickWidth()},
        {r.showCardinalHours(), 4, 0, r.internalCardinal(), r.externalCardinal(),
         r.cardinalTickWidth()},
    };
    for (const MarkClass &mark : marks) {
        if (!mark.shown)
            continue;
        KwPen markPen = pen;
        markPen.setPoints(pen.points() * mark.width);
        painter->setPen(markPen.pen());
        // Step 0 points to 6 o'clock.
        for (int i = 0; i < mark.count; ++i) {
            // Minute mark 5 of 60 and hour mark 1 of 12 both lie at 210 degrees, so the minute
            // mark is left out. This holds even while the hour marks are hidden.
            if (mark.skipEvery > 0 && i % mark.skipEvery == 0)
                continue;
            const double a = (180.0 + 360.0 * i / mark.count) * clockRadiansPerDegree;
            const KwVector u(std::sin(a), -std::cos(a));
            painter->drawLine((c + u * (radius * mark.inner)).toQPointF(),
                              (c + u * (radius * mark.outer)).toQPointF());
        }
    }

    if (paintMode(page) != 3 && (r.showCardinalNumbers() || r.showOtherNumbers())) {
        QFont font = r.font();
        // A font set in pixels reports a point size of -1 and keeps its size.
        if (r.renderFlag() && screenScaleRatio > 0.0 && font.pointSizeF() > 0.0)
            font.setPointSizeF(font.pointSizeF() / screenScaleRatio);
        painter->setFont(font);
        painter->setPen(r.fontColor());
        const QFontMetricsF metrics(painter->font());
        for (int hour = 1; hour <= 12; ++hour) {
            const bool cardinal = hour % 3 == 0;
            if (cardinal ? !r.showCardinalNumbers() : !r.showOtherNumbers())
                continue;
            const double a = 30.0 * hour * clockRadiansPerDegree;
            const KwVector u(std::sin(a), -std::cos(a));
            const QString text = QString::number(hour);
            // The number's box stays inside the mark at its hour, with a small gap: a
            // large font moves the numbers inwards instead of over the marks.
            double distance = r.numbersRatio() * radius;
            // The inner end of the mark at this hour, or 0 when its class is hidden; the number
            // then stays at numbersRatio.
            const double mark = cardinal && r.showCardinalHours() ? r.internalCardinal()
                                : (!cardinal && r.showHours() ? r.internalHours() : 0.0);
            if (mark > 0.0) {
                // Half the text box as seen along the direction u: half its height at 12, half its
                // width at 3. With radius 100, a mark from 0.9 and a text 20 high, the 12 stays
                // within 90 - 10 - 2 = 78.
                const double halfExtent = std::fabs(u.x) * metrics.horizontalAdvance(text) / 2
                                          + std::fabs(u.y) * metrics.height() / 2;
                const double gap = std::max(1.0, 0.02 * radius);
                distance = std::min(distance, mark * radius - halfExtent - gap);
            }
            // Without the floor of 0, a large font on a small face would push the number across
            // the centre to the other side.
            const KwVector at = c + u * std::max(0.0, distance);
            drawRotatedText(painter, int(at.x), int(at.y), 0x84, text, 0.0);
        }
    }

    // The marks and numbers have left their own pens set.
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    if (r.showHands()) {
        const Time t = parseTime(r.time());
        // Half-widths are cut to whole units, so on a small face one below 1 becomes 0 and the
        // hand a plain line.
        drawHand(painter, c, hourAngle(t), r.hourHandRatio() * radius,
                 int(r.hourWidthRatio() * radius));
        drawHand(painter, c, minuteAngle(t), r.minuteHandRatio() * radius,
                 int(r.minuteWidthRatio() * radius));
        if (r.showSecondHand())
            drawHand(painter, c, secondAngle(t), r.secondHandRatio() * radius,
                     int(r.secondWidthRatio() * radius));
    }
    // Drawn last and filled at full opacity, so the dot covers the crossing of the hands even with
    // a translucent pen.
    KwPointMark1 dot;
    dot.setPen(pen);
    QColor colour = pen.color();
    colour.setAlpha(255);
    dot.setBrush(QBrush(colour));
    dot.draw(painter, c, 3, 2);
    painter->restore();
}
