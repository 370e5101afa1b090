/*
 * Keeps one edge style per polygon side beside the base style values, and moves that list through
 * copies, streams and text records. The KwEdgeStyles functions do the list work here and for
 * KwEditDataRegPoly. In the streams the base part comes first; the current form then has a version
 * and a counted list, the older ones a flag and a fixed number of styles. The stream readers
 * replace the list only after the whole of it has been read.
 */
#include "figures/polygons/kweditdatapolygon.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

namespace {
// int style, int size, bool reverse in the current form; the same in the raw one.
constexpr int edgeStyleBytes = 9;
}

// Called before the list is allocated, so that a damaged count cannot ask for a huge one: 3 edges
// at 9 bytes need 27 bytes left. A sequential device cannot tell what is left, so there just the
// range is tested.
bool KwEdgeStyles::acceptableCount(QDataStream &stream, qint64 count, int bytesEach)
{
    if (count < 0 || count > KwEditDataPolygon::maximumEdges)
        return false;
    const QIODevice *device = stream.device();
    return !device || device->isSequential() || device->bytesAvailable() >= count * bytesEach;
}

bool KwEdgeStyles::readStyles(QDataStream &stream, const KwFileVersion &fileVersion, int count,
                              QVector<KwEdgeStyle> &styles)
{
    QVector<KwEdgeStyle> read(count);
    for (KwEdgeStyle &style : read) {
        // The readers are tried from the newest form to the oldest until one accepts the style.
        if (!(style.read(stream, fileVersion) || style.readVersion4(stream, fileVersion)
                || style.readVersion3(stream, fileVersion)))
            return false;
    }
    styles = read;
    return true;
}

void KwEdgeStyles::exchange(KwRecord &record, int mode, QVector<KwEdgeStyle> &styles)
{
    int count = styles.size();
    record.exchangeInt(QStringLiteral("listSize"), &count, mode);
    if (KwRecord::isReadMode(mode)) {
        // A listSize of 5000 reads 1000 styles, a negative one none.
        count = qBound(0, count, KwEditDataPolygon::maximumEdges);
        styles.clear();
        for (int i = 0; i < count; ++i) {
            QString text = KwEdgeStyle().toText();
            record.exchangeString(QStringLiteral("~%1").arg(i), &text, mode);
            KwEdgeStyle style;
            style.fromText(text);
            styles.append(style);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        QString text = styles.at(i).toText();
        record.exchangeString(QStringLiteral("~%1").arg(i), &text, mode);
    }
}

KwEditDataPolygon::KwEditDataPolygon(const KwEditDataPolygon &other) : KwEditData(other)
{
    m_Edges = other.m_Edges;
}

void KwEditDataPolygon::assign(const KwEditDataPolygon &other)
{
    // This record's own lock flag is put back after the base copy, whatever that copy did to it.
    const bool lock = isLocked();
    KwEditData::copy(other);
    setLocked(lock);
    m_Edges = other.m_Edges;
}

KwEditData &KwEditDataPolygon::copy(const KwEditData &other)
{
    KwEditData::copy(other);
    // A record of another kind gives its base values and leaves the edges here alone.
    if (const auto *polygon = dynamic_cast<const KwEditDataPolygon *>(&other))
        m_Edges = polygon->m_Edges;
    return *this;
}

void KwEditDataPolygon::resizeEdges(int count)
{
    m_Edges.resize(qBound(0, count, maximumEdges));
}

void KwEditDataPolygon::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    KwEdgeStyles::exchange(record, mode, m_Edges);
}

bool KwEditDataPolygon::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion << qint32(m_Edges.size());
    for (const KwEdgeStyle &style : m_Edges)
        style.write(stream);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataPolygon::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Up to version 1 no edge list is read, and the present edges stay.
    if (version <= 1)
        return true;
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!KwEdgeStyles::acceptableCount(stream, count, edgeStyleBytes)) {
        qWarning("KwEditDataPolygon::readCurrent: refused edge count %d", int(count));
        // The stream keeps this status, so a caller that checks it sees the refusal too.
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return KwEdgeStyles::readStyles(stream, fileVersion, count, m_Edges);
}

bool KwEditDataPolygon::readLegacyEdges(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 flag = 0;
    if (!readRawInt16(stream, flag))
        return false;
    // Below 1 no styles are read. Otherwise 40 are, whatever the vertex count; the polygon's
    // UpdateGeometryInfo later fits the list to its vertices.
    if (flag < 1)
        return true;
    return KwEdgeStyles::readStyles(stream, fileVersion, legacyEdgeCount, m_Edges);
}

bool KwEditDataPolygon::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return KwEditData::readVersion4(stream, fileVersion) && readLegacyEdges(stream, fileVersion);
}

bool KwEditDataPolygon::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return KwEditData::readVersion3(stream, fileVersion) && readLegacyEdges(stream, fileVersion);
}
