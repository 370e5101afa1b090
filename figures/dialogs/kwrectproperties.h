#pragma once

#include <QtWidgets/QDialog>

class KwEditDataRect;
class KwLineMidCombo;
class QCheckBox;
class QSlider;
class QSpinBox;

// "Rectangle Properties": the mark of one edge (style, size, direction) and the grid of
// rows and columns. It edits a style record only through fill and store.
class KwRectProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwRectProperties(QWidget *parent = nullptr);

    // Edge indexes other than 0 to 3 mean edge 0; a null record is skipped.
    void fill(const KwEditDataRect *record, int edgeIndex);
    void store(KwEditDataRect *record, int edgeIndex) const;

    KwLineMidCombo *markBox() const { return m_mark; }
    QSlider *sizeSlider() const { return m_size; }
    QCheckBox *reverseBox() const { return m_reverse; }
    QCheckBox *gridBox() const { return m_grid; }
    QSpinBox *rowsBox() const { return m_rows; }
    QSpinBox *columnsBox() const { return m_columns; }

private:
    KwLineMidCombo *m_mark;
    QSlider *m_size;
    QCheckBox *m_reverse;
    QCheckBox *m_grid;
    QSpinBox *m_rows;
    QSpinBox *m_columns;
};
