// The drawing window's action tables. Texts are translated in the context "KwDraw".
#include "draw/window/kwdrawactiontable.h"

#include "draw/window/kwdraw.h"

#include <QtCore/QtGlobal>

namespace KwDrawActionTable {

namespace {
namespace Fig = KwFigureType;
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
constexpr ToolKind L = ToolKind::LineTypes;
constexpr ToolKind S = ToolKind::Separator;
#define TR(text) QT_TRANSLATE_NOOP("KwDraw", text)
} // namespace

const ToolRow toolRows[] = {
    // name, tool, text, tooltip, group, kind, icon, pick
    {"toolLine", Fig::Line, TR("Line"), TR("Line Defined by End Points"), LineG, T, nullptr},
    {"toolLineMidPoint", Fig::LineMidPoint, TR("Midpoint Line"), TR("Line Defined by Mid Point and One End Point"), LineG, T, nullptr},
    {"toolLineThreePoint", Fig::LineThreePoint, TR("Ray"), TR("Ray With Two Points for Direction and a Third for Length"), LineG, T, nullptr},
    {"toolLineExtended", Fig::LineExtended, TR("Extended Line"), TR("Line With Two Points for Direction and Two for Length"), LineG, T, nullptr},
    {"toolLineXY", Fig::LineXY, TR("Rise/Run Line"), TR("Line Defined by an End Point and Rise/Run"), LineG, T, nullptr},
    {"toolLineRTH", Fig::LineRTH, TR("Length/Angle Line"), TR("Line Defined by an End Point and Length/Angle"), LineG, T, nullptr},
    {nullptr, -1, nullptr, nullptr, LineG, S, nullptr},
    {"toolLineFromDefault", -1, TR("Use Defaults (D)"), TR("Use Defaults When Drawing Line"), LineG, D, nullptr},
    {nullptr, -1, nullptr, nullptr, LineG, L, nullptr},
    {nullptr, -1, nullptr, nullptr, LineG, S, nullptr},
    {"toolRuler", Fig::Ruler, TR("Ruler"), TR("Customizable Ruler"), LineG, T, nullptr},
    {"toolDimension", Fig::Dimension, TR("Dimension"), TR("Add a dimension"), LineG, T, nullptr},

    {"toolCircleCentreRadius", Fig::CircleCentreRadius, TR("Centre/Radius Circle"), TR("Circle Defined by Centre and Point on Circumference"), CircleG, T, nullptr},
    {"toolCircleDiameter", Fig::CircleDiameter, TR("Diameter Circle"), TR("Circle Defined Two Points on a Diameter"), CircleG, T, nullptr},
    {"toolCircleThreePoint", Fig::CircleThreePoint, TR("Three Point Circle"), TR("Circle Defined by Three Points on Circumference"), CircleG, T, nullptr},
    {"toolCircleBoundingRect", Fig::CircleBoundingRect, TR("Circle"), TR("Circle Defined by a Bounding Square"), CircleG, T, nullptr},
    {"toolCircleCompass", Fig::CircleCompass, TR("Compass"), TR("Compass Tool"), CircleG, T, nullptr},

    {"toolRectangle", Fig::Rectangle, TR("Rectangle"), nullptr, RectG, T, nullptr},
    {"toolRectangleAngled", Fig::RectangleAngled, TR("Angled Rectangle"), nullptr, RectG, T, nullptr},
    {"toolParallelogram", Fig::Parallelogram, TR("Parallelogram"), nullptr, RectG, T, nullptr},
    {"toolRhombus", Fig::Rhombus, TR("Rhombus"), nullptr, RectG, T, nullptr},
    {"toolKite1", Fig::Kite1, TR("Kite Defined By Two Sides"), TR("Kite Defined By Two Sides"), RectG, T, nullptr},
    {"toolKite2", Fig::Kite2, TR("Kite Defined by Side and Axis"), TR("Kite Defined by Side and Axis"), RectG, T, nullptr},
    {"toolTrapezium", Fig::Trapezium, TR("Trapezium"), nullptr, RectG, T, nullptr},
    {"toolRectangleRounded", Fig::RectangleRounded, TR("Rounded Rectangle"), nullptr, RectG, T, nullptr},
    {"toolPicture", Fig::Picture, TR("Import Picture"), nullptr, RectG, T, nullptr},

    {"toolAutoquate", Fig::Autoquate, TR("Auto Text/Equation Box"), nullptr, TextG, T, nullptr},
    {"toolText", Fig::Text, TR("Text Box"), nullptr, TextG, T, nullptr},
    {"toolEquation", Fig::Equation, TR("Equation Box"), TR("Text Box Preselected for Equations"), TextG, T, nullptr},

    {"toolSmoothedCurve", Fig::SmoothedCurve, TR("Smoothed Line"), nullptr, CurveG, T, nullptr},
    {"toolBezierCurve", Fig::BezierCurve, TR("Bezier Curve"), nullptr, CurveG, T, nullptr},

    {"toolTriangleScalene", Fig::TriangleScalene, TR("Triangle"), nullptr, PolyG, T, nullptr},
    {"toolTriangleIsoscelesBase", Fig::TriangleIsoscelesBase, TR("Isosceles Triangle on Its Base"), nullptr, PolyG, T, nullptr},
    {"toolTriangleIsoscelesSide", Fig::TriangleIsoscelesSide, TR("Isosceles Triangle on an Equal Side"), nullptr, PolyG, T, nullptr},
    {"toolTriangleEquilateral", Fig::TriangleEquilateral, TR("Equilateral Triangle"), nullptr, PolyG, T, nullptr},
    {"toolTriangleRightBase", Fig::TriangleRightBase, TR("Right Triangle on Its Base"), nullptr, PolyG, T, nullptr},
    {"toolTriangleRightHypotenuse", Fig::TriangleRightHypotenuse, TR("Right Triangle on Its Hypotenuse"), nullptr, PolyG, T, nullptr},
    {"toolPolygon", Fig::Polygon, TR("Polygon"), nullptr, PolyG, T, nullptr},
    {"toolPolygonRegularCentre", Fig::PolygonRegularCentre, TR("Regular Polygon by Centre and Vertex"), nullptr, PolyG, T, nullptr},
    {"toolPolygonRegularSide", Fig::PolygonRegularSide, TR("Regular Polygon on a Side"), nullptr, PolyG, T, nullptr},

    {"toolEllipseAxis", Fig::EllipseAxis, TR("Ellipse Defined by Axis"), nullptr, EllipseG, T, nullptr},
    {"toolEllipseFoci", Fig::EllipseFoci, TR("Ellipse Defined by Foci"), nullptr, EllipseG, T, nullptr},
    {"toolEllipseBoundingRect", Fig::EllipseBoundingRect, TR("Ellipse Defined by Bounding Rectangle"), nullptr, EllipseG, T, nullptr},
    {"toolParabolaFocusVertex", Fig::ParabolaFocusVertex, TR("Parabola Defined by Focus and Vertex"), nullptr, EllipseG, T, "toolParabola1"},
    {"toolParabolaFocusDirectrix", Fig::ParabolaFocusDirectrix, TR("Parabola Defined by Focus and Directrix"), nullptr, EllipseG, T, "toolParabola2"},
    {"toolHyperbola", Fig::Hyperbola, TR("Hyperbola"), nullptr, EllipseG, T, nullptr},

    {"toolArcThreePoint", Fig::ArcThreePoint, TR("Arc Defined by Three Points"), nullptr, ArcG, T, nullptr},
    {"toolArcCentre", Fig::ArcCentre, TR("Arc Defined by Centre and End Points"), nullptr, ArcG, T, nullptr},
    {"toolArcElliptical", Fig::ArcElliptical, TR("Elliptical Arc"), nullptr, ArcG, T, nullptr},
    {"tool3PointParabola", Fig::ParabolaThreePoint, TR("Parabolic Arc"), nullptr, ArcG, T, nullptr},
    {"toolArcCompass", Fig::ArcCompass, TR("Compass"), TR("Arc Using Compass"), ArcG, T, nullptr},

    {"toolAngleOneClick", Fig::AngleOneClick, TR("Mark Angle at a Vertex"), nullptr, AngleG, T, nullptr, &KwDraw::chooseAngleTool},
    {"toolAngleTwoClick", Fig::AngleTwoClick, TR("Mark Angle by Points"), nullptr, AngleG, T, nullptr, &KwDraw::chooseAngleTool},
    {"toolProtractor180", Fig::Protractor180, TR("180 Degree Protractor"), nullptr, AngleG, T, nullptr},
    {"toolProtractor360", Fig::Protractor360, TR("360 Degree Protractor"), nullptr, AngleG, T, nullptr},
    {"toolBearings", Fig::Bearings, TR("Bearings"), nullptr, AngleG, T, nullptr},

    {"toolFunctionGraph", Fig::FunctionGraph, TR("Function Graph"), nullptr, GraphG, T, nullptr},
    {"toolStatGraph", Fig::StatGraph, TR("Statistics Graph"), nullptr, GraphG, T, nullptr},
    {"tool3DObject", Fig::Object3D, TR("3D Object"), nullptr, GraphG, T, nullptr, &KwDraw::choose3DObjectTool},
    {"toolNormalCurve", Fig::NormalCurve, TR("Normal Distribution Curves"), nullptr, GraphG, T, nullptr},
    {"toolVenn2", Fig::Venn2, TR("Two Circle Venn Diagram"), nullptr, GraphG, T, nullptr},
    {"toolVenn3", Fig::Venn3, TR("Three Circle Venn Diagram"), nullptr, GraphG, T, nullptr},
    {"toolNumberLine", Fig::NumberLine, TR("Number Line"), nullptr, GraphG, T, nullptr},
    {"toolGridPapers", Fig::GridPapers, TR("Graph Papers"), TR("Graph Papers, Grids and Dots"), GraphG, T, nullptr},
    {"toolUnitCircle", Fig::UnitCircle, TR("Unit Circle"), nullptr, GraphG, T, nullptr},
    {"toolTreeDiagram", Fig::TreeDiagram, TR("Tree Diagram"), nullptr, GraphG, T, nullptr},
    {"toolClock", Fig::Clock, TR("Clock"), nullptr, GraphG, T, nullptr},

    {"toolGallerySelect", Fig::GallerySelect, TR("Select Gallery Image"), nullptr, GalleryG, T, nullptr, &KwDraw::chooseGalleryTool},
    {"toolGalleryUse", Fig::GalleryUse, TR("Use Gallery Image"), nullptr, GalleryG, T, nullptr},

    {"toolSelect", Fig::Select, TR("Select"), nullptr, None, T, nullptr},
    {"toolMarkedPoint", Fig::MarkedPoint, TR("Marked Point"), nullptr, None, T, nullptr},
    {"toolFloodFill", Fig::FloodFill, TR("Flood Fill"), nullptr, None, T, nullptr},
};
const int toolRowCount = int(sizeof(toolRows) / sizeof(toolRows[0]));

const ToolBarItem toolBarItems[] = {
    {None, Fig::Select}, {LineG, -1}, {CircleG, -1}, {RectG, -1},
    {TextG, -1}, {None, Fig::MarkedPoint}, {CurveG, -1}, {PolyG, -1},
    {EllipseG, -1}, {ArcG, -1}, {AngleG, -1}, {None, Fig::FloodFill},
    {GraphG, -1}, {GalleryG, -1},
};
const int toolBarItemCount = int(sizeof(toolBarItems) / sizeof(toolBarItems[0]));

const SecondaryRow secondaryRows[] = {
    {Secondary::UseDynamic, "useDynamic", TR("Use Dynamic Geometry"), true, nullptr, &KwDraw::toggleUseDynamic},
    {Secondary::RemoveLinks, "removeLinks", TR("Remove Links"), false, nullptr, &KwDraw::removeLinks},
    {Secondary::LockFigures, "lockFigures", TR("Lock Figures"), true, nullptr, nullptr, &KwDraw::lockFigures},
    {Secondary::ShowGrid, "gridShow", TR("Show Grid"), true, nullptr, nullptr, &KwDraw::showGrid},
    {Secondary::IsometricGrid, "gridIsometric", TR("Isometric Grid"), true, nullptr, nullptr, &KwDraw::isometricGrid},
    {Secondary::AutoPoints, "autoPoints", TR("Auto Points"), true, nullptr, nullptr, &KwDraw::setAutoPoints},
    {Secondary::GAD0, "GAD0", TR("No Grid or Geometrically Aware Drawing"), true, nullptr, nullptr, &KwDraw::setGAD0},
    {Secondary::GAD1, "GAD1", TR("Use Grid"), true, nullptr, nullptr, &KwDraw::setGAD1},
    {Secondary::GAD2, "GAD2", TR("Use Geometrically Aware Drawing"), true, nullptr, nullptr, &KwDraw::setGAD2},
    {Secondary::GAD3, "GAD3", TR("Use Unlimited Geometrically Aware Drawing"), true, nullptr, nullptr, &KwDraw::setGAD3},
    {Secondary::LayoutBack, "layoutBack", TR("Send to Back"), false, nullptr, &KwDraw::layoutBack},
    {Secondary::LayoutFront, "layoutFront", TR("Bring to Front"), false, nullptr, &KwDraw::layoutFront},
    {Secondary::LayoutBackward, "layoutBackward", TR("Send Backward"), false, nullptr, &KwDraw::layoutBackward},
    {Secondary::LayoutForward, "layoutForward", TR("Bring Forward"), false, nullptr, &KwDraw::layoutForward},
    {Secondary::FormatPainter, "formatPainter", TR("Format Painter"), true, nullptr, &KwDraw::formatPainter},
    {Secondary::WhiteBoard, "whiteBoard", TR("Interactive Whiteboard Mode"), true, nullptr, &KwDraw::interactiveWhiteboard},
    {Secondary::Group, "group", TR("Group"), false, "Ctrl+G", &KwDraw::group},
    {Secondary::Ungroup, "ungroup", TR("Ungroup"), false, "Ctrl+H", &KwDraw::unGroup},
    {Secondary::ReflectVertical, "reflectVertical", TR("Reflect over Vertical"), false, nullptr, &KwDraw::reflectVertical},
    {Secondary::ReflectHorizontal, "reflectHorizontal", TR("Reflect over Horizontal"), false, nullptr, &KwDraw::reflectHorizontal},
    {Secondary::ReflectObliqueUp, "reflectObliqueUp", TR("Reflect over y = x"), false, nullptr, &KwDraw::reflectObliqueUp},
    {Secondary::ReflectObliqueDown, "reflectObliqueDown", TR("Reflect over y = -x"), false, nullptr, &KwDraw::reflectObliqueDown},
};
static_assert(sizeof(secondaryRows) / sizeof(secondaryRows[0]) == size_t(Secondary::Count),
              "one row per secondary action");

const WindowRow windowRows[] = {
    {Window::SaveToGallery, TR("Save To Gallery"), "Ctrl+T", &KwDraw::saveToGallery},
    {Window::GridPreferences, TR("&Grid..."), nullptr, &KwDraw::gridPreferences},
    {Window::ChangeSelectedFonts, TR("&Change Font of Selected Objects..."), nullptr, &KwDraw::changeSelectedFonts},
    {Window::ChangeDefaultFonts, TR("&Change All Default Fonts..."), nullptr, &KwDraw::changeDefaultFonts},
    {Window::QuickRefEquation, TR("Read Equation Quick Reference (PDF)"), nullptr, &KwDraw::helpReadQuickRefE},
    {Window::QuickRefGraph, TR("Read Graph Quick Reference (PDF)"), nullptr, &KwDraw::helpReadQuickRefG},
    {Window::QuickRefStatistics, TR("Read Statistics Quick Reference (PDF)"), nullptr, &KwDraw::helpReadQuickRefS},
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
    // name, text, tooltip, Start, Stop, Mid, Start_Size, Stop_Size, Mid_Size, Mid_Pos,
    // ShowMeasurement, WithUnits, Angled
    {"toolLineNetwork", TR("Network Line"), TR("Set the default line to be a network line"), 7, 7, 0, 8, 8, -1, -1.0, false, -1, -1},
    {"toolLineDirectedNetwork", TR("Directed Network Line"), TR("Set the default line to be a directed network line"), 7, 7, 2, 8, 8, 4, 0.5, false, -1, -1},
    {"toolLineVector", TR("Vector Line"), TR("Set the default line to be a vector line"), 0, 2, 0, -1, 4, -1, -1.0, false, -1, -1},
    {"toolLineDoubleArrow", TR("Double Arrow Line"), TR("Set the default line to be a double arrow line"), 2, 2, 0, 4, 4, -1, -1.0, false, -1, -1},
    {"toolLineMidArrow", TR("Mid Arrow Line"), TR("Set the default line to be a mid arrow line"), 0, 0, 2, -1, -1, 4, 0.5, false, -1, -1},
    {"toolLineMeasured", TR("Measured Line"), TR("Set the default line to be a measured line"), 0, 0, 0, -1, -1, -1, -1.0, true, 1, 1},
};
const int lineTypeRowCount = int(sizeof(lineTypeRows) / sizeof(lineTypeRows[0]));

} // namespace KwDrawActionTable
