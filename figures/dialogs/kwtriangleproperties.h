#pragma once

#include "figures/polygons/kwgrtriangle.h"

#include "foundation/widgets/kwcheckeddialog.h"

class KwEditDataTriangle;
class KwLineMidCombo;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

// "Triangle Properties": the three angles and three sides of a general triangle. The
// user clears them ("Reset") or keeps them and types any three; each finished field is
// solved at once, the solved values fill the other fields, and a field the user did not
// enter is locked while one triangle is found. On OK the figure takes the solved
// triangle, vertex A staying put. Lengths show in the measuring unit of the settings.
// The style of the edge the dialog was opened on is edited beside it.
class KwTriangleProperties : public KwCheckedDialog
{
    Q_OBJECT

public:
    explicit KwTriangleProperties(QWidget *parent = nullptr);
    // QDialog's destructor hides the dialog, and a field losing the focus then finishes
    // its editing: the fields are cut off first, while the solver still exists.
    ~KwTriangleProperties() override;

    // -1 (no edge was clicked), or the edge whose style the edge group edits.
    void setEdgeIndex(int edge) { m_Edge = edge; }
    int edgeIndex() const { return m_Edge; }
    // The solver takes the vertices A, B and C (its sides entered); the edge group shows
    // the record's style of the edge.
    void load(const KwEditDataTriangle &record, const KwVector &a, const KwVector &b,
              const KwVector &c);
    // The edge group into the record's style of the edge.
    void save(KwEditDataTriangle &record) const;
    // When exactly one triangle was found: its vertices B and C laid out from a, which
    // becomes vertex A, in the directions of the vertices loaded.
    bool placeSolution(const KwVector &a, KwVector *b, KwVector *c);
    // The six measures into the fields: solved ones when a triangle was found.
    void showValues();

    const KwGRTriangle &solver() const { return m_Solver; }
    // Display units per hundredth of a millimetre, as last shown.
    double lengthFactor() const { return m_LengthFactor; }

public slots:
    void spinCoordinates();
    void resetTriangle();
    void updateTriangle();
    void updatea();
    void updateb();
    void updatec();
    void updateA();
    void updateB();
    void updateC();

private:
    // A field finished: its number is entered (0, not entered, when it reads as none).
    void enter(int measure, bool length);

    KwGRTriangle m_Solver;
    bool m_Filling = false;
    double m_LengthFactor = 1.0;
    int m_Edge = -1;
    // Angles A, B, C, then sides a, b, c, in the solver's measure order.
    QLineEdit *m_Fields[6];
    KwLineMidCombo *m_MidArrow;
    QSlider *m_MidSize;
    QCheckBox *m_Reverse;
};
