/*
 * Declares the picture elements that a 3-D view sorts by depth and paints. A producer gets an
 * element of a given kind and fills it through its setters with screen positions and a depth,
 * after which painting needs no further projection. The plain base carries depth, kind and group;
 * a second layer adds an editable format, highlighting, a name and hit testing, and the polygon
 * layer a common way to add corners. Surface polygons, texts, equations and arrows stay on the
 * plain base with fields of their own.
 */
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
    explicit Kw3DElement(int kind) : m_kind(kind) {}
    virtual ~Kw3DElement();
    virtual void draw(QPainter *painter) const = 0;
    // As draw, on a device that leaves a clip undrawn (an SVG file): lines and shapes are
    // cut at clip (painter coordinates) as a clip would cut them; texts, arrows and marks,
    // which stand inside the view, are drawn whole.
    virtual void drawCut(QPainter *painter, const QRectF &clip) const { draw(painter); }

    double depth() const { return m_depth; }
    // Replaces the depth a setter worked out, until the next such setter call.
    void setDepth(double depth) { m_depth = depth; }
    // free for the producer; the space never reads it
    double auxiliary() const { return m_auxiliary; }
    int kind() const { return m_kind; }
    // Changes the number only; the object's class stays what it was.
    void setKind(int kind) { m_kind = kind; }
    int group() const { return m_group; }
    void setGroup(int group) { m_group = group; }

protected:
    // The sort key: the line, text, equation and arrow setters store four times the projected
    // depth here.
    double m_depth = 0.0;
    double m_auxiliary = 0.0;
    // Each class passes its own fixed number, from 0 for Kw3DLine to 8 for Kw3DFourgon. The axis
    // code asks the space for an element by this number and casts the result to the matching
    // class, so the two must stay in step.
    int m_kind = 0;
    int m_group = -1;
};

// Element whose look can be set from outside through a KwPenBrush. It cannot be hit unless a
// subclass overrides hitTest, as lines and the polygon kinds do.
class Kw3DElementUserFormatted : public Kw3DElement
{
public:
    explicit Kw3DElementUserFormatted(int kind);
    virtual bool hitTest(QPoint point) const;

    int extra() const { return m_extra; }
    void setExtra(int extra) { m_extra = extra; }
    const KwPenBrush &format() const { return m_format; }
    void setFormat(const KwPenBrush &format) { m_format = format; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

protected:
    int m_extra = 0;
    KwPenBrush m_format;
    // Lines draw wider while this is set; the stored format is not touched, so clearing the flag
    // brings the old width back. Polylines and points do not look at it.
    bool m_highlighted = false;
    QString m_name;
};

// Base of the two polygon kinds, filled alike through pushPoint.
class Kw3DUFPolygonBase : public Kw3DElementUserFormatted
{
public:
    using Kw3DElementUserFormatted::Kw3DElementUserFormatted;
    // Works on outline(), so a subclass gets hit testing by supplying its corners.
    bool hitTest(QPoint point) const override;
    virtual QPolygon outline() const = 0;
    // Adds the next corner in drawing order; Kw3DFourgon ignores pushes beyond its four, while
    // Kw3DPolygon sets no limit.
    virtual void pushPoint(QPoint point) = 0;

    bool isDotted() const { return m_dotted; }
    void setDotted(bool dotted) { m_dotted = dotted; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

protected:
    // Applied over the pen style at drawing time, so it survives setFormat; a line instead writes
    // the dotted style into its format.
    bool m_dotted = false;
    bool m_highlighted = false;
};

// One straight piece between two screen points. It has a single depth for its whole length, which
// is why the axis code hands over a long line as several pieces.
class Kw3DLine : public Kw3DElementUserFormatted
{
public:
    Kw3DLine() : Kw3DElementUserFormatted(0) {}
    void draw(QPainter *painter) const override;
    void drawCut(QPainter *painter, const QRectF &clip) const override;
    bool hitTest(QPoint point) const override;

    // Takes ends in space coordinates and projects them; setScreenEnds is for ends already
    // projected, such as tick marks offset by pixels.
    bool setEnds(KwSpace3D *space, const KwVector3D &a, const KwVector3D &b, const KwPen &pen,
                 bool dotted);
    bool setScreenEnds(QPointF start, double depthStart, QPointF end, double depthEnd,
                       const KwPen &pen, bool dotted);
    // Same kind and the same two screen ends, in either order.
    bool sameSegment(const Kw3DLine &other) const;

    const QPointF &start() const { return m_start; }
    // Moves the screen point only; the depth stays as it was.
    void setStart(const QPointF &start) { m_start = start; }
    const QPointF &end() const { return m_end; }

protected:
    QPointF m_start;
    QPointF m_end;
};

// Polygon with a growing list of whole-pixel corners and an optional marker drawn over it.
class Kw3DPolygon : public Kw3DUFPolygonBase
{
public:
    Kw3DPolygon() : Kw3DUFPolygonBase(1) {}
    void draw(QPainter *painter) const override;
    void drawCut(QPainter *painter, const QRectF &clip) const override;
    QPolygon outline() const override { return m_points; }
    void pushPoint(QPoint point) override { m_points.append(point); }
    // Adds rounded corners after those already held, where setPoints replaces them.
    void addPolygon(const QPolygonF &polygon);

