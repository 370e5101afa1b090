#pragma once

#include <vector>

// Where the cells of a bracket matrix go, in device pixels: row baselines from the
// matrix's top edge, column widths and column left edges from its left edge. Vectors
// rather than fixed arrays, so a matrix of any size lays out without writing past them.
struct KwEMatrixGeometry
{
    std::vector<int> rowBaselines;
    std::vector<int> columnWidths;
    std::vector<int> columnLefts;
    // Per token of the cell row: its row and column, -1 for the column separators.
    std::vector<int> cellRows;
    std::vector<int> cellColumns;
};
