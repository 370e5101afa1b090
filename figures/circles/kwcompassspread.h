#pragma once

class KwFigure;

// The compass spread a canvas remembers between its compass circles and compass arcs:
// the first compass figure after a reset takes its radius from two clicks, and each
// later one is opened to that radius. One per canvas; reset when another document is
// shown.
class KwCompassSpread
{
public:
    // Hundredths of a millimetre; -1 while none is remembered.
    int spread() const { return m_Spread; }
    void reset() { m_Spread = -1; }

    // Before creation of a compass circle or compass arc: without a remembered spread
    // the figure measures its radius from the clicks, otherwise it takes the spread.
    // Other figures are left alone.
    void prepare(KwFigure *figure);
    // After creation: a figure that measured its radius hands it over as the spread.
    void finished(const KwFigure *figure);

private:
    int m_Spread = -1;
};
