#pragma once

#include "figures/framework/kweditdata.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

// The style record of the dimension marker, with its defaults in settings group
// "Dimensions" (all but Info).
class KwEditDataDimension : public KwEditData
{
public:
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

    QColor FontColor;
    QFont Font;
    bool MeasurementInLine = false;
    QString Info;
    bool ShowMeasurement = true;
    bool WithUnits = false;
    bool ShowExtensionLines = true;
    KwPen ExtensionPen;
    KwPen DimensionPen;
    int DecimalPlaces = 2;
    // 0 plain text, 1 equation, 2 text with detected equations.
    int EquationMode = 0;
    int ArrowType = 2;
    quint8 ArrowSize = 5;
    qint16 m_Version = 0;
};
