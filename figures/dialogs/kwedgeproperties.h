#pragma once

#include <QtWidgets/QDialog>

class KwEdgeStyle;
class KwLineMidCombo;
class QCheckBox;
class QDialogButtonBox;
class QPushButton;
class QSlider;

// The style of one straight edge: the mark in its middle, its size and direction. Knows
// nothing of figures; polygons also show the vertex button, which adds a vertex on the
// edge or deletes the one under the mouse and ends the dialog as cancelled.
class KwEdgeProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwEdgeProperties(QWidget *parent = nullptr);

    // Nothing for a null style. A mark style no item carries selects no item.
    void setEdgeStyle(const KwEdgeStyle *style);
    void getEdgeStyle(KwEdgeStyle *style) const;

    QPushButton *vertexButton() const { return m_vertex; }
    bool isAddMode() const { return m_addMode; }
    void setAddMode(bool add) { m_addMode = add; }

signals:
    void addVertex();
    void deleteVertex();

public slots:
    void vertexPressed();

private:
    KwLineMidCombo *m_midArrow;
    QSlider *m_midSize;
    QCheckBox *m_reverse;
    QPushButton *m_vertex;
    QDialogButtonBox *m_buttons;
    bool m_addMode = true;
};
