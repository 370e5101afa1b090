#pragma once

#include "draw/page/kwdrawtool.h"

// The drawing window's actions, menus and tool bars as data. The window's builders read
// these rows; nothing here knows about widgets.
namespace KwDrawActionTable {

// The eleven drop-down buttons of the "Draw Tools" tool bar.
enum class ToolGroup { None = -1, Line, Circle, Rectangle, Text, Curve, Polygon, Ellipse, Arc,
                       Angle, Graph, Gallery, Count };

enum class ToolKind {
    Tool,         // checkable, in the exclusive tool group, selects its tool number
    LineDefaults, // checkable, outside the tool group ("Use Defaults (D)")
    LineType,     // plain entry of the "Choose a Standard Default Line Type" sub-menu
    Separator,    // separator in the group's menu
};

struct ToolRow
{
    const char *slot;    // the window's slot, without arguments
    KwDrawTool tool;     // -1 for the rows that select no tool
    const char *text;
    const char *toolTip; // nullptr: the text
    ToolGroup group;
    ToolKind kind;
    const char *icon;    // name under ":/DrawTools/Resources/"; nullptr: the slot's name
};

// Every tool action and line-default entry, group by group in menu order; the three
// tools without a group follow.
extern const ToolRow toolRows[];
extern const int toolRowCount;

// Tools that a slot selects but no action shows.
struct HiddenToolRow
{
    const char *slot;
    KwDrawTool tool;
};
extern const HiddenToolRow hiddenToolRows[];
extern const int hiddenToolRowCount;

// The "Draw Tools" tool bar from top to bottom: a group button or a lone tool action.
struct ToolBarItem
{
    ToolGroup group;       // None: the tool action below
    const char *toolSlot;  // the lone tool's slot
};
extern const ToolBarItem toolBarItems[];
extern const int toolBarItemCount;

// The window's checkable and plain commands beside the tools.
enum class Secondary {
    UseDynamic, RemoveLinks, LockFigures, ShowGrid, IsometricGrid, AutoPoints, GAD0, GAD1, GAD2,
    GAD3, LayoutBack, LayoutFront, LayoutBackward, LayoutForward, FormatPainter, WhiteBoard,
    Group, Ungroup, ReflectVertical, ReflectHorizontal, ReflectObliqueUp, ReflectObliqueDown,
    Count
};

struct SecondaryRow
{
    Secondary id;
    const char *icon; // name under ":/Toolbars/Resources/"
    const char *text;
    bool checkable;
    const char *shortcut; // nullptr: none
    const char *slot;     // signature; "(bool)" slots take the check state
};
// In the order the actions are made.
extern const SecondaryRow secondaryRows[];

enum class Window {
    SaveToGallery, GridPreferences, ChangeSelectedFonts, ChangeDefaultFonts, QuickRefEquation,
    QuickRefGraph, QuickRefStatistics, Count
};

struct WindowRow
{
    Window id;
    const char *text;
    const char *shortcut;
    const char *slot;
};
extern const WindowRow windowRows[];

// Layout of the format and secondary tool bars after their widgets: an action or a
// separator.
struct BarItem
{
    bool separator;
    Secondary action;
};
extern const BarItem formatBarActions[];
extern const int formatBarActionCount;
extern const BarItem secondaryBarItems[];
extern const int secondaryBarItemCount;

// Entries the drawing window adds to the frame's menus, in order. An entry with a
// reference goes before the frame's action of that number (appended when the menu lacks
// it); -1 appends.
enum class Menu { File, Edit, Tools, Help };
enum class EntryKind { WindowAction, SecondaryAction, Separator };
struct MenuEntry
{
    Menu menu;
    EntryKind kind;
    int action;    // a Window or Secondary value
    int reference; // KwMainWindow::StandardAction, or -1
};
extern const MenuEntry menuEntries[];
extern const int menuEntryCount;

// Tool bar of the window commands on "Manage Kw Draw": -1 is a separator, -2 the frame's
// connection icon refresh; the rest are KwMainWindow::StandardAction values.
extern const int manageNormal[];
extern const int manageNormalCount;
extern const int manageObject[];
extern const int manageObjectCount;

// Settings written by the line-type entries into group "Line"; a column holding its
// "unset" value is not written.
struct LineTypeRow
{
    const char *slot;
    int start, stop, mid;
    int startSize, stopSize, midSize; // -1: not written
    double midPos;                    // < 0: not written
    bool showMeasurement;
    int withUnits, angled;            // -1: not written, else 0 or 1
};
extern const LineTypeRow lineTypeRows[];
extern const int lineTypeRowCount;

} // namespace KwDrawActionTable
