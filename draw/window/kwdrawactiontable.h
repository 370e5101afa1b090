#pragma once

#include "draw/page/kwdrawtool.h"

#include "figures/framework/kwfigurekind.h"

#include <QtCore/QVector>

class KwDraw;

// The drawing window's actions, menus and tool bars as data. The window's builders read
// these rows; nothing here knows about widgets. Each row names what its action runs as
// a member of the window, so a misspelt command does not compile.
namespace KwDrawActionTable {

// The eleven drop-down buttons of the "Draw Tools" tool bar, which the kinds' tools name.
using ToolGroup = KwToolGroup;

enum class ToolKind {
    Tool,         // checkable, in the exclusive tool group, picks its tool number
    LineDefaults, // checkable, outside the tool group ("Use Defaults (D)")
    LineTypes,    // the "Choose a Standard Default Line Type" sub-menu (lineTypeRows)
    Separator,    // separator in the group's menu
};

// How a tool action picks its tool: a member of the window taking the tool number.
// nullptr: the common steps (KwDraw::chooseTool).
using ToolPick = void (KwDraw::*)(KwDrawTool);

// One entry of the tool buttons' menus as the window builds it: the tool of a figure
// kind (its name, texts, group and icon from the kind's row, KwFigureKind::tool), or one
// of the window's own entries (the line defaults switch, the line types menu, separators).
struct ToolRow
{
    const char *name;    // the tool's name ("toolLine"), also its icon's unless icon is set
    KwDrawTool tool;     // -1 for the rows that pick no tool
    const char *text;
    const char *toolTip; // nullptr: the text
    ToolGroup group;
    ToolKind kind;
    const char *icon;    // name under ":/DrawTools/Resources/"; nullptr: the name
    ToolPick pick = nullptr;
};

// Every tool action and line-default entry, group by group in menu order, the three
// tools without a group last: the window's places for the tools (kwdrawactiontable.cpp,
// the menus' order) filled from the registered kinds, then the tool of every other kind
// at the end of its group's menu, so that a kind added in one row gets its tool. Two
// tools of one kind (the two kites, isosceles and right triangles, regular polygons and
// angle marks) are named by how they are drawn, so that no menu lists a name twice. The
// kinds 6, 25, 26, 28, 29 and 74 have no tool; the window picks them only when asked
// (KwDraw::chooseTool).
QVector<ToolRow> toolRows();

// The "Draw Tools" tool bar from top to bottom: a group button or a lone tool action.
struct ToolBarItem
{
    ToolGroup group; // None: the tool's action
    KwDrawTool tool;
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
    const char *shortcut;          // nullptr: none
    void (KwDraw::*run)();         // one of run and toggle is set
    void (KwDraw::*toggle)(bool) = nullptr; // takes the check state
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
    void (KwDraw::*run)();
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

// The entries of the "Choose a Standard Default Line Type" menu, in order, and the
// settings each writes into group "Line"; a column holding its "unset" value is not
// written.
struct LineTypeRow
{
    const char *name; // also the icon's
    const char *text;
    const char *toolTip;
    int start, stop, mid;
    int startSize, stopSize, midSize; // -1: not written
    double midPos;                    // < 0: not written
    bool showMeasurement;
    int withUnits, angled;            // -1: not written, else 0 or 1
};
extern const LineTypeRow lineTypeRows[];
extern const int lineTypeRowCount;

} // namespace KwDrawActionTable
