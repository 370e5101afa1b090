#include "figures/circles/kwcirclefigures.h"
#include "figures/framework/gadfactory.h"
#include "figures/lines/kwlinefigures.h"

// The one place where figure families make themselves known to the factory: each
// family adds a call to its own registration function here (for example
// registerLineFigures()), which names its classes with GADFactory::registerMaker.
void registerFigureFamilies()
{
    registerLineFigures();
    registerRectangleFigures();
    registerCircleFigures();
    registerArcFigures();
}
