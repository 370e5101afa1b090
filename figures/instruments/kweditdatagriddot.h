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

    // 0 dots, 1 grid lines; any other value draws nothing (hexagonal paper ignores it).
    int m_Style = 1;
    // 0 Cartesian (square), 1 isometric (triangular), 2 polar (circular), 3 hexagonal,
    // 4 isometric (alternative); other values draw and snap nothing.
    int m_Coord = 0;
    bool m_xLog = false;
    bool m_yLog = false;
    // Length texts; a bare number is in the "Measurement/Length" unit.
    QString m_MajorSize = QStringLiteral("20mm");
    QString m_MinorSize = QStringLiteral("2mm");
    // Degrees between the rays of polar paper.
    double m_MajorAngle = 45;
    double m_MinorAngle = 10;
    int m_PointType = 2;
    int m_Size = 3;
    KwPen m_xGridMajorPen;
    KwPen m_xGridMinorPen;
    KwPen m_yGridMajorPen;
    KwPen m_yGridMinorPen;

private:
    friend class KwTabledEditData<KwEditDataGridDot>;
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
    bool readFields(QDataStream &stream, qint16 version);
};

extern template class KwTabledEditData<KwEditDataGridDot>;
