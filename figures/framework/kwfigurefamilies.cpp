/*
 * Fills the factory's table of figure kinds by running the registration function of one family
 * after another. Code that later looks a kind up by a figure's type, as propertiesOpener() does
 * through GADFactory::kind(), depends on these rows, so this has to run before the first such
 * lookup. For a type without a row, propertiesOpener() treats a null kind as having no dialog to
 * open and returns null.
 */
#include "figures/angles/kwfiganglemark.h"
#include "figures/circles/kwcirclefigures.h"
#include "figures/conics/kwconicfigures.h"
#include "figures/curves/kwfigsmoothline.h"
#include "figures/diagrams/kwfigtreediagram.h"
#include "figures/diagrams/kwfigvenn.h"
#include "figures/ellipses/kwellipsefigures.h"
#include "figures/framework/gadfactory.h"
#include "figures/graph/kwfiggraph.h"
#include "figures/groups/kwfiggroup.h"
#include "figures/instruments/kwinstrumentfigures.h"
#include "figures/lines/kwlinefigures.h"
#include "figures/marks/kwfigbearing.h"
#include "figures/objects3d/kwfig3dobject.h"
#include "figures/marks/kwfigannotatedpoint.h"
#include "figures/marks/kwfigdimension.h"
#include "figures/pictures/kwfigbitmap.h"
#include "figures/polygons/kwfigpolygon.h"
#include "figures/polygons/kwfigquadrilateral.h"
#include "figures/polygons/kwfigregpoly.h"
#include "figures/polygons/kwfigtriangle.h"
#include "figures/regions/kwfigclickregion.h"
#include "figures/statgraph/kwfigstat.h"

// The one place where figure families make themselves known to the factory: each
// family adds a call to its own registration function here (for example
// registerLineFigures()), which registers one row per kind with GADFactory::registerKinds.
void registerFigureFamilies()
{
    // The calls share no arguments or local state, and no result is read here.
    registerLineFigures();
    registerRectangleFigures();
    registerPolygonFigures();
    registerRegularPolygonFigures();
    registerQuadrilateralFigures();
    registerTriangleFigures();
    registerCurveFigures();
    registerCircleFigures();
    registerArcFigures();
    registerConicFigures();
    registerBearingFigures();
    registerDimensionFigures();
    registerGroupFigures();
    registerEllipseFigures();
    registerParabolicArcFigures();
    registerMarkedPointFigures();
    registerPictureFigures();
    registerAngleMarkFigures();
    registerGraphFigures();
    registerStatFigures();
    registerClickRegionFigures();
    registerInstrumentFigures();
    registerVennFigures();
    registerTreeDiagramFigures();
    // A new family needs both its header among the includes and its call in this list; the include
    // alone does not run the registration.
    registerObject3DFigures();
}
