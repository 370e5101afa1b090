#pragma once

#include "foundation/geometry/kwvector.h"

#include <vector>

// The work record of one sweep over an implicit relation: 150 x 150 cells over the
// plotted range, the corners of the current cell, where the curve enters and leaves
// it, and one visited flag per cell. Corner order: (x low, y low), (x low, y high),
// (x high, y low), (x high, y high). Edges: 1 bottom, 2 top, 3 left, 4 right.
class KwRelationGrid
{
public:
    static constexpr int cells = 150;
    enum Edge : int { NoEdge = 0, Bottom = 1, Top = 2, Left = 3, Right = 4 };

    KwRelationGrid();

    // Clears every visited flag; entry and exit become the absent point.
    void reset();
    bool isVisited() const { return m_visited[size_t(column * cells + row)] != 0; }
    void setVisited(bool visited) { m_visited[size_t(column * cells + row)] = visited ? 1 : 0; }
    // Bottom <-> top, left <-> right; -1 for any other code.
    static int oppositeEdge(int edge);

    // The relation's value at every grid node, (cells + 1)^2 of them, indexed
    // column * (cells + 1) + row; each node is shared by up to four cells, so the
    // sweep evaluates it once.
    std::vector<double> nodeValues;

    double cornerValues[4] = {0.0, 0.0, 0.0, 0.0};
    bool cornerSigns[4] = {false, false, false, false};
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    double gridLeft = 0.0;
    double gridBottom = 0.0;
    double gridRight = 0.0;
    double gridTop = 0.0;
    KwVector entry;
    KwVector exit;
    int entryEdge = NoEdge;
    int exitEdge = NoEdge;
    int column = 0;
    int row = 0;

private:
    std::vector<unsigned char> m_visited;
};
