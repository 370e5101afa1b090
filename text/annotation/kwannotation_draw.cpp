// Laying out and painting one annotation, and the questions mouse handling asks of it.
#include "text/annotation/kwannotation.h"

#include "equation/richtext/kwrichtext.h"
#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"
#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRect>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

// The texts every paint writes; a benchmark or a busy page switches them off by category.
// Off unless a logging rule turns it on: painting runs on every repaint.
Q_LOGGING_CATEGORY(kwAnnotationPaint, "kw.annotation.paint", QtWarningMsg)

namespace {

// Pixels from the anchor line that still hit it.
constexpr double lineReach = 10.0;
// A selected frame turns light grey only when red, green and blue all exceed this: white at 255
// does, while yellow with a blue of 0 keeps its colour.
constexpr double lightChannel = 200;

// Whether the style draws its line when the annotation is not selected, and from the gap
// point rather than the anchor point.
bool drawsLine(int style)
{
    // Style 1 stays outside the range: it has a point mark, but its line appears only while the
    // annotation is selected.
    return style >= 2 && style <= 7;
}
bool startsAtGap(int style)
{
    // A subset of the styles in drawsLine. The remaining line styles, 2 to 4, start on the anchor
    // point itself.
    return style >= 5 && style <= 7;
}

bool samePoint(const KwVector &a, const KwVector &b)
{
    // Exact comparison is enough here, because placement() repeats the same arithmetic on the same
    // inputs; the slightest difference means that an input has changed.
    return a.x == b.x && a.y == b.y;
}

} // namespace

// The replacements go into a copy, so _textHTML keeps its codes and write() stores them
// unreplaced.
QString KwAnnotation::shownHtml() const
{
    QString html = _textHTML;
    applyReplacements(html);
    return html;
}

// Works in three cached stages: import of the html, measuring, and layout for painting. Redoing
// one stage marks the later ones and the kept picture as out of date, so an unchanged annotation
// passes through without work. isTextLaidOutFor asks the same questions and has to change along
// with this.
void KwAnnotation::layOut(QPainter *painter, const QString &html, bool renderFlag)
{
    const KwEOptions &options = _options.equationOptions();
    KwRichText &text = richText();
    Layout &last = m_layout;
    // last.options is null until the first import, and testing it first keeps the comparison at
    // the end from dereferencing it.
    const bool same = last.options && html == last.html && _equationMode == last.mode
                      && renderFlag == last.renderFlag && options.isEquivalent(*last.options);
    if (!same) {
        text.setZoom(KwGraphicCollection::storedViewZoom());
        text.importHtml(html, &options, _equationMode != EquationModeText, false, false, renderFlag);
        last.html = html;
        last.mode = _equationMode;
        last.renderFlag = renderFlag;
        if (last.options)
            *last.options = options;
        else
            last.options = std::make_unique<KwEOptions>(options);
        // Forces the measuring below, which in turn clears laidOut and so forces the last stage
        // too.
        last.measured = false;
        m_picture.valid = false;
    }
    // A painter without a device counts as 0 dpi, a value that still compares equal on the next
    // call.
    const QPaintDevice *device = painter->device();
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    if (!last.measured || dpiX != last.dpiX || dpiY != last.dpiY) {
        // The frame takes the size the text has on this device.
        _textSize = text.measure(painter);
        last.dpiX = dpiX;
        last.dpiY = dpiY;
        last.measured = true;
        last.laidOut = false;
        m_picture.valid = false;
    }
    // Laid out for where drawText paints it, all the paint reads: the kept picture or the
    // device itself.
    const bool picture = paintsThroughPicture(painter, renderFlag);
    // Direct painting records a scale of 0, so there a change of scale alone does not repeat the
    // layout. With a picture, going from 1.0 to 1.5 does.
    const QTransform world = painter->worldTransform();
    const double scaleX = picture ? world.m11() : 0.0;
    const double scaleY = picture ? world.m22() : 0.0;
    if (!last.laidOut || picture != last.picture || scaleX != last.scaleX || scaleY != last.scaleY) {
        if (picture) {
            // The picture is an image of the default resolution, painted at the device's
            // scale.
            QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
            // One pixel is enough, since this painter only supplies the resolution, hints and
            // scale that drawText's picture painter will have.
            QPainter p(&image);
            p.setRenderHints(painter->renderHints());
            p.scale(scaleX, scaleY);
            text.layoutForPaint(&p);
        } else {
            text.layoutForPaint(painter);
        }
        last.laidOut = true;
        last.picture = picture;
        last.scaleX = scaleX;
        last.scaleY = scaleY;
        m_picture.valid = false;
    }
}

