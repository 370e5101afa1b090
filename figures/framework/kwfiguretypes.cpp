#include "figures/framework/kwfiguretypes.h"

// Columns: type, class, style defaults loaded after construction, no fill, no pen,
// stored type. The text mode, curve, one-click and alternative flags of some types
// are set by their families' makers, which receive the type.
namespace {

using R = KwFigureTypeRow;

const KwFigureTypeRow typeRows[figureTypeCount] = {
    {0, "KwFigSelect", R::NoStyleDefaults, false, false, 0},
    {1, "KwFigLine", R::CreationFlagDefaults, true, false, 1},
    {2, "KwFigLineMid", R::CreationFlagDefaults, true, false, 2},
    {3, "KwFigLineRay", R::CreationFlagDefaults, true, false, 3},
    {4, "KwFigLine", R::CreationFlagDefaults, true, false, 4},
    {5, "KwFigLine", R::CreationFlagDefaults, true, false, 5},
    {6, "KwFigLine", R::ForcedDefaults, true, false, 6},
    {7, "KwFigRuler", R::NoStyleDefaults, true, false, 7},
    {8, "KwFigCircleCR", R::NoStyleDefaults, true, false, 8},
    {9, "KwFigCircleD", R::NoStyleDefaults, true, false, 9},
    {10, "KwFigCircle3C", R::NoStyleDefaults, true, false, 10},
    {11, "KwFigCircle", R::NoStyleDefaults, true, false, 11},
    {12, "KwFigCircleCompass", R::NoStyleDefaults, true, false, 12},
    {13, "KwFigRectangle", R::NoStyleDefaults, true, false, 13},
    {14, "KwFigRectAngled", R::NoStyleDefaults, true, false, 14},
    {15, "KwFigParallelogram", R::NoStyleDefaults, true, false, 15},
    {16, "KwFigRhombus", R::NoStyleDefaults, true, false, 16},
    {17, "KwFigKite", R::NoStyleDefaults, true, false, 17},
    {18, "KwFigKite2", R::NoStyleDefaults, true, false, 18},
    {19, "KwFigTrapezium", R::NoStyleDefaults, true, false, 19},
    {20, "KwFigRoundRect", R::NoStyleDefaults, true, false, 20},
    {21, "KwFigBitmap", R::NoStyleDefaults, false, false, 21},
    {22, "KwFigText", R::NoStyleDefaults, true, true, 23},
    {23, "KwFigText", R::NoStyleDefaults, true, true, 23},
    {24, "KwFigText", R::NoStyleDefaults, true, true, 23},
    {25, "KwFigText", R::NoStyleDefaults, false, false, 23},
    {26, "KwFigText", R::NoStyleDefaults, false, false, 23},
    {27, "KwFigAnnotatedPoint", R::NoStyleDefaults, false, false, 27},
    {28, "KwFigSmoothLine", R::NoStyleDefaults, true, false, 28},
    {29, "KwFigSmoothLine", R::NoStyleDefaults, false, false, 29},
    {30, "KwFigTriangle", R::NoStyleDefaults, true, false, 30},
    {31, "KwFigTriangleIso", R::NoStyleDefaults, true, false, 31},
    {32, "KwFigTriangleIso2", R::NoStyleDefaults, true, false, 32},
    {33, "KwFigTriangleEqui", R::NoStyleDefaults, true, false, 33},
    {34, "KwFigTriangleRight", R::NoStyleDefaults, true, false, 34},
    {35, "KwFigTriangleRight2", R::NoStyleDefaults, true, false, 35},
    {36, "KwFigPolygon", R::NoStyleDefaults, true, false, 36},
    {37, "KwFigRegPolyCR", R::NoStyleDefaults, true, false, 37},
    {38, "KwFigRegPoly", R::NoStyleDefaults, true, false, 38},
    {39, "KwFigSmoothLine", R::NoStyleDefaults, true, false, 39},
    {40, "KwFigBezier", R::NoStyleDefaults, false, false, 40},
    {41, "KwFigEllipseAP", R::NoStyleDefaults, true, false, 41},
    {42, "KwFigEllipseFP", R::NoStyleDefaults, true, false, 42},
    {43, "KwFigEllipse4C", R::NoStyleDefaults, true, false, 43},
    {44, "KwFigArc3P", R::NoStyleDefaults, false, false, 44},
    {45, "KwFigArcC2P", R::NoStyleDefaults, false, false, 45},
    {46, "KwFigArc4P", R::NoStyleDefaults, false, false, 46},
    {47, "KwFigCompass", R::NoStyleDefaults, false, false, 47},
    {48, "KwFigAngleMark", R::NoStyleDefaults, false, false, 48},
    {49, "KwFigAngleMark", R::NoStyleDefaults, false, false, 49},
    {50, "KwFigProtractor", R::NoStyleDefaults, true, false, 50},
    {51, "KwFigProtractor360", R::NoStyleDefaults, true, false, 51},
    {52, "KwFigBearing", R::NoStyleDefaults, false, false, 52},
    {53, "KwFigClickRegion", R::NoStyleDefaults, false, false, 53},
    {54, "KwFigGraph", R::NoStyleDefaults, false, false, 54},
    {55, "KwFigStat", R::NoStyleDefaults, false, false, 55},
    {56, "KwFigNorm", R::NoStyleDefaults, false, false, 56},
    {57, "KwFigVenn2", R::NoStyleDefaults, false, false, 57},
    {58, "KwFigVenn3", R::NoStyleDefaults, false, false, 58},
    {59, "KwFigNumberLine", R::NoStyleDefaults, false, false, 59},
    {60, "KwFigGridDot", R::NoStyleDefaults, false, false, 60},
    {61, "KwFigUnitCircle", R::NoStyleDefaults, false, false, 61},
    {62, "KwFigTreeDiagram", R::NoStyleDefaults, false, false, 62},
    {63, "KwFigClock", R::NoStyleDefaults, false, false, 63},
    {64, nullptr, R::NoStyleDefaults, false, false, 64},
    {65, "KwFigGallery", R::NoStyleDefaults, false, false, 65},
    {66, "KwFigRegion", R::NoStyleDefaults, false, false, 66},
    {67, "KwFigGroup", R::NoStyleDefaults, false, false, 67},
    {68, "KwFigAnnotation", R::NoStyleDefaults, false, false, 68},
    {69, "KwFigAnnotatedPoint", R::NoStyleDefaults, false, false, 69},
    {70, nullptr, R::NoStyleDefaults, false, false, 70},
    {71, "KwFigDimension", R::NoStyleDefaults, false, false, 71},
    {72, "KwFigLineExtended", R::CreationFlagDefaults, true, false, 72},
    {73, "KwFig3DObject", R::NoStyleDefaults, false, false, 73},
    {74, "KwFigConicSection", R::NoStyleDefaults, true, false, 74},
    {75, "KwFigConicSectionBase", R::NoStyleDefaults, true, false, 75},
    {76, "KwFigParabolaFocusDirectrix", R::NoStyleDefaults, true, false, 76},
    {77, "KwFigHyperbola", R::NoStyleDefaults, true, false, 77},
    {78, "KwFigParabola", R::NoStyleDefaults, true, false, 78},
};

} // namespace

const KwFigureTypeRow *figureTypeRow(int type)
{
    if (type < 0 || type >= figureTypeCount)
        return nullptr;
    return &typeRows[type];
}
