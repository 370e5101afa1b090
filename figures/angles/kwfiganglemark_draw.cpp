/*
 * Paints an angle mark from the control points, arms and angle held by the figure, and changes
 * none of them. drawLine decides whether there is a mark to show, lets a right angle take
 * precedence over the mark type, and otherwise combines arcs, ticks, a rhombus, a point or a label
 * according to that type. The helpers paint in widget coordinates: widgetPoint returns mapped
 * points, while the arms are in stored units and still need scaling. The arms and angle must
 * therefore have been set, by UpdateGeometryInfo or setShownArms, before painting.
 */
#include "figures/angles/kwfiganglemark.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwfigurelabel.h"
#include "figures/gad/gadanglearc.h"

#include "foundation/marks/kwpointmark1.h"
#include "foundation/units/kwangletext.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <cmath>

namespace {
constexpr double radiansToDegrees = 57.29577951;

KwVector widgetPoint(const KwControlPointArray &points, int i)
{
    return KwVector(KwFamily::displayPoint(points, i));
}

// Widget units per stored unit, used to scale the arms. A scale of 20 gives 0.05, so an arm of
// 1000 becomes 50. Scales below 0.05, zero and negative ones included, give 1.0, which avoids a
// division by zero or an enormous mark.
double widgetFactor(const KwControlPointArray &points)
{
    return points.scale() < 0.05 ? 1.0 : 1.0 / points.scale();
}

// The outline closed through the vertex and filled when the brush has a style, else an
// open polyline.
void drawOutline(QPainter *painter, QPolygonF outline, const QPointF &vertex, const KwPen &pen,
                 const QBrush &brush)
{
    painter->save();
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    if (brush.style() != Qt::NoBrush) {
        // Appending the vertex makes the polygon run along both arms, so the pen strokes those two
        // sides as well. The outline is a by-value copy, so the caller's polygon stays as it was.
        outline.append(vertex);
        painter->drawPolygon(outline, Qt::OddEvenFill);
    } else {
        painter->drawPolyline(outline);
    }
    painter->restore();
}

} // namespace

// Needs two control points for the preview line and three for a finished mark. Paint mode 3 draws
// nothing.
void KwFigAngleMark::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                              const KwFigurePage *page) const
{
    if (!painter || paintMode(page) == 3 || controlPoints().size() < 2)
        return;
    // A mark of three points is drawn while it is active, whatever its last update found.
    const bool valid = controlPoints().size() >= 3 ? m_Active : m_Valid;
    const KwVector o = widgetPoint(controlPoints(), 0);
    const KwVector s = widgetPoint(controlPoints(), 1);
    // While the vertex is still unplaced, an active figure shows just a line from point 1 to the
    // vertex. An inactive one shows nothing.
    if (!(valid && m_Placed)) {
        if (m_Active) {
            painter->save();
            painter->drawLine(s.toQPointF(), o.toQPointF());
            painter->restore();
        }
        return;
    }
    if (controlPoints().size() < 3)
        return;
    const KwEditDataAngle &r = *styleRecord();
    const bool reduce = r.renderFlag();
    // Tested before the mark type, so a right angle gets its square whichever style the record
    // holds, and no label.
    if (m_RightAngle) {
        drawRightAngle(painter, pen, brush);
        return;
    }
    switch (r.markType()) {
    case 0: {
        KwPointMark1 mark;
        mark.setPen(pen);
        QColor fill = pen.pen().color();
        // The point is filled opaque even when the pen colour is translucent.
        fill.setAlpha(255);
        mark.setBrush(QBrush(fill, Qt::SolidPattern));
        painter->save();
        mark.draw(painter, s, r.pointType(), r.markSize());
        painter->restore();
        break;
    }
    case 1:
        drawArc(painter, pen, brush, 1.0, false);
        break;
    case 2:
        drawArc(painter, pen, brush, 1.0, true);
        break;
    case 3:
    case 5:
        drawLabel(painter, reduce);
        break;
    case 4:
    case 6:
    case 7:
    case 8:
        drawLabel(painter, reduce);
        drawArc(painter, pen, brush, 1.0, false);
        break;
    case 9:
        drawRhombus(painter, pen, brush);
        break;
    case 10:
        drawArc(painter, pen, brush, 1.0, false);
        drawTick(painter, pen, 0.0);
        break;
    case 11:
        drawArc(painter, pen, brush, 1.0, false);
        // Two ticks at 0.1 radian either side of the bisector. With a radius of 50 they stand
        // about 10 apart where they cross the arc.
        drawTick(painter, pen, 0.1);
        drawTick(painter, pen, -0.1);
        break;
    case 12:
        drawArc(painter, pen, brush, 1.0, false);
        drawTick(painter, pen, 0.0);
        drawTick(painter, pen, 0.12);
        drawTick(painter, pen, -0.12);
        break;
    case 13:
        drawArc(painter, pen, brush, 1.0, false);
        drawArc(painter, pen, brush, 0.8, false);
        break;
    case 14:
        drawArc(painter, pen, brush, 1.0, false);
        drawArc(painter, pen, brush, 1.2, false);
        drawArc(painter, pen, brush, 0.8, false);
        break;
    default:
        break;
    }
}

