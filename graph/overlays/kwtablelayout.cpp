// Measuring and drawing a table of values: the equation styles of headings and cells,
// the extents of rows and columns, the box around the anchor in either orientation and
// its grid lines by level.
#include "graph/overlays/kwtablelayout.h"

#include "graph/overlays/kwtableofvalues.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kweextent.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <limits>
#include <vector>

// What a layout keeps between layouts: one equation engine per heading, so that a
// heading laid out once is not parsed again; one engine that measures every cell in
// turn; the extent of every cell with the text and the style it was measured in; the
// texts and styles the box was laid out with, which a paint draws; and the device
// resolution and scale all were laid out for. A paint draws with engines of its own: an
// engine kept for each shown cell (up to 3,000 in a whole box) would cost more to make
// than laying out every shown cell in each paint.
struct KwTableLayout::Engines
{
    struct Measured
    {
        QString text;
        KwEExtent extent;
        bool valid = false;
    };

    std::unique_ptr<KwEquationEngine> headings[3];
    std::unique_ptr<KwEquationEngine> cells;
    std::vector<Measured> extents[3];
    std::unique_ptr<KwEOptions> measuredStyle;
    int dpi = 0;

    // The box of the last layout: made for dpi at scale, in the table's orientation then,
    // with these headings and styles (the cells' texts are those of extents).
    bool laidOut = false;
    bool vertical = true;
    double scale = 0.0;
    QString headingTexts[3];
    std::unique_ptr<KwEOptions> headingStyle;
    std::unique_ptr<KwEOptions> cellStyle;

    void clear()
    {
        for (auto &h : headings)
            h.reset();
        cells.reset();
        for (auto &e : extents)
            e.clear();
        measuredStyle.reset();
        laidOut = false;
    }
};

namespace {

QColor tableTextColour(const QColor &colour)
{
    return colour.isValid() ? colour : QColor(Qt::black);
}

// What of the painter's device can show ink, in the painter's coordinates: the clip when
// one is set, else the device's rectangle. Cells outside it are not drawn.
QRectF tableVisibleArea(const QPainter *painter)
{
    if (painter->hasClipping())
        return painter->clipBoundingRect();
    const QPaintDevice *device = painter->device();
    if (!device || device->width() <= 0 || device->height() <= 0)
        return QRectF(-1e9, -1e9, 2e9, 2e9);
    bool invertible = false;
    const QTransform back = painter->deviceTransform().inverted(&invertible);
    if (!invertible)
        return QRectF(-1e9, -1e9, 2e9, 2e9);
    return back.mapRect(QRectF(0, 0, device->width(), device->height()));
}

// The visible area grown by the pen's reach: a grid line outside it leaves no ink.
QRectF gridLineArea(const QRectF &visible, const KwPen &pen)
{
    const qreal reach = pen.widthF() + 2;
    return visible.adjusted(-reach, -reach, reach, reach);
}

} // namespace

KwTableLayout::KwTableLayout() : m_engines(std::make_unique<Engines>()) {}

KwTableLayout::~KwTableLayout() = default;

KwTableLayout::KwTableLayout(KwTableLayout &&) noexcept = default;

KwTableLayout &KwTableLayout::operator=(KwTableLayout &&) noexcept = default;

KwEquationEngine &KwTableLayout::headingEngine(int k)
{
    std::unique_ptr<KwEquationEngine> &e = m_engines->headings[k];
    if (!e)
        e = std::make_unique<KwEquationEngine>();
    return *e;
}

KwEExtent KwTableLayout::cellExtent(QPainter *painter, int column, int row, const QString &text,
                                      const KwEOptions &cellStyle)
{
    Engines::Measured &m = m_engines->extents[column][size_t(row)];
    if (m.valid && m.text == text)
        return m.extent;
    KwEquationEngine &e = *m_engines->cells;
    e.setText(text, cellStyle);
    m.extent = e.measureUnchecked(painter, cellStyle);
    m.text = text;
    m.valid = true;
    return m.extent;
}

const QString &KwTableLayout::laidOutCell(int column, int row) const
{
    return m_engines->extents[column][size_t(row)].text;
}