// Decides between the cached picture and direct painting. layOut, drawText and isTextLaidOutFor
// all rely on the same answer, and _textSize must be measured before they ask. A picture needs a
// raster engine and a transform that only moves and scales by positive factors, because a rotated
// or mirrored one could not be copied pixel for pixel.
bool KwAnnotation::paintsThroughPicture(const QPainter *painter, bool renderFlag) const
{
    const QTransform world = painter->worldTransform();
    const QPaintEngine *engine = painter->paintEngine();
    if (renderFlag || !engine || engine->type() != QPaintEngine::Raster || world.type() > QTransform::TxScale
        || world.m11() <= 0 || world.m22() <= 0 || _textSize.width <= 0 || _textSize.height <= 0)
        return false;
    // A pixel of room on every side for what antialiasing spills over the extent.
    const qint64 w = qint64(std::ceil(_textSize.width * world.m11())) + 4;
    // The 4 is 2 pixels on each side, matching the translate(2, 2) in drawText. A text 20 high at
    // scale 2 needs 40 + 4 = 44 rows.
    const qint64 h = qint64(std::ceil(_textSize.height * world.m22())) + 4;
    // The product is taken in 64 bits so that a huge zoom cannot overflow it. The limit is
    // 16777216 pixels, for example 4096 by 4096, or 64 MiB at 4 bytes a pixel; larger texts are
    // painted directly.
    return w * h <= 16 * 1024 * 1024;
}

void KwAnnotation::drawText(QPainter *painter, int x, int y, bool renderFlag) const
{
    // Made and laid out for the device by the layout that placed the annotation.
    if (!m_richText)
        return;
    const KwRichText &text = *m_richText;
    if (!paintsThroughPicture(painter, renderFlag)) {
        // Takes the same flags as the call that fills the picture, so both routes ask for the same
        // painting.
        text.paint(painter, x, y, 0x01 | 0x20, 0.0, false);
        return;
    }
    const QTransform world = painter->worldTransform();
    TextPicture &last = m_picture;
    const QRgb colour = painter->pen().color().rgba();
    // Position is not among the conditions, so an annotation that only moves reuses its picture.
    // Changes of text, size or resolution are not tested here either: layOut clears valid for
    // them.
    if (!last.valid || last.scaleX != world.m11() || last.scaleY != world.m22() || last.colour != colour) {
        const int w = int(std::ceil(_textSize.width * world.m11())) + 4;
        const int h = int(std::ceil(_textSize.height * world.m22())) + 4;
        last.picture = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        last.picture.fill(Qt::transparent);
        QPainter p(&last.picture);
        p.setRenderHints(painter->renderHints());
        p.setPen(painter->pen());
        // Set before the scale, so the 2 is in device pixels at every zoom. After it, a scale of 3
        // would make the border 6 and push the text past the far edges.
        p.translate(2, 2);
        p.scale(world.m11(), world.m22());
        text.paint(&p, 0, 0, 0x01 | 0x20, 0.0, false);
        p.end();
        last.scaleX = world.m11();
        last.scaleY = world.m22();
        last.colour = colour;
        last.valid = true;
    }
    // Only the corner goes through the transform, because the picture already has the device's
    // scale.
    const QPointF corner = world.map(QPointF(x, y));
    painter->save();
    // With the transform still on, the picture would be scaled a second time. The save and restore
    // around it give the caller its transform back.
    painter->setWorldMatrixEnabled(false);
    // Rounding to whole pixels keeps the image from being resampled and blurred. A corner at 15.3
    // becomes 15, the image starts at 13, and after its border of 2 the text begins at 15.
    painter->drawImage(QPointF(std::round(corner.x()) - 2, std::round(corner.y()) - 2), last.picture);
    painter->restore();
}

void KwAnnotation::layOutFor(QPainter *painter, double zoom, bool renderFlag)
{
    // Stored before the early return, since isLaidOutFor compares the zoom even for a hidden or
    // inactive annotation.
    _zoom = zoom;
    if (!_displayed || !_active || !painter)
        return;
    layOut(painter, shownHtml(), renderFlag);
    // Has to follow layOut, because the frame is built from the _textSize measured there.
    place();
}

