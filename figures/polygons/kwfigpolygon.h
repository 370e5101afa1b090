#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadpolygon.h"
#include "figures/polygons/kweditdatapolygon.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

// The free polygon: a closed, filled outline through vertices placed click by click, a
// mark in the middle of every edge, vertices added and removed through the edge dialog,
// and measurement variables. Vertex i is control point i for i below controlPointCount();
// after creation the array holds one entry more (the dropped provisional vertex).
class KwFigPolygon : public KwFamilyFigure<KwFigPolygon, KwEditDataPolygon>
{
    Q_OBJECT

public:
    // The current index never passes this.
    static constexpr int lastVertexIndex = 999;
    // From this many vertices on the polygon offers no edge lines.
    static constexpr int edgeLineLimit = 20;

    explicit KwFigPolygon(int type = 36);
    ~KwFigPolygon() override;

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    // Adds the provisional next vertex; never ends the creation by itself.
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    int complexityCount() const override;
    // No vertex is the other end of another: a vertex that hangs on a guide stays where
    // it is when its neighbour is dragged.
    KwVector oppositePoint(int) const override { return GADBase::noPoint(); }

    // Vertex count plus 4, at most 13.
    virtual int variableCount() const;
    virtual QString variableName(int index) const;
    // The properties are the edge dialog for the edge nearest to the point they were
    // asked at (page units); from the properties icon, as for a point away from every edge.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // "Polygon" and the perimeter, area and angle sum; the region and the regular polygons
    // give the same.
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    // Aims the dialog's vertex button at point: the vertex on it (*onVertex) and the edge
    // nearest to it with the place a vertex added goes; away from every edge the first
    // edge and its middle. The edge, -1 when the polygon has no edge.
    int aimVertexEdit(const QPoint &point, bool *onVertex);
    // Each edge through the group rectangle as a numbered line candidate (the edge from
    // vertex i is number i); all when k is -1, else only edge k. None from edgeLineLimit
    // vertices on.
    virtual void edgeLines(GADCandidateList &candidates, int k);
    // The edges, for snapping and for the links and angle marks that name an edge; a
    // polygon without edge lines offers its whole outline, as it does for a number that
    // names no edge.
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    // The point at parameter along edge, truncated, at points[count]; count + 1 below 9999.
    void buildParameterList(QPoint *points, int &count, int edge, KwParameter parameter) const;
    // Pen, brush, thickness, edge styles (not the lock flag), control points and counts.
    void assign(const KwFigPolygon &other);

    GADPolygon *polygon() const { return m_Polygon; }
    int selectedVertex() const { return m_SelectedVertex; }
    QPointF insertionPoint() const { return m_InsertionPoint; }

public slots:
    void addPoint();
    void deleteVertex();

protected:
    GADPolygon *m_Polygon;
    int m_SelectedVertex = -1;
    QPointF m_InsertionPoint;
    // The edge the properties were opened on; a vertex added goes after its start.
    int m_InsertEdge = -1;
};

// A polygon-shaped filled outline (the shaded regions of the Venn diagrams). It draws like
// a polygon but has no shape: no snapping, hit test, edges or measurements.
class KwFigRegion : public KwFamilyFigure<KwFigRegion, KwEditDataPolygon, KwFigPolygon>
{
    Q_OBJECT

public:
    explicit KwFigRegion(int type = 66);
    ~KwFigRegion() override;

    KwEditData *cloneStyleRecord() const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void UpdateGeometryInfo() override;
    void edgeLines(GADCandidateList &candidates, int k) override;
    void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                               int complexity) override;
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;

protected:
    // Through the record's copy(), not its assign: copies and undo take the lock too.
    void copyStyleRecord(KwEditData *to, const KwEditData *from) override;

private:
    GADBase m_NoShape;
};

void registerPolygonFigures();
