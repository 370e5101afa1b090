#pragma once

// What a table of values keeps between paints: one equation engine per heading and per
// cell shown in more than one paint, so that a text laid out once is not parsed again;
// the extent of every cell with the text and the style it was measured in (the other
// cells are laid out by one engine in turn); and the device resolution all were laid
// out for.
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
        bool shown = false;
    };

    std::unique_ptr<KwEquationEngine> headings[3];
    std::vector<std::unique_ptr<KwEquationEngine>> cells[3];
    std::vector<Measured> extents[3];
    std::unique_ptr<KwEquationEngine> measuring;
    std::unique_ptr<KwEOptions> measuredStyle;
    int dpi = 0;

    void clear()
    {
        for (auto &h : headings)
            h.reset();
        for (auto &c : cells)
            c.clear();
        for (auto &e : extents)
            e.clear();
        measuring.reset();
        measuredStyle.reset();
    }
};
