#include "equation/paint/kwedrawing.h"
#include "foundation/util/kwdrawutil.h"

#include "equation/engine/kwequationengine.h"
#include "equation/layout/kwebracketpieces.h"
#include "equation/layout/kwelayoutrules.h"
#include "equation/options/kweoptions.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <cmath>

using namespace KwELayout;

namespace {

// Arrowhead with its tip at (x, y), pointing right for direction 1, left for -1.
void drawArrowHead(QPainter *painter, double x, double y, int direction, int u, int style)
{
    const double back = x - direction * u;
    const double half = u / 2.0;
    if (style == 0) {
        const QPointF points[3] = {QPointF(x, y), QPointF(back, y - half), QPointF(back, y + half)};
        painter->drawPolygon(points, 3);
    } else if (style == 1) {
        painter->drawLine(QPointF(x, y), QPointF(back, y - half));
        painter->drawLine(QPointF(x, y), QPointF(back, y + half));
    }
}

void drawArrowLine(QPainter *painter, int x, double y, int width, bool right, bool left, int u,
                   int style)
{
    painter->drawLine(QPointF(x, y), QPointF(x + width, y));
    if (right)
        drawArrowHead(painter, x + width, y, 1, u, style);
    if (left)
        drawArrowHead(painter, x, y, -1, u, style);
}

}

