#include "figures/lines/kwlinefigures.h"

#include "figures/framework/gadfactory.h"
#include "figures/lines/kwfigline.h"
#include "figures/lines/kwfiglineextended.h"
#include "figures/lines/kwfiglinemid.h"
#include "figures/lines/kwfiglineray.h"
#include "figures/lines/kwfigrectangle.h"
#include "figures/lines/kwfigrectangled.h"
#include "figures/lines/kwfigroundrect.h"

namespace {

template <typename T>
KwFigure *make(int)
{
    return new T;
}

} // namespace

void registerLineFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigLine"), &make<KwFigLine>);
    GADFactory::registerMaker(QStringLiteral("KwFigLineMid"), &make<KwFigLineMid>);
    GADFactory::registerMaker(QStringLiteral("KwFigLineRay"), &make<KwFigLineRay>);
    GADFactory::registerMaker(QStringLiteral("KwFigLineExtended"), &make<KwFigLineExtended>);
}

void registerRectangleFigures()
{
    GADFactory::registerMaker(QStringLiteral("KwFigRectangle"), &make<KwFigRectangle>);
    GADFactory::registerMaker(QStringLiteral("KwFigRectAngled"), &make<KwFigRectAngled>);
    GADFactory::registerMaker(QStringLiteral("KwFigRoundRect"), &make<KwFigRoundRect>);
}
