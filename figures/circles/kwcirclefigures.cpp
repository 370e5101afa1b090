/*
 * Describes the circle and arc figures in two constant tables and hands them to the figure
 * factory. Each row ties a figure type to its class name, maker, style, creation mode, properties
 * function and tool entry. The two register functions are the only way in, and each passes on one
 * table, so a figure kind added as a row needs no further code here.
 */
#include "figures/circles/kwcirclefigures.h"

#include "figures/circles/kwfigarc3p.h"
#include "figures/circles/kwfigarc4p.h"
#include "figures/circles/kwfigarcc2p.h"
#include "figures/circles/kwfigcircle.h"
#include "figures/circles/kwfigcircle3c.h"
#include "figures/circles/kwfigcirclecr.h"
#include "figures/circles/kwfigcircled.h"
#include "figures/circles/kwfigcompass.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"

namespace {

namespace T = KwFigureType;
using K = KwFigureKind;
constexpr KwToolGroup CircleTools = KwToolGroup::Circle;
constexpr KwToolGroup ArcTools = KwToolGroup::Arc;

// type, class, maker, style, creation mode, properties, tool
const KwFigureKind circleKinds[] = {
    {T::CircleCentreRadius, "KwFigCircleCR", makeKind<KwFigCircleCR>, K::NoFill, 0, &showPropertiesOf<KwFigCircleBase>,
     {"toolCircleCentreRadius", KW_TOOL_TEXT("Centre/Radius Circle"),
      KW_TOOL_TEXT("Circle Defined by Centre and Point on Circumference"), CircleTools}},
    {T::CircleDiameter, "KwFigCircleD", makeKind<KwFigCircleD>, K::NoFill, 0, &showPropertiesOf<KwFigCircleBase>,
     {"toolCircleDiameter", KW_TOOL_TEXT("Diameter Circle"), KW_TOOL_TEXT("Circle Defined Two Points on a Diameter"),
      CircleTools}},
    {T::CircleThreePoint, "KwFigCircle3C", makeKind<KwFigCircle3C>, K::NoFill, 8, &showPropertiesOf<KwFigCircleBase>,
     {"toolCircleThreePoint", KW_TOOL_TEXT("Three Point Circle"),
      KW_TOOL_TEXT("Circle Defined by Three Points on Circumference"), CircleTools}},
    {T::CircleBoundingRect, "KwFigCircle", makeKind<KwFigCircle>, K::NoFill, 0, &showPropertiesOf<KwFigCircleBase>,
     {"toolCircleBoundingRect", KW_TOOL_TEXT("Circle"), KW_TOOL_TEXT("Circle Defined by a Bounding Square"),
      CircleTools}},
    // The compass circle swings with a spread of its own (creation mode 2).
    {T::CircleCompass, "KwFigCircleCompass", makeKind<KwFigCircleCompass>, K::NoFill, 2,
     &showPropertiesOf<KwFigCircleBase>,
     {"toolCircleCompass", KW_TOOL_TEXT("Compass"), KW_TOOL_TEXT("Compass Tool"), CircleTools}},
};

// Rows are filled by position, so the fields must keep the order given above the circle table. All
// four arcs share the properties function of KwFigArcBase and creation mode 8. The compass arc and
// compass circle show the same tool label and differ in type, tool name and group.
const KwFigureKind arcKinds[] = {
    {T::ArcThreePoint, "KwFigArc3P", makeKind<KwFigArc3P>, K::Plain, 8, &showPropertiesOf<KwFigArcBase>,
     {"toolArcThreePoint", KW_TOOL_TEXT("Arc Defined by Three Points"), nullptr, ArcTools}},
    {T::ArcCentre, "KwFigArcC2P", makeKind<KwFigArcC2P>, K::Plain, 8, &showPropertiesOf<KwFigArcBase>,
     {"toolArcCentre", KW_TOOL_TEXT("Arc Defined by Centre and End Points"), nullptr, ArcTools}},
    {T::ArcElliptical, "KwFigArc4P", makeKind<KwFigArc4P>, K::Plain, 8, &showPropertiesOf<KwFigArcBase>,
     {"toolArcElliptical", KW_TOOL_TEXT("Elliptical Arc"), nullptr, ArcTools}},
    {T::ArcCompass, "KwFigCompass", makeKind<KwFigCompass>, K::Plain, 8, &showPropertiesOf<KwFigArcBase>,
     {"toolArcCompass", KW_TOOL_TEXT("Compass"), KW_TOOL_TEXT("Arc Using Compass"), ArcTools}},
};

} // namespace

// Registers the five circle kinds, the compass circle among them. The arcs are not included and
// need registerArcFigures.
void registerCircleFigures()
{
    GADFactory::registerKinds(circleKinds);
}

// Registers the four arc kinds, independently of the circles.
void registerArcFigures()
{
    GADFactory::registerKinds(arcKinds);
}
