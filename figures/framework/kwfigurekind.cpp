#include "figures/framework/kwfigurekind.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"

#include "foundation/seams/kwdialogs.h"

int noPropertiesDialog(KwFigure &, const KwPropertiesRequest &)
{
    KwDialogs::instance()->beep();
    return 0;
}

int ownPropertiesDialog(KwFigure &, const KwPropertiesRequest &)
{
    KwDialogs::instance()->beep();
    return 0;
}

KwPropertiesOpener propertiesOpener(const KwFigure &figure)
{
    // The type is the key: the factory makes every figure of a type with its kind's maker.
    // (Not the class name: a keyed record renames the figures it writes by their places.)
    const KwFigureKind *kind = GADFactory::kind(figure.type());
    if (!kind || !kind->className)
        return nullptr;
    if (kind->showProperties == &noPropertiesDialog || kind->showProperties == &ownPropertiesDialog)
        return nullptr;
    return kind->showProperties;
}
