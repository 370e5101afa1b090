/*
 * Derives both ends of a segment from two mapped points, so drawing and measuring share one
 * construction.
 */
#include "figures/lines/kwfiglinemid.h"

KwFigLineMid::KwFigLineMid()
{
    setType(2);
    setClassName(QStringLiteral("KwFigLineMid"));
}

void KwFigLineMid::drawnEnds(KwVector &first, KwVector &second) const
{
    const KwVector middle = mapped(0);
    second = mapped(1);
    // Middle (10, 0) and end (14, 0) give (6, 0).
    first = middle * 2.0 - second;
}

KwFigLine::Measures KwFigLineMid::measures() const
{
    Measures m;
    const KwVector p0 = mapped(0);
    const KwVector p1 = mapped(1);
    m.start = p0 * 2.0 - p1;
    m.stop = p1;
    m.direction = p1 - p0;
    m.mid = p0;
    m.length = 2.0 * m.direction.length();
    return m;
}
