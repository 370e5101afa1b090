#pragma once

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenlist.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Compact text form of a token tree for the tests: each token is its kind name, its
// text in quotes when it has one, then its child rows in square brackets (row 0, 1,
// 2; trailing empty rows left out). "OPEN" and "CLOSE" without text are invisible
// grouping brackets.
namespace KwETreeDump {

inline QString kindName(int kind)
{
    static const char *const names[] = {
        "NONE", "NUMBER", "POWER", "FUNCTION", "INVFUNCTION", "SQRT", "ROOT", "ROOTBASE",
        "BIGOP", "LISTSEP", "UNIT", "SYMBOL", "RELATION", "GREEK", "MODIFIER", "PLUS",
        "MINUS", "DIVIDE", "TIMES", "TEXT", "QUOTED", "SPACE", "HARDSPACE", "OPEN", "CLOSE",
        "K25", "K26", "LETTERS", "SUBSCRIPT", "VECTOR", "EQUALS", "BOLDVECTOR", "GROUP",
        "FRACTION", "MATRIX", "K35", "ARROWRIGHT", "ARROWLEFT", "ARROWBOTH", "GREATER",
        "LESS", "DEGREE", "TABMARK", "BRACKETMATRIX", "BAR", "ARC", "LONGDIV",
        "PERMUTATION", "COMBINATION", "NUMERAL", "MARK", "REMOVED", "SMALLFRACTION",
        "SYMBOL2", "HASH", "SETLETTER", "SYMBOL3", "AMPERSAND", "RATIO", "CIRCLED", "HLINE"};
    if (kind < 0 || kind > 60)
        return QStringLiteral("K%1").arg(kind);
    return QString::fromLatin1(names[kind]);
}

QString row(const KwETokenList &list);

inline QString token(const KwEToken *t)
{
    QString out = kindName(t->kind());
    if (!t->text().isEmpty())
        out += QLatin1Char('"') + t->text() + QLatin1Char('"');
    int last = -1;
    for (int r = 0; r < 3; ++r) {
        if (!t->row(r).isEmpty())
            last = r;
    }
    for (int r = 0; r <= last; ++r)
        out += QLatin1Char('[') + row(t->row(r)) + QLatin1Char(']');
    return out;
}

inline QString row(const KwETokenList &list)
{
    QStringList parts;
    for (const KwEToken *t : list)
        parts << token(t);
    return parts.join(QLatin1Char(' '));
}

}
