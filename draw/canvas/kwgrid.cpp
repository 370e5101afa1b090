/*
 * Draws a page's background lattice and rounds points to it, as squares or as an isometric pattern
 * of verticals and 30-degree slants. Changing the size or reading stored values only raises
 * rebuild; the next draw that shows the grid lays the lines out and keeps them until the flag or
 * the scale changes. Code that sets size or gridType directly has to raise rebuild too. Snapping
 * works from the spacing and type alone, so it needs no lines and goes on while the grid is
 * hidden.
 */
#include "draw/canvas/kwgrid.h"

#include "foundation/record/kwrecord.h"
#include "foundation/units/kwlength.h"

#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>

namespace {
constexpr double pageSide = 30000.0;
// Half the square root of 3: the isometric lattice's verticals stand this part of the spacing
// apart, so 500 units give 433.
constexpr double rowFactor = 0.866025403;
constexpr int minimumSize = 200;

int measurementUnit()
{
    return QSettings().value(QStringLiteral("Measurement/Length"), 1).toInt();
}

// Halves away from zero.
double roundHalfAway(double v)
{
    // floor(v + 0.5) alone would take 0.5 to 1 but -0.5 to 0; mirroring the negatives gives -1 and
    // keeps the rounding symmetrical about the origin.
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}
} // namespace

KwGrid::KwGrid()
{
    setClassName(QStringLiteral("KwGrid"));
}

void KwGrid::setSizeFromText(const QString &text)
{
    KwLength length(measurementUnit());
    setSize(int(length.fromText(text)));
}

void KwGrid::setSize(int newSize)
{
    // Raised to the minimum before the text is made, so that sizeText tells the spacing in use:
    // 150 becomes 200.
    size = qMax(newSize, minimumSize);
    KwLength length(measurementUnit());
    sizeText = length.setValue(size);
    rebuild = true;
}

void KwGrid::readDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("BackgroundGrid"));
    setSizeFromText(settings.value(QStringLiteral("Size"), QStringLiteral("5mm")).toString());
    gridType = settings.value(QStringLiteral("Isometric"), false).toBool() ? 1 : 0;
    show = settings.value(QStringLiteral("ShowGrid"), true).toBool();
    color = settings.value(QStringLiteral("Color"), QColor(QStringLiteral("blue"))).value<QColor>();
    alpha = settings.value(QStringLiteral("Alpha"), 50).toInt();
    rebuild = true;
}

void KwGrid::buildLines(double pixelsPerUnit)
{
    m_lines.clear();
    // A record sets size without the minimum of setSize; a spacing of 0 would keep the loops below
    // from ever ending.
    const double s = qMax(size, 100);
    const double side = pageSide * pixelsPerUnit;
    if (gridType != 1) {
        for (double v = 0; v <= pageSide; v += s) {
            const double q = v * pixelsPerUnit;
            m_lines.append(QLineF(q, 0, q, side));
            m_lines.append(QLineF(0, q, side, q));
        }
        return;
    }
    const double h = s * rowFactor;
    for (double x = 0; x <= pageSide; x += h)
        m_lines.append(QLineF(x * pixelsPerUnit, 0, x * pixelsPerUnit, side));
    // Lines 30 degrees below and above the horizontal, through the lattice points on the
    // left edge and beyond it so that they cover the square; clipped to the page.
    const QRectF page(0, 0, pageSide, pageSide);
    const double slope = 0.5 / rowFactor;
    const double reach = pageSide * slope;
    // At 500 units reach is about 17320, so the start is -17500: a line that enters the left edge
    // far above the page can still cross its right part.
    for (double y = std::floor(-reach / s) * s; y <= pageSide + reach; y += s) {
        for (int sign = -1; sign <= 1; sign += 2) {
            QPointF a(0, y);
            QPointF b(pageSide, y + sign * reach);
            // Clip to the square by its horizontal edges.
            auto clipY = [&](QPointF &p, const QPointF &other) {
                if (p.y() < 0 || p.y() > pageSide) {
                    const double target = p.y() < 0 ? 0 : pageSide;
                    // The ends never lie beyond the same edge here, so the divisor is not 0. A
                    // line falling from (0, -500) is cut at y = 0, where x is about 866.
                    const double t = (target - other.y()) / (p.y() - other.y());
                    p = other + (p - other) * t;
                }
            };
            if ((a.y() < 0 && b.y() < 0) || (a.y() > pageSide && b.y() > pageSide))
                continue;
            clipY(a, b);
            clipY(b, a);
            // The margin of one unit keeps ends that rounding in the clipping put just outside the
            // page.
            if (!page.adjusted(-1, -1, 1, 1).contains(a) || !page.adjusted(-1, -1, 1, 1).contains(b))
                continue;
            m_lines.append(QLineF(a * pixelsPerUnit, b * pixelsPerUnit));
        }
    }
}

void KwGrid::draw(QPainter *painter, double scale, int dpi)
{
    if (!painter || scale <= 0)
        return;
    QColor lineColour = color;
    lineColour.setAlpha(alpha);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(lineColour);
    // The painter's scale multiplies the width again, which leaves one device pixel at any zoom.
    pen.setWidthF(1.0 / scale);
    painter->setPen(pen);
    if (show) {
        if (rebuild || scale != m_builtScale) {
            buildLines(double(dpi) / 2540.0);
            rebuild = false;
            m_builtScale = scale;
        }
        painter->drawLines(m_lines);
    }
    painter->restore();
}

KwVector KwGrid::snapPoint(const QPoint &p) const
{
    if (!use)
        return KwVector(p.x(), p.y());
    const double s = size;
    if (gridType != 1)
        return KwVector(roundHalfAway(p.x() / s) * s, roundHalfAway(p.y() / s) * s);
    const double h = s * rowFactor;
    // Lattice rows lie half a spacing apart, and odd rows are shifted sideways by h. At 500 units
    // (400, 260) falls in row 1, whose points start at x = 433, and snaps to (433, 250).
    const double j = roundHalfAway(p.y() / (s / 2));
    double x;
    const double half = j / 2;
    if (std::fabs(half - std::round(half)) <= 1e-8)
        x = roundHalfAway(p.x() / (2 * h)) * 2 * h;
    else
        x = roundHalfAway((p.x() - h) / (2 * h)) * 2 * h + h;
    return KwVector(roundHalfAway(x), j * s / 2);
}

void KwGrid::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_size"), &size, mode);
    record.exchangeBool(QStringLiteral("m_use"), &use, mode);
    record.exchangeBool(QStringLiteral("m_show"), &show, mode);
    record.exchangeBool(QStringLiteral("m_bigdots"), &bigDots, mode);
    record.exchangeString(QStringLiteral("m_sizestring"), &sizeText, mode);
    record.exchangeInt(QStringLiteral("m_gridtype"), &gridType, mode);
    if (isReadMode(mode))
        rebuild = true;
}
