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

bool flagFrom(const QString &text)
{
    return textToNumber(text, false) != 0.0;
}

// Record texts come from files: a number beyond the int range (or none) must not
// reach the conversion, which would be undefined.
int truncated(double value)
{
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

KwEditDataLine::KwEditDataLine() : Font(defaultTextFont())
{
    setClassName(QStringLiteral("KwEditDataLine"));
}

void KwEditDataLine::assign(const KwEditDataLine &other)
{
    m_pen = other.m_pen;
    m_brush = other.m_brush;
    m_LineThickness = other.m_LineThickness;
    Start = other.Start;
    Stop = other.Stop;
    Mid = other.Mid;
    Start_Size = other.Start_Size;
    Stop_Size = other.Stop_Size;
    Mid_Size = other.Mid_Size;
    Mid_Pos = other.Mid_Pos;
    TextHorizontal = other.TextHorizontal;
    Info = other.Info;
    Font = other.Font;
    FontColor = other.FontColor;
    TextVertical = other.TextVertical;
    EquationMode = other.EquationMode;
    ClearBackground = other.ClearBackground;
    ShowMeasurement = other.ShowMeasurement;
    WithUnits = other.WithUnits;
    DecimalPlaces = other.DecimalPlaces;
    TextSide = other.TextSide;
    Reverse = other.Reverse;
    Angled = other.Angled;
}

void KwEditDataLine::loadDefaults(bool full)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(lineGroup);
    Mid_Size = quint8(settings.value(QStringLiteral("Mid_Size"), 10).toInt());
    Start_Size = quint8(settings.value(QStringLiteral("Start_Size"), 10).toInt());
    Stop_Size = quint8(settings.value(QStringLiteral("Stop_Size"), 10).toInt());
    Mid_Pos = settings.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    TextHorizontal = settings.value(QStringLiteral("TextHorizontal"), 0.5).toDouble();
    Font = settings.value(QStringLiteral("Font"), defaultTextFont()).value<QFont>();
    FontColor = colourSetting(settings.value(QStringLiteral("FontColor"), QStringLiteral("black")));
    TextVertical = settings.value(QStringLiteral("TextVertical"), 0.5).toDouble();
    ClearBackground = settings.value(QStringLiteral("ClearBackground"), false).toBool();
    DecimalPlaces = settings.value(QStringLiteral("DecimalPlaces"), 2).toInt();
    EquationMode = settings.value(QStringLiteral("EquationMode"), QString()).toInt();
    if (full) {
        Mid = settings.value(QStringLiteral("Mid"), 0).toInt();
        Start = settings.value(QStringLiteral("Start"), 0).toInt();
        Stop = settings.value(QStringLiteral("Stop"), 2).toInt();
        Info = settings.value(QStringLiteral("Info"), QString()).toString();
        ShowMeasurement = settings.value(QStringLiteral("ShowMeasurement"), false).toBool();
    }
    WithUnits = settings.value(QStringLiteral("WithUnits"), false).toBool();
    Angled = settings.value(QStringLiteral("Angled"), false).toBool();
    settings.endGroup();
}

void KwEditDataLine::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(lineGroup);
    settings.setValue(QStringLiteral("Mid_Size"), int(Mid_Size));
    settings.setValue(QStringLiteral("Start_Size"), int(Start_Size));
    settings.setValue(QStringLiteral("Stop_Size"), int(Stop_Size));
    settings.setValue(QStringLiteral("Mid_Pos"), Mid_Pos);
    settings.setValue(QStringLiteral("TextHorizontal"), TextHorizontal);
    settings.setValue(QStringLiteral("Font"), Font);
    settings.setValue(QStringLiteral("FontColor"), FontColor);
    settings.setValue(QStringLiteral("TextVertical"), TextVertical);
    settings.setValue(QStringLiteral("ClearBackground"), ClearBackground);
    settings.setValue(QStringLiteral("DecimalPlaces"), DecimalPlaces);
    settings.setValue(QStringLiteral("Mid"), Mid);
    settings.setValue(QStringLiteral("Start"), Start);
    settings.setValue(QStringLiteral("Stop"), Stop);
    settings.setValue(QStringLiteral("Info"), Info);
    settings.setValue(QStringLiteral("ShowMeasurement"), ShowMeasurement);
    settings.setValue(QStringLiteral("WithUnits"), WithUnits);
    settings.setValue(QStringLiteral("Angled"), Angled);
    settings.setValue(QStringLiteral("EquationMode"), EquationMode);
    settings.endGroup();
    settings.sync();
}

