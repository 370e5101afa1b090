/*
 * Holds the number line's texts in memory as this machine types them and converts them wherever
 * they enter or leave: keyed records, binary streams, legacy streams. One field table drives the
 * copying and most of the settings, while the binary stream is written and read by hand, so write
 * and readCurrent must change together. Both stream readers fill a scratch record and copy it over
 * through the table once the read has succeeded, so a failure leaves this class's own fields
 * alone. Range texts are converted as single numbers; interval texts go through a separate
 * conversion, or are settled when their source kept them as typed.
 */
#include "figures/instruments/kweditdatanumberline.h"

#include "figures/framework/kwtablededitdata_impl.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"
#include "graph/functions/kwparameterrange.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

namespace {
const QString numberLineGroup = QStringLiteral("NumberLine");

// The constructor and the table's setting defaults both use this, so a new record and a missing
// "Pen1" to "Pen3" setting give the same pen.
KwPen numberLineIntervalPen(const QColor &colour)
{
    KwPen pen;
    applyPenStyle(pen, int(Qt::SolidLine), 6.0, colour, -1);
    return pen;
}

const QColor numberLineColours[3] = {QColor(128, 128, 255), QColor(255, 128, 128), QColor(128, 255, 128)};

// The first stream version whose interval texts are in the stored form.
constexpr qint16 storedFormVersion = 9;
} // namespace

// Only the font, its colour and the pens are set here; the other defaults are the member
// initialisers in the header. They repeat the table's setting defaults, so a change to one needs
// the same change in the other.
KwEditDataNumberLine::KwEditDataNumberLine()
    : m_Font(QStringLiteral("Times New Roman"), 12), m_FontColor(Qt::black),
      m_GraphPen{numberLineIntervalPen(numberLineColours[0]), numberLineIntervalPen(numberLineColours[1]), numberLineIntervalPen(numberLineColours[2])}
{
    setClassName(QStringLiteral("KwEditDataNumberLine"));
}

// Built once, on the first call. A row without a KwSetting is exchanged and copied but has no part
// in the settings. The arrow and circle sizes have no row at all, so records do not carry them and
// KwFields::copy leaves them as they are.
const KwFieldTable<KwEditDataNumberLine> &KwEditDataNumberLine::fieldTable()
{
    using R = KwEditDataNumberLine;
    using F = KwField<R>;
    // A member pointer cannot name one array element, so these make an accessor for element i. The
    // index is captured by value because the accessor outlives this call inside the static table.
    auto entered = [](int i) { return [i](R &r) { return KwFieldRef(&r.m_Entered[i]); }; };
    auto pen = [](int i) { return [i](R &r) { return KwFieldRef(&r.m_GraphPen[i]); }; };
    static const KwFieldTable<R> table = {
        {"m_Max", &R::m_Max, KwSetting("5").named("Max")},
        {"m_Min", &R::m_Min, KwSetting("-5").named("Min")},
        {"m_Minor", &R::m_Minor, KwSetting("0.5").named("Minor")},
        {"m_Major", &R::m_Major, KwSetting("1").named("Major")},
        {"m_ShowScale", &R::m_ShowScale, KwSetting(true).named("ShowScale")},
        {"m_ShowTicks", &R::m_ShowTicks, KwSetting(true).named("ShowTicks")},
        {"m_ShowAxis", &R::m_ShowAxis, KwSetting(true).named("ShowAxis")},
        {"m_Font", &R::m_Font, KwSetting(QFont(QStringLiteral("Times New Roman"), 12)).named("Font")},
        {"m_FontColor", &R::m_FontColor, KwSetting(QColor(Qt::black)).named("FontColor")},
        {"m_Fixed", &R::m_Fixed, KwSetting(false).named("Fixed")},
        {"m_Scale", &R::m_Scale, KwSetting("10mm").named("Scale")},
        F(QStringLiteral("m_Entered[0]"), entered(0)),
        F(QStringLiteral("m_GraphPen[0]"), pen(0), KwSetting(numberLineIntervalPen(numberLineColours[0])).named("Pen1")),
        F(QStringLiteral("m_Entered[1]"), entered(1)),
        F(QStringLiteral("m_GraphPen[1]"), pen(1), KwSetting(numberLineIntervalPen(numberLineColours[1])).named("Pen2")),
        F(QStringLiteral("m_Entered[2]"), entered(2)),
        F(QStringLiteral("m_GraphPen[2]"), pen(2), KwSetting(numberLineIntervalPen(numberLineColours[2])).named("Pen3")),
        {"m_OffsetLines", &R::m_OffsetLines, KwSetting(true).named("OffsetLines")},
        {"AllowBreakScale", &R::m_AllowBreakScale},
        {"BreakType", &R::m_BreakType},
        {"useCircles", &R::m_useCircles, KwSetting(true).named("useCircles")},
        {"showNegativeArrow", &R::m_showNegativeArrow, KwSetting(true).named("showNegativeArrow")},
        {"showPositiveArrow", &R::m_showPositiveArrow, KwSetting(true).named("showPositiveArrow")},
        {"reverseAxis", &R::m_reverseAxis},
    };
    return table;
}

