/*
 * Moves a line's marks, label and measurement options between the object and four kinds of
 * storage: the settings, the current binary stream, an older raw binary layout and a keyed text
 * record. Both binary layouts begin with a version and a set of flags telling which groups follow;
 * leaveOutAbsent then resets what the flags leave out, since a line may already hold values when
 * it is read into. In stream and record the base class's part comes first and has to be handled
 * before the fields here. Writer and reader of each format must keep the same field order.
 */
#include "figures/lines/kweditdataline.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString lineGroup = QStringLiteral("Line");

// A setting may come back as a colour or as text: a true QColor is taken as it is, and anything
// else is parsed as a colour name, as with the default "black".
QColor colourSetting(const QVariant &value)
{
    if (value.canConvert<QColor>() && value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return QColor(value.toString());
}

// The version-1 alignment code: 8 put the label below the line.
double verticalFromAlignment(qint32 code)
{
    return code == 8 ? -0.5 : 0.5;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Any number other than 0 counts as on, which matches the "1" and "0" that flagText writes.
bool flagFrom(const QString &text)
{
    return textToNumber(text, false) != 0.0;
}

// Record texts come from files: a number beyond the int range (or none) must not
// reach the conversion, which would be undefined.
int truncated(double value)
{
    // clamp would let a NaN through, so this test has to come first; infinities also become 0
    // rather than the nearest limit.
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(value, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

int intFrom(const QString &text)
{
    return truncated(textToNumber(text, false));
}

} // namespace

KwEditDataLine::KwEditDataLine() : m_Font(defaultTextFont())
{
    setClassName(QStringLiteral("KwEditDataLine"));
}

// m_Version is not copied, so the target goes on reporting the version it had.
void KwEditDataLine::assign(const KwEditDataLine &other)
{
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    m_Start = other.m_Start;
    m_Stop = other.m_Stop;
    m_Mid = other.m_Mid;
    m_Start_Size = other.m_Start_Size;
    m_Stop_Size = other.m_Stop_Size;
    m_Mid_Size = other.m_Mid_Size;
    m_Mid_Pos = other.m_Mid_Pos;
    m_TextHorizontal = other.m_TextHorizontal;
    m_Info = other.m_Info;
    m_Font = other.m_Font;
    m_FontColor = other.m_FontColor;
    m_TextVertical = other.m_TextVertical;
    m_EquationMode = other.m_EquationMode;
    m_ClearBackground = other.m_ClearBackground;
    m_ShowMeasurement = other.m_ShowMeasurement;
    m_WithUnits = other.m_WithUnits;
    m_DecimalPlaces = other.m_DecimalPlaces;
    m_TextSide = other.m_TextSide;
    m_Reverse = other.m_Reverse;
    m_Angled = other.m_Angled;
}

// m_TextSide and m_Reverse have no setting and keep what the line held. Units and Angled are read
// whether or not full is set.
void KwEditDataLine::loadDefaults(bool full)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(lineGroup);
    m_Mid_Size = quint8(settings.value(QStringLiteral("Mid_Size"), 10).toInt());
    m_Start_Size = quint8(settings.value(QStringLiteral("Start_Size"), 10).toInt());
    m_Stop_Size = quint8(settings.value(QStringLiteral("Stop_Size"), 10).toInt());
    m_Mid_Pos = settings.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    m_TextHorizontal = settings.value(QStringLiteral("TextHorizontal"), 0.5).toDouble();
    m_Font = settings.value(QStringLiteral("Font"), defaultTextFont()).value<QFont>();
    m_FontColor = colourSetting(settings.value(QStringLiteral("FontColor"), QStringLiteral("black")));
    m_TextVertical = settings.value(QStringLiteral("TextVertical"), 0.5).toDouble();
    m_ClearBackground = settings.value(QStringLiteral("ClearBackground"), false).toBool();
    m_DecimalPlaces = settings.value(QStringLiteral("DecimalPlaces"), 2).toInt();
    m_EquationMode = settings.value(QStringLiteral("EquationMode"), QString()).toInt();
    if (full) {
        m_Mid = settings.value(QStringLiteral("Mid"), 0).toInt();
        m_Start = settings.value(QStringLiteral("Start"), 0).toInt();
        m_Stop = settings.value(QStringLiteral("Stop"), 2).toInt();
        m_Info = settings.value(QStringLiteral("Info"), QString()).toString();
        m_ShowMeasurement = settings.value(QStringLiteral("ShowMeasurement"), false).toBool();
    }
    m_WithUnits = settings.value(QStringLiteral("WithUnits"), false).toBool();
    m_Angled = settings.value(QStringLiteral("Angled"), false).toBool();
    settings.endGroup();
}

void KwEditDataLine::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(lineGroup);
    settings.setValue(QStringLiteral("Mid_Size"), int(m_Mid_Size));
    settings.setValue(QStringLiteral("Start_Size"), int(m_Start_Size));
    settings.setValue(QStringLiteral("Stop_Size"), int(m_Stop_Size));
    settings.setValue(QStringLiteral("Mid_Pos"), m_Mid_Pos);
    settings.setValue(QStringLiteral("TextHorizontal"), m_TextHorizontal);
    settings.setValue(QStringLiteral("Font"), m_Font);
    settings.setValue(QStringLiteral("FontColor"), m_FontColor);
    settings.setValue(QStringLiteral("TextVertical"), m_TextVertical);
    settings.setValue(QStringLiteral("ClearBackground"), m_ClearBackground);
    settings.setValue(QStringLiteral("DecimalPlaces"), m_DecimalPlaces);
    settings.setValue(QStringLiteral("Mid"), m_Mid);
    settings.setValue(QStringLiteral("Start"), m_Start);
    settings.setValue(QStringLiteral("Stop"), m_Stop);
    settings.setValue(QStringLiteral("Info"), m_Info);
    settings.setValue(QStringLiteral("ShowMeasurement"), m_ShowMeasurement);
    settings.setValue(QStringLiteral("WithUnits"), m_WithUnits);
    settings.setValue(QStringLiteral("Angled"), m_Angled);
    settings.setValue(QStringLiteral("EquationMode"), m_EquationMode);
    settings.endGroup();
    settings.sync();
}

// The bits must agree with what write puts out and the readers expect. A line with m_Stop 2 and
// the text "a" gives 2 + 8 = 10.
qint16 KwEditDataLine::streamFlags() const
{
    qint16 flags = 0;
    if (m_Start != 0)
        flags |= 1;
    if (m_Stop != 0)
        flags |= 2;
    if (m_Mid != 0)
        flags |= 4;
    // m_Reverse and m_Angled travel in the label group, so either one forces it out even without a
    // label; a newly constructed line, with m_Angled on, therefore gives 8.
    if (!m_Info.isEmpty() || m_ShowMeasurement || m_Reverse || m_Angled)
        flags |= 8;
    return flags;
}

// The field order is the format: readCurrent reads the same sequence, so a new field has to go at
// the end of its group under a higher recordVersion. The int members are cast to qint32 to fix
// their width in the stream.
bool KwEditDataLine::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    const qint16 flags = streamFlags();
    stream << recordVersion << flags;
    if (flags & 1)
        stream << qint32(m_Start) << m_Start_Size;
    if (flags & 2)
        stream << qint32(m_Stop) << m_Stop_Size;
    if (flags & 4)
        stream << qint32(m_Mid) << m_Mid_Size << m_Mid_Pos;
    if (flags & 8) {
        stream << m_TextHorizontal << m_Info << m_Font << m_FontColor << m_TextVertical
               << qint32(m_EquationMode) << m_ClearBackground << m_ShowMeasurement << m_WithUnits
               << qint32(m_DecimalPlaces) << qint32(m_TextSide) << m_Angled << m_Reverse;
    }
    // A QDataStream keeps its first error, so one test at the end covers the writes above.
    return stream.status() == QDataStream::Ok;
}

