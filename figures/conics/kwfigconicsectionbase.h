#pragma once

#include "figures/conics/kweditdataconicsection.h"
#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadpolyline.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

class GADLine;

// The parabola given its vertex and a point on its axis (type 75): CP0 the vertex, CP1
// the axis point (the drawn length of the axis and the half-length of the directrix),
// CP2 the focus, kept on the axis. Also the base of the parabola given focus and
// directrix and of the hyperbola: the style record, the traced curve, the polyline
// description the drawing fills, the handle drawing, the hit test and the dialog.
class KwFigConicSectionBase : public KwFamilyFigure<KwFigConicSectionBase, KwEditDataConicSection>
{
    Q_OBJECT

public:
    KwFigConicSectionBase();

    virtual void assign(const KwFigConicSectionBase &other);
    // Keeps the focus on the axis after point index moved; true.
    virtual bool constrainControlPoints(int index);
    // 0 "$directrix", 1 "$vertex", 2 "$focus"; empty for any other index.
    virtual QString variableName(int index) const;
    virtual int variableCount() const { return 3; }

    // Traces one branch by the focus-directrix construction: for focal radii from
    // startRadius up to endRadius in 500 steps, the two points at that distance from the
    // focus and at that distance / e from the directrix, the first prepended and the
    // second appended, so the branch runs from one side of the axis round the vertex to
    // the other. Every fifth point, in page units, goes to the description. Returns the
    // number of points.
    int sampleBranch(QVector<QPointF> &points, GADPolyLine &description,
                     const KwVector &directrixStart, const KwVector &directrixEnd,
                     const KwVector &focus, double e, double startRadius, double endRadius) const;

    QString variableValue(const QString &name) const override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The directrix and the line of symmetry as working lines.
    void drawHandles(QPainter *painter, double zoom) const override;
    QRect extent(int flag) const override;
    // On one of the traced branches, each an open polyline.
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    // The conic solved from the points, then its branches traced (the description too).
    void UpdateGeometryInfo() override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // What the last solve and trace computed (UpdateGeometryInfo), in drawing units.
    double eccentricity() const { return m_Eccentricity; }
    KwVector focus() const { return m_Focus; }
    KwVector vertex() const { return m_Vertex; }
    KwVector directrixFoot() const { return m_DirectrixFoot; }
    KwVector directrixEnd(int end) const { return m_DirectrixEnds[end]; }
    KwVector symmetryEnd(int end) const { return m_SymmetryEnds[end]; }
    KwVector vertexVector() const { return m_VertexVector; }
    KwVector crossVector() const { return m_CrossVector; }
    // The branch traced last, every branch traced in drawing order, and the
    // description (every fifth point of the branches, in page units).
    const QVector<QPointF> &curve() const { return m_Curve; }
    const QVector<QVector<QPointF>> &branches() const { return m_Branches; }
    const GADPolyLine &polyLine() const { return m_PolyLine; }

protected:
    // For this and the derived constructors: point count and type, with the style
    // record loaded from the "ConicSections" defaults.
    void setUp(int points, int type);
    KwVector pagePoint(int i) const;
    void setPagePoint(int i, const KwVector &p);
    KwVector drawingPoint(int i) const;
    static void freeLink(KwControlPoint &point);
    // The point in the user's unit: drawing units times the scale.
    QString pointValue(const KwVector &p) const;
    // Opens the conic dialog with the named parts hidden; the geometry is recomputed
    // whether or not OK was chosen.
    // The conic from the points, in drawing units.
    virtual void solve();
    // Traces the branches shown into m_Branches and the description.
    virtual void traceBranches();
    void keepBranch(const QVector<QPointF> &points);
    // Draws one traced branch with its end arrows.
    void drawBranch(QPainter *painter, const QVector<QPointF> &points) const;

    // What the classes' solve and traceBranches compute, kept for their drawing and
    // measures.
    GADPolyLine m_PolyLine;
    // Drawing positions of the branch traced last.
    QVector<QPointF> m_Curve;
    // Every branch traced, in drawing order: what is drawn and hit.
    QVector<QVector<QPointF>> m_Branches;
    // The focus distance recorded by ModifyCP before each move (the hyperbola keeps its
    // extent length here).
    double m_StoredLength = 0.0;
    bool m_ParabolaReady = false;
    bool m_HyperbolaReady = false;

    // Computed by UpdateGeometryInfo, in drawing units.
    double m_Eccentricity = 1.0;
    KwVector m_Focus, m_Vertex, m_DirectrixFoot;
    KwVector m_DirectrixEnds[2];
    KwVector m_SymmetryEnds[2];
    KwVector m_FocusVector, m_VertexVector, m_HalfFocusVector, m_AxisVector, m_CrossVector;
    // The focal radii between which the curve is traced.
    double m_StartRadius = 0.0;
    double m_EndRadius = 0.0;
};