void KwTableLayout::measure(const KwTableOfValues &table, QPainter *painter, const KwEOptions &headingStyle,
                            const KwEOptions &cellStyle)
{
    const QString *headings[3] = {&table.heading1(), &table.heading2(), &table.heading3()};
    QSize *sizes[3] = {&m_headingSize1, &m_headingSize2, &m_headingSize3};
    for (int k = 0; k < 3; ++k) {
        KwEquationEngine &e = headingEngine(k);
        e.setText(*headings[k], headingStyle);
        const KwEExtent x = headings[k]->isEmpty() ? KwEExtent() : e.measureUnchecked(painter, headingStyle);
        *sizes[k] = QSize(x.width, x.height);
    }
    const QStringList *columns[3] = {&table.column1(), &table.column2(), &table.column3()};
    int *extents[3] = {&m_extent1, &m_extent2, &m_extent3};
    const int n = table.column1().size();
    // Extents of rows that are gone go with them.
    for (int c = 0; c < 3; ++c)
        m_engines->extents[c].resize(size_t(columns[c]->size()));
    if (!m_engines->cells)
        m_engines->cells = std::make_unique<KwEquationEngine>();
    // Extents measured in another style are measured again.
    if (!m_engines->measuredStyle || !cellStyle.isEquivalent(*m_engines->measuredStyle)) {
        for (auto &column : m_engines->extents)
            for (Engines::Measured &m : column)
                m.valid = false;
        m_engines->measuredStyle = std::make_unique<KwEOptions>(cellStyle);
    }
    const bool vertical = table.isVertical();
    m_offsets.clear();
    if (vertical) {
        m_offsets.append(0);
        m_headerExtent = std::max({m_headingSize1.height(), m_headingSize2.height(), m_headingSize3.height()});
    } else {
        m_headerExtent = std::max({m_headingSize1.width(), m_headingSize2.width(), m_headingSize3.width()});
    }
    for (int i = 0; i < n; ++i) {
        int across = 0; // row height (vertical) or column width (horizontal)
        for (int c = 0; c < 3; ++c) {
            if (i >= columns[c]->size())
                continue;
            const KwEExtent x = cellExtent(painter, c, i, columns[c]->at(i), cellStyle);
            if (vertical) {
                across = std::max(across, x.height);
                *extents[c] = std::max(*extents[c], x.width);
            } else {
                across = std::max(across, x.width);
                *extents[c] = std::max(*extents[c], x.height);
            }
        }
        m_offsets.append((m_offsets.isEmpty() ? 0 : m_offsets.last()) + across);
    }
}

template <typename Fill>
void KwTableLayout::fillBalanced(int n, const Fill &fill)
{
    fill(std::numeric_limits<int>::max());
    // As many items in each band as the last one can take: 21 columns in two bands are
    // 11 and 10, not 19 and 2.
    const int needed = m_bands.size();
    if (needed > 1) {
        fill((n + needed - 1) / needed);
        if (m_bands.size() != needed)
            fill(std::numeric_limits<int>::max());
    }
    m_rect = QRect();
    for (const QRect &band : qAsConst(m_bands))
        m_rect |= band;
}

void KwTableLayout::layOutBands(const KwTableOfValues &table, int available)
{
    const KwOptionTableOfValues &o = table.opt();
    const int G = o.gutter(), Mt = o.marginTop(), Mb = o.marginBottom();
    const int Ml = o.marginLeft(), Mr = o.marginRight();
    const int n = table.column1().size();
    const int T = table.column3().isEmpty() ? 0 : 1;
    const int headings = Ml + m_headerExtent + Mr + G;
    const int height = m_extent1 + m_extent2 + 2 * (Mt + Mb) + T * (m_extent3 + Mt + Mb);
    const int gap = Mt + Mb + G;
    const int ax = m_drawnAnchor.x(), ay = m_drawnAnchor.y();
    auto columnWidth = [&](int i) { return m_offsets.at(i) - (i > 0 ? m_offsets.at(i - 1) : 0) + Ml + Mr + 2 * G; };
    // Columns fill a band up to the width available and to cap; a band holds at least
    // one column, however narrow the room.
    auto fill = [&](int cap) {
        m_bandStarts.clear();
        m_bands.clear();
        int width = headings, count = 0;
        for (int i = 0; i < n; ++i) {
            const int w = columnWidth(i);
            if (m_bandStarts.isEmpty() || (count > 0 && (width + w > available || count >= cap))) {
                if (!m_bandStarts.isEmpty())
                    m_bands.append(QRect(ax, ay + m_bands.size() * (height + gap), width, height));
                m_bandStarts.append(i);
                width = headings;
                count = 0;
            }
            width += w;
            ++count;
        }
        m_bands.append(QRect(ax, ay + m_bands.size() * (height + gap), width, height));
    };
    fillBalanced(n, fill);
}

