#pragma once

#include "figures/objects3d/kw3dobjectdescription.h"

#include "figures/gad/gadattractedpoint.h"
#include "graph/space/kw3delementlist.h"

#include "foundation/geometry/kwvector3d.h"
#include "foundation/pen/kwpenbrush.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPolygonF>

class Kw3DElement;
class Kw3DLine;
class Kw3DUFPolygonBase;
class KwSpace3D;
class QDataStream;

// A solid built from a Kw3DObjectDescription: centred vertices and the shape lists, and
// one user format (pen, brush, "used" flag in the style number) per element. Elements
// are numbered polygons, circle groups, cones, frustums, line groups, point groups. On
// every draw it turns itself into 3-D elements of the figure's space, whose depth order
// alone hides what lies behind (kw3dobject_elements.cpp, _silhouettes.cpp), and it
// answers picking and vertex dragging from the last generation (_picking.cpp).
class Kw3DObject : public KwFileBase
{
public:
    struct Polygon
    {
        QVector<KwVector3D> corners;
        int colourIndex = 0;
    };
    struct Circle
    {
        KwVector3D centre;
        KwVector3D p1;
        KwVector3D p2;
    };
    struct IndexGroup
    {
        QVector<int> indices;
        int colourIndex = 0;
    };
    struct Cone
    {
        Circle base;
        KwVector3D apex;
        int colourIndex = 0;
    };
    struct Frustum
    {
        Circle a;
        Circle b;
        int colourIndex = 0;
    };

    Kw3DObject();
    Kw3DObject(const Kw3DObject &other);
    Kw3DObject &operator=(const Kw3DObject &other);

    // The groups of a shape text, each split at "," with empty parts kept.
    static QVector<QStringList> splitGroups(const QString &text);
    // A part as an index: truncated toward zero; unreadable or out of range is -1.
    static int indexPart(const QString &part);
    // A part beginning with "#" as a colour index (-1 when unreadable); false when the
    // part is no colour part.
    static bool colourPart(const QString &part, int *index);

    // False, with an empty solid, when the description has a problem() (the reason is
    // kept in buildProblem()); the description is kept either way.
    bool build(Kw3DObjectDescription description);
    const QString &buildProblem() const { return m_buildProblem; }
    int elementCount() const;
    void clearUserFormats();

    KwPenBrush selectedFormat() const;
    QColor selectedFillColor() const;
    Qt::BrushStyle selectedFillStyle() const;
    QColor selectedLineColor() const;
    QString selectedLineThickness() const;
    Qt::PenStyle selectedLineStyle() const;
    void setSelectedFormat(const KwPenBrush &format);
    void setSelectedFillColor(const QColor &colour);
    void setSelectedFillStyle(Qt::BrushStyle style);
    void setSelectedFillAlpha(int alpha);
    void setSelectedLineColor(const QColor &colour);
    void setSelectedLineThickness(const QString &thickness);
    void setSelectedLineStyle(Qt::PenStyle style);

    // "sourceObjectDescription", "listSize", "pen<i>", "brush<i>", "used<i>". The lists
    // are not stored: the owner builds them again from the description.
    void exchangeValues(KwRecord &record, int mode) override;

