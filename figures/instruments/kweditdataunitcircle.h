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


    // The angle text (kept as typed) is written in the stored form, '.' the decimal
    // point, and read as this machine writes it.
    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;

    bool showScale() const { return m_ShowScale; }
    void setShowScale(bool value) { m_ShowScale = value; }
    bool showAxes() const { return m_ShowAxes; }
    bool showSin() const { return m_ShowSin; }
    void setShowSin(bool value) { m_ShowSin = value; }
    bool showCos() const { return m_ShowCos; }
    void setShowCos(bool value) { m_ShowCos = value; }
    bool showTan() const { return m_ShowTan; }
    void setShowTan(bool value) { m_ShowTan = value; }
    bool showCot() const { return m_ShowCot; }
    void setShowCot(bool value) { m_ShowCot = value; }
    // 0 none, 1 arc (a spiral beyond one turn), 2 filled sector.
    int arcType() const { return m_ArcType; }
    void setArcType(int value) { m_ArcType = value; }
    const KwPen &sinPen() const { return m_SinPen; }
    void setSinPen(const KwPen &value) { m_SinPen = value; }
    const KwPen &cosPen() const { return m_CosPen; }
    void setCosPen(const KwPen &value) { m_CosPen = value; }
    const KwPen &tanPen() const { return m_TanPen; }
    void setTanPen(const KwPen &value) { m_TanPen = value; }
    const KwPen &cotPen() const { return m_CotPen; }
    void setCotPen(const KwPen &value) { m_CotPen = value; }
    const KwPen &linePen() const { return m_LinePen; }
    void setLinePen(const KwPen &value) { m_LinePen = value; }
    const QString &angle() const { return m_Angle; }
    void setAngle(const QString &value) { m_Angle = value; }
    // 0 degrees, 1 radians.
    int angleType() const { return m_AngleType; }
    void setAngleType(int value) { m_AngleType = value; }
    bool arcArrow() const { return m_arcArrow; }
    void setArcArrow(bool value) { m_arcArrow = value; }
    const KwPen &arcPen() const { return m_arcPen; }
    void setArcPen(const KwPen &value) { m_arcPen = value; }

private:
    bool m_ShowScale = true;
    bool m_ShowAxes = true;
    bool m_ShowSin = true;
    bool m_ShowCos = true;
    bool m_ShowTan = true;
    bool m_ShowCot = false;
    int m_ArcType = 1;
    KwPen m_SinPen;
    KwPen m_CosPen;
    KwPen m_TanPen;
    KwPen m_CotPen;
    KwPen m_LinePen;
    QString m_Angle;
    int m_AngleType = 0;
    bool m_arcArrow = true;
    KwPen m_arcPen;

    friend class KwTabledEditData<KwEditDataUnitCircle>;
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
};

extern template class KwTabledEditData<KwEditDataUnitCircle>;