namespace KwEDraw {

// A raster surface and a printer's page bound it, as do the painter's clip and the
// engine's system clip (a widget rendered onto another device), whatever the device: a
// picture or an SVG file is bounded only by a clip.
// The system clip is in the coordinates of the surface the engine paints on: for a widget
// that is its window's backing store or the pixmap it is grabbed into, where the widget
// stands at an offset the painter's own transform does not hold; the device transform does.
bool visibleBand(QPainter *painter, QRectF &band)
{
    QPaintDevice *device = painter->device();
    if (!device)
        return false;
    bool invertible = false;
    const QTransform back = painter->combinedTransform().inverted(&invertible);
    if (!invertible)
        return false;
    bool bounded = false;
    auto bound = [&](const QRectF &rect) {
        band = bounded ? band.intersected(rect) : rect;
        bounded = true;
    };
    const int type = device->devType();
    if (type == QInternal::Widget || type == QInternal::Image || type == QInternal::Pixmap
        || type == QInternal::Printer)
        bound(back.mapRect(QRectF(0, 0, device->width(), device->height())));
    if (QPaintEngine *engine = painter->paintEngine()) {
        const QRegion system = engine->systemClip();
        bool surfaceInvertible = false;
        const QTransform fromSurface = painter->deviceTransform().inverted(&surfaceInvertible);
        if (!system.isEmpty() && surfaceInvertible)
            bound(fromSurface.mapRect(QRectF(system.boundingRect())));
    }
    if (painter->hasClipping())
        bound(painter->clipBoundingRect());
    return bounded;
}

void fitFontAscent(QPainter *painter, int target)
{
    setPainterFont(painter, fontFittedToAscent(painter, painter->font(), target));
}

bool drawTallBracket(QPainter *painter, int x, int y, const QFont &font, const QString &text,
                     const KwEExtent &content)
{
    if (!isTallBracket(painter, font, text, content))
        return false;
    const bool doubled = text == QLatin1String("[|") || text == QLatin1String("|]");
    KwEBracketPieces pieces;
    const PieceStack stack = pieceStack(painter, font, text, content.height);
    if (!KwEBrackets::pieces(text, pieces) || stack.count <= 0)
        return false;
    // As the layout measured it.
    const int count = stack.count;
    const int step = stack.step;
    const QFont &face = stack.face;
    painter->setFont(face);
    const QFontMetrics fm = metrics(painter, face);

    if (doubled) {
        const int w = fm.averageCharWidth();
        const int top = y + content.descent - content.height;
        const int bottom = y + content.descent;
        const int outer = text == QLatin1String("[|") ? x : x + w;
        const int inner = x + w / 2;
        painter->drawLine(outer, top, outer, bottom);
        painter->drawLine(x, top, x + w, top);
        painter->drawLine(x, bottom, x + w, bottom);
        painter->drawLine(inner, top, inner, bottom);
        return true;
    }
    const QString bottomText = KwEBrackets::glyphText(face, pieces.bottom);
    const int left = x + fm.horizontalAdvance(bottomText) / 4;
    const int middle = (count + 1) / 2;
    const bool brace = pieces.middle != pieces.extension;
    // Nested constructs make brackets grow fast (a few dozen nested integrals give one
    // millions of pixels tall): only the pieces the device can show are drawn, so the
    // cost is bounded by the page, not by the bracket.
    int first = 1;
    int last = count;
    QRectF band;
    if (visibleBand(painter, band) && step > 0) {
        const double base = double(y) + content.descent - fm.descent();
        // Piece i stands at base - (i - 1) * step, spanning about one step either way;
        // bounded in double first, as a band far off would not fit an int.
        const double low = std::floor((base - band.bottom()) / step);
        const double high = std::ceil((base - band.top()) / step) + 2;
        first = int(qBound(1.0, low, double(count) + 1));
        last = band.isEmpty() ? 0 : int(qBound(0.0, high, double(count)));
    }
    // Past a thousand pieces in view (a whole page of such a bracket, printed or in an SVG
    // file), each run of extension pieces is drawn as one bar the shape of their joined
    // ink, so the cost stays bounded by the few distinct pieces.
    constexpr int mostPieces = 1000;
    const QString extensionText = KwEBrackets::glyphText(face, pieces.extension);
    const QRectF ink = last - first >= mostPieces
        ? QFontMetricsF(painter->font(), painter->device()).tightBoundingRect(extensionText)
        : QRectF();
    auto baselineOf = [&](int i) { return y + content.descent - fm.descent() - (i - 1) * step; };
    for (int i = first; i <= last; ++i) {
        int code = pieces.extension;
        if (i == 1)
            code = pieces.bottom;
        else if (i == count)
            code = pieces.top;
        else if (i == middle && brace)
            code = pieces.middle;
        if (code == pieces.extension && !ink.isEmpty()) {
            // Up to the next piece of another shape: the middle of a brace or the top.
            const int next = brace && middle > i ? middle : count;
            const int end = qMin(last, next - 1);
            const QRectF bar(left + ink.left(), baselineOf(end) + ink.top(), ink.width(),
                             baselineOf(i) - baselineOf(end) + ink.height());
            painter->fillRect(bar, painter->pen().brush());
            i = end;
            continue;
        }
        painter->drawText(left, baselineOf(i), KwEBrackets::glyphText(face, code));
    }
    return true;
}

int drawRadical(QPainter *painter, int x, int y, int contentWidth, int contentHeight)
{
    const double h = contentHeight;
    const double e = metrics(painter, painter->font()).descent() / 2.0;
    const QPointF p0(x, y - 0.25 * h - e);
    const QPointF p1(x + h / 24, y - 7 * h / 24 - e);
    const QPointF p2(x + 7 * h / 24, y - h / 24 - e);
    const QPointF p3(x + 0.304158019 * h, y - 0.112508647 * h - e);
    const QPointF p4(x + h / 12, y - h / 3 - e);
    const QPointF p5(x + 0.46799365 * h, y - e - h);
    const QPointF p6(p5.x() + contentWidth, p5.y());
    const QPointF hook[5] = {p0, p1, p2, p3, p4};
    painter->drawPolygon(hook, 5);
    painter->drawLine(p3, p5);
    painter->drawLine(p5, p6);
    return int(0.46799365 * h);
}

void drawDecoration(QPainter *painter, int x, int y, KwELayout::Decoration decoration,
                    int contentWidth, int contentHeight, int contentDescent, bool descender,
                    const KwEOptions &options)
{
    using KwELayout::Decoration;
    const QFontMetrics fm = metrics(painter, painter->font());
    const int fd = fm.descent();
    const int u = int(1.33 * fd);
    const int top = y + contentDescent - contentHeight;
    const int style = options.arrowHeadStyle();
    const double centre = x + contentWidth / 2.0;
    auto centred = [&](const QString &text, double baseline, double shift = 0) {
        painter->drawText(QPointF(centre + shift - fm.horizontalAdvance(text) / 2.0, baseline), text);
    };
    switch (decoration) {
    case Decoration::Bar: {
        const int at = descender ? top + fd : top;
        painter->drawLine(x, at, x + contentWidth, at);
        break;
    }
    case Decoration::CapitalVector: {
        // In the room the extent leaves above the letters (the content box here is the
        // letters' own), so the arrowhead clears them.
        const double at = top - u / 2.0;
        if (options.doubleCaps() >= 1 && options.doubleCaps() <= 3)
            drawArrowLine(painter, x, at, contentWidth, options.doubleCaps() != 2,
                          options.doubleCaps() == 3, u, style);
        break;
    }
    case Decoration::Arc:
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->drawArc(QRect(x + 1, top + 1 - u, contentWidth, 2 * u), 0, 180 * 16);
        painter->restore();
        break;
    case Decoration::ArrowRight:
    case Decoration::ArrowLeft:
    case Decoration::ArrowBoth: {
        const bool both = decoration == Decoration::ArrowBoth;
        drawArrowLine(painter, x, top - u / 2.0, contentWidth,
                      both || decoration == Decoration::ArrowRight,
                      both || decoration == Decoration::ArrowLeft, u, style);
        break;
    }
    case Decoration::Dot:
        centred(QStringLiteral("."), top);
        break;
    case Decoration::DoubleDot: {
        const double third = fm.averageCharWidth() / 3.0;
        centred(QStringLiteral("."), top, -third);
        centred(QStringLiteral("."), top, third);
        break;
    }
    case Decoration::Hat:
        centred(QStringLiteral("^"), top + fd);
        break;
    case Decoration::LetterVector:
        switch (options.displayVect()) {
        case 1: {
            const double at = y + fd * (descender ? 4.0 / 3.0 : 2.0 / 3.0);
            const double w = fm.averageCharWidth();
            painter->drawLine(QPointF(centre - w / 2, at), QPointF(centre + w / 2, at));
            break;
        }
        case 2:
            centred(QStringLiteral("~"), y + fd * (descender ? 3.5 : 2.5));
            break;
        case 3:
            // The content box here holds the room above the letter: the arrowhead
            // stays in it, clear of an ascender.
            drawArrowLine(painter, x, top + u / 2.0, contentWidth, true, false, u, style);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void drawEquationRotated(QPainter *painter, int x, int y, int flags, KwEquationEngine &engine,
                         KwEOptions &options, double angle)
{
    if (!painter || !painter->isActive())
        return;
    const KwEExtent e = engine.measure(painter, options);
    const int W = e.width;
    const int H = e.height;
    int ox;
    int oy;
    anchorOffset(flags, W, H, e.descent, ox, oy);
    QRect rect(x - W / 2, y - H / 2, W, H);
    painter->save();
    painter->translate(x, y);
    rect.moveTo(-W / 2 - ox, -H / 2 + oy);
    painter->rotate(angle);
    painter->setBrush(Qt::NoBrush);
    engine.setHAlign(1);
    engine.setVAlign(32);
    engine.layOutAndPaint(painter, rect.left(), rect.top(), options);
    painter->restore();
}

}
