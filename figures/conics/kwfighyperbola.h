#pragma once

#include "figures/conics/kwfigconicsectionbase.h"

// The hyperbola drawn from the rectangle whose diagonals are its asymptotes (type 77),
// with its conjugate: CP0 a corner, CP1 the next corner along the transverse axis, CP2
// the corner opposite CP0, CP3 the one opposite CP1, and CP4 the extent point on the
// diagonal CP0-CP2, whose distance L from CP2 is how far asymptotes, axes and
// directrices reach beyond the corners. A rectangle with a side of zero length has no
// hyperbola: nothing is computed, drawn or measured.
class KwFigHyperbola : public KwFigConicSectionBase
{
    Q_OBJECT

public:
    KwFigHyperbola();

    bool constrainControlPoints(int index) override;
    // 0 "$focus1" ... 13 "$eccentricity2".
    QString variableName(int index) const override;
    int variableCount() const override { return 14; }

    QString variableValue(const QString &name) const override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // Extent length of a new hyperbola.
    static constexpr double initialExtent = 2000.0;

    // Whether the rectangle holds a hyperbola (no side of zero length), as last solved.
    bool isValid() const { return m_Valid; }
    // What the last solve computed, in drawing units: the semi-axes a and b, the focal
    // distance c, the two eccentricities, the centre, the asymptotes' ends (A1-A2,
    // B1-B2) and the first axis's. Of the points by branch, 0 and 1 are the main
    // hyperbola's, 2 and 3 the conjugate's.
    double a() const { return m_A; }
    double b() const { return m_B; }
    double c() const { return m_C; }
    double e1() const { return m_E1; }
    double e2() const { return m_E2; }
    KwVector centre() const { return m_Centre; }
    KwVector a1() const { return m_A1; }
    KwVector a2() const { return m_A2; }
    KwVector b1() const { return m_B1; }
    KwVector b2() const { return m_B2; }
    KwVector axis1End(int end) const { return m_Axis1[end]; }
    KwVector vertexAt(int branch) const { return m_Vertices[branch]; }
    KwVector focusAt(int branch) const { return m_Foci[branch]; }
    KwVector directrixFootAt(int branch) const { return m_DirectrixFeet[branch]; }
    KwVector directrixEndAt(int branch, int end) const { return m_Directrices[branch][end]; }
    // The focal radius the main branches are traced to.
    double mainEnd() const { return m_MainEnd; }

protected:
    void solve() override;
    // The four branches shown, main then conjugate.
    void traceBranches() override;

private:
    // Computed by UpdateGeometryInfo, in drawing units. Index 0 and 1 are the main
    // hyperbola's two branches, 2 and 3 the conjugate's.
    bool m_Valid = false;
    double m_A = 0.0, m_B = 0.0, m_C = 0.0;
    double m_E1 = 0.0, m_E2 = 0.0;
    KwVector m_Centre;
    KwVector m_ExtentVector, m_CrossExtentVector;
    KwVector m_A1, m_A2, m_B1, m_B2;
    KwVector m_Axis1[2], m_Axis2[2];
    KwVector m_Vertices[4];
    KwVector m_Foci[4];
    KwVector m_DirectrixFeet[4];
    KwVector m_Directrices[4][2];
    KwVector m_Offsets[4];
    KwVector m_Differences[6];
    double m_MainStart = 0.0, m_MainEnd = 0.0, m_ConjugateStart = 0.0, m_ConjugateEnd = 0.0;
};
