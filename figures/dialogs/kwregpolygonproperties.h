#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEdgeStyle;
class KwLineMidCombo;
class QCheckBox;
class QLineEdit;
class QSlider;

// "Regular Polygon Properties": one side's mark, whether it goes on every side, and the
// number of sides. Its Set As Default keeps the number of sides alone, in "RegPoly".
class KwRegPolygonProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwRegPolygonProperties(QWidget *parent = nullptr);

    // Null arguments are skipped.
    void load(const KwEdgeStyle *style, const int *sides);
    // With the set-as-default request the side count goes to "RegPoly"/"Sides"; without
    // a side count the request stays.
    void save(KwEdgeStyle *style, int *sides);
    bool applyToAllSides() const;

private:
    KwLineMidCombo *m_midArrow;
    QSlider *m_midSize;
    QCheckBox *m_reverse;
    QCheckBox *m_allSides;
    QLineEdit *m_sides;
};
