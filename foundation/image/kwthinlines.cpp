#include "foundation/image/kwthinlines.h"

#include "foundation/image/kwrastertarget.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>

namespace {

// Each byte of x times a / 255, rounded.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    quint32 u = ((x >> 8) & 0xff00ffu) * a;
    u = (u + ((u >> 8) & 0xff00ffu) + 0x800080u);
    u &= 0xff00ff00u;
    return t | u;
}

// Lines longer than this along their main direction are left to the painter.
constexpr double longest = 1 << 20;

} // namespace

bool KwThinLines::begin(QPainter *painter, const QPen &pen)
{
    m_bits = nullptr;
    QImage *image = KwRasterTarget::image(painter);
    if (!image || !image->isDetached()
        || (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32))
        return false;
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxTranslate || painter->hasClipping()
        || !painter->paintEngine()->systemClip().isEmpty()
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || !painter->testRenderHint(QPainter::Antialiasing))
        return false;
    const double width = pen.widthF();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern || !pen.brush().transform().isIdentity()
        || !(width >= 0.0 && width <= 1.0))
        return false;
    m_dashCount = 0;
    m_dashPeriod = 0;
    m_dashOffset = 0;
    if (pen.style() != Qt::SolidLine) {
        // Thin lines take their pattern in whole pixels.
        const QVector<qreal> pattern = pen.dashPattern();
        if (pattern.size() > 8 || pattern.size() % 2 != 0 || pen.dashOffset() != std::floor(pen.dashOffset()))
            return false;
        for (qreal length : pattern) {
            if (length != std::floor(length) || length < 1.0 || length > 64.0)
                return false;
            m_dashes[m_dashCount++] = int(length);
            m_dashPeriod += int(length);
        }
        if (m_dashPeriod == 0)
            return false;
        m_dashOffset = int(pen.dashOffset()) % m_dashPeriod;
    }
    switch (pen.capStyle()) {
    case Qt::FlatCap:
        m_cap = 0.0;
        break;
    case Qt::SquareCap:
    case Qt::RoundCap:
        m_cap = 0.5;
        break;
    default:
        return false;
    }
    const QColor colour = pen.color();
    const int alpha = qRound(colour.alphaF() * painter->opacity() * 255.0);
    if (alpha <= 0)
        return false;
    m_colour = byteMul(qPremultiply(colour.rgb() | 0xff000000u), quint32(alpha));
    m_weight = width == 0.0 ? 256 : std::max(1, int(std::lround(width * 256.0)));
    m_opaque = image->format() == QImage::Format_RGB32;
    m_shift = QPointF(device.dx(), device.dy());
    m_stride = image->bytesPerLine();
    m_width = image->width();
    m_height = image->height();
    m_bits = image->bits();
    return true;
}

