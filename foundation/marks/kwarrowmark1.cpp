/*
 * Paints line-end marks from a table in which a style number picks a row of up to three marks.
 * KwArrowMark1::draw() sets the pen and brush on the painter, turns each entry of the row into a
 * position and a signed size, and passes these to drawMark(), which takes the direction from the
 * tail to that position and draws the shape. The shapes rely on the pen and brush already being
 * set.
 */
#include "foundation/marks/kwarrowmark1.h"

#include "foundation/geometry/kwpixel.h"
#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwsafeellipse.h"
#include "foundation/units/kwangle.h"

#include <QtCore/QRect>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <cmath>

namespace {
enum class Shape { OpenHead, FilledHead, NotchedHead, FanHead, Bar, Slash, Dot, WhiteDisc, Ring };
// Where a mark stands: at the tip itself, or at the base point (the tip pushed forward by
// half the size when the mark is centred).
enum class Anchor { Tip, Base };

// With D = 5, a tail at (0, 0) and an uncentred tip at (100, 0), offset -3 puts a mark at x = 85
// and offset 2 at x = 110. Opposed heads of size 10 thus span 85 to 95, pointing back, and 100 to
// 110, pointing forward.
struct MarkRow
{
    Shape shape;
    Anchor anchor;
    double offset; // in multiples of D, the half-size step along the segment
    double sizeSign; // -1 turns a head round so that it points back at the tail
};

// Only the first count entries are read, so count must match the marks listed and stay at 3 or
// below.
struct StyleRow
{
    int count;
    MarkRow marks[3];
};

// Index = style number; marks are drawn in the listed order.
const StyleRow styleRows[KwArrowMark1::lastStyle + 1] = {
    {0, {}},
    {1, {{Shape::OpenHead, Anchor::Base, 0, 1}}},
    {1, {{Shape::FilledHead, Anchor::Base, 0, 1}}},
    {1, {{Shape::NotchedHead, Anchor::Base, 0, 1}}},
    {1, {{Shape::FanHead, Anchor::Base, 0, 1}}},
    {1, {{Shape::Bar, Anchor::Tip, 0, 1}}},
    {1, {{Shape::Dot, Anchor::Tip, 0, 1}}},
    {1, {{Shape::WhiteDisc, Anchor::Tip, 0, 1}}},
    {1, {{Shape::Ring, Anchor::Tip, 0, 1}}},
    {2, {{Shape::OpenHead, Anchor::Base, -1, 1}, {Shape::OpenHead, Anchor::Base, 0, 1}}},
    {1, {{Shape::Slash, Anchor::Tip, 0, 1}}},
    {2, {{Shape::Slash, Anchor::Tip, -0.4, 1}, {Shape::Slash, Anchor::Tip, 0.4, 1}}},
    {3, {{Shape::Slash, Anchor::Tip, -0.8, 1}, {Shape::Slash, Anchor::Tip, 0, 1},
         {Shape::Slash, Anchor::Tip, 0.8, 1}}},
    {2, {{Shape::FilledHead, Anchor::Base, -1, 1}, {Shape::FilledHead, Anchor::Base, 0, 1}}},
    {2, {{Shape::NotchedHead, Anchor::Base, -1, 1}, {Shape::NotchedHead, Anchor::Base, 0, 1}}},
    {2, {{Shape::OpenHead, Anchor::Base, -3, -1}, {Shape::OpenHead, Anchor::Base, 2, 1}}},
    {2, {{Shape::FilledHead, Anchor::Base, -3, -1}, {Shape::FilledHead, Anchor::Base, 2, 1}}},
    {2, {{Shape::NotchedHead, Anchor::Base, -3, -1}, {Shape::NotchedHead, Anchor::Base, 2, 1}}},
    {2, {{Shape::OpenHead, Anchor::Base, 0, 1}, {Shape::Bar, Anchor::Base, 0, 1}}},
    {2, {{Shape::Bar, Anchor::Tip, -0.25, 1}, {Shape::Bar, Anchor::Tip, 0.25, 1}}},
    {3, {{Shape::Bar, Anchor::Tip, -0.5, 1}, {Shape::Bar, Anchor::Tip, 0, 1},
         {Shape::Bar, Anchor::Tip, 0.5, 1}}},
    {2, {{Shape::FilledHead, Anchor::Base, -2, 1}, {Shape::FilledHead, Anchor::Base, 0, 1}}},
};

// Unit vector from tail towards p; zero only when the two coincide exactly.
KwVector unitFrom(const KwVector &tail, const KwVector &p)
{
    const KwVector d = p - tail;
    const double len = d.length();
    // Avoids a division by zero; with the zero vector, heads, bars and slashes collapse to the
    // point p.
    if (len == 0)
        return KwVector();
    return d * (1.0 / len);
}

KwVector quarterTurn(const KwVector &u)
{
    return KwVector(-u.y, u.x);
}

QPointF pt(const KwVector &v)
{
    return QPointF(v.x, v.y);
}

// The size s is both length and full width; a negative s puts the back corners ahead of p, which
// reverses the head. With p = (100, 0), u = (1, 0) and s = 10 the back corners are (90, 5) and
// (90, -5), and the notch is (95, 0).
void drawHead(QPainter *painter, Shape shape, const KwVector &p, const KwVector &u, double s)
{
    const KwVector w = u * s;
    const KwVector n = quarterTurn(u) * (std::abs(s) / 2);
    const KwVector left = p - w + n;
    const KwVector right = p - w - n;
    switch (shape) {
    case Shape::OpenHead:
        painter->drawLine(pt(p), pt(left));
        painter->drawLine(pt(p), pt(right));
        break;
    case Shape::FilledHead: {
        const QPointF points[] = {pt(left), pt(p), pt(right)};
        painter->drawPolygon(points, 3, Qt::OddEvenFill);
        break;
    }
    case Shape::NotchedHead: {
        const QPointF points[] = {pt(left), pt(p), pt(right), pt(p - w * 0.5)};
        painter->drawPolygon(points, 4, Qt::OddEvenFill);
        break;
    }
    default:
        break;
    }
}

void drawFan(QPainter *painter, const KwVector &p, const KwVector &tail, const KwVector &u, double s)
{
    // Also catches a tail that is only nearly at p, where unitFrom() would still return a
    // direction.
    if (std::abs(p.x - tail.x) <= KwVector::zeroThreshold
        && std::abs(p.y - tail.y) <= KwVector::zeroThreshold)
        return;
    const KwVector v = quarterTurn(u);
    const KwVector a = p - u * s + v * (s / 2);
    const KwVector c = p - u * s - v * (s / 2);
    const KwVector toC = c - p;
    // angle() gives noDirection for a zero vector, as the start angle requires.
    const double alpha = toC.angle();
    const double beta = toC.angleTo(a - p);
    // The pie is centred on p with radius s; a and c lie farther out and give only the directions
    // of its edges. drawPie() counts angles in sixteenths of a degree.
    painter->drawPie(int(p.x - s), int(p.y - s), int(2 * s), int(2 * s),
                     int(alpha * kwDegreesPerRadian * 16), int(beta * kwDegreesPerRadian * 16));
}

void drawMark(QPainter *painter, Shape shape, const KwVector &p, const KwVector &tail, double s)
{
    const KwVector u = unitFrom(tail, p);
    const KwVector v = quarterTurn(u);
    switch (shape) {
    case Shape::OpenHead:
    case Shape::FilledHead:
    case Shape::NotchedHead:
        drawHead(painter, shape, p, u, s);
        break;
    case Shape::FanHead:
        drawFan(painter, p, tail, u, s);
        break;
    case Shape::Bar:
        painter->drawLine(pt(p - v * (s / 2)), pt(p + v * (s / 2)));
        break;
    case Shape::Slash:
        // With s = 8 the ends lie 2 along and 4 across the segment on either side of p.
        painter->drawLine(pt(p - u * (s / 4) - v * (s / 2)), pt(p + u * (s / 4) + v * (s / 2)));
        break;
    case Shape::WhiteDisc:
        // Replaces the brush that draw() set. The styles with a white disc or a ring hold no other
        // mark, so nothing later in the row is painted with the changed brush.
        painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        safeDrawEllipseAt(painter, pt(p), int(s), int(s));
        break;
    case Shape::Ring:
        painter->setBrush(Qt::NoBrush);
        safeDrawEllipseAt(painter, pt(p), int(s), int(s));
        break;
    case Shape::Dot:
        safeDrawEllipseAt(painter, pt(p), int(s), int(s));
        break;
    }
}
}