    const QPoint &marker() const { return m_marker; }
    void setMarker(const QPoint &marker) { m_marker = marker; }
    bool showMarker() const { return m_showMarker; }
    void setShowMarker(bool showMarker) { m_showMarker = showMarker; }
    const QPolygon &points() const { return m_points; }
    void setPoints(const QPolygon &points) { m_points = points; }

protected:
    QPoint m_marker;
    bool m_showMarker = false;
    QPolygon m_points;
};

// Small filled patch with its colours and edge width held directly. Its corners sit in a fixed
// array inside the object, so copying a patch copies them and needs no separate point buffer.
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
    // Only the first cornerCount() entries are used; addCorner fills them in order.
    QPoint corners[maxCorners];
    qint8 cornerCount() const { return m_cornerCount; }
    void setCornerCount(qint8 cornerCount) { m_cornerCount = cornerCount; }
    double edgeWidth() const { return m_edgeWidth; }
    void setEdgeWidth(double edgeWidth) { m_edgeWidth = edgeWidth; }
    const QColor &fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &fillColor) { m_fillColor = fillColor; }
    const QColor &edgeColor() const { return m_edgeColor; }
    void setEdgeColor(const QColor &edgeColor) { m_edgeColor = edgeColor; }
    const KwVector3D &anchor() const { return m_anchor; }
    void setAnchor(const KwVector3D &anchor) { m_anchor = anchor; }
    bool seamFlags[maxCorners] = {false, false, false, false, false};
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool hasUndefinedCorner() const { return m_hasUndefinedCorner; }
    void setHasUndefinedCorner(bool hasUndefinedCorner)
    {
        m_hasUndefinedCorner = hasUndefinedCorner;
    }

protected:
    qint8 m_cornerCount = 0;
    // Goes to the pen as its width; while the patch is highlighted, a fixed 4 is used instead.
    double m_edgeWidth = 0.1;
    QColor m_fillColor;
    QColor m_edgeColor;
    KwVector3D m_anchor;
    bool m_highlighted = false;
    bool m_hasUndefinedCorner = false;
};

// Plain text at a screen point, painted unrotated. setAt also sets the depth; the single setters
// leave it alone.
class Kw3DText : public Kw3DElement
{
public:
    Kw3DText() : Kw3DElement(3) {}
    void draw(QPainter *painter) const override;
    bool setAt(QPointF screen, double depth, const QString &text, const QFont &font,
               const QColor &color);

    const QPointF &position() const { return m_position; }
    void setPosition(const QPointF &position) { m_position = position; }
    const QFont &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    // centred both ways
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment) { m_alignment = alignment; }

protected:
    QPointF m_position;
    QFont m_font;
    QColor m_color;
    QString m_text;
    // Qt::AlignHCenter (4) plus Qt::AlignVCenter (128).
    int m_alignment = 132;
};

// Text laid out afresh by KwEquationEngine at each draw, centred on its screen point.
class Kw3DEquation : public Kw3DElement
{
public:
    Kw3DEquation() : Kw3DElement(4) {}
    void draw(QPainter *painter) const override;
    virtual void refresh() {}
    bool setAt(QPointF screen, double depth, const QString &text, const KwEOptions &options);

    const QPointF &position() const { return m_position; }
    void setPosition(const QPointF &position) { m_position = position; }
    const KwEOptions &options() const { return m_options; }
    void setOptions(const KwEOptions &options) { m_options = options; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

protected:
    QPointF m_position;
    KwEOptions m_options;
    QString m_text;
};

// Arrow head whose direction comes from a second point; that point does not enter the depth.
class Kw3DArrow : public Kw3DElement
{
public:
    Kw3DArrow() : Kw3DElement(5) {}
    void draw(QPainter *painter) const override;
    bool setEnds(KwSpace3D *space, const KwVector3D &head, const KwVector3D &from,
                 const QPen &pen, int style, int size);

    // where the head is drawn
    const QPointF &head() const { return m_head; }
    // the point it points away from
    const QPointF &from() const { return m_from; }
    const QPen &pen() const { return m_pen; }
    void setPen(const QPen &pen) { m_pen = pen; }
    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }

protected:
    QPointF m_head;
    QPointF m_from;
    QPen m_pen;
    int m_style = 0;
    int m_size = 0;
};

// Open chain of points in a fixed array, which makes the object large but lets a point be added
// without allocating. Adding points sets no depth, so it stays 0 until setDepth is called.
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
    int pointCount() const { return m_pointCount; }
    void setPointCount(int pointCount) { m_pointCount = pointCount; }

protected:
    int m_pointCount = 0;
};

class Kw3DPoint : public Kw3DElementUserFormatted
{
public:
    Kw3DPoint() : Kw3DElementUserFormatted(7) {}
    void draw(QPainter *painter) const override;
    // label -1: a plain mark, else the number drawn in its place.
    bool setPosition(KwSpace3D *space, const KwVector3D &p, const KwPen &pen, int style,
                     int size, int label);

    const QPointF &position() const { return m_position; }
    void setPosition(const QPointF &position) { m_position = position; }
    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    int label() const { return m_label; }
    void setLabel(int label) { m_label = label; }

protected:
    QPointF m_position;
    int m_style = 0;
    int m_size = 0;
    // Zero and above is drawn as a number, so 0 is a real label and not the empty state.
    int m_label = -1;
};

// Polygon of at most four corners in a fixed array, drawn and hit like Kw3DPolygon but without a
// marker.
class Kw3DFourgon : public Kw3DUFPolygonBase
{
public:
    Kw3DFourgon() : Kw3DUFPolygonBase(8) {}
    void draw(QPainter *painter) const override;
    void drawCut(QPainter *painter, const QRectF &clip) const override;
    QPolygon outline() const override;
    void pushPoint(QPoint point) override;

    qint8 cornerCount() const { return m_cornerCount; }
    void setCornerCount(qint8 cornerCount) { m_cornerCount = cornerCount; }
    QPoint corners[4];

protected:
    qint8 m_cornerCount = 0;
};

// Ascending depth, in place; not stable (elements of equal depth keep no set order).
void sortElementsByDepth(QList<Kw3DElement *>::iterator first,
                         QList<Kw3DElement *>::iterator last);