    // --- Element generation (kw3dobject_elements.cpp)
    void generateElements(QList<Kw3DElement *> &out, KwSpace3D *space, const KwPen &pen,
                          const QBrush &brush, int drawStyle, bool showHiddenLines,
                          const QVector<QColor> &palette);
    void addFaces(QList<Kw3DElement *> &out, KwSpace3D *space, const KwPen &pen,
                  const QBrush &brush, int drawStyle, const QVector<QColor> &palette);
    void addEdgeLines(QList<Kw3DElement *> &out, KwSpace3D *space, const KwPen &pen,
                      bool hiddenOverlay);
    void addCircles(KwSpace3D *space, int drawStyle, const QBrush &brush,
                    const QVector<QColor> &palette, const KwPen &pen, bool hiddenOverlay,
                    bool noFill, QList<Kw3DElement *> &out);
    void addLines(KwSpace3D *space, int drawStyle, const QVector<QColor> &palette,
                  const KwPen &pen, QList<Kw3DElement *> &out);
    void addPointMarks(KwSpace3D *space, int drawStyle, const QVector<QColor> &palette,
                       const KwPen &pen, QList<Kw3DElement *> &out);
    void applyElementFormat(int drawStyle, KwSpace3D *space, Kw3DUFPolygonBase *element,
                            const QBrush &brush, const QVector<QColor> &palette,
                            const KwPenBrush &format, const KwPen &pen) const;
    KwPenBrush polygonFormat(int i) const { return formatAt(i); }
    KwPenBrush circleFormat(int i) const;
    KwPenBrush coneFormat(int i) const;
    KwPenBrush frustumFormat(int i) const;
    KwPenBrush lineFormat(int i) const;
    KwPenBrush pointMarkFormat(int i) const;
    // Drops every edge that repeats an earlier kept edge's screen ends, each kept edge
    // taking at most one later copy: a hash of the ends, linear in the edges.
    static void removeDuplicateEdges(QList<Kw3DElement *> &edges);
    // The same by the pairwise scan; the reference the hashed scan is checked against.
    static void removeDuplicateEdgesPairwise(QList<Kw3DElement *> &edges);

    // --- Silhouettes of cones, cylinders and frustums (kw3dobject_silhouettes.cpp)
    void addCones(KwSpace3D *space, int drawStyle, const QBrush &brush,
                  const QVector<QColor> &palette, const KwPen &pen, bool hiddenOverlay,
                  bool noFill, QList<Kw3DElement *> &out);
    void addFrustums(KwSpace3D *space, int drawStyle, const QBrush &brush,
                     const QVector<QColor> &palette, const KwPen &pen, bool hiddenOverlay,
                     bool noFill, QList<Kw3DElement *> &out);
    static void circleOutline(KwSpace3D *space, QVector<KwVector3D> &outline, int &index1,
                              int &index2, const KwVector3D &centre, const KwVector3D &point1,
                              const KwVector3D &point2, const KwVector3D &towards, int n);
    static void coneBaseOutline(KwSpace3D *space, QVector<KwVector3D> &outline, int &index1,
                                int &index2, const KwVector3D &centre,
                                const KwVector3D &point1, const KwVector3D &point2,
                                const KwVector3D &towards, int n);
    static void findCommonTangents(const QVector<KwVector3D> &outlineA,
                                   const QVector<KwVector3D> &outlineB, QPolygonF &polygonA,
                                   QPolygonF &polygonB, int &a1, int &a2, int &b1, int &b2,
                                   bool &aInsideB, bool &bInsideA);

    // --- Picking, vertex dragging and snapping (kw3dobject_picking.cpp)
    int elementAt(QPoint point) const;
    int nearestVertex(KwSpace3D *space, QPoint point) const;
    // point and the projections are measured in units of 1 / fineness of the space's
    // pixels: a step of the search moves a vertex by less than a pixel, which whole
    // pixels would not see.
    void turnVertexTowards(KwSpace3D *space, int vertex, QPoint point, double fineness = 1.0);
    bool isVertexCloser(QPoint &projected, KwSpace3D *space, int vertex, QPointF &offset,
                        QPoint point, double &best, bool &improved, double fineness = 1.0) const;
    // The vertices as "Vertex" points, each projected and multiplied by scale (the
    // figure's drawing units to page units).
    void addVertexSnapPoints(GADAttractedPointArray &points, int level, KwSpace3D *space,
                             double scale = 1.0) const;

