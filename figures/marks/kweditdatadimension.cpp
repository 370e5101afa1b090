#include "figures/marks/kweditdatadimension.h"

#include "figures/family/kwfamily.h"

#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QPen>

namespace {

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

void KwEditDataDimension::assign(const KwEditDataDimension &other)
{
    m_pen = other.m_pen;
    m_brush = other.m_brush;
    m_LineThickness = other.m_LineThickness;
    FontColor = other.FontColor;
    Font = other.Font;
    MeasurementInLine = other.MeasurementInLine;
    Info = other.Info;
    ShowMeasurement = other.ShowMeasurement;
    WithUnits = other.WithUnits;
    ShowExtensionLines = other.ShowExtensionLines;
    ExtensionPen = other.ExtensionPen;
    DimensionPen = other.DimensionPen;
    DecimalPlaces = other.DecimalPlaces;
    EquationMode = other.EquationMode;
    ArrowType = other.ArrowType;
    ArrowSize = other.ArrowSize;
}

void KwEditDataDimension::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("Dimensions"));
    ArrowType = settings.value(QStringLiteral("ArrowType"), 2).toInt();
    ArrowSize = quint8(settings.value(QStringLiteral("ArrowSize"), 5).toInt());
    Font = settings.value(QStringLiteral("Font"), QFont(QStringLiteral("Times New Roman"), 12))
               .value<QFont>();
    FontColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    EquationMode = settings.value(QStringLiteral("EquationMode"), 0).toInt();
    ShowMeasurement = settings.value(QStringLiteral("ShowMeasurement"), true).toBool();
    DecimalPlaces = settings.value(QStringLiteral("DecimalPlaces"), 2).toInt();
    WithUnits = settings.value(QStringLiteral("WithUnits"), false).toBool();
    MeasurementInLine = settings.value(QStringLiteral("MeasurementInLine"), false).toBool();
    ShowExtensionLines = settings.value(QStringLiteral("ShowExtensionLines"), true).toBool();
    ExtensionPen = settings.value(QStringLiteral("ExtensionPen"), dimensionDefaultPen("grey")).value<QPen>();
    DimensionPen = settings.value(QStringLiteral("DimensionPen"), dimensionDefaultPen("black")).value<QPen>();
    settings.endGroup();
    m_pen = DimensionPen;
}

void KwEditDataDimension::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Dimensions"));
    settings.setValue(QStringLiteral("ArrowType"), ArrowType);
    settings.setValue(QStringLiteral("ArrowSize"), int(ArrowSize));
    settings.setValue(QStringLiteral("Font"), Font);
    settings.setValue(QStringLiteral("FontColor"), FontColor);
    settings.setValue(QStringLiteral("DecimalPlaces"), DecimalPlaces);
    settings.setValue(QStringLiteral("ShowMeasurement"), ShowMeasurement);
    settings.setValue(QStringLiteral("WithUnits"), WithUnits);
    settings.setValue(QStringLiteral("EquationMode"), EquationMode);
    settings.setValue(QStringLiteral("MeasurementInLine"), MeasurementInLine);
    settings.setValue(QStringLiteral("ShowExtensionLines"), ShowExtensionLines);
    settings.setValue(QStringLiteral("ExtensionPen"), ExtensionPen.pen());
    settings.setValue(QStringLiteral("DimensionPen"), DimensionPen.pen());
    settings.endGroup();
    settings.sync();
}

bool KwEditDataDimension::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    const_cast<KwEditDataDimension *>(this)->m_Version = recordVersion;
    stream << recordVersion << FontColor << Font << MeasurementInLine << WithUnits
           << ShowMeasurement << Info << ShowExtensionLines;
    writePen(stream, ExtensionPen);
    writePen(stream, DimensionPen);
    stream << qint32(DecimalPlaces) << qint32(ArrowType) << ArrowSize << qint32(EquationMode);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataDimension::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version) || version < 1)
        return true;
    m_Version = version;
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
    FontColor = colour;
    Font = font;
    MeasurementInLine = inLine;
    WithUnits = units;
    ShowMeasurement = show;
    Info = info;
    ShowExtensionLines = extension;
    ExtensionPen = extensionPen;
    DimensionPen = dimensionPen;
    DecimalPlaces = decimals;
    ArrowType = arrowType;
    ArrowSize = arrowSize;
    EquationMode = mode;
    return true;
}

void KwEditDataDimension::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeColor(QStringLiteral("m_FontColor"), &FontColor, mode);
    record.exchangeFont(QStringLiteral("m_Font"), &Font, mode);
    record.exchangeBool(QStringLiteral("m_MeasurementInLine"), &MeasurementInLine, mode);
    record.exchangeBool(QStringLiteral("m_WithUnits"), &WithUnits, mode);
    record.exchangeBool(QStringLiteral("m_ShowMeasurement"), &ShowMeasurement, mode);
    record.exchangeString(QStringLiteral("m_Info"), &Info, mode);
    record.exchangeBool(QStringLiteral("m_ShowExtensionLines"), &ShowExtensionLines, mode);
    record.exchangePen(QStringLiteral("m_ExtensionPen"), &ExtensionPen, mode);
    record.exchangePen(QStringLiteral("m_DimensionPen"), &DimensionPen, mode);
    record.exchangeInt(QStringLiteral("m_UnitDP"), &DecimalPlaces, mode);
    record.exchangeInt(QStringLiteral("m_ArrowType"), &ArrowType, mode);
    record.exchangeUChar(QStringLiteral("m_ArrowSize"), &ArrowSize, mode);
    record.exchangeInt(QStringLiteral("m_EquationMode"), &EquationMode, mode);
}

void KwEditDataDimension::setFont(const QFont &font)
{
    Font = font;
}

void KwEditDataDimension::setFontAndColor(const QFont &font, const QColor &color)
{
    Font = font;
    FontColor = color;
}

QFont KwEditDataDimension::font() const
{
    return Font;
}
