#pragma once

#include "foundation/geometry/kwvector.h"
#include "foundation/marks/kwarrowmark1.h"
#include "foundation/marks/kwpointmark1.h"

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QVector>

class KwControlPointArray;
class KwEditDataConicSection;
class KwPen;
class QPainter;

// Vector steps and painting shared by the conic figures. A zero vector stays zero
// whatever it is scaled to, so no step divides by a zero length.
namespace KwConic {

// (d.y, -d.x) / |d|; zero for a zero vector.
KwVector unitNormal(const KwVector &d);
// v with length l; zero for a zero vector.
KwVector scaledTo(const KwVector &v, double l);
// The foot of the perpendicular from p on the line through origin along direction;
// origin itself for a zero direction.
KwVector footOnLine(const KwVector &p, const KwVector &origin, const KwVector &direction);

// Whether p lies within tolerance of the open polyline through the samples, each
// multiplied by scale (drawing units to page units). A single sample is a point.
bool samplesNear(const QVector<QPointF> &samples, double scale, const KwVector &p,
                 double tolerance);

// The box of the first count control points (drawing positions for flag 0, stored ones
// for flag 1) united with every curve sample from the second on (times scale for flag 1).
QRect curveExtent(const KwControlPointArray &points, int count, int flag,
                  const QVector<QPointF> &curve);

// The marks, arrowheads and construction lines of a conic in the style record's looks:
// marks and arrows in the record's line colour, arrows filled.
class Painter
{
public:
    Painter(QPainter *painter, const KwEditDataConicSection &record);

    void focus(const KwVector &p);
    void vertex(const KwVector &p);
    void centre(const KwVector &p);
    // Heads at the first and the last sample, pointing away from their neighbours,
    // when the record shows arrows and the list holds more than two samples.
    void arrowsAtEnds(const QVector<QPointF> &curve);
    void line(const KwPen &pen, const KwVector &a, const KwVector &b);

private:
    QPainter *m_painter;
    const KwEditDataConicSection &m_record;
    KwPointMark1 m_point;
    KwArrowMark1 m_arrow;
};

} // namespace KwConic
