/*
 * Remembers where the parts of a drawn graph lie and tells which of them a point or a selection
 * rectangle hits. A fixed array holds one rectangle per numbered region, while a growing list
 * holds the records of the marks. A record with shape -1 is a plain rectangle; a positive shape is
 * the radius of a sector, whose rect then carries the centre in left and top and the two limiting
 * angles in width and height. Searches run in stored order, and those that fill an output list
 * leave it untouched when nothing matches.
 */
#include "graph/plane/kwhitregionset.h"

#include <QtCore/QtMath>

#include <algorithm>
#include <cmath>

namespace {
constexpr double degreesPerRadian = 57.29577951;
constexpr double centreAngle = 1000.0; // a point on the centre is in no sector
}

KwHitRegionSet::KwHitRegionSet() = default;

QRect KwHitRegionSet::fixedRect(int index) const
{
    return index >= 0 && index < FixedRegionCount ? m_fixed[size_t(index)] : QRect();
}

void KwHitRegionSet::setFixedRect(int index, const QRect &rect)
{
    if (index >= 0 && index < FixedRegionCount)
        m_fixed[size_t(index)] = rect;
}

void KwHitRegionSet::addRegionRec(const KwSRegionRec &record)
{
    // Room for a whole graph's marks is taken by the first one: a set that is never drawn
    // into (an undo copy's, a graph not yet painted) holds none.
    if (m_records.capacity() == 0)
        m_records.reserve(3000);
    m_records.push_back(record);
}

void KwHitRegionSet::addRegionRecs(const std::vector<KwSRegionRec> &records)
{
    // An empty batch returns before the reserve, so it costs an unused set no memory.
    if (records.empty())
        return;
    if (m_records.capacity() == 0)
        m_records.reserve(std::max<size_t>(3000, records.size()));
    m_records.insert(m_records.end(), records.begin(), records.end());
}

void KwHitRegionSet::clearRegionRecs()
{
    // The vector keeps its capacity, so refilling it needs no new allocation up to the earlier
    // size.
    m_records.clear();
}

// The lowest index wins where rectangles overlap. FixedRegionCount means no hit, and fixedRect
// answers that index with an empty rectangle.
int KwHitRegionSet::fixedRegionAt(const QPoint &p) const
{
    for (int i = 0; i < FixedRegionCount; ++i) {
        if (m_fixed[size_t(i)].contains(p))
            return i;
    }
    return FixedRegionCount;
}

bool KwHitRegionSet::sectorContains(const QPoint &p, const KwSRegionRec &record)
{
    // The centre is cut to whole pixels here and in sectorBounds alike, so that both work on the
    // same sector.
    const int cx = int(record.rect.left());
    const int cy = int(record.rect.top());
    const double radius = record.shape;
    const double lo = std::min(record.rect.width(), record.rect.height());
    const double hi = std::max(record.rect.width(), record.rect.height());
    const double dx = p.x() - cx;
    const double dy = p.y() - cy;
    double degrees = centreAngle;
    if (std::fabs(dy) > 1e-8 || std::fabs(dx) > 1e-8) {
        degrees = std::atan2(-dy, dx) * -degreesPerRadian;
        // Angles grow clockwise on the screen, from 0 at the right, and are brought into the range
        // above -270 up to 90. A point 10 left of and 10 below the centre gives 135, which becomes
        // -225; a sector's limits must use the same range to match.
        if (degrees > 90.0)
            degrees -= 360.0;
    }
    return lo <= degrees && degrees <= hi && radius >= std::sqrt(dx * dx + dy * dy);
}

bool KwHitRegionSet::findRegionRec(const QPoint &p, std::vector<KwSRegionRec> &out) const
{
    for (const KwSRegionRec &record : m_records) {
        // A record whose shape is 0, or negative other than -1, is never hit.
        const bool hit = record.shape == -1 ? record.rect.contains(QPointF(p))
                                            : record.shape > 0 && sectorContains(p, record);
        if (hit) {
            out.clear();
            out.push_back(record);
            return true;
        }
    }
    return false;
}

// Compares the stored rect of each record whatever its shape; selectMarksInside works out a
// sector's real extent instead.
void KwHitRegionSet::selectRegionRecs(const QRect &selection, std::vector<KwSRegionRec> &out) const
{
    const QRectF area(selection.normalized());
    bool first = true;
    for (const KwSRegionRec &record : m_records) {
        if (!area.contains(record.rect.topLeft()) || !area.contains(record.rect.bottomRight()))
            continue;
        if (first) {
            out.clear();
            first = false;
        }
        out.push_back(record);
    }
}

QRectF KwHitRegionSet::sectorBounds(const KwSRegionRec &record)
{
    const QPointF centre(int(record.rect.left()), int(record.rect.top()));
    const double radius = record.shape;
    const double lo = std::min(record.rect.width(), record.rect.height());
    const double hi = std::max(record.rect.width(), record.rect.height());
    const auto onArc = [&](double degrees) {
        const double radians = qDegreesToRadians(degrees);
        return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
    };
    // Starts as a point at the centre, since the sector's tip belongs to it; each point taken then
    // moves only the edges it lies beyond.
    QRectF bounds(centre, centre);
    const auto take = [&bounds](const QPointF &p) {
        bounds.setLeft(std::min(bounds.left(), p.x()));
        bounds.setRight(std::max(bounds.right(), p.x()));
        bounds.setTop(std::min(bounds.top(), p.y()));
        bounds.setBottom(std::max(bounds.bottom(), p.y()));
    };
    take(onArc(lo));
    take(onArc(hi));
    // The arc reaches its farthest left, right, top or bottom at the quarter turns it passes.
    for (double quarter = std::ceil(lo / 90.0) * 90.0; quarter < hi; quarter += 90.0)
        take(onArc(quarter));
    return bounds;
}

void KwHitRegionSet::selectMarksInside(const QRect &selection, std::vector<KwSRegionRec> &out) const
{
    const QRectF area(selection.normalized());
    bool first = true;
    for (const KwSRegionRec &record : m_records) {
        const QRectF extent = record.shape > 0 ? sectorBounds(record) : record.rect;
        if (!area.contains(extent.topLeft()) || !area.contains(extent.bottomRight()))
            continue;
        if (first) {
            out.clear();
            first = false;
        }
        out.push_back(record);
    }
}

KwSRegionRec KwHitRegionSet::regionRecAt(int index) const
{
    // A bad index yields a record with shape 0, which neither kind of hit test accepts.
    if (index < 0 || size_t(index) >= m_records.size()) {
        KwSRegionRec none;
        none.group = -1;
        none.item = -1;
        none.shape = 0;
        return none;
    }
    return m_records[size_t(index)];
}

// Grows r in place from what it already holds; a null rectangle adds nothing.
void KwHitRegionSet::uniteFixedRects(QRect &r) const
{
    for (const QRect &fixed : m_fixed)
        r = r.united(fixed).normalized();
}
