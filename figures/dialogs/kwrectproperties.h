#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataRect;
class KwLineMidCombo;
class QCheckBox;
class QSlider;
class QSpinBox;

// "Rectangle Properties": the grid of rows and columns, and the mark of one edge (style,
// size, direction). It has no Set As Default.
class KwRectProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwRectProperties(QWidget *parent = nullptr);

    // Edge indexes other than 0 to 3 mean edge 0; a null record is skipped.
    void load(const KwEditDataRect *record, int edgeIndex);
    void save(KwEditDataRect *record, int edgeIndex) const;

private:
    QCheckBox *m_showGrid;
    QSpinBox *m_rows;
    QSpinBox *m_columns;
    KwLineMidCombo *m_midArrow;
    QSlider *m_midSize;
    QCheckBox *m_reverse;
};
