/*
 * Describes three ellipse kinds and the parabolic arc as constant table rows and hands each table
 * to the figure factory. A row ties a type to its class name, the function that makes the figure,
 * its properties dialog and its tool button. The three ellipse rows name the same dialog function,
 * that of their common base, so a change there reaches all three.
 */
#include "figures/ellipses/kwellipsefigures.h"

#include "figures/ellipses/kwfigellipse4c.h"
#include "figures/ellipses/kwfigellipseap.h"
#include "figures/ellipses/kwfigellipsefp.h"
#include "figures/ellipses/kwfigparabola.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"

namespace {

namespace T = KwFigureType;
using K = KwFigureKind;
constexpr KwToolGroup EllipseTools = KwToolGroup::Ellipse;

// type, class, maker, style, creation mode, properties, tool
const KwFigureKind ellipseKinds[] = {
    {T::EllipseAxis, "KwFigEllipseAP", makeKind<KwFigEllipseAP>, K::NoFill, 8, &showPropertiesOf<KwFigEllipseBase>,
     {"toolEllipseAxis", KW_TOOL_TEXT("Ellipse Defined by Axis"), nullptr, EllipseTools}},
    {T::EllipseFoci, "KwFigEllipseFP", makeKind<KwFigEllipseFP>, K::NoFill, 8, &showPropertiesOf<KwFigEllipseBase>,
     {"toolEllipseFoci", KW_TOOL_TEXT("Ellipse Defined by Foci"), nullptr, EllipseTools}},
    {T::EllipseBoundingRect, "KwFigEllipse4C", makeKind<KwFigEllipse4C>, K::NoFill, 0,
     &showPropertiesOf<KwFigEllipseBase>,
     {"toolEllipseBoundingRect", KW_TOOL_TEXT("Ellipse Defined by Bounding Rectangle"), nullptr, EllipseTools}},
};

// The parabolic arc is listed with the arcs.
const KwFigureKind parabolicArcKinds[] = {
    {T::ParabolaThreePoint, "KwFigParabola", makeKind<KwFigParabola>, K::NoFill, 8, &showPropertiesOf<KwFigParabola>,
     {"tool3PointParabola", KW_TOOL_TEXT("Parabolic Arc"), nullptr, KwToolGroup::Arc}},
};

} // namespace

// Registers only the ellipse table; the arc's row needs its own call to
// registerParabolicArcFigures.
void registerEllipseFigures()
{
    GADFactory::registerKinds(ellipseKinds);
}

void registerParabolicArcFigures()
{
    GADFactory::registerKinds(parabolicArcKinds);
}
