/*
 * Keeps the style of a bearing figure: its arrows, which of its parts are shown, the size ratios,
 * the label font and the bearing style. The values travel through the settings group "Bearing",
 * the current stream format, the raw format of generation 4 files and named record values. The
 * current format puts a version number in front of a fixed order of fields, which write and
 * readCurrent must share. Both field readers fill locals first and assign them together at the
 * end, so a failed read does not leave a mixture of old and new style values.
 */
#include "figures/marks/kweditdatabearing.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

// Only the class name is set here; default style values come from loadDefaults.
KwEditDataBearing::KwEditDataBearing()
{
    setClassName(QStringLiteral("KwEditDataBearing"));
}

// Copies field by field, so a field added to the class must be added here too or copies will lack
// it. m_Version is not copied: it tells which version this record was last read or written as.
void KwEditDataBearing::assign(const KwEditDataBearing &other)
{
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    m_ArrowType = other.m_ArrowType;
    m_ArrowSize = other.m_ArrowSize;
    m_ShowNorth = other.m_ShowNorth;
    m_ShowESW = other.m_ShowESW;
    m_ShowCross = other.m_ShowCross;
    m_CrossRatio = other.m_CrossRatio;
    m_ShowLine = other.m_ShowLine;
    m_ShowArc = other.m_ShowArc;
    m_ArcArrowRatio = other.m_ArcArrowRatio;
    m_ArcArrowSize = other.m_ArcArrowSize;
    m_ArcArrowType = other.m_ArcArrowType;
    m_Font = other.m_Font;
    m_FontColor = other.m_FontColor;
    m_BearingStyle = other.m_BearingStyle;
}

// The flag is ignored: the same settings are read whatever the caller passes. Each value has its
// own fallback, so a group that is only partly filled still gives a complete style. The pen and
// the brush are not touched here.
void KwEditDataBearing::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("Bearing"));
    m_ArrowType = settings.value(QStringLiteral("ArrowType"), 3).toInt();
    m_ArrowSize = settings.value(QStringLiteral("ArrowSize"), 10).toInt();
    m_ShowNorth = settings.value(QStringLiteral("ShowNorth"), true).toBool();
    m_ShowESW = settings.value(QStringLiteral("ShowESW"), true).toBool();
    m_ShowCross = settings.value(QStringLiteral("ShowCross"), true).toBool();
    m_CrossRatio = settings.value(QStringLiteral("CrossRatio"), 0.67).toDouble();
    m_ShowLine = settings.value(QStringLiteral("ShowLine"), true).toBool();
    m_ShowArc = settings.value(QStringLiteral("ShowArc"), true).toBool();
    m_ArcArrowRatio = settings.value(QStringLiteral("ArcArrowRatio"), 0.4).toDouble();
    m_ArcArrowSize = settings.value(QStringLiteral("ArcArrowSize"), 5).toInt();
    m_ArcArrowType = settings.value(QStringLiteral("ArcArrowType"), 2).toInt();
    m_Font = settings.value(QStringLiteral("Font"), QFont(QStringLiteral("Times New Roman"), 12))
                 .value<QFont>();
    m_FontColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    m_BearingStyle = settings.value(QStringLiteral("BearingStyle"), 0).toInt();
    settings.endGroup();
}

void KwEditDataBearing::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Bearing"));
    settings.setValue(QStringLiteral("ArrowType"), m_ArrowType);
    settings.setValue(QStringLiteral("ArrowSize"), m_ArrowSize);
    settings.setValue(QStringLiteral("ShowNorth"), m_ShowNorth);
    settings.setValue(QStringLiteral("ShowESW"), m_ShowESW);
    settings.setValue(QStringLiteral("ShowCross"), m_ShowCross);
    settings.setValue(QStringLiteral("ShowLine"), m_ShowLine);
    settings.setValue(QStringLiteral("ShowArc"), m_ShowArc);
    settings.setValue(QStringLiteral("ArcArrowSize"), m_ArcArrowSize);
    settings.setValue(QStringLiteral("ArcArrowType"), m_ArcArrowType);
    settings.setValue(QStringLiteral("Font"), m_Font);
    settings.setValue(QStringLiteral("FontColor"), m_FontColor);
    settings.setValue(QStringLiteral("BearingStyle"), m_BearingStyle);
    settings.endGroup();
    // Pushes the new defaults to permanent storage at once, so they do not wait for a later flush
    // by Qt.
    settings.sync();
}

bool KwEditDataBearing::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // The record now matches the newest layout, so its version follows; the cast is needed because
    // write is const.
    const_cast<KwEditDataBearing *>(this)->m_Version = recordVersion;
    // The order and the widths here are the file format. The integers are cast to qint32 to fix
    // their size, the bools and doubles go out in Qt's own encoding, and the font and colour come
    // last. Any change here needs the same change in readCurrent and a higher recordVersion.
    stream << recordVersion << qint32(m_ArrowType) << qint32(m_ArrowSize) << m_ShowNorth
           << m_ShowESW << m_ShowCross << m_CrossRatio << m_ShowLine << m_ShowArc
           << m_ArcArrowRatio << qint32(m_ArcArrowSize) << qint32(m_ArcArrowType)
           << qint32(m_BearingStyle) << m_Font << m_FontColor;
    // The status covers the base class part too, since a QDataStream keeps its first error until
    // it is reset.
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataBearing::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    // A version of 1 or less has none of the fields below, so the style keeps its present values.
    if (!KwFamily::readRecordVersion(stream, version) || version <= 1)
        return true;
    m_Version = version;
    qint32 arrowType = 0, arrowSize = 0, arcSize = 0, arcType = 0, style = 0;
    bool north = false, esw = false, cross = false, line = false, arc = false;
    double crossRatio = 0, arcRatio = 0;
    QFont font;
    QColor colour;
    // Same order as in write: the bearing style comes before the font and the colour, although the
    // class copies it last.
    stream >> arrowType >> arrowSize >> north >> esw >> cross >> crossRatio >> line >> arc
        >> arcRatio >> arcSize >> arcType >> style;
    readFontThroughText(stream, font);
    readQtColor(stream, colour);
    // One test is enough for the whole run of reads, because a stream error stays set. Nothing has
    // been assigned to the style fields yet.
    if (stream.status() != QDataStream::Ok)
        return false;
    m_ArrowType = arrowType;
    m_ArrowSize = arrowSize;
    m_ShowNorth = north;
    m_ShowESW = esw;
    m_ShowCross = cross;
    m_CrossRatio = crossRatio;
    m_ShowLine = line;
    m_ShowArc = arc;
    m_ArcArrowRatio = arcRatio;
    m_ArcArrowSize = arcSize;
    m_ArcArrowType = arcType;
    m_BearingStyle = style;
    m_Font = font;
    m_FontColor = colour;
    return true;
}

