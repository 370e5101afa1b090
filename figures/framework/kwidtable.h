#pragma once

#include <vector>

// Old and new figure IDs, pair by pair, filled while figures are registered anew
// (loading a drawing, copying a group) and read to renumber their dependencies.
// Drawings of old files were limited to 10000 pairs; the table grows past that rather
// than dropping the links of the figures beyond it.
struct KwIdTable
{
    std::vector<int> oldIds;
    std::vector<int> newIds;
    int count = 0;
    // Set for the figures of an old "KwD3" drawing: their links to the old rectangle and
    // graph tools are dropped.
    bool dropsOldToolLinks = false;

    void add(int oldId, int newId)
    {
        oldIds.push_back(oldId);
        newIds.push_back(newId);
        ++count;
    }
    // The index of the pair whose old ID is id; -1 when there is none.
    int indexOfOld(int id) const
    {
        for (int i = 0; i < count; ++i) {
            if (oldIds[std::size_t(i)] == id)
                return i;
        }
        return -1;
    }
};
