/*
 * Lays out dot and line paper (square, logarithmic, triangular, honeycomb and polar) in a
 * rectangular frame, paints it and snaps points to it. ruling turns frame and style into dots,
 * lines and circles for a given pixel size, and paperDotBatch turns dots into one stamp and its
 * places. preparePaint keeps both in m_paintCache; drawLine uses them when the key fits its own
 * scale and makes its own otherwise. Snapping works apart from this in page units:
 * collectPointsOnFigure stores an offset from the frame's origin, and pointAtParameter adds it to
 * the origin again.
 */
#include "figures/instruments/kwfiggriddot.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/framework/kwunitvariable.h"
#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/kwaoptionarray.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/marks/kwsafeellipse.h"
#include "foundation/number/kwemptyvalue.h"
#include "foundation/units/kwlength.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Copies of one stamp, each at the rounded device image of its corner, collected into a
// few pictures that blend, one after the other, to what blending each copy in turn gives:
// no picture holds two copies on one pixel, and a copy goes into a later picture than every
// copy before it that it covers. Empty when none is shown, when they would take too many
// pictures or too much room.
struct KwPaperDotLayers
{
    QVector<QImage> pictures;
    QVector<QPoint> corners; // of each picture, in device pixels
};

namespace {
constexpr int gridDotType = 60;
constexpr int paperPointKind = 33;
// Degrees per radian as stored drawings use it.
constexpr double paperDegreesPerRadian = 57.29577951;
constexpr double paperSin60 = 0.866025403;
// A loop over a lattice never runs beyond this many rows or columns, whatever the frame.
constexpr double paperLoopLimit = 200000;

KwFigGridDot::PropertiesDialog paperDialog = nullptr;

double paperNearest(double x)
{
    return std::round(x); // halves away from zero
}

bool paperOddRow(double j)
{
    // Half of an odd number lies 0.5 from the nearest whole number, half of an even one 0. This
    // works for negative rows too, which snapOffset can pass.
    return std::abs(j * 0.5 - std::round(j * 0.5)) > 1e-8;
}

// Turns a spacing text into a length. What is not finite, not positive or not below emptyValue
// becomes 0, which the callers test for as "no such spacing".
double paperSpacing(const QString &text)
{
    KwLength length(measurementLengthUnit());
    length.setText(text);
    const double v = length.value();
    return std::isfinite(v) && v > 0 && std::abs(v) < emptyValue ? v : 0.0;
}

// The frame's point test: fractions along its edges within -0.0001 .. 1.0001.
struct PaperInside
{
    double left, top, width, height;
    bool operator()(double x, double y) const
    {
        // A frame without width or height holds no point; the test also keeps the divisions below
        // from dividing by zero.
        if (width <= 0 || height <= 0)
            return false;
        const double u = (x - left) / width;
        const double v = (y - top) / height;
        return u >= -0.0001 && u <= 1.0001 && v >= -0.0001 && v <= 1.0001;
    }
};

QLine paperLine(double x1, double y1, double x2, double y2)
{
    // The casts cut towards zero: 10.9 becomes 10 and -0.5 becomes 0.
    return QLine(int(x1), int(y1), int(x2), int(y2));
}

// How many steps "for i = 0 while i <= span / step" makes, bounded.
int paperSteps(double span, double step)
{
    // Written as negated comparisons so that NaN also gives 0 steps.
    if (!(step > 0) || !(span >= 0))
        return 0;
    const double n = std::floor(span / step);
    // Span 100 with step 30 gives 3 + 1 = 4 steps, at 0, 30, 60 and 90. The limit is tested before
    // the cast, so a huge quotient cannot overflow the int.
    return n >= paperLoopLimit ? int(paperLoopLimit) : int(n) + 1;
}

void paperTurn(KwVector &v, double c, double s)
{
    // With y pointing down, a positive angle turns clockwise on the screen: (1, 0) turned by 90
    // degrees is (0, 1).
    v = KwVector(v.x * c - v.y * s, v.x * s + v.y * c);
}

// Everything a ruling is made from.
using PaperRulingKey = std::array<double, 15>;

// The smallest rectangle holding every pixel of the image that is not fully
// transparent; empty when there is none.
QRect paperDrawnPixels(const QImage &image)
{
    // The bounds start crossed over, so the first drawn pixel sets all four, and a right edge
    // still at -1 means that there was none.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // In the premultiplied format a fully transparent pixel is a word of 0, so one
            // comparison is enough.
            if (row[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
// Works in three passes: it finds the device place of each copy, gives each copy the lowest
// picture that keeps the order of overlaps, then allocates the pictures and fills them. Three
// copies in a row, each overlapping the one before, go to pictures 0, 1 and 2, while copies that
// touch none share picture 0. On an empty result drawDots draws the copies one by one.
KwPaperDotLayers paperDotLayers(const QImage &stamp, const QVector<QPointF> &corners, const QTransform &device,
                              const QRect &shown)
{
    constexpr int most = 8;
    KwPaperDotLayers out;
    const int w = stamp.width(), h = stamp.height();
    // The loops below read pixels as 32-bit premultiplied words, so any other format is refused.
    if (w <= 0 || h <= 0 || shown.isEmpty() || stamp.format() != QImage::Format_ARGB32_Premultiplied)
        return out;
    QVector<QPoint> places;
    places.reserve(corners.size());
    QRect reach;
    for (const QPointF &corner : corners) {
        const QPointF d = device.map(corner);
        // Keeps the rounding within int; the negated form also drops NaN.
        if (!(std::abs(d.x()) < 1e9 && std::abs(d.y()) < 1e9))
            continue;
        const QPoint p(qRound(d.x()), qRound(d.y()));
        if (!QRect(p, QSize(w, h)).intersects(shown))
            continue;
        places.append(p);
        reach |= QRect(p, QSize(w, h));
    }
    // Only the part that can be seen needs depths, and its area is limited before one byte per
    // pixel is allocated.
    reach &= shown;
    if (places.isEmpty() || qint64(reach.width()) * reach.height() > 4096LL * 4096LL)
        return out;
    // The picture of each copy, from how deep the copies already on its pixels lie.
    std::vector<quint8> depth(std::size_t(reach.width()) * reach.height(), 0);
    // depth holds for each pixel the number of the first picture free above the copies on it, with
    // 0 where there is none. pictureOf remembers each copy's choice for the last pass.
    std::vector<quint8> pictureOf(places.size());
    QRect bounds[most];
    for (int i = 0; i < places.size(); ++i) {
        const QPoint p = places.at(i);
        const QRect copy = QRect(p, QSize(w, h)) & reach;
        // Takes the greatest depth under the drawn pixels. Transparent pixels do not count, so
        // copies whose boxes overlap only in empty corners can share a picture.
        int k = 0;
        for (int y = copy.top(); y <= copy.bottom(); ++y) {
            const auto *from = reinterpret_cast<const quint32 *>(stamp.constScanLine(y - p.y()));
            const quint8 *under = depth.data() + std::size_t(y - reach.top()) * reach.width();
            for (int x = copy.left(); x <= copy.right(); ++x) {
                if (from[x - p.x()] != 0)
                    k = std::max<int>(k, under[x - reach.left()]);
            }
        }
        // The copy would need a ninth picture, so the layering is given up as a whole.
        if (k >= most)
            return out;
        pictureOf[i] = quint8(k);
        for (int y = copy.top(); y <= copy.bottom(); ++y) {
            const auto *from = reinterpret_cast<const quint32 *>(stamp.constScanLine(y - p.y()));
            quint8 *under = depth.data() + std::size_t(y - reach.top()) * reach.width();
            for (int x = copy.left(); x <= copy.right(); ++x) {
                // Each drawn pixel rises to k + 1, also where it was lower, so a later copy
                // touching this one at any pixel goes above it.
                if (from[x - p.x()] != 0)
                    under[x - reach.left()] = quint8(k + 1);
            }
        }
        bounds[k] |= copy;
    }
    qint64 room = 0;
    // The pictures' boxes may overlap, so their areas are added up and held to the limit together.
    for (const QRect &b : bounds)
        room += qint64(b.width()) * b.height();
    if (room > 4096LL * 4096LL)
        return out;
    for (const QRect &b : bounds) {
        // A copy reaches picture k only above one in picture k - 1, so the used pictures come
        // first and an empty box ends them.
        if (b.isEmpty())
            break;
        QImage picture(b.size(), QImage::Format_ARGB32_Premultiplied);
        // When memory runs out an empty result is returned rather than out, which may already hold
        // some pictures.
        if (picture.isNull())
            return KwPaperDotLayers();
        // A new QImage has undefined pixels, and those that no copy covers must stay transparent.
        picture.fill(0);
        out.pictures.append(picture);
        out.corners.append(b.topLeft());
    }
    for (int i = 0; i < places.size(); ++i) {
        const QPoint p = places.at(i);
        const int k = pictureOf[i];
        QImage &picture = out.pictures[k];
        const QPoint at = out.corners.at(k);
        const QRect copy = QRect(p, QSize(w, h)) & reach;
        for (int y = copy.top(); y <= copy.bottom(); ++y) {
            const auto *from = reinterpret_cast<const quint32 *>(stamp.constScanLine(y - p.y()));
            auto *to = reinterpret_cast<quint32 *>(picture.scanLine(y - at.y()));
            for (int x = copy.left(); x <= copy.right(); ++x) {
                // Pixels are set and not blended, as no two copies in one picture share a drawn
                // pixel. Transparent ones are skipped, because they may lie over a neighbour's
                // drawn pixels.
                if (from[x - p.x()] != 0)
                    to[x - at.x()] = from[x - p.x()];
            }
        }
    }
    return out;
}
} // namespace

// One set of dots as a raster draws it: the mark in a stamp and where each dot puts it,
// made for one device scale, pen, brush, mark and painter hints.
struct KwPaperDotBatch
{
    QPen pen;
    QBrush brush;
    int style = 0;
    double size = 0;
    double sx = 0, sy = 0;
    QPainter::RenderHints hints;
    QPixmap pixmap;
    // Used with pixmap when the device scale is not 1; otherwise image, corners and layers are
    // filled and this stays empty.
    QVector<QPainter::PixmapFragment> fragments;
    // Unscaled: the stamp's drawn pixels and the top-left corner of each dot's copy.
    QImage image;
    QVector<QPointF> corners;
    // Unscaled: every copy of the stamp in pictures placed for a device that has no
    // offset; a device offset by whole pixels takes them shifted. Empty when they would
    // take too many pictures or too much room.
    KwPaperDotLayers layers;

    // The dots are not compared: a batch must be used with the dots it was made from, which the
    // ruling key of the cache beside it ensures. Numbers are compared exactly, so the slightest
    // change of scale calls for a new batch.
    bool madeFor(const QPen &p, const QBrush &b, int st, double sz, double x, double y,
                 QPainter::RenderHints h) const
    {
        return pen == p && brush == b && style == st && size == sz && sx == x && sy == y && hints == h;
    }
};

namespace {
KwPaperDotBatch paperDotBatch(const QVector<QPointF> &dots, const KwPen &pen, const QBrush &brush, int style,
                              double size, double sx, double sy, QPainter::RenderHints hints)
{
    KwPaperDotBatch b;
    b.pen = pen.pen();
    b.brush = brush;
    b.style = style;
    b.size = size;
    b.sx = sx;
    b.sy = sy;
    b.hints = hints;
    // One mark drawn into a stamp at the device's resolution, then all dots in one call.
    const int half = int(std::ceil(std::abs(size) * 0.8)) + 2;
    // half is the room on each side of the mark in figure units: size 10 gives 8 + 2 = 10, so the
    // stamp is 20 units wide, or 40 pixels at scale 2.
    const int w = std::max(1, int(std::ceil(2 * half * sx))), h = std::max(1, int(std::ceil(2 * half * sy)));
    if (w > 4096 || h > 4096)
        return b;
    QImage stamp(w, h, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
        KwPointMark1 mark;
        mark.setPen(pen);
        mark.setBrush(brush);
        // The painter lives in a block of its own, so it has finished before the stamp's pixels
        // are read and copied.
        QPainter p(&stamp);
        p.setRenderHints(hints);
        p.scale(sx, sy);
        mark.draw(&p, KwVector(half, half), style, size);
    }
    // At one device pixel per unit the stamp lands unscaled: only its drawn pixels
    // are blended, each where the whole stamp would have put it.
    QRect kept(0, 0, w, h);
    const bool unscaled = sx == 1.0 && sy == 1.0;
    if (unscaled)
        kept = paperDrawnPixels(stamp);
    // The mark left no pixel, so the batch has no places and draws nothing.
    if (kept.isEmpty())
        return b;
    // How far the centre moves when the stamp is cut to its drawn pixels, in figure units. Of 20
    // columns, keeping 10 from column 4 on gives 4 + 5 - 10 = -1. It is zero for a scaled stamp,
    // which is not cut.
    const QPointF shift((kept.left() + kept.width() * 0.5 - w * 0.5) / sx,
                        (kept.top() + kept.height() * 0.5 - h * 0.5) / sy);
    const QImage drawn = kept.size() == stamp.size() ? stamp : stamp.copy(kept);
    const QRectF source(0, 0, kept.width(), kept.height());
    // Leads from the centre of a copy to its top-left corner. Only unscaled stamps use it, where
    // pixels and units are the same.
    const QPointF corner(-kept.width() * 0.5, -kept.height() * 0.5);
    if (unscaled) {
        b.image = drawn;
        b.corners.reserve(dots.size());
    } else {
        b.pixmap = QPixmap::fromImage(drawn);
        b.fragments.reserve(dots.size());
    }
    // The mark draws only inside 0..50000; the stamp keeps that rule.
    for (const QPointF &p : dots) {
        if (!(p.x() > 0 && p.x() < 50000 && p.y() > 0 && p.y() < 50000))
            continue;
        if (unscaled)
            b.corners.append(corner + (p + shift));
        else
            b.fragments.append(QPainter::PixmapFragment::create(p + shift, source, 1 / sx, 1 / sy));
    }
    if (unscaled) {
        // Every place a device without offset can show.
        const QRect everywhere(QPoint(-(1 << 28), -(1 << 28)), QPoint(1 << 28, 1 << 28));
        // Placed with the identity transform, so drawDots can reuse the pictures under any
        // whole-pixel offset by adding that offset.
        b.layers = paperDotLayers(b.image, b.corners, QTransform(), everywhere);
    }
    return b;
}

// The painter's hints as the page's painters set them (smoothing on).
QPainter::RenderHints pagePainterHints()
{
    // Asked of a real painter, because a new painter has default hints of its own and madeFor
    // compares the whole set. A missing one would make each paint build its batches again.
    static const QPainter::RenderHints hints = [] {
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, true);
        return painter.renderHints();
    }();
    return hints;
}
} // namespace

struct KwFigGridDot::PaintCache
{
    // Stands for what the ruling was made from. The batches keep their own pen, brush, mark and
    // scale, so they can go out of date while the ruling still fits.
    PaperRulingKey rulingKey{};
    Ruling ruling;
    // The large dots and the small ones (polar paper).
    KwPaperDotBatch batches[2];
};

void KwFigGridDot::setPropertiesDialog(PropertiesDialog dialog)
{
    // One dialog serves all papers. Until one is set, editProperties does nothing.
    paperDialog = dialog;
}

KwFigGridDot::KwFigGridDot()
{
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setSliderCount(0);
    setType(gridDotType);
    setName(QStringLiteral("GridDot"));
    setClassName(QStringLiteral("KwFigGridDot"));
    // The style has to be loaded before the update below, which already makes the paint's parts
    // from it.
    styleRecord()->loadDefaults(false);
    UpdateGeometryInfo();
}

// Defined here, where PaintCache is a complete type, so that m_paintCache can delete it.
KwFigGridDot::~KwFigGridDot() = default;

void KwFigGridDot::assign(const KwFigGridDot &other)
{
    copyFrom(&other);
}

// Gives the box round the four corners in page coordinates, or in display coordinates when onPage
// is false. Taking the smallest and largest values makes it independent of which corner has been
// dragged past which.
KwFigGridDot::Frame KwFigGridDot::frame(bool onPage) const
{
    Frame f;
    if (controlPoints().size() < 4)
        return f;
    double xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        const KwVector p = onPage ? controlPoints().mappedPoint(i)
                                  : KwVector(KwFamily::displayPoint(controlPoints(), i));
        xs[i] = p.x;
        ys[i] = p.y;
    }
    f.left = *std::min_element(xs, xs + 4);
    f.right = *std::max_element(xs, xs + 4);
    f.top = *std::min_element(ys, ys + 4);
    f.bottom = *std::max_element(ys, ys + 4);
    f.valid = std::isfinite(f.left) && std::isfinite(f.right) && std::isfinite(f.top) && std::isfinite(f.bottom);
    // Polar paper is measured from the centre, the others from the bottom-left corner, where their
    // lattices start. Snapped offsets count from this point.
    f.origin = styleRecord()->coord() == 2 ? KwVector((f.left + f.right) / 2, (f.top + f.bottom) / 2)
                                        : KwVector(f.left, f.bottom);
    return f;
}

double KwFigGridDot::majorSpacing() const
{
    return paperSpacing(styleRecord()->majorSize());
}

double KwFigGridDot::minorSpacing() const
{
    return paperSpacing(styleRecord()->minorSize());
}

// Lays out the paper in display units. minPixels is the smallest useful step, and a finer set of
// lines or dots is left out whole instead of running into a grey area. lines[0] and lines[1] are
// the major and minor sets of one direction, lines[2] and lines[3] those of the other; circles use
// the same numbers for their pens.
KwFigGridDot::Ruling KwFigGridDot::ruling(double minPixels) const
{
    Ruling r;
    const Frame f = frame(false);
    if (!f.valid)
        return r;
    const KwEditDataGridDot &d = *styleRecord();
    const double scale = controlPoints().usableScale();
    // Spacings are page lengths, and the division by the scale brings them to the frame's display
    // units.
    const double M = majorSpacing() / scale;
    const double m = minorSpacing() / scale;
    const bool useMajor = M > 0 && M >= minPixels;
    const bool useMinor = m > 0 && m >= minPixels;
    const double L = f.left, R = f.right, T = f.top, B = f.bottom;
    const double W = R - L, H = B - T;
    const PaperInside inside{L, T, W, H};
    const bool dots = d.style() == 0;
    const bool lines = d.style() == 1;

    switch (d.coord()) {
    case 0: {
        if (dots && useMajor) {
            // A width of 100 with a spacing of 25 gives 5 columns, so both edges get dots.
            const int ni = paperSteps(W, M), nj = paperSteps(H, M);
            r.dots.reserve(ni * nj);
            for (int i = 0; i < ni; ++i)
                for (int j = 0; j < nj; ++j)
                    r.dots.append(QPointF(L + i * M, B - j * M));
        }
        if (!lines)
            break;
        // A decade's lines at log10 9 and 10 are closest: 0.0458 of the decade.
        const bool useLog = M > 0 && M * 0.0457 >= minPixels;
        if (!d.xLog() && useMinor) {
            for (int i = 0, n = paperSteps(W, m); i < n; ++i)
                r.lines[3].append(paperLine(L + i * m, T, L + i * m, B));
        } else if (d.xLog() && useLog) {
            for (int k = 0, n = paperSteps(W, M); k < n; ++k)
                for (int v = 2; v <= 9; ++v) {
                    // Each decade is M wide. With M = 100, the line for 5 in decade 1 lies at 100
                    // + 69.9 = 169.9 from the left. Value 1 is missing here because the major line
                    // stands there.
                    const double x = L + (k + std::log10(double(v))) * M;
                    if (x <= R)
                        r.lines[3].append(paperLine(x, T, x, B));
                }
        }
        if (d.yLog() && useLog) {
            for (int k = 0, n = paperSteps(H, M); k < n; ++k)
                for (int v = 2; v <= 9; ++v) {
                    // Decades count upwards from the bottom edge, so y falls as the value grows.
                    const double y = B - (k + std::log10(double(v))) * M;
                    if (y >= T)
                        r.lines[1].append(paperLine(L, y, R, y));
                }
        } else if (!d.yLog() && useMinor) {
            for (int i = 0, n = paperSteps(H, m); i < n; ++i)
                r.lines[1].append(paperLine(L, B - i * m, R, B - i * m));
        }
        if (useMajor) {
            // The extra unit keeps the line on the far edge when rounding makes the frame a little
            // short: width 99.9999 with spacing 25 still gets its fifth line, at 100.
            for (int i = 0, n = paperSteps(W + 1, M); i < n; ++i)
                r.lines[2].append(paperLine(L + i * M, T, L + i * M, B));
            for (int i = 0, n = paperSteps(H + 1, M); i < n; ++i)
                r.lines[0].append(paperLine(L, B - i * M, R, B - i * M));
        }
        break;
    }
    case 1:
    case 3: {
        // The honeycomb (3) is laid out as lines whatever the style says; only the triangular
        // paper (1) needs one of the two styles.
        if (!useMajor || (d.coord() == 1 && !dots && !lines))
            break;
        // s is the height and h half the side of an equal-sided triangle with side M. Rows lie h
        // apart, points in a row 2s apart, and odd rows are shifted by s, so neighbours are M
        // apart: with M = 20, the steps 17.32 and 10 give 20.
        const double s = M * paperSin60, h = M * 0.5;
        const int rows = paperSteps(H, h), columns = paperSteps(W, 2 * s);
        const int lastRow = rows - 1, lastColumn = columns - 1;
        for (int j = 0; j < rows; ++j) {
            const double y = B - j * h;
            const bool odd = paperOddRow(j);
            for (int c = 0; c < columns; ++c) {
                const double x = L + c * 2 * s + (odd ? s : 0.0);
                if (d.coord() == 1 && dots) {
                    // The shift can carry the last point of an odd row past the right edge.
                    if (x <= R)
                        r.dots.append(QPointF(x, y));
                    continue;
                }
                if (!inside(x, y))
                    continue;
                // Adds an edge only when its far end is inside as well, so no line sticks out of
                // the frame.
                auto edge = [&](double x2, double y2, bool wanted) {
                    if (wanted && inside(x2, y2))
                        r.lines[0].append(paperLine(x, y, x2, y2));
                };
                if (d.coord() == 1) {
                    // Each point draws its three downward edges. The upward ones belong to the
                    // points above, so no edge is drawn twice.
                    edge(x - s, y + h, true);
                    edge(x, y + 2 * h, true);
                    edge(x + s, y + h, true);
                } else if (j % 3 == 0) {
                    // Rows repeat in threes: the first draws the slanted edges, the second the
                    // upright one, and the third holds the cell centres and draws none. The
                    // conditions leave out edges with a loose end in the frame's corners, such as
                    // the one at the bottom-left point (c = 0, j = 0), where no other edge meets
                    // it.
                    edge(x - s, y - h, c > 0 || j < lastRow - 1);
                    edge(x + s, y - h, (c > 0 || j > 0) && (c < lastColumn || j < lastRow - 1));
                } else if (j % 3 == 1) {
                    edge(x, y - 2 * h, true);
                }
            }
        }
        break;
    }
    case 4: {
        if (!useMajor || (!dots && !lines))
            break;
        // The triangular lattice of case 1 turned by a quarter: columns lie h apart, points in a
        // column 2s apart, and odd columns are shifted by s.
        const double s = M * paperSin60, h = M * 0.5;
        const int columns = paperSteps(W, h), rows = paperSteps(H, 2 * s);
        for (int k = 0; k < columns; ++k) {
            const double x = L + k * h;
            const bool odd = paperOddRow(k);
            for (int row = 0; row < rows; ++row) {
                const double V = row * 2 * s;
                if (dots) {
                    // Dots shift down and lines shift up, which gives the same lattice, as the two
                    // differ by a whole step of 2s. The first dot of an odd column falls below the
                    // frame and is dropped by the test.
                    const double y = B - V + (odd ? s : 0.0);
                    if (y <= B)
                        r.dots.append(QPointF(x, y));
                    continue;
                }
                const double y = B - V - (odd ? s : 0.0);
                if (!inside(x, y))
                    continue;
                // Up left, right and up right; the other three directions are drawn from the
                // neighbours.
                for (const QPointF &to : {QPointF(x - h, y - s), QPointF(x + 2 * h, y), QPointF(x + h, y - s)}) {
                    if (inside(to.x(), to.y()))
                        r.lines[0].append(paperLine(x, y, to.x(), to.y()));
                }
            }
        }
        break;
    }
    case 2: {
        const KwVector C((L + R) / 2, (T + B) / 2);
        const double half = std::min(std::abs(H), std::abs(W)) * 0.5;
        // Rays closer than minPixels at the rim, or rings at such a step, are left out.
        auto raysUsable = [&](double angle, double radius) {
            // The gap between neighbouring rays is radius times angle in radians: 5 degrees at
            // radius 100 is 8.7 units.
            return angle > 0 && std::isfinite(angle) && radius * angle / paperDegreesPerRadian >= minPixels;
        };
        auto steps = [](double angle) { return paperSteps(360.0, angle); };
        const bool rings = useMajor && half / M >= 1;
        if (dots) {
            r.dots.append(C.toQPointF());
            auto ringDots = [&](double angle, QVector<QPointF> &out) {
                // Tested at the innermost ring, where the dots lie closest; if they are too close
                // there, the whole set is left out.
                if (!rings || !raysUsable(angle, M))
                    return;
                const double a = angle / paperDegreesPerRadian, ca = std::cos(a), sa = std::sin(a);
                KwVector v(1, 0);
                for (int t = 1, n = int(std::min(half / M, paperLoopLimit)); t <= n; ++t) {
                    const double len = std::hypot(v.x, v.y);
                    // The vector is carried on from ring to ring and set to the exact radius t * M
                    // each time, which also clears the rounding errors gathered by the turns.
                    v = KwVector(v.x / len * t * M, v.y / len * t * M);
                    for (int j = 0, count = steps(angle); j < count; ++j) {
                        paperTurn(v, ca, sa);
                        out.append((C + v).toQPointF());
                    }
                }
            };
            ringDots(d.minorAngle(), r.smallDots);
            ringDots(d.majorAngle(), r.dots);
            break;
        }
        if (!lines)
            break;
        if (useMinor) {
            // Minor circles begin at the first major ring and leave the centre open: spacings 50
            // and 10 give first = 5, a radius of 50.
            const int first = M > 0 ? int(std::min(M / m, paperLoopLimit)) : 0;
            for (int i = first, n = int(std::min(half / m, paperLoopLimit)); i <= n; ++i)
                r.circles.append({C.toQPointF(), int(i * m), 1});
        }
        // Turns the inner and outer ends by the same step for each ray. The gap is tested at the
        // rim, so rays may run together near the centre.
        auto rays = [&](double angle, double innerRadius, int pen) {
            if (!raysUsable(angle, half))
                return;
            const double a = angle / paperDegreesPerRadian, ca = std::cos(a), sa = std::sin(a);
            KwVector outer(half, 0), inner(innerRadius, 0);
            for (int j = 0, count = steps(angle); j < count; ++j) {
                paperTurn(outer, ca, sa);
                paperTurn(inner, ca, sa);
                const KwVector p = C + inner, q = C + outer;
                r.lines[pen].append(paperLine(p.x, p.y, q.x, q.y));
            }
        };
        // Minor rays start at the first major ring, or at the rim if that is nearer; the major
        // rays further down start at the centre.
        rays(d.minorAngle(), std::min(M > 0 ? M : 0.0, half), 3);
        if (rings) {
            for (int j = 1, n = int(std::min(half / M, paperLoopLimit)); j <= n; ++j)
                r.circles.append({C.toQPointF(), int(j * M), 0});
        }
        rays(d.majorAngle(), 0.0, 2);
        break;
    }
    default:
        break;
    }
    return r;
}

// Lists the values that ruling works from. One that ruling comes to depend on must be added here,
// or the cache will go on being used after it changes.
PaperRulingKey KwFigGridDot::rulingKey(double minPixels) const
{
    const Frame f = frame(false);
    const KwEditDataGridDot &d = *styleRecord();
    return PaperRulingKey{f.left, f.top, f.right, f.bottom, f.valid ? 1.0 : 0.0,
                          controlPoints().usableScale(), majorSpacing(), minorSpacing(), double(d.style()),
                          double(d.coord()), d.xLog() ? 1.0 : 0.0, d.yLog() ? 1.0 : 0.0,
                          d.majorAngle(), d.minorAngle(), minPixels};
}

void KwFigGridDot::UpdateGeometryInfo()
{
    // The base goes first, so the parts are made from its updated state.
    KwFigNoRotateRectBase::UpdateGeometryInfo();
    preparePaint();
}

void KwFigGridDot::pageDeviceChanged()
{
    preparePaint();
}

void KwFigGridDot::setDrawMode(int mode)
{
    // The base sets the mode first, because preparePaint reads drawMode and returns at once unless
    // it is 0.
    KwFigNoRotateRectBase::setDrawMode(mode);
    // A drag or a creation draws the outline alone and left the paint's parts as they were.
    if (mode == 0 && !isPaintPrepared())
        preparePaint();
}

bool KwFigGridDot::isPaintPrepared() const
{
    const double deviceScale = page() ? page()->devicePixelScale() : 1.0;
    // Looks at the ruling only. A batch made for another pen or brush is noticed by preparePaint
    // and drawDots.
    return m_paintCache && deviceScale > 0 && m_paintCache->rulingKey == rulingKey(1.0 / deviceScale);
}

void KwFigGridDot::preparePaint()
{
    // What the page's paint needs at the device scale it paints with: a paper far off
    // that scale, or painted with another pen, is drawn from parts made for that paint.
    // The outline a drag draws needs none of it: the parts are made when it ends.
    if (drawMode() != 0)
        return;
    const double deviceScale = page() ? page()->devicePixelScale() : 1.0;
    if (!(deviceScale > 0) || !std::isfinite(deviceScale)) {
        // Without a usable scale there is no pixel size to prepare for, so old parts are dropped
        // and drawLine makes its own.
        m_paintCache.reset();
        return;
    }
    const double minPixels = 1.0 / deviceScale;
    const PaperRulingKey key = rulingKey(minPixels);
    const KwPen pen = drawingPen();
    const QBrush brush = editData() ? editData()->brush() : QBrush();
    const QPainter::RenderHints hints = pagePainterHints();
    const KwEditDataGridDot &d = *styleRecord();
    // A change that leaves what the paint draws as it was (a move of another figure, the
    // same scale again) keeps the parts.
    if (m_paintCache && m_paintCache->rulingKey == key) {
        const PaintCache &c = *m_paintCache;
        // A set without dots has no batch to check. Small dots are a third of the size, and the
        // same factor must be used here, in the building below and in drawLine, or the batch will
        // never match.
        const bool small = c.ruling.smallDots.isEmpty()
            || c.batches[1].madeFor(pen.pen(), brush, d.pointType(), d.size() * 0.3333, deviceScale, deviceScale, hints);
        const bool large = c.ruling.dots.isEmpty()
            || c.batches[0].madeFor(pen.pen(), brush, d.pointType(), d.size(), deviceScale, deviceScale, hints);
        if (small && large)
            return;
    }
    // The new parts are completed before they replace the old ones.
    auto cache = std::make_unique<PaintCache>();
    cache->rulingKey = key;
    cache->ruling = ruling(minPixels);
    if (!cache->ruling.smallDots.isEmpty())
        cache->batches[1] = paperDotBatch(cache->ruling.smallDots, pen, brush, d.pointType(), d.size() * 0.3333,
                                          deviceScale, deviceScale, hints);
    if (!cache->ruling.dots.isEmpty())
        cache->batches[0] = paperDotBatch(cache->ruling.dots, pen, brush, d.pointType(), d.size(), deviceScale,
                                          deviceScale, hints);
    m_paintCache = std::move(cache);
}

// Draws one set of dots in one of three ways: as separate marks for vector output, as whole-pixel
// image copies at scale 1, or as pixmap fragments at other scales. prepared may be null or made
// for another paint; a batch for this call is made then.
void KwFigGridDot::drawDots(QPainter *painter, const QVector<QPointF> &dots, const KwPaperDotBatch *prepared,
                            const KwPen &pen, const QBrush &brush, double size) const
{
    if (dots.isEmpty())
        return;
    const int style = styleRecord()->pointType();
    const QTransform t = painter->deviceTransform();
    const QPaintEngine *engine = painter->paintEngine();
    // A stamp can be moved and scaled but not turned or mirrored, so such transforms also take the
    // way of separate marks.
    const bool raster = engine && engine->type() == QPaintEngine::Raster && t.type() <= QTransform::TxScale
        && t.m11() > 0 && t.m22() > 0;
    if (!raster) {
        // Vector output (SVG, print) keeps every dot a mark.
        KwPointMark1 mark;
        mark.setPen(pen);
        mark.setBrush(brush);
        for (const QPointF &p : dots)
            mark.draw(painter, KwVector(p), style, size);
        return;
    }
    const double sx = t.m11(), sy = t.m22();
    const QPainter::RenderHints hints = painter->renderHints();
    KwPaperDotBatch own;
    if (!prepared || !prepared->madeFor(pen.pen(), brush, style, size, sx, sy, hints)) {
        // own lives to the end of the function, since prepared points to it from here on.
        own = paperDotBatch(dots, pen, brush, style, size, sx, sy, hints);
        prepared = &own;
    }
    const KwPaperDotBatch &b = *prepared;
    // Unscaled copies land on whole pixels, where a fragment of the same rectangle lands.
    // The device pixel is picked here: handed a part-pixel place, the raster rounds it
    // otherwise at the edge of a clip, and a clipped repaint (a scrolled strip) would lose
    // the dots' last row there.
    if (!b.corners.isEmpty()) {
        const QTransform device = painter->deviceTransform();
        painter->save();
        // Images are placed straight in device pixels. What deviceTransform still holds after the
        // reset is the device's own offset, which the painter adds again, so it is subtracted from
        // each place below.
        painter->resetTransform();
        const QTransform origin = painter->deviceTransform(); // the device's own whole-pixel offset
        const QPaintDevice *target = painter->device();
        // A widget's size is in logical pixels, an image's in its own: the larger of the two
        // readings holds the device either way.
        const double ratio = target ? std::max(1.0, target->devicePixelRatioF()) : 1.0;
        const QRect shown(QPoint(qRound(origin.dx()), qRound(origin.dy())),
                          target ? QSize(int(std::ceil(target->width() * ratio)), int(std::ceil(target->height() * ratio)))
                                 : QSize());
        // Other composition modes would also touch the pixels between the dots.
        const bool over = painter->compositionMode() == QPainter::CompositionMode_SourceOver;
        // The batch's pictures were placed for a device without offset: one offset by whole
        // pixels puts every copy as many pixels further.
        const bool wholeOffset = device.type() <= QTransform::TxTranslate && device.dx() == std::round(device.dx())
            && device.dy() == std::round(device.dy());
        const KwPaperDotLayers *layers = nullptr;
        KwPaperDotLayers placed;
        QPoint offset;
        // The quick way: the pictures are ready and need only the offset.
        if (over && wholeOffset && !b.layers.pictures.isEmpty()) {
            layers = &b.layers;
            offset = QPoint(int(device.dx()), int(device.dy()));
        } else if (over) {
            // A part-pixel offset can round each dot differently, so the copies are placed anew,
            // and only those that fall on the device.
            placed = paperDotLayers(b.image, b.corners, device, shown);
            layers = &placed;
        }
        if (layers && !layers->pictures.isEmpty()) {
            for (int k = 0; k < layers->pictures.size(); ++k) {
                const QPoint at = layers->corners.at(k) + offset;
                painter->drawImage(QPointF(at.x() - origin.dx(), at.y() - origin.dy()), layers->pictures.at(k));
            }
        } else {
            // Each copy by itself gives the same picture more slowly; it is used for other
            // composition modes and when the layers came back empty.
            for (const QPointF &at : qAsConst(b.corners)) {
                const QPointF d = device.map(at);
                painter->drawImage(QPointF(qRound(d.x()) - origin.dx(), qRound(d.y()) - origin.dy()), b.image);
            }
        }
        painter->restore();
    }
    // Unscaled batches have no fragments and end here.
    if (b.fragments.isEmpty())
        return;
    painter->save();
    painter->drawPixmapFragments(b.fragments.constData(), b.fragments.size(), b.pixmap);
    painter->restore();
}

// The paper has no area to fill; the brush fills the dots' marks in drawLine.
void KwFigGridDot::drawFill(QPainter *, const KwPen &, const QBrush &) const
{
}

void KwFigGridDot::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush, const KwFigurePage *page) const
{
    if (!painter || controlPoints().size() < 4)
        return;
    if (paintMode(page) == 1) {
        QPolygonF outline;
        // Corner 0 comes again at the end to close the outline.
        for (int i : {0, 1, 2, 3, 0})
            outline << KwFamily::displayPoint(controlPoints(), i);
        painter->save();
        painter->setPen(pen.pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(outline);
        painter->restore();
        return;
    }
    if (paintMode(page) != 0)
        return;
    // One device pixel, in the figure's widget units.
    const QTransform t = painter->deviceTransform();
    // The root of the determinant is the mean scale of both axes: scale 2 gives 4, then 2, and a
    // minPixels of 0.5. The lower bound avoids dividing by zero under a flattened transform.
    const double deviceScale = std::max(std::sqrt(std::abs(t.determinant())), 1e-6);
    const double minPixels = 1.0 / deviceScale;
    // The key holds minPixels, so a paint at another zoom or on another device does not match and
    // gets a ruling of its own, while the cache stays.
    const bool prepared = m_paintCache && m_paintCache->rulingKey == rulingKey(minPixels);
    const Ruling own = prepared ? Ruling() : ruling(minPixels);
    const Ruling &r = prepared ? m_paintCache->ruling : own;
    const KwEditDataGridDot &d = *styleRecord();
    painter->save();
    const KwPen *pens[4] = {&d.xGridMajorPen(), &d.xGridMinorPen(), &d.yGridMajorPen(), &d.yGridMinorPen()};
    // Minor lines go first, so that major ones lie over them where they cross or coincide.
    for (int i : {3, 1, 2, 0}) {
        if (r.lines[i].isEmpty())
            continue;
        painter->setPen(pens[i]->pen());
        painter->drawLines(r.lines[i]);
    }
    // Minor circles first, then major ones, as the rays between them are drawn.
    painter->setBrush(Qt::NoBrush);
    for (const Ruling::Circle &c : r.circles) {
        painter->setPen(pens[c.pen]->pen());
        safeDrawEllipseAt(painter, c.centre, c.radius, c.radius);
    }
    // Small dots go first, so that a large one at the same place covers it.
    drawDots(painter, r.smallDots, prepared ? &m_paintCache->batches[1] : nullptr, pen, brush, d.size() * 0.3333);
    drawDots(painter, r.dots, prepared ? &m_paintCache->batches[0] : nullptr, pen, brush, d.size());
    painter->restore();
}

// Finds a lattice point for p in page units, without the display scale that ruling divides by. The
// result is relative to the frame's origin. When a needed spacing or angle is missing it returns
// false and leaves offset untouched.
bool KwFigGridDot::snapOffset(const KwVector &p, KwVector &offset) const
{
    const Frame f = frame(true);
    if (!f.valid)
        return false;
    const KwEditDataGridDot &d = *styleRecord();
    const double M = majorSpacing();
    const double m = minorSpacing();
    const KwVector dv = p - f.origin;
    switch (d.coord()) {
    case 0: {
        if (d.style() == 0) {
            if (!(M > 0))
                return false;
            // Dots exist only at the major spacing, so dot paper snaps to that: with M = 10, (23,
            // -48) becomes (20, -50).
            offset = KwVector(paperNearest(dv.x / M) * M, paperNearest(dv.y / M) * M);
            return true;
        }
        auto axis = [&](double u, bool log, double &out) {
            if (!log) {
                if (!(m > 0))
                    return false;
                out = paperNearest(u / m) * m;
                return true;
            }
            if (!(M > 0))
                return false;
            // Matches the lines of ruling: with M = 100, u = 172 is decade 1 with a rest of 0.72,
            // whose power 5.25 rounds to 5, giving 169.9. floor keeps the rest between 0 and 1 for
            // negative u too, and a value rounded to 10 lands on the next decade.
            const double t = u / M;
            const double decade = std::floor(t);
            const double n = paperNearest(std::pow(10.0, t - decade));
            out = (decade + std::log10(std::max(n, 1.0))) * M;
            return true;
        };
        double x = 0, up = 0;
        // y is passed upwards, as logarithmic decades grow that way, and turned back in the
        // offset.
        if (!axis(dv.x, d.xLog(), x) || !axis(-dv.y, d.yLog(), up))
            return false;
        offset = KwVector(x, -up);
        return true;
    }
    case 1:
    case 3: {
        if (!(M > 0))
            return false;
        const double s = M * paperSin60, h = M * 0.5;
        // The row is chosen by y alone, then the point along it. With M = 20, (20, -9) goes to row
        // -1, which is odd, and x = 17.32 is rounded to 17, so the offset is (17, -10). The
        // honeycomb shares these points, so its cell centres attract as well.
        const double j = paperNearest(dv.y / h);
        const double x = paperOddRow(j) ? paperNearest((dv.x - s) / (2 * s)) * 2 * s + s : paperNearest(dv.x / (2 * s)) * 2 * s;
        offset = KwVector(paperNearest(x), j * h);
        return true;
    }
    case 4: {
        if (!(M > 0))
            return false;
        const double s = M * paperSin60, h = M * 0.5;
        const double u = -dv.y;
        // As in case 1 with the axes exchanged: the column comes first, and the rounded coordinate
        // is y.
        const double k = paperNearest(dv.x / h);
        const double y = paperOddRow(k) ? paperNearest((u - s) / (2 * s)) * 2 * s + s : paperNearest(u / (2 * s)) * 2 * s;
        offset = KwVector(k * h, -paperNearest(y));
        return true;
    }
    case 2: {
        // Polar paper snaps to the minor rings and rays in both styles, so both minor values are
        // needed.
        if (!(m > 0) || !(d.minorAngle() > 0) || !std::isfinite(d.minorAngle()))
            return false;
        const double degrees = std::atan2(-dv.y, dv.x) * paperDegreesPerRadian;
        // With m = 10 and 15 degrees, (28, -12) lies at 23.2 degrees and radius 30.5, so it snaps
        // to 30 degrees and radius 30, the offset (26, -15).
        const double a = paperNearest(degrees / d.minorAngle()) * d.minorAngle() / paperDegreesPerRadian;
        const double radius = paperNearest(std::hypot(dv.x, dv.y) / m) * m;
        offset = KwVector(radius * std::cos(a), -radius * std::sin(a));
        return true;
    }
    default:
        return false;
    }
}

void KwFigGridDot::collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points, int complexity)
{
    KwVector offset;
    // At most one point is added, and none when this kind of point is not offered or nothing can
    // be snapped to.
    if (!KwAOptionArray::instance().isOffered(paperPointKind, complexity) || !snapOffset(p, offset))
        return;
    GADAttractedPoint point;
    point.setFigure1(this);
    point.setFigure2(nullptr);
    point.copyKindEntry(paperPointKind);
    point.setSnapPosition(frame(true).origin + offset);
    point.editDependency().setLevel(KwLL_ONFIGURE);
    point.editDependency().setParentID1(int(uniqueId()));
    // The offset is stored and not the position, so a point tied to the paper follows when the
    // frame's origin moves.
    point.editDependency().editParameter().setD1(offset.x);
    point.editDependency().editParameter().setD2(offset.y);
    points.append(point);
}

