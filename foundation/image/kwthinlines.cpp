#include "foundation/image/kwthinlines.h"

#include "foundation/image/kwrastertarget.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The floor and the ceiling of v, as columns: those past a billion pixels stay there.
inline int floorColumn(double v)
{
    v = std::clamp(v, -1e9, 1e9);
    const int i = int(v);
    return i - (double(i) > v ? 1 : 0);
}

inline int ceilColumn(double v)
{
    v = std::clamp(v, -1e9, 1e9);
    const int i = int(v);
    return i + (double(i) < v ? 1 : 0);
}

#ifdef __SSE2__
// Blends the two colours of one column into its pixel and the one a row further, each
// channel as byteMul rounds it: lowLeft holds 255 minus each colour's alpha per channel.
__attribute__((always_inline)) inline void blendColumn(uchar *pixel, qsizetype minorStep, const quint16 *lowLeft,
                                                       const quint32 *colours, __m128i rounding,
                                                       __m128i opaqueMask)
{
    const __m128i zero = _mm_setzero_si128();
    quint32 *const p0 = reinterpret_cast<quint32 *>(pixel);
    quint32 *const p1 = reinterpret_cast<quint32 *>(pixel + minorStep);
    const __m128i d = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(*p0)), _mm_cvtsi32_si128(int(*p1))),
                                        zero);
    __m128i t = _mm_mullo_epi16(d, _mm_loadu_si128(reinterpret_cast<const __m128i *>(lowLeft)));
    t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), rounding), 8);
    const __m128i src = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(colours));
    const __m128i r = _mm_or_si128(_mm_add_epi8(_mm_packus_epi16(t, zero), src), opaqueMask);
    *p0 = quint32(_mm_cvtsi128_si32(r));
    *p1 = quint32(_mm_cvtsi128_si32(_mm_srli_si128(r, 4)));
}
#endif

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
    m_dashPeriod = 0;
    m_dashOffset = 0;
    if (pen.style() != Qt::SolidLine) {
        // Thin lines take their pattern in whole pixels.
        const QVector<qreal> pattern = pen.dashPattern();
        if (pattern.size() > 8 || pattern.isEmpty() || pattern.size() % 2 != 0
            || pen.dashOffset() != std::floor(pen.dashOffset()))
            return false;
        for (int i = 0; i < pattern.size(); ++i) {
            const qreal length = pattern[i];
            if (length != std::floor(length) || length < 1.0 || length > 64.0)
                return false;
            std::fill(m_pattern + m_dashPeriod, m_pattern + m_dashPeriod + int(length), i % 2 == 0);
            m_dashPeriod += int(length);
        }
        if (m_dashPeriod == 0)
            return false;
        m_dashOffset = int(pen.dashOffset()) % m_dashPeriod;
    }
    // The painter's thin lines reach half a pixel past their ends with square and round
    // caps; it places flat-capped ones otherwise.
    if (pen.capStyle() != Qt::SquareCap && pen.capStyle() != Qt::RoundCap)
        return false;
    const QColor colour = pen.color();
    const int alpha = qRound(colour.alphaF() * painter->opacity() * 255.0);
    if (alpha <= 0)
        return false;
    m_colour = byteMul(qPremultiply(colour.rgb() | 0xff000000u), quint32(alpha));
    const int weight = width == 0.0 ? 256 : std::max(1, int(std::lround(width * 256.0)));
    m_full = weight * 255 / 256;
    // The two pixels of a column away from the line's ends, by the line's place in 1/256
    // pixel between them.
    for (int f = 0; f < 256; ++f) {
        const int share = (m_full * f + 128) >> 8;
        m_colours[f][0] = byteMul(m_colour, quint32(m_full - share));
        m_colours[f][1] = byteMul(m_colour, quint32(share));
        for (int k = 0; k < 4; ++k) {
            m_lowLeft[f][k] = quint16(255u - (m_colours[f][0] >> 24));
            m_lowLeft[f][k + 4] = quint16(255u - (m_colours[f][1] >> 24));
        }
    }
    m_opaque = image->format() == QImage::Format_RGB32;
    m_shift = QPointF(device.dx(), device.dy());
    m_stride = image->bytesPerLine();
    m_width = image->width();
    m_height = image->height();
    // The painter writes to this memory as it is: taken without detaching (the image is
    // its own only owner), written in painting order on the painter's thread.
    m_bits = const_cast<uchar *>(image->constBits());
    return true;
}

