// The drawing window's gallery command.
#include "draw/window/kwdraw.h"

#include "draw/page/kwdrawpage.h"

void KwDraw::saveToGallery()
{
    suspendFocusIn();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->saveToGallery();
    enableButtons();
}
