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
    QPointer<KwFigGraph> graphFigure;

    QToolButton *editFunctions = nullptr;
    QToolButton *threeD = nullptr;
    QToolButton *mask = nullptr;
    QToolButton *select = nullptr;
    QToolButton *table = nullptr;
    QToolButton *markedPoint = nullptr;
    QToolButton *ruler = nullptr;
    QToolButton *integral = nullptr;
    QToolButton *arcLength = nullptr;
    QToolButton *tangentLine = nullptr;
    QToolButton *zoom = nullptr;
    QPushButton *zUp = nullptr;
    QPushButton *zLeft = nullptr;
    QPushButton *zRight = nullptr;
    QPushButton *xRotate = nullptr;
    QPushButton *yRotate = nullptr;
    QPushButton *zRotate = nullptr;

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
};