qint16 KwEditDataLine::streamFlags() const
{
    qint16 flags = 0;
    if (Start != 0)
        flags |= 1;
    if (Stop != 0)
        flags |= 2;
    if (Mid != 0)
        flags |= 4;
    if (!Info.isEmpty() || ShowMeasurement || Reverse || Angled)
        flags |= 8;
    return flags;
}

bool KwEditDataLine::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    const qint16 flags = streamFlags();
    stream << recordVersion << flags;
    if (flags & 1)
        stream << qint32(Start) << Start_Size;
    if (flags & 2)
        stream << qint32(Stop) << Stop_Size;
    if (flags & 4)
        stream << qint32(Mid) << Mid_Size << Mid_Pos;
    if (flags & 8) {
        stream << TextHorizontal << Info << Font << FontColor << TextVertical
               << qint32(EquationMode) << ClearBackground << ShowMeasurement << WithUnits
               << qint32(DecimalPlaces) << qint32(TextSide) << Angled << Reverse;
    }
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataLine::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return true;
    Version = version;
    if (version <= 0)
        return true;
    qint16 flags = 0;
    stream >> flags;
    if (stream.status() == QDataStream::Ok)
        leaveOutAbsent(flags, version);
    qint32 number = 0;
    if (flags & 1) {
        stream >> number >> Start_Size;
        Start = number;
    }
    if (flags & 2) {
        stream >> number >> Stop_Size;
        Stop = number;
    }
    if (flags & 4) {
        stream >> number >> Mid_Size >> Mid_Pos;
        Mid = number;
    }
    if (flags & 8) {
        stream >> TextHorizontal >> Info;
        readFontThroughText(stream, Font);
        stream >> FontColor;
        if (version == 1) {
            qint32 alignment = 0;
            stream >> alignment >> number;
            TextVertical = verticalFromAlignment(alignment);
            EquationMode = number;
        } else {
            qint32 decimals = 0;
            qint32 side = 0;
            stream >> TextVertical >> number >> ClearBackground >> ShowMeasurement >> WithUnits
                >> decimals >> side;
            EquationMode = number;
            DecimalPlaces = decimals;
            TextSide = side;
            if (version >= 3)
                stream >> Angled;
            if (version >= 4)
                stream >> Reverse;
        }
    }
    if (version == 1)
        lowerVersionOneMarks();
    return true;
}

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

bool KwEditDataLine::readLegacyLayout(QDataStream &stream)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return true;
    Version = version;
    if (version <= 0)
        return true;
    qint16 flags = 0;
    // These layouts carry no Angled and no Reverse.
    if (readRawInt16(stream, flags))
        leaveOutAbsent(flags, 2);
    // Old files stored the sizes in other units; the factor lets a user correct them.
    KwSettingsReader reader;
    const double convert = reader.settings().value(QStringLiteral("KwD4ArrowConvert"), 1.0).toDouble();
    auto size = [convert](quint8 stored) { return quint8(truncated(convert * 0.5 * stored)); };
    qint32 number = 0;
    quint8 byte = 0;
    if (flags & 1) {
        readRawInt32(stream, number);
        readByte(stream, byte);
        Start = number;
        Start_Size = size(byte);
    }
    if (flags & 2) {
        readRawInt32(stream, number);
        readByte(stream, byte);
        Stop = number;
        Stop_Size = size(byte);
    }
    if (flags & 4) {
        readRawInt32(stream, number);
        readByte(stream, byte);
        Mid = number;
        Mid_Size = size(byte);
        readRawDouble(stream, Mid_Pos);
    }
    if (flags & 8) {
        readRawDouble(stream, TextHorizontal);
        QString info;
        readLegacyString(stream, info);
        Info = info;
        readLegacyTextFont(stream, Font, FontColor);
        if (version >= 2) {
            double x = 0.0;
            readRawDouble(stream, x);
            TextVertical = x < 0.0 ? 0.5 - x : -x - 0.5;
            readRawInt32(stream, number);
            EquationMode = number;
            readRawBool8(stream, ClearBackground);
            readRawBool8(stream, ShowMeasurement);
            readRawBool8(stream, WithUnits);
            readRawInt32(stream, number);
            DecimalPlaces = number;
            readRawInt32(stream, number);
            TextSide = number;
            return true;
        }
        qint32 alignment = 0;
        readRawInt32(stream, alignment);
        readRawInt32(stream, number);
        TextVertical = verticalFromAlignment(alignment);
        EquationMode = number;
    }
    if (version == 1)
        lowerVersionOneMarks();
    return true;
}

