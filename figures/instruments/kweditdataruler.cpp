/*
 * Stores the ruler's style and derives its scale divisions from the chosen unit through a small
 * table. The field table serves copying and settings, while the binary stream has a hand-written
 * order that write and readCurrent share. The stream readers collect into a fresh record and copy
 * it over once all of it has been read, so a failure leaves this class's own fields alone. Loading
 * defaults or setting the unit does not refresh the derived values; applyScaleType has to be
 * called for that.
 */
#include "figures/instruments/kweditdataruler.h"

#include "figures/framework/kwtablededitdata_impl.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

namespace {

const QString rulerGroup = QStringLiteral("Ruler");

// The derived values for one unit. The base scale times the number modulus is 1000 for millimetres
// and centimetres, and 2540 for points (18 x 141.11) and inches (32 x 79.375), which is one inch
// in hundredths of a millimetre.
struct ScaleRow
{
    int type;
    double baseScale;
    int numberModulus;
    int level1Modulus;
    int level2Modulus;
    double divideBase;
};

// Centimetres are the last row and stand for every unknown type.
const ScaleRow scaleRows[] = {
    {1, 100.0, 10, 1000000, 5, 1.0},
    {3, 141.11111111, 18, 1000000, 3, 0.25},
    {4, 79.375, 32, 16, 2, 32.0},
    {2, 100.0, 10, 1000000, 5, 10.0},
};

} // namespace

// The member initialisers in the header equal the centimetre row for type 2, so a new record is
// consistent before applyScaleType has run.
KwEditDataRuler::KwEditDataRuler()
    : m_Font(QStringLiteral("Times New Roman"), 12), m_FontColor(Qt::black)
{
    setClassName(QStringLiteral("KwEditDataRuler"));
}

// The five derived values and the scale factor have no setting, so they travel in records and
// copies but are not saved as defaults.
const KwFieldTable<KwEditDataRuler> &KwEditDataRuler::fieldTable()
{
    using R = KwEditDataRuler;
    static const KwFieldTable<R> table = {
        {"m_Font", &R::m_Font, KwSetting(QFont(QStringLiteral("Times New Roman"), 12)).named("Font")},
        {"m_FontColor", &R::m_FontColor, KwSetting(QColor(Qt::black)).named("FontColor")},
        {"m_RulerWidth", &R::m_RulerWidth, KwSetting(1500.0).named("RulerWidth")},
        {"m_BaseScale", &R::m_BaseScale},
        {"m_NumberModulus", &R::m_NumberModulus},
        {"m_Level1Modulus", &R::m_Level1Modulus},
        {"m_Level2Modulus", &R::m_Level2Modulus},
        {"m_DivideBase", &R::m_DivideBase},
        {"m_Margin", &R::m_Margin, KwSetting(200).named("Margin")},
        {"m_ShowScale", &R::m_ShowScale, KwSetting(true).named("ShowScale")},
        {"m_ScaleFactor", &R::m_ScaleFactor},
        {"m_ReverseScale", &R::m_ReverseScale, KwSetting(false).named("ReverseScale")},
        {"m_StartAt", &R::m_StartAt, KwSetting(0).named("StartAt")},
        {"m_ScaleAtTop", &R::m_ScaleAtTop, KwSetting(true).named("ScaleAtTop")},
        {"m_Offset", &R::m_Offset, KwSetting(100.0).named("Offset")},
        {"m_ScaleType", &R::m_ScaleType, KwSetting(2).named("ScaleType")},
    };
    return table;
}

void KwEditDataRuler::applyScaleType()
{
    // Centimetres are the fallback by position, so a new row must go before them and this index
    // must move with them. Type 4 gives 79.375, 32, 16, 2 and 32.0; an unknown type 7 gets the
    // centimetre values while m_ScaleType itself stays 7.
    const ScaleRow *row = &scaleRows[3];
    for (const ScaleRow &r : scaleRows) {
        if (r.type == m_ScaleType) {
            row = &r;
            break;
        }
    }
    m_BaseScale = row->baseScale;
    m_NumberModulus = row->numberModulus;
    m_Level1Modulus = row->level1Modulus;
    m_Level2Modulus = row->level2Modulus;
    m_DivideBase = row->divideBase;
}

