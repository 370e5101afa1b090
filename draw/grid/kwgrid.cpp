/*
 * Holds the spacing, type and look of a page grid, builds its lines and snaps points to its
 * lattice. Changes to type, spacing or visibility, and both ways of loading, mark the line cache
 * stale. draw refreshes the cache through keepLinesFor and then paints; paint alone leaves the
 * cache as it is and builds temporary lines when it does not fit the device. Snapping works from
 * spacing and type directly, so it needs no lines laid out.
 */
#include "draw/grid/kwgrid.h"

#include "foundation/geometry/kwlineclip.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/units/kwlength.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <cmath>

namespace {
constexpr double gridSin60 = 0.866025403;
// Length units per inch.
constexpr double gridUnitsPerInch = 2540.0;

// A stored code without a positive unit factor falls back to millimetres, so length texts can
// still be converted.
int gridMeasurementUnit()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Measurement"));
    const int unit = settings.value(QStringLiteral("Length"), 1).toInt();
    return KwLength::unitFactor(unit) > 0 ? unit : int(KwLength::Millimetres);
}

// Rounds halves away from zero.
double gridRound(double v)
{
    return std::round(v);
}

// Fractions are cut off, not rounded: 250.7 becomes 250, and 150 is raised to 200. Both range
// tests come before the cast, because converting a double outside int's range is undefined.
int clampedGridSize(double value)
{
    // Also catches NaN and values beyond int from unreadable texts.
    if (!(value >= KwGrid::minimumSize))
        return KwGrid::minimumSize;
    if (value > KwGrid::maximumSize)
        return KwGrid::maximumSize;
    return int(value);
}
}

KwGrid::KwGrid()
{
    setClassName(QStringLiteral("KwGrid"));
}

void KwGrid::setGridType(int type)
{
    if (m_gridType == type)
        return;
    m_gridType = type;
    m_rebuild = true;
}

void KwGrid::setShown(bool show)
{
    if (m_show == show)
        return;
    m_show = show;
    m_rebuild = true;
}

void KwGrid::setSize(int size)
{
    m_size = clampedGridSize(size);
    refreshSizeText();
    m_rebuild = true;
}

void KwGrid::setSizeFromText(const QString &text)
{
    KwLength length(gridMeasurementUnit());
    const double value = length.fromText(text);
    // The parser's answer for an unreadable text is a huge marker value: such a text, like
    // an absurd length, keeps the spacing the grid has.
    if (value <= maximumSize)
        m_size = clampedGridSize(value);
    // Rewritten even when the spacing was kept, so that an unreadable text gives way to the length
    // in force.
    refreshSizeText();
    m_rebuild = true;
}

void KwGrid::refreshSizeText()
{
    KwLength length(gridMeasurementUnit());
    m_sizeText = length.setValue(m_size, -1, true);
}

void KwGrid::loadDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BackgroundGrid"));
    // The fallback of 5 mm is 500 length units. The measurement unit is looked up through a
    // separate QSettings object, so the group opened here does not affect it.
    setSizeFromText(settings.value(QStringLiteral("Size"), QStringLiteral("5mm")).toString());
    m_gridType = settings.value(QStringLiteral("Isometric"), false).toBool() ? Isometric : Square;
    m_show = settings.value(QStringLiteral("ShowGrid"), true).toBool();
    const QColor color =
        settings.value(QStringLiteral("Color"), QColor(Qt::blue)).value<QColor>();
    m_color = color.isValid() ? color : QColor(Qt::blue);
    setAlpha(settings.value(QStringLiteral("Alpha"), 50).toInt());
    m_rebuild = true;
}

// Const because it changes only the mutable cache. A hidden grid builds nothing; setShown marks
// the cache stale, so the lines are built at the first layout after it is shown again.
void KwGrid::keepLinesFor(double dpi, double scale) const
{
    if (!m_show || holdsLinesFor(dpi, scale))
        return;
    m_lines = linesFor(dpi);
    m_rebuild = false;
    m_builtScale = scale;
    m_builtDpi = dpi;
}

bool KwGrid::holdsLinesFor(double dpi, double scale) const
{
    return !m_rebuild && scale == m_builtScale && dpi == m_builtDpi;
}

void KwGrid::paint(QPainter *painter, double scale) const
{
    if (!painter || !(scale > 0))
        return;
    QColor lineColor = m_color;
    lineColor.setAlpha(m_alpha);
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(lineColor);
    // At scale 2 the width is 0.5 painter units, which is one device pixel.
    pen.setWidthF(1.0 / scale);
    // The Qt pen itself: KwPen keeps widths in points and would round this one.
    painter->setPen(pen);
    if (m_show) {
        // The lines are in pixels of the device's resolution, so a drawing at another
        // resolution (a thumbnail, an export) has lines of its own.
        const double dpi = deviceDpi(painter);
        if (holdsLinesFor(dpi, scale))
            painter->drawLines(m_lines);
        else
            painter->drawLines(linesFor(dpi));
    }
    // The painter comes back with antialiasing on, whatever it had before, and with the grid's pen
    // still set.
    painter->setRenderHint(QPainter::Antialiasing, true);
}

void KwGrid::draw(QPainter *painter, double scale) const
{
    if (!painter || !(scale > 0))
        return;
    // The cache has to be filled first, or paint would build the lines for this call and throw
    // them away.
    keepLinesFor(deviceDpi(painter), scale);
    paint(painter, scale);
}

double KwGrid::deviceDpi(const QPainter *painter)
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    const double dpi = device ? device->logicalDpiX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

