#include "figures/circles/kwcompassspread.h"

#include "figures/circles/kwfigcirclecr.h"
#include "figures/circles/kwfigcompass.h"

void KwCompassSpread::prepare(KwFigure *figure)
{
    auto *circle = dynamic_cast<KwFigCircleCompass *>(figure);
    auto *arc = dynamic_cast<KwFigCompass *>(figure);
    if (!circle && !arc)
        return;
    // The spread stays unknown until a figure is finished: one abandoned half made (the
    // needle placed, then Escape or another tool) leaves the next to measure it again.
    const bool fromClicks = m_Spread < 0;
    if (circle) {
        circle->setRadiusFromClicks(fromClicks);
        if (!fromClicks)
            circle->setCompassRadius(m_Spread);
    } else {
        arc->setRadiusFromClicks(fromClicks);
        if (!fromClicks)
            arc->setRadius(m_Spread);
    }
}

void KwCompassSpread::finished(const KwFigure *figure)
{
    if (const auto *circle = dynamic_cast<const KwFigCircleCompass *>(figure)) {
        if (circle->isRadiusFromClicks())
            m_Spread = circle->compassRadius();
    } else if (const auto *arc = dynamic_cast<const KwFigCompass *>(figure)) {
        if (arc->isRadiusFromClicks())
            m_Spread = arc->radius();
    }
}
