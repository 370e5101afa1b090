#pragma once

// The tool number shared by the drawing window and its pages: which figure the next
// mouse gestures create. The numbers are stored with every page and must not change;
// the window's tool table (kwdrawactiontable.cpp) lists every tool that has an action.
using KwDrawTool = int;

namespace KwDrawTools {
enum : KwDrawTool {
    Select = 0,
    Line = 1,
    TextFilled = 25,
    EquationFilled = 26,
    Freehand = 28,
    Eraser = 29,
    AngleOneClick = 48,
    AngleTwoClick = 49,
    FloodFill = 53,
    GallerySelect = 64,
    GalleryUse = 65,
    Object3D = 73,
    ConicSection = 74,
    ParabolaFocusVertex = 75,
};
}
