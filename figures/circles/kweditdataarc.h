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

    qint16 Version = recordVersion;
    // KwPointMark1 style and size.
    qint32 m_CentreMark = 0;
    qint32 m_Size = 100;
    // KwArrowMark1 styles; 0 draws none.
    quint32 m_StartArrow = 0;
    quint32 m_StopArrow = 0;
    quint32 m_MidArrow = 0;
    // Drawn at 50 times these sizes.
    quint8 m_StartSize = 10;
    quint8 m_StopSize = 10;
    quint8 m_MidSize = 10;
    // Fraction of the arc at which the middle arrow sits.
    double m_MidPos = 0.5;
    qint32 m_CloseType = Open;

private:
    bool readOlderLayout(QDataStream &stream);
};
