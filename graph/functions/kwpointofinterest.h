#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPointF>
#include <QtCore/QString>

class KwOptionPOI;

// One remarkable point of a function graph: an intercept, turning point, inflection,
// asymptote or crossing found by the functions and the graph, a point picked on a curve
// or the plane, or the anchor of an overlay. Annotations remember the point they hang on
// as its text form ("POI4") and ask the graph to bring it up to date. A plain value.
struct KwPointOfInterest
{
    // The point in graph coordinates; for the polar kinds 14 and 36 x holds the angle (in
    // the plane's angle unit) and y the radius; for kind 29 y holds the intercept.
    KwVector position;
    // Further places some finders keep; a root search keeps its bracket in extraPoint1
    // (x the low end, y the high end), narrowed as far as it searched. Never stored.
    KwVector extraPoint1;
    KwVector extraPoint2;
    // position on the widget when the point was made or last brought up to date.
    QPointF screenPoint;
    int type = 0;
    // The function the point belongs to (or the overlay's function), and the second
    // function of a crossing or of an integral between two curves; -1 none.
    int fn = -1;
    int fn2 = -1;
    // Crossings: the sample segment of the owning function the crossing lies in, and the
    // sort key of the walk around a single inequation's region.
    int segmentIndex = -1;
    int auxIndex = -1;
    // Identity inside its list: the index in the graph's crossings (kind 8), the
    // overlay's index (overlay kinds), the finder's own number otherwise.
    int id = -1;
    // Overlay kinds: the overlay's own key (KwGraphOverlay::key), which finds it again
    // whatever its index has become; 0 for none (other kinds, texts of older files).
    int key = 0;
    bool regionVertex = false;
    bool flag2 = false;
    bool onEquation = false;
    // Crossings: how many of the two functions are boundary records of region shading.
    int boundaryCount = -1;
    // The slope of an oblique asymptote (kind 29), the value of kinds 30 and 37, or the
    // parameter of a point on a parametric curve.
    double parameter = 0.0;
    // A root already refined by the searches; not copied into texts.
    bool done = false;

    // "*PST*:POI4;px:..;py:..;type:..;fn:..;fn2:..;id:..;parameter:..", and ";key:.."
    // after them when the point has a key.
    QString writeText() const;
    // Takes position, type, fn, fn2, id, parameter and key from a "POI4" text; any other text
    // leaves the point as it is. A missing number reads as the empty value; a missing or
    // unreadable whole number keeps the field's default.
    void readText(const QString &text);
    // The name of the kind; kind 13 is named only when planeNamed is set.
    QString kindName(bool planeNamed) const;
    // The display text of the point by kind: angleSystem 0 degrees, 1 radians, 2
    // gradians; asFraction writes exact fractions where a number is one. options is
    // passed by every caller and not read.
    QString coordinatesText(const KwOptionPOI *options, int angleSystem, bool asFraction,
                            int decimals) const;

    // Ascending by kind, for stable sorting of point lists.
    static bool lessByKind(const KwPointOfInterest &a, const KwPointOfInterest &b)
    {
        return a.type < b.type;
    }
};
