/*
 * Describes the line and rectangle figures in two constant tables and hands each table to the
 * figure factory. A row ties a figure type to its class name, maker, style flags, creation mode,
 * properties dialog and tool. Nothing reaches the factory until the two register functions are
 * called, and neither depends on the other having run.
 */
#include "figures/lines/kwlinefigures.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/lines/kwfigline.h"
#include "figures/lines/kwfiglineextended.h"
#include "figures/lines/kwfiglinemid.h"
#include "figures/lines/kwfiglineray.h"
#include "figures/lines/kwfigrectangle.h"
#include "figures/lines/kwfigrectangled.h"
#include "figures/lines/kwfigroundrect.h"

namespace {

namespace T = KwFigureType;
using K = KwFigureKind;
// Short names for the tool groups, so that a row can state its group in one word.
constexpr KwToolGroup LineTools = KwToolGroup::Line;
constexpr KwToolGroup RectangleTools = KwToolGroup::Rectangle;

// The lines take the line defaults from the settings, with the page's flag (type 6, the
// line the "D" key draws, always with them); none is filled.
constexpr int line = K::LoadDefaults | K::NoFill;

// type, class, maker, style, creation mode, properties, tool
const KwFigureKind lineKinds[] = {
    {T::Line, "KwFigLine", makeKind<KwFigLine>, line, 0, &showPropertiesOf<KwFigLine>,
     {"toolLine", KW_TOOL_TEXT("Line"), KW_TOOL_TEXT("Line Defined by End Points"), LineTools}},
    {T::LineMidPoint, "KwFigLineMid", makeKind<KwFigLineMid>, line, 0, &showPropertiesOf<KwFigLine>,
     {"toolLineMidPoint", KW_TOOL_TEXT("Midpoint Line"), KW_TOOL_TEXT("Line Defined by Mid Point and One End Point"),
      LineTools}},
    {T::LineThreePoint, "KwFigLineRay", makeKind<KwFigLineRay>, line, 8, &showPropertiesOf<KwFigLine>,
     {"toolLineThreePoint", KW_TOOL_TEXT("Ray"),
      KW_TOOL_TEXT("Ray With Two Points for Direction and a Third for Length"), LineTools}},
    {T::LineXY, "KwFigLine", makeKind<KwFigLine>, line, 0, &showPropertiesOf<KwFigLine>,
     {"toolLineXY", KW_TOOL_TEXT("Rise/Run Line"), KW_TOOL_TEXT("Line Defined by an End Point and Rise/Run"),
      LineTools}},
    {T::LineRTH, "KwFigLine", makeKind<KwFigLine>, line, 0, &showPropertiesOf<KwFigLine>,
     {"toolLineRTH", KW_TOOL_TEXT("Length/Angle Line"), KW_TOOL_TEXT("Line Defined by an End Point and Length/Angle"),
      LineTools}},
    // Drawn by the line tools while "Use Defaults (D)" is on: no tool of its own.
    {T::LineFromDefaults, "KwFigLine", makeKind<KwFigLine>, K::ForceDefaults | K::NoFill, 0,
     &showPropertiesOf<KwFigLine>, K::noTool},
    {T::LineExtended, "KwFigLineExtended", makeKind<KwFigLineExtended>, line, 8, &showPropertiesOf<KwFigLine>,
     {"toolLineExtended", KW_TOOL_TEXT("Extended Line"),
      KW_TOOL_TEXT("Line With Two Points for Direction and Two for Length"), LineTools}},
};

// These rows carry NoFill without the LoadDefaults that the line tools' rows have. The angled
// rectangle uses creation mode 8, as the ray and the extended line do. Each row opens the dialog
// of its own class, while the line rows share the one of KwFigLine.
const KwFigureKind rectangleKinds[] = {
    {T::Rectangle, "KwFigRectangle", makeKind<KwFigRectangle>, K::NoFill, 0, &showPropertiesOf<KwFigRectangle>,
     {"toolRectangle", KW_TOOL_TEXT("Rectangle"), nullptr, RectangleTools}},
    {T::RectangleAngled, "KwFigRectAngled", makeKind<KwFigRectAngled>, K::NoFill, 8,
     &showPropertiesOf<KwFigRectAngled>, {"toolRectangleAngled", KW_TOOL_TEXT("Angled Rectangle"), nullptr, RectangleTools}},
    {T::RectangleRounded, "KwFigRoundRect", makeKind<KwFigRoundRect>, K::NoFill, 0, &showPropertiesOf<KwFigRoundRect>,
     {"toolRectangleRounded", KW_TOOL_TEXT("Rounded Rectangle"), nullptr, RectangleTools}},
};

} // namespace

// Four of these rows make a KwFigLine, so the type, not the class name, tells them apart.
void registerLineFigures()
{
    // The table has static storage, so its rows stay valid after this call.
    GADFactory::registerKinds(lineKinds);
}

void registerRectangleFigures()
{
    GADFactory::registerKinds(rectangleKinds);
}
