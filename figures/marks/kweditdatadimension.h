/*
 * Declares the values that shape a dimension marker: its two pens, arrow heads, font and the way
 * the measurement is shown. An object starts with the initialisers below; loadDefaults,
 * readCurrent or exchangeValues then replace them. The setters store without checking ranges and
 * trigger no redraw or other update.
 */
#pragma once

#include "figures/framework/kweditdata.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

// The style record of the dimension marker, with its defaults in settings group
// "Dimensions" (all but Info).
class KwEditDataDimension : public KwEditData
{
public:
    // Written in front of this class's fields; readCurrent accepts versions from 1 up. Changing
    // the field order or types in write calls for a new number.
    static constexpr qint16 recordVersion = 1;

    KwEditDataDimension();

    // Pen, brush, thickness text and every dimension field (not the lock or version).
    void assign(const KwEditDataDimension &other);

    void loadDefaults(bool full) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void exchangeValues(KwRecord &record, int mode) override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    const QColor &fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &value) { m_FontColor = value; }
    bool measurementInLine() const { return m_MeasurementInLine; }
    void setMeasurementInLine(bool value) { m_MeasurementInLine = value; }
    const QString &info() const { return m_Info; }
    void setInfo(const QString &value) { m_Info = value; }
    bool showMeasurement() const { return m_ShowMeasurement; }
    void setShowMeasurement(bool value) { m_ShowMeasurement = value; }
    bool withUnits() const { return m_WithUnits; }
    void setWithUnits(bool value) { m_WithUnits = value; }
    bool showExtensionLines() const { return m_ShowExtensionLines; }
    void setShowExtensionLines(bool value) { m_ShowExtensionLines = value; }
    const KwPen &extensionPen() const { return m_ExtensionPen; }
    void setExtensionPen(const KwPen &value) { m_ExtensionPen = value; }
    const KwPen &dimensionPen() const { return m_DimensionPen; }
    void setDimensionPen(const KwPen &value) { m_DimensionPen = value; }
    int decimalPlaces() const { return m_DecimalPlaces; }
    void setDecimalPlaces(int value) { m_DecimalPlaces = value; }
    // 0 plain text, 1 equation, 2 text with detected equations.
    int equationMode() const { return m_EquationMode; }
    void setEquationMode(int value) { m_EquationMode = value; }
    int arrowType() const { return m_ArrowType; }
    void setArrowType(int value) { m_ArrowType = value; }
    // Eight bits wide in memory and in the stream, unlike the arrow type beside it.
    quint8 arrowSize() const { return m_ArrowSize; }
    void setArrowSize(quint8 value) { m_ArrowSize = value; }
    qint16 version() const { return m_Version; }
    void setVersion(qint16 value) { m_Version = value; }

private:
    // 0 until write stamps recordVersion on it or readCurrent takes over the version found in the
    // stream.
    qint16 m_Version = 0;

    QColor m_FontColor;
    QFont m_Font;
    bool m_MeasurementInLine = false;
    // Survives loadDefaults and is not part of saveDefaults, as it belongs to one marker; it does
    // travel through assign, the stream and the record.
    QString m_Info;
    bool m_ShowMeasurement = true;
    bool m_WithUnits = false;
    bool m_ShowExtensionLines = true;
    // The constructor does not set up the pens. Their grey and black fallbacks come from
    // loadDefaults, so call that before drawing with a new record.
    KwPen m_ExtensionPen;
    KwPen m_DimensionPen;
    int m_DecimalPlaces = 2;
    int m_EquationMode = 0;
    int m_ArrowType = 2;
    quint8 m_ArrowSize = 5;
};