QVector<QPointF> KwGrid::linesFor(double dpi) const
{
    QVector<QPointF> lines;
    // The floor keeps the spacing positive, without which the loops over the page would not end.
    const double s = std::max(double(m_size), 100.0);
    // At 96 dpi a spacing of 500 becomes 500 * 96 / 2540, about 18.9 pixels.
    const double toPixels = dpi / gridUnitsPerInch;
    if (m_gridType == Isometric)
        addIsometricLines(&lines, s, toPixels);
    else
        addSquareLines(&lines, s, toPixels);
    return lines;
}

void KwGrid::addSquareLines(QVector<QPointF> *lines, double s, double toPixels)
{
    const double end = pageSize * toPixels;
    // With s = 500, i runs from 0 to 60, giving 61 lines each way, both page edges included.
    for (int i = 0; i * s <= pageSize; ++i) {
        const double at = i * s * toPixels;
        *lines << QPointF(at, 0) << QPointF(at, end);
        *lines << QPointF(0, at) << QPointF(end, at);
    }
}

void KwGrid::addIsometricLines(QVector<QPointF> *lines, double s, double toPixels)
{
    // Neighbouring columns of the triangular lattice are s * sin 60 apart: 433 units for s = 500.
    const double h = s * gridSin60;
    const QRectF page(0, 0, pageSize, pageSize);
    for (int k = 0; k * h <= pageSize; ++k) {
        const double at = k * h * toPixels;
        *lines << QPointF(at, 0) << QPointF(at, pageSize * toPixels);
    }
    // Lattice points lie at (k h, j s/2) with k and j of one parity, so the slanted
    // lines through them cross the left edge at the multiples of s.
    const QPointF falling(gridSin60, 0.5);
    const QPointF rising(gridSin60, -0.5);
    // A slanted line climbs or drops pageSize * tan 30 across the page, about 17320 units. For s =
    // 500 that is 34.6 spacings, rounded up to 35, so falling lines must start 35 steps above the
    // page and rising ones 35 steps below it to fill the corners.
    const int reach = int(std::ceil(pageSize * 0.5 / gridSin60 / s));
    const int rows = int(std::ceil(pageSize / s));
    auto addClipped = [&](const QPointF &through, const QPointF &direction) {
        QLineF segment;
        if (clipLineToRect(through, direction, page, segment) && segment.length() > 0)
            *lines << segment.p1() * toPixels << segment.p2() * toPixels;
    };
    for (int m = -reach; m <= rows; ++m)
        addClipped(QPointF(0, m * s), falling);
    for (int m = 0; m <= rows + reach; ++m)
        addClipped(QPointF(0, m * s), rising);
}

QPointF KwGrid::snapPoint(const QPoint &point) const
{
    if (!m_use)
        return QPointF(point);
    const double s = std::max<double>(m_size, 1);
    if (m_gridType != Isometric)
        return QPointF(gridRound(point.x() / s) * s, gridRound(point.y() / s) * s);
    // Picks the half-spacing row from y first, then the nearest point in that row. Even rows have
    // points at multiples of 2h, odd rows are shifted by h. With s = 500, (400, 260) gives j = 1,
    // an odd row, so x becomes h, rounded to 433, and the result is (433, 250).
    const double h = s * gridSin60;
    const double j = gridRound(point.y() / (s / 2));
    double x;
    if (std::abs(j / 2 - std::round(j / 2)) < 1e-8)
        x = gridRound(point.x() / (2 * h)) * 2 * h;
    else
        x = gridRound((point.x() - h) / (2 * h)) * 2 * h + h;
    return QPointF(gridRound(x), j * s / 2);
}

void KwGrid::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_size"), &m_size, mode);
    record.exchangeBool(QStringLiteral("m_use"), &m_use, mode);
    record.exchangeBool(QStringLiteral("m_show"), &m_show, mode);
    record.exchangeBool(QStringLiteral("m_bigdots"), &m_bigDots, mode);
    record.exchangeString(QStringLiteral("m_sizestring"), &m_sizeText, mode);
    record.exchangeInt(QStringLiteral("m_gridtype"), &m_gridType, mode);
    // A spacing out of range is clamped and its text rewritten to match; one within range keeps
    // the text from the record. The cached lines belong to the old values and are marked stale
    // either way.
    if (isReadMode(mode)) {
        if (m_size < minimumSize || m_size > maximumSize) {
            m_size = clampedGridSize(m_size);
            refreshSizeText();
        }
        m_rebuild = true;
    }
}

// The order and widths must match read exactly, since the stream carries no field names. Colour
// and opacity are not written.
void KwGrid::write(QDataStream &stream) const
{
    stream << qint32(m_gridType) << qint32(m_size) << m_use << m_show << m_bigDots << m_sizeText;
}

bool KwGrid::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // Refused before anything is taken from the stream, so its position is unchanged.
    if (!fileVersion.isCurrentGeneration() || fileVersion.major > 7)
        return false;
    qint32 type = 0;
    qint32 size = 0;
    bool use = false;
    bool show = false;
    bool bigDots = false;
    QString text;
    // Read into locals first, so that a short or damaged stream leaves the members untouched.
    stream >> type >> size >> use >> show >> bigDots >> text;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_gridType = type;
    m_use = use;
    m_show = show;
    m_bigDots = bigDots;
    m_sizeText = text;
    m_size = size;
    if (size < minimumSize || size > maximumSize) {
        m_size = clampedGridSize(size);
        refreshSizeText();
    }
    m_rebuild = true;
    return true;
}