void KwEditDataLine::leaveOutAbsent(qint16 flags, int version)
{
    if (!(flags & 1))
        Start = 0;
    if (!(flags & 2))
        Stop = 0;
    if (!(flags & 4))
        Mid = 0;
    if (flags & 8)
        return;
    Info.clear();
    ShowMeasurement = false;
    if (version >= 3)
        Angled = false;
    if (version >= 4)
        Reverse = false;
}

void KwEditDataLine::lowerVersionOneMarks()
{
    Start -= 10;
    Stop -= 10;
    Mid -= 10;
}

void KwEditDataLine::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    const bool reading = KwRecord::isReadMode(mode);
    bool hasArrow = Start != 0 || Stop != 0 || Mid != 0;
    bool hasInfo = !Info.isEmpty() || ShowMeasurement || Reverse;
    record.exchangeBool(QStringLiteral("hasArrow"), &hasArrow, mode);
    record.exchangeBool(QStringLiteral("hasInfo"), &hasInfo, mode);

    QString arrows;
    if (!reading && hasArrow) {
        arrows = QStringList{numberToText(Start), numberToText(Start_Size), numberToText(Stop),
                             numberToText(Stop_Size), numberToText(Mid), numberToText(Mid_Size),
                             numberToText(Mid_Pos)}
                     .join(QLatin1Char(','));
    }
    record.exchangeString(QStringLiteral("arrows"), &arrows, mode);
    // A record without marks or label is a line without them, whatever the line read
    // into held (a line from the defaults takes the family's marks and label).
    if (reading && !hasArrow)
        Start = Stop = Mid = 0;
    if (reading && !hasInfo) {
        Info.clear();
        ShowMeasurement = false;
        Reverse = false;
    }
    if (reading && !arrows.isEmpty()) {
        const QStringList parts = arrows.split(QLatin1Char(','));
        auto whole = [&parts](int i) { return intFrom(parts.at(i)); };
        const int n = parts.size();
        if (n > 0) Start = whole(0);
        if (n > 1) Start_Size = quint8(whole(1));
        if (n > 2) Stop = whole(2);
        if (n > 3) Stop_Size = quint8(whole(3));
        if (n > 4) Mid = whole(4);
        if (n > 5) Mid_Size = quint8(whole(5));
        if (n > 6) Mid_Pos = textToNumber(parts.at(6), false);
    }

    const QChar tab(9);
    QString info;
    if (!reading && hasInfo) {
        info = QStringList{numberToText(TextHorizontal), Info, Font.toString(),
                           numberToText(FontColor.red()), numberToText(FontColor.green()),
                           numberToText(FontColor.blue()), numberToText(TextVertical),
                           flagText(ClearBackground), flagText(ShowMeasurement),
                           flagText(WithUnits), numberToText(DecimalPlaces),
                           numberToText(TextSide), flagText(Angled), numberToText(EquationMode),
                           flagText(Reverse)}
                   .join(tab);
    }
    record.exchangeString(QStringLiteral("info"), &info, mode);
    if (!reading || info.isEmpty())
        return;
    const QStringList f = info.split(tab);
    const int n = f.size();
    TextHorizontal = textToNumber(f.at(0), false);
    if (n > 1) Info = f.at(1);
    if (n > 2) Font.fromString(f.at(2));
    if (n > 5)
        FontColor = QColor(intFrom(f.at(3)), intFrom(f.at(4)), intFrom(f.at(5)), 255);
    if (n > 6) TextVertical = textToNumber(f.at(6), false);
    if (n > 7) ClearBackground = flagFrom(f.at(7));
    if (n > 8) ShowMeasurement = flagFrom(f.at(8));
    if (n > 9) WithUnits = flagFrom(f.at(9));
    if (n > 10) DecimalPlaces = intFrom(f.at(10));
    if (n > 11) TextSide = intFrom(f.at(11));
    if (n > 12) Angled = flagFrom(f.at(12));
    if (n > 13) EquationMode = intFrom(f.at(13));
    if (n > 14) Reverse = flagFrom(f.at(14));
}

void KwEditDataLine::setFont(const QFont &font)
{
    Font = font;
}

void KwEditDataLine::setFontAndColor(const QFont &font, const QColor &color)
{
    Font = font;
    FontColor = color;
}

QFont KwEditDataLine::font() const
{
    return Font;
}
