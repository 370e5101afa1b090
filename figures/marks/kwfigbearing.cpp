/*
 * Draws a bearing and converts it between geometry and text. Control point 0 is the centre, 1 the
 * end of the bearing line and 2 the end of the north line; the bearing is the clockwise turn from
 * north to the bearing line. bearingAngle works it out from the points and the text methods word
 * it, while setBearing goes the other way and moves point 1. Nothing stores the angle itself, so
 * moving a point changes the text too. Code that moves points calls UpdateGeometryInfo afterwards
 * to refresh the two geometry members.
 */
#include "figures/marks/kwfigbearing.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {
constexpr double bearingDegreesPerRadian = 57.29577951;

// Keeps the direction and sets the length. A zero vector has no direction and gives a zero vector,
// which avoids a division by zero.
KwVector bearingScaled(const KwVector &v, double length)
{
    const double l = v.length();
    return l > 0.0 ? v * (length / l) : KwVector();
}

// Two digits at least, no decimals.
QString bearingDigits(double a)
{
    // The quadrant texts need a leading zero: 5 becomes "05", 45 stays "45".
    const QString text = numberToText(a, 0);
    return a < 10 ? QStringLiteral("0") + text : text;
}

// Clockwise from north in steps of 22.5 degrees. Both the parser and compassPointText compute with
// the index, so the order matters: index 5 is 112.5 degrees, ESE.
const char *const compassPointNames[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                    "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

} // namespace

KwFigBearing::KwFigBearing()
{
    // Set ahead of loadDefaults, so that whatever it loads has the last word.
    styleRecord()->setFont(QFont(QStringLiteral("Times New Roman"), 12));
    styleRecord()->setFontColor(Qt::black);
    styleRecord()->loadDefaults(false);
    setGeometry(&m_Origin);
    setType(52);
    setName(QStringLiteral("Bearing"));
    setVariables(QStringLiteral("$bearing,$true,$compass,$relative"));
    controlPointsRef().resize(3);
    setControlPointCount(3);
    setClassName(QStringLiteral("KwFigBearing"));
}

void KwFigBearing::assign(const KwFigBearing &other)
{
    copyFrom(&other);
}

// These names repeat the list given to setVariables, and variableValue needs a branch for each. An
// index outside 0 to 3 gives a null string.
QString KwFigBearing::variableName(int i) const
{
    static const char *const names[4] = {"$bearing", "$true", "$compass", "$relative"};
    return i >= 0 && i < 4 ? QString::fromLatin1(names[i]) : QString();
}

KwVector KwFigBearing::drawn(int i) const
{
    const double scale = controlPoints().usableScale();
    // Brings a mapped point into display units for drawing and for extent flag 0.
    return mapped(i) * (1.0 / scale);
}

double KwFigBearing::bearingAngle() const
{
    if (controlPoints().size() < 3)
        return noBearing;
    // Both directions are measured from the centre, so the lengths of the two lines do not affect
    // the bearing.
    const KwVector b = controlPoints().position(1) - controlPoints().position(0);
    const KwVector n = controlPoints().position(2) - controlPoints().position(0);
    const double turn = b.angleTo(n);
    // Bearings are whole degrees, halves up: the decimal full turn of angleTo leaves a
    // typed 22.5 (NNE) a hundred-millionth short of its half.
    return roundedForDisplay(turn * bearingDegreesPerRadian, 0);
}