    // What the last build and generation left, and the selection.
    int selectedElement() const { return m_selectedElement; }
    void setSelectedElement(int value) { m_selectedElement = value; }
    double maxX() const { return m_maxX; }
    double maxY() const { return m_maxY; }
    double maxZ() const { return m_maxZ; }
    double minX() const { return m_minX; }
    double minY() const { return m_minY; }
    double minZ() const { return m_minZ; }
    double axisFactor() const { return m_axisFactor; }
    const Kw3DObjectDescription &sourceObjectDescription() const { return m_sourceObjectDescription; }
    const QVector<KwPenBrush> &elementFormats() const { return m_elementFormats; }
    void setElementFormat(int index, const KwPenBrush &format) { m_elementFormats[index] = format; }
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int value) { m_drawStyle = value; }
    const QVector<KwVector3D> &points() const { return m_points; }
    // Moves one vertex of the built solid.
    void setPoint(int index, const KwVector3D &point) { m_points[index] = point; }
    const QVector<QColor> &colors() const { return m_colors; }
    const QVector<Polygon> &polygons() const { return m_polygons; }
    const QVector<Circle> &circles() const { return m_circles; }
    const QVector<IndexGroup> &circleGroups() const { return m_circleGroups; }
    const QVector<Cone> &cones() const { return m_cones; }
    const QVector<Frustum> &frustums() const { return m_frustums; }
    const QVector<IndexGroup> &pointGroups() const { return m_pointGroups; }
    const QVector<IndexGroup> &lineGroups() const { return m_lineGroups; }
    const Kw3DElementList &pickList() const { return m_pickList; }
    const Kw3DElementList &backList() const { return m_backList; }

    static constexpr qint32 streamVersion = 2;

private:
    friend void write3DObject(QDataStream &stream, const Kw3DObject &object);
    friend bool read3DObject(QDataStream &stream, Kw3DObject &object);

    int m_selectedElement = -1;
    double m_maxX = 0.0;
    double m_maxY = 0.0;
    double m_maxZ = 0.0;
    double m_minX = 0.0;
    double m_minY = 0.0;
    double m_minZ = 0.0;
    double m_axisFactor = 0.0;
    Kw3DObjectDescription m_sourceObjectDescription;
    QVector<KwPenBrush> m_elementFormats;
    int m_drawStyle = 0;
    QVector<KwVector3D> m_points;
    QVector<QColor> m_colors;
    QVector<Polygon> m_polygons;
    QVector<Circle> m_circles;
    QVector<IndexGroup> m_circleGroups;
    QVector<Cone> m_cones;
    QVector<Frustum> m_frustums;
    QVector<IndexGroup> m_pointGroups;
    QVector<IndexGroup> m_lineGroups;
    // The last generation's elements; they belong to the space and go when it clears
    // them, which empties both lists.
    Kw3DElementList m_pickList;
    Kw3DElementList m_backList;

    KwPenBrush formatAt(int index) const;
    QString m_buildProblem;
    // The drawn element of the selected index, when the last generation was solid.
    const Kw3DElement *selectedDrawn() const;
    bool selectionValid() const;
    // The stored format when used, else the drawn element's; false when neither.
    bool selectedSource(KwPenBrush *out) const;
    void buildPoints(const Kw3DObjectDescription &d);
    void buildPolygons(const Kw3DObjectDescription &d);
    void buildCircles(const Kw3DObjectDescription &d);
    void buildColours(const Kw3DObjectDescription &d);
    void buildCones(const Kw3DObjectDescription &d);
    void buildFrustums(const Kw3DObjectDescription &d);
    void buildCircleGroups(const Kw3DObjectDescription &d);
    void buildLineGroups(const Kw3DObjectDescription &d);
    void buildPointGroups(const Kw3DObjectDescription &d);
    void buildCubes(const Kw3DObjectDescription &d);
};

void write3DObject(QDataStream &stream, const Kw3DObject &object);
// Version 2 (and 1, without the "used" flags); the counts are checked against the bytes
// left. False, with the object as it was, when the block cannot be read whole.
bool read3DObject(QDataStream &stream, Kw3DObject &object);
