// The drawing window's action tables. Texts are translated in the context "KwDraw".
#include "draw/window/kwdrawactiontable.h"

#include "shell/mainwindow/kwmainwindow.h"

#include <QtCore/QtGlobal>

namespace KwDrawActionTable {

namespace {
constexpr ToolGroup None = ToolGroup::None;
constexpr ToolGroup LineG = ToolGroup::Line;
constexpr ToolGroup CircleG = ToolGroup::Circle;
constexpr ToolGroup RectG = ToolGroup::Rectangle;
constexpr ToolGroup TextG = ToolGroup::Text;
constexpr ToolGroup CurveG = ToolGroup::Curve;
constexpr ToolGroup PolyG = ToolGroup::Polygon;
constexpr ToolGroup EllipseG = ToolGroup::Ellipse;
constexpr ToolGroup ArcG = ToolGroup::Arc;
constexpr ToolGroup AngleG = ToolGroup::Angle;
constexpr ToolGroup GraphG = ToolGroup::Graph;
constexpr ToolGroup GalleryG = ToolGroup::Gallery;
constexpr ToolKind T = ToolKind::Tool;
constexpr ToolKind D = ToolKind::LineDefaults;
constexpr ToolKind L = ToolKind::LineType;
constexpr ToolKind S = ToolKind::Separator;
#define TR(text) QT_TRANSLATE_NOOP("KwDraw", text)
} // namespace

const ToolRow toolRows[] = {
    // slot, tool, text, tooltip, group, kind, icon
    {"toolLine", 1, TR("Line"), TR("Line Defined by End Points"), LineG, T, nullptr},
    {"toolLineMidPoint", 2, TR("Midpoint Line"), TR("Line Defined by Mid Point and One End Point"), LineG, T, nullptr},
    {"toolLineThreePoint", 3, TR("Ray"), TR("Ray With Two Points for Direction and a Third for Length"), LineG, T, nullptr},
    {"toolLineExtended", 72, TR("Extended Line"), TR("Line With Two Points for Direction and Two for Length"), LineG, T, nullptr},
    {"toolLineXY", 4, TR("Rise/Run Line"), TR("Line Defined by an End Point and Rise/Run"), LineG, T, nullptr},
    {"toolLineRTH", 5, TR("Length/Angle Line"), TR("Line Defined by an End Point and Length/Angle"), LineG, T, nullptr},
    {nullptr, -1, nullptr, nullptr, LineG, S, nullptr},
    {"toolLineFromDefault", -1, TR("Use Defaults (D)"), TR("Use Defaults When Drawing Line"), LineG, D, nullptr},
    {"toolLineNetwork", -1, TR("Network Line"), TR("Set the default line to be a network line"), LineG, L, nullptr},
    {"toolLineDirectedNetwork", -1, TR("Directed Network Line"), TR("Set the default line to be a directed network line"), LineG, L, nullptr},
    {"toolLineVector", -1, TR("Vector Line"), TR("Set the default line to be a vector line"), LineG, L, nullptr},
    {"toolLineDoubleArrow", -1, TR("Double Arrow Line"), TR("Set the default line to be a double arrow line"), LineG, L, nullptr},
    {"toolLineMidArrow", -1, TR("Mid Arrow Line"), TR("Set the default line to be a mid arrow line"), LineG, L, nullptr},
    {"toolLineMeasured", -1, TR("Measured Line"), TR("Set the default line to be a measured line"), LineG, L, nullptr},
    {nullptr, -1, nullptr, nullptr, LineG, S, nullptr},
    {"toolRuler", 7, TR("Ruler"), TR("Customizable Ruler"), LineG, T, nullptr},
    {"toolDimension", 71, TR("Dimension"), TR("Add a dimension"), LineG, T, nullptr},

    {"toolCircleCentreRadius", 8, TR("Centre/Radius Circle"), TR("Circle Defined by Centre and Point on Circumference"), CircleG, T, nullptr},
    {"toolCircleDiameter", 9, TR("Diameter Circle"), TR("Circle Defined Two Points on a Diameter"), CircleG, T, nullptr},
    {"toolCircleThreePoint", 10, TR("Three Point Circle"), TR("Circle Defined by Three Points on Circumference"), CircleG, T, nullptr},
    {"toolCircleBoundingRect", 11, TR("Circle"), TR("Circle Defined by a Bounding Square"), CircleG, T, nullptr},
    {"toolCircleCompass", 12, TR("Compass"), TR("Compass Tool"), CircleG, T, nullptr},

    {"toolRectangle", 13, TR("Rectangle"), nullptr, RectG, T, nullptr},
    {"toolRectangleAngled", 14, TR("Angled Rectangle"), nullptr, RectG, T, nullptr},
    {"toolParallelogram", 15, TR("Parallelogram"), nullptr, RectG, T, nullptr},
    {"toolRhombus", 16, TR("Rhombus"), nullptr, RectG, T, nullptr},
    {"toolKite1", 17, TR("Kite"), TR("Kite Defined By Two Sides"), RectG, T, nullptr},
    {"toolKite2", 18, TR("Kite"), TR("Kite Defined by Side and Axis"), RectG, T, nullptr},
    {"toolTrapezium", 19, TR("Trapezium"), nullptr, RectG, T, nullptr},
    {"toolRectangleRounded", 20, TR("Rounded Rectangle"), nullptr, RectG, T, nullptr},
    {"toolPicture", 21, TR("Import Picture"), nullptr, RectG, T, nullptr},

    {"toolAutoquate", 22, TR("Auto Text/Equation Box"), nullptr, TextG, T, nullptr},
    {"toolText", 23, TR("Text Box"), nullptr, TextG, T, nullptr},
    {"toolEquation", 24, TR("Equation Box"), TR("Text Box Preselected for Equations"), TextG, T, nullptr},

    {"toolSmoothedCurve", 39, TR("Smoothed Line"), nullptr, CurveG, T, nullptr},
    {"toolBezierCurve", 40, TR("Bezier Curve"), nullptr, CurveG, T, nullptr},

    {"toolTriangleScalene", 30, TR("Triangle"), nullptr, PolyG, T, nullptr},
    {"toolTriangleIsoscelesBase", 31, TR("Isosceles Triangle"), nullptr, PolyG, T, nullptr},
    {"toolTriangleIsoscelesSide", 32, TR("Isosceles Triangle"), nullptr, PolyG, T, nullptr},
    {"toolTriangleEquilateral", 33, TR("Equilateral Triangle"), nullptr, PolyG, T, nullptr},
    {"toolTriangleRightBase", 34, TR("Right Triangle"), nullptr, PolyG, T, nullptr},
    {"toolTriangleRightHypotenuse", 35, TR("Right Triangle"), nullptr, PolyG, T, nullptr},
    {"toolPolygon", 36, TR("Polygon"), nullptr, PolyG, T, nullptr},
    {"toolPolygonRegularCentre", 37, TR("Regular Polygon"), nullptr, PolyG, T, nullptr},
    {"toolPolygonRegularSide", 38, TR("Regular Polygon"), nullptr, PolyG, T, nullptr},

    {"toolEllipseAxis", 41, TR("Ellipse Defined by Axis"), nullptr, EllipseG, T, nullptr},
    {"toolEllipseFoci", 42, TR("Ellipse Defined by Foci"), nullptr, EllipseG, T, nullptr},
    {"toolEllipseBoundingRect", 43, TR("Ellipse Defined by Bounding Rectangle"), nullptr, EllipseG, T, nullptr},
    {"toolParabolaFocusVertex", 75, TR("Parabola Defined by Focus and Vertex"), nullptr, EllipseG, T, "toolParabola1"},
    {"toolParabolaFocusDirectrix", 76, TR("Parabola Defined by Focus and Directrix"), nullptr, EllipseG, T, "toolParabola2"},
    {"toolHyperbola", 77, TR("Hyperbola"), nullptr, EllipseG, T, nullptr},

    {"toolArcThreePoint", 44, TR("Arc Defined by Three Points"), nullptr, ArcG, T, nullptr},
    {"toolArcCentre", 45, TR("Arc Defined by Centre and End Points"), nullptr, ArcG, T, nullptr},
    {"toolArcElliptical", 46, TR("Elliptical Arc"), nullptr, ArcG, T, nullptr},
    {"tool3PointParabola", 78, TR("Parabolic Arc"), nullptr, ArcG, T, nullptr},
    {"toolArcCompass", 47, TR("Compass"), TR("Arc Using Compass"), ArcG, T, nullptr},

    {"toolAngleOneClick", 48, TR("Mark Angle"), nullptr, AngleG, T, nullptr},
    {"toolAngleTwoClick", 49, TR("Mark Angle"), nullptr, AngleG, T, nullptr},
    {"toolProtractor180", 50, TR("180 Degree Protractor"), nullptr, AngleG, T, nullptr},
    {"toolProtractor360", 51, TR("360 Degree Protractor"), nullptr, AngleG, T, nullptr},
    {"toolBearings", 52, TR("Bearings"), nullptr, AngleG, T, nullptr},

    {"toolFunctionGraph", 54, TR("Function Graph"), nullptr, GraphG, T, nullptr},
    {"toolStatGraph", 55, TR("Statistics Graph"), nullptr, GraphG, T, nullptr},
    {"tool3DObject", 73, TR("3D Object"), nullptr, GraphG, T, nullptr},
    {"toolNormalCurve", 56, TR("Normal Distribution Curves"), nullptr, GraphG, T, nullptr},
    {"toolVenn2", 57, TR("Two Circle Venn Diagram"), nullptr, GraphG, T, nullptr},
    {"toolVenn3", 58, TR("Three Circle Venn Diagram"), nullptr, GraphG, T, nullptr},
    {"toolNumberLine", 59, TR("Number Line"), nullptr, GraphG, T, nullptr},
    {"toolGridPapers", 60, TR("Graph Papers"), TR("Graph Papers, Grids and Dots"), GraphG, T, nullptr},
    {"toolUnitCircle", 61, TR("Unit Circle"), nullptr, GraphG, T, nullptr},
    {"toolTreeDiagram", 62, TR("Tree Diagram"), nullptr, GraphG, T, nullptr},
    {"toolClock", 63, TR("Clock"), nullptr, GraphG, T, nullptr},

    {"toolGallerySelect", 64, TR("Select Gallery Image"), nullptr, GalleryG, T, nullptr},
    {"toolGalleryUse", 65, TR("Use Gallery Image"), nullptr, GalleryG, T, nullptr},

    {"toolSelect", 0, TR("Select"), nullptr, None, T, nullptr},
    {"toolMarkedPoint", 27, TR("Marked Point"), nullptr, None, T, nullptr},
    {"toolFloodFill", 53, TR("Flood Fill"), nullptr, None, T, nullptr},
};
const int toolRowCount = int(sizeof(toolRows) / sizeof(toolRows[0]));

const HiddenToolRow hiddenToolRows[] = {
    {"toolTextFilled", 25}, {"toolEquationFilled", 26}, {"toolFreehand", 28},
    {"toolEraser", 29}, {"toolConicSection", 74},
};
const int hiddenToolRowCount = int(sizeof(hiddenToolRows) / sizeof(hiddenToolRows[0]));

const ToolBarItem toolBarItems[] = {
    {None, "toolSelect"}, {LineG, nullptr}, {CircleG, nullptr}, {RectG, nullptr},
    {TextG, nullptr}, {None, "toolMarkedPoint"}, {CurveG, nullptr}, {PolyG, nullptr},
    {EllipseG, nullptr}, {ArcG, nullptr}, {AngleG, nullptr}, {None, "toolFloodFill"},
    {GraphG, nullptr}, {GalleryG, nullptr},
};
const int toolBarItemCount = int(sizeof(toolBarItems) / sizeof(toolBarItems[0]));

const SecondaryRow secondaryRows[] = {
    {Secondary::UseDynamic, "useDynamic", TR("Use Dynamic Geometry"), true, nullptr, "toggleUseDynamic()"},
    {Secondary::RemoveLinks, "removeLinks", TR("Remove Links"), false, nullptr, "removeLinks()"},
    {Secondary::LockFigures, "lockFigures", TR("Lock Figures"), true, nullptr, "lockFigures(bool)"},
    {Secondary::ShowGrid, "gridShow", TR("Show Grid"), true, nullptr, "showGrid(bool)"},
    {Secondary::IsometricGrid, "gridIsometric", TR("Isometric Grid"), true, nullptr, "isometricGrid(bool)"},
    {Secondary::AutoPoints, "autoPoints", TR("Auto Points"), true, nullptr, "setAutoPoints(bool)"},
    {Secondary::GAD0, "GAD0", TR("No Grid or Geometrically Aware Drawing"), true, nullptr, "setGAD0(bool)"},
    {Secondary::GAD1, "GAD1", TR("Use Grid"), true, nullptr, "setGAD1(bool)"},
    {Secondary::GAD2, "GAD2", TR("Use Geometrically Aware Drawing"), true, nullptr, "setGAD2(bool)"},
    {Secondary::GAD3, "GAD3", TR("Use Unlimited Geometrically Aware Drawing"), true, nullptr, "setGAD3(bool)"},
    {Secondary::LayoutBack, "layoutBack", TR("Send to Back"), false, nullptr, "layoutBack()"},
    {Secondary::LayoutFront, "layoutFront", TR("Bring to Front"), false, nullptr, "layoutFront()"},
    {Secondary::LayoutBackward, "layoutBackward", TR("Send Backward"), false, nullptr, "layoutBackward()"},
    {Secondary::LayoutForward, "layoutForward", TR("Bring Forward"), false, nullptr, "layoutForward()"},
    {Secondary::FormatPainter, "formatPainter", TR("Format Painter"), true, nullptr, "formatPainter()"},
    {Secondary::WhiteBoard, "whiteBoard", TR("Interactive Whiteboard Mode"), true, nullptr, "interactiveWhiteboard()"},
    {Secondary::Group, "group", TR("Group"), false, "Ctrl+G", "group()"},
    {Secondary::Ungroup, "ungroup", TR("Ungroup"), false, "Ctrl+H", "unGroup()"},
    {Secondary::ReflectVertical, "reflectVertical", TR("Reflect over Vertical"), false, nullptr, "reflectVertical()"},
    {Secondary::ReflectHorizontal, "reflectHorizontal", TR("Reflect over Horizontal"), false, nullptr, "reflectHorizontal()"},
    {Secondary::ReflectObliqueUp, "reflectObliqueUp", TR("Reflect over y = x"), false, nullptr, "reflectObliqueUp()"},
    {Secondary::ReflectObliqueDown, "reflectObliqueDown", TR("Reflect over y = -x"), false, nullptr, "reflectObliqueDown()"},
};
static_assert(sizeof(secondaryRows) / sizeof(secondaryRows[0]) == size_t(Secondary::Count),
              "one row per secondary action");

const WindowRow windowRows[] = {
    {Window::SaveToGallery, TR("Save To Gallery"), "Ctrl+T", "saveToGallery()"},
    {Window::GridPreferences, TR("&Grid..."), nullptr, "gridPreferences()"},
    {Window::ChangeSelectedFonts, TR("&Change Font of Selected Objects..."), nullptr, "changeSelectedFonts()"},
    {Window::ChangeDefaultFonts, TR("&Change All Default Fonts..."), nullptr, "changeDefaultFonts()"},
    {Window::QuickRefEquation, TR("Read Equation Quick Reference (PDF)"), nullptr, "helpReadQuickRefE()"},
    {Window::QuickRefGraph, TR("Read Graph Quick Reference (PDF)"), nullptr, "helpReadQuickRefG()"},
    {Window::QuickRefStatistics, TR("Read Statistics Quick Reference (PDF)"), nullptr, "helpReadQuickRefS()"},
};
static_assert(sizeof(windowRows) / sizeof(windowRows[0]) == size_t(Window::Count),
              "one row per window action");

const BarItem formatBarActions[] = {
    {true, Secondary::Count},
    {false, Secondary::UseDynamic}, {false, Secondary::RemoveLinks}, {false, Secondary::LockFigures},
};
const int formatBarActionCount = int(sizeof(formatBarActions) / sizeof(formatBarActions[0]));

const BarItem secondaryBarItems[] = {
    {false, Secondary::ShowGrid}, {false, Secondary::IsometricGrid}, {false, Secondary::AutoPoints},
    {true, Secondary::Count},
    {false, Secondary::GAD0}, {false, Secondary::GAD1}, {false, Secondary::GAD2}, {false, Secondary::GAD3},
    {true, Secondary::Count},
    {false, Secondary::LayoutFront}, {false, Secondary::LayoutBack}, {false, Secondary::LayoutForward},
    {false, Secondary::LayoutBackward},
    {true, Secondary::Count},
    {false, Secondary::FormatPainter},
    {true, Secondary::Count},
    {false, Secondary::Group}, {false, Secondary::Ungroup},
    {true, Secondary::Count},
    {false, Secondary::ReflectVertical}, {false, Secondary::ReflectHorizontal},
    {false, Secondary::ReflectObliqueUp}, {false, Secondary::ReflectObliqueDown},
};
const int secondaryBarItemCount = int(sizeof(secondaryBarItems) / sizeof(secondaryBarItems[0]));

const MenuEntry menuEntries[] = {
    {Menu::File, EntryKind::WindowAction, int(Window::SaveToGallery), KwMainWindow::FilePrint},
    {Menu::Tools, EntryKind::WindowAction, int(Window::GridPreferences), KwMainWindow::Preferences},
    {Menu::Tools, EntryKind::WindowAction, int(Window::ChangeDefaultFonts), KwMainWindow::Preferences},
    {Menu::Edit, EntryKind::Separator, 0, -1},
    {Menu::Edit, EntryKind::SecondaryAction, int(Secondary::Group), -1},
    {Menu::Edit, EntryKind::SecondaryAction, int(Secondary::Ungroup), -1},
    {Menu::Edit, EntryKind::WindowAction, int(Window::ChangeSelectedFonts), -1},
    {Menu::Help, EntryKind::WindowAction, int(Window::QuickRefEquation), KwMainWindow::HelpQuickReference},
    {Menu::Help, EntryKind::WindowAction, int(Window::QuickRefGraph), KwMainWindow::HelpQuickReference},
    {Menu::Help, EntryKind::WindowAction, int(Window::QuickRefStatistics), KwMainWindow::HelpQuickReference},
};
const int menuEntryCount = int(sizeof(menuEntries) / sizeof(menuEntries[0]));

const int manageNormal[] = {
    KwMainWindow::NewGraphic, KwMainWindow::FilePrint, KwMainWindow::EditCut,
    KwMainWindow::EditCopy, KwMainWindow::EditPaste, KwMainWindow::EditUndo,
    KwMainWindow::EditRedo, -2, KwMainWindow::GreenTick, KwMainWindow::RedCross, -1,
    KwMainWindow::About,
};
const int manageNormalCount = int(sizeof(manageNormal) / sizeof(manageNormal[0]));
const int manageObject[] = {
    KwMainWindow::FileSave, KwMainWindow::FilePrint, KwMainWindow::EditCut,
    KwMainWindow::EditCopy, KwMainWindow::EditPaste, KwMainWindow::EditUndo,
    KwMainWindow::EditRedo, KwMainWindow::GreenTick, KwMainWindow::RedCross, -1,
    KwMainWindow::About,
};
const int manageObjectCount = int(sizeof(manageObject) / sizeof(manageObject[0]));

const LineTypeRow lineTypeRows[] = {
    // slot, Start, Stop, Mid, Start_Size, Stop_Size, Mid_Size, Mid_Pos, ShowMeasurement,
    // WithUnits, Angled
    {"toolLineNetwork", 7, 7, 0, 8, 8, -1, -1.0, false, -1, -1},
    {"toolLineDirectedNetwork", 7, 7, 2, 8, 8, 4, 0.5, false, -1, -1},
    {"toolLineVector", 0, 2, 0, -1, 4, -1, -1.0, false, -1, -1},
    {"toolLineDoubleArrow", 2, 2, 0, 4, 4, -1, -1.0, false, -1, -1},
    {"toolLineMidArrow", 0, 0, 2, -1, -1, 4, 0.5, false, -1, -1},
    {"toolLineMeasured", 0, 0, 0, -1, -1, -1, -1.0, true, 1, 1},
};
const int lineTypeRowCount = int(sizeof(lineTypeRows) / sizeof(lineTypeRows[0]));

} // namespace KwDrawActionTable
