#pragma once

#include <vector>

class KwETokenList;

// Where the cells of a bracket matrix stand, as its layout places and draws them and
// as the writers write them. The cell row (child 0) holds the columns one after the
// other: a TK_SPACE or TK_HARDSPACE ends a column, a separator directly after another
// starts none and counts as one more half spacing between the columns it stands between
// (extraHalves of the column before it; none before the first column or after the
// last, so no gap stands next to a bracket), and every other token is the next cell of
// its column. Columns may differ in length;
// an empty column stands before a leading separator and after a closing one, and the
// writers leave such columns out.
struct KwEMatrixCells
{
    struct Column
    {
        int first = 0; // index in the cell row of its top cell
        int length = 0;
        int extraHalves = 0; // half spacings the layout adds after this column

        // Index in the cell row of the cell in the given row, -1 below the column's end.
        int cellAt(int row) const { return row >= 0 && row < length ? first + row : -1; }
    };
    std::vector<Column> columns;
    // The longest column.
    int rowCount = 0;

    static KwEMatrixCells place(const KwETokenList &cells);
    static bool isSeparator(int kind);
};
