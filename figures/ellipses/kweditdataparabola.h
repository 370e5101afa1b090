#pragma once

#include "figures/framework/kweditdata.h"

// The style record of the parabolic arc: arrowheads at its start, its end and a fraction
// along it, and whether the middle one points back along the arc. Defaults in settings
// group "Parabola" (the pen and brush are not part of that group).
class KwEditDataParabola : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 1;

    KwEditDataParabola();

    // Pen, brush, thickness and every own field; not the lock or the version.
    void assign(const KwEditDataParabola &other);

    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    // Base part, then "m_StartArrow", "m_StopArrow", "m_MidArrow", "m_StartSize",
    // "m_StopSize", "m_MidSize", "m_MidPos", "m_reverse".
    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    // The older generations keep the base readers: their records have no arrow fields.
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;

    qint16 Version = recordVersion;
    // KwArrowMark1 styles; 0 draws nothing.
    quint32 m_StartArrow = 0;
    quint32 m_StopArrow = 0;
    quint32 m_MidArrow = 0;
    quint8 m_StartSize = 10;
    quint8 m_StopSize = 10;
    quint8 m_MidSize = 10;
    // Fraction of the sample intervals at which the middle arrow sits.
    double m_MidPos = 0.5;
    bool m_reverse = false;
};