// The stream order is not the table's: here the scale type comes before the offset, there after
// it. The casts fix the integers at 32 bits, as readCurrent expects.
bool KwEditDataRuler::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion << m_Font << m_FontColor << m_RulerWidth << m_BaseScale
           << qint32(m_NumberModulus) << qint32(m_Level1Modulus) << qint32(m_Level2Modulus)
           << m_DivideBase << qint32(m_Margin) << m_ShowScale << m_ScaleFactor << m_ReverseScale
           << qint32(m_StartAt) << m_ScaleAtTop << quint32(m_ScaleType) << m_Offset;
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataRuler::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Version 1 and below are accepted without reading the ruler's fields, which keep their
    // current values.
    if (version < 2)
        return true;
    // Starts from defaults, not from the current record, because the lines below read every field
    // that has a table row. A field added for a later version only would need its current value
    // carried over.
    KwEditDataRuler r;
    qint32 numberModulus = 0, level1 = 0, level2 = 0, margin = 0, startAt = 0;
    quint32 scaleType = 0;
    readFontThroughText(stream, r.m_Font);
    stream >> r.m_FontColor >> r.m_RulerWidth >> r.m_BaseScale >> numberModulus
        >> level1 >> level2 >> r.m_DivideBase >> margin >> r.m_ShowScale >> r.m_ScaleFactor
        >> r.m_ReverseScale >> startAt >> r.m_ScaleAtTop >> scaleType >> r.m_Offset;
    // One test after the whole read is enough, as the stream keeps its first error and nothing has
    // reached this record yet.
    if (stream.status() != QDataStream::Ok)
        return false;
    r.m_NumberModulus = numberModulus;
    r.m_Level1Modulus = level1;
    r.m_Level2Modulus = level2;
    r.m_Margin = margin;
    r.m_StartAt = startAt;
    r.m_ScaleType = int(scaleType);
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

bool KwEditDataRuler::readLegacy(QDataStream &stream, const KwFileVersion &fileVersion,
                                 int generation)
{
    qint16 version = 0;
    if (!KwFamily::readLegacyRecordStart(*this, stream, fileVersion, generation, version))
        return false;
    // A version of 0 or less has no fields to read, and the record stays as it was.
    if (version <= 0)
        return true;
    KwEditDataRuler r;
    // The offset came with version 2, so a version 1 record keeps the current one; the other
    // fields are all read below.
    r.m_Offset = m_Offset;
    qint32 numberModulus = 0, level1 = 0, level2 = 0, margin = 0, startAt = 0, scaleType = 0;
    // Evaluated left to right, so this chain is the stream layout itself; the last term reads the
    // offset only from version 2 on.
    const bool ok = readLegacyTextFont(stream, r.m_Font, r.m_FontColor)
                    && readRawDouble(stream, r.m_RulerWidth) && readRawDouble(stream, r.m_BaseScale)
                    && readRawInt32(stream, numberModulus) && readRawInt32(stream, level1)
                    && readRawInt32(stream, level2) && readRawDouble(stream, r.m_DivideBase)
                    && readRawInt32(stream, margin) && readRawBool8(stream, r.m_ShowScale)
                    && readRawDouble(stream, r.m_ScaleFactor) && readRawBool8(stream, r.m_ReverseScale)
                    && readRawInt32(stream, startAt) && readRawBool8(stream, r.m_ScaleAtTop)
                    && readRawInt32(stream, scaleType)
                    && (version <= 1 || readRawDouble(stream, r.m_Offset));
    if (!ok)
        return false;
    r.m_NumberModulus = numberModulus;
    r.m_Level1Modulus = level1;
    r.m_Level2Modulus = level2;
    r.m_Margin = margin;
    r.m_StartAt = startAt;
    r.m_ScaleType = scaleType;
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

void KwEditDataRuler::loadDefaults(bool)
{
    KwFields::loadSettings(fieldTable(), *this, rulerGroup);
    // The scale factor has no setting, so loading defaults puts it back to 1.0 whatever it was.
    m_ScaleFactor = 1.0;
}

void KwEditDataRuler::saveDefaults()
{
    KwFields::saveSettings(fieldTable(), *this, rulerGroup);
}

void KwEditDataRuler::setFont(const QFont &font)
{
    m_Font = font;
}

void KwEditDataRuler::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

QFont KwEditDataRuler::font() const
{
    return m_Font;
}

// Matches the extern declaration in the header, so the template's member code for the ruler is
// generated in this one place.
template class KwTabledEditData<KwEditDataRuler>;
