#include "figures/conics/kwconicfigures.h"

#include "figures/conics/kwfigconicsection.h"
#include "figures/conics/kwfigconicsectionbase.h"
#include "figures/conics/kwfighyperbola.h"
#include "figures/conics/kwfigparabolafocusdirectrix.h"
#include "figures/framework/gadfactory.h"

namespace {

template <typename T>
KwFigure *makeConic(int)
{
    return new T;
}

} // namespace

void registerConicFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigConicSection"), &makeConic<KwFigConicSection>);
    GADFactory::registerMaker(QStringLiteral("KwFigConicSectionBase"),
                              &makeConic<KwFigConicSectionBase>);
    GADFactory::registerMaker(QStringLiteral("KwFigParabolaFocusDirectrix"),
                              &makeConic<KwFigParabolaFocusDirectrix>);
    GADFactory::registerMaker(QStringLiteral("KwFigHyperbola"), &makeConic<KwFigHyperbola>);
}
