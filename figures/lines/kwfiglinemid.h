#pragma once

#include "figures/lines/kwfigline.h"

// A segment drawn from its middle: point 0 is the middle, point 1 one end, the other end
// the reflection of point 1 in point 0.
class KwFigLineMid : public KwFigLine
{
    Q_OBJECT

public:
    KwFigLineMid();

protected:
    Measures measures() const override;
    void drawnEnds(KwVector &first, KwVector &second) const override;
    // Point 1 is half the line away from the middle.
    double lengthShare() const override { return 0.5; }
};
