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

    QString guid;
    QString displayName;
    double axisFactor = 0.0;
    QString points;
    QString circles;
    QString drawCubes;
    QString drawPolygons;
    QString drawLines;
    QString drawPoints;
    QString drawCircles;
    QString circleToPoint;
    QString circleToCircle;
    QString rotatePoints;
    QString colors;
    bool use4gons = false;

    static constexpr qint32 streamVersion = 1;
    // A solid of more is refused: each vertex and element is projected and depth-sorted
    // on every paint, and these keep a paint well under a second.
    static constexpr int maximumPoints = 10000;
    static constexpr int maximumElements = 10000; // polygons (six per cube) and groups
    // Larger coordinates and axis factors are refused: the page maps them to pixels.
    static constexpr double maximumMagnitude = 1e6;
};

// Version 1, then the fields; a version of 0 or below holds nothing more.
void writeDescription(QDataStream &stream, const Kw3DObjectDescription &description);
bool readDescription(QDataStream &stream, Kw3DObjectDescription &description);
