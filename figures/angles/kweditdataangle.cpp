/*
 * Copies the angle mark's style record and moves it to and from user settings, binary streams and
 * a keyed KwRecord. The binary and keyed paths run the KwEditData part first and then the angle
 * fields. Current files go through write and readCurrent, which must agree field by field, while
 * the two older generations share readLegacyFields. The stream readers collect angle values in
 * temporaries and store them after the last successful read. A new field therefore needs a place
 * in assign, both current stream methods and exchangeValues, and in the settings pair if users can
 * preset it.
 */
#include "figures/angles/kweditdataangle.h"

#include "figures/family/kwfamily.h"
#include "figures/kwfigureslog.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

// The angle fields start from the initialisers in the header. Settings come in when loadDefaults
// is called, as the constructor of KwFigAngleMark does.
KwEditDataAngle::KwEditDataAngle()
{
    setClassName(QStringLiteral("KwEditDataAngle"));
}

// The base part goes through copy, the angle fields one by one. readLegacyFields passes its result
// through here, so a field left out would silently lose the value read from an old file.
void KwEditDataAngle::assign(const KwEditDataAngle &other)
{
    copy(other);
    m_MarkType = other.m_MarkType;
    m_PointType = other.m_PointType;
    m_TextType = other.m_TextType;
    m_Text = other.m_Text;
    m_Size = other.m_Size;
    m_AutoPerp = other.m_AutoPerp;
    m_Angled = other.m_Angled;
    m_Font = other.m_Font;
    m_FontColor = other.m_FontColor;
    m_DecimalPlaces = other.m_DecimalPlaces;
    m_ParentID1 = other.m_ParentID1;
    m_ParentID2 = other.m_ParentID2;
    m_Parent1GRNum = other.m_Parent1GRNum;
    m_Parent2GRNum = other.m_Parent2GRNum;
    m_Quadrant = other.m_Quadrant;
    m_AngleType = other.m_AngleType;
    m_Size2 = other.m_Size2;
    m_ArcArrows = other.m_ArcArrows;
    m_MarkSize = other.m_MarkSize;
}

// The flag is ignored. A missing key falls back to the same value as the header's initialiser, so
// change both together: mark type 6, text "x", mark size 5 and so on.
void KwEditDataAngle::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("Angle"));
    m_MarkType = settings.value(QStringLiteral("Style"), 6).toInt();
    m_PointType = settings.value(QStringLiteral("PointType"), 3).toInt();
    m_TextType = settings.value(QStringLiteral("TextType"), 2).toInt();
    m_AutoPerp = settings.value(QStringLiteral("AutoPerp"), true).toBool();
    m_Angled = settings.value(QStringLiteral("Angled"), false).toBool();
    m_Text = settings.value(QStringLiteral("Text"), QStringLiteral("x")).toString();
    m_Font = settings.value(QStringLiteral("Font"), QFont(QStringLiteral("Times New Roman"), 12))
                 .value<QFont>();
    m_FontColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    m_ArcArrows = settings.value(QStringLiteral("ArcArrows"), 1).toInt();
    m_MarkSize = settings.value(QStringLiteral("MarkSize"), 5).toInt();
    m_DecimalPlaces = qint16(settings.value(QStringLiteral("DecimalPlaces"), 0).toInt());
    settings.endGroup();
    // Read after endGroup, because inside the group the key would become
    // "Angle/Measurement/Angle".
    m_AngleType = settings.value(QStringLiteral("Measurement/Angle"), 0).toInt();
}

// Mirrors loadDefaults key for key; a key spelt differently in one of them would make the reader
// fall back to its built-in value. Sizes, parents and quadrant belong to a single mark and are not
// stored as defaults.
void KwEditDataAngle::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Angle"));
    settings.setValue(QStringLiteral("Style"), m_MarkType);
    settings.setValue(QStringLiteral("PointType"), m_PointType);
    settings.setValue(QStringLiteral("TextType"), m_TextType);
    settings.setValue(QStringLiteral("AutoPerp"), m_AutoPerp);
    settings.setValue(QStringLiteral("Angled"), m_Angled);
    settings.setValue(QStringLiteral("Text"), m_Text);
    settings.setValue(QStringLiteral("Font"), m_Font);
    settings.setValue(QStringLiteral("FontColor"), m_FontColor);
    settings.setValue(QStringLiteral("ArcArrows"), m_ArcArrows);
    settings.setValue(QStringLiteral("MarkSize"), m_MarkSize);
    settings.setValue(QStringLiteral("DecimalPlaces"), int(m_DecimalPlaces));
    settings.endGroup();
    settings.setValue(QStringLiteral("Measurement/Angle"), m_AngleType);
    settings.sync();
}

