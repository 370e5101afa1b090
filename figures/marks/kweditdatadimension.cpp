/*
 * Moves the style values of a dimension marker between memory and three outside forms: the user's
 * settings, a binary stream and a KwRecord with named values. The stream holds no field names, so
 * write and readCurrent must list the fields in the same order and widths, after the base class
 * part. Settings and record values are found by key, so there the key strings must stay the same.
 * A new field has to be added to assign and to each of these routes.
 */
#include "figures/marks/kweditdatadimension.h"

#include "figures/family/kwfamily.h"

#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QPen>

namespace {

// Fallback for a pen missing from the settings. It goes through KwPen to set the width in points,
// then returns a QPen, the type in which the settings hold pens.
QPen dimensionDefaultPen(const char *colour)
{
    KwPen pen{QColor(QLatin1String(colour))};
    pen.setPoints(0.75);
    return pen.pen();
}

} // namespace

KwEditDataDimension::KwEditDataDimension()
{
    setClassName(QStringLiteral("KwEditDataDimension"));
}

// Copies field by field, so a field left out here would silently keep its old value in the target.
void KwEditDataDimension::assign(const KwEditDataDimension &other)
{
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    m_FontColor = other.m_FontColor;
    m_Font = other.m_Font;
    m_MeasurementInLine = other.m_MeasurementInLine;
    m_Info = other.m_Info;
    m_ShowMeasurement = other.m_ShowMeasurement;
    m_WithUnits = other.m_WithUnits;
    m_ShowExtensionLines = other.m_ShowExtensionLines;
    m_ExtensionPen = other.m_ExtensionPen;
    m_DimensionPen = other.m_DimensionPen;
    m_DecimalPlaces = other.m_DecimalPlaces;
    m_EquationMode = other.m_EquationMode;
    m_ArrowType = other.m_ArrowType;
    m_ArrowSize = other.m_ArrowSize;
}

// The flag is ignored: the same values are loaded either way. A missing key gives the fallback
// written beside it, so a first run works with an empty group.
void KwEditDataDimension::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    // The QSettings is borrowed by reference, so the group opened here is closed again below; left
    // open, it would prefix later keys used through the same object.
    settings.beginGroup(QStringLiteral("Dimensions"));
    m_ArrowType = settings.value(QStringLiteral("ArrowType"), 2).toInt();
    // The field has 8 bits, so sizes from 0 to 255 pass the narrowing unchanged.
    m_ArrowSize = quint8(settings.value(QStringLiteral("ArrowSize"), 5).toInt());
    m_Font = settings.value(QStringLiteral("Font"), QFont(QStringLiteral("Times New Roman"), 12))
               .value<QFont>();
    m_FontColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    m_EquationMode = settings.value(QStringLiteral("EquationMode"), 0).toInt();
    m_ShowMeasurement = settings.value(QStringLiteral("ShowMeasurement"), true).toBool();
    m_DecimalPlaces = settings.value(QStringLiteral("DecimalPlaces"), 2).toInt();
    m_WithUnits = settings.value(QStringLiteral("WithUnits"), false).toBool();
    m_MeasurementInLine = settings.value(QStringLiteral("MeasurementInLine"), false).toBool();
    m_ShowExtensionLines = settings.value(QStringLiteral("ShowExtensionLines"), true).toBool();
    m_ExtensionPen = settings.value(QStringLiteral("ExtensionPen"), dimensionDefaultPen("grey")).value<QPen>();
    m_DimensionPen = settings.value(QStringLiteral("DimensionPen"), dimensionDefaultPen("black")).value<QPen>();
    settings.endGroup();
    // The figure's general pen follows the dimension pen, so this has to come after that pen is
    // loaded.
    setPen(m_DimensionPen);
}

void KwEditDataDimension::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Dimensions"));
    settings.setValue(QStringLiteral("ArrowType"), m_ArrowType);
    // Stored as a plain int, which loadDefaults reads back with toInt.
    settings.setValue(QStringLiteral("ArrowSize"), int(m_ArrowSize));
    settings.setValue(QStringLiteral("Font"), m_Font);
    settings.setValue(QStringLiteral("FontColor"), m_FontColor);
    settings.setValue(QStringLiteral("DecimalPlaces"), m_DecimalPlaces);
    settings.setValue(QStringLiteral("ShowMeasurement"), m_ShowMeasurement);
    settings.setValue(QStringLiteral("WithUnits"), m_WithUnits);
    settings.setValue(QStringLiteral("EquationMode"), m_EquationMode);
    settings.setValue(QStringLiteral("MeasurementInLine"), m_MeasurementInLine);
    settings.setValue(QStringLiteral("ShowExtensionLines"), m_ShowExtensionLines);
    // Stored as a QPen, because loadDefaults asks the settings for a QPen and builds the KwPen
    // from it.
    settings.setValue(QStringLiteral("ExtensionPen"), m_ExtensionPen.pen());
    settings.setValue(QStringLiteral("DimensionPen"), m_DimensionPen.pen());
    settings.endGroup();
    // Writes the values out now instead of at some later moment chosen by QSettings.
    settings.sync();
}

