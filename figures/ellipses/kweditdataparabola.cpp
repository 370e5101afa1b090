/*
 * Holds the arrow settings of a parabolic arc and moves them between another record, the user's
 * settings, a named-field record and a binary stream. The stream form depends on order: write and
 * readCurrent must list the same fields in the same sequence, behind the base part and a version
 * number. The reverse flag is streamed and exchanged but is not among the stored defaults, so
 * loading defaults resets it to false.
 */
#include "figures/ellipses/kweditdataparabola.h"

#include "figures/family/kwfamily.h"

#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

KwEditDataParabola::KwEditDataParabola()
{
    setClassName(QStringLiteral("KwEditDataParabola"));
}

void KwEditDataParabola::assign(const KwEditDataParabola &other)
{
    // The lock stays with the receiver: it is read before copy() and set again afterwards, so the
    // other record's lock state has no effect here.
    const bool lock = isLocked();
    copy(other);
    setLocked(lock);
    m_StartArrow = other.m_StartArrow;
    m_StopArrow = other.m_StopArrow;
    m_MidArrow = other.m_MidArrow;
    m_StartSize = other.m_StartSize;
    m_StopSize = other.m_StopSize;
    m_MidSize = other.m_MidSize;
    m_MidPos = other.m_MidPos;
    m_reverse = other.m_reverse;
}

void KwEditDataParabola::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("Parabola"));
    // Sizes are bytes in the record; a stored value outside 0..255 is clamped, not wrapped.
    auto size = [&settings](const char *key) {
        // A missing key gives 10. A stored 300 becomes 255 and -5 becomes 0, where a bare cast to
        // quint8 would give 44 and 251.
        return quint8(qBound(0, settings.value(QLatin1String(key), 10).toInt(), 255));
    };
    m_MidSize = size("Mid_Size");
    m_StartSize = size("Start_Size");
    m_StopSize = size("Stop_Size");
    m_MidPos = settings.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    // Arrow styles pass through int here and in saveDefaults. A value above 2147483647 is stored
    // as a negative number and the cast restores it: 4294967295 is saved as -1 and comes back as
    // 4294967295.
    m_MidArrow = quint32(settings.value(QStringLiteral("Mid"), 0).toInt());
    m_StartArrow = quint32(settings.value(QStringLiteral("Start"), 0).toInt());
    m_StopArrow = quint32(settings.value(QStringLiteral("Stop"), 0).toInt());
    settings.endGroup();
    m_reverse = false;
}

void KwEditDataParabola::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Parabola"));
    settings.setValue(QStringLiteral("Mid_Size"), int(m_MidSize));
    settings.setValue(QStringLiteral("Start_Size"), int(m_StartSize));
    settings.setValue(QStringLiteral("Stop_Size"), int(m_StopSize));
    settings.setValue(QStringLiteral("Mid_Pos"), m_MidPos);
    settings.setValue(QStringLiteral("Mid"), int(m_MidArrow));
    settings.setValue(QStringLiteral("Start"), int(m_StartArrow));
    settings.setValue(QStringLiteral("Stop"), int(m_StopArrow));
    settings.endGroup();
    settings.sync();
}

void KwEditDataParabola::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeUInt(QStringLiteral("m_StartArrow"), &m_StartArrow, mode);
    record.exchangeUInt(QStringLiteral("m_StopArrow"), &m_StopArrow, mode);
    record.exchangeUInt(QStringLiteral("m_MidArrow"), &m_MidArrow, mode);
    record.exchangeUChar(QStringLiteral("m_StartSize"), &m_StartSize, mode);
    record.exchangeUChar(QStringLiteral("m_StopSize"), &m_StopSize, mode);
    record.exchangeUChar(QStringLiteral("m_MidSize"), &m_MidSize, mode);
    record.exchangeDouble(QStringLiteral("m_MidPos"), &m_MidPos, mode);
    record.exchangeBool(QStringLiteral("m_reverse"), &m_reverse, mode);
}

bool KwEditDataParabola::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // The constant recordVersion goes out, not the Version member, because the fields that follow
    // have the current layout even when this record was read from an older one.
    stream << recordVersion << m_StartArrow << m_StopArrow << m_MidArrow << m_StartSize
           << m_StopSize << m_MidSize << m_MidPos << m_reverse;
    // A QDataStream error stays set until it is reset, so this one test also covers stream errors
    // in the base part.
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataParabola::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    Version = version;
    // Below version 1 nothing more is read: the arrow fields keep their present values and the
    // read counts as a success.
    if (version < 1)
        return true;
    quint32 start = 0, stop = 0, mid = 0;
    quint8 startSize = 0, stopSize = 0, midSize = 0;
    double midPos = 0.0;
    bool reverse = false;
    stream >> start >> stop >> mid >> startSize >> stopSize >> midSize >> midPos >> reverse;
    // A record cut short keeps what it had: the figure list reports the damaged stream.
    if (stream.status() != QDataStream::Ok)
        return false;
    m_StartArrow = start;
    m_StopArrow = stop;
    m_MidArrow = mid;
    m_StartSize = startSize;
    m_StopSize = stopSize;
    m_MidSize = midSize;
    m_MidPos = midPos;
    m_reverse = reverse;
    return true;
}