bool KwEditDataAngle::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // The casts fix each int at 32 bits in the stream, whatever the platform. The order here is
    // the file layout that readCurrent follows, so any change to it calls for a new recordVersion
    // and a matching branch there.
    stream << recordVersion << qint32(m_MarkType) << qint32(m_PointType) << qint32(m_TextType)
           << m_Text << qint32(m_Size) << m_AutoPerp << m_Angled << m_Font << m_FontColor
           << m_DecimalPlaces << qint32(m_ParentID1) << qint32(m_ParentID2)
           << qint32(m_Parent1GRNum) << qint32(m_Parent2GRNum) << qint32(m_Quadrant)
           << qint32(m_AngleType) << qint32(m_Size2) << qint32(m_ArcArrows)
           << qint32(m_MarkSize);
    // QDataStream holds on to its first error, so this one test also covers stream errors raised
    // while the base part was written.
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataAngle::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Success is reported with the stream standing just behind the version number; the older
    // record's angle fields stay unread. A version above 6 passes this test and is read with the
    // version 6 layout.
    if (version < 6)
        return true;
    qint32 markType = 0, pointType = 0, textType = 0, size = 0;
    QString text;
    bool autoPerp = false, angled = false;
    QFont font;
    QColor colour;
    qint16 decimals = 0;
    qint32 parent1 = 0, parent2 = 0, grNum1 = 0, grNum2 = 0, quadrant = 0;
    qint32 angleType = 0, size2 = 0, arrows = 0, markSize = 0;
    stream >> markType >> pointType >> textType >> text >> size >> autoPerp >> angled;
    readFontThroughText(stream, font);
    readQtColor(stream, colour);
    stream >> decimals >> parent1 >> parent2;
    qCDebug(kwFiguresLog) << "Angle Mark Parents" << parent1 << parent2;
    stream >> grNum1 >> grNum2 >> quadrant >> angleType >> size2 >> arrows >> markSize;
    // One test after the whole sequence is enough, since a failed read leaves its status set.
    // Until it passes, the angle members are untouched.
    if (stream.status() != QDataStream::Ok)
        return false;
    m_MarkType = markType;
    m_PointType = pointType;
    m_TextType = textType;
    m_Text = text;
    m_Size = size;
    m_AutoPerp = autoPerp;
    m_Angled = angled;
    m_Font = font;
    m_FontColor = colour;
    m_DecimalPlaces = decimals;
    m_ParentID1 = parent1;
    m_ParentID2 = parent2;
    m_Parent1GRNum = grNum1;
    m_Parent2GRNum = grNum2;
    m_Quadrant = quadrant;
    m_AngleType = angleType;
    m_Size2 = size2;
    m_ArcArrows = arrows;
    m_MarkSize = markSize;
    return true;
}

// The generation is tested first, so a file of another generation is refused before anything is
// taken from the stream.
bool KwEditDataAngle::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4 || !KwEditData::readVersion4(stream, fileVersion))
        return false;
    return readLegacyFields(stream, false);
}

bool KwEditDataAngle::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3 || !KwEditData::readVersion3(stream, fileVersion))
        return false;
    return readLegacyFields(stream, true);
}

