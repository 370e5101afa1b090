#pragma once

#include "foundation/pen/kwpen.h"

#include <QtCore/QPointF>
#include <QtGui/QBrush>

class KwPlane5;
class QPainter;

// One normal curve of the normal-distribution figure: mean, standard deviation, the
// height factor N (the curve is N times the density), the shaded bounds and how they
// are shaded, with the pen and brush it is drawn with and its sampled widget points.
class KwNormDistData
{
public:
    static constexpr int sampleCount = 100;

    virtual ~KwNormDistData() = default;

    // The shading style, the five numbers and the shown flag; pen, brush and points stay.
    virtual void copy(const KwNormDistData &other);

    // Shown with a standard deviation that can be drawn (positive and finite).
    bool isDrawable() const;
    // N times the density at x; 0 for a curve that cannot be drawn.
    double height(double x) const;
    // The hundred points across the plane's x range; none for a curve not drawable.
    void computeCurve(const KwPlane5 &plane);
    // The shaded area (style 1) or the two tails (style 2), outlined with the pen, under
    // the points computeCurve last found.
    void shade(QPainter *painter, const KwPlane5 &plane) const;
    // The polyline through the points, with the curve's pen.
    void drawCurve(QPainter *painter) const;

    // 0 none, 1 between m_Low and m_High, 2 the two tails; other values shade nothing.
    int m_ShadeStyle = 0;
    double m_Low = -1;
    double m_High = 1;
    double m_Mean = 0;
    double m_SD = 1;
    double m_Population = 1;
    bool m_Active = false;
    QBrush m_Brush;
    KwPen m_Pen;
    QPointF m_Points[sampleCount];
    int m_PointCount = 0;
};
