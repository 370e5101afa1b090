#pragma once

#include "figures/framework/kwtablededitdata.h"

#include <QtCore/QString>
#include <QtCore/QVector>

template <class R>
struct KwField;

// The style record of the unit circle: which lines show, the kind of mark at the angle,
// the six pens, and the angle as the user typed it with its unit. Defaults (not the
// angle) in settings group "UnitCircle".
class KwEditDataUnitCircle : public KwTabledEditData<KwEditDataUnitCircle>
{
public:
    static constexpr qint16 recordVersion = 4;

    KwEditDataUnitCircle();

    // The keyed fields in record order, with the "UnitCircle" settings they have.
    static const QVector<KwField<KwEditDataUnitCircle>> &fieldTable();


    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;

    bool m_ShowScale = true;
    bool m_ShowAxes = true;
    bool m_ShowSin = true;
    bool m_ShowCos = true;
    bool m_ShowTan = true;
    bool m_ShowCot = false;
    // 0 none, 1 arc (a spiral beyond one turn), 2 filled sector.
    int m_ArcType = 1;
    KwPen m_SinPen;
    KwPen m_CosPen;
    KwPen m_TanPen;
    KwPen m_CotPen;
    KwPen m_LinePen;
    QString m_Angle;
    // 0 degrees, 1 radians.
    int m_AngleType = 0;
    bool m_arcArrow = true;
    KwPen m_arcPen;

private:
    friend class KwTabledEditData<KwEditDataUnitCircle>;
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
};

extern template class KwTabledEditData<KwEditDataUnitCircle>;
