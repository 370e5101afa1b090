#pragma once

// Extent of an equation, a token row or a token, in device pixels of the measuring
// painter, y growing downwards.
struct KwEExtent
{
    int width = 0;
    int height = 0;  // ascent plus descent
    int descent = 0; // part of the height below the baseline
    int offset = 0;  // vertical shift added to the baseline by the row that draws it
    int raise = 0;   // how far the first child row is drawn above the baseline

    bool operator==(const KwEExtent &o) const
    {
        return width == o.width && height == o.height && descent == o.descent
            && offset == o.offset && raise == o.raise;
    }
    bool operator!=(const KwEExtent &o) const { return !(*this == o); }
};
