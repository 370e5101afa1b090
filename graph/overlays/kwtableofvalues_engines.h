#pragma once

// What a table of values keeps between paints: one equation engine per heading and per
// cell, so that a text laid out once is not parsed again, and the device resolution they
// were laid out for.
#include "graph/overlays/kwtableofvalues.h"

#include "equation/engine/kwequationengine.h"

struct KwTableOfValues::Engines
{
    std::unique_ptr<KwEquationEngine> headings[3];
    std::vector<std::unique_ptr<KwEquationEngine>> cells[3];
    int dpi = 0;

    void clear()
    {
        for (auto &h : headings)
            h.reset();
        for (auto &c : cells)
            c.clear();
    }
};