// Moves the end of the bearing line and leaves the north line alone. A non-finite angle or a
// figure with fewer than three points is refused with nothing changed.
bool KwFigBearing::setBearing(double angle)
{
    if (!std::isfinite(angle) || controlPoints().size() < 3)
        return false;
    // Whole turns off; 360 itself stays 360.
    double x = angle;
    // fmod keeps the sign, so negative results get a turn added: -90 becomes 270 and 450 becomes
    // 90. A positive multiple such as 720 ends as 360, not 0.
    if (x < 0.0 || x > 360.0) {
        x = std::fmod(x, 360.0);
        if (x < 0.0)
            x += 360.0;
        if (x == 0.0 && angle > 0.0)
            x = 360.0;
    }
    const KwVector p0 = controlPoints().position(0);
    const double length = (controlPoints().position(1) - p0).length();
    // The north direction is given the present length of the bearing line, so that turning it
    // keeps that length.
    const KwVector n = bearingScaled(controlPoints().position(2) - p0, length);
    // The formula turns against the clock on a page whose y grows downwards, so it is given the
    // rest of the full turn. For 90 degrees t is 270: north (0, -1000) becomes (1000, 0), which is
    // east.
    const double t = (360.0 - x) / bearingDegreesPerRadian;
    const KwVector v(n.x * std::cos(t) + n.y * std::sin(t), n.y * std::cos(t) - n.x * std::sin(t));
    setChanged(true);
    setControlPointPosition(1, p0 + v);
    UpdateGeometryInfo();
    return true;
}

namespace {

// The bearing a text gives in degrees, or -1 for none.
double bearingOfText(const QString &text)
{
    QString t = text;
    // Spaces and the signs typed for degrees are dropped, so "45 o" and "45`" both read as 45. The
    // compass names are in capitals and are not touched by removing the small o.
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('`'));
    t.remove(QLatin1Char('o'));
    if (t.isEmpty())
        return -1;
    // Text made up of digits is a number; a mixture such as "45.5" or "N45E" is refused. Without
    // digits it must match a compass name exactly, capitals included: "SW" is index 10 and gives
    // 225, "sw" gives -1.
    bool digitsOnly = true;
    bool anyDigit = false;
    for (const QChar c : t) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        digitsOnly = digitsOnly && digit;
        anyDigit = anyDigit || digit;
    }
    if (digitsOnly)
        return textToNumber(t, true);
    if (anyDigit)
        return -1;
    for (int k = 0; k < 16; ++k) {
        if (t == QLatin1String(compassPointNames[k]))
            return 22.5 * k;
    }
    return -1;
}

} // namespace

bool KwFigBearing::setBearingFromText(const QString &text)
{
    const double angle = bearingOfText(text);
    // The test comes first because setBearing would accept -1 as an angle and turn it into 359.
    return angle >= 0 && setBearing(angle);
}

// Checks a text without moving the figure, using the same parser as setBearingFromText.
bool KwFigBearing::readsAsBearing(const QString &text)
{
    const double angle = bearingOfText(text);
    return angle >= 0 && std::isfinite(angle);
}

// Takes the direction alone and keeps the north line's length. The bearing line stays where it is,
// so the bearing changes. Unlike ModifyCP this does not emit newNorth, so a receiver of that
// signal may call it without starting another round.
void KwFigBearing::setNorth(const KwVector &direction)
{
    if (controlPoints().size() < 3)
        return;
    const KwVector p0 = controlPoints().position(0);
    const double m = (controlPoints().position(2) - p0).length();
    setChanged(true);
    setControlPointPosition(2, p0 + bearingScaled(direction, m));
    UpdateGeometryInfo();
}

QString KwFigBearing::trueBearingText(double x)
{
    // Pads the whole degrees to three digits: 7 gives "007°", 45 gives "045°".
    QString text = numberToText(x);
    if (x < 10)
        text.prepend(QStringLiteral("00"));
    else if (x < 100)
        text.prepend(QStringLiteral("0"));
    return text + QChar(0x00B0);
}

// Measures from the nearer of north and south towards east or west: 120 gives "S 60°E", 200 gives
// "S 20°W" and 300 gives "N 60°W". The exact quarter turns match none of the open ranges and fall
// through to the plain letters N, E, S and W.
QString KwFigBearing::relativeBearingText(double x)
{
    const QString degree(QChar(0x00B0));
    if (x > 0 && x < 90)
        return QStringLiteral("N ") + bearingDigits(x) + degree + QStringLiteral("E");
    if (x > 90 && x < 180)
        return QStringLiteral("S ") + bearingDigits(180 - x) + degree + QStringLiteral("E");
    if (x > 180 && x < 270)
        return QStringLiteral("S ") + bearingDigits(x - 180) + degree + QStringLiteral("W");
    if (x > 270 && x < 360)
        return QStringLiteral("N ") + bearingDigits(360 - x) + degree + QStringLiteral("W");
    return compassPointText(x);
}

