#pragma once

// Where a relation sign stands in the top-level row, in the row's own coordinates.
// Fields are -1 when unknown; the empty mark has kind 0, width 0 and no comparison.
struct KwETokenMark
{
    int kind = 0;
    int width = 0;
    bool isComparison = false; // =, <, >, and the comparing relations; not ∴ ⇒ ⇔ →
    int index = -1;
    int spare = -1;
    int x = -1;
    int nextIndex = -1; // first token after it that is no space
    int nextX = -1;
    int prevIndex = -1; // the token before it (main relation only)
    int prevRight = -1;
    int gapBefore = -1;
    int gapAfter = -1;
    int shift = -1;
};

// The first relation of the top-level row: lead when the row starts with one (a
// continuation line), main for the first at index 1 or later. The five further values
// belong to the equals alignment of formatted text.
struct KwERelationInfo
{
    KwETokenMark lead;
    KwETokenMark main;
    int which = 0;
    int alignment[5] = {0, 0, 0, 0, 0};
};
