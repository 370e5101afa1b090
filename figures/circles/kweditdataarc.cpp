/*
 * Holds the style record of an arc: centre mark, arrows with their sizes, the position of the
 * middle arrow and the way the arc is closed. The values come from the user's settings, from
 * another record or from a stream, and go back to settings or stream. The base class part is
 * handled first in copying, streaming and exchanging, and the arc's own fields follow. Current
 * streams and the two older generations have separate readers, and the older ones share one layout
 * function that converts to today's units.
 */
#include "figures/circles/kweditdataarc.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

KwEditDataArc::KwEditDataArc()
{
    setClassName(QStringLiteral("KwEditDataArc"));
}

// Copies the base part through copy, then the arc's own fields one by one. A new field has to be
// added here by hand, as well as in the settings and stream methods.
void KwEditDataArc::assign(const KwEditDataArc &other)
{
    copy(other);
    m_CentreMark = other.m_CentreMark;
    m_Size = other.m_Size;
    m_StartArrow = other.m_StartArrow;
    m_StopArrow = other.m_StopArrow;
    m_MidArrow = other.m_MidArrow;
    m_StartSize = other.m_StartSize;
    m_StopSize = other.m_StopSize;
    m_MidSize = other.m_MidSize;
    m_MidPos = other.m_MidPos;
    m_CloseType = other.m_CloseType;
}

// The argument is ignored. The fallback values, such as size 100 and middle position 0.5, apply
// when a key is absent from the Arc group.
void KwEditDataArc::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &s = reader.settings();
    s.beginGroup(QStringLiteral("Arc"));
    m_CentreMark = s.value(QStringLiteral("Centre"), 0).toInt();
    m_Size = s.value(QStringLiteral("Size"), 100).toInt();
    m_StartArrow = s.value(QStringLiteral("Start"), 0).toUInt();
    m_StopArrow = s.value(QStringLiteral("Stop"), 0).toUInt();
    m_MidArrow = s.value(QStringLiteral("Mid"), 0).toUInt();
    m_StartSize = quint8(s.value(QStringLiteral("Start_Size"), 10).toInt());
    m_StopSize = quint8(s.value(QStringLiteral("Stop_Size"), 10).toInt());
    m_MidSize = quint8(s.value(QStringLiteral("Mid_Size"), 10).toInt());
    m_MidPos = s.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    m_CloseType = s.value(QStringLiteral("Close_Type"), 0).toInt();
    s.endGroup();
}

// Uses the same group and key names as loadDefaults; a key renamed in one alone would no longer be
// found.
void KwEditDataArc::saveDefaults()
{
    QSettings s;
    s.beginGroup(QStringLiteral("Arc"));
    s.setValue(QStringLiteral("Centre"), m_CentreMark);
    s.setValue(QStringLiteral("Size"), m_Size);
    s.setValue(QStringLiteral("Start"), m_StartArrow);
    s.setValue(QStringLiteral("Stop"), m_StopArrow);
    s.setValue(QStringLiteral("Mid"), m_MidArrow);
    s.setValue(QStringLiteral("Start_Size"), int(m_StartSize));
    s.setValue(QStringLiteral("Stop_Size"), int(m_StopSize));
    s.setValue(QStringLiteral("Mid_Size"), int(m_MidSize));
    s.setValue(QStringLiteral("Mid_Pos"), m_MidPos);
    s.setValue(QStringLiteral("Close_Type"), m_CloseType);
    s.endGroup();
    // Writes the settings out now instead of leaving it to Qt's later, automatic sync.
    s.sync();
}