QString KwFigBearing::compassPointText(double x)
{
    // Written as a negated range so that NaN, which fails both comparisons, is caught as well.
    if (!(x >= 0.0 && x <= 360.0))
        return QStringLiteral("Error");
    if (x >= 348.75)
        return QStringLiteral("N");
    // Adding half a step centres each sector on its name: 100 gives 111.25 / 22.5 = 4.9, index 4,
    // E; 102 gives 5.03, index 5, ESE.
    return QString::fromLatin1(compassPointNames[int((x + 11.25) / 22.5) % 16]);
}

QString KwFigBearing::trueBearingText() const
{
    return trueBearingText(bearingAngle());
}

QString KwFigBearing::relativeBearingText() const
{
    return relativeBearingText(bearingAngle());
}

QString KwFigBearing::compassPointText() const
{
    return compassPointText(bearingAngle());
}

QString KwFigBearing::bearingText() const
{
    switch (styleRecord()->bearingStyle()) {
    case 0:
        return trueBearingText();
    case 1:
        return relativeBearingText();
    case 2:
        return compassPointText();
    // Style values are stored unchecked, so an unknown one shows up here as text.
    default:
        return QStringLiteral("Error");
    }
}

QString KwFigBearing::variableValue(const QString &name) const
{
    // Names match regardless of case. $bearing follows the style chosen for the figure, the other
    // three have a fixed form, and an unknown name gives a null string.
    const QString n = name.toLower();
    if (n == QLatin1String("$true"))
        return trueBearingText();
    if (n == QLatin1String("$compass"))
        return compassPointText();
    if (n == QLatin1String("$relative"))
        return relativeBearingText();
    if (n == QLatin1String("$bearing"))
        return bearingText();
    return QString();
}