void KwTableLayout::layOutRowBands(const KwTableOfValues &table, int available)
{
    const KwOptionTableOfValues &o = table.opt();
    const int G = o.gutter(), Mt = o.marginTop(), Mb = o.marginBottom();
    const int Ml = o.marginLeft(), Mr = o.marginRight();
    const int n = table.column1().size();
    const int T = table.column3().isEmpty() ? 0 : 1;
    const int width = m_extent1 + m_extent2 + 2 * (Ml + Mr + G) + T * (2 * G + m_extent3 + Ml + Mr);
    const int heading = Mt + Mb + m_headerExtent;
    const int gap = Ml + Mr + G;
    const int left = m_drawnAnchor.x() - m_extent1 - Mr - Ml, ay = m_drawnAnchor.y();
    auto rowHeight = [&](int i) { return m_offsets.value(i + 1) - m_offsets.value(i) + Mt + Mb; };
    auto fill = [&](int cap) {
        m_bandStarts.clear();
        m_bands.clear();
        int height = heading, count = 0;
        for (int i = 0; i < n; ++i) {
            const int h = rowHeight(i);
            if (m_bandStarts.isEmpty() || (count > 0 && (height + h > available || count >= cap))) {
                if (!m_bandStarts.isEmpty())
                    m_bands.append(QRect(left + m_bands.size() * (width + gap), ay, width, height));
                m_bandStarts.append(i);
                height = heading;
                count = 0;
            }
            height += h;
            ++count;
        }
        m_bands.append(QRect(left + m_bands.size() * (width + gap), ay, width, height));
    };
    fillBalanced(n, fill);
}

void KwTableLayout::keepInside(const QRect &frame)
{
    // Moved, not cut: toward the frame's left and top edges as far as the box must go to
    // end at its right and bottom edges, and no further than those left and top edges.
    auto shift = [](int low, int high, int frameLow, int frameHigh) {
        if (high > frameHigh)
            return std::max(frameLow - low, frameHigh - high);
        if (low < frameLow)
            return std::min(frameLow - low, frameHigh - high);
        return 0;
    };
    const int dx = shift(m_rect.left(), m_rect.right(), frame.left(), frame.right());
    const int dy = shift(m_rect.top(), m_rect.bottom(), frame.top(), frame.bottom());
    if (dx == 0 && dy == 0)
        return;
    for (QRect &band : m_bands)
        band.translate(dx, dy);
    m_rect.translate(dx, dy);
}

bool KwTableLayout::layOutBox(const KwTableOfValues &table, QPainter *painter, double paintScale,
                              const QRect &frame)
{
    if (!painter || !table.isComputed())
        return false;
    m_engines->laidOut = false;
    m_extent1 = m_extent2 = m_extent3 = m_headerExtent = 0;
    m_headingSize1 = m_headingSize2 = m_headingSize3 = QSize(0, 0);
    const QPoint anchor = table.savedAnchorScreen();
    m_drawnAnchor = QPoint(int(anchor.x() * paintScale), int(anchor.y() * paintScale));

    // Laid-out texts hold the metrics of the device they were measured on.
    const int dpi = painter->device() ? painter->device()->logicalDpiX() : 0;
    if (dpi != m_engines->dpi) {
        m_engines->clear();
        m_engines->dpi = dpi;
    }
    KwEOptions headingStyle(5), cellStyle(4);
    const KwOptionTableOfValues &o = table.opt();
    headingStyle.setFontAndColor(o.headerFont(), tableTextColour(o.headingColor()));
    cellStyle.setFontAndColor(o.font(), tableTextColour(o.valueColor()));
    measure(table, painter, headingStyle, cellStyle);
    if (table.column1().isEmpty())
        return false;
    m_scale = paintScale;
    if (table.isVertical()) {
        m_extent1 = std::max(m_extent1, m_headingSize1.width());
        m_extent2 = std::max(m_extent2, m_headingSize2.width());
        m_extent3 = std::max(m_extent3, m_headingSize3.width());
        layOutRowBands(table, std::numeric_limits<int>::max());
        // Taller than the graph: bands side by side, each as tall as the graph.
        if (frame.isValid() && m_rect.height() > frame.height())
            layOutRowBands(table, frame.height());
    } else {
        m_extent1 = std::max(m_extent1, m_headingSize1.height());
        m_extent2 = std::max(m_extent2, m_headingSize2.height());
        m_extent3 = std::max(m_extent3, m_headingSize3.height());
        layOutBands(table, std::numeric_limits<int>::max());
        // Wider than the graph: bands below one another, each as wide as the graph.
        if (frame.isValid() && m_rect.width() > frame.width())
            layOutBands(table, frame.width());
    }
    // A table whose anchor lies on the graph stays on it, moved in from the edges it
    // would run past (one the user put beyond the graph stays where it was put).
    if (frame.isValid() && frame.contains(m_drawnAnchor))
        keepInside(frame);
    // What the paint draws, as measured.
    Engines &box = *m_engines;
    box.headingTexts[0] = table.heading1();
    box.headingTexts[1] = table.heading2();
    box.headingTexts[2] = table.heading3();
    box.headingStyle = std::make_unique<KwEOptions>(headingStyle);
    box.cellStyle = std::make_unique<KwEOptions>(cellStyle);
    box.vertical = table.isVertical();
    box.scale = paintScale;
    box.laidOut = true;
    return true;
}