// False comes only from the base part. When no version can be read, the version is 0 or below, or
// the stream ends early, the result is still true, so the stream's status has to tell whether the
// data was complete.
bool KwEditDataLine::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return true;
    m_Version = version;
    if (version <= 0)
        return true;
    qint16 flags = 0;
    stream >> flags;
    // A failed read leaves flags at 0, which would look like a line with no marks and no label and
    // wipe what the line holds; hence the test.
    if (stream.status() == QDataStream::Ok)
        leaveOutAbsent(flags, version);
    qint32 number = 0;
    if (flags & 1) {
        stream >> number >> m_Start_Size;
        m_Start = number;
    }
    if (flags & 2) {
        stream >> number >> m_Stop_Size;
        m_Stop = number;
    }
    if (flags & 4) {
        stream >> number >> m_Mid_Size >> m_Mid_Pos;
        m_Mid = number;
    }
    if (flags & 8) {
        stream >> m_TextHorizontal >> m_Info;
        readFontThroughText(stream, m_Font);
        stream >> m_FontColor;
        // Version 1 has only an alignment code and the equation mode here; the options that came
        // later keep the values held.
        if (version == 1) {
            qint32 alignment = 0;
            stream >> alignment >> number;
            m_TextVertical = verticalFromAlignment(alignment);
            m_EquationMode = number;
        } else {
            qint32 decimals = 0;
            qint32 side = 0;
            stream >> m_TextVertical >> number >> m_ClearBackground >> m_ShowMeasurement >> m_WithUnits
                >> decimals >> side;
            m_EquationMode = number;
            m_DecimalPlaces = decimals;
            m_TextSide = side;
            // Later fields were added at the end, so a version 2 record stops after the side and a
            // version 3 record after Angled.
            if (version >= 3)
                stream >> m_Angled;
            if (version >= 4)
                stream >> m_Reverse;
        }
    }
    if (version == 1)
        lowerVersionOneMarks();
    return true;
}