void KwThinLines::paint(const Run &run, int c0, int c1, int from, int to) const
{
    // Locals, so that the compiler need not read them again after each pixel written.
    uchar *const bits = run.bits;
    const qsizetype majorStep = run.majorStep, minorStep = run.minorStep;
    const qint64 placeAt = run.placeAt, placeStep = run.placeStep;
    const quint32 opaque = m_opaque ? 0xff000000u : 0u;
    from = std::max(from, 0);
    to = std::min(to, run.minorSize - 1);
    if (from > to)
        return;
    const auto blend = [opaque](uchar *pixel, quint32 src) {
        quint32 &d = *reinterpret_cast<quint32 *>(pixel);
        d = (src + byteMul(d, 255u - (src >> 24))) | opaque;
    };
    // Blends the colours below and above into the pixels of column c at row and the next
    // one that lie from from to to.
    const auto pair = [&](int c, int row, quint32 below, quint32 above) {
        uchar *const pixel = bits + qsizetype(c) * majorStep + qsizetype(row) * minorStep;
        if (row >= from && row <= to)
            blend(pixel, below);
        if (row + 1 >= from && row + 1 <= to)
            blend(pixel + minorStep, above);
    };
    const bool dashed = m_dashPeriod != 0;
    const auto dashAt = [&](int c) {
        int k = ((run.forward ? c - run.start : run.start - c) + m_dashOffset) % m_dashPeriod;
        return k < 0 ? k + m_dashPeriod : k;
    };
    // The end columns take the share of them the line covers.
    const auto end = [&](int c) {
        if (c < c0 || c > c1 || (dashed && !m_pattern[dashAt(c)]))
            return;
        const qint64 at = placeAt + qint64(c) * placeStep;
        const int f = int((at >> 24) & 0xff);
        const int cover = int((std::min(double(c + 1), run.high) - std::max(double(c), run.low)) * m_full + 0.5);
        const int share = (cover * f + 128) >> 8;
        pair(c, int(at >> 32), byteMul(m_colour, quint32(cover - share)), byteMul(m_colour, quint32(share)));
    };
    end(run.lowEnd);
    if (run.highEnd != run.lowEnd)
        end(run.highEnd);
    const int first = std::max(c0, run.lowEnd + 1);
    const int last = std::min(c1, run.highEnd - 1);
    if (first > last)
        return;
#ifdef __SSE2__
    const __m128i rounding = _mm_set1_epi16(0x80);
    const __m128i opaqueMask = _mm_set1_epi32(int(opaque));
    const __m128i zero = _mm_setzero_si128();
#endif
    const quint32(*const colours)[2] = m_colours;
    const quint16(*const lowLeft)[8] = m_lowLeft;
    const bool *const pattern = m_pattern;
    const int period = m_dashPeriod;
    const int dashStep = run.forward ? 1 : period - 1;
    int dash = dashed ? dashAt(first) : 0;
    qint64 at = placeAt + qint64(first) * placeStep;
#ifdef __SSE2__
    // A line straight across or down keeps its place: the same two colours blend into
    // every column, next to each other when the line runs down.
    const int constantRow = int(at >> 32);
    if (placeStep == 0 && !dashed && constantRow >= from && constantRow < to) {
        const int f = int((at >> 24) & 0xff);
        const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lowLeft[f]));
        const __m128i src = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(colours[f]));
        uchar *pixel = bits + qsizetype(first) * majorStep + qsizetype(constantRow) * minorStep;
        const auto mix = [&](__m128i d) {
            __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), left);
            t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), rounding), 8);
            return _mm_or_si128(_mm_add_epi8(_mm_packus_epi16(t, zero), src), opaqueMask);
        };
        for (int c = first; c <= last; ++c, pixel += majorStep) {
            if (minorStep == 4) {
                __m128i *const both = reinterpret_cast<__m128i *>(pixel);
                _mm_storel_epi64(both, mix(_mm_loadl_epi64(both)));
                continue;
            }
            quint32 *const p0 = reinterpret_cast<quint32 *>(pixel);
            quint32 *const p1 = reinterpret_cast<quint32 *>(pixel + minorStep);
            const __m128i r = mix(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(*p0)), _mm_cvtsi32_si128(int(*p1))));
            *p0 = quint32(_mm_cvtsi128_si32(r));
            *p1 = quint32(_mm_cvtsi128_si32(_mm_srli_si128(r, 4)));
        }
        return;
    }
    // Such a line on the band's edge paints one of its two pixels in the band.
    if (placeStep == 0 && !dashed && (constantRow == to || constantRow + 1 == from)) {
        const int f = int((at >> 24) & 0xff);
        const int row = constantRow == to ? constantRow : constantRow + 1;
        const quint32 src = colours[f][constantRow == to ? 0 : 1];
        uchar *pixel = bits + qsizetype(first) * majorStep + qsizetype(row) * minorStep;
        for (int c = first; c <= last; ++c, pixel += majorStep)
            blend(pixel, src);
        return;
    }
