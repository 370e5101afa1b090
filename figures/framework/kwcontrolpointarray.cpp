/*
 * Holds a figure's points and maintains their mapped positions under two levels of flags: one per
 * point for a stale cache, one for the array telling that the polygon must be rebuilt. Writes
 * through the array set its flag, position writes set the point's, and refreshMappedPolygon uses
 * both to do only the needed work. Changing the rectangle through groupRectangle() or the scale
 * through setScale() sets neither, so markAllChanged must follow for the cache to take the new
 * values. Stream readers collect points in a local vector and swap it in once the block is
 * complete.
 */
#include "figures/framework/kwcontrolpointarray.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <cmath>

KwControlPointArray::KwControlPointArray()
{
    setClassName(QStringLiteral("KwControlPointArray"));
}

KwControlPointArray::KwControlPointArray(const KwControlPointArray &other) : KwControlPointArray()
{
    *this = other;
}

KwControlPointArray &KwControlPointArray::operator=(const KwControlPointArray &other)
{
    m_Points = other.m_Points;
    m_UserFlag = other.m_UserFlag;
    m_GroupRectangle.assign(other.m_GroupRectangle);
    m_Scale = other.m_Scale;
    m_Changed = other.m_Changed;
    return *this;
}

void KwControlPointArray::resize(int count)
{
    // A negative count empties the array.
    m_Points.resize(qMax(0, count));
    m_Changed = true;
}

void KwControlPointArray::append(const KwControlPoint &point)
{
    m_Points.append(point);
    m_Changed = true;
}

// Requires i >= 0. Growing may move the storage, so a reference from an earlier call must not be
// used after a call that enlarges the array.
KwControlPoint &KwControlPointArray::point(int i)
{
    if (i >= m_Points.size())
        m_Points.resize(i + 1);
    m_Changed = true;
    return m_Points[i];
}

// Both flags are set when the reference is handed out, not when it is written; a reference kept
// past a refresh changes the position unnoticed.
KwVector &KwControlPointArray::pointAt(int i)
{
    return point(i).positionRef();
}

// Worked out afresh from the raw position, without reading or updating the cache. The index must
// exist, as nothing grows here.
KwVector KwControlPointArray::mappedPoint(int i) const
{
    const KwVector &p = m_Points.at(i).position();
    if (m_GroupRectangle.isEmpty())
        return p;
    return m_GroupRectangle.mapPoint(p);
}

void KwControlPointArray::refreshPoint(KwControlPoint &point) const
{
    KwVector p = point.position();
    if (!m_GroupRectangle.isEmpty())
        p = m_GroupRectangle.mapPoint(p);
    // With an empty rectangle and scale 2, (300, 100) is cached as (150, 50). setScale admits
    // nothing below 0.05, so the divisor is never zero. Storing the result also clears the point's
    // stale flag.
    point.setMappedPosition(KwVector(p.x / m_Scale, p.y / m_Scale));
}

// Needs at least four points, because position() does not grow the array.
void KwControlPointArray::dragFrameCorner(int index, KwVector to, bool proportional)
{
    GADRectangle frame(position(0), position(1), position(2), position(3));
    if (proportional)
        frame.dragCornerProportional(index, to);
    else
        frame.dragCorner(index, to);
    // All four corners are written back, since moving one corner also moves its neighbours.
    for (int i = 0; i < 4; ++i)
        pointAt(i) = frame.corner(i);
}

void KwControlPointArray::shiftByTurnedCentre(int count, KwVector centre, double degrees,
                                              KwVector pivot)
{
    const double radians = degrees * 3.141592654 / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const KwVector d = centre - pivot;
    // Only the centre is turned; the points then share its displacement and keep their
    // orientation. For centre (10, 0), pivot (0, 0) and 90 degrees, turned is (0, 10) and shift is
    // (-10, 10).
    const KwVector turned = pivot + KwVector(d.x * cosine - d.y * sine, d.x * sine + d.y * cosine);
    const KwVector shift = turned - centre;
    for (int i = 0; i < count; ++i)
        pointAt(i) += shift;
}

void KwControlPointArray::updateMappedPoints()
{
    for (KwControlPoint &point : m_Points)
        refreshPoint(point);
    // Set although the caches are now fresh: refreshMappedPolygon returns early on a clean array
    // and would leave the old polygon in the caller's vector.
    m_Changed = true;
}

void KwControlPointArray::refreshChangedPoints()
{
    for (KwControlPoint &point : m_Points) {
        if (point.isChanged())
            refreshPoint(point);
    }
    m_Changed = true;
}