// The generation is tested first, so for another generation nothing is read and the stream keeps
// its position for the next reader.
bool KwEditDataLine::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4 && KwEditData::readVersion4(stream, fileVersion)
           && readLegacyLayout(stream);
}

bool KwEditDataLine::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && KwEditData::readVersion3(stream, fileVersion)
           && readLegacyLayout(stream);
}

// Reads with the raw readers, in the order of the current format's groups. It returns true on
// every path, so a false from readVersion3 or readVersion4 means another generation or a failed
// base part.
bool KwEditDataLine::readLegacyLayout(QDataStream &stream)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return true;
    m_Version = version;
    if (version <= 0)
        return true;
    qint16 flags = 0;
    // These layouts carry no m_Angled and no m_Reverse.
    if (readRawInt16(stream, flags))
        leaveOutAbsent(flags, 2);
    // Old files stored the sizes in other units; the factor lets a user correct them.
    KwSettingsReader reader;
    const double convert = reader.settings().value(QStringLiteral("KwD4ArrowConvert"), 1.0).toDouble();
    // With the factor at 1 a stored 20 becomes 10, and so does 21, as the half is cut off.
    // truncated keeps a huge or non-finite factor from making the conversion to int undefined.
    auto size = [convert](quint8 stored) { return quint8(truncated(convert * 0.5 * stored)); };
    qint32 number = 0;
    quint8 byte = 0;
    if (flags & 1) {
        readRawInt32(stream, number);
        readByte(stream, byte);
        m_Start = number;
        m_Start_Size = size(byte);
    }
    if (flags & 2) {
        readRawInt32(stream, number);
        readByte(stream, byte);
        m_Stop = number;
        m_Stop_Size = size(byte);
    }
    if (flags & 4) {
        readRawInt32(stream, number);
        readByte(stream, byte);
        m_Mid = number;
        m_Mid_Size = size(byte);
        readRawDouble(stream, m_Mid_Pos);
    }
    if (flags & 8) {
        readRawDouble(stream, m_TextHorizontal);
        QString info;
        readLegacyString(stream, info);
        m_Info = info;
        readLegacyTextFont(stream, m_Font, m_FontColor);
        if (version >= 2) {
            double x = 0.0;
            readRawDouble(stream, x);
            // The stored offset has the opposite sign and is half a text height shorter: -1
            // becomes 1.5, 1 becomes -1.5 and 0 becomes -0.5.
            m_TextVertical = x < 0.0 ? 0.5 - x : -x - 0.5;
            readRawInt32(stream, number);
            m_EquationMode = number;
            readRawBool8(stream, m_ClearBackground);
            readRawBool8(stream, m_ShowMeasurement);
            readRawBool8(stream, m_WithUnits);
            readRawInt32(stream, number);
            m_DecimalPlaces = number;
            readRawInt32(stream, number);
            m_TextSide = number;
            return true;
        }
        // Only version 1 gets here: its label group ends with the alignment code and the equation
        // mode.
        qint32 alignment = 0;
        readRawInt32(stream, alignment);
        readRawInt32(stream, number);
        m_TextVertical = verticalFromAlignment(alignment);
        m_EquationMode = number;
    }
    if (version == 1)
        lowerVersionOneMarks();
    return true;
}

// Flags 10, for example, set the start and middle marks to 0 and leave the stop mark and the label
// for the reader to fill. Sizes, font, colour and text placement are kept even when their group is
// absent.
void KwEditDataLine::leaveOutAbsent(qint16 flags, int version)
{
    if (!(flags & 1))
        m_Start = 0;
    if (!(flags & 2))
        m_Stop = 0;
    if (!(flags & 4))
        m_Mid = 0;
    if (flags & 8)
        return;
    m_Info.clear();
    m_ShowMeasurement = false;
    // A record of a lower version could not store this option, so its absence there says nothing
    // and the held value stays.
    if (version >= 3)
        m_Angled = false;
    if (version >= 4)
        m_Reverse = false;
}

void KwEditDataLine::lowerVersionOneMarks()
{
    m_Start -= 10;
    m_Stop -= 10;
    m_Mid -= 10;
}

