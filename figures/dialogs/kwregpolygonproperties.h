#pragma once

#include <QtWidgets/QDialog>

class KwEdgeStyle;
class KwLineMidCombo;
class QCheckBox;
class QLineEdit;
class QSlider;

// "Regular Polygon Properties": one side's mark, the number of sides, and whether the
// mark goes on every side. The figure reads "allSides" after exec.
class KwRegPolygonProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwRegPolygonProperties(QWidget *parent = nullptr);

    // Null arguments are skipped.
    void fill(const KwEdgeStyle *style, const int *sides);
    // With the set-as-default request the side count goes to "RegPoly"/"Sides".
    void readBack(KwEdgeStyle *style, int *sides);
    bool applyToAllSides() const;

public slots:
    void setAsDefault() { m_defaultRequested = true; }

private:
    KwLineMidCombo *m_midArrow;
    QSlider *m_midSize;
    QCheckBox *m_reverse;
    QLineEdit *m_sides;
    QCheckBox *m_allSides;
    bool m_defaultRequested = false;
};
