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
    // Separators after the first of a run, waiting for the next cell: they widen the gap
    // between the column before them and the one that cell starts, and give nothing when
    // no cell follows (the blanks the Matrix wizard writes after its last column) or
    // none came before.
    int pendingHalves = 0;
    for (int i = 0; i < cells.count(); ++i) {
        if (isSeparator(cells.kindAt(i))) {
            if (afterSeparator)
                ++pendingHalves;
            else
                placed.columns.emplace_back();
            afterSeparator = true;
            continue;
        }
        afterSeparator = false;
        Column &column = placed.columns.back();
        if (column.length == 0) {
            column.first = i;
            if (pendingHalves > 0 && placed.columns.size() > 1) {
                Column &before = placed.columns[placed.columns.size() - 2];
                if (before.length > 0)
                    before.extraHalves += pendingHalves;
            }
            pendingHalves = 0;
        }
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
