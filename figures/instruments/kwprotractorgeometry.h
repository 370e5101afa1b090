#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QVector>
#include <QtGui/QPolygonF>

class GADRectangle;
class QPainter;
class QRect;

// The frame both protractors draw in: centre M, base direction d (length r) and u, d
// turned a quarter turn anticlockwise on the screen. An angle phi runs from d towards u.
struct KwProtractorFrame
{
    KwProtractorFrame() = default;
    KwProtractorFrame(const KwVector &centre, const KwVector &end);

    KwVector at(double radiusFraction, double degrees) const;
    // The unit direction at degrees.
    KwVector direction(double degrees) const;
    // Points on the circle of radius fraction from one angle to another (degrees), fine
    // enough to look smooth: about one point per two pixels of arc.
    QPolygonF arc(double radiusFraction, double fromDegrees, double toDegrees) const;
    // The text rotation (degrees, clockwise on the screen) that stands a number upright
    // with its top away from the centre along the direction at degrees.
    double textAngle(double degrees) const;
    // Whether p lies within tolerance of the segment a-b.
    static bool nearSegment(const KwVector &p, const KwVector &a, const KwVector &b,
                            double tolerance);
    // The extent of a protractor by its hit frame (kept in page units): mode 1 in page
    // units, mode 0 in drawing units at scale, other modes none.
    static QRect hitExtent(const GADRectangle &hit, double scale, int mode);

    KwVector m;
    KwVector d;
    KwVector u;
    double r = 0.0;
};

// Draws text by drawRotatedText with its bottom edge centred on the anchor.
void drawProtractorNumber(QPainter *painter, const KwVector &anchor, const QString &text,
                          double angle);
