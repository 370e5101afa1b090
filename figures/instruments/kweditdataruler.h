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

private:
    friend class KwTabledEditData<KwEditDataRuler>;
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
};

extern template class KwTabledEditData<KwEditDataRuler>;