void KwFigBearing::drawLine(QPainter *painter, const KwPen &pen, const QBrush &,
                            const KwFigurePage *) const
{
    if (!painter || controlPoints().size() < 3)
        return;
    const KwEditDataBearing &d = *styleRecord();
    const KwVector c0 = drawn(0);
    const KwVector c1 = drawn(1);
    const KwVector c2 = drawn(2);
    const KwVector n = c2 - c0;
    const double northLength = n.length();
    // The bearing line and the arc are drawn at half the width, which sets them off from north and
    // the cross.
    KwPen thin = pen;
    thin.setPoints(pen.points() * 0.5);

    painter->setBrush(Qt::NoBrush);
    if (d.showLine()) {
        painter->setPen(thin.pen());
        painter->drawLine(c1.toQPointF(), c0.toQPointF());
    }
    painter->setPen(pen.pen());
    painter->drawLine(c2.toQPointF(), c0.toQPointF());

    KwArrowMark1 mark;
    mark.setPen(pen);
    mark.setSolidColour(pen.pen().color(), 255);

    if (d.showArc()) {
        const double r = d.arcArrowRatio() * northLength;
        const KwVector a = bearingScaled(n, r);
        const KwVector c = bearingScaled(c1 - c0, r);
        // With the bearing along north the two arc ends coincide and there is no arc to draw; a
        // zero radius has none either.
        if (!(std::fabs(a.x - c.x) < 1e-8 && std::fabs(a.y - c.y) < 1e-8) && r > 0.0) {
            // Clockwise on the page from north to the bearing line.
            const double start = a.angle() * bearingDegreesPerRadian;
            double sweep = c.angle() * bearingDegreesPerRadian - start;
            // Qt counts arc angles against the clock, so a clockwise sweep must be negative. From
            // 90 to 0 it is -90; from 90 to 180 the difference of 90 becomes -270.
            while (sweep > 0.0)
                sweep -= 360.0;
            QPainterPath path;
            const QRectF box(c0.x - r, c0.y - r, 2 * r, 2 * r);
            // Moves to the start of the arc first; arcTo alone would join it to the path's origin
            // with a straight line.
            path.arcMoveTo(box, start);
            path.arcTo(box, start, sweep);
            painter->setPen(thin.pen());
            painter->drawPath(path);
            // The head points along the arc at its end.
            const KwVector tip = c0 + c;
            // This direction leads back along the arc, since the mark takes its tip first and then
            // a point behind it. For an arc ending due east, c = (400, 0) gives (0, -400), up the
            // page, where the clockwise arc comes from.
            const KwVector tangent(c.y, -c.x);
            KwArrowMark1 arcMark;
            arcMark.setPen(thin);
            arcMark.setSolidColour(thin.pen().color(), 255);
            arcMark.draw(painter, tip, tip + bearingScaled(tangent, 10.0), d.arcArrowType(),
                         d.arcArrowSize(), false);
        }
    }

    // South is north reversed and east is north turned a quarter, both shortened by the ratio.
    // With n = (0, -1000) and 0.67, s is (0, 670) and e is (670, 0), so the cross turns with the
    // north line.
    const KwVector s = n * -d.crossRatio();
    const KwVector e = KwVector(-n.y, n.x) * d.crossRatio();
    if (d.showCross()) {
        painter->setPen(pen.pen());
        painter->drawLine(c0.toQPointF(), (c0 + s).toQPointF());
        painter->drawLine((c0 + e).toQPointF(), (c0 - e).toQPointF());
    }

    QFont font = d.font();
    if (d.renderFlag() && screenScaleRatio > 0.0 && font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() / screenScaleRatio);
    painter->setFont(font);
    painter->setPen(d.fontColor());
    // Letters stand two thirds of a text height beyond the end of their arm: a height of 15 gives
    // a gap of 10, and an arm of 670 puts its letter at 680.
    const double gap = QFontMetrics(font).size(0, QStringLiteral("N")).height() / 1.5;
    auto letter = [&](const KwVector &v, const char *text) {
        const KwVector at = c0 + bearingScaled(v, v.length() + gap) * (v.length() > 0 ? 1.0 : 0.0);
        drawRotatedText(painter, int(at.x), int(at.y), 0, KwFigure::tr(text), 0.0);
    };
    if (d.showNorth())
        letter(n, "N");
    if (d.showESW() && d.showCross()) {
        letter(s, "S");
        letter(e * -1.0, "W");
        letter(e, "E");
    }

    mark.draw(painter, c2, c0, d.arrowType(), d.arrowSize(), false);
    if (d.showCross()) {
        const int size = int(d.arrowSize() * d.crossRatio());
        mark.draw(painter, c0 + s, c0, d.arrowType(), size, false);
        mark.draw(painter, c0 + e, c0, d.arrowType(), size, false);
        mark.draw(painter, c0 - e, c0, d.arrowType(), size, false);
    }
}

// Besides returning a copy, this switches the figure's own geometry from the centre point to the
// bearing line. That changes the figure, hence the cast in a const method.
GADBase *KwFigBearing::newGeometryCopy() const
{
    auto *self = const_cast<KwFigBearing *>(this);
    self->setGeometry(&self->m_BearingLine);
    return m_BearingLine.clone();
}

QRect KwFigBearing::extent(int flag) const
{
    if ((flag != 0 && flag != 1) || controlPoints().size() < 3)
        return QRect();
    const KwVector c0 = flag == 0 ? drawn(0) : controlPoints().position(0);
    const KwVector c1 = flag == 0 ? drawn(1) : controlPoints().position(1);
    const KwVector c2 = flag == 0 ? drawn(2) : controlPoints().position(2);
    // A fifth more than the north line leaves room for the letters. North can point anywhere, so a
    // full square is taken: a line of 1000 gives a side of 2400.
    const int r = int(1.2 * (c2 - c0).length());
    QRect box(int(c0.x), int(c0.y), 1, 1);
    // The bearing line may reach beyond the square, so its end is added separately, as a one-unit
    // box because QRect ignores a null rectangle when uniting.
    box |= QRect(int(c1.x), int(c1.y), 1, 1);
    box |= QRect(int(c0.x) - r, int(c0.y) - r, 2 * r, 2 * r);
    return box;
}

