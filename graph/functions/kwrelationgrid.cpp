/*
 * Allocates one visited flag per cell, clears the flags for reuse without a new allocation, and
 * pairs each cell edge with the facing one.
 */
#include "graph/functions/kwrelationgrid.h"

#include "graph/expression/kwexec.h"

#include <algorithm>

KwRelationGrid::KwRelationGrid()
    : m_visited(size_t(cells * cells), 0)
{
}

// Corner values and signs, edge codes, column and row keep their old contents.
void KwRelationGrid::reset()
{
    std::fill(m_visited.begin(), m_visited.end(), 0);
    entry = KwVector(kwAbsentValue, kwAbsentValue);
    exit = KwVector(kwAbsentValue, kwAbsentValue);
}

int KwRelationGrid::oppositeEdge(int edge)
{
    switch (edge) {
    case Bottom:
        return Top;
    case Top:
        return Bottom;
    case Left:
        return Right;
    case Right:
        return Left;
    default:
        return -1;
    }
}