// Each text is settled on its own, with the number line's own range reader as the test of whether
// it reads with this machine's separators.
void KwEditDataNumberLine::settleIntervalTexts()
{
    const KwLocaleSeparators machine;
    for (QString &text : m_Entered)
        text = machine.settledText(text, false, &KwNumberLineRange::readsWithMachineSeparators);
}

// Reading converts after the base class has filled the fields; writing puts the stored forms in
// place, lets the base class write them, then puts the typed texts back. With a decimal comma, a
// minor step typed "0,5" goes out as "0.5" and is "0,5" again on return.
void KwEditDataNumberLine::exchangeValues(KwRecord &record, int mode)
{
    const KwLocaleSeparators machine;
    if (KwRecord::isReadMode(mode)) {
        KwTabledEditData<KwEditDataNumberLine>::exchangeValues(record, mode);
        // The range texts are converted whether or not the separators mark is present; only the
        // interval texts depend on it.
        for (QString *text : rangeTexts())
            *text = machine.numberFromStoredForm(*text);
        // With the mark, the interval texts are known to be in the stored form. Without it they
        // were kept as typed, so they have to be settled instead.
        if (exchangeSeparatorsMark(record, mode)) {
            for (QString &text : m_Entered)
                text = machine.fromStoredForm(text, false);
        } else {
            settleIntervalTexts();
        }
        return;
    }
    // The base class works on the members themselves, so the typed texts are kept aside here;
    // without the restore below, writing a record would change the texts the user sees.
    QString typed[3];
    for (int i = 0; i < 3; ++i) {
        typed[i] = m_Entered[i];
        m_Entered[i] = machine.toStoredForm(typed[i], false);
    }
    // These point at the members, so the same list serves to swap the stored forms in and to put
    // the typed texts back, matched by index.
    const QVector<QString *> range = rangeTexts();
    QVector<QString> typedRange;
    for (QString *text : range) {
        typedRange << *text;
        *text = machine.numberToStoredForm(*text);
    }
    KwTabledEditData<KwEditDataNumberLine>::exchangeValues(record, mode);
    for (int i = 0; i < 3; ++i)
        m_Entered[i] = typed[i];
    for (int i = 0; i < range.size(); ++i)
        *range.at(i) = typedRange.at(i);
    exchangeSeparatorsMark(record, mode);
}

// Const, so it streams converted temporaries instead of swapping the members as exchangeValues
// does. The order and widths here are the format readCurrent expects; a new field needs a higher
// recordVersion and a version test there.
bool KwEditDataNumberLine::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    const KwLocaleSeparators machine;
    stream << recordVersion << machine.numberToStoredForm(m_Max) << machine.numberToStoredForm(m_Min)
           << machine.numberToStoredForm(m_Minor) << machine.numberToStoredForm(m_Major) << m_ShowScale << m_ShowTicks
           << m_ShowAxis << m_Font << m_FontColor << m_Fixed << machine.numberToStoredForm(m_Scale);
    for (int i = 0; i < 3; ++i) {
        stream << machine.toStoredForm(m_Entered[i], false);
        writePen(stream, m_GraphPen[i]);
    }
    // The cast fixes the break type at 32 bits, matching the qint32 that readCurrent reads.
    stream << m_OffsetLines << m_AllowBreakScale << qint32(m_BreakType) << m_useCircles << m_showNegativeArrow
           << m_showPositiveArrow << m_reverseAxis;
    // A QDataStream keeps its first error, so this one test also covers the base class's part and
    // the pens.
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataNumberLine::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Records below version 5 are accepted with no further field read, and the current values
    // stay.
    if (version < 5)
        return true;
    // The scratch record starts from the current values because the final copy takes every table
    // row: a version 6 stream has no arrow flags or reversal, and those must come out unchanged.
    KwEditDataNumberLine r;
    r.assign(*this);
    stream >> r.m_Max >> r.m_Min >> r.m_Minor >> r.m_Major >> r.m_ShowScale >> r.m_ShowTicks >> r.m_ShowAxis;
    readFontThroughText(stream, r.m_Font);
    stream >> r.m_FontColor >> r.m_Fixed >> r.m_Scale;
    for (QString *text : r.rangeTexts())
        *text = KwLocaleSeparators().numberFromStoredForm(*text);
    for (int i = 0; i < 3; ++i) {
        stream >> r.m_Entered[i];
        // Version 5 streams hold a plain Qt pen, later ones the KwPen form. Reading the wrong form
        // would misplace every field after it.
        if (version == 5) {
            QPen plain;
            if (!readQtPen(stream, plain))
                return false;
            r.m_GraphPen[i] = plain;
        } else {
            readPen(stream, r.m_GraphPen[i]);
        }
    }
    qint32 breakType = 0;
    stream >> r.m_OffsetLines >> r.m_AllowBreakScale >> breakType >> r.m_useCircles;
    r.m_BreakType = breakType;
    if (version >= 7)
        stream >> r.m_showNegativeArrow >> r.m_showPositiveArrow;
    if (version >= 8)
        stream >> r.m_reverseAxis;
    // Tested before the copy, so values from a truncated stream are dropped with the scratch
    // record.
    if (stream.status() != QDataStream::Ok)
        return false;
    if (version >= storedFormVersion) {
        const KwLocaleSeparators machine;
        for (QString &text : r.m_Entered)
            text = machine.fromStoredForm(text, false);
    } else {
        r.settleIntervalTexts();
    }
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

