#include "figures/instruments/kwinstrumentfigures.h"

#include "figures/framework/gadfactory.h"
#include "figures/instruments/kwfigclock.h"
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
}
