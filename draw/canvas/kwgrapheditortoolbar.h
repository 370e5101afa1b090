#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class KwFigGraph;
class QAbstractButton;
class QPushButton;
class QToolButton;

// The graph editor's tool palette, shown while a graph figure of a drawing is selected:
// the editing modes, the function editor, the force-3-D and hide toggles and, for a graph
// shown in 3-D, the automatic rotations and home orientations. Every button only emits
// its signal; the drawing collection that owns the palette acts on the current figure and
// asks the palette to show that graph's state.
class KwGraphEditorToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit KwGraphEditorToolbar(QWidget *parent = nullptr);

    // The graph's 3-D state: force-3-D checked, the rotation and orientation buttons
    // shown only in 3-D, the rotations checked from the graph; nothing without a figure.
    void updateButtons();
    // Checks the button of a graph mode code (0, 1, 3-8), the others unchecked; the hide
    // toggle from the graph.
    void setModeButtons(int mode);

    // The current graph figure (none for any other figure); not owned.
    void setGraphFigure(QObject *figure);
    // Not owned; cleared when the figure goes.
    KwFigGraph *graphFigure() const;

    QToolButton *editFunctions() const { return m_editFunctions; }
    QToolButton *threeD() const { return m_threeD; }
    QToolButton *mask() const { return m_mask; }
    QToolButton *select() const { return m_select; }
    QToolButton *table() const { return m_table; }
    QToolButton *markedPoint() const { return m_markedPoint; }
    QToolButton *ruler() const { return m_ruler; }
    QToolButton *integral() const { return m_integral; }
    QToolButton *arcLength() const { return m_arcLength; }
    QToolButton *tangentLine() const { return m_tangentLine; }
    QToolButton *zoom() const { return m_zoom; }
    QPushButton *zUp() const { return m_zUp; }
    QPushButton *zLeft() const { return m_zLeft; }
    QPushButton *zRight() const { return m_zRight; }
    QPushButton *xRotate() const { return m_xRotate; }
    QPushButton *yRotate() const { return m_yRotate; }
    QPushButton *zRotate() const { return m_zRotate; }

signals:
    void graphToolbarEditFunctions();
    void graphToolbarSelect();
    void graphToolbarTable();
    void graphToolbarMarkedPoint();
    void graphToolbarArcLength();
    void graphToolbarRuler();
    void graphToolbar3D();
    void graphToolbarIntegral();
    void graphToolbarTangentLine();
    void graphToolbarZoom();
    void graphToolbarxRotate();
    void graphToolbaryRotate();
    void graphToolbarzRotate();
    void graphToolbarzUp();
    void graphToolbarzLeft();
    void graphToolbarzRight();
    void graphToolbarMask();

private:
    QPointer<KwFigGraph> m_graphFigure;
    QToolButton *m_editFunctions = nullptr;
    QToolButton *m_threeD = nullptr;
    QToolButton *m_mask = nullptr;
    QToolButton *m_select = nullptr;
    QToolButton *m_table = nullptr;
    QToolButton *m_markedPoint = nullptr;
    QToolButton *m_ruler = nullptr;
    QToolButton *m_integral = nullptr;
    QToolButton *m_arcLength = nullptr;
    QToolButton *m_tangentLine = nullptr;
    QToolButton *m_zoom = nullptr;
    QPushButton *m_zUp = nullptr;
    QPushButton *m_zLeft = nullptr;
    QPushButton *m_zRight = nullptr;
    QPushButton *m_xRotate = nullptr;
    QPushButton *m_yRotate = nullptr;
    QPushButton *m_zRotate = nullptr;
};