// Places the box near its anchor but inside a given room. The offset is in unzoomed units, while
// within and the rectangles handed to blocked are in zoomed ones. The normal layout comes first,
// because the size of the box is needed to choose its place.
void KwAnnotation::layOutBeside(QPainter *painter, double zoom, const KwVector &offset,
                                const QRectF &within, const std::function<bool(const QRectF &)> &blocked)
{
    // Makes _anchorvector relative to the anchor, which the conversion back at the end depends on.
    _options.setMoveWithPoint(true);
    _anchorvector = offset;
    layOutFor(painter, zoom, false);
    if (!_displayed || !_active || !painter || !(zoom > 0.0) || within.isEmpty())
        return;
    const double width = _rect.width();
    const double height = _rect.height();
    // One side of the anchor, else the other, else as far in as the room allows.
    auto side = [](double start, double size, double anchor, double gap, double low, double high) {
        // With the anchor at 90, a gap of 10, a size of 30 and room from 0 to 100, the start of
        // 100 would end at 130, so the box flips to 90 - 10 - 30 = 50.
        if (start + size > high)
            start = anchor - gap - size;
        if (start + size > high)
            start = high - size;
        // The low edge wins last, so a box larger than the room starts at its low edge and runs
        // out at the high one.
        return std::max(start, low);
    };
    const double ax = _anchorscreen.x() * zoom;
    const double ay = _anchorscreen.y() * zoom;
    double left = side(_rect.left(), width, ax, offset.x * zoom, within.left(), within.right());
    double top = side(_rect.top(), height, ay, offset.y * zoom, within.top(), within.bottom());
    if (blocked && blocked(QRectF(left, top, width, height))) {
        // Clear of the lines of what the box describes: the four corners round the
        // anchor, right and below first, each step a little farther off.
        const double gx = offset.x * zoom, gy = offset.y * zoom;
        // A quarter of the shorter side, but at least 4: a box of 120 by 40 moves in steps of 10
        // and ends up at most 120 farther off.
        const double step = std::max(4.0, 0.25 * std::min(width, height));
        bool found = false;
        // Tries up to 13 distances with four corners each and takes the first free one, hence one
        // of the nearest. If none is free, left and top keep the position found by side.
        for (int k = 0; k <= 12 && !found; ++k) {
            for (const QPointF &sense : {QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1), QPointF(-1, -1)}) {
                // On the far side the box's own width is subtracted as well, so that its right
                // edge, not its left, keeps the gap to the anchor.
                const double x = sense.x() > 0 ? ax + gx + k * step : ax - gx - k * step - width;
                const double y = sense.y() > 0 ? ay + gy + k * step : ay - gy - k * step - height;
                const QRectF box(x, y, width, height);
                if (!within.contains(box) || blocked(box))
                    continue;
                left = x;
                top = y;
                found = true;
                break;
            }
        }
    }
    if (left == _rect.left() && top == _rect.top())
        return;
    // The inverse of the sum in placement(). With left at 150, zoom 2 and the anchor at 60 this
    // gives 75 - 60 = 15, and (15 + 60) * 2 is 150 again. The text is unchanged, so place() alone
    // suffices.
    _anchorvector = KwVector(left / zoom - _anchorscreen.x(), top / zoom - _anchorscreen.y());
    place();
}

// Computes the frame and line ends without storing them, so that place() can keep the result and
// isLaidOutFor can compare it with what is kept.
KwAnnotation::Placement KwAnnotation::placement() const
{
    Placement placed;
    const double zoom = _zoom;
    double left = _anchorvector.x * zoom;
    double top = _anchorvector.y * zoom;
    // Without this option _anchorvector is itself the position of the frame, and moving the anchor
    // leaves the box where it is.
    if (_options.moveWithPoint()) {
        left += _anchorscreen.x() * zoom;
        top += _anchorscreen.y() * zoom;
    }
    // The margin is the total for both sides; paintLaidOut insets the text by half of it.
    // Fractions of the text size are dropped: 57.8 with a margin of 8 gives 65.
    const int width = _margin + int(_textSize.width);
    const int height = _margin + int(_textSize.height);
    const QRectF rect(left, top, width, height);
    placed.rect = rect;

    const int style = _options.anchorType();
    if (style == KwOptionsAnnotation::noAnchor || (!drawsLine(style) && !_selected))
        return placed;
    const KwVector a(_anchorscreen.x() * zoom, _anchorscreen.y() * zoom);
    const QPointF centre = rect.center();
    KwVector e(centre.x(), centre.y());
    KwVector v = e - a;
    // Walks from the centre towards the anchor in steps of 5 percent until it leaves the frame.
    // With the centre 200 away and the edge at 150, six steps end at about 147. The length test
    // ends the loop when the anchor lies inside the frame.
    while (rect.contains(QPointF(e.x, e.y)) && v.length() > 1.0) {
        v = v * 0.95;
        e = a + v;
    }
    placed.line = true;
    placed.rectcentre = e;

    // About 10 pixels on the screen whatever the zoom.
    const double gap = zoom > 0.0 ? std::trunc(10.0 / zoom) * zoom : 0.0;
    KwVector g = a;
    // A vector of length 0 has no direction to stretch; the gap point then stays on the anchor.
    if (v.length() > 0.0) {
        KwVector toward = v;
        toward.setLength(gap);
        g = a + toward;
    }
    placed.anchoroffset = g;
    placed.lineAnchorEnd = drawsLine(style) && startsAtGap(style) ? g : a;
    placed.lineFrameEnd = e;
    return placed;
}

