#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

class KwOptionPlane5;
class QPainter;

// The coordinate system of a triangle (ternary) graph: an equilateral triangle fitted
// into a rectangle, with vertex A at the top, B bottom right and C bottom left, a grid
// at every tenth of each component, scales 0 to 100 along the sides, the component
// titles and an arrow beside each side in the direction its component grows.
class KwTriAxes2
{
public:
    KwTriAxes2() = default;
    virtual ~KwTriAxes2() = default;

    // options must outlive the drawing; it is not copied. Returns 0.
    int layout(const QRect &rect, const KwOptionPlane5 *options, QPainter *painter);
    // The screen point of a data point with parts a, b and c (any scale: only their
    // shares count). Parts that sum to 0 have no point: (emptyValue, emptyValue).
    KwVector toScreen(double a, double b, double c) const;
    void draw(QPainter *painter) const;

    const KwOptionPlane5 *options = nullptr;
    QString titleA;
    QString titleB;
    QString titleC;
    int side = 0; // pixels
    QPoint corner; // vertex C
    QRect frame;
};
