#pragma once

#include "foundation/geometry/kwvector.h"
#include "foundation/geometry/kwvector3d.h"
#include "foundation/number/kwemptyvalue.h"
#include "graph/functions/kwpointofinterest.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

#include <vector>

// One sample of a plotted function. For x = f(y) and polar forms x and y hold the pair
// in the form's own order.
struct KwFunctionSample
{
    KwVector point() const { return KwVector(x, y); }

    double x = 0.0;
    double y = 0.0;
    double dy = 0.0;
    double d2y = 0.0;
    bool defined = false;
    bool breakBefore = false;
    bool refined = false; // a jump was located between this sample and the one before
    // Of a refined sample: the side that owns the value at the jump, as
    // KwFunction5::jumpSide found it when the segment was sampled.
    qint8 jumpSide = -1;
    // Drawing code of a point-list sample: 0 point, 1 joined to the one before,
    // 2 lone point, 6 vector tip.
    quint16 marker = 0;
    double markerValue = 0.0; // the parameter t of a parametric sample
};

// An arrow head at tip pointing away from tail, both world points.
struct KwCurveArrow
{
    KwVector tip;
    KwVector tail;
};

// One end of the plotted range of a curve, with what the type of the end draws from:
// the curve's point there, a little inside it (for a direction arrow) and the arrow of
// an end the view cuts off, where there is one.
struct KwCurveEnd
{
    KwVector at{emptyValue, emptyValue};
    KwVector inward{emptyValue, emptyValue};
    bool hasArrow = false;
    KwCurveArrow arrow;
    // A step of the curve at an end the view cuts it at (x - gint x at 3 on -3 ... 3):
    // where the curve goes on beyond the view, next to at, which holds the value there.
    bool hasStep = false;
    KwVector beyond{emptyValue, emptyValue};
};

// One connected piece of a plotted function.
class KwFunctionSegment
{
public:
    // Room for the samples of a usual sweep, so sampling does not allocate per point.
    static constexpr int reservedSamples = 600;

    KwFunctionSegment() { samples.reserve(reservedSamples); }
    KwFunctionSegment(const KwFunctionSegment &) = default;
    KwFunctionSegment &operator=(const KwFunctionSegment &) = default;
    KwFunctionSegment(KwFunctionSegment &&other) noexcept
        : points3D(std::move(other.points3D)), polylines(std::move(other.polylines)),
          pointsPerRow(other.pointsPerRow), rowCount(other.rowCount), visible(other.visible),
          programIndex(other.programIndex), samples(std::move(other.samples)),
          exitArrows(std::move(other.exitArrows)), lowEnd(other.lowEnd), highEnd(other.highEnd)
    {
        other.samples = std::vector<KwFunctionSample>();
    }
    KwFunctionSegment &operator=(KwFunctionSegment &&other) noexcept
    {
        points3D = std::move(other.points3D);
        polylines = std::move(other.polylines);
        pointsPerRow = other.pointsPerRow;
        rowCount = other.rowCount;
        visible = other.visible;
        programIndex = other.programIndex;
        samples = std::move(other.samples);
        other.samples = std::vector<KwFunctionSample>();
        exitArrows = std::move(other.exitArrows);
        lowEnd = other.lowEnd;
        highEnd = other.highEnd;
        return *this;
    }

    // The sample at index clamped to 0..count-1; the segment must hold a sample.
    const KwFunctionSample &sampleAt(int index) const
    {
        const int last = int(samples.size()) - 1;
        return samples[size_t(index < 0 ? 0 : (index > last ? last : index))];
    }

    QVector<KwVector3D> points3D;
    QVector<QVector<QPointF>> polylines;
    int pointsPerRow = 0; // the grid of a 3-D surface
    int rowCount = 0;
    bool visible = true;
    int programIndex = -1;
    std::vector<KwFunctionSample> samples;
    // What the marks of a curve read from its programs, found with the samples
    // (KwFunction5::evaluateMarks), so that painting evaluates nothing: the arrows where
    // it leaves the view and the two ends of its plotted range.
    QVector<KwCurveArrow> exitArrows;
    KwCurveEnd lowEnd;
    KwCurveEnd highEnd;
};