void KwFigGridDot::collectSpecialPoints(GADAttractedPointArray &, int)
{
    // The paper offers no special points; any left in the cache are removed.
    specialPointCache().clear();
}

KwVector KwFigGridDot::pointAtParameter(KwParameter parameter) const
{
    // The same kinds as in snapOffset; for any other, both coordinates are emptyValue.
    if (styleRecord()->coord() < 0 || styleRecord()->coord() > 4)
        return KwVector(emptyValue, emptyValue);
    return frame(true).origin + KwVector(parameter.d1(), parameter.d2());
}

int KwFigGridDot::editProperties(QWidget *parent, KwFigurePage *, KwUndoStack *, int, bool)
{
    if (paperDialog && paperDialog(parent, styleRecord())) {
        setChanged(true);
        // The dialog may have changed spacing, kind or pens, so the geometry and the paint's parts
        // are brought up to date. A cancelled dialog leaves the figure unmarked.
        UpdateGeometryInfo();
    }
    return 0;
}

void KwFigGridDot::copyStyleFrom(const KwFigure *other)
{
    if (!other || !other->editData() || other == this)
        return;
    // Called by its qualified name to copy only the part that all style records share, since the
    // other figure may be of another class. The four grid pens follow only from another paper.
    styleRecord()->KwEditData::copy(*other->editData());
    if (const auto *paper = qobject_cast<const KwFigGridDot *>(other)) {
        styleRecord()->setXGridMajorPen(paper->styleRecord()->xGridMajorPen());
        styleRecord()->setXGridMinorPen(paper->styleRecord()->xGridMinorPen());
        styleRecord()->setYGridMajorPen(paper->styleRecord()->yGridMajorPen());
        styleRecord()->setYGridMinorPen(paper->styleRecord()->yGridMinorPen());
    }
    // A new pen or brush makes the stamps out of date but moves no point, so a full geometry
    // update is not needed.
    preparePaint();
}

QString KwFigGridDot::shortTemplate() const
{
    return tr("Grid/Dot Paper");
}

QString KwFigGridDot::infoTemplate() const
{
    return QString();
}