// The layout grew by appending: each test on version below reads the block that its version added,
// in file order. A version 2 record stops after the first block, a version 5 record runs through
// all four.
bool KwEditDataAngle::readLegacyFields(QDataStream &stream, bool version3)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    // Everything goes to a copy first, so that a record cut short changes nothing.
    KwEditDataAngle r;
    // The base part has already been read into this object. Without this copy the final assign
    // would overwrite it with the defaults of a fresh record.
    r.assign(*this);
    // Arrow heads arrive with version 5. Older records get none, instead of the default of 1.
    r.m_ArcArrows = 0;
    if (version > 1) {
        qint32 markType = 0, pointType = 0, textType = 0, size = 0;
        qint32 parent1 = 0, parent2 = 0, grNum1 = 0, grNum2 = 0, quadrant = 0;
        qint16 decimals = 0;
        // The && chain reads strictly from left to right and stops at the first failure, so the
        // order of the terms is the order in the file.
        const bool ok = readRawInt32(stream, markType) && readRawInt32(stream, pointType)
                        && readRawInt32(stream, textType) && readLegacyString(stream, r.m_Text)
                        && readRawInt32(stream, size) && readRawBool8(stream, r.m_AutoPerp)
                        && readRawBool8(stream, r.m_Angled)
                        && readLegacyTextFont(stream, r.m_Font, r.m_FontColor)
                        && readRawInt16(stream, decimals) && readRawInt32(stream, parent1)
                        && readRawInt32(stream, parent2) && readRawInt32(stream, grNum1)
                        && readRawInt32(stream, grNum2) && readRawInt32(stream, quadrant);
        if (!ok)
            return false;
        r.m_MarkType = markType;
        // Only the filled sector of the old files used the brush.
        if (markType != 2)
            r.setBrushStyle(Qt::NoBrush);
        r.m_PointType = pointType;
        r.m_TextType = textType;
        r.m_Size = size;
        r.m_DecimalPlaces = decimals;
        r.m_ParentID1 = parent1;
        r.m_ParentID2 = parent2;
        r.m_Parent1GRNum = grNum1;
        r.m_Parent2GRNum = grNum2;
        r.m_Quadrant = quadrant;
        const bool labelInside = version3 && (markType == 4 || markType == 7);
        r.m_Size2 = int(size * (labelInside ? 0.66667 : 1.5));
    }
    if (version > 2) {
        qint32 angleType = 0;
        if (!readRawInt32(stream, angleType))
            return false;
        r.m_AngleType = angleType;
    }
    // A stored distance replaces the one derived from size above.
    if (version > 3) {
        qint32 size2 = 0;
        if (!readRawInt32(stream, size2))
            return false;
        r.m_Size2 = size2;
    }
    if (version > 4) {
        qint32 arrows = 0, markSize = 0;
        if (!readRawInt32(stream, arrows) || !readRawInt32(stream, markSize))
            return false;
        r.m_ArcArrows = arrows;
        // Version-4 files kept the mark size in twentieths.
        r.m_MarkSize = version3 ? markSize : markSize / 20;
    }
    assign(r);
    return true;
}

// Hands the record the address of each field under a fixed key, with mode passed on unchanged. No
// range is checked here; KwFigAngleMark tests for mark types outside 0 to 14 itself.
void KwEditDataAngle::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeInt(QStringLiteral("m_MarkType"), &m_MarkType, mode);
    record.exchangeInt(QStringLiteral("m_PointType"), &m_PointType, mode);
    record.exchangeInt(QStringLiteral("m_TextType"), &m_TextType, mode);
    record.exchangeString(QStringLiteral("m_Text"), &m_Text, mode);
    record.exchangeInt(QStringLiteral("m_Size"), &m_Size, mode);
    record.exchangeBool(QStringLiteral("m_AutoPerp"), &m_AutoPerp, mode);
    record.exchangeBool(QStringLiteral("m_Angled"), &m_Angled, mode);
    record.exchangeFont(QStringLiteral("m_Font"), &m_Font, mode);
    record.exchangeColor(QStringLiteral("m_FontColor"), &m_FontColor, mode);
    record.exchangeShort(QStringLiteral("m_DecimalPlaces"), &m_DecimalPlaces, mode);
    record.exchangeInt(QStringLiteral("m_ParentID1"), &m_ParentID1, mode);
    record.exchangeInt(QStringLiteral("m_ParentID2"), &m_ParentID2, mode);
    record.exchangeInt(QStringLiteral("m_Parent1GRNum"), &m_Parent1GRNum, mode);
    record.exchangeInt(QStringLiteral("m_Parent2GRNum"), &m_Parent2GRNum, mode);
    record.exchangeInt(QStringLiteral("m_Quadrant"), &m_Quadrant, mode);
    record.exchangeInt(QStringLiteral("m_AngleType"), &m_AngleType, mode);
    record.exchangeInt(QStringLiteral("m_Size2"), &m_Size2, mode);
    record.exchangeInt(QStringLiteral("m_ArcArrows"), &m_ArcArrows, mode);
    record.exchangeInt(QStringLiteral("m_MarkSize"), &m_MarkSize, mode);
}

// Leaves the colour alone, so KwFigAngleMark::copyStyleFrom, which calls this, does not carry the
// label colour across by it.
void KwEditDataAngle::setFont(const QFont &font)
{
    m_Font = font;
}

void KwEditDataAngle::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

// Returns a copy: KwFigAngleMark::shrinkText changes its copy and has to hand it back through
// setFont.
QFont KwEditDataAngle::font() const
{
    return m_Font;
}
