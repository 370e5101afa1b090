/*
 * Describes the conic figures to the figure factory as one constant table, in which a row ties a
 * type number to its class name, maker, style, creation mode, properties dialog and tool. Nothing
 * is announced until registerConicFigures hands the table over.
 */
#include "figures/conics/kwconicfigures.h"

#include "figures/conics/kwfigconicsection.h"
#include "figures/conics/kwfigconicsectionbase.h"
#include "figures/conics/kwfighyperbola.h"
#include "figures/conics/kwfigparabolafocusdirectrix.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"

namespace {

namespace T = KwFigureType;
using K = KwFigureKind;
// The conic tools join the ellipse tool group instead of having a group of their own.
constexpr KwToolGroup EllipseTools = KwToolGroup::Ellipse;

// type, class, maker, style, creation mode, properties, tool
const KwFigureKind conicKinds[] = {
    // The general conic has no tool and runs its own (empty) properties.
    {T::ConicSection, "KwFigConicSection", makeKind<KwFigConicSection>, K::NoFill, 8, &ownPropertiesDialog,
     K::noTool},
    {T::ParabolaFocusVertex, "KwFigConicSectionBase", makeKind<KwFigConicSectionBase>, K::NoFill, 0,
     &showPropertiesOf<KwFigConicSectionBase>,
     {"toolParabolaFocusVertex", KW_TOOL_TEXT("Parabola Defined by Focus and Vertex"), nullptr, EllipseTools,
      "toolParabola1"}},
    {T::ParabolaFocusDirectrix, "KwFigParabolaFocusDirectrix", makeKind<KwFigParabolaFocusDirectrix>, K::NoFill, 8,
     &showPropertiesOf<KwFigConicSectionBase>,
     {"toolParabolaFocusDirectrix", KW_TOOL_TEXT("Parabola Defined by Focus and Directrix"), nullptr, EllipseTools,
      "toolParabola2"}},
    {T::Hyperbola, "KwFigHyperbola", makeKind<KwFigHyperbola>, K::NoFill, 0, &showPropertiesOf<KwFigHyperbola>,
     {"toolHyperbola", KW_TOOL_TEXT("Hyperbola"), nullptr, EllipseTools}},
};

} // namespace

// The table is passed as a whole, so a new row in conicKinds needs no change here.
void registerConicFigures()
{
    GADFactory::registerKinds(conicKinds);
}
