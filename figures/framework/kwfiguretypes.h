#pragma once

// The figure type numbers. A figure stores its type and a drawing page its current tool
// as one of these, so the numbers never change. Each number's kind (its class, maker,
// tool and dialog) is one row its family registers with GADFactory; the rows and the
// drawing window's menus name the numbers by these names.
namespace KwFigureType {
enum : int {
    Select = 0,
    Line = 1,
    LineMidPoint = 2,
    LineThreePoint = 3, // the ray
    LineXY = 4,
    LineRTH = 5,
    LineFromDefaults = 6,
    Ruler = 7,
    CircleCentreRadius = 8,
    CircleDiameter = 9,
    CircleThreePoint = 10,
    CircleBoundingRect = 11,
    CircleCompass = 12,
    Rectangle = 13,
    RectangleAngled = 14,
    Parallelogram = 15,
    Rhombus = 16,
    Kite1 = 17,
    Kite2 = 18,
    Trapezium = 19,
    RectangleRounded = 20,
    Picture = 21,
    Autoquate = 22,
    Text = 23,
    Equation = 24,
    TextFilled = 25,
    EquationFilled = 26,
    MarkedPoint = 27,
    Freehand = 28,
    Eraser = 29,
    TriangleScalene = 30,
    TriangleIsoscelesBase = 31,
    TriangleIsoscelesSide = 32,
    TriangleEquilateral = 33,
    TriangleRightBase = 34,
    TriangleRightHypotenuse = 35,
    Polygon = 36,
    PolygonRegularCentre = 37,
    PolygonRegularSide = 38,
    SmoothedCurve = 39,
    BezierCurve = 40,
    EllipseAxis = 41,
    EllipseFoci = 42,
    EllipseBoundingRect = 43,
    ArcThreePoint = 44,
    ArcCentre = 45,
    ArcElliptical = 46,
    ArcCompass = 47,
    AngleOneClick = 48,
    AngleTwoClick = 49,
    Protractor180 = 50,
    Protractor360 = 51,
    Bearings = 52,
    FloodFill = 53,
    FunctionGraph = 54,
    StatGraph = 55,
    NormalCurve = 56,
    Venn2 = 57,
    Venn3 = 58,
    NumberLine = 59,
    GridPapers = 60,
    UnitCircle = 61,
    TreeDiagram = 62,
    Clock = 63,
    GallerySelect = 64, // makes no figure
    GalleryUse = 65,
    Region = 66,
    Group = 67,
    Annotation = 68,
    AnnotatedPoint = 69,
    Unused70 = 70, // makes no figure
    Dimension = 71,
    LineExtended = 72,
    Object3D = 73,
    ConicSection = 74,
    ParabolaFocusVertex = 75,
    ParabolaFocusDirectrix = 76,
    Hyperbola = 77,
    ParabolaThreePoint = 78,
};
} // namespace KwFigureType

struct KwLegacyToolRow
{
    int code;
    int type;
    const char *debugText;
};