bool KwEditDataDimension::write(QDataStream &stream) const
{
    // The base part comes first, as readCurrent expects it.
    KwEditData::write(stream);
    // The record in memory also takes the version it is written with; the cast is needed because
    // write is const.
    const_cast<KwEditDataDimension *>(this)->m_Version = recordVersion;
    stream << recordVersion << m_FontColor << m_Font << m_MeasurementInLine << m_WithUnits
           << m_ShowMeasurement << m_Info << m_ShowExtensionLines;
    writePen(stream, m_ExtensionPen);
    writePen(stream, m_DimensionPen);
    // The ints go out as qint32 to fix their width in the stream, while the arrow size is a single
    // byte. readCurrent uses the same types; a different width would shift what follows.
    stream << qint32(m_DecimalPlaces) << qint32(m_ArrowType) << m_ArrowSize << qint32(m_EquationMode);
    // QDataStream keeps its first error, so one check at the end covers the fields above as well.
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataDimension::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    // With no version, or one below 1, the read still succeeds: the base part has been taken and
    // the fields of this class keep their present values.
    if (!KwFamily::readRecordVersion(stream, version) || version < 1)
        return true;
    m_Version = version;
    // The values are gathered in locals and copied to the fields after the status check, so a
    // stream that ends early leaves no half-read mixture of old and new styles.
    QColor colour;
    QFont font;
    bool inLine = false, units = false, show = false, extension = false;
    QString info;
    KwPen extensionPen, dimensionPen;
    qint32 decimals = 0, arrowType = 0, mode = 0;
    quint8 arrowSize = 0;
    stream >> colour;
    readFontThroughText(stream, font);
    stream >> inLine >> units >> show >> info >> extension;
    readPen(stream, extensionPen);
    readPen(stream, dimensionPen);
    stream >> decimals >> arrowType >> arrowSize >> mode;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_FontColor = colour;
    m_Font = font;
    m_MeasurementInLine = inLine;
    m_WithUnits = units;
    m_ShowMeasurement = show;
    m_Info = info;
    m_ShowExtensionLines = extension;
    m_ExtensionPen = extensionPen;
    m_DimensionPen = dimensionPen;
    m_DecimalPlaces = decimals;
    m_ArrowType = arrowType;
    m_ArrowSize = arrowSize;
    m_EquationMode = mode;
    return true;
}

// The mode is handed on unchanged with the address of each field, so one list of keys serves
// whatever direction the mode selects.
void KwEditDataDimension::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeColor(QStringLiteral("m_FontColor"), &m_FontColor, mode);
    record.exchangeFont(QStringLiteral("m_Font"), &m_Font, mode);
    record.exchangeBool(QStringLiteral("m_MeasurementInLine"), &m_MeasurementInLine, mode);
    record.exchangeBool(QStringLiteral("m_WithUnits"), &m_WithUnits, mode);
    record.exchangeBool(QStringLiteral("m_ShowMeasurement"), &m_ShowMeasurement, mode);
    record.exchangeString(QStringLiteral("m_Info"), &m_Info, mode);
    record.exchangeBool(QStringLiteral("m_ShowExtensionLines"), &m_ShowExtensionLines, mode);
    record.exchangePen(QStringLiteral("m_ExtensionPen"), &m_ExtensionPen, mode);
    record.exchangePen(QStringLiteral("m_DimensionPen"), &m_DimensionPen, mode);
    // The key differs from the field name. Records are matched by the key, so it must not be
    // renamed along with the field.
    record.exchangeInt(QStringLiteral("m_UnitDP"), &m_DecimalPlaces, mode);
    record.exchangeInt(QStringLiteral("m_ArrowType"), &m_ArrowType, mode);
    record.exchangeUChar(QStringLiteral("m_ArrowSize"), &m_ArrowSize, mode);
    record.exchangeInt(QStringLiteral("m_EquationMode"), &m_EquationMode, mode);
}

void KwEditDataDimension::setFont(const QFont &font)
{
    m_Font = font;
}

void KwEditDataDimension::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

QFont KwEditDataDimension::font() const
{
    return m_Font;
}
