#pragma once

#include "figures/framework/kwcontrolpoint.h"
#include "figures/gad/gadrectangle.h"

#include "foundation/record/kwfilebase.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

class KwFileVersion;
class QDataStream;

// A figure's control points and its group rectangle, the frame through which the
// positions are mapped once the figure has been transformed as a unit (positions are
// then thousandths of the frame's sides). The mapped positions are a cache refreshed
// lazily: every write access marks the point and the array changed.
class KwControlPointArray : public KwFileBase
{
public:
    KwControlPointArray();
    KwControlPointArray(const KwControlPointArray &other);
    KwControlPointArray &operator=(const KwControlPointArray &other);

    int size() const { return m_Points.size(); }
    void resize(int count);
    void clear() { m_Points.clear(); m_Changed = true; }
    void append(const KwControlPoint &point);

    const KwControlPoint &at(int i) const { return m_Points.at(i); }
    // Writable point; grows the array to i + 1 points and marks it changed.
    KwControlPoint &point(int i);
    // Writable position of point i; grows the array and marks the point and array changed.
    KwVector &pointAt(int i);
    KwVector position(int i) const { return m_Points.at(i).position(); }

    // Position mapped through the group rectangle, or the raw position while the
    // rectangle is empty; not divided by the scale.
    KwVector mappedPoint(int i) const;
    // Every cached mapped position recomputed (mapped, then divided by the scale).
    void updateMappedPoints();
    // Moves the first count points by the way centre travels when turned by degrees
    // about pivot: frames that follow a rotation of the selection without turning.
    // Drags corner index of the frame the first four points hold: with the opposite corner
    // fixed, or keeping the frame's proportions.
    void dragFrameCorner(int index, KwVector to, bool proportional);
    void shiftByTurnedCentre(int count, KwVector centre, double degrees, KwVector pivot);
    // The same for the points marked changed only.
    void refreshChangedPoints();
    // While the array is marked changed: out becomes the mapped positions of the first
    // (at most 1000) points, refreshed where stale, and the array is marked clean.
    // Otherwise out is left as it is.
    void refreshMappedPolygon(QVector<QPointF> &out);
    // p scaled by the array's scale in x and y.
    KwVector conicScaledPoint(const KwVector &p) const { return p * m_Scale; }

    // Stores dep, with its m_ChildCP set to i, in point i.
    void setDependency(int i, GADDependency dep);
    void translate(const KwVector &offset);
    // Gives the group rectangle the frame and marks every point and the array changed.
    void flagAllPoints(const GADRectangle &rectangle);
    // Some point hangs on another figure by more than a parallel or perpendicular guide.
    bool hasAttachedPoint() const;
    void markAllChanged();
    // Direction of the first edge in degrees, y upwards; 0 with fewer than two points,
    // noDirection when its two ends coincide (1000 radians, in degrees).
    static constexpr double noDirection = 57295.77951;
    double rotationAngle() const;
    // Every point about the pivot, clockwise as seen on the page by about angle degrees,
    // so that the first edge ends on a multiple of step degrees; the turn is pulled to a
    // right angle within 3 degrees when snap is set.
    void rotate(double angle, const KwVector &pivot, double step, bool snap);

    const GADRectangle &groupRectangle() const { return m_GroupRectangle; }
    GADRectangle &groupRectangle() { return m_GroupRectangle; }
    double scale() const { return m_Scale; }
    // The scale: never below 0.05, so that drawings may divide by it.
    double usableScale() const { return m_Scale; }
    // A scale below 0.05 (or no number) is taken as 1.
    void setScale(double scale) { m_Scale = scale >= 0.05 ? scale : 1.0; }
    bool isChanged() const { return m_Changed; }
    void setChanged(bool changed) { m_Changed = changed; }
    bool userFlag() const { return m_UserFlag; }
    void setUserFlag(bool on) { m_UserFlag = on; }

    // The group rectangle and every point; resizes to other's size.
    void assign(const KwControlPointArray &other);

    // "m_GroupRectangle", "listSize", then "~0", "~1" ... one record per point. A point
    // record that lacks a key keeps the value the previous point read.
    void exchangeValues(KwRecord &record, int mode) override;

    // Count, points, group rectangle.
    bool write(QDataStream &stream) const;
    // One reader per file generation; each refuses another one. A count larger than
    // the bytes left could hold, or a point that cannot be read, fails the read and
    // leaves the array as it was.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readAnyGeneration(QDataStream &stream, const KwFileVersion &fileVersion);

private:
    bool readCount(QDataStream &stream, bool raw, int &count);
    bool readPoints(QDataStream &stream, const KwFileVersion &fileVersion, int count,
                    QVector<KwControlPoint> &points);
    void takePoints(QVector<KwControlPoint> &points);
    void refreshPoint(KwControlPoint &point) const;

    QVector<KwControlPoint> m_Points;
    bool m_UserFlag = false;
    GADRectangle m_GroupRectangle;
    double m_Scale = 1.0;
    bool m_Changed = true;
};
