#include "equation/layout/kwematrixcells.h"

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"

KwEMatrixCells KwEMatrixCells::place(const KwETokenList &cells)
{
    KwEMatrixCells placed;
    // Room for a column after each separator, in one allocation.
    int separators = 0;
    for (const KwEToken *cell : cells)
        separators += isSeparator(cell->kind()) ? 1 : 0;
    placed.columns.reserve(size_t(separators) + 1);
    placed.columns.emplace_back();
    bool afterSeparator = false;
    for (int i = 0; i < cells.count(); ++i) {
        if (isSeparator(cells.kindAt(i))) {
            if (afterSeparator)
                ++placed.columns.back().extraHalves;
            else
                placed.columns.emplace_back();
            afterSeparator = true;
            continue;
        }
        afterSeparator = false;
        Column &column = placed.columns.back();
        if (column.length == 0)
            column.first = i;
        ++column.length;
        if (column.length > placed.rowCount)
            placed.rowCount = column.length;
    }
    return placed;
}

bool KwEMatrixCells::isSeparator(int kind)
{
    return kind == TK_SPACE || kind == TK_HARDSPACE;
}
