/*
 * Holds a constant table with one row per figure type number and hands out a row by that number. A
 * row gives the class name, how style defaults are loaded, whether fill and pen are switched off,
 * and the number stored for the type. The rows stand in the order of their numbers, so the lookup
 * uses the type as the index and searches nothing. The order is checked while compiling, and a
 * table out of order does not build. Nothing writes to the table, so callers share the same rows.
 */
#include "figures/framework/kwfiguretypes.h"

// Columns: type, class, style defaults loaded after construction, no fill, no pen,
// stored type. The text mode, curve, one-click and alternative flags of some types
// are set by their families' makers, which receive the type.
namespace {

using R = KwFigureTypeRow;
namespace T = KwFigureType;

// The last column equals the type except for 22, 24, 25 and 26, which give 23, so the stored
// number alone does not tell these text kinds apart. The class is nullptr for 64 and 70. One class
// may serve several types: KwFigLine stands for 1, 4, 5 and 6, so a class name does not lead back
// to a single type. Style defaults are asked for only by 1 to 6 and 72, and 6 forces them.
constexpr KwFigureTypeRow typeRows[figureTypeCount] = {
    {T::Select, "KwFigSelect", R::NoStyleDefaults, false, false, 0},
    {T::Line, "KwFigLine", R::CreationFlagDefaults, true, false, 1},
    {T::LineMidPoint, "KwFigLineMid", R::CreationFlagDefaults, true, false, 2},
    {T::LineThreePoint, "KwFigLineRay", R::CreationFlagDefaults, true, false, 3},
    {T::LineXY, "KwFigLine", R::CreationFlagDefaults, true, false, 4},
    {T::LineRTH, "KwFigLine", R::CreationFlagDefaults, true, false, 5},
    {T::LineFromDefaults, "KwFigLine", R::ForcedDefaults, true, false, 6},
    {T::Ruler, "KwFigRuler", R::NoStyleDefaults, true, false, 7},
    {T::CircleCentreRadius, "KwFigCircleCR", R::NoStyleDefaults, true, false, 8},
    {T::CircleDiameter, "KwFigCircleD", R::NoStyleDefaults, true, false, 9},
    {T::CircleThreePoint, "KwFigCircle3C", R::NoStyleDefaults, true, false, 10},
    {T::CircleBoundingRect, "KwFigCircle", R::NoStyleDefaults, true, false, 11},
    {T::CircleCompass, "KwFigCircleCompass", R::NoStyleDefaults, true, false, 12},
    {T::Rectangle, "KwFigRectangle", R::NoStyleDefaults, true, false, 13},
    {T::RectangleAngled, "KwFigRectAngled", R::NoStyleDefaults, true, false, 14},
    {T::Parallelogram, "KwFigParallelogram", R::NoStyleDefaults, true, false, 15},
    {T::Rhombus, "KwFigRhombus", R::NoStyleDefaults, true, false, 16},
    {T::Kite1, "KwFigKite", R::NoStyleDefaults, true, false, 17},
    {T::Kite2, "KwFigKite2", R::NoStyleDefaults, true, false, 18},
    {T::Trapezium, "KwFigTrapezium", R::NoStyleDefaults, true, false, 19},
    {T::RectangleRounded, "KwFigRoundRect", R::NoStyleDefaults, true, false, 20},
    {T::Picture, "KwFigBitmap", R::NoStyleDefaults, false, false, 21},
    {T::Autoquate, "KwFigText", R::NoStyleDefaults, true, true, 23},
    {T::Text, "KwFigText", R::NoStyleDefaults, true, true, 23},
    {T::Equation, "KwFigText", R::NoStyleDefaults, true, true, 23},
    {T::TextFilled, "KwFigText", R::NoStyleDefaults, false, false, 23},
    {T::EquationFilled, "KwFigText", R::NoStyleDefaults, false, false, 23},
    {T::MarkedPoint, "KwFigAnnotatedPoint", R::NoStyleDefaults, false, false, 27},
    {T::Freehand, "KwFigSmoothLine", R::NoStyleDefaults, true, false, 28},
    {T::Eraser, "KwFigSmoothLine", R::NoStyleDefaults, false, false, 29},
    {T::TriangleScalene, "KwFigTriangle", R::NoStyleDefaults, true, false, 30},
    {T::TriangleIsoscelesBase, "KwFigTriangleIso", R::NoStyleDefaults, true, false, 31},
    {T::TriangleIsoscelesSide, "KwFigTriangleIso2", R::NoStyleDefaults, true, false, 32},
    {T::TriangleEquilateral, "KwFigTriangleEqui", R::NoStyleDefaults, true, false, 33},
    {T::TriangleRightBase, "KwFigTriangleRight", R::NoStyleDefaults, true, false, 34},
    {T::TriangleRightHypotenuse, "KwFigTriangleRight2", R::NoStyleDefaults, true, false, 35},
    {T::Polygon, "KwFigPolygon", R::NoStyleDefaults, true, false, 36},
    {T::PolygonRegularCentre, "KwFigRegPolyCR", R::NoStyleDefaults, true, false, 37},
    {T::PolygonRegularSide, "KwFigRegPoly", R::NoStyleDefaults, true, false, 38},
    {T::SmoothedCurve, "KwFigSmoothLine", R::NoStyleDefaults, true, false, 39},
    {T::BezierCurve, "KwFigBezier", R::NoStyleDefaults, false, false, 40},
    {T::EllipseAxis, "KwFigEllipseAP", R::NoStyleDefaults, true, false, 41},
    {T::EllipseFoci, "KwFigEllipseFP", R::NoStyleDefaults, true, false, 42},
    {T::EllipseBoundingRect, "KwFigEllipse4C", R::NoStyleDefaults, true, false, 43},
    {T::ArcThreePoint, "KwFigArc3P", R::NoStyleDefaults, false, false, 44},
    {T::ArcCentre, "KwFigArcC2P", R::NoStyleDefaults, false, false, 45},
    {T::ArcElliptical, "KwFigArc4P", R::NoStyleDefaults, false, false, 46},
    {T::ArcCompass, "KwFigCompass", R::NoStyleDefaults, false, false, 47},
    {T::AngleOneClick, "KwFigAngleMark", R::NoStyleDefaults, false, false, 48},
    {T::AngleTwoClick, "KwFigAngleMark", R::NoStyleDefaults, false, false, 49},
    {T::Protractor180, "KwFigProtractor", R::NoStyleDefaults, true, false, 50},
    {T::Protractor360, "KwFigProtractor360", R::NoStyleDefaults, true, false, 51},
    {T::Bearings, "KwFigBearing", R::NoStyleDefaults, false, false, 52},
    {T::FloodFill, "KwFigClickRegion", R::NoStyleDefaults, false, false, 53},
    {T::FunctionGraph, "KwFigGraph", R::NoStyleDefaults, false, false, 54},
    {T::StatGraph, "KwFigStat", R::NoStyleDefaults, false, false, 55},
    {T::NormalCurve, "KwFigNorm", R::NoStyleDefaults, false, false, 56},
    {T::Venn2, "KwFigVenn2", R::NoStyleDefaults, false, false, 57},
    {T::Venn3, "KwFigVenn3", R::NoStyleDefaults, false, false, 58},
    {T::NumberLine, "KwFigNumberLine", R::NoStyleDefaults, false, false, 59},
    {T::GridPapers, "KwFigGridDot", R::NoStyleDefaults, false, false, 60},
    {T::UnitCircle, "KwFigUnitCircle", R::NoStyleDefaults, false, false, 61},
    {T::TreeDiagram, "KwFigTreeDiagram", R::NoStyleDefaults, false, false, 62},
    {T::Clock, "KwFigClock", R::NoStyleDefaults, false, false, 63},
    {T::GallerySelect, nullptr, R::NoStyleDefaults, false, false, 64},
    {T::GalleryUse, "KwFigGallery", R::NoStyleDefaults, false, false, 65},
    {T::Region, "KwFigRegion", R::NoStyleDefaults, false, false, 66},
    {T::Group, "KwFigGroup", R::NoStyleDefaults, false, false, 67},
    {T::Annotation, "KwFigAnnotation", R::NoStyleDefaults, false, false, 68},
    {T::AnnotatedPoint, "KwFigAnnotatedPoint", R::NoStyleDefaults, false, false, 69},
    {T::Unused70, nullptr, R::NoStyleDefaults, false, false, 70},
    {T::Dimension, "KwFigDimension", R::NoStyleDefaults, false, false, 71},
    {T::LineExtended, "KwFigLineExtended", R::CreationFlagDefaults, true, false, 72},
    {T::Object3D, "KwFig3DObject", R::NoStyleDefaults, false, false, 73},
    {T::ConicSection, "KwFigConicSection", R::NoStyleDefaults, true, false, 74},
    {T::ParabolaFocusVertex, "KwFigConicSectionBase", R::NoStyleDefaults, true, false, 75},
    {T::ParabolaFocusDirectrix, "KwFigParabolaFocusDirectrix", R::NoStyleDefaults, true, false, 76},
    {T::Hyperbola, "KwFigHyperbola", R::NoStyleDefaults, true, false, 77},
    {T::ParabolaThreePoint, "KwFigParabola", R::NoStyleDefaults, true, false, 78},
};

// Compares each row's own number with its index and stops at the first mismatch. With the rows of
// 22 and 23 swapped, typeRows[22].type would be 23 and the result false. Being constexpr, it can
// run inside the assertion below and costs nothing at run time.
constexpr bool rowsInTypeOrder()
{
    // The loop covers the declared size of the table, not the number of rows written out. Rows
    // left out at the end would be filled with zeros, and their type 0 would differ from their
    // index, so a short table is caught too.
    for (int type = 0; type < figureTypeCount; ++type) {
        if (typeRows[type].type != type)
            return false;
    }
    return true;
}
// A new type needs its row at the index equal to its number, with figureTypeCount raised to match.
// A row too many is already an error of the array; a missing or misplaced one fails here.
static_assert(rowsInTypeOrder(), "one row per type number, in order");

} // namespace

// The result points into the static table: it stays valid for the whole run and must not be
// deleted. It is nullptr for a number outside the table, so callers with an unchecked type have to
// test it.
const KwFigureTypeRow *figureTypeRow(int type)
{
    // Both ends are tested because the type is a signed int: -1 and 79 give nullptr, while 0 and
    // 78 give the first and last row.
    if (type < 0 || type >= figureTypeCount)
        return nullptr;
    // A row comes back for 64 and 70 too, so code that uses the class name must test that pointer
    // as well as the row.
    return &typeRows[type];
}
