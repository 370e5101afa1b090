/*
 * Keeps a circle's centre mark style and size in step with the "Circle" settings group, the figure
 * stream and the named record fields. Writing uses one current layout, while reading has three
 * entries: readCurrent for that layout, and readVersion4 and readVersion3, which check the file
 * generation and share readOlderLayout to convert old values. A failing base part fails the whole
 * read, but an absent or cut-off circle part still counts as success and leaves the fields it did
 * not reach as they were.
 */
#include "figures/circles/kweditdatacircle.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

KwEditDataCircle::KwEditDataCircle()
{
    setClassName(QStringLiteral("KwEditDataCircle"));
}

void KwEditDataCircle::assign(const KwEditDataCircle &other)
{
    // The base copy may bring the other record's lock along, so this record's own is remembered
    // and put back.
    const bool lock = isLocked();
    copy(other);
    setLocked(lock);
    m_CentreMark = other.m_CentreMark;
    m_Size = other.m_Size;
}

void KwEditDataCircle::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("Circle"));
    m_CentreMark = settings.value(QStringLiteral("Centre"), 2).toInt();
    m_Size = settings.value(QStringLiteral("Size"), 100).toInt();
    settings.endGroup();
}

void KwEditDataCircle::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Circle"));
    settings.setValue(QStringLiteral("Centre"), m_CentreMark);
    settings.setValue(QStringLiteral("Size"), m_Size);
    settings.endGroup();
    settings.sync();
}

bool KwEditDataCircle::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion << qint32(m_CentreMark) << qint32(m_Size);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataCircle::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return true;
    Version = version;
    if (version > 2) {
        // Both values go into locals first, so a stream that ends after the mark changes neither
        // field.
        qint32 mark = 0;
        qint32 size = 0;
        stream >> mark >> size;
        if (stream.status() == QDataStream::Ok) {
            m_CentreMark = mark;
            m_Size = size;
        }
    }
    return true;
}

bool KwEditDataCircle::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4 && KwEditData::readVersion4(stream, fileVersion)
           && readOlderLayout(stream);
}

bool KwEditDataCircle::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && KwEditData::readVersion3(stream, fileVersion)
           && readOlderLayout(stream);
}

bool KwEditDataCircle::readOlderLayout(QDataStream &stream)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version) || version <= 0)
        return true;
    Version = version;
    qint32 mark = 0;
    if (!readRawInt32(stream, mark))
        return true;
    m_CentreMark = mark;
    // Styles 4 and 6 trade places; the else keeps a 4 that has just become 6 from being turned
    // back.
    if (version == 1) {
        if (m_CentreMark == 4)
            m_CentreMark = 6;
        else if (m_CentreMark == 6)
            m_CentreMark = 4;
        m_Size = 100;
        return true;
    }
    // A stored 40 becomes 120, a negative size 0, and 200000 is cut to 100000 and gives 300000.
    qint32 size = 0;
    // Old sizes were a third of today's; a stored one beyond any mark is range-checked
    // before it is multiplied.
    if (readRawInt32(stream, size))
        m_Size = qBound(0, size, 100000) * 3;
    return true;
}

void KwEditDataCircle::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeInt(QStringLiteral("m_CentreMark"), &m_CentreMark, mode);
    record.exchangeInt(QStringLiteral("m_Size"), &m_Size, mode);
}
