#pragma once

#include "figures/family/kwfamilyundoedit.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadpolygon.h"
#include "figures/polygons/kweditdatapolygon.h"

#include "shell/undo/kwundoedit.h"

// The style record of the quadrilaterals (and triangles): a fixed number of edge styles
// written without a count after version 2.
class KwEditDataFixedEdges : public KwEditDataPolygon
{
public:
    explicit KwEditDataFixedEdges(int edges = 4);

    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream) override;
    bool readVersion4(QDataStream &stream) override;
    bool readVersion3(QDataStream &stream) override;
    // "edge[0]", "edge[1]" ... the edge styles' text forms.
    void exchangeValues(KwRecord &record, int mode) override;

    int edgeCount() const { return m_Count; }

private:
    bool readLegacyFixed(QDataStream &stream);
    int m_Count;
};

using KwEditDataQuadrilateral = KwEditDataFixedEdges;

// The special quadrilaterals: vertices A, B, C, D are control points 0 to 3; each class
// derives or constrains one vertex so the shape stays what it is named while any free
// vertex is dragged.
class KwFigQuadrilateralBase : public KwFigure
{
    Q_OBJECT

public:
    explicit KwFigQuadrilateralBase(int type = 0);
    ~KwFigQuadrilateralBase() override;

    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) override;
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
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    // The derived vertex the user may move only along its constraint shows orange.
    QColor controlPointColor(int index) const override;

    int variableCount() const { return 8; }
    // The edge dialog for the edge under point; 0.
    int showProperties(const QPoint &point);
    void edgeLines(QVector<GADLine> &lines, int k) const;
    void assign(const KwFigQuadrilateralBase &other);
    // Recomputes the derived or constrained vertex from the others.
    virtual void keepShape() {}

    KwEditDataQuadrilateral *quadData() const { return m_QuadData; }
    GADPolygon *polygon() const { return m_Polygon; }

    int constrainedVertex() const { return m_ConstrainedVertex; }

protected:
    // Keeps the shape from the third point on (from index 2; kite by axis and trapezium
    // also later).
    virtual bool keepsShapeWhilePlacing() const { return m_CurrentCP == 2; }
    // Vertex i in stored coordinates; writing goes through storeVertex.
    KwVector vertex(int i);
    void storeVertex(int i, const KwVector &p);

    KwEditDataQuadrilateral *m_QuadData;
    GADPolygon *m_Polygon;
    int m_ConstrainedVertex = -1;
};

class KwFigParallelogram : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigParallelogram(int type = 15);
    KwUndoRec *makeUndoCopy() override;
    void keepShape() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void assign(const KwFigParallelogram &other) { KwFigQuadrilateralBase::assign(other); }
};

class KwFigRhombus : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigRhombus(int type = 16);
    KwUndoRec *makeUndoCopy() override;
    void keepShape() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void assign(const KwFigRhombus &other) { KwFigQuadrilateralBase::assign(other); }
};

class KwFigKite : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigKite(int type = 17);
    KwUndoRec *makeUndoCopy() override;
    void keepShape() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void assign(const KwFigKite &other) { KwFigQuadrilateralBase::assign(other); }
};

// The kite by its axis: A, C and D are placed, B is D's mirror image in AC.
class KwFigKite2 : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigKite2(int type = 18);
    KwUndoRec *makeUndoCopy() override;
    void keepShape() override;
    bool creationClick() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void assign(const KwFigKite2 &other) { KwFigQuadrilateralBase::assign(other); }

protected:
    bool keepsShapeWhilePlacing() const override { return m_CurrentCP >= 2; }
};

class KwFigTrapezium : public KwFigQuadrilateralBase
{
    Q_OBJECT
public:
    explicit KwFigTrapezium(int type = 19);
    KwUndoRec *makeUndoCopy() override;
    void keepShape() override;
    bool creationClick() override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void assign(const KwFigTrapezium &other) { KwFigQuadrilateralBase::assign(other); }

protected:
    bool keepsShapeWhilePlacing() const override { return m_CurrentCP >= 2; }
};

#define KW_QUAD_UNDO(T) \
    template <> \
    class KwUndoEdit<T> : public KwFamilyUndoEdit<T> \
    { \
    public: \
        using KwFamilyUndoEdit::KwFamilyUndoEdit; \
    };
KW_QUAD_UNDO(KwFigQuadrilateralBase)
KW_QUAD_UNDO(KwFigParallelogram)
KW_QUAD_UNDO(KwFigRhombus)
KW_QUAD_UNDO(KwFigKite)
KW_QUAD_UNDO(KwFigKite2)
KW_QUAD_UNDO(KwFigTrapezium)
#undef KW_QUAD_UNDO

void registerQuadrilateralFigures();
