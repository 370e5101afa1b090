#pragma once

#include "figures/framework/kwtablededitdata.h"

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>

template <class R>
struct KwField;

// The style record of the clock: the time shown (a text, not a default), which marks,
// numbers and hands are drawn, their lengths and widths as fractions of the radius, and
// the numbers' font. Defaults in settings group "Clock".
class KwEditDataClock : public KwTabledEditData<KwEditDataClock>
{
public:
    static constexpr qint16 recordVersion = 2;

    KwEditDataClock();

    // The keyed fields in record order, with the "Clock" settings they have.
    static const QVector<KwField<KwEditDataClock>> &fieldTable();


    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    QString m_time;
    bool m_ShowMinutes = true;
    bool m_ShowHours = true;
    bool m_ShowCardinalHours = true;
    bool m_ShowCardinalNumbers = true;
    bool m_ShowOtherNumbers = true;
    bool m_ShowSecondHand = false;
    bool m_ShowHands = true;
    double m_HourHandRatio = 0.6;
    double m_MinuteHandRatio = 0.85;
    double m_SecondHandRatio = 0.9;
    double m_HourWidthRatio = 0.05;
    double m_MinuteWidthRatio = 0.05;
    double m_SecondWidthRatio = 0.01;
    double m_NumbersRatio = 0.8;
    double m_ExternalCardinal = 0.99;
    double m_InternalCardinal = 0.85;
    double m_ExternalHours = 0.95;
    double m_InternalHours = 0.88;
    double m_ExternalMinutes = 0.95;
    double m_InternalMinutes = 0.92;
    double m_CardinalTickWidth = 3;
    double m_HourTickWidth = 2;
    double m_MinuteTickWidth = 1;
    QFont m_Font;
    QColor m_FontColor;

private:
    friend class KwTabledEditData<KwEditDataClock>;
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
    // The seven flags and sixteen ratios in stream order.
    QVector<bool *> flags();
    QVector<double *> ratios();
};

extern template class KwTabledEditData<KwEditDataClock>;
