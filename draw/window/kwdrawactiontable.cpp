// The drawing window's action tables. Texts are translated in the context "KwDraw".
#include "draw/window/kwdrawactiontable.h"

#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"

#include <QtCore/QSet>
#include <QtCore/QtGlobal>

namespace KwDrawActionTable {

namespace {
namespace Fig = KwFigureType;
// Shorthands that keep a table row on one line. The unnamed namespace stops such short names from
// clashing with those of other source files.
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
// Marks a text for the translation tools but leaves it an untranslated literal, since the tables
// are built before a translator can be installed. Code that shows a text must translate it in the
// same "KwDraw" context. As a macro it ignores the namespace around it and also serves the tables
// further down.
#define TR(text) QT_TRANSLATE_NOOP("KwDraw", text)
} // namespace

namespace {

// Where the tools stand: each button's menu in order, with the window's own entries
// among them. A tool row takes the group its kind names.
struct ToolPlace
{
    ToolKind kind;
    // The window's own entries hold -1 here; toolRows turns them into rows before it looks up a
    // figure kind.
    KwDrawTool tool;             // the kind of a Tool place
    // A Tool place leaves this at None, and kindRow does not read it.
    ToolGroup group = None;      // of the window's own entries
};

// The order here is the order of the rows that toolRows returns, so moving an entry moves it in
// its menu. Naming a tool here is not enough to show it: its figure kind must also state a tool,
// otherwise the place is passed over. The entries with -1 have no figure kind to take a group from
// and so name LineG themselves.
const ToolPlace toolPlaces[] = {
    {T, Fig::Line}, {T, Fig::LineMidPoint}, {T, Fig::LineThreePoint}, {T, Fig::LineExtended},
    {T, Fig::LineXY}, {T, Fig::LineRTH}, {S, -1, LineG}, {D, -1, LineG}, {L, -1, LineG}, {S, -1, LineG},
    {T, Fig::Ruler}, {T, Fig::Dimension},

    {T, Fig::CircleCentreRadius}, {T, Fig::CircleDiameter}, {T, Fig::CircleThreePoint},
    {T, Fig::CircleBoundingRect}, {T, Fig::CircleCompass},

    {T, Fig::Rectangle}, {T, Fig::RectangleAngled}, {T, Fig::Parallelogram}, {T, Fig::Rhombus},
    {T, Fig::Kite1}, {T, Fig::Kite2}, {T, Fig::Trapezium}, {T, Fig::RectangleRounded}, {T, Fig::Picture},

    {T, Fig::Autoquate}, {T, Fig::Text}, {T, Fig::Equation},

    {T, Fig::SmoothedCurve}, {T, Fig::BezierCurve},

    {T, Fig::TriangleScalene}, {T, Fig::TriangleIsoscelesBase}, {T, Fig::TriangleIsoscelesSide},
    {T, Fig::TriangleEquilateral}, {T, Fig::TriangleRightBase}, {T, Fig::TriangleRightHypotenuse},
    {T, Fig::Polygon}, {T, Fig::PolygonRegularCentre}, {T, Fig::PolygonRegularSide},

    {T, Fig::EllipseAxis}, {T, Fig::EllipseFoci}, {T, Fig::EllipseBoundingRect},
    {T, Fig::ParabolaFocusVertex}, {T, Fig::ParabolaFocusDirectrix}, {T, Fig::Hyperbola},

    {T, Fig::ArcThreePoint}, {T, Fig::ArcCentre}, {T, Fig::ArcElliptical}, {T, Fig::ParabolaThreePoint},
    {T, Fig::ArcCompass},

    {T, Fig::AngleOneClick}, {T, Fig::AngleTwoClick}, {T, Fig::Protractor180}, {T, Fig::Protractor360},
    {T, Fig::Bearings},

    {T, Fig::FunctionGraph}, {T, Fig::StatGraph}, {T, Fig::Object3D}, {T, Fig::NormalCurve},
    {T, Fig::Venn2}, {T, Fig::Venn3}, {T, Fig::NumberLine}, {T, Fig::GridPapers}, {T, Fig::UnitCircle},
    {T, Fig::TreeDiagram}, {T, Fig::Clock},

    {T, Fig::GallerySelect}, {T, Fig::GalleryUse},

    {T, Fig::Select}, {T, Fig::MarkedPoint}, {T, Fig::FloodFill},
};

// The tools picked otherwise than by the common steps (KwDraw::chooseTool).
struct ToolPickRow
{
    KwDrawTool tool;
    // A member function of KwDraw that takes the tool, so one function can serve several rows, as
    // chooseAngleTool does.
    ToolPick pick;
};
// A tool that is not listed keeps the pick that ToolRow starts with. The functions named here end
// in chooseTool themselves, so the common steps still run for these tools.
const ToolPickRow toolPicks[] = {
    {Fig::AngleOneClick, &KwDraw::chooseAngleTool},
    {Fig::AngleTwoClick, &KwDraw::chooseAngleTool},
    {Fig::Object3D, &KwDraw::choose3DObjectTool},
    {Fig::GallerySelect, &KwDraw::chooseGalleryTool},
};

// One of the window's own entries of a menu: the line defaults switch (its texts are
// here), the line types menu or a separator.
ToolRow windowRow(const ToolPlace &place)
{
    // The line defaults switch is the only one of these entries with a name and texts. The line
    // types menu and the separators come back with null pointers in those places, so a reader of
    // the rows must look at the kind before using a text.
    if (place.kind == D)
        return {"toolLineFromDefault", -1, TR("Use Defaults (D)"), TR("Use Defaults When Drawing Line"), place.group, D,
                nullptr};
    return {nullptr, -1, nullptr, nullptr, place.group, place.kind, nullptr};
}

// Everything but the pick comes from the figure kind, so a new tool needs an entry in toolPicks
// only if it is picked in a special way. For Object3D the search finds choose3DObjectTool; for
// Line it finds nothing and the pick stays as it was.
ToolRow kindRow(const KwFigureKind &kind)
{
    ToolRow row{kind.tool.name, kind.type, kind.tool.text, kind.tool.toolTip, kind.tool.group, T, kind.tool.icon};
    for (const ToolPickRow &pick : toolPicks) {
        if (pick.tool == kind.type)
            row.pick = pick.pick;
    }
    return row;
}

// Accepts null, so toolRows can pass on the result of a lookup without testing it first. A kind
// counts only if its tool is stated and is not marked as none.
bool hasTool(const KwFigureKind *kind)
{
    return kind && kind->tool.isStated() && !kind->tool.isNone();
}

} // namespace

// Builds the rows in two passes: first the places in their order, then the kinds with a tool that
// no place has named. A figure kind added to the factory thus gets a row even before toolPlaces
// knows it.
QVector<ToolRow> toolRows()
{
    QVector<ToolRow> rows;
    // Remembers which tools the first pass gave a row, so that the second pass does not add them
    // again.
    QSet<int> placed;
    for (const ToolPlace &place : toolPlaces) {
        if (place.kind != T) {
            rows.append(windowRow(place));
            continue;
        }
        const KwFigureKind *kind = GADFactory::kind(place.tool);
        if (!hasTool(kind))
            continue;
        // The set is filled here but not consulted, so a tool listed twice in toolPlaces would get
        // two rows.
        rows.append(kindRow(*kind));
        placed.insert(place.tool);
    }
    // A kind the places do not name yet goes to the end of its group's menu.
    for (const KwFigureKind *kind : GADFactory::kinds()) {
        // These rows follow all the placed ones, so a menu filled in row order shows them after
        // its known entries.
        if (hasTool(kind) && !placed.contains(kind->type))
            rows.append(kindRow(*kind));
    }
    return rows;
}

// An item is either a group, with -1 for the tool, or a single tool, with None for the group.
// Select, MarkedPoint and FloodFill belong to the second sort and stand on the bar by themselves.
const ToolBarItem toolBarItems[] = {
    {None, Fig::Select}, {LineG, -1}, {CircleG, -1}, {RectG, -1},
    {TextG, -1}, {None, Fig::MarkedPoint}, {CurveG, -1}, {PolyG, -1},
    {EllipseG, -1}, {ArcG, -1}, {AngleG, -1}, {None, Fig::FloodFill},
    {GraphG, -1}, {GalleryG, -1},
};
// Worked out next to the array because sizeof needs its full definition; adding an item updates
// the count, now 14, without further edits. The other counts in these tables work the same way.
const int toolBarItemCount = int(sizeof(toolBarItems) / sizeof(toolBarItems[0]));

// The last two columns hold the handler: first one without arguments, then one that takes a bool,
// such as showGrid. A row fills one of them and leaves the other null or out, so a handler must go
// in the column that matches its signature.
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
// Stops the build when an action is added to Secondary without a row here. Only the number is
// compared: one action listed twice and another left out would still pass.
static_assert(sizeof(secondaryRows) / sizeof(secondaryRows[0]) == size_t(Secondary::Count),
              "one row per secondary action");

// An ampersand in a text marks the keyboard mnemonic of the letter after it, G in "&Grid...". A
// null shortcut means that the action has none.
const WindowRow windowRows[] = {
    {Window::SaveToGallery, TR("Save To Gallery"), "Ctrl+T", &KwDraw::saveToGallery},
    {Window::GridPreferences, TR("&Grid..."), nullptr, &KwDraw::gridPreferences},
    {Window::ChangeSelectedFonts, TR("&Change Font of Selected Objects..."), nullptr, &KwDraw::changeSelectedFonts},
    {Window::ChangeDefaultFonts, TR("&Change All Default Fonts..."), nullptr, &KwDraw::changeDefaultFonts},
    {Window::QuickRefEquation, TR("Read Equation Quick Reference (PDF)"), nullptr, &KwDraw::helpReadQuickRefE},
    {Window::QuickRefGraph, TR("Read Graph Quick Reference (PDF)"), nullptr, &KwDraw::helpReadQuickRefG},
    {Window::QuickRefStatistics, TR("Read Statistics Quick Reference (PDF)"), nullptr, &KwDraw::helpReadQuickRefS},
};
// Like the check on secondaryRows, this compares the number of rows and not which actions they
// name.
static_assert(sizeof(windowRows) / sizeof(windowRows[0]) == size_t(Window::Count),
              "one row per window action");

// An item with true is a break and not an action. It carries Secondary::Count only to fill the
// second field, and since Count is no action, the flag must be tested before that field is used.
const BarItem formatBarActions[] = {
    {true, Secondary::Count},
    {false, Secondary::UseDynamic}, {false, Secondary::RemoveLinks}, {false, Secondary::LockFigures},
};
const int formatBarActionCount = int(sizeof(formatBarActions) / sizeof(formatBarActions[0]));

// The order on the bar is set here, independently of secondaryRows: Bring to Front comes before
// Send to Back here and after it there. An action is on a bar only if one of the two bar lists
// names it; WhiteBoard is in neither.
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

// The third column is a plain int whose meaning depends on the second: a Window value for a window
// action, a Secondary value for a secondary action, and an unused 0 for a separator. The two enums
// can share numbers, so the kind must be read first. The last column names a KwMainWindow action
// the entry is tied to, or -1 for none.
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

// The negative entries stand among the action ids without being named actions, so they must be
// told apart before an entry is used to look up an action. This list offers NewGraphic where
// manageObject has FileSave, and only this one contains -2.
const int manageNormal[] = {
    KwMainWindow::NewGraphic, KwMainWindow::FilePrint, KwMainWindow::EditCut,
    KwMainWindow::EditCopy, KwMainWindow::EditPaste, KwMainWindow::EditUndo,
    KwMainWindow::EditRedo, -2, KwMainWindow::GreenTick, KwMainWindow::RedCross, -1,
    KwMainWindow::About,
};
const int manageNormalCount = int(sizeof(manageNormal) / sizeof(manageNormal[0]));
// Kept as a full list of its own, so a change to the actions both lists share has to be made in
// each.
const int manageObject[] = {
    KwMainWindow::FileSave, KwMainWindow::FilePrint, KwMainWindow::EditCut,
    KwMainWindow::EditCopy, KwMainWindow::EditPaste, KwMainWindow::EditUndo,
    KwMainWindow::EditRedo, KwMainWindow::GreenTick, KwMainWindow::RedCross, -1,
    KwMainWindow::About,
};
const int manageObjectCount = int(sizeof(manageObject) / sizeof(manageObject[0]));

// KwDraw::writeLineType stores a row as the line defaults. Start, Stop and Mid are written even
// when 0, while -1 in the later number columns leaves the stored setting alone. The directed
// network line thus stores 7, 7 and 2, the sizes 8, 8 and 4, the position 0.5 and ShowMeasurement
// as false, and does not touch WithUnits or Angled.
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
