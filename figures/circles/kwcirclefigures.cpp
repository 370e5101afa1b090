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

namespace {

template <typename T>
KwFigure *makeRound(int)
{
    return new T;
}

} // namespace

void registerCircleFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigCircleCR"), &makeRound<KwFigCircleCR>);
    GADFactory::registerMaker(QStringLiteral("KwFigCircleD"), &makeRound<KwFigCircleD>);
    GADFactory::registerMaker(QStringLiteral("KwFigCircle3C"), &makeRound<KwFigCircle3C>);
    GADFactory::registerMaker(QStringLiteral("KwFigCircle"), &makeRound<KwFigCircle>);
    GADFactory::registerMaker(QStringLiteral("KwFigCircleCompass"), &makeRound<KwFigCircleCompass>);
}

void registerArcFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigArc3P"), &makeRound<KwFigArc3P>);
    GADFactory::registerMaker(QStringLiteral("KwFigArcC2P"), &makeRound<KwFigArcC2P>);
    GADFactory::registerMaker(QStringLiteral("KwFigArc4P"), &makeRound<KwFigArc4P>);
    GADFactory::registerMaker(QStringLiteral("KwFigCompass"), &makeRound<KwFigCompass>);
}
