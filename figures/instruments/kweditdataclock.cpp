/*
 * Keeps the style record of a clock and moves it between memory, data streams and the settings.
 * One static field table drives the copying and the settings, while flags() and ratios() list the
 * same members in stream order for write, readCurrent and readLegacy. Both readers fill a fresh
 * record and copy it over through the table once the last read has succeeded. A new field
 * therefore belongs in the table and in the stream methods alike, or it is lost on a copy.
 */
#include "figures/instruments/kweditdataclock.h"

#include "figures/framework/kwtablededitdata_impl.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

namespace {
const QString clockGroup = QStringLiteral("Clock");
}

KwEditDataClock::KwEditDataClock()
    : m_Font(QStringLiteral("Times New Roman"), 12), m_FontColor(Qt::black)
{
    setClassName(QStringLiteral("KwEditDataClock"));
}

const KwFieldTable<KwEditDataClock> &KwEditDataClock::fieldTable()
{
    using R = KwEditDataClock;
    // The defaults repeat the header's initialisers and the constructor's font and colour, so a
    // change to one needs the same change in the other. m_time has no setting: it is copied and
    // streamed but not kept as a default.
    static const KwFieldTable<R> table = {
        {"m_time", &R::m_time},
        {"m_ShowMinutes", &R::m_ShowMinutes, KwSetting(true).named("ShowMinutes")},
        {"m_ShowHours", &R::m_ShowHours, KwSetting(true).named("ShowHours")},
        {"m_ShowCardinalHours", &R::m_ShowCardinalHours, KwSetting(true).named("ShowCardinalHours")},
        {"m_ShowCardinalNumbers", &R::m_ShowCardinalNumbers, KwSetting(true).named("ShowCardinalNumbers")},
        {"m_ShowOtherNumbers", &R::m_ShowOtherNumbers, KwSetting(true).named("ShowOtherNumbers")},
        {"m_ShowSecondHand", &R::m_ShowSecondHand, KwSetting(false).named("ShowSecondHand")},
        {"m_ShowHands", &R::m_ShowHands, KwSetting(true).named("ShowHands")},
        {"m_HourHandRatio", &R::m_HourHandRatio, KwSetting(0.6).named("HourHandRatio")},
        {"m_MinuteHandRatio", &R::m_MinuteHandRatio, KwSetting(0.85).named("MinuteHandRatio")},
        {"m_SecondHandRatio", &R::m_SecondHandRatio, KwSetting(0.9).named("SecondHandRatio")},
        {"m_HourWidthRatio", &R::m_HourWidthRatio, KwSetting(0.05).named("HourWidthRatio")},
        {"m_MinuteWidthRatio", &R::m_MinuteWidthRatio, KwSetting(0.05).named("MinuteWidthRatio")},
        {"m_SecondWidthRatio", &R::m_SecondWidthRatio, KwSetting(0.01).named("SecondWidthRatio")},
        {"m_NumbersRatio", &R::m_NumbersRatio, KwSetting(0.8).named("NumbersRatio")},
        {"m_ExternalCardinal", &R::m_ExternalCardinal, KwSetting(0.99).named("ExternalCardinal")},
        {"m_InternalCardinal", &R::m_InternalCardinal, KwSetting(0.85).named("InternalCardinal")},
        {"m_ExternalHours", &R::m_ExternalHours, KwSetting(0.95).named("ExternalHours")},
        {"m_InternalHours", &R::m_InternalHours, KwSetting(0.88).named("InternalHours")},
        {"m_ExternalMinutes", &R::m_ExternalMinutes, KwSetting(0.95).named("ExternalMinutes")},
        {"m_InternalMinutes", &R::m_InternalMinutes, KwSetting(0.92).named("InternalMinutes")},
        {"m_CardinalTickWidth", &R::m_CardinalTickWidth, KwSetting(3.0).named("CardinalTickWidth")},
        {"m_HourTickWidth", &R::m_HourTickWidth, KwSetting(2.0).named("HourTickWidth")},
        {"m_MinuteTickWidth", &R::m_MinuteTickWidth, KwSetting(1.0).named("MinuteTickWidth")},
        {"m_Font", &R::m_Font, KwSetting(QFont(QStringLiteral("Times New Roman"), 12)).named("Font")},
        {"m_FontColor", &R::m_FontColor, KwSetting(QColor(Qt::black)).named("FontColor")},
    };
    return table;
}

