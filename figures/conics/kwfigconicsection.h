#pragma once

#include "figures/conics/kweditdataconicsection.h"
#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadline.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

// The general conic (type 74) from a directrix, a focus and a vertex, as taught: CP0 and
// CP1 end the directrix, CP2 is the focus, CP3 the vertex, whose place between the
// directrix midpoint and the focus sets the eccentricity, and CP4 the size handle on the
// line through CP1 perpendicular to the directrix. Its description is the directrix.
// The curve is traced by the focus-directrix construction (kwfigconicsection_draw.cpp).
class KwFigConicSection : public KwFamilyFigure<KwFigConicSection, KwEditDataConicSection>
{
    Q_OBJECT

public:
    enum class Kind { None, Ellipse, Parabola, Hyperbola };

    KwFigConicSection();

    virtual void assign(const KwFigConicSection &other);
    // Moves the points that depend on point index so that the construction stays
    // valid (see the .cpp); always true.
    virtual bool constrainControlPoints(int index);

    // The directrix (0), CP1 -> focus (1) and focus -> CP0 (2); -1 offers all three.
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    // No dialog: answers 0.
    int editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int mode,
                       bool preview) override;
    bool hasPropertiesDialog() const override { return true; }
    void drawHandles(QPainter *painter, double zoom) const override;
    QRect extent(int flag) const override;
    // On the directrix, or on the traced curve as an open polyline.
    bool Near(const KwVector &p, double tolerance) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    // The conic solved from the points, then its curve traced.
    void UpdateGeometryInfo() override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // A stored conic is complete: reading sets the creation counter past its clicks.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void exchangeValues(KwRecord &record, int mode) override;

    Kind kind() const { return m_Kind; }
    // What the last UpdateGeometryInfo computed, in drawing units: the vertex parameter
    // (the vertex's place between the directrix midpoint and the focus), the
    // eccentricity, the foci and vertices (the second ones of an ellipse or a
    // hyperbola), the centre, the second directrix's ends, the axes' lengths and the
    // asymptotes (two lines, each by two points).
    double ratio() const { return m_Ratio; }
    double eccentricity() const { return m_Eccentricity; }
    KwVector focus() const { return m_Focus; }
    KwVector vertex() const { return m_Vertex; }
    KwVector focus2() const { return m_Focus2; }
    KwVector vertex2() const { return m_Vertex2; }
    KwVector centre() const { return m_Centre; }
    KwVector directrix2End(int end) const { return m_Directrix2[end]; }
    double major() const { return m_Major; }
    double minor() const { return m_Minor; }
    KwVector asymptotePoint(int index) const { return m_Asymptotes[index]; }
    // The traced curve from the vertex outwards, and a hyperbola's second branch.
    const QVector<QPointF> &curve() const { return m_Curve; }
    const QVector<QPointF> &secondBranch() const { return m_SecondBranch; }
    // The snapped vertex parameters: the rectangular hyperbola's and the parabola's.
    static constexpr double rectangularRatio = 0.4142136;

private:
    void solveConic();
    void traceCurve();
    KwVector pagePoint(int i) const;
    void setPagePoint(int i, const KwVector &p);
    void markComplete(bool ok);
    static void freeLink(KwControlPoint &point);

    GADLine m_Directrix;
    // Drawing positions of the curve traced from the vertex outwards (and of the second
    // branch of a hyperbola), traced at every change.
    QVector<QPointF> m_Curve;
    QVector<QPointF> m_SecondBranch;

    // Computed by UpdateGeometryInfo, in drawing units (control-point positions).
    Kind m_Kind = Kind::None;
    double m_Ratio = 0.0;
    double m_Eccentricity = 0.0;
    KwVector m_M, m_D, m_W, m_S, m_K, m_R;
    KwVector m_F0, m_F1, m_Focus, m_Vertex;
    KwVector m_Vertex2, m_Focus2, m_Centre;
    KwVector m_Directrix2[2];
    KwVector m_Symmetry[2];
    double m_Major = 0.0;
    double m_Minor = 0.0;
    KwVector m_MajorVector, m_MinorVector;
    KwVector m_CoVertex[2];
    KwVector m_VertexMarks[4];
    KwVector m_Axes[4];
    KwVector m_Asymptotes[4];

    // Recorded by ModifyCP before each move: the focus distance and the size length.
    double m_FocusDistance = 1000.0;
    double m_SizeLength = 1000.0;
    // Where the focus was before the move, for a focus move the axis refuses, and on
    // which side of the directrix (1 along its normal, -1 against it).
    KwVector m_FocusBefore;
    double m_FocusSide = 1.0;
};
