#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadpolygon.h"
#include "figures/polygons/kweditdatapolygon.h"

// The style record of the quadrilaterals (and triangles): a fixed number of edge styles
// written without a count after version 2.
class KwEditDataFixedEdges : public KwEditDataPolygon
{
public:
    explicit KwEditDataFixedEdges(int edges = 4);

    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // "edge[0]", "edge[1]" ... the edge styles' text forms.
    void exchangeValues(KwRecord &record, int mode) override;

    int edgeCount() const { return m_Count; }

private:
    bool readLegacyFixed(QDataStream &stream, const KwFileVersion &fileVersion);
    int m_Count;
};

using KwEditDataQuadrilateral = KwEditDataFixedEdges;

// The special quadrilaterals: vertices A, B, C, D are control points 0 to 3; each class
// derives or constrains one vertex so the shape stays what it is named while any free
// vertex is dragged.
class KwFigQuadrilateralBase
    : public KwFamilyFigure<KwFigQuadrilateralBase, KwEditDataQuadrilateral>
{
    Q_OBJECT

public:
    explicit KwFigQuadrilateralBase(int type = 0);
    ~KwFigQuadrilateralBase() override;

    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    // The derived vertex the user may move only along its constraint shows orange.
    QColor controlPointColor(int index) const override;
    // No vertex is the other end of another: a vertex that hangs on a guide stays where
    // it is when its neighbour is dragged.
    KwVector oppositePoint(int) const override { return GADBase::noPoint(); }

    int variableCount() const { return 8; }
    // The properties are the edge dialog for the edge under the point; from the
    // properties icon, as for a point away from every edge (the first edge).
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The edge under point, the last one found; the first edge away from every one.
    int edgeAt(const QPoint &point) const;
    // Edges A-B, B-C, C-D, D-A (numbers 0 to 3) as line candidates; all when k is -1,
    // else only edge k.
    void edgeLines(GADCandidateList &candidates, int k);
    // The edges, for snapping and for the links and angle marks that name an edge; the
    // whole outline for a number that names no edge.
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    void assign(const KwFigQuadrilateralBase &other);
    // Recomputes the derived or constrained vertex from the others.
    virtual void keepShape() {}

    GADPolygon *polygon() const { return m_Polygon; }

    int constrainedVertex() const { return m_ConstrainedVertex; }

protected:
    // Keeps the shape from the third point on (from index 2; kite by axis and trapezium
    // also later).
    virtual bool keepsShapeWhilePlacing() const { return currentControlPoint() == 2; }
    // Vertex i in stored coordinates; writing goes through storeVertex.
    KwVector vertex(int i);
    void storeVertex(int i, const KwVector &p);

    GADPolygon *m_Polygon;
    int m_ConstrainedVertex = -1;
};

class KwFigParallelogram : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigParallelogram(int type = 15);
    void keepShape() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
};

class KwFigRhombus : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigRhombus(int type = 16);
    void keepShape() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
};

class KwFigKite : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigKite(int type = 17);
    void keepShape() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
};

// The kite by its axis: A, C and D are placed, B is D's mirror image in AC.
class KwFigKite2 : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigKite2(int type = 18);
    void keepShape() override;
    bool creationClick() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

protected:
    bool keepsShapeWhilePlacing() const override { return currentControlPoint() >= 2; }
};

class KwFigTrapezium : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigTrapezium(int type = 19);
    void keepShape() override;
    bool creationClick() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

protected:
    bool keepsShapeWhilePlacing() const override { return currentControlPoint() >= 2; }
};

void registerQuadrilateralFigures();
