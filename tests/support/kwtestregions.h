#pragma once
// A graph's click regions as text, to compare two sets at a glance.

#include "graph/plane/kwhitregionset.h"

#include <QtCore/QStringList>

namespace KwTest {

// The fixed rectangles, then every data mark's record.
inline QString regionsText(const KwHitRegionSet &regions)
{
    QStringList lines;
    for (int i = 0; i < KwHitRegionSet::FixedRegionCount; ++i) {
        const QRect r = regions.fixedRect(i);
        lines << QStringLiteral("fixed %1: %2 %3 %4 %5").arg(i).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    for (const KwSRegionRec &rec : regions.regionRecs())
        lines << QStringLiteral("mark %1/%2 shape %3: %4 %5 %6 %7")
                         .arg(rec.group)
                         .arg(rec.item)
                         .arg(rec.shape)
                         .arg(rec.rect.x())
                         .arg(rec.rect.y())
                         .arg(rec.rect.width())
                         .arg(rec.rect.height());
    return lines.join(QLatin1Char('\n'));
}

} // namespace KwTest
