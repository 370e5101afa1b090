#pragma once

#include "figures/framework/kwfiguretypes.h"

// The tool number shared by the drawing window and its pages: which figure the next
// mouse gestures create, one of the KwFigureType numbers. The numbers are stored with
// every page and must not change; a kind's row (KwFigureKind::tool) names the tool that
// picks it, and the window's tool table (kwdrawactiontable.cpp) places those tools.
using KwDrawTool = int;
