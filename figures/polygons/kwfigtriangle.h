#pragma once

#include "figures/polygons/kwfigquadrilateral.h"
#include "figures/polygons/kwgrtriangle.h"

// The triangle figures: A, B, C are control points 0, 1, 2. The free triangle keeps
// every vertex free; the constrained ones recompute C from A and B after every change.
// The embedded KwGRTriangle measures the triangle and is its geometry description.
class KwFigTriangleBase : public KwFigure
{
    Q_OBJECT

public:
    explicit KwFigTriangleBase(int type = 0);
    ~KwFigTriangleBase() override;

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) override;
    KwUndoRec *makeUndoCopy() override;
    QString variableValue(const QString &name) const override;
    void copyStyleRecord(KwEditData *to, const KwEditData *from) override;
    KwEditData *cloneStyleRecord() const override;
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
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    int variableCount() const { return 11; }
    QString variableName(int i) const;
    // The edge dialog for the edge under point (none away from the edges); 0.
    virtual int showProperties(const QPoint &point);
    void edgeLines(QVector<GADLine> &lines, int k) const;
    void assign(const KwFigTriangleBase &other);
    // Recomputes C from A and B; false for the classes that leave C free.
    virtual bool keepShape() { return false; }

    KwGRTriangle &triangle() { return m_Triangle; }
    KwEditDataFixedEdges *triangleData() const { return m_TriData; }

    int constrainedVertex() const { return m_ConstrainedVertex; }

protected:
    // C from A, B and the current C, in page coordinates; the current C when free.
    virtual KwVector constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const;
    bool keepConstrainedShape();
    // The edge within the selection tolerance of point, the last one found; -1 for none.
    int edgeAt(const QPoint &point) const;

    KwEditDataFixedEdges *m_TriData;
    KwGRTriangle m_Triangle;
    int m_ConstrainedVertex = -1;
};

class KwFigTriangle : public KwFigTriangleBase
{
    Q_OBJECT
public:
    explicit KwFigTriangle(int type = 30);
    KwUndoRec *makeUndoCopy() override;
    // The triangle solver dialog, with the style of the edge under point.
    int showProperties(const QPoint &point) override;
    void assign(const KwFigTriangle &other) { KwFigTriangleBase::assign(other); }
};

// The constrained triangles: each recomputes C from A and B by its own rule.
class KwFigTriangleIso : public KwFigTriangleBase
{
    Q_OBJECT
public:
    explicit KwFigTriangleIso(int type = 31);
    KwUndoRec *makeUndoCopy() override;
    bool keepShape() override;
    QString shortTemplate() const override;
    void assign(const KwFigTriangleIso &other) { KwFigTriangleBase::assign(other); }

protected:
    KwVector constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const override;
};

class KwFigTriangleIso2 : public KwFigTriangleBase
{
    Q_OBJECT
public:
    explicit KwFigTriangleIso2(int type = 32);
    KwUndoRec *makeUndoCopy() override;
    bool keepShape() override;
    QString shortTemplate() const override;
    void assign(const KwFigTriangleIso2 &other) { KwFigTriangleBase::assign(other); }

protected:
    KwVector constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const override;
};

class KwFigTriangleEqui : public KwFigTriangleBase
{
    Q_OBJECT
public:
    explicit KwFigTriangleEqui(int type = 33);
    KwUndoRec *makeUndoCopy() override;
    bool keepShape() override;
    QString shortTemplate() const override;
    void assign(const KwFigTriangleEqui &other) { KwFigTriangleBase::assign(other); }

protected:
    KwVector constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const override;
};

class KwFigTriangleRight : public KwFigTriangleBase
{
    Q_OBJECT
public:
    explicit KwFigTriangleRight(int type = 34);
    KwUndoRec *makeUndoCopy() override;
    bool keepShape() override;
    QString shortTemplate() const override;
    void assign(const KwFigTriangleRight &other) { KwFigTriangleBase::assign(other); }

protected:
    KwVector constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const override;
};

class KwFigTriangleRight2 : public KwFigTriangleBase
{
    Q_OBJECT
public:
    explicit KwFigTriangleRight2(int type = 35);
    KwUndoRec *makeUndoCopy() override;
    bool keepShape() override;
    QString shortTemplate() const override;
    void assign(const KwFigTriangleRight2 &other) { KwFigTriangleBase::assign(other); }

protected:
    KwVector constrainedC(const KwVector &a, const KwVector &b, const KwVector &c) const override;
};

#define KW_TRIANGLE_UNDO(T) \
    template <> \
    class KwUndoEdit<T> : public KwFamilyUndoEdit<T> \
    { \
    public: \
        using KwFamilyUndoEdit::KwFamilyUndoEdit; \
    };
KW_TRIANGLE_UNDO(KwFigTriangleBase)
KW_TRIANGLE_UNDO(KwFigTriangle)
KW_TRIANGLE_UNDO(KwFigTriangleIso)
KW_TRIANGLE_UNDO(KwFigTriangleIso2)
KW_TRIANGLE_UNDO(KwFigTriangleEqui)
KW_TRIANGLE_UNDO(KwFigTriangleRight)
KW_TRIANGLE_UNDO(KwFigTriangleRight2)
#undef KW_TRIANGLE_UNDO

void registerTriangleFigures();