void KwControlPointArray::refreshMappedPolygon(QVector<QPointF> &out)
{
    // Callers must pass the vector filled by the previous call, as it is left untouched while
    // nothing has changed.
    if (!m_Changed)
        return;
    out.clear();
    // Points from index 1000 on are neither output nor refreshed and keep their own stale flag.
    const int count = qMin(m_Points.size(), 1000);
    for (int i = 0; i < count; ++i) {
        KwControlPoint &point = m_Points[i];
        if (point.isChanged())
            refreshPoint(point);
        out.append(point.mappedPosition().toQPointF());
    }
    m_Changed = false;
}

// dep is taken by value, so stamping the index into it leaves the caller's object alone. Point i
// is created if it does not exist.
void KwControlPointArray::setDependency(int i, GADDependency dep)
{
    dep.setChildCP(i);
    point(i).dependency() = dep;
}

void KwControlPointArray::translate(const KwVector &offset)
{
    for (KwControlPoint &point : m_Points)
        point.setPosition(point.position() + offset);
    m_Changed = true;
}

void KwControlPointArray::flagAllPoints(const GADRectangle &rectangle)
{
    m_GroupRectangle.assign(rectangle);
    // Each mapped position depends on the rectangle, so replacing it makes every cache stale at
    // once.
    markAllChanged();
}

void KwControlPointArray::markAllChanged()
{
    for (KwControlPoint &point : m_Points)
        point.setChanged(true);
    m_Changed = true;
}

bool KwControlPointArray::hasAttachedPoint() const
{
    for (const KwControlPoint &point : m_Points) {
        const int level = point.dependency().level();
        if (level != KwLL_FREE && level != KwLL_ONLINEPERP && level != KwLL_ONLINEPARA)
            return true;
    }
    return false;
}

double KwControlPointArray::rotationAngle() const
{
    if (m_Points.size() < 2)
        return 0.0;
    const KwVector d = m_Points.at(1).position() - m_Points.at(0).position();
    // Without a length the edge has no direction; noDirection lies far outside the -180 to 180
    // that atan2 can give, so callers can tell it apart.
    if (std::fabs(d.x) <= 1e-8 && std::fabs(d.y) <= 1e-8)
        return noDirection;
    // y is negated because it grows downwards on the page: an edge from (0, 0) to (10, -10) gives
    // 45 degrees.
    return std::atan2(-d.y, d.x) * 57.29577951;
}

void KwControlPointArray::rotate(double angle, const KwVector &pivot, double step, bool snap)
{
    // A zero step would divide by zero below, so the points stay where they are.
    if (step == 0.0)
        return;
    // The canvas measures a rotate drag clockwise as seen on the page (y grows
    // downwards), and the points turn that way. rotationAngle measures anticlockwise, so
    // the current direction is taken with its sign turned: the first edge then does end
    // on a multiple of step.
    const double current = -rotationAngle();
    // Rounds the edge's final direction, not the turn, to the nearest multiple. With current -45,
    // angle 50 and step 15, n is 0 and t is 45, so the edge ends at 0.
    const double n = std::floor((current + angle) / step + 0.5);
    double t = n * step - current;
    if (snap) {
        // The pull acts on the turn itself and wins over the step: with current 2, angle 90 and
        // step 15, t is 88 and becomes 90, leaving the edge at 92.
        for (double right : {0.0, 90.0, -90.0, 180.0, -180.0}) {
            if (std::fabs(t - right) <= 3.0)
                t = right;
        }
    }
    const double a = t * 3.141592654 / 180.0;
    const double cs = std::cos(a);
    const double sn = std::sin(a);
    for (KwControlPoint &point : m_Points) {
        const KwVector d = point.position() - pivot;
        point.setPosition(pivot + KwVector(d.x * cs - d.y * sn, d.y * cs + d.x * sn));
    }
    m_Changed = true;
}

// The scale and the user flag keep their values, unlike in operator=.
void KwControlPointArray::assign(const KwControlPointArray &other)
{
    m_GroupRectangle.assign(other.m_GroupRectangle);
    m_Points = other.m_Points;
    m_Changed = true;
}

