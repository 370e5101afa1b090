#include "figures/instruments/kwinstrumentfigures.h"

#include "figures/framework/gadfactory.h"
#include "figures/instruments/kwfigclock.h"
#include "figures/instruments/kwfiggriddot.h"
#include "figures/instruments/kwfignorm.h"
#include "figures/instruments/kwfignumberline.h"
#include "figures/instruments/kwfigprotractor.h"
#include "figures/instruments/kwfigprotractor360.h"
#include "figures/instruments/kwfigruler.h"
#include "figures/instruments/kwfigunitcircle.h"

void registerInstrumentFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigRuler"), [](int) -> KwFigure * { return new KwFigRuler; });
    GADFactory::registerMaker(QStringLiteral("KwFigProtractor"),
                              [](int) -> KwFigure * { return new KwFigProtractor; });
    GADFactory::registerMaker(QStringLiteral("KwFigProtractor360"),
                              [](int) -> KwFigure * { return new KwFigProtractor360; });
    GADFactory::registerMaker(QStringLiteral("KwFigUnitCircle"),
                              [](int) -> KwFigure * { return new KwFigUnitCircle; });
    GADFactory::registerMaker(QStringLiteral("KwFigClock"), [](int) -> KwFigure * { return new KwFigClock; });
    GADFactory::registerMaker(QStringLiteral("KwFigGridDot"), [](int) -> KwFigure * { return new KwFigGridDot; });
    GADFactory::registerMaker(QStringLiteral("KwFigNumberLine"),
                              [](int) -> KwFigure * { return new KwFigNumberLine; });
    GADFactory::registerMaker(QStringLiteral("KwFigNorm"), [](int) -> KwFigure * { return new KwFigNorm; });
}