#endif
    // Rows from to to - 1 have both their pixels in the band.
    const unsigned inside = unsigned(to - from);
    // Both pixels of column c at once, each channel as blend() takes it.
    const auto both = [&](uchar *pixel, int f) __attribute__((always_inline)) {
#ifdef __SSE2__
        blendColumn(pixel, minorStep, lowLeft[f], colours[f], rounding, opaqueMask);
#else
        blend(pixel, colours[f][0]);
        blend(pixel + minorStep, colours[f][1]);
#endif
    };
    // On the band's edge one pixel of a column lies in it.
    const auto edge = [&](uchar *pixel, int row, int f) __attribute__((always_inline)) {
        if (row == to)
            blend(pixel, colours[f][0]);
        else if (row + 1 == from)
            blend(pixel + minorStep, colours[f][1]);
    };
    uchar *column = bits + qsizetype(first) * majorStep;
    if (dashed) {
        for (int c = first; c <= last; ++c, at += placeStep, column += majorStep) {
            const bool on = pattern[dash];
            dash += dashStep;
            if (dash >= period)
                dash -= period;
            if (!on)
                continue;
            const int row = int(at >> 32);
            const int f = int((at >> 24) & 0xff);
            uchar *const pixel = column + qsizetype(row) * minorStep;
            if (unsigned(row - from) >= inside)
                edge(pixel, row, f);
            else
                both(pixel, f);
        }
        return;
    }
#ifdef __SSE2__
    // Where the line runs across in rows of five columns or more, mostly four columns
    // next to each other at once.
    if (majorStep == 4 && std::abs(placeStep) <= 4294967296LL / 5) {
        paintAcross(run, first, last, from, to);
        return;
    }
#endif
    // A solid line's place moves one way: the columns whose place lies in one run of rows
    // are one run too. Those in rows from to to - 1 paint both pixels, those in row
    // from - 1 and in row to the one in the band, the others nothing.
    const auto rows = [&](int r0, int r1, auto &&paintColumn) __attribute__((always_inline)) {
        const qint64 low = qint64(r0) * 4294967296LL, high = qint64(r1 + 1) * 4294967296LL;
        const auto floorDiv = [](qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        qint64 in0 = first, in1 = last;
        if (placeStep > 0) {
            in0 = -floorDiv(placeAt - low, placeStep);
            in1 = floorDiv(high - 1 - placeAt, placeStep);
        } else if (placeStep < 0) {
            in0 = -floorDiv(high - 1 - placeAt, -placeStep);
            in1 = floorDiv(placeAt - low, -placeStep);
        } else if (!(placeAt >= low && placeAt < high)) {
            return;
        }
        const int c0 = int(std::clamp<qint64>(in0, first, qint64(last) + 1));
        const int c1 = int(std::clamp<qint64>(in1, qint64(first) - 1, last));
        qint64 place = placeAt + qint64(c0) * placeStep;
        uchar *col = bits + qsizetype(c0) * majorStep;
        for (int c = c0; c <= c1; ++c, place += placeStep, col += majorStep)
            paintColumn(col + qsizetype(int(place >> 32)) * minorStep, int((place >> 24) & 0xff));
    };
    rows(from, to - 1, both);
    rows(from - 1, from - 1, [&](uchar *pixel, int f) __attribute__((always_inline)) {
        blend(pixel + minorStep, colours[f][1]);
    });
    rows(to, to, [&](uchar *pixel, int f) __attribute__((always_inline)) { blend(pixel, colours[f][0]); });
}