void KwAnnotation::place()
{
    const Placement placed = placement();
    _rect = placed.rect;
    // Without a line the ends stay as the last line left them.
    if (!placed.line)
        return;
    _rectcentre = placed.rectcentre;
    _anchoroffset = placed.anchoroffset;
    _lineAnchorEnd = placed.lineAnchorEnd;
    _lineFrameEnd = placed.lineFrameEnd;
}

// The read-only counterpart of layOut's three tests. The painter must not be null, which
// isLaidOutFor checks beforehand.
bool KwAnnotation::isTextLaidOutFor(const QPainter *painter, const QString &html, bool renderFlag) const
{
    const Layout &last = m_layout;
    if (!m_richText || !last.options || !last.measured || !last.laidOut || html != last.html
        || _equationMode != last.mode || renderFlag != last.renderFlag
        || !_options.equationOptions().isEquivalent(*last.options))
        return false;
    const QPaintDevice *device = painter->device();
    if ((device ? device->logicalDpiX() : 0) != last.dpiX || (device ? device->logicalDpiY() : 0) != last.dpiY)
        return false;
    // Asked only after the measuring is known to be current, because the answer depends on
    // _textSize.
    const bool picture = paintsThroughPicture(painter, renderFlag);
    const QTransform world = painter->worldTransform();
    return picture == last.picture && (picture ? world.m11() : 0.0) == last.scaleX
           && (picture ? world.m22() : 0.0) == last.scaleY;
}

// Tells whether paintLaidOut can run for this painter without another layOutFor.
bool KwAnnotation::isLaidOutFor(const QPainter *painter, double zoom, bool renderFlag) const
{
    if (zoom != _zoom)
        return false;
    // Hidden or inactive, layOutFor takes the zoom alone.
    if (!_displayed || !_active || !painter)
        return true;
    if (!isTextLaidOutFor(painter, shownHtml(), renderFlag))
        return false;
    // Working the placement out afresh catches changes of anchor, offset, margin, style or
    // selection that leave the text layout valid. Without a line the stored ends are not compared,
    // as place() does not update them then.
    const Placement placed = placement();
    return placed.rect == _rect
           && (!placed.line
               || (samePoint(placed.rectcentre, _rectcentre) && samePoint(placed.anchoroffset, _anchoroffset)
                   && samePoint(placed.lineAnchorEnd, _lineAnchorEnd)
                   && samePoint(placed.lineFrameEnd, _lineFrameEnd)));
}

// Returns true for a hidden annotation as well, so the result does not say whether anything was
// painted.
bool KwAnnotation::draw(QPainter *painter, double zoom, bool renderFlag)
{
    layOutFor(painter, zoom, renderFlag);
    paintLaidOut(painter, renderFlag);
    return true;
}

void KwAnnotation::paintLaidOut(QPainter *painter, bool renderFlag) const
{
    if (!_displayed || !_active || !painter)
        return;
    // qCDebug evaluates its arguments only when the category is on, so the replacements are not
    // worked out again in an ordinary paint.
    qCDebug(kwAnnotationPaint).noquote() << "KwAnnotation str" << shownHtml();
    const double left = _rect.left();
    const double top = _rect.top();

    // The order is back to front: the filled frame would cover the text if it came later.
    drawFrame(painter);
    drawAnchorLine(painter);
    drawAnchorMarks(painter);

    // The pen set here carries the text colour into drawText, where it is also one of the
    // conditions for reusing the picture.
    QColor colour = _options.equationOptions().fontColor();
    colour.setAlpha(100);
    painter->setPen(QPen(colour));
    const int inset = _margin / 2;
    drawText(painter, int(left + inset), int(top + inset), renderFlag);
}

