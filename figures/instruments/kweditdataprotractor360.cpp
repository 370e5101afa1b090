/*
 * Keeps one value beyond the base style, the direction of the numbers, as a 16-bit number in
 * records and streams and as a yes or no in the settings. Each record or stream method lets the
 * base class handle its part first, since that part comes first in the data. The stream readers
 * set the direction only after its value has been read, so a failed read leaves it unchanged.
 */
#include "figures/instruments/kweditdataprotractor360.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

KwEditDataProtractor360::KwEditDataProtractor360()
{
    setClassName(QStringLiteral("KwEditDataProtractor360"));
}

void KwEditDataProtractor360::assign(const KwEditDataProtractor360 &other)
{
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    m_AntiClockwise = other.m_AntiClockwise;
}

void KwEditDataProtractor360::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeShort(QStringLiteral("m_AntiClockwise"), &m_AntiClockwise, mode);
}

bool KwEditDataProtractor360::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion << m_AntiClockwise;
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataProtractor360::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Older records are accepted without reading a direction, which keeps its current value.
    if (version < 4)
        return true;
    qint16 anticlockwise = 0;
    stream >> anticlockwise;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_AntiClockwise = anticlockwise;
    return true;
}

bool KwEditDataProtractor360::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The generation is tested first, so a stream of another generation is refused before anything
    // is consumed.
    if (fileVersion.generation != 4 || !KwEditData::readVersion4(stream, fileVersion))
        return false;
    qint16 version = 0, value = 0;
    // The number is read for every version, even where it is then ignored, so that the stream ends
    // up past this record.
    if (!KwFamily::readRawRecordVersion(stream, version) || !readRawInt16(stream, value))
        return false;
    // Records before version 3 held another value here: the scale then ran clockwise.
    m_AntiClockwise = version >= 3 ? value : 0;
    return true;
}

bool KwEditDataProtractor360::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3 || !KwEditData::readVersion3(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    // Version 0 has no direction field; from version 1 on the number is taken as stored.
    if (version < 1)
        return true;
    qint16 value = 0;
    if (!readRawInt16(stream, value))
        return false;
    m_AntiClockwise = value;
    return true;
}

void KwEditDataProtractor360::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("Protractor360"));
    // Through toBool, a stored "0" or "false" gives 0 and a missing key gives 1.
    m_AntiClockwise = settings.value(QStringLiteral("AntiClockWise"), true).toBool() ? 1 : 0;
    settings.endGroup();
}

void KwEditDataProtractor360::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Protractor360"));
    // Any nonzero direction is saved as 1, so a 5 taken from a record comes back as 1.
    settings.setValue(QStringLiteral("AntiClockWise"), m_AntiClockwise != 0 ? 1 : 0);
    settings.endGroup();
    settings.sync();
}