#ifdef __SSE2__
void KwThinLines::paintAcross(const Run &run, int first, int last, int from, int to) const
{
    uchar *const bits = run.bits;
    const qsizetype majorStep = 4, minorStep = run.minorStep;
    const qint64 placeAt = run.placeAt, placeStep = run.placeStep;
    const quint32 opaque = m_opaque ? 0xff000000u : 0u;
    const auto blend = [opaque](uchar *pixel, quint32 src) {
        quint32 &d = *reinterpret_cast<quint32 *>(pixel);
        d = (src + byteMul(d, 255u - (src >> 24))) | opaque;
    };
    const __m128i rounding = _mm_set1_epi16(0x80);
    const __m128i opaqueMask = _mm_set1_epi32(int(opaque));
    const __m128i zero = _mm_setzero_si128();
    const quint32(*const colours)[2] = m_colours;
    const quint16(*const lowLeft)[8] = m_lowLeft;
    // Both pixels of a column at once, each channel as blend() takes it.
    const auto both = [&](uchar *pixel, int f) __attribute__((always_inline)) {
        blendColumn(pixel, minorStep, lowLeft[f], colours[f], rounding, opaqueMask);
    };
    // A solid line's place moves one way: the columns whose place lies in one run of rows
    // are one run too. Those in rows from to to - 1 paint both pixels, those in row
    // from - 1 and in row to the one in the band, the others nothing; paintFour paints
    // four columns next to each other that lie in one row.
    const auto floorDiv = [](qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // The columns of row from - 1, of rows from to to - 1 and of row to, first to last.
    qint64 ranges[3][2] = {{1, 0}, {1, 0}, {1, 0}};
    if (placeStep != 0) {
        // The first column whose place lies in row r or past it (placeStep > 0), or the last
        // one whose place lies in row r or past it (placeStep < 0).
        qint64 edges[4];
        for (int i = 0; i < 4; ++i) {
            const qint64 r = qint64(i < 2 ? from - 1 + i : to + i - 2) * 4294967296LL;
            edges[i] = placeStep > 0 ? -floorDiv(placeAt - r, placeStep) : floorDiv(placeAt - r, -placeStep);
        }
        for (int i = 0; i < 3; ++i) {
            ranges[i][0] = placeStep > 0 ? edges[i] : edges[i + 1] + 1;
            ranges[i][1] = placeStep > 0 ? edges[i + 1] - 1 : edges[i];
        }
    } else {
        const qint64 row = placeAt >> 32;
        const int i = row == from - 1 ? 0 : row >= from && row < to ? 1 : row == to ? 2 : -1;
        if (i >= 0) {
            ranges[i][0] = first;
            ranges[i][1] = last;
        }
    }
    const auto rows = [&](const qint64 *range, auto &&paintColumn, auto &&paintFour) __attribute__((always_inline)) {
        const int c0 = int(std::clamp<qint64>(range[0], first, qint64(last) + 1));
        const int c1 = int(std::clamp<qint64>(range[1], qint64(first) - 1, last));
        qint64 place = placeAt + qint64(c0) * placeStep;
        uchar *col = bits + qsizetype(c0) * majorStep;
        int c = c0;
        const qint64 step3 = 3 * placeStep;
        while (c + 3 <= c1) {
            const int row = int(place >> 32);
            if (int((place + step3) >> 32) == row) {
                paintFour(col + qsizetype(row) * minorStep, quint32(place));
                c += 4;
                place += 4 * placeStep;
                col += 16;
            } else {
                paintColumn(col + qsizetype(row) * minorStep, int((place >> 24) & 0xff));
                ++c;
                place += placeStep;
                col += 4;
            }
        }
        for (; c <= c1; ++c, place += placeStep, col += majorStep)
            paintColumn(col + qsizetype(int(place >> 32)) * minorStep, int((place >> 24) & 0xff));
    };
    // Four pixels of a row next to each other, each blended as blend() does with the
    // colours src and what of them is left, left01 for the first two and left23 for the others.
    const auto mixRow = [&](uchar *pixel, __m128i left01, __m128i left23, __m128i src) __attribute__((always_inline)) {
        __m128i *const p = reinterpret_cast<__m128i *>(pixel);
        const __m128i d = _mm_loadu_si128(p);
        __m128i t0 = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), left01);
        __m128i t1 = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), left23);
        t0 = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t0, _mm_srli_epi16(t0, 8)), rounding), 8);
        t1 = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t1, _mm_srli_epi16(t1, 8)), rounding), 8);
        _mm_storeu_si128(p, _mm_or_si128(_mm_add_epi8(_mm_packus_epi16(t0, t1), src), opaqueMask));
    };
    // The table entries of four columns from the fraction of the first one's place.
    struct Four
    {
        __m128i left[4];
        __m128i colours[2];
    };
    const quint32 fractionStep = quint32(placeStep);
    const auto four = [&](quint32 fraction) __attribute__((always_inline)) {
        Four e;
        __m128i c[4];
        for (int i = 0; i < 4; ++i, fraction += fractionStep) {
            const int f = int(fraction >> 24);
            e.left[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(lowLeft[f]));
            c[i] = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(colours[f]));
        }
        // Below then above per column, to the four below and the four above.
        const __m128i c01 = _mm_unpacklo_epi32(c[0], c[1]), c23 = _mm_unpacklo_epi32(c[2], c[3]);
        e.colours[0] = _mm_unpacklo_epi64(c01, c23);
        e.colours[1] = _mm_unpackhi_epi64(c01, c23);
        return e;
    };
    const auto bothFour = [&](uchar *pixel, quint32 fraction) __attribute__((always_inline)) {
        const Four e = four(fraction);
        mixRow(pixel, _mm_unpacklo_epi64(e.left[0], e.left[1]), _mm_unpacklo_epi64(e.left[2], e.left[3]),
               e.colours[0]);
        mixRow(pixel + minorStep, _mm_unpackhi_epi64(e.left[0], e.left[1]), _mm_unpackhi_epi64(e.left[2], e.left[3]),
               e.colours[1]);
    };
    const auto aboveFour = [&](uchar *pixel, quint32 fraction) __attribute__((always_inline)) {
        const Four e = four(fraction);
        mixRow(pixel + minorStep, _mm_unpackhi_epi64(e.left[0], e.left[1]), _mm_unpackhi_epi64(e.left[2], e.left[3]),
               e.colours[1]);
    };
    const auto belowFour = [&](uchar *pixel, quint32 fraction) __attribute__((always_inline)) {
        const Four e = four(fraction);
        mixRow(pixel, _mm_unpacklo_epi64(e.left[0], e.left[1]), _mm_unpacklo_epi64(e.left[2], e.left[3]),
               e.colours[0]);
    };
    rows(ranges[1], both, bothFour);
    rows(
        ranges[0],
        [&](uchar *pixel, int f) __attribute__((always_inline)) { blend(pixel + minorStep, colours[f][1]); },
        aboveFour);
    rows(
        ranges[2], [&](uchar *pixel, int f) __attribute__((always_inline)) { blend(pixel, colours[f][0]); },
        belowFour);
}

