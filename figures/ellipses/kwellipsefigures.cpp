#include "figures/ellipses/kwellipsefigures.h"

#include "figures/ellipses/kwfigellipse4c.h"
#include "figures/ellipses/kwfigellipseap.h"
#include "figures/ellipses/kwfigellipsefp.h"
#include "figures/ellipses/kwfigparabola.h"
#include "figures/framework/gadfactory.h"

namespace {

template <typename T>
KwFigure *makeEllipseFamilyFigure(int)
{
    return new T;
}

} // namespace

void registerEllipseFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigEllipseAP"), &makeEllipseFamilyFigure<KwFigEllipseAP>);
    GADFactory::registerMaker(QStringLiteral("KwFigEllipseFP"), &makeEllipseFamilyFigure<KwFigEllipseFP>);
    GADFactory::registerMaker(QStringLiteral("KwFigEllipse4C"), &makeEllipseFamilyFigure<KwFigEllipse4C>);
}

void registerParabolicArcFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigParabola"), &makeEllipseFamilyFigure<KwFigParabola>);
}