bool KwThinLines::line(const QPointF &a, const QPointF &b, const Tiles *tiles) const
{
    // The painter paints a line of no length (as QPointF compares) as a dot.
    if (!m_bits || a == b)
        return false;
    double ax = a.x() + m_shift.x(), ay = a.y() + m_shift.y();
    double bx = b.x() + m_shift.x(), by = b.y() + m_shift.y();
    if (!(std::fabs(ax) < longest && std::fabs(ay) < longest && std::fabs(bx) < longest && std::fabs(by) < longest))
        return false;
    // The raster engine places lines on a grid of 1/64 pixel.
    const auto grid = [](double v) { return std::floor(v * 64.0) / 64.0; };
    ax = grid(ax);
    ay = grid(ay);
    bx = grid(bx);
    by = grid(by);
    const double dx = bx - ax, dy = by - ay;
    // Along the main direction (x when the line is as wide as high or wider) each pixel
    // column takes the line's share of the column between the two pixels nearest it.
    const bool across = std::fabs(dx) >= std::fabs(dy);
    const double s0 = across ? ax : ay, t0 = across ? ay : ax;
    const double s1 = across ? bx : by, t1 = across ? by : bx;
    if (s0 == s1)
        return false;
    const int majorSize = across ? m_width : m_height;
    const int minorSize = across ? m_height : m_width;
    const double slope = (t1 - t0) / (s1 - s0);
    const double low = std::min(s0, s1) - m_cap;
    const double high = std::max(s0, s1) + m_cap;
    // The raster engine takes the line's place in a column at the column's left or right
    // edge, the one nearer the start of the column its left end lies in.
    const double left = std::min(s0, s1);
    const double sample = left - std::floor(left) >= 0.5 ? 0.0 : 1.0;
    const int first = std::max(0, int(std::floor(low)));
    const int last = std::min(majorSize - 1, int(std::ceil(high)) - 1);
    if (first > last)
        return true;
    // The pattern runs from the start's pixel.
    const bool forward = s1 > s0;
    const int start = forward ? int(std::ceil(low - 0.5)) : int(std::ceil(high - 0.5)) - 1;
    const auto on = [&](int c) {
        if (m_dashCount == 0)
            return true;
        int k = ((forward ? c - start : start - c) + m_dashOffset) % m_dashPeriod;
        if (k < 0)
            k += m_dashPeriod;
        for (int i = 0; i < m_dashCount; ++i) {
            if (k < m_dashes[i])
                return i % 2 == 0;
            k -= m_dashes[i];
        }
        return false;
    };
    const int shift = tiles ? tiles->shift : 0;
    const auto marked = [&](int major, int minor) {
        const int column = (across ? major : minor) >> shift;
        const int row = (across ? minor : major) >> shift;
        return column >= 0 && row >= 0 && column < tiles->columns && row < tiles->rows
                && tiles->marked[size_t(row) * size_t(tiles->columns) + size_t(column)] != 0;
    };
    const auto blend = [&](int major, int minor, int coverage) {
        if (coverage <= 0 || minor < 0 || minor >= minorSize)
            return;
        if (tiles && !marked(major, minor))
            return;
        const int x = across ? major : minor;
        const int y = across ? minor : major;
        quint32 &d = reinterpret_cast<quint32 *>(m_bits + qsizetype(y) * m_stride)[x];
        const quint32 s = byteMul(m_colour, quint32(std::min(coverage, 255)));
        d = s + byteMul(d, 255u - (s >> 24));
        if (m_opaque)
            d |= 0xff000000u;
    };
    const auto paint = [&](int c) {
        if (!on(c))
            return;
        const double cover = std::min(double(c + 1), high) - std::max(double(c), low);
        const double minor = t0 + slope * (double(c) + sample - s0) - 0.5;
        const double below = std::floor(minor);
        const double f = minor - below;
        const double scale = cover * m_weight * (255.0 / 256.0);
        const int row = int(below);
        blend(c, row, int(scale * (1.0 - f) + 0.5));
        blend(c, row + 1, int(scale * f + 0.5));
    };
    if (!tiles) {
        for (int c = first; c <= last; ++c)
            paint(c);
        return true;
    }
    // Tile by tile along the main direction: a run of columns that meets no marked tile is
    // passed over at once.
    const int side = 1 << shift;
    for (int c = first; c <= last;) {
        const int end = std::min(last, ((c >> shift) + 1) * side - 1);
        const double m0 = t0 + slope * (double(c) + sample - s0) - 0.5;
        const double m1 = t0 + slope * (double(end) + sample - s0) - 0.5;
        const int lowRow = int(std::floor(std::min(m0, m1)));
        const int highRow = int(std::floor(std::max(m0, m1))) + 1;
        bool any = false;
        for (int t = std::max(lowRow, 0) >> shift; t <= (std::min(highRow, minorSize - 1) >> shift) && !any; ++t)
            any = marked(c, t << shift);
        if (any) {
            for (int k = c; k <= end; ++k)
                paint(k);
        }
        c = end + 1;
    }
    return true;
}