bool KwEditDataArc::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // The order and widths of these fields are the file format, and readCurrent extracts them in
    // the same order. A stream keeps its first error, so the single status check afterwards covers
    // all these writes.
    stream << recordVersion << m_CentreMark << m_Size << m_StartArrow << m_StopArrow
           << m_MidArrow << m_StartSize << m_StopSize << m_MidSize << m_MidPos << m_CloseType;
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataArc::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    // Without a readable version above 2, the arc fields stay as they are and the read still
    // counts as successful. Only a failure in the base part is reported to the caller.
    if (!KwFamily::readRecordVersion(stream, version) || version <= 2)
        return true;
    Version = version;
    // Read into a scratch record, because a failed extraction sets its target to zero. Reading
    // straight into the members would lose their values when the data ends early.
    KwEditDataArc r;
    stream >> r.m_CentreMark >> r.m_Size >> r.m_StartArrow >> r.m_StopArrow >> r.m_MidArrow
        >> r.m_StartSize >> r.m_StopSize >> r.m_MidSize >> r.m_MidPos >> r.m_CloseType;
    // A record cut short keeps the values it had.
    if (stream.status() != QDataStream::Ok)
        return true;
    m_CentreMark = r.m_CentreMark;
    m_Size = r.m_Size;
    m_StartArrow = r.m_StartArrow;
    m_StopArrow = r.m_StopArrow;
    m_MidArrow = r.m_MidArrow;
    m_StartSize = r.m_StartSize;
    m_StopSize = r.m_StopSize;
    m_MidSize = r.m_MidSize;
    m_MidPos = r.m_MidPos;
    m_CloseType = r.m_CloseType;
    return true;
}

// The generation is tested first, so a file of another generation fails before anything is taken
// from the stream. The base part must be read next, as the arc fields follow it.
bool KwEditDataArc::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4 && KwEditData::readVersion4(stream, fileVersion)
           && readOlderLayout(stream);
}

bool KwEditDataArc::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && KwEditData::readVersion3(stream, fileVersion)
           && readOlderLayout(stream);
}

// Reads the arc part shared by generations 3 and 4. Sizes are clamped and then tripled: 40 becomes
// 120, -5 becomes 0 and 200000 becomes 300000, which still fits in 32 bits. A version below 2, or
// a record cut short, leaves the fields unchanged and still returns true.
bool KwEditDataArc::readOlderLayout(QDataStream &stream)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version) || version < 2)
        return true;
    Version = version;
    qint32 mark = 0, size = 0, start = 0, stop = 0, mid = 0, close = 0;
    quint8 startSize = 0, stopSize = 0, midSize = 0;
    double midPos = 0.0;
    // The chain reads in file order and stops at the first failure. The members are assigned only
    // after all ten values have arrived.
    const bool ok = readRawInt32(stream, mark) && readRawInt32(stream, size)
                    && readRawInt32(stream, start) && readRawInt32(stream, stop)
                    && readRawInt32(stream, mid) && readByte(stream, startSize)
                    && readByte(stream, stopSize) && readByte(stream, midSize)
                    && readRawDouble(stream, midPos) && readRawInt32(stream, close);
    if (!ok)
        return true;
    m_CentreMark = mark;
    // Old sizes were a third of today's; range-checked before the multiplication.
    m_Size = qBound(0, size, 100000) * 3;
    // The arrows were read as signed and are converted with their bits kept, so -1 becomes
    // 4294967295.
    m_StartArrow = quint32(start);
    m_StopArrow = quint32(stop);
    m_MidArrow = quint32(mid);
    // Old arrow sizes were twice today's. The division drops the remainder: 20 gives 10, 21 also
    // 10, and 1 gives 0.
    m_StartSize = quint8(startSize / 2);
    m_StopSize = quint8(stopSize / 2);
    m_MidSize = quint8(midSize / 2);
    m_MidPos = midPos;
    m_CloseType = close;
    return true;
}

void KwEditDataArc::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    // The value goes through a local int and is copied back afterwards, so the same code serves
    // whether the call reads or changes it.
    int size = m_Size;
    record.exchangeInt(QStringLiteral("m_Size"), &size, mode);
    m_Size = size;
    record.exchangeUInt(QStringLiteral("m_StartArrow"), &m_StartArrow, mode);
    record.exchangeUInt(QStringLiteral("m_StopArrow"), &m_StopArrow, mode);
    record.exchangeUInt(QStringLiteral("m_MidArrow"), &m_MidArrow, mode);
    record.exchangeUChar(QStringLiteral("m_StartSize"), &m_StartSize, mode);
    record.exchangeUChar(QStringLiteral("m_StopSize"), &m_StopSize, mode);
    record.exchangeUChar(QStringLiteral("m_MidSize"), &m_MidSize, mode);
    record.exchangeDouble(QStringLiteral("m_MidPos"), &m_MidPos, mode);
    int close = m_CloseType;
    record.exchangeInt(QStringLiteral("m_CloseType"), &close, mode);
    m_CloseType = close;
}
