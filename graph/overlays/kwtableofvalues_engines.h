#pragma once

// What a table of values keeps between paints: one equation engine per heading, so that
// a heading laid out once is not parsed again; one engine that lays out every cell in
// turn, to measure it and to draw it; the extent of every cell with the text and the
// style it was measured in; and the device resolution all were laid out for. An engine
// of its own for each shown cell (up to 3,000 in a whole box) costs more in the paint
// that makes them than the shared engine's layout of every shown cell in each paint.
#include "graph/overlays/kwtableofvalues.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

struct KwTableOfValues::Engines
{
    struct Measured
    {
        QString text;
        KwEExtent extent;
        bool valid = false;
    };

    std::unique_ptr<KwEquationEngine> headings[3];
    std::unique_ptr<KwEquationEngine> cells;
    std::vector<Measured> extents[3];
    std::unique_ptr<KwEOptions> measuredStyle;
    int dpi = 0;

    void clear()
    {
        for (auto &h : headings)
            h.reset();
        cells.reset();
        for (auto &e : extents)
            e.clear();
        measuredStyle.reset();
    }
};