// Reads the older generations' layout, which grew by version: 2 has the basic fields with old Qt
// pens, 3 brings KwPen pens and the line offset, 4 the broken scale.
bool KwEditDataNumberLine::readLegacy(QDataStream &stream, const KwFileVersion &fileVersion,
                                      int generation)
{
    qint16 version = 0;
    if (!KwFamily::readLegacyRecordStart(*this, stream, fileVersion, generation, version))
        return false;
    if (version >= 2) {
        KwEditDataNumberLine r;
        r.assign(*this);
        // The && chain fixes the reading order from left to right and stops at the first failure,
        // so the terms cannot be rearranged.
        bool ok = readLegacyString(stream, r.m_Max) && readLegacyString(stream, r.m_Min)
            && readLegacyString(stream, r.m_Minor) && readLegacyString(stream, r.m_Major)
            && readRawBool8(stream, r.m_ShowScale) && readRawBool8(stream, r.m_ShowTicks)
            && readRawBool8(stream, r.m_ShowAxis) && readLegacyTextFont(stream, r.m_Font, r.m_FontColor)
            && readRawBool8(stream, r.m_Fixed) && readLegacyString(stream, r.m_Scale);
        for (int i = 0; i < 3 && ok; ++i) {
            ok = readLegacyString(stream, r.m_Entered[i]);
            if (version == 2) {
                QPen plain;
                ok = ok && readOldLegacyQPen(stream, plain);
                r.m_GraphPen[i] = plain;
            } else {
                ok = ok && readLegacyPen(stream, r.m_GraphPen[i]);
            }
        }
        if (version >= 3)
            ok = ok && readRawBool8(stream, r.m_OffsetLines);
        // Starts from the current value, so versions 2 and 3, which lack the field, leave the
        // break type unchanged.
        qint32 breakType = r.m_BreakType;
        if (version >= 4)
            ok = ok && readRawBool8(stream, r.m_AllowBreakScale) && readRawInt32(stream, breakType);
        if (!ok)
            return false;
        r.m_BreakType = breakType;
        r.settleIntervalTexts();
        KwFields::copy(fieldTable(), *this, r);
    }
    // The legacy layout has no such flag, so circles are switched on for each accepted record,
    // even one too old to have its fields read.
    m_useCircles = true;
    return true;
}

void KwEditDataNumberLine::loadDefaults(bool)
{
    // Loads the rows that have a setting; the values below have none in the table and are read by
    // hand from the same group.
    KwFields::loadSettings(fieldTable(), *this, numberLineGroup);
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(numberLineGroup);
    m_AllowBreakScale = settings.value(QStringLiteral("AllowBrokenScale"), false).toBool();
    m_BreakType = settings.value(QStringLiteral("BreakType"), 0).toInt();
    // Both sizes are held to 1 to 200: a stored 0 or a text that is no number gives 1, and 500
    // gives 200.
    m_ArrowSize = qBound(1, settings.value(QStringLiteral("ArrowSize"), 10).toInt(), 200);
    m_CircleSize = qBound(1, settings.value(QStringLiteral("CircleSize"), 5).toInt(), 200);
    m_reverseAxis = false;
}

void KwEditDataNumberLine::saveDefaults()
{
    KwFields::saveSettings(fieldTable(), *this, numberLineGroup);
}

void KwEditDataNumberLine::setFont(const QFont &font)
{
    m_Font = font;
}

void KwEditDataNumberLine::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

QFont KwEditDataNumberLine::font() const
{
    return m_Font;
}

// The header declares this instantiation extern, so the template's member code is generated here,
// where its implementation header is included.
template class KwTabledEditData<KwEditDataNumberLine>;