void KwAnnotation::drawFrame(QPainter *painter) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(_options.rectBrush());
    painter->drawRect(_rect);
    // A pen of 0 points means no frame; readCurrentFields relies on this to hide the frames of
    // blocks that had it switched off.
    if (_options.rectPen().points() > 0.0 && !_selected) {
        qCDebug(kwAnnotationPaint) << "_drawrectangle RectPen style" << int(_options.rectPen().style())
                                   << _options.rectPen().widthText();
        painter->setPen(_options.rectPen().pen());
        painter->drawRect(_rect);
    }
    if (_selected) {
        // Changes a copy, so the stored pen keeps its width and colour. Even an annotation whose
        // frame is hidden gets this outline while selected.
        KwPen selected = _options.rectPen();
        selected.setPoints(4.0);
        const QColor c = selected.color();
        if (c.red() > lightChannel && c.green() > lightChannel && c.blue() > lightChannel)
            selected.setColor(QColor(Qt::lightGray));
        painter->setPen(selected.pen());
        painter->drawRect(_rect);
    }
}

void KwAnnotation::drawAnchorLine(QPainter *painter) const
{
    const int style = _options.anchorType();
    // The same condition as in placement(), so a line is drawn only where the layout has computed
    // its ends.
    if (style == KwOptionsAnnotation::noAnchor || (!drawsLine(style) && !_selected))
        return;
    painter->setPen(_options.anchorPen().pen());
    painter->drawLine(_lineAnchorEnd.toQPointF(), _lineFrameEnd.toQPointF());
}

// The marks depend on _anchorshow and the style, not on whether the line is drawn: style 1 shows
// its point while unselected too.
void KwAnnotation::drawAnchorMarks(QPainter *painter) const
{
    if (!_anchorshow)
        return;
    const QColor colour = _options.anchorPen().color();
    const int style = _options.anchorType();
    const KwVector a(_anchorscreen.x() * _zoom, _anchorscreen.y() * _zoom);
    if (style == 1 || style == 3 || style == 6) {
        KwPointMark1 point;
        KwPen thin(colour);
        thin.setStyle(Qt::SolidLine);
        thin.setPoints(0.25);
        point.setPen(thin);
        QColor fill = colour;
        fill.setAlpha(180);
        point.setBrush(QBrush(fill, Qt::SolidPattern));
        point.draw(painter, a, 3, 5);
    } else if (style == 4 || style == 7) {
        KwArrowMark1 arrow;
        arrow.setPen(_options.anchorPen());
        QColor fill = colour;
        fill.setAlpha(255);
        arrow.setBrush(QBrush(fill, Qt::SolidPattern));
        // Style 4 puts the arrow on the anchor, style 7 at the gap point where its line starts.
        // Both styles draw their line unselected, so placement() has filled _anchoroffset and
        // _rectcentre.
        arrow.draw(painter, style == 4 ? a : _anchoroffset, _rectcentre, 3, 5, false);
    }
}

bool KwAnnotation::hitTest(const QPoint &p)
{
    // Remembered on a miss as well. moveBy counts from this value, so a drag has to begin with a
    // hitTest.
    _dragOrigin = _anchorvector;
    const KwVector a = _lineAnchorEnd;
    const KwVector b = _lineFrameEnd;
    const KwVector ab = b - a;
    const double length = ab.length();
    // Guards the division below; a line without length leaves only the frame to hit.
    if (length > 0.0) {
        const KwVector ap(p.x() - a.x, p.y() - a.y);
        // The cross product divided by the length is the distance from the endless line. For a
        // line from (0, 0) to (100, 0) and the point (50, 6) it is 600 / 100 = 6, within reach.
        const double n = std::fabs(ab.x * ap.y - ab.y * ap.x) / length;
        const double da = ap.length();
        const double db = KwVector(p.x() - b.x, p.y() - b.y).length();
        // Bounding both end distances cuts the endless line down to the drawn piece. On that same
        // line (120, 6) is 120.1 from the start, more than 6 + 100, and misses.
        if (da <= n + length && db <= n + length && n < lineReach)
            return true;
    }
    return _rect.contains(QPointF(p));
}

void KwAnnotation::moveBy(const KwVector &d)
{
    // d is the whole way since the drag began, not the last step, so repeated calls do not add up.
    // The frame follows at the next layout.
    _anchorvector = _dragOrigin + d;
}

void KwAnnotation::selectIfInside(const QRect &r)
{
    // Both corners inside means the whole frame is inside. The result is assigned either way, so
    // an annotation outside the rectangle loses its selection.
    _selected = r.contains(_rect.topLeft().toPoint()) && r.contains(_rect.bottomRight().toPoint());
}
