#pragma once

#include "equation/options/kweoptions.h"
#include "foundation/geometry/kwvector3d.h"
#include "foundation/pen/kwpen.h"
#include "foundation/pen/kwpenbrush.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtGui/QPolygon>
#include <QtGui/QPolygonF>

class KwSpace3D;
class QPainter;

// A flat primitive of a 3-D view, already in screen coordinates, with the depth the
// space sorts by (larger is nearer). Made and owned by a KwSpace3D: holders keep plain
// pointers that die when the space clears its elements.
class Kw3DElement
{
public:
    explicit Kw3DElement(int kind) : kind(kind) {}
    virtual ~Kw3DElement();
    virtual void draw(QPainter *painter) const = 0;
    // As draw, on a device that leaves a clip undrawn (an SVG file): lines and shapes are
    // cut at clip (painter coordinates) as a clip would cut them; texts, arrows and marks,
    // which stand inside the view, are drawn whole.
    virtual void drawCut(QPainter *painter, const QRectF &clip) const { draw(painter); }

    double depth = 0.0;
    double auxiliary = 0.0; // free for the producer; the space never reads it
    int kind = 0;
    int group = -1;
};

class Kw3DElementUserFormatted : public Kw3DElement
{
public:
    explicit Kw3DElementUserFormatted(int kind);
    virtual bool hitTest(QPoint point) const;

    int extra = 0;
    KwPenBrush format;
    bool highlighted = false;
    QString name;
};

// Base of the two polygon kinds, filled alike through pushPoint.
class Kw3DUFPolygonBase : public Kw3DElementUserFormatted
{
public:
    using Kw3DElementUserFormatted::Kw3DElementUserFormatted;
    bool hitTest(QPoint point) const override;
    virtual QPolygon outline() const = 0;
    virtual void pushPoint(QPoint point) = 0;

    bool dotted = false;
    bool highlighted = false;
};

class Kw3DLine : public Kw3DElementUserFormatted
{
public:
    Kw3DLine() : Kw3DElementUserFormatted(0) {}
    void draw(QPainter *painter) const override;
    void drawCut(QPainter *painter, const QRectF &clip) const override;
    bool hitTest(QPoint point) const override;

    bool setEnds(KwSpace3D *space, const KwVector3D &a, const KwVector3D &b, const KwPen &pen,
                 bool dotted);
    bool setScreenEnds(QPointF start, double depthStart, QPointF end, double depthEnd,
                       const KwPen &pen, bool dotted);
    // Same kind and the same two screen ends, in either order.
    bool sameSegment(const Kw3DLine &other) const;

    QPointF start;
    QPointF end;
};

class Kw3DPolygon : public Kw3DUFPolygonBase
{
public:
    Kw3DPolygon() : Kw3DUFPolygonBase(1) {}
    void draw(QPainter *painter) const override;
    void drawCut(QPainter *painter, const QRectF &clip) const override;
    QPolygon outline() const override { return points; }
    void pushPoint(QPoint point) override { points.append(point); }
    void addPolygon(const QPolygonF &polygon);

    QPoint marker;
    bool showMarker = false;
    QPolygon points;
};

class Kw3DSurfacePolygon : public Kw3DElement
{
public:
    Kw3DSurfacePolygon() : Kw3DElement(2) {}
    Kw3DSurfacePolygon(const Kw3DSurfacePolygon &) = default;
    Kw3DSurfacePolygon &operator=(const Kw3DSurfacePolygon &) = default;
    void draw(QPainter *painter) const override;
    void drawCut(QPainter *painter, const QRectF &clip) const override;
    void addCorner(QPoint corner);
    QPolygon outline() const;

    static constexpr int maxCorners = 5;
    QPoint corners[maxCorners];
    qint8 cornerCount = 0;
    double edgeWidth = 0.1;
    QColor fillColor;
    QColor edgeColor;
    KwVector3D anchor;
    bool seamFlags[maxCorners] = {false, false, false, false, false};
    bool highlighted = false;
    bool hasUndefinedCorner = false;
};

class Kw3DText : public Kw3DElement
{
public:
    Kw3DText() : Kw3DElement(3) {}
    void draw(QPainter *painter) const override;
    bool setAt(QPointF screen, double depth, const QString &text, const QFont &font,
               const QColor &color);

    QPointF position;
    QFont font;
    QColor color;
    QString text;
    int alignment = 132; // centred both ways
};

class Kw3DEquation : public Kw3DElement
{
public:
    Kw3DEquation() : Kw3DElement(4) {}
    void draw(QPainter *painter) const override;
    virtual void refresh() {}
    bool setAt(QPointF screen, double depth, const QString &text, const KwEOptions &options);

    QPointF position;
    KwEOptions options;
    QString text;
};

class Kw3DArrow : public Kw3DElement
{
public:
    Kw3DArrow() : Kw3DElement(5) {}
    void draw(QPainter *painter) const override;
    bool setEnds(KwSpace3D *space, const KwVector3D &head, const KwVector3D &from,
                 const QPen &pen, int style, int size);

    QPointF head; // where the head is drawn
    QPointF from; // the point it points away from
    QPen pen;
    int style = 0;
    int size = 0;
};

class Kw3DPolyLine : public Kw3DElementUserFormatted
{
public:
    Kw3DPolyLine() : Kw3DElementUserFormatted(6) {}
    Kw3DPolyLine(const Kw3DPolyLine &) = default;
    Kw3DPolyLine &operator=(const Kw3DPolyLine &) = default;
    void draw(QPainter *painter) const override;
    void drawCut(QPainter *painter, const QRectF &clip) const override;
    virtual void refresh() {}
    // Dropped when 200 points are held or x is not a number.
    void addPoint(QPointF point);

    static constexpr int maxPoints = 200;
    QPointF points[maxPoints];
    int pointCount = 0;
};

class Kw3DPoint : public Kw3DElementUserFormatted
{
public:
    Kw3DPoint() : Kw3DElementUserFormatted(7) {}
    void draw(QPainter *painter) const override;
    // label -1: a plain mark, else the number drawn in its place.
    bool setPosition(KwSpace3D *space, const KwVector3D &p, const KwPen &pen, int style,
                     int size, int label);

    QPointF position;
    int style = 0;
    int size = 0;
    int label = -1;
};

class Kw3DFourgon : public Kw3DUFPolygonBase
{
public:
    Kw3DFourgon() : Kw3DUFPolygonBase(8) {}
    void draw(QPainter *painter) const override;
    void drawCut(QPainter *painter, const QRectF &clip) const override;
    QPolygon outline() const override;
    void pushPoint(QPoint point) override;

    qint8 cornerCount = 0;
    QPoint corners[4];
};

// Ascending depth, in place; not stable (elements of equal depth keep no set order).
void sortElementsByDepth(QList<Kw3DElement *>::iterator first,
                         QList<Kw3DElement *>::iterator last);