// Draws one arc, or a sector when filled, at factor times the arm length. Factors such as 0.8 and
// 1.2 give the concentric arcs of the double and triple styles.
void KwFigAngleMark::drawArc(QPainter *painter, const KwPen &pen, const QBrush &brush,
                             double factor, bool filled) const
{
    const double k = widgetFactor(controlPoints());
    const KwVector o = widgetPoint(controlPoints(), 0);
    const KwVector s = widgetPoint(controlPoints(), 1);
    const KwVector p1 = o + m_Arm1 * (factor * k);
    const KwVector p2 = o + m_Arm2 * (factor * k);
    const KwVector a1 = p1 - o;
    const KwVector a2 = p2 - o;
    if (a1.length() <= 0.0 || a2.length() <= 0.0)
        return;
    // The arc runs anticlockwise from start to end; it takes the side of S.
    const double toS = a1.angleTo(s - o);
    // With P1 at 0 degrees, P2 at 90 and S at 45, toS is less than toP2 and the arc runs from P1
    // to P2. With S at 225 the ends swap, and the arc sweeps 270 degrees from P2 round to P1. An S
    // without a direction from the vertex counts as the first case.
    const double toP2 = a1.angleTo(a2);
    const bool fromP1 = toS < toP2 || toS == KwVector::noDirection;
    const KwVector start = fromP1 ? p1 : p2;
    const KwVector end = fromP1 ? p2 : p1;
    if (filled) {
        const double r = a1.length();
        const double startDegrees = (start - o).angle() * radiansToDegrees;
        double sweep = (start - o).angleTo(end - o);
        if (sweep == KwVector::noDirection)
            return;
        QPainterPath sector(o.toQPointF());
        // arcTo takes degrees, positive anticlockwise, and joins the path's starting point, the
        // vertex, to the start of the arc. closeSubpath then adds the second straight side.
        sector.arcTo(QRectF(o.x - r, o.y - r, 2 * r, 2 * r), startDegrees, sweep * radiansToDegrees);
        sector.closeSubpath();
        QBrush fill = brush;
        // A sector without a brush would be only an outline, so it takes the pen colour at about
        // half opacity.
        if (fill.style() == Qt::NoBrush) {
            QColor colour = pen.pen().color();
            colour.setAlpha(128);
            fill = QBrush(colour, Qt::SolidPattern);
        }
        painter->save();
        painter->setPen(pen.pen());
        painter->setBrush(fill);
        painter->drawPath(sector);
        painter->restore();
        return;
    }
    // Value 1 is the head pointing clockwise and 2 the one pointing anticlockwise,
    // whichever way the arc runs from P1 to P2.
    const int arrows = styleRecord()->arcArrows();
    // S lies less than half a turn anticlockwise from P1 exactly when P1 is the arc's start, given
    // that S is on the bisector. Value 1 then puts the head at the start and value 2 at the end,
    // for reflex arcs too.
    const bool p1First = toS < 3.1415927;
    bool headAtP1 = arrows == 3 || (arrows == 1 && p1First) || (arrows == 2 && !p1First);
    bool headAtP2 = arrows == 3 || (arrows == 2 && p1First) || (arrows == 1 && !p1First);
    const bool headAtStart = fromP1 ? headAtP1 : headAtP2;
    const bool headAtEnd = fromP1 ? headAtP2 : headAtP1;
    // paintGuideShape picks its ends by the sweep; turn the wanted ends into its code.
    const bool reflex = (start - o).angleTo(end - o) >= 3.14159265358979;
    // A head at the start alone is code 1 for a sweep of 90 degrees but code 2 for one of 270.
    // Both heads are code 3 either way.
    int code = 0;
    if (headAtStart && headAtEnd)
        code = 3;
    else if (headAtStart)
        code = reflex ? 2 : 1;
    else if (headAtEnd)
        code = reflex ? 1 : 2;
    paintGuideShape(painter, pen.pen(), o, start, end, code, 3, styleRecord()->markSize());
}

