/*
 * Gives every writer its string-returning entry points over the appending methods its subclass
 * supplies, and reads stacked rows and matrix cells out of the tree. Each entry point builds a
 * KwEMarkup over a local string in a block of its own, so the markup is finished before the string
 * is read.
 */
#include "equation/export/kwewriter.h"

#include "equation/export/kwemarkup.h"
#include "equation/export/kwewriterwalk.h"
#include "equation/layout/kwematrixcells.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"

KwEWriter::KwEWriter(const KwEOptions &options) : m_options(options) {}

KwEWriter::~KwEWriter() = default;

QString KwEWriter::writeList(const KwETokenList &list, const QString &prefix,
                             const QString &suffix, int markAt, const QString &mark) const
{
    // Room for a short element per token of the row and of its tokens' own rows
    // spares most regrowing of the row's text.
    int tokens = list.count();
    for (const KwEToken *token : list)
        tokens += token->row(0).count() + token->row(1).count() + token->row(2).count();
    QString text;
    {
        KwEMarkup out(text, prefix.size() + suffix.size() + 48 * tokens);
        appendList(out, list, prefix, suffix, markAt, mark);
    }
    return text;
}

QString KwEWriter::writeToken(const KwEToken &token, const QString &previousText,
                              bool &consumedPrevious) const
{
    QString text = previousText;
    {
        KwEMarkup out(text, 256);
        appendToken(out, token, 0);
    }
    // A kind that takes no base must leave the text before it untouched, as it is cut off by
    // length: after "x", a plus sign makes "x+" and returns "+", while a power returns all of
    // "x^2".
    consumedPrevious = consumesPrevious(token);
    return consumedPrevious ? text : text.mid(previousText.size());
}

QString KwEWriter::writeAlone(const KwEToken &token) const
{
    QString text;
    {
        KwEMarkup out(text, 256);
        appendToken(out, token, 0);
    }
    return text;
}

bool KwEWriter::isConfusedKind(int kind)
{
    // Relies on the enum's order: a kind added after TK_CIRCLED counts as unknown.
    return kind == TK_AMPERSAND || kind > TK_CIRCLED;
}

bool KwEWriter::consumesPrevious(const KwEToken &token)
{
    // The leading "::" picks the free function; without it this method would call itself.
    return ::consumesPrevious(token);
}

QList<const KwEToken *> KwEWriter::stackedRows(const KwEToken &matrix)
{
    QList<const KwEToken *> rows;
    const KwEToken *row = &matrix;
    // A chain that comes back on itself would be a damaged tree; the bound keeps the
    // walk finite all the same.
    while (row && !row->row(0).isEmpty() && rows.count() < 100000) {
        rows.append(row);
        row = row->row(1).isEmpty() ? nullptr : row->row(1).first();
    }
    return rows;
}

QList<QList<const KwEToken *>> KwEWriter::matrixRows(const KwETokenList &cells)
{
    const KwEMatrixCells placed = KwEMatrixCells::place(cells);
    QList<QList<const KwEToken *>> rows;
    for (int r = 0; r < placed.rowCount; ++r) {
        QList<const KwEToken *> row;
        for (const KwEMatrixCells::Column &column : placed.columns) {
            // Columns without cells are skipped, but a gap inside a row stays as null so that
            // later cells keep their column.
            if (column.length > 0)
                row.append(cells.at(column.cellAt(r)));
        }
        while (!row.isEmpty() && !row.last())
            row.removeLast();
        rows.append(row);
    }
    return rows;
}
