#pragma once

#include "figures/framework/kwtablededitdata.h"

#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>

template <class R>
struct KwField;

// The style record of the ruler: the body's height, margin and offset (hundredths of a
// millimetre), the unit of the scale and how it is numbered, and the numbers' font. The
// five derived values (base scale, moduli, divide base) are stored but recomputed from
// the unit before every drawing. Defaults in settings group "Ruler".
class KwEditDataRuler : public KwTabledEditData<KwEditDataRuler>
{
public:
    static constexpr qint16 recordVersion = 2;

    KwEditDataRuler();

    // The keyed fields in record order, with the "Ruler" settings they have.
    static const QVector<KwField<KwEditDataRuler>> &fieldTable();

    // The derived values from m_ScaleType: 1 mm, 3 pt, 4 in, any other value cm.
    void applyScaleType();

    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    const QColor &fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &value) { m_FontColor = value; }
    int scaleType() const { return m_ScaleType; }
    void setScaleType(int value) { m_ScaleType = value; }
    double rulerWidth() const { return m_RulerWidth; }
    void setRulerWidth(double value) { m_RulerWidth = value; }
    int margin() const { return m_Margin; }
    void setMargin(int value) { m_Margin = value; }
    bool showScale() const { return m_ShowScale; }
    void setShowScale(bool value) { m_ShowScale = value; }
    double scaleFactor() const { return m_ScaleFactor; }
    void setScaleFactor(double value) { m_ScaleFactor = value; }
    bool reverseScale() const { return m_ReverseScale; }
    void setReverseScale(bool value) { m_ReverseScale = value; }
    int startAt() const { return m_StartAt; }
    void setStartAt(int value) { m_StartAt = value; }
    bool scaleAtTop() const { return m_ScaleAtTop; }
    void setScaleAtTop(bool value) { m_ScaleAtTop = value; }
    double baseScale() const { return m_BaseScale; }
    int numberModulus() const { return m_NumberModulus; }
    int level1Modulus() const { return m_Level1Modulus; }
    int level2Modulus() const { return m_Level2Modulus; }
    double divideBase() const { return m_DivideBase; }
    double offset() const { return m_Offset; }
    void setOffset(double value) { m_Offset = value; }

private:
    QFont m_Font;
    QColor m_FontColor;
    int m_ScaleType = 2;
    double m_RulerWidth = 1500;
    int m_Margin = 200;
    bool m_ShowScale = true;
    double m_ScaleFactor = 1.0;
    bool m_ReverseScale = false;
    int m_StartAt = 0;
    bool m_ScaleAtTop = true;
    double m_BaseScale = 100;
    int m_NumberModulus = 10;
    int m_Level1Modulus = 1000000;
    int m_Level2Modulus = 5;
    double m_DivideBase = 10.0;
    double m_Offset = 100;

    friend class KwTabledEditData<KwEditDataRuler>;
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
};

extern template class KwTabledEditData<KwEditDataRuler>;
