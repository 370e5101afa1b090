#include "equation/export/kwewriter.h"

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
    QString result;
    result.reserve(prefix.size() + suffix.size() + 48 * tokens);
    result += prefix;
    QString pending;
    int previousKind = 0;
    bool silentSign = false;
    for (int i = 0; i < list.count(); ++i) {
        const KwEToken *token = list.at(i);
        if (token->kind() == TK_HARDSPACE)
            continue;
        if (isSilentInRow(*token)) {
            appendOutput(result, pending);
            pending.clear();
            silentSign = previousKind != 0;
            previousKind = token->kind();
            continue;
        }
        if (i == markAt) {
            appendOutput(result, pending);
            pending.clear();
            result += mark;
        }
        bool consumed = false;
        QString out;
        const KwEToken *next = list.at(i + 1);
        if (token->kind() == TK_SUBSCRIPT && next && next->kind() == TK_POWER) {
            // x\(1)2: both scripts stand on the one base.
            out = writeSubscriptAndPower(*token, *next, pending);
            consumed = true;
            token = next;
            ++i;
        } else {
            out = writeToken(*token, pending, consumed);
        }
        if (consumed) {
            appendOutput(result, out);
            pending.clear();
        } else {
            appendOutput(result, pending);
            if (needsSeparator(previousKind, silentSign, *token))
                appendOutput(result, numberSeparator());
            pending = out;
        }
        silentSign = false;
        previousKind = token->kind();
    }
    appendOutput(result, pending);
    appendOutput(result, suffix);
    return result;
}

QString KwEWriter::writeSubscriptAndPower(const KwEToken &subscript, const KwEToken &power,
                                         const QString &base) const
{
    bool consumed = false;
    QString subscripted = writeToken(subscript, base, consumed);
    if (!consumed)
        subscripted.prepend(base);
    return writeToken(power, subscripted, consumed);
}

QString KwEWriter::writeAlone(const KwEToken &token) const
{
    bool consumed = false;
    return writeToken(token, QString(), consumed);
}

bool KwEWriter::isConfusedKind(int kind)
{
    return kind == TK_AMPERSAND || kind > TK_CIRCLED;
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
            if (column.length > 0)
                row.append(cells.at(column.cellAt(r)));
        }
        while (!row.isEmpty() && !row.last())
            row.removeLast();
        rows.append(row);
    }
    return rows;
}

bool KwEWriter::isSilentInRow(const KwEToken &) const
{
    return false;
}

bool KwEWriter::needsSeparator(int previousKind, bool afterSilentSign, const KwEToken &token)
{
    if (previousKind == TK_NUMBER && token.kind() == TK_NUMBER)
        return true;
    // A sign left out between what came before and a number or a fraction would run
    // them into one: 2*3 is not 23, 2*1/2 not two and a half. The invisible bracket
    // around an operand shows what it holds.
    if (!afterSilentSign)
        return false;
    const KwEToken *first = &token;
    while (first->kind() == TK_GROUP && first->text() == QLatin1String(",") && !first->row(0).isEmpty())
        first = first->row(0).at(0);
    const int kind = first->kind();
    return kind == TK_NUMBER || kind == TK_FRACTION || kind == TK_SMALLFRACTION;
}

QString KwEWriter::numberSeparator() const
{
    return QStringLiteral("*");
}

void KwEWriter::appendOutput(QString &result, const QString &piece) const
{
    result += piece;
}
