#pragma once

#include "figures/framework/kwtablededitdata.h"

#include <QtCore/QString>
#include <QtCore/QVector>

template <class R>
struct KwField;

// The style record of grid and dot paper: the kind of ruling, lines or dots, the major
// and minor spacings as length texts, the polar angles, the dot mark and the four line
// pens. Field names are the record keys; defaults in settings group "GridDot".
class KwEditDataGridDot : public KwTabledEditData<KwEditDataGridDot>
{
public:
    static constexpr qint16 recordVersion = 4;

    KwEditDataGridDot();

    // The keyed fields in record order, with the "GridDot" settings they have.
    static const QVector<KwField<KwEditDataGridDot>> &fieldTable();

    void copyValues(const KwEditDataGridDot &other) { assign(other); }

    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // The angles are read as whole degrees.
    void loadDefaults(bool creationFlag = false) override;
    void saveDefaults() override;
    // The size texts (kept as typed) are written in the stored form, '.' the decimal point,
    // and read as this machine writes them.
    void exchangeValues(KwRecord &record, int mode) override;

    // 0 dots, 1 grid lines; any other value draws nothing (hexagonal paper ignores it).
    int style() const { return m_Style; }
    void setStyle(int value) { m_Style = value; }
    // 0 Cartesian (square), 1 isometric (triangular), 2 polar (circular), 3 hexagonal,
    // 4 isometric (alternative); other values draw and snap nothing.
    int coord() const { return m_Coord; }
    void setCoord(int value) { m_Coord = value; }
    bool xLog() const { return m_xLog; }
    void setXLog(bool value) { m_xLog = value; }
    bool yLog() const { return m_yLog; }
    void setYLog(bool value) { m_yLog = value; }
    // Length texts; a bare number is in the "Measurement/Length" unit.
    const QString &majorSize() const { return m_MajorSize; }
    void setMajorSize(const QString &value) { m_MajorSize = value; }
    const QString &minorSize() const { return m_MinorSize; }
    void setMinorSize(const QString &value) { m_MinorSize = value; }
    // Degrees between the rays of polar paper.
    double majorAngle() const { return m_MajorAngle; }
    void setMajorAngle(double value) { m_MajorAngle = value; }
    double minorAngle() const { return m_MinorAngle; }
    void setMinorAngle(double value) { m_MinorAngle = value; }
    int pointType() const { return m_PointType; }
    void setPointType(int value) { m_PointType = value; }
    int size() const { return m_Size; }
    void setSize(int value) { m_Size = value; }
    const KwPen &xGridMajorPen() const { return m_xGridMajorPen; }
    void setXGridMajorPen(const KwPen &value) { m_xGridMajorPen = value; }
    const KwPen &xGridMinorPen() const { return m_xGridMinorPen; }
    void setXGridMinorPen(const KwPen &value) { m_xGridMinorPen = value; }
    const KwPen &yGridMajorPen() const { return m_yGridMajorPen; }
    void setYGridMajorPen(const KwPen &value) { m_yGridMajorPen = value; }
    const KwPen &yGridMinorPen() const { return m_yGridMinorPen; }
    void setYGridMinorPen(const KwPen &value) { m_yGridMinorPen = value; }

private:
    int m_Style = 1;
    int m_Coord = 0;
    bool m_xLog = false;
    bool m_yLog = false;
    QString m_MajorSize = QStringLiteral("20mm");
    QString m_MinorSize = QStringLiteral("2mm");
    double m_MajorAngle = 45;
    double m_MinorAngle = 10;
    int m_PointType = 2;
    int m_Size = 3;
    KwPen m_xGridMajorPen;
    KwPen m_xGridMinorPen;
    KwPen m_yGridMajorPen;
    KwPen m_yGridMinorPen;

    friend class KwTabledEditData<KwEditDataGridDot>;
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
    bool readFields(QDataStream &stream, qint16 version);
};

extern template class KwTabledEditData<KwEditDataGridDot>;
