#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/polygons/kwfigquadrilateral.h"
#include "figures/polygons/kwgrtriangle.h"

// The triangles' style record: three edge styles.
class KwEditDataTriangle : public KwEditDataFixedEdges
{
public:
    KwEditDataTriangle() : KwEditDataFixedEdges(3) {}
};

// The triangle figures: A, B, C are control points 0, 1, 2. The free triangle keeps
// every vertex free; the constrained ones recompute C from A and B after every change.
// The embedded KwGRTriangle measures the triangle and is its geometry description.
class KwFigTriangleBase : public KwFamilyFigure<KwFigTriangleBase, KwEditDataTriangle>
{
    Q_OBJECT

public:
    explicit KwFigTriangleBase(int type = 0);

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    // Complete at the third click.
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    // The derived vertex the user may move only along its constraint shows orange.
    QColor controlPointColor(int index) const override;
    // No vertex is the other end of another: a vertex that hangs on a guide stays where
    // it is when its neighbour is dragged.
    KwVector oppositePoint(int) const override { return GADBase::noPoint(); }
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    int variableCount() const { return 11; }
    QString variableName(int i) const;
    // The properties name the edge under the point they were asked at (none away from
    // the edges: the constrained triangles then open nothing); from the properties icon
    // the first edge's middle stands for it.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    QPoint propertiesPoint() const;
    // The edge within the selection tolerance of point, the last one found; -1 for none.
    int edgeAt(const QPoint &point) const;
    // Edge 0 = A to B, 1 = B to C, 2 = C to A as numbered line candidates; all when k is
    // -1, else only edge k.
    void edgeLines(GADCandidateList &candidates, int k);
    // The edges, for snapping and for the links and angle marks that name an edge; the
    // whole triangle for a number that names no edge.
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    void assign(const KwFigTriangleBase &other);
    // Recomputes C from A and B; false for the classes that leave C free.
    virtual bool keepShape() { return false; }

    KwGRTriangle &triangle() { return m_Triangle; }

    int constrainedVertex() const { return m_ConstrainedVertex; }

protected:
    // C from A, B and the current C, in page coordinates; the current C when free.
    virtual KwVector constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const;
    bool keepConstrainedShape();

    KwGRTriangle m_Triangle;
    int m_ConstrainedVertex = -1;
};

// The free triangle (type 30): every vertex stays free.
class KwFigTriangle : public KwFigTriangleBase
{
    Q_OBJECT
public:
    // Its properties are the triangle solver dialog, with the style of the edge under
    // the point.
    explicit KwFigTriangle(int type = 30);
    // The properties dialog its kind's row names (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
};

// The constrained triangles (types 31 to 35): one class, whose kinds are the rows of its
// rule table (kwfigtriangle.cpp). Each row recomputes C from A and B by its own rule, and
// names the class name its figures carry ("KwFigTriangleIso" ...), their short
// template and their tool.
class KwFigTriangleConstrained : public KwFigTriangleBase
{
    Q_OBJECT
public:
    struct Rule;

    // The row of the type; the first row's (the isosceles triangle on its base) for a type
    // that has none.
    explicit KwFigTriangleConstrained(int type);
    bool keepShape() override;
    QString shortTemplate() const override;

protected:
    KwVector constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const override;

private:
    const Rule *m_Rule;
};

void registerTriangleFigures();
