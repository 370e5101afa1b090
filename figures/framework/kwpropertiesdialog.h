#pragma once

#include <QtCore/QPoint>

class KwFigure;
class KwFigurePage;
class KwUndoStack;
class QWidget;

// What the page hands a figure's properties dialog: its parent, page and undo stack, and
// the point it was asked at (a click on an edge or a vertex); without one the dialog
// takes the figure's own default place.
struct KwPropertiesRequest
{
    QWidget *parent = nullptr;
    KwFigurePage *page = nullptr;
    KwUndoStack *undoStack = nullptr;
    QPoint point;
    bool atPoint = false;
};

// Runs a figure's properties dialog and applies what was accepted; answers as
// KwFigure::editProperties does.
using KwPropertiesOpener = int (*)(KwFigure &figure, const KwPropertiesRequest &request);

// The opener of the figure's dialog: the one its kind's row names (by the figure's type);
// null for a figure that has none. The openers lie
// with the dialogs (figures/dialogs/kwfiguredialogtable.cpp), which know the figures:
// each family declares its opener and no figure includes its dialog.
KwPropertiesOpener propertiesOpener(const KwFigure &figure);
