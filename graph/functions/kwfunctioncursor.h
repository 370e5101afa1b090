#pragma once

#include <QtCore/QPointF>
#include <QtCore/QVector>

class KwExecArray;
class KwFunctionSegment;
class QPainter;
struct KwPointOfInterest;

// Where a walk over a const record stands: the program it evaluates and the segment it
// reads, both the record's own. Painting and the nearest-point search make their own,
// so the record is never moved by them and two of them may walk one record at once.
struct KwFunctionCursor
{
    const KwExecArray *program = nullptr;
    const KwFunctionSegment *segment = nullptr;
    int programIndex = -1;
};

// What one paint of a record works on, made by the paint on its stack: the cursor, the
// points of interest it marks (the record's or a family member's) and the screen points
// of the polyline it is drawing. A run longer than the buffer is drawn in parts: the full
// buffer is drawn and the run continues from its last point.
class KwFunctionPaintContext
{
public:
    static constexpr int screenPointCapacity = 1610;

    explicit KwFunctionPaintContext(const QVector<KwPointOfInterest> &points) : points(points) {}

    void beginScreenRun() { m_screenPointCount = 0; }
    void addScreenPoint(const QPointF &point, QPainter *painter);
    void endScreenRun(QPainter *painter);
    int screenPointCount() const { return m_screenPointCount; }
    const QPointF *screenPoints() const { return m_screenPoints; }
    // The run's points for the walks that place their own parts (a jump, point marks).
    QPointF &screenPoint(int index) { return m_screenPoints[index]; }
    void setScreenPointCount(int count) { m_screenPointCount = count; }

    KwFunctionCursor cursor;
    const QVector<KwPointOfInterest> &points;

private:
    int m_screenPointCount = 0;
    // In a union, so that a paint does not clear 25 KB it never reads: only the first
    // m_screenPointCount points are set and read.
    union {
        QPointF m_screenPoints[screenPointCapacity];
    };
};