// Returns pointers into this object, so one list serves writing and both readers. The order is the
// stream format: swapping two entries would swap their values in existing records.
QVector<bool *> KwEditDataClock::flags()
{
    return {&m_ShowMinutes,         &m_ShowHours,        &m_ShowCardinalHours, &m_ShowCardinalNumbers,
            &m_ShowOtherNumbers,    &m_ShowSecondHand,   &m_ShowHands};
}

// The three tick widths come last here, although they start at 3, 2 and 1 while the other thirteen
// start below 1.
QVector<double *> KwEditDataClock::ratios()
{
    return {&m_HourHandRatio,    &m_MinuteHandRatio,  &m_SecondHandRatio,  &m_HourWidthRatio,
            &m_MinuteWidthRatio, &m_SecondWidthRatio, &m_NumbersRatio,     &m_ExternalCardinal,
            &m_InternalCardinal, &m_ExternalHours,    &m_InternalHours,    &m_ExternalMinutes,
            &m_InternalMinutes,  &m_CardinalTickWidth, &m_HourTickWidth,   &m_MinuteTickWidth};
}

bool KwEditDataClock::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // flags() and ratios() hand out mutable pointers and so are not const. The cast lets this
    // method share them, and it only reads through the pointers.
    auto *self = const_cast<KwEditDataClock *>(this);
    stream << recordVersion << m_time;
    for (bool *flag : self->flags())
        stream << *flag;
    for (double *ratio : self->ratios())
        stream << *ratio;
    stream << m_Font << m_FontColor;
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataClock::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // A record older than version 2 succeeds with the base part read and the clock's own fields
    // left as they were.
    if (version < 2)
        return true;
    // Reading into a fresh record means that a stream that breaks off halfway leaves this object's
    // clock fields unchanged.
    KwEditDataClock r;
    stream >> r.m_time;
    for (bool *flag : r.flags())
        stream >> *flag;
    for (double *ratio : r.ratios())
        stream >> *ratio;
    readFontThroughText(stream, r.m_Font);
    stream >> r.m_FontColor;
    if (stream.status() != QDataStream::Ok)
        return false;
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

bool KwEditDataClock::readLegacy(QDataStream &stream, const KwFileVersion &fileVersion,
                                 int generation)
{
    qint16 version = 0;
    if (!KwFamily::readLegacyRecordStart(*this, stream, fileVersion, generation, version))
        return false;
    if (version <= 0)
        return true;
    KwEditDataClock r;
    // The order is that of write, in the older encodings. After the first failure ok stays false
    // and the && skips the remaining reads.
    bool ok = readLegacyString(stream, r.m_time);
    for (bool *flag : r.flags())
        ok = ok && readRawBool32(stream, *flag);
    for (double *ratio : r.ratios())
        ok = ok && readRawDouble(stream, *ratio);
    ok = ok && readLegacyTextFont(stream, r.m_Font, r.m_FontColor);
    if (!ok)
        return false;
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

// The flag is ignored, so the same settings apply whatever the caller passes.
void KwEditDataClock::loadDefaults(bool)
{
    KwFields::loadSettings(fieldTable(), *this, clockGroup);
}

void KwEditDataClock::saveDefaults()
{
    KwFields::saveSettings(fieldTable(), *this, clockGroup);
}

void KwEditDataClock::setFont(const QFont &font)
{
    m_Font = font;
}

void KwEditDataClock::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

QFont KwEditDataClock::font() const
{
    return m_Font;
}

// The template's member bodies come from kwtablededitdata_impl.h and are instantiated here, to
// match the extern declaration in the header.
template class KwTabledEditData<KwEditDataClock>;