void KwFigAngleMark::drawRightAngle(QPainter *painter, const KwPen &pen, const QBrush &brush) const
{
    const double k = widgetFactor(controlPoints());
    const KwVector o = widgetPoint(controlPoints(), 0);
    const KwVector s = widgetPoint(controlPoints(), 1);
    // Sides of 1/sqrt(2) of the arm give a square whose diagonal equals the arm length, so its far
    // corner falls on S. Arms of 1000 give sides of about 707.
    const KwVector bs = m_Arm1 * (0.707106781 * k);
    const KwVector cs = m_Arm2 * (0.707106781 * k);
    QPolygonF outline;
    if (styleRecord()->quadrant() > 0) {
        outline << (o + bs).toQPointF() << s.toQPointF() << (o + cs).toQPointF();
    } else {
        // The outline goes round the other three quarters instead. With bs along +x and cs along
        // +y, it passes from +x through the corners (+,-), S at (-,-) and (-,+) to +y, leaving out
        // the quarter between the arms.
        outline << (o + bs).toQPointF() << (o + bs - cs).toQPointF() << s.toQPointF()
                << (o + cs - bs).toQPointF() << (o + cs).toQPointF();
    }
    drawOutline(painter, outline, o.toQPointF(), pen, brush);
}

void KwFigAngleMark::drawRhombus(QPainter *painter, const KwPen &pen, const QBrush &brush) const
{
    const KwVector o = widgetPoint(controlPoints(), 0);
    const KwVector s = widgetPoint(controlPoints(), 1);
    // The arms' sum is the diagonal of the rhombus they span. It is zero when they point in
    // opposite directions, and then there is no rhombus to draw.
    const double sum = (m_Arm1 + m_Arm2).length();
    if (!(sum > 0.0))
        return;
    // A widget length over a stored one, so c already includes the scale. Arms of 1000 at 60
    // degrees sum to about 1732; with S 50 away, c is about 0.0289 and the side corners lie about
    // 28.9 from the vertex.
    const double c = (s - o).length() / sum;
    QPolygonF outline;
    outline << (o + m_Arm1 * c).toQPointF() << s.toQPointF() << (o + m_Arm2 * c).toQPointF();
    drawOutline(painter, outline, o.toQPointF(), pen, brush);
}

void KwFigAngleMark::drawTick(QPainter *painter, const KwPen &pen, double rotation) const
{
    const KwVector o = widgetPoint(controlPoints(), 0);
    const KwVector v = widgetPoint(controlPoints(), 1) - o;
    const double c = std::cos(rotation);
    const double sn = std::sin(rotation);
    // The vector from the vertex to S, turned by rotation radians. The tick covers 0.8 to 1.2 of
    // its length, so it crosses the arc: from 40 to 60 for a radius of 50.
    const KwVector turned(v.x * c - v.y * sn, v.y * c + v.x * sn);
    painter->save();
    painter->setPen(pen.pen());
    painter->drawLine((o + turned * 0.8).toQPointF(), (o + turned * 1.2).toQPointF());
    painter->restore();
}

bool KwFigAngleMark::labelContent(QString &text, int &mode) const
{
    const KwEditDataAngle &r = *styleRecord();
    switch (r.markType()) {
    case 3:
    case 4:
    case 8:
        text = r.text();
        // A backquote typed in the label is shown as a degree sign. Only this copy changes; the
        // record keeps the typed text.
        text.replace(QChar(0x60), QChar(0xB0));
        mode = r.textType();
        break;
    case 5:
    case 6:
    case 7:
        // An unknown angle type shows no label. Type 0 gives plain text, the other two an
        // equation.
        if (r.angleType() < 0 || r.angleType() > 2)
            return false;
        text = angleToText(m_Angle, r.angleType(), r.decimalPlaces());
        mode = r.angleType() == 0 ? 0 : 1;
        break;
    default:
        return false;
    }
    return !text.isEmpty() && mode >= 0 && mode <= 2;
}

QFont KwFigAngleMark::labelFont(bool reduceFont, const QPaintDevice *device) const
{
    QFont font = styleRecord()->font();
    if (reduceFont && device) {
        // On a 600 dpi device the ratio is 6.25, so 12 points become 1.92. A font set in pixels
        // reports a point size of -1 and is left alone.
        const double ratio = device->logicalDpiX() / 96.0;
        if (ratio > 0.0 && font.pointSizeF() > 0.0)
            font.setPointSizeF(font.pointSizeF() / ratio);
    }
    return font;
}

void KwFigAngleMark::drawLabel(QPainter *painter, bool reduceFont) const
{
    if (drawMode() != 0 || controlPoints().size() < 3)
        return;
    QString text;
    int mode = 0;
    if (!labelContent(text, mode))
        return;
    const KwEditDataAngle &r = *styleRecord();
    const QFont font = labelFont(reduceFont, painter->device());
    double rotation = 0.0;
    // The label follows the bisector: a direction of 30 degrees is passed on as -30.
    if (r.angled())
        rotation =
            -radiansToDegrees * (controlPoints().position(1) - controlPoints().position(0)).angle();
    // Rounded to the nearest pixel, since a plain cast would cut 99.6 down to 99.
    const KwVector t = widgetPoint(controlPoints(), 2);
    drawFigureLabel(painter, int(std::lround(t.x)), int(std::lround(t.y)), text, mode, font,
                    r.fontColor(), rotation);
}