void KwTableLayout::layOut(const KwTableOfValues &table, QPainter *painter, double paintScale,
                           const QRect &frame)
{
    if (layOutBox(table, painter, paintScale, frame))
        m_rect = m_rect.normalized();
}

bool KwTableLayout::isFor(const KwTableOfValues &table, const QPainter *painter, double paintScale) const
{
    const Engines &box = *m_engines;
    if (!painter || !table.isComputed() || !box.laidOut || !painter->device())
        return false;
    return painter->device()->logicalDpiX() == box.dpi && paintScale == box.scale
        && table.isVertical() == box.vertical && size_t(table.column1().size()) == box.extents[0].size()
        && size_t(table.column2().size()) == box.extents[1].size()
        && size_t(table.column3().size()) == box.extents[2].size();
}

void KwTableLayout::paint(const KwTableOfValues &table, QPainter *painter, double paintScale, bool ghost) const
{
    // A box laid out for another device or scale would show texts measured with other
    // metrics: the graph lays the table out for each painter before it paints.
    if (!isFor(table, painter, paintScale))
        return;
    KwEOptions headingStyle = *m_engines->headingStyle;
    KwEOptions cellStyle = *m_engines->cellStyle;
    painter->save();
    if (table.isVertical())
        drawVertical(table, painter, ghost, headingStyle, cellStyle);
    else
        drawHorizontal(table, painter, ghost, headingStyle, cellStyle);
    painter->restore();
}

void KwTableLayout::drawText(QPainter *painter, KwEquationEngine &engine, const QString &text,
                             KwEOptions &style, int right, int top)
{
    engine.setText(text, style);
    engine.setHAlign(2);
    engine.setVAlign(32);
    engine.layOutAndPaint(painter, right, top, style);
}

void KwTableLayout::drawBox(const KwTableOfValues &table, QPainter *painter, bool ghost,
                            const QVector<QLineF> *levels, const QVector<QRect> &boxes) const
{
    const KwOptionTableOfValues &o = table.opt();
    // The box and its lines run along whole pixels: drawn crisp, and a tall box fills
    // fast.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(o.backgroundBrush());
    for (const QRect &box : boxes)
        painter->drawRect(box);
    KwPen copy = o.pen();
    if (ghost) {
        copy.setPoints(0.01);
        copy.setColor(QColor(QStringLiteral("snow")));
    }
    painter->setBrush(Qt::NoBrush);
    if (table.isSelected()) {
        copy.setPoints(4);
        painter->setPen(copy.pen());
        for (const QRect &box : boxes)
            painter->drawRect(box);
    }
    painter->setPen(o.pen().pen());
    const int level = o.style() % 4;
    for (int l = 0; l <= level && l < 3; ++l)
        painter->drawLines(levels[l]);
    if (level >= 3) {
        for (const QRect &box : boxes)
            painter->drawRect(box);
    }
}

