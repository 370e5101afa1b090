#include "figurestext/kwtextfigures.h"

#include "figures/framework/gadfactory.h"
#include "figurestext/kwfigannotation.h"
#include "figurestext/kwfigtext.h"

void registerTextFigures()
{
    // A maker named before (a test's stand-in family) stays, as for the other families.
    if (!GADFactory::canCreate(23))
        GADFactory::registerMaker(QStringLiteral("KwFigText"), [](int type) -> KwFigure * {
        auto *box = new KwFigText;
        // The type chooses the equation mode; every text box is stored as type 23.
        box->styleRecord()->m_mode = type == 22 ? 2 : (type == 24 || type == 26) ? 1 : 0;
        return box;
    });
    if (!GADFactory::canCreate(68))
        GADFactory::registerMaker(QStringLiteral("KwFigAnnotation"),
                                  [](int) -> KwFigure * { return new KwFigAnnotation; });
}