void KwArrowMark1::setSolidColour(const QColor &colour, int alpha)
{
    QColor c = colour;
    c.setAlpha(qBound(0, alpha, 255));
    m_brush = QBrush(c, Qt::SolidPattern);
}

QRect KwArrowMark1::draw(QPainter *painter, const KwVector &tip, const KwVector &tail, int style,
                         int size, bool centred)
{
    const double s = size;
    // An integer division: size 7 gives a step of 3, while a head is still 7 long.
    const KwVector d = unitFrom(tail, tip) * double(size / 2);
    const KwVector base = centred ? tip + d : tip;
    const QRect covered(QPoint(wholePixel(base.x - s), wholePixel(base.y - s)),
                        QPoint(wholePixel(base.x + s), wholePixel(base.y + s)));
    // Without a painter the call only measures.
    if (!painter)
        return covered;

    QPen pen = m_pen.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    QBrush brush = m_brush;
    brush.setStyle(Qt::SolidPattern);
    painter->setPen(pen);
    painter->setBrush(brush);

    // Keeps the table index valid; the painter has its pen and brush by now even if nothing is
    // drawn.
    if (style < 1 || style > lastStyle)
        return covered;
    const StyleRow &row = styleRows[style];
    for (int i = 0; i < row.count; ++i) {
        const MarkRow &mark = row.marks[i];
        const KwVector at = (mark.anchor == Anchor::Base ? base : tip) + d * mark.offset;
        drawMark(painter, mark.shape, at, tail, s * mark.sizeSign);
    }
    return covered;
}

void KwArrowMark1::setFillFromPen(const KwPen &pen)
{
    m_pen = pen;
    QColor colour = pen.color();
    // Keeps a translucent pen from giving a translucent fill.
    colour.setAlpha(255);
    m_brush.setStyle(Qt::SolidPattern);
    m_brush.setColor(colour);
}