// One routine serves both directions: writing fills the texts before each exchange, reading takes
// them apart after it. The two flags start from the line's own state, which is what a write sends.
void KwEditDataLine::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    const bool reading = KwRecord::isReadMode(mode);
    bool hasArrow = m_Start != 0 || m_Stop != 0 || m_Mid != 0;
    // Unlike in streamFlags, m_Angled alone does not count here; a read without info leaves it as
    // held.
    bool hasInfo = !m_Info.isEmpty() || m_ShowMeasurement || m_Reverse;
    record.exchangeBool(QStringLiteral("hasArrow"), &hasArrow, mode);
    record.exchangeBool(QStringLiteral("hasInfo"), &hasInfo, mode);

    QString arrows;
    if (!reading && hasArrow) {
        // Style and size alternate for start, stop and middle, then comes the position: seven
        // parts. The number texts must be free of commas, or the parts would shift.
        arrows = QStringList{numberToStoredText(m_Start), numberToStoredText(m_Start_Size), numberToStoredText(m_Stop),
                             numberToStoredText(m_Stop_Size), numberToStoredText(m_Mid), numberToStoredText(m_Mid_Size),
                             numberToStoredText(m_Mid_Pos)}
                     .join(QLatin1Char(','));
    }
    record.exchangeString(QStringLiteral("arrows"), &arrows, mode);
    // A record without marks or label is a line without them, whatever the line read
    // into held (a line from the defaults takes the family's marks and label).
    if (reading && !hasArrow)
        m_Start = m_Stop = m_Mid = 0;
    if (reading && !hasInfo) {
        m_Info.clear();
        m_ShowMeasurement = false;
        m_Reverse = false;
    }
    // This comes after the clearing above, so an arrows text that is present wins over a false
    // hasArrow.
    if (reading && !arrows.isEmpty()) {
        const QStringList parts = arrows.split(QLatin1Char(','));
        auto whole = [&parts](int i) { return intFrom(parts.at(i)); };
        // The count is tested part by part, so a shorter text leaves the remaining values as they
        // were.
        const int n = parts.size();
        if (n > 0) m_Start = whole(0);
        if (n > 1) m_Start_Size = quint8(whole(1));
        if (n > 2) m_Stop = whole(2);
        if (n > 3) m_Stop_Size = quint8(whole(3));
        if (n > 4) m_Mid = whole(4);
        if (n > 5) m_Mid_Size = quint8(whole(5));
        // A version that wrote the values in the user's decimals split a position such as
        // 0,5 in two: its last two parts are the position's whole part and decimals.
        if (n == 8)
            m_Mid_Pos = textToNumber(parts.at(6) + QLatin1Char('.') + parts.at(7), false);
        else if (n > 6)
            m_Mid_Pos = textToNumber(parts.at(6), false);
    }

    // Font texts contain commas, so the label fields are parted by tabs instead.
    const QChar tab(9);
    QString info;
    if (!reading && hasInfo) {
        // The reader below finds fields by position, so a new one belongs at the end; records with
        // fewer fields then still load.
        info = QStringList{numberToStoredText(m_TextHorizontal), m_Info, m_Font.toString(),
                           numberToStoredText(m_FontColor.red()), numberToStoredText(m_FontColor.green()),
                           numberToStoredText(m_FontColor.blue()), numberToStoredText(m_TextVertical),
                           flagText(m_ClearBackground), flagText(m_ShowMeasurement),
                           flagText(m_WithUnits), numberToStoredText(m_DecimalPlaces),
                           numberToStoredText(m_TextSide), flagText(m_Angled), numberToStoredText(m_EquationMode),
                           flagText(m_Reverse)}
                   .join(tab);
    }
    record.exchangeString(QStringLiteral("info"), &info, mode);
    if (!reading || info.isEmpty())
        return;
    const QStringList f = info.split(tab);
    const int n = f.size();
    m_TextHorizontal = textToNumber(f.at(0), false);
    if (n > 1) m_Info = f.at(1);
    if (n > 2) m_Font.fromString(f.at(2));
    // Taken only when red, green and blue are all there. Alpha is not stored, so the colour comes
    // back opaque.
    if (n > 5)
        m_FontColor = QColor(intFrom(f.at(3)), intFrom(f.at(4)), intFrom(f.at(5)), 255);
    if (n > 6) m_TextVertical = textToNumber(f.at(6), false);
    if (n > 7) m_ClearBackground = flagFrom(f.at(7));
    if (n > 8) m_ShowMeasurement = flagFrom(f.at(8));
    if (n > 9) m_WithUnits = flagFrom(f.at(9));
    if (n > 10) m_DecimalPlaces = intFrom(f.at(10));
    if (n > 11) m_TextSide = intFrom(f.at(11));
    if (n > 12) m_Angled = flagFrom(f.at(12));
    if (n > 13) m_EquationMode = intFrom(f.at(13));
    if (n > 14) m_Reverse = flagFrom(f.at(14));
}

void KwEditDataLine::setFont(const QFont &font)
{
    m_Font = font;
}

void KwEditDataLine::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

QFont KwEditDataLine::font() const
{
    return m_Font;
}