void KwControlPointArray::exchangeValues(KwRecord &record, int mode)
{
    exchangeObject(record, QStringLiteral("m_GroupRectangle"), m_GroupRectangle, mode);
    int count = m_Points.size();
    record.exchangeInt(QStringLiteral("listSize"), &count, mode);
    if (isReadMode(mode)) {
        // Without a stored size the present points are kept, though the rectangle has already been
        // exchanged.
        if (!record.contains(QStringLiteral("listSize")))
            return;
        // A damaged count is cut to what the record could hold.
        count = qBound(0, count, int(record.entries().size()));
        m_Points.clear();
        // One object serves all records, which is how a key missing from one record takes the
        // previous point's value.
        KwControlPoint working;
        for (int i = 0; i < count; ++i) {
            const QString key = itemKey(i);
            QString text;
            record.exchangeString(key, &text, mode);
            working.setClassName(key);
            working.fromRecordText(text);
            m_Points.append(working);
        }
        markAllChanged();
        return;
    }
    for (int i = 0; i < m_Points.size(); ++i) {
        const QString key = itemKey(i);
        // Set again before each write because copied points carry the constructor's class name,
        // not their key.
        m_Points[i].setClassName(key);
        exchangeObject(record, key, m_Points[i], mode);
    }
}

// Results of the single writes can be ignored: QDataStream keeps its first error status, so the
// final check covers them.
bool KwControlPointArray::write(QDataStream &stream) const
{
    stream << qint32(m_Points.size());
    for (const KwControlPoint &point : m_Points)
        point.write(stream);
    m_GroupRectangle.writeStream(stream);
    return stream.status() == QDataStream::Ok;
}

bool KwControlPointArray::readCount(QDataStream &stream, bool raw, int &count)
{
    qint32 n = 0;
    if (raw) {
        if (!readRawInt32(stream, n))
            return false;
    } else {
        stream >> n;
        if (stream.status() != QDataStream::Ok)
            return false;
    }
    // Never trust a stored count before it drives a loop: it must fit in what is left.
    const QIODevice *device = stream.device();
    // Without a device nothing counts as left, so only a count of 0 passes.
    const qint64 left = device ? device->bytesAvailable() : 0;
    // With 100 bytes left, 5 points (90 bytes) pass and 6 (108) fail. The product is formed in 64
    // bits so that a huge count cannot wrap around and slip through.
    if (n < 0 || qint64(n) * KwControlPoint::minimumStreamSize > left) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    count = n;
    return true;
}

bool KwControlPointArray::readPoints(QDataStream &stream, const KwFileVersion &fileVersion,
                                     int count, QVector<KwControlPoint> &points)
{
    // count must come from readCount, since it sizes this allocation. On failure points holds only
    // part of the list and the caller drops it.
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        KwControlPoint point;
        if (!point.readAnyGeneration(stream, fileVersion))
            return false;
        points.append(point);
    }
    return true;
}

void KwControlPointArray::takePoints(QVector<KwControlPoint> &points)
{
    // Swapping avoids copying the points; the old ones leave with the caller's local vector.
    // Freshly read points are already marked stale by their readers.
    m_Points.swap(points);
    m_Changed = true;
}

// The readers change nothing until the whole block has been read.
bool KwControlPointArray::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.isCurrentGeneration())
        return false;
    int count = 0;
    QVector<KwControlPoint> points;
    if (!readCount(stream, false, count) || !readPoints(stream, fileVersion, count, points))
        return false;
    // Read into a local frame, so a failure here still leaves both the points and the rectangle
    // unchanged.
    GADRectangle frame;
    if (!(frame.readStream(stream, fileVersion) || frame.readStreamVersion4(stream, fileVersion)
          || frame.readStreamVersion3(stream, fileVersion)))
        return false;
    takePoints(points);
    m_GroupRectangle.assign(frame);
    return true;
}

bool KwControlPointArray::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4)
        return false;
    int count = 0;
    QVector<KwControlPoint> points;
    if (!readCount(stream, true, count) || !readPoints(stream, fileVersion, count, points))
        return false;
    // The frame readers read nothing at this generation.
    m_GroupRectangle.readStreamVersion4(stream, fileVersion);
    // The value is not kept, but it must be consumed so that the stream stands at the end of the
    // block for whatever is read next.
    double discarded = 0.0;
    if (!readRawDouble(stream, discarded))
        return false;
    takePoints(points);
    return true;
}

bool KwControlPointArray::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    int count = 0;
    QVector<KwControlPoint> points;
    if (!readCount(stream, true, count) || !readPoints(stream, fileVersion, count, points))
        return false;
    double discarded = 0.0;
    if (!readRawDouble(stream, discarded))
        return false;
    takePoints(points);
    return true;
}

bool KwControlPointArray::readAnyGeneration(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return read(stream, fileVersion) || readVersion4(stream, fileVersion)
           || readVersion3(stream, fileVersion);
}
