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

    qint16 version() const { return Version; }
    void setVersion(qint16 value) { Version = value; }
    // KwArrowMark1 styles; 0 draws nothing.
    quint32 startArrow() const { return m_StartArrow; }
    void setStartArrow(quint32 value) { m_StartArrow = value; }
    quint32 stopArrow() const { return m_StopArrow; }
    void setStopArrow(quint32 value) { m_StopArrow = value; }
    quint32 midArrow() const { return m_MidArrow; }
    void setMidArrow(quint32 value) { m_MidArrow = value; }
    quint8 startSize() const { return m_StartSize; }
    void setStartSize(quint8 value) { m_StartSize = value; }
    quint8 stopSize() const { return m_StopSize; }
    void setStopSize(quint8 value) { m_StopSize = value; }
    quint8 midSize() const { return m_MidSize; }
    void setMidSize(quint8 value) { m_MidSize = value; }
    // Fraction of the sample intervals at which the middle arrow sits.
    double midPos() const { return m_MidPos; }
    void setMidPos(double value) { m_MidPos = value; }
    bool reverse() const { return m_reverse; }
    void setReverse(bool value) { m_reverse = value; }

private:
    qint16 Version = recordVersion;
    quint32 m_StartArrow = 0;
    quint32 m_StopArrow = 0;
    quint32 m_MidArrow = 0;
    quint8 m_StartSize = 10;
    quint8 m_StopSize = 10;
    quint8 m_MidSize = 10;
    double m_MidPos = 0.5;
    bool m_reverse = false;
};