bool KwEditDataBearing::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The order matters: the generation is compared before the base class reads, so a wrong
    // generation takes nothing from the stream.
    if (fileVersion.generation != 4 || !KwEditData::readVersion4(stream, fileVersion))
        return false;
    qint16 version = 0;
    // A version of 0 or less means no bearing fields follow, and the record keeps its values.
    if (!KwFamily::readRawRecordVersion(stream, version) || version <= 0)
        return true;
    m_Version = version;
    qint32 arrowType = 0, arrowSize = 0, arcSize = 0, arcType = 0, style = 0;
    bool north = false, esw = false, cross = false, line = false, arc = false;
    double crossRatio = 0, arcRatio = 0;
    // The font and the colour start from the present values, so whatever readLegacyTextFont does
    // not set stays as it was.
    QFont font = m_Font;
    QColor colour = m_FontColor;
    // The chain reads in file order and stops at the first failure, so its terms must not be
    // reordered. Unlike the current format, the flags go through the 32-bit raw reader.
    const bool ok = readRawInt32(stream, arrowType) && readRawInt32(stream, arrowSize)
                    && readRawBool32(stream, north) && readRawBool32(stream, esw)
                    && readRawBool32(stream, cross) && readRawDouble(stream, crossRatio)
                    && readRawBool32(stream, line) && readRawBool32(stream, arc)
                    && readRawDouble(stream, arcRatio) && readRawInt32(stream, arcSize)
                    && readRawInt32(stream, arcType) && readRawInt32(stream, style)
                    && readLegacyTextFont(stream, font, colour);
    if (!ok)
        return false;
    // The old files kept the sizes in twentieths.
    m_ArrowType = arrowType;
    // Integer division drops any remainder: 200 gives 10 and 210 gives 10 as well. The arc arrow
    // size below is scaled in the same way, so 100 gives 5. The two ratios are plain fractions and
    // need no scaling.
    m_ArrowSize = arrowSize / 20;
    m_ShowNorth = north;
    m_ShowESW = esw;
    m_ShowCross = cross;
    m_CrossRatio = crossRatio;
    m_ShowLine = line;
    m_ShowArc = arc;
    m_ArcArrowRatio = arcRatio;
    m_ArcArrowSize = arcSize / 20;
    m_ArcArrowType = arcType;
    m_BearingStyle = style;
    m_Font = font;
    m_FontColor = colour;
    return true;
}

// For generation 3 only the base part and the record version are taken over; the arrows, flags,
// ratios and font keep the values they had before the call.
bool KwEditDataBearing::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3 || !KwEditData::readVersion3(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (KwFamily::readRawRecordVersion(stream, version))
        m_Version = version;
    return true;
}

// Values are matched with the record by these quoted names, which must stay the same even if a
// member is renamed. The base class exchanges its own values first. m_Version is not exchanged, as
// it describes the stream layout and not the style.
void KwEditDataBearing::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeInt(QStringLiteral("m_ArrowSize"), &m_ArrowSize, mode);
    record.exchangeBool(QStringLiteral("m_ShowNorth"), &m_ShowNorth, mode);
    record.exchangeBool(QStringLiteral("m_ShowESW"), &m_ShowESW, mode);
    record.exchangeBool(QStringLiteral("m_ShowCross"), &m_ShowCross, mode);
    record.exchangeDouble(QStringLiteral("m_CrossRatio"), &m_CrossRatio, mode);
    record.exchangeBool(QStringLiteral("m_ShowLine"), &m_ShowLine, mode);
    record.exchangeBool(QStringLiteral("m_ShowArc"), &m_ShowArc, mode);
    record.exchangeDouble(QStringLiteral("m_ArcArrowRatio"), &m_ArcArrowRatio, mode);
    record.exchangeInt(QStringLiteral("m_ArcArrowSize"), &m_ArcArrowSize, mode);
    record.exchangeInt(QStringLiteral("m_BearingStyle"), &m_BearingStyle, mode);
    record.exchangeFont(QStringLiteral("m_Font"), &m_Font, mode);
    record.exchangeColor(QStringLiteral("m_FontColor"), &m_FontColor, mode);
    record.exchangeInt(QStringLiteral("m_ArcArrowType"), &m_ArcArrowType, mode);
    record.exchangeInt(QStringLiteral("m_ArrowType"), &m_ArrowType, mode);
}

// Leaves the label colour as it is; setFontAndColor changes both.
void KwEditDataBearing::setFont(const QFont &font)
{
    m_Font = font;
}

void KwEditDataBearing::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

// Returns a copy, so changing the result does not affect the record; a new font has to go through
// one of the setters.
QFont KwEditDataBearing::font() const
{
    return m_Font;
}
