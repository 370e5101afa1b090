#pragma once

#include "figures/framework/kwpropertiesdialog.h"

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

class KwFigure;

// Makes a figure of one kind for its type number; the maker sets what belongs to the
// kind beyond the family's constructor (the text mode of a text box, the one-click flag
// of an angle mark ...).
using GADFigureMaker = KwFigure *(*)(int type);

// The maker of a family whose constructor needs nothing, and of one that takes the type.
template <typename F>
KwFigure *makeKind(int)
{
    return new F;
}
template <typename F>
KwFigure *makeKindOfType(int type)
{
    return new F(type);
}

// The drop-down buttons of the drawing window's "Draw Tools" bar; None is a tool that
// stands on the bar by itself (Select, Marked Point, Flood Fill).
enum class KwToolGroup { None = -1, Line, Circle, Rectangle, Text, Curve, Polygon, Ellipse, Arc,
                         Angle, Graph, Gallery, Count };

// The drawing window's tool that picks a kind: the action's name (also the name of its
// icon, ":/DrawTools/Resources/<name>.png", unless icon names another), its texts and the
// button whose menu lists it. The texts are translated in the context "KwDraw" (marked
// with KW_TOOL_TEXT). A name of nullptr is a row that forgot its tool; a kind without
// one says so with KwFigureKind::noTool.
struct KwFigureTool
{
    const char *name = nullptr;
    const char *text = nullptr;
    const char *toolTip = nullptr; // nullptr: the text
    KwToolGroup group = KwToolGroup::None;
    const char *icon = nullptr;    // nullptr: the name

    bool isStated() const { return name != nullptr; }
    bool isNone() const { return name && !*name; }
};

#define KW_TOOL_TEXT(text) QT_TRANSLATE_NOOP("KwDraw", text)

// One kind of figure: everything the program knows of a type number, in one row that
// the kind's family registers (GADFactory::registerKinds, from its register*Figures()).
// The factory makes the figure from it, files store its type number, the canvas
// builds it in its creation mode, the page opens its properties dialog, and the drawing
// window lists its tool.
struct KwFigureKind
{
    // What the factory does to the new figure's style record.
    enum Style : int {
        Plain = 0,
        NoFill = 1,        // brush style Qt::NoBrush
        NoPen = 2,         // pen style Qt::NoPen
        LoadDefaults = 4,  // loadStyleDefaults with the page's creation flag
        ForceDefaults = 8, // loadStyleDefaults(true), whatever the flag
    };

    int type;
    // The class name the kind's figures carry as savable objects (KwFileBase::className,
    // which their constructors set; files store the type); nullptr for a tool that makes
    // no figure (the gallery picker).
    const char *className;
    GADFigureMaker maker;
    int style;
    // How the canvas builds the figure from the pointer (0 drag, 8 clicks, ...).
    int creationMode;
    // The properties dialog: its opener (run on the figure's style record, defined with
    // the dialogs), noPropertiesDialog, or ownPropertiesDialog for a class that runs its
    // own editProperties. nullptr is a row that forgot it.
    KwPropertiesOpener showProperties;
    KwFigureTool tool;
    // The type the figure keeps and files store; -1: type itself (the text boxes made as
    // 22, 24, 25 and 26 are all stored as 23).
    int storedType = -1;

    int typeStored() const { return storedType < 0 ? type : storedType; }
    bool makesFigure() const { return className && maker; }

    static constexpr KwFigureTool noTool{"", nullptr, nullptr, KwToolGroup::None, nullptr};
};

// The openers a kind names when it has no dialog of the table: none at all (asked for
// one, the figure beeps), or the figure's own editProperties, which never asks.
int noPropertiesDialog(KwFigure &figure, const KwPropertiesRequest &request);
int ownPropertiesDialog(KwFigure &figure, const KwPropertiesRequest &request);

// The opener a kind's row names for the dialog of family F (F::showProperties, defined
// with the dialogs). The page asks by type number; a figure of another class under the
// number (a test's stand-in) gets no dialog rather than F's.
template <typename F>
int showPropertiesOf(KwFigure &figure, const KwPropertiesRequest &request)
{
    if (!qobject_cast<F *>(&figure))
        return noPropertiesDialog(figure, request);
    return F::showProperties(figure, request);
}
