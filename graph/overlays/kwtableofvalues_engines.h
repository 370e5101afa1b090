#pragma once

// What a table of values keeps from its last layout: one equation engine per heading, so
// that a heading laid out once is not parsed again; one engine that measures every cell
// in turn; the extent of every cell with the text and the style it was measured in; the
// texts and styles the box was laid out with, which a paint draws; and the device
// resolution and scale all were laid out for. A paint draws with engines of its own: an
// engine kept for each shown cell (up to 3,000 in a whole box) would cost more to make
// than laying out every shown cell in each paint.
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

    // The box of the last layout: made for dpi at scale, in the table's orientation then,
    // with these headings and styles (the cells' texts are those of extents).
    bool laidOut = false;
    bool vertical = true;
    double scale = 0.0;
    QString headingTexts[3];
    std::unique_ptr<KwEOptions> headingStyle;
    std::unique_ptr<KwEOptions> cellStyle;

    void clear()
    {
        for (auto &h : headings)
            h.reset();
        cells.reset();
        for (auto &e : extents)
            e.clear();
        measuredStyle.reset();
        laidOut = false;
    }
};
