#pragma once

#include "figures/polygons/kwgrtriangle.h"

#include <QtWidgets/QDialog>

class KwEdgeStyle;
class KwFigTriangleBase;
class KwLineMidCombo;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

// The triangle solver: the user types any three of the eleven measures, the solver names
// the case and computes the rest, and on OK the solved triangle is laid out from vertex A.
// The style of the edge the dialog was opened on is edited beside it.
class KwTriangleProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwTriangleProperties(QWidget *parent = nullptr);

    // -1: no edge.
    void setSelectedEdge(int edge) { m_Edge = edge; }
    void fill(KwFigTriangleBase &figure);
    // B and C from the solution when it is unique, and the selected edge's style.
    void writeBack(KwFigTriangleBase &figure);

    KwGRTriangle &triangle() { return m_Triangle; }
    QString report() const;

public slots:
    // The typed measures are solved.
    void update();
    // The measures of the drawn triangle again.
    void reset();
    // Every per-vertex measure moves one vertex on.
    void rotate();

private:
    void showMeasures();
    void takeInputs();

    KwGRTriangle m_Triangle;
    KwVector m_Drawn[3];
    int m_Edge = -1;
    QLineEdit *m_Fields[KwGRTriangle::MeasureCount];
    QLabel *m_Report;
    KwLineMidCombo *m_MidArrow;
    QSlider *m_MidSize;
    QCheckBox *m_Reverse;
};
