#pragma once

#include "figures/framework/kweditdata.h"

// The style record of the arc figures: how the arc is closed, the centre mark and three
// arrowheads, with the "Arc" settings defaults.
class KwEditDataArc : public KwEditData
{
public:
    enum CloseType { Open = 0, Sector = 1, Segment = 2 };

    static constexpr qint16 recordVersion = 3;

    KwEditDataArc();

    // The base part (pen, brush, thickness, lock) and every arc field.
    void assign(const KwEditDataArc &other);

    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Base part, then the arc fields; the centre mark style has no key.
    void exchangeValues(KwRecord &record, int mode) override;

    qint16 version() const { return Version; }
    void setVersion(qint16 value) { Version = value; }
    // KwPointMark1 style and size.
    qint32 centreMark() const { return m_CentreMark; }
    void setCentreMark(qint32 value) { m_CentreMark = value; }
    qint32 size() const { return m_Size; }
    void setSize(qint32 value) { m_Size = value; }
    // KwArrowMark1 styles; 0 draws none.
    quint32 startArrow() const { return m_StartArrow; }
    void setStartArrow(quint32 value) { m_StartArrow = value; }
    quint32 stopArrow() const { return m_StopArrow; }
    void setStopArrow(quint32 value) { m_StopArrow = value; }
    quint32 midArrow() const { return m_MidArrow; }
    void setMidArrow(quint32 value) { m_MidArrow = value; }
    // Drawn at 50 times these sizes.
    quint8 startSize() const { return m_StartSize; }
    void setStartSize(quint8 value) { m_StartSize = value; }
    quint8 stopSize() const { return m_StopSize; }
    void setStopSize(quint8 value) { m_StopSize = value; }
    quint8 midSize() const { return m_MidSize; }
    void setMidSize(quint8 value) { m_MidSize = value; }
    // Fraction of the arc at which the middle arrow sits.
    double midPos() const { return m_MidPos; }
    void setMidPos(double value) { m_MidPos = value; }
    qint32 closeType() const { return m_CloseType; }
    void setCloseType(qint32 value) { m_CloseType = value; }

private:
    qint16 Version = recordVersion;
    qint32 m_CentreMark = 0;
    qint32 m_Size = 100;
    quint32 m_StartArrow = 0;
    quint32 m_StopArrow = 0;
    quint32 m_MidArrow = 0;
    quint8 m_StartSize = 10;
    quint8 m_StopSize = 10;
    quint8 m_MidSize = 10;
    double m_MidPos = 0.5;
    qint32 m_CloseType = Open;

    bool readOlderLayout(QDataStream &stream);
};
