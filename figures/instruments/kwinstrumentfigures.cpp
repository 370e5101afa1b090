/*
 * Describes the instrument figures in one constant table and hands that table to the figure
 * factory. Each row ties a type number to its class name, a maker instantiated for that class, a
 * style, a creation mode, a properties handler and the tool that offers the figure. The properties
 * handler is chosen row by row: most rows use the showPropertiesOf template for their own class,
 * the others a shared function. The fields are positional, so a new row must keep their order.
 */
#include "figures/instruments/kwinstrumentfigures.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/instruments/kwfigclock.h"
#include "figures/instruments/kwfiggriddot.h"
#include "figures/instruments/kwfignorm.h"
#include "figures/instruments/kwfignumberline.h"
#include "figures/instruments/kwfigprotractor.h"
#include "figures/instruments/kwfigprotractor360.h"
#include "figures/instruments/kwfigruler.h"
#include "figures/instruments/kwfigunitcircle.h"

namespace {

namespace T = KwFigureType;
using K = KwFigureKind;
// The two protractor rows share this group; the ruler row names its Line group directly.
constexpr KwToolGroup AngleTools = KwToolGroup::Angle;
// Shared by the five rows from the normal curves to the clock.
constexpr KwToolGroup GraphTools = KwToolGroup::Graph;

// type, class, maker, style, creation mode, properties, tool
const KwFigureKind instrumentKinds[] = {
    {T::Ruler, "KwFigRuler", makeKind<KwFigRuler>, K::NoFill, 0, &showPropertiesOf<KwFigRuler>,
     {"toolRuler", KW_TOOL_TEXT("Ruler"), KW_TOOL_TEXT("Customizable Ruler"), KwToolGroup::Line}},
    // The half protractor has no dialog (not the line's): its properties beep.
    {T::Protractor180, "KwFigProtractor", makeKind<KwFigProtractor>, K::NoFill, 0, &noPropertiesDialog,
     {"toolProtractor180", KW_TOOL_TEXT("180 Degree Protractor"), nullptr, AngleTools}},
    {T::Protractor360, "KwFigProtractor360", makeKind<KwFigProtractor360>, K::NoFill, 0,
     &showPropertiesOf<KwFigProtractor360>,
     {"toolProtractor360", KW_TOOL_TEXT("360 Degree Protractor"), nullptr, AngleTools}},
    {T::NormalCurve, "KwFigNorm", makeKind<KwFigNorm>, K::Plain, 0, &showPropertiesOf<KwFigNorm>,
     {"toolNormalCurve", KW_TOOL_TEXT("Normal Distribution Curves"), nullptr, GraphTools}},
    {T::NumberLine, "KwFigNumberLine", makeKind<KwFigNumberLine>, K::Plain, 0, &showPropertiesOf<KwFigNumberLine>,
     {"toolNumberLine", KW_TOOL_TEXT("Number Line"), nullptr, GraphTools}},
    // The paper's dialog lives with the drawing window, which names it to the figure.
    {T::GridPapers, "KwFigGridDot", makeKind<KwFigGridDot>, K::Plain, 0, &ownPropertiesDialog,
     {"toolGridPapers", KW_TOOL_TEXT("Graph Papers"), KW_TOOL_TEXT("Graph Papers, Grids and Dots"), GraphTools}},
    {T::UnitCircle, "KwFigUnitCircle", makeKind<KwFigUnitCircle>, K::Plain, 0, &showPropertiesOf<KwFigUnitCircle>,
     {"toolUnitCircle", KW_TOOL_TEXT("Unit Circle"), nullptr, GraphTools}},
    {T::Clock, "KwFigClock", makeKind<KwFigClock>, K::Plain, 0, &showPropertiesOf<KwFigClock>,
     {"toolClock", KW_TOOL_TEXT("Clock"), nullptr, GraphTools}},
};

} // namespace

void registerInstrumentFigures()
{
    // The array is passed whole with no separate count, so adding a row needs no change here.
    GADFactory::registerKinds(instrumentKinds);
}