// The north and bearing lines respond to a click; the cross, the arc and the letters do not.
bool KwFigBearing::Near(const KwVector &p, double tolerance) const
{
    if (controlPoints().size() < 3)
        return false;
    const GADLine north(mapped(0), mapped(2));
    const GADLine bearing(mapped(0), mapped(1));
    return north.isNear(p, tolerance) || bearing.isNear(p, tolerance);
}

KwVector KwFigBearing::oppositePoint(int i) const
{
    // Both lines start at the centre, so their ends have it as the opposite point.
    return (i == 1 || i == 2) ? mapped(0) : mapped(1);
}

void KwFigBearing::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    if (index < 0 || index > 2 || controlPoints().size() < 3)
        return;
    // A move that comes from an update skips both this check and the attaching at the end.
    if (!fromUpdate && !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setChanged(true);
    // Saved before the points move, so that north keeps its direction and length when the centre
    // is dragged: with north (0, -1000), a centre moved to (200, 0) puts the north end at (200,
    // -1000).
    const KwVector north = controlPoints().position(2) - controlPoints().position(0);
    if (index == 2) {
        setControlPointPosition(2, point.snapPosition());
        // Sent after point 2 has moved, so the signal carries the new direction.
        emit newNorth(controlPoints().position(2) - controlPoints().position(0));
    } else {
        setControlPointPosition(index, point.snapPosition());
        setControlPointPosition(2, controlPoints().position(0) + north);
    }
    UpdateGeometryInfo();
    if (!fromUpdate)
        attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigBearing::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    const KwVector p = point->snapPosition();
    setChanged(true);
    if (currentControlPoint() >= 0)
        setControlPointPosition(currentControlPoint(), p);
    if (currentControlPoint() == 0) {
        setControlPointPosition(1, p);
        // The first click also places the north end 1000 units up the page, where y is smaller;
        // the user need not place it.
        setControlPointPosition(2, p + KwVector(0.0, -1000.0));
    } else if (currentControlPoint() == 2) {
        const KwVector a = controlPoints().position(0);
        const KwVector d = controlPoints().position(1) - a;
        const double l2 = d.dot(d);
        // Projects p on the bearing line and clamps it to the segment. From (0, 0) to (100, 0), a
        // p of (150, 40) gives t = 1.5, cut to 1, so the point lands on (100, 0). A line of no
        // length gives t = 0.
        double t = l2 > 0.0 ? (p - a).dot(d) / l2 : 0.0;
        t = std::max(0.0, std::min(1.0, t));
        setControlPointPosition(2, a + d * t);
    }
    UpdateGeometryInfo();
}

bool KwFigBearing::creationClick()
{
    setCurrentControlPoint(currentControlPoint() + 1);
    // The figure is complete once the centre and the end of the bearing line are set, because
    // setCreationPoint has already given point 2 a position.
    if (currentControlPoint() == 2) {
        UpdateGeometryInfo();
        return true;
    }
    return false;
}

void KwFigBearing::UpdateGeometryInfo()
{
    if (controlPoints().size() < 2)
        return;
    // Both members are refreshed because the figure's geometry may point to either, depending on
    // whether newGeometryCopy has run.
    m_Origin.setPoint(mapped(0));
    m_BearingLine = GADLine(mapped(0), mapped(1));
}

QString KwFigBearing::shortTemplate() const
{
    return KwFigure::tr("Bearing");
}

QString KwFigBearing::infoTemplate() const
{
    // variableValue answers this name with the bearing in the figure's own style.
    return QStringLiteral("$bearing");
}

void registerBearingFigures()
{
    static const KwFigureKind kinds[] = {
        {KwFigureType::Bearings, "KwFigBearing", makeKind<KwFigBearing>, KwFigureKind::Plain, 0,
         &showPropertiesOf<KwFigBearing>, {"toolBearings", KW_TOOL_TEXT("Bearings"), nullptr, KwToolGroup::Angle}},
    };
    GADFactory::registerKinds(kinds);
}
