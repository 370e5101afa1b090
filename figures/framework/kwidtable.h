#pragma once

#include <unordered_map>
#include <unordered_set>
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
        firstOfOld.emplace(oldId, count);
        news.insert(newId);
        ++count;
    }
    // The index of the first pair whose old ID is id; -1 when there is none.
    int indexOfOld(int id) const
    {
        const auto at = firstOfOld.find(id);
        return at != firstOfOld.end() ? at->second : -1;
    }
    // Whether a pair gives id as its new ID.
    bool holdsNew(int id) const { return news.count(id) != 0; }

private:
    // A drawing's links are looked up by ID, one look-up per link: hashed, so that
    // reading stays linear in the figures.
    std::unordered_map<int, int> firstOfOld;
    std::unordered_set<int> news;
};
