#pragma once

#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>

class QDataStream;

// The text description of a solid, as a 3-D gallery holds it: vertex, circle and shape
// lists written as groups "(a,b,c)(d,e,f)" (or with braces or square brackets), and the
// built-in keywords of the sphere shapes. A value; Kw3DObject::build makes the solid.
class Kw3DObjectDescription : public KwFileBase
{
public:
    Kw3DObjectDescription();

    // "guid", "displayName", "axisFactor", "points", "circles", "drawPolygons",
    // "drawCubes", "drawLines", "drawPoints", "drawCircles", "circleToPoint",
    // "circleToCircle", "rotatePoints", "colors", "use4gons".
    void exchangeValues(KwRecord &record, int mode) override;
    // Replaces the built-in keywords of points, circles and drawPolygons by their texts.
    // Call it only on a description problem() accepts: it does not bound the growth.
    void expandBuiltInShapes();
    // Why a solid cannot be built from this description, empty when it can: galleries
    // and stored figures come from outside, so the vertex and element counts are
    // bounded (built-in keywords counted as what they expand to, before expanding) and
    // every number a vertex, cube or the axis factor takes must be finite and readable.
    QString problem() const;
    bool operator==(const Kw3DObjectDescription &other) const;

    // The values, named after their record keys.
    const QString &guid() const { return m_guid; }
    void setGuid(const QString &value) { m_guid = value; }
    const QString &displayName() const { return m_displayName; }
    void setDisplayName(const QString &value) { m_displayName = value; }
    double axisFactor() const { return m_axisFactor; }
    void setAxisFactor(double value) { m_axisFactor = value; }
    const QString &points() const { return m_points; }
    void setPoints(const QString &value) { m_points = value; }
    const QString &circles() const { return m_circles; }
    void setCircles(const QString &value) { m_circles = value; }
    const QString &drawCubes() const { return m_drawCubes; }
    void setDrawCubes(const QString &value) { m_drawCubes = value; }
    const QString &drawPolygons() const { return m_drawPolygons; }
    void setDrawPolygons(const QString &value) { m_drawPolygons = value; }
    const QString &drawLines() const { return m_drawLines; }
    void setDrawLines(const QString &value) { m_drawLines = value; }
    const QString &drawPoints() const { return m_drawPoints; }
    void setDrawPoints(const QString &value) { m_drawPoints = value; }
    const QString &drawCircles() const { return m_drawCircles; }
    void setDrawCircles(const QString &value) { m_drawCircles = value; }
    const QString &circleToPoint() const { return m_circleToPoint; }
    void setCircleToPoint(const QString &value) { m_circleToPoint = value; }
    const QString &circleToCircle() const { return m_circleToCircle; }
    void setCircleToCircle(const QString &value) { m_circleToCircle = value; }
    const QString &rotatePoints() const { return m_rotatePoints; }
    void setRotatePoints(const QString &value) { m_rotatePoints = value; }
    const QString &colors() const { return m_colors; }
    void setColors(const QString &value) { m_colors = value; }
    bool use4gons() const { return m_use4gons; }
    void setUse4gons(bool value) { m_use4gons = value; }

    static constexpr qint32 streamVersion = 1;
    // A solid of more is refused: each vertex and element is projected and depth-sorted
    // on every paint, and these keep a paint well under a second.
    static constexpr int maximumPoints = 10000;
    static constexpr int maximumElements = 10000; // polygons (six per cube) and groups
    // Larger coordinates and axis factors are refused: the page maps them to pixels.
    static constexpr double maximumMagnitude = 1e6;

private:
    friend void writeDescription(QDataStream &stream, const Kw3DObjectDescription &description);
    friend bool readDescription(QDataStream &stream, Kw3DObjectDescription &description);

    QString m_guid;
    QString m_displayName;
    double m_axisFactor = 0.0;
    QString m_points;
    QString m_circles;
    QString m_drawCubes;
    QString m_drawPolygons;
    QString m_drawLines;
    QString m_drawPoints;
    QString m_drawCircles;
    QString m_circleToPoint;
    QString m_circleToCircle;
    QString m_rotatePoints;
    QString m_colors;
    bool m_use4gons = false;
};

// Version 1, then the fields; a version of 0 or below holds nothing more.
void writeDescription(QDataStream &stream, const Kw3DObjectDescription &description);
bool readDescription(QDataStream &stream, Kw3DObjectDescription &description);