void KwTableLayout::drawVertical(const KwTableOfValues &table, QPainter *painter, bool ghost,
                                 KwEOptions &headingStyle, KwEOptions &cellStyle) const
{
    const KwOptionTableOfValues &o = table.opt();
    const int G = o.gutter(), Mt = o.marginTop(), Mb = o.marginBottom();
    const int Ml = o.marginLeft(), Mr = o.marginRight();
    // The extents and bands are those layOut set.
    const int w2 = m_extent2, w3 = m_extent3, H = m_headerExtent;
    const int w1 = m_extent1;
    const int n = table.column1().size();
    const bool three = !table.column3().isEmpty();
    // Each band is drawn as a table of its own rows whose anchor stands where the band's
    // box puts it: the right end of the first column's margin, on the box's top.
    const QVector<QRect> boxes = m_bands.isEmpty() ? QVector<QRect>{m_rect} : m_bands;
    const QVector<int> starts = m_bandStarts.isEmpty() ? QVector<int>{0} : m_bandStarts;
    auto anchorOf = [&](const QRect &band) { return QPoint(band.left() + w1 + Mr + Ml, band.top()); };
    auto endOf = [&](int b) { return b + 1 < starts.size() ? starts.at(b + 1) : n; };
    auto rowTop = [&](const QPoint &a, int first, int i) {
        return a.y() + Mt + H + Mb + Mt + (i - first) * (Mt + Mb) + m_offsets.value(i) - m_offsets.value(first);
    };

    const QRectF visible = tableVisibleArea(painter);
    const QRectF lineArea = gridLineArea(visible, o.pen());
    QVector<QLineF> levels[3];
    for (int b = 0; b < boxes.size(); ++b) {
        const QRect &band = boxes.at(b);
        const QPoint a = anchorOf(band);
        const int first = starts.at(b), end = endOf(b);
        const qreal left = band.left(), right = band.left() + band.width();
        const qreal top = band.top(), bottom = band.top() + band.height();
        const qreal underHeadings = a.y() + Mt + H + Mb;
        levels[0].append(QLineF(left, underHeadings, right, underHeadings));
        levels[1].append(QLineF(a.x() + G, top, a.x() + G, bottom));
        if (three)
            levels[1].append(QLineF(a.x() + 3 * G + w2 + Mr + Ml, top, a.x() + 3 * G + w2 + Mr + Ml, bottom));
        for (int i = first; i + 1 < end; ++i) {
            const qreal y = rowTop(a, first, i + 1) - Mt;
            if (y >= lineArea.top() && y <= lineArea.bottom())
                levels[2].append(QLineF(left, y, right, y));
        }
    }
    drawBox(table, painter, ghost, levels, boxes);
    if (ghost)
        return;

    const QString *headings = m_engines->headingTexts;
    KwEquationEngine engine, cells;
    for (int b = 0; b < boxes.size(); ++b) {
        const QRect &band = boxes.at(b);
        if (band.top() > visible.bottom() + 1 || band.bottom() < visible.top() - 1
            || band.left() > visible.right() + 1 || band.right() < visible.left() - 1)
            continue;
        const QPoint a = anchorOf(band);
        const int ax = a.x(), headingTop = a.y() + Mt;
        drawText(painter, engine, headings[0], headingStyle, ax - Mr - w1 / 2 + m_headingSize1.width() / 2, headingTop);
        drawText(painter, engine, headings[1], headingStyle, ax + 2 * G + Ml + w2 / 2 + m_headingSize2.width() / 2,
                 headingTop);
        if (three)
            drawText(painter, engine, headings[2], headingStyle,
                     ax + 4 * G + 2 * Ml + Mr + w2 + w3 / 2 + m_headingSize3.width() / 2, headingTop);
        const int x1 = ax - Mr;
        const int x2 = ax + 2 * G + Ml + w2;
        const int x3 = ax + 4 * G + 2 * Ml + Mr + w2 + w3;
        const int first = starts.at(b);
        for (int i = first; i < endOf(b); ++i) {
            const int y = rowTop(a, first, i);
            if (y > visible.bottom() + 1 || y + m_offsets.at(i + 1) - m_offsets.at(i) < visible.top() - 1)
                continue;
            drawText(painter, cells, laidOutCell(0, i), cellStyle, x1, y);
            if (i < table.column2().size())
                drawText(painter, cells, laidOutCell(1, i), cellStyle, x2, y);
            if (three && i < table.column3().size())
                drawText(painter, cells, laidOutCell(2, i), cellStyle, x3, y);
        }
    }
}

