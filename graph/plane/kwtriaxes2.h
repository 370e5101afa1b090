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

    const KwOptionPlane5 *options() const { return m_options; }
    void setOptions(const KwOptionPlane5 *options) { m_options = options; }
    const QString &titleA() const { return m_titleA; }
    void setTitleA(const QString &titleA) { m_titleA = titleA; }
    const QString &titleB() const { return m_titleB; }
    void setTitleB(const QString &titleB) { m_titleB = titleB; }
    const QString &titleC() const { return m_titleC; }
    void setTitleC(const QString &titleC) { m_titleC = titleC; }
    // pixels
    int side() const { return m_side; }
    void setSide(int side) { m_side = side; }
    // vertex C
    const QPoint &corner() const { return m_corner; }
    void setCorner(const QPoint &corner) { m_corner = corner; }
    const QRect &frame() const { return m_frame; }
    void setFrame(const QRect &frame) { m_frame = frame; }

private:
    const KwOptionPlane5 *m_options = nullptr;
    QString m_titleA;
    QString m_titleB;
    QString m_titleC;
    int m_side = 0;
    QPoint m_corner;
    QRect m_frame;
};