#endif

bool KwThinLines::line(const QPointF &a, const QPointF &b, const Tiles *tiles) const
{
    constexpr double cap = 0.5;
    // The painter paints a line of no length (as QPointF compares) as a dot.
    if (!m_bits || a == b)
        return false;
    double ax = a.x() + m_shift.x(), ay = a.y() + m_shift.y();
    double bx = b.x() + m_shift.x(), by = b.y() + m_shift.y();
    if (!(std::fabs(ax) < longest && std::fabs(ay) < longest && std::fabs(bx) < longest && std::fabs(by) < longest))
        return false;
    // No pixel of the line lies further than two and a half pixels from its ends' box: a
    // line whose box lies that far from the marked squares' is passed at once.
    if (tiles) {
        constexpr double reach = 4.0;
        if (std::max(ax, bx) + reach < tiles->left() || std::min(ax, bx) - reach >= tiles->right()
            || std::max(ay, by) + reach < tiles->top() || std::min(ay, by) - reach >= tiles->bottom())
            return true;
    }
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
    const double low = std::min(s0, s1) - cap;
    const double high = std::max(s0, s1) + cap;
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
    const qsizetype majorStep = across ? 4 : m_stride;
    const qsizetype minorStep = across ? m_stride : 4;
    // The line's place across column c, less half a pixel, in 1/2^32 pixel: the pixel
    // below it and the one above share the column's coverage. Whole numbers make it the
    // same for a column wherever painting starts.
    const double place0 = t0 + slope * (sample - s0) - 0.5;
    if (!(std::fabs(place0) < longest && std::fabs(slope) <= 1.0))
        return false;
    const qint64 placeAt = qint64(std::floor(place0 * 4294967296.0 + 0.5));
    const qint64 placeStep = qint64(std::floor(slope * 4294967296.0 + 0.5));
    const auto place = [&](int c) { return double(placeAt + qint64(c) * placeStep) / 4294967296.0; };
    const int lowEnd = int(std::floor(low)), highEnd = int(std::ceil(high)) - 1;
    Run run;
    run.bits = m_bits;
    run.majorStep = majorStep;
    run.minorStep = minorStep;
    run.minorSize = minorSize;
    run.placeAt = placeAt;
    run.placeStep = placeStep;
    run.lowEnd = lowEnd;
    run.highEnd = highEnd;
    run.low = low;
    run.high = high;
    run.start = start;
    run.forward = forward;
    const auto columns = [&](int c0, int c1, int from, int to) { paint(run, c0, c1, from, to); };
    if (!tiles) {
        columns(first, last, 0, minorSize - 1);
        return true;
    }
    // Band by band of tiles across the main direction: in each band the line crosses a run
    // of columns, of which only those in the band's marked tiles are painted, and of their
    // pixels only those in the band.
    const int shift = tiles->shift();
    const int side = 1 << shift;
    const int bands = across ? tiles->rows() : tiles->columns();
    const int blocks = across ? tiles->columns() : tiles->rows();
    const qint16 *bandFirst = across ? tiles->rowFirst() : tiles->columnFirst();
    const qint16 *bandLast = across ? tiles->rowLast() : tiles->columnLast();
    const double m0 = place(first), m1 = place(last);
    const int lowBand = std::max(0, int(std::floor(std::min(m0, m1))) >> shift);
    const int highBand = std::min(bands - 1, (int(std::floor(std::max(m0, m1))) + 1) >> shift);
    for (int band = lowBand; band <= highBand; ++band) {
        if (bandFirst[band] > bandLast[band])
            continue;
        const int from = band << shift;
        const int to = from + side - 1;
        // The columns whose two pixels may reach the band: place within [from - 1, to].
        int c0 = first, c1 = last;
        if (slope != 0.0) {
            const double u0 = (double(from - 1) - place0) / slope;
            const double u1 = (double(to + 1) - place0) / slope;
            c0 = std::max(c0, floorColumn(std::min(u0, u1)) - 1);
            c1 = std::min(c1, ceilColumn(std::max(u0, u1)) + 1);
        }
        c0 = std::max(c0, bandFirst[band] << shift);
        c1 = std::min(c1, ((bandLast[band] + 1) << shift) - 1);
        const quint8 *marks = tiles->marked();
        const auto marked = [&](int block) {
            return marks[across ? size_t(band) * size_t(blocks) + size_t(block)
                                : size_t(block) * size_t(bands) + size_t(band)] != 0;
        };
        // Runs of marked tiles at once.
        for (int block = c0 >> shift; block <= c1 >> shift;) {
            if (!marked(block)) {
                ++block;
                continue;
            }
            int next = block + 1;
            while (next <= c1 >> shift && marked(next))
                ++next;
            columns(std::max(c0, block << shift), std::min(c1, (next << shift) - 1), from, to);
            block = next;
        }
    }
    return true;
}
