#pragma once

#include "foundation/pen/kwpen.h"

#include <QtCore/QString>

// The style record of a grid or dot paper figure. Field names are the record keys.
struct KwEditDataGridDot
{
    // 0 Cartesian (square), 1 isometric (triangular), 2 polar (circular), 3 hexagonal,
    // 4 isometric (alternative).
    int m_Coord = 0;
    // 0 dots, 1 grid lines.
    int m_Style = 0;
    // Length texts with their unit.
    QString m_MajorSize = QStringLiteral("1cm");
    QString m_MinorSize = QStringLiteral("0.5cm");
    double m_MajorAngle = 30;
    double m_MinorAngle = 10;
    int m_PointType = 0;
    int m_Size = 4;
    KwPen m_xGridMajorPen;
    KwPen m_yGridMajorPen;
    KwPen m_xGridMinorPen;
    KwPen m_yGridMinorPen;
    bool m_xLog = false;
    bool m_yLog = false;

    // Settings group "GridDot": the values new grid and dot papers start from.
    void saveDefaults() const;
    void loadDefaults();
};
