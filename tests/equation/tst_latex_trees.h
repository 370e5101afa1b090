#pragma once

#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <deque>
#include <initializer_list>

// Hand-built token trees for the writer tests: t(kind, text, {row 0}, {row 1},
// {row 2}) makes one token in the builder's pool; row(...) makes a row to write.
class KwETreeBuilder
{
public:
    using Row = std::initializer_list<KwEToken *>;

    KwEToken *t(int kind, const QString &text = QString(), Row row0 = {}, Row row1 = {},
                Row row2 = {}, int variant = 0)
    {
        KwEToken *token = m_pool.newToken(kind);
        token->setText(text);
        token->setVariant(variant);
        for (KwEToken *c : row0)
            token->row(0).append(c);
        for (KwEToken *c : row1)
            token->row(1).append(c);
        for (KwEToken *c : row2)
            token->row(2).append(c);
        return token;
    }
    KwEToken *letters(const QString &text) { return t(TK_LETTERS, text); }
    KwEToken *number(const QString &text) { return t(TK_NUMBER, text); }
    KwEToken *group(KwEToken *inside) { return t(TK_GROUP, QStringLiteral(","), {inside}); }

    const KwETokenList &row(Row tokens)
    {
        m_rows.emplace_back();
        for (KwEToken *c : tokens)
            m_rows.back().append(c);
        return m_rows.back();
    }

private:
    KwETokenFactory m_pool;
    std::deque<KwETokenList> m_rows; // stable addresses
};

// One token of every kind number from 0 to 62, each with text and child rows, for
// the tests that every kind reaches every writer.
inline QList<KwEToken *> everyKind(KwETreeBuilder &b)
{
    QList<KwEToken *> tokens;
    for (int kind = 0; kind <= 62; ++kind) {
        QString text = QStringLiteral("ab");
        if (kind == TK_BIGOP)
            text = QStringLiteral("int");
        else if (kind == TK_GROUP)
            text = QStringLiteral("(,)");
        else if (kind == TK_MODIFIER)
            text = QStringLiteral("_");
        else if (kind == TK_NUMBER)
            text = QStringLiteral("1.5");
        tokens << b.t(kind, text, {b.letters(QStringLiteral("x"))}, {b.number(QStringLiteral("2"))},
                      {b.letters(QStringLiteral("y"))});
    }
    return tokens;
}

// Kinds that carry no visible content of their own, which every writer leaves out.
inline bool writesNothingByDesign(int kind)
{
    switch (kind) {
    case TK_NONE: case TK_HARDSPACE: case TK_OPEN: case TK_CLOSE: case 25: case 26: case 35:
    case TK_TABMARK: case TK_BAR: case TK_REMOVED: case TK_HASH:
        return true;
    default:
        return false;
    }
}
