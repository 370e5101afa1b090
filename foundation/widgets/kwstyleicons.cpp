/*
 * Draws the pictures for the style combo boxes and sets those boxes up. Each icon function starts
 * from a transparent pixmap made for the screen's pixel ratio, paints on it in logical pixels and
 * returns it as an icon. Line ends and points are painted by the mark classes, break glyphs from a
 * table of polylines. A combo needs prepareIconCombo before fillLineMarkCombo, because the icons
 * are drawn at the size the combo then has.
 */
#include "foundation/widgets/kwstyleicons.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>

#include <algorithm>
#include <cmath>

namespace {
const QColor inkColour(0, 0, 0);

// Arrow styles of the line-mark lists by position: bars and slashes follow the single
// marks, the spaced double head sits among the doubled ones.
const int lineMarkOrder[] = {0, 1, 2, 3, 4, 5, 19, 20, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 17, 18};

// Break glyphs as polylines in units along the axis (u) and across it (h); the axis runs
// up to the first point of the glyph and on from its last.
struct BreakPoint
{
    // Positive h is above the axis, as breakIcon subtracts it from y.
    double u, h;
};
struct BreakRow
{
    // At most 3 lines of at most 7 points; breakIcon copies a line into an array of 7, so a longer
    // glyph needs both sizes raised.
    int lineCount;
    int pointCounts[3];
    BreakPoint points[3][7];
    bool endArrow;
};

// The row index is the break style number, so the order of the rows must stay.
const BreakRow breakRows[] = {
    // one zigzag
    {1, {5}, {{{2, 0}, {3, 1}, {4, -1}, {5, 1}, {6, 0}}}, false},
    // two parallel strokes across a gap
    {2, {2, 2}, {{{3, -1}, {4, 1}}, {{4, -1}, {5, 1}}}, false},
    // a long double zigzag
    {1, {7}, {{{2, 0}, {3, 1}, {4, -1}, {5, 1}, {6, -1}, {7, 1}, {9, 0}}}, false},
    // two zigzags, one above the other
    {2, {5, 5}, {{{2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}}, {{2, 0}, {3, -1}, {4, 0}, {5, -1}, {6, 0}}}, false},
    // a step across a gap
    {2, {3, 3}, {{{2, 0}, {3, 0}, {3, 1}}, {{5, -1}, {5, 0}, {6, 0}}}, false},
    // zigzag ending in an arrowhead
    {1, {5}, {{{2, 0}, {3, 1}, {4, -1}, {5, 1}, {6, 0}}}, true},
};

// Pixmap at the icon size in logical pixels, drawn at the screen's pixel ratio.
QPixmap blankPixmap(const QSize &size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // At ratio 1.5 a 77 x 22 icon gets 115 x 33 device pixels. The lower bound of 1 avoids a null
    // pixmap, which cannot be painted on.
    QPixmap pixmap(QSize(std::max(1, int(size.width() * ratio)), std::max(1, int(size.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPen inkPen(double widthPixels)
{
    QPen pen(inkColour);
    pen.setWidthF(widthPixels);
    return pen;
}

KwPen inkKwPen()
{
    KwPen pen(inkColour);
    pen.setPoints(0.75);
    return pen;
}

void drawNone(QPainter &painter, const QSize &size)
{
    QFont font(QStringLiteral("Arial"));
    // Two thirds of the height, so 14 pixels in an icon 22 high, and at least 6.
    font.setPixelSize(std::max(6, size.height() * 2 / 3));
    painter.setFont(font);
    painter.setPen(QColor(110, 110, 110));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QObject::tr("None"));
}
}

namespace KwStyleIcons {

QIcon lineMarkIcon(int arrowStyle, LinePlace place, const QSize &size)
{
    QPixmap pixmap = blankPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double y = size.height() / 2.0;
    // The marks stand off the icon's edges by a little more than their own reach.
    const int markSize = std::max(3, int(size.height() * 0.4));
    // With a height of 22 the mark size is 8 and the margin 10, so in a width of 77 the marks sit
    // at x = 10 or x = 67, while the line itself runs from 2 to 75.
    const double margin = markSize + 2;
    const KwVector left(margin, y);
    const KwVector right(size.width() - margin, y);
    painter.setPen(inkPen(1.0));
    painter.drawLine(QPointF(2, y), QPointF(size.width() - 2, y));

    KwArrowMark1 mark;
    mark.setPen(inkKwPen());
    mark.setBrush(QBrush(inkColour));
    // Start and End pass the same two points in opposite order, so the two marks point away from
    // each other. The middle mark sits at the centre and is the one drawn with the last argument
    // true.
    switch (place) {
    case LinePlace::End:
        mark.draw(&painter, right, left, arrowStyle, markSize, false);
        break;
    case LinePlace::Start:
        mark.draw(&painter, left, right, arrowStyle, markSize, false);
        break;
    case LinePlace::Middle:
        mark.draw(&painter, KwVector(size.width() / 2.0, y), left, arrowStyle, markSize, true);
        break;
    }
    // The painter is ended by hand because it would otherwise still be active on the pixmap when
    // the returned icon is built from it; locals are destroyed after that.
    painter.end();
    return QIcon(pixmap);
}

QIcon pointIcon(int pointStyle, const QSize &size)
{
    QPixmap pixmap = blankPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    KwPointMark1 mark;
    mark.setPen(KwPen(inkColour));
    mark.setBrush(QBrush(inkColour));
    // A disc of point size s has radius 0.8 s; keep it inside the icon.
    const double markSize = std::min(size.width(), size.height()) * 0.55;
    // The size is 0.55 of the shorter side, which gives a disc a radius of 0.44 of that side and
    // leaves a thin rim free.
    mark.draw(&painter, KwVector(size.width() / 2.0, size.height() / 2.0), pointStyle, markSize);
    painter.end();
    return QIcon(pixmap);
}

QIcon penStyleIcon(Qt::PenStyle style, const QSize &size)
{
    QPixmap pixmap = blankPixmap(size);
    QPainter painter(&pixmap);
    if (style == Qt::NoPen) {
        drawNone(painter, size);
    } else {
        QPen pen = inkPen(2.0);
        pen.setStyle(style);
        // Qt's default square cap would lengthen every dash by half the pen width at both ends and
        // narrow the gaps.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const double y = size.height() / 2.0;
        painter.drawLine(QPointF(3, y), QPointF(size.width() - 3, y));
    }
    painter.end();
    return QIcon(pixmap);
}

QIcon brushStyleIcon(Qt::BrushStyle style, const QSize &size)
{
    QPixmap pixmap = blankPixmap(size);
    QPainter painter(&pixmap);
    painter.setPen(inkPen(1.0));
    painter.setBrush(QBrush(inkColour, style));
    // Inset by 2.5 on every side, so 77 x 22 gives a frame of 72 x 17. With Qt::NoBrush the inside
    // stays transparent.
    painter.drawRect(QRectF(2.5, 2.5, size.width() - 5, size.height() - 5));
    painter.end();
    return QIcon(pixmap);
}

QIcon breakIcon(int breakStyle, const QSize &size)
{
    QPixmap pixmap = blankPixmap(size);
    // An unknown style gives an empty icon of the usual size instead of reading past the table.
    if (breakStyle < 0 || breakStyle >= int(sizeof breakRows / sizeof breakRows[0]))
        return QIcon(pixmap);
    const BreakRow &row = breakRows[breakStyle];
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(inkPen(1.0));
    const double y = size.height() / 2.0;
    const double x0 = 3;
    // The axis is 14 units long between margins of 3 pixels; at a width of 77 one unit is 71 / 14,
    // about 5.07 pixels.
    const double u = (size.width() - 6) / 14.0;
    const double h = size.height() * 0.3;
    auto at = [&](const BreakPoint &p) { return QPointF(x0 + p.u * u, y - p.h * h); };

    const BreakPoint &first = row.points[0][0];
    // The axis resumes at the rightmost line end. For the two parallel strokes the ends are 4 and
    // 5, so it stops at 3 and goes on from 5.
    double lastU = 0;
    for (int l = 0; l < row.lineCount; ++l)
        lastU = std::max(lastU, row.points[l][row.pointCounts[l] - 1].u);
    // Height 0 keeps this piece on the axis even when the glyph starts above or below it.
    painter.drawLine(QPointF(x0, y), at({first.u, 0}));
    for (int l = 0; l < row.lineCount; ++l) {
        QPointF points[7];
        for (int i = 0; i < row.pointCounts[l]; ++i)
            points[i] = at(row.points[l][i]);
        painter.drawPolyline(points, row.pointCounts[l]);
    }
    if (row.endArrow) {
        // The arrowhead ends the axis at unit 10, short of the right margin; the point at unit 6,
        // where the zigzag ends, gives its direction.
        const KwVector tip(x0 + 10 * u, y);
        painter.drawLine(at({lastU, 0}), QPointF(tip.x, tip.y));
        KwArrowMark1 mark;
        mark.setPen(inkKwPen());
        mark.setBrush(QBrush(inkColour));
        mark.draw(&painter, tip, KwVector(x0 + 6 * u, y), 2, std::max(3, int(size.height() * 0.4)), false);
    } else {
        painter.drawLine(at({lastU, 0}), QPointF(size.width() - 3, y));
    }
    painter.end();
    return QIcon(pixmap);
}

void prepareIconCombo(QComboBox *combo, int width, int height)
{
    combo->setIconSize(scaledSize(width, height));
    // With this policy the width follows the icon and the minimum contents length, not the item
    // texts.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void fillLineMarkCombo(QComboBox *combo, LinePlace place)
{
    // Position and style differ from the seventh entry on (position 6 holds style 19), so a style
    // must be looked up by item data, not by index.
    for (int style : lineMarkOrder)
        combo->addItem(lineMarkIcon(style, place, combo->iconSize()), QString(), style);
}

}
