// The drawing window's background grid commands; each acts on the current page's grid.
#include "draw/window/kwdraw.h"

#include "draw/grid/kwgrid.h"
#include "draw/grid/kwgridpreferencedlg.h"
#include "draw/page/kwdrawpage.h"

#include "foundation/seams/kwdialogs.h"

namespace {
KwGrid *gridOf(KwDrawPage *drawing)
{
    return drawing ? drawing->backgroundGrid() : nullptr;
}
}

void KwDraw::gridPreferences()
{
    KwDrawPage *drawing = currentDrawing();
    KwGrid *grid = gridOf(drawing);
    if (!grid)
        return;
    KwGridPreferenceDlg dialog(grid, this);
    if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted) {
        drawing->updateAll();
        update();
        // "Show Grid" and "Isometric Grid" show the grid as the dialog left it: their
        // next click acts on that state.
        enableButtons();
    }
}

// The command inverts the grid's own state, whatever the action's check state.
void KwDraw::showGrid(bool)
{
    suspendFocusIn();
    KwDrawPage *drawing = currentDrawing();
    if (KwGrid *grid = gridOf(drawing)) {
        grid->setRebuild();
        grid->setShown(!grid->isShown());
        drawing->updateAll();
    }
    enableButtons();
}

// The page doubles or halves its spacing (an isometric row is half the spacing high)
// and sets the snapping level.
void KwDraw::isometricGrid(bool on)
{
    suspendFocusIn();
    KwDrawPage *drawing = currentDrawing();
    if (gridOf(drawing))
        drawing->setIsometricGrid(on);
    enableButtons();
}