void KwTableLayout::drawHorizontal(const KwTableOfValues &table, QPainter *painter, bool ghost,
                                   KwEOptions &headingStyle, KwEOptions &cellStyle) const
{
    const KwOptionTableOfValues &o = table.opt();
    const int G = o.gutter(), Mt = o.marginTop(), Mb = o.marginBottom();
    const int Ml = o.marginLeft(), Mr = o.marginRight();
    // The extents and bands are those layOut set.
    const int h1 = m_extent1, h2 = m_extent2, W = m_headerExtent;
    const int n = table.column1().size();
    const bool three = !table.column3().isEmpty();
    // The bands' left edge: the anchor, or left of it for a table wider than its graph.
    const int ax = m_bands.isEmpty() ? m_drawnAnchor.x() : m_bands.first().left();

    const QRectF visible = tableVisibleArea(painter);
    const QRectF lineArea = gridLineArea(visible, o.pen());
    QVector<QLineF> levels[3];
    // Within a band, column i stands where column i - first stands in a band of its own.
    auto bandOffset = [&](int i, int first) { return m_offsets.at(i) - (first > 0 ? m_offsets.at(first - 1) : 0); };
    for (int b = 0; b < m_bands.size(); ++b) {
        const QRect &band = m_bands.at(b);
        const int first = m_bandStarts.at(b);
        const int end = b + 1 < m_bandStarts.size() ? m_bandStarts.at(b + 1) : n;
        const int ay = band.top();
        const qreal left = band.left(), right = band.left() + band.width();
        const qreal top = band.top(), bottom = band.top() + band.height();
        const qreal afterHeadings = ax + Ml + W + Mr + G;
        levels[0].append(QLineF(afterHeadings, top, afterHeadings, bottom));
        levels[1].append(QLineF(left, ay + h1 + Mt + Mb, right, ay + h1 + Mt + Mb));
        if (three)
            levels[1].append(QLineF(left, ay + h1 + h2 + 2 * (Mt + Mb), right, ay + h1 + h2 + 2 * (Mt + Mb)));
        for (int i = first; i + 1 < end; ++i) {
            const int j = i - first;
            const qreal x = ax + W + bandOffset(i, first) + (j + 2) * (Ml + Mr) + (2 * j + 3) * G;
            if (x >= lineArea.left() && x <= lineArea.right())
                levels[2].append(QLineF(x, top, x, bottom));
        }
    }
    drawBox(table, painter, ghost, levels, m_bands);
    if (ghost)
        return;

    const int headingRight = ax + Ml + W;
    const QString *headings = m_engines->headingTexts;
    const QStringList *columns[3] = {&table.column1(), &table.column2(), &table.column3()};
    KwEquationEngine engine, cells;
    for (int b = 0; b < m_bands.size(); ++b) {
        const int ay = m_bands.at(b).top();
        const int first = m_bandStarts.at(b);
        const int end = b + 1 < m_bandStarts.size() ? m_bandStarts.at(b + 1) : n;
        const int tops[3] = {ay + Mt, ay + 2 * Mt + h1 + Mb, ay + 3 * Mt + 2 * Mb + h1 + h2};
        if (tops[0] > visible.bottom() + 1 || m_bands.at(b).bottom() < visible.top() - 1)
            continue;
        drawText(painter, engine, headings[0], headingStyle, headingRight, tops[0]);
        drawText(painter, engine, headings[1], headingStyle, headingRight, tops[1]);
        if (three)
            drawText(painter, engine, headings[2], headingStyle, headingRight, tops[2]);
        for (int i = first; i < end; ++i) {
            const int j = i - first;
            const int x = ax + W + bandOffset(i, first) + (j + 2) * Ml + (j + 1) * Mr + 2 * (j + 1) * G;
            const int width = m_offsets.at(i) - (i > 0 ? m_offsets.at(i - 1) : 0);
            if (x - width > visible.right() + 1 || x < visible.left() - 1)
                continue;
            for (int c = 0; c < (three ? 3 : 2); ++c) {
                if (i < columns[c]->size())
                    drawText(painter, cells, laidOutCell(c, i), cellStyle, x, tops[c]);
            }
        }
    }
}
