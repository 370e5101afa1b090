/*
 * Stores and reloads the styles of two rectangle figures: one with separately styled edges and a
 * grid, the other with just a radius. Each class adds its fields after the base class's part, in
 * the current stream, the older raw layout and the keyed record alike, and a stream version that
 * lacks a field leaves the held value in place. The readers for the two old generations test the
 * generation first and then share one older layout within their class.
 */
#include "figures/lines/kweditdatarect.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

namespace {

// Each edge style takes the reader of the file's generation.
bool readEdge(QDataStream &stream, const KwFileVersion &fileVersion, KwEdgeStyle &edge)
{
    // The readers are tried in turn until one returns true, so one that refuses must leave the
    // stream where it was.
    return edge.read(stream, fileVersion) || edge.readVersion4(stream, fileVersion)
           || edge.readVersion3(stream, fileVersion);
}

} // namespace

KwEditDataRect::KwEditDataRect()
{
    setClassName(QStringLiteral("KwEditDataRect"));
}

void KwEditDataRect::assign(const KwEditDataRect &other)
{
    copy(other);
    for (int j = 0; j < 4; ++j)
        m_Edges[j] = other.m_Edges[j];
    m_ShowGrid = other.m_ShowGrid;
    m_Rows = other.m_Rows;
    m_Columns = other.m_Columns;
}


// readCurrent takes the fields back in this order: edges first, then the grid, whose counts are
// fixed at 32 bits.
bool KwEditDataRect::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion;
    for (const KwEdgeStyle &edge : m_Edges)
        edge.write(stream);
    stream << m_ShowGrid << qint32(m_Rows) << qint32(m_Columns);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataRect::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version) || version <= 0)
        return true;
    for (KwEdgeStyle &edge : m_Edges)
        readEdge(stream, fileVersion, edge);
    // Versions 1 and 2 end after the edges; the grid then keeps what it held.
    if (version > 2) {
        qint32 rows = 0;
        qint32 columns = 0;
        stream >> m_ShowGrid >> rows >> columns;
        m_Rows = rows;
        m_Columns = columns;
    }
    return true;
}

bool KwEditDataRect::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // Tested first, so a file of another generation costs no bytes of the stream.
    return fileVersion.generation == 4 && KwEditData::readVersion4(stream, fileVersion)
           && readOlderLayout(stream, fileVersion);
}

bool KwEditDataRect::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && KwEditData::readVersion3(stream, fileVersion)
           && readOlderLayout(stream, fileVersion);
}

// Only edges are stored here; the grid is left as it is. The result is true even without a usable
// version, so the callers fail just on the generation or the base part.
bool KwEditDataRect::readOlderLayout(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version) || version <= 0)
        return true;
    for (KwEdgeStyle &edge : m_Edges)
        readEdge(stream, fileVersion, edge);
    return true;
}

void KwEditDataRect::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeBool(QStringLiteral("showGrid"), &m_ShowGrid, mode);
    record.exchangeInt(QStringLiteral("rows"), &m_Rows, mode);
    record.exchangeInt(QStringLiteral("columns"), &m_Columns, mode);
    for (int j = 0; j < 4; ++j) {
        // When writing, this text goes out under edge[0] to edge[3]; when reading, the exchanged
        // text reaches the edge only through fromText.
        QString text = m_Edges[j].toText();
        record.exchangeString(QStringLiteral("edge[%1]").arg(j), &text, mode);
        if (KwRecord::isReadMode(mode))
            m_Edges[j].fromText(text);
    }
}

KwEditDataRoundRect::KwEditDataRoundRect()
{
    setClassName(QStringLiteral("KwEditDataRoundRect"));
}

void KwEditDataRoundRect::assign(const KwEditDataRoundRect &other)
{
    copy(other);
    m_Radius = other.m_Radius;
}

// The argument makes no difference: the radius is the one setting, 1000 if none is stored.
void KwEditDataRoundRect::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("RoundRect"));
    m_Radius = settings.value(QStringLiteral("Radius"), 1000).toInt();
    settings.endGroup();
}

void KwEditDataRoundRect::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("RoundRect"));
    settings.setValue(QStringLiteral("Radius"), m_Radius);
    settings.endGroup();
    settings.sync();
}

bool KwEditDataRoundRect::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion << qint32(m_Radius);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataRoundRect::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    // In this layout the radius is read from version 2 on; readOlderLayout already expects it in
    // version 1.
    if (!KwFamily::readRecordVersion(stream, version) || version <= 1)
        return true;
    qint32 radius = 0;
    stream >> radius;
    // A failed read leaves 0 in radius, so it is taken over only while the stream is still good.
    if (stream.status() == QDataStream::Ok)
        m_Radius = radius;
    return true;
}

bool KwEditDataRoundRect::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4 && KwEditData::readVersion4(stream, fileVersion)
           && readOlderLayout(stream, fileVersion);
}

bool KwEditDataRoundRect::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && KwEditData::readVersion3(stream, fileVersion)
           && readOlderLayout(stream, fileVersion);
}

bool KwEditDataRoundRect::readOlderLayout(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version) || version <= 0)
        return true;
    qint32 radius = 0;
    if (readRawInt32(stream, radius))
        m_Radius = radius;
    return true;
}

void KwEditDataRoundRect::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    // The key is the name used in stored records, so renaming the member must not change it.
    record.exchangeInt(QStringLiteral("m_Radius"), &m_Radius, mode);
}
