#pragma once

// Old and new figure IDs, pair by pair, filled while figures are registered anew
// (loading a drawing, copying a group) and read to renumber their dependencies.
struct KwIdTable
{
    static constexpr int capacity = 10000;
    int oldIds[capacity];
    int newIds[capacity];
    int count = 0;
};
