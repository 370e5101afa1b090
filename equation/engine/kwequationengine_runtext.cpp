// The extra work of an equation run of formatted text: the pieces of the run are put
// through the same substitutions as the parse, so that each token can be traced back
// to the piece, and so the font, it came from.
#include "equation/engine/kwequationengine.h"

#include "equation/tokens/kwetoken.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <algorithm>
#include <iterator>

namespace {
// Stands for a quoted character while the tables substitute; typed text cannot hold it.
const QChar quotedMark(0xFDD1);

void hideQuoted(QString &text, bool &open, QStringList &segments)
{
    QString segment;
    bool collecting = open;
    for (int i = 0; i < text.length(); ++i) {
        if (text.at(i) == QLatin1Char('"')) {
            if (open) {
                segments.append(segment);
                segment.clear();
                collecting = false;
            } else {
                collecting = true;
            }
            open = !open;
            continue;
        }
        if (open) {
            segment.append(text.at(i));
            text[i] = quotedMark;
        }
    }
    if (open && collecting)
        segments.append(segment);
}

void restoreQuoted(QString &text, QStringList &segments)
{
    int from = 0;
    while (!segments.isEmpty()) {
        const int at = text.indexOf(quotedMark, from);
        if (at < 0)
            return;
        const QString segment = segments.takeFirst();
        text.replace(at, qMin(segment.length(), text.length() - at), segment);
        from = at + segment.length();
    }
}

void undoRing(QString &text)
{
    const QChar ring(0x2218);
    text.replace(QString(QLatin1Char('c')) + ring + QLatin1Char('s'), QStringLiteral("cos"));
    text.replace(QString(QLatin1Char('c')) + ring + QLatin1Char('t'), QStringLiteral("cot"));
    text.replace(QString(QLatin1Char('m')) + ring + QLatin1Char('d'), QStringLiteral("mod"));
    text.replace(QString(QLatin1Char('l')) + ring + QLatin1Char('g'), QStringLiteral("log"));
}

struct PieceMapper
{
    QString text;
    QVector<bool> claimed;
    QVector<int> pieceStarts; // start of each piece in text
    int piecesLength = 0;
    int lastIndex = -1;
    // Per searched text, where its search goes on: every occurrence starting before it is
    // claimed already, and a claim is never taken back, so the first unclaimed occurrence
    // from the start of the text is the first from here. A row of tens of thousands of
    // tokens, most of them the same few texts, is mapped in one pass over the text per
    // text instead of one per token.
    QHash<QString, int> resumeAt;
    // The same for the texts of one Latin-1 character, most tokens' texts, without hashing.
    int resumeAtCharacter[256];

    PieceMapper() { std::fill(std::begin(resumeAtCharacter), std::end(resumeAtCharacter), 0); }

    int pieceAt(int p) const
    {
        if (p >= piecesLength)
            return -1;
        // The last piece starting at or before p.
        const auto after = std::upper_bound(pieceStarts.cbegin(), pieceStarts.cend(), p);
        return int(after - pieceStarts.cbegin()) - 1;
    }

    void mapText(KwEToken *token, const QString &search)
    {
        if (search.isEmpty() || search == QLatin1String(",") || search == QLatin1String("(,)")) {
            token->setPieceIndex(lastIndex);
            return;
        }
        const bool character = search.size() == 1 && search.at(0).unicode() < 256;
        int &from = character ? resumeAtCharacter[search.at(0).unicode()] : resumeAt[search];
        while (from >= 0) {
            const int at = character ? text.indexOf(search.at(0), from) : text.indexOf(search, from);
            if (at < 0) {
                from = -1;
                break;
            }
            from = at + 1;
            if (!claimed.at(at)) {
                for (int k = at; k < at + search.length(); ++k)
                    claimed[k] = true;
                const int piece = pieceAt(at);
                if (piece >= 0)
                    token->setPieceIndex(piece);
                break;
            }
        }
        lastIndex = token->pieceIndex();
    }

    void mapToken(KwEToken *token)
    {
        QString search = token->text();
        if (search == QLatin1String("root"))
            search.replace(QLatin1Char('o'), QChar(0x2218));
        if (token->kind() == TK_QUOTED)
            search.remove(QLatin1Char('"'));
        mapText(token, search);
    }

    void walk(const KwETokenList &row)
    {
        for (KwEToken *token : row) {
            if (token->kind() == TK_GROUP) {
                const QString t = token->text();
                const bool plain = t.isEmpty() || t == QLatin1String(",");
                if (plain)
                    token->setPieceIndex(lastIndex);
                else
                    mapText(token, t.left(1));
                walk(token->row(0));
                walk(token->row(1));
                if (plain)
                    token->setPieceIndex(lastIndex);
                else
                    mapText(token, t.right(1));
            } else if (token->kind() == TK_FRACTION) {
                walk(token->row(0));
                mapToken(token);
                walk(token->row(1));
            } else {
                mapToken(token);
                walk(token->row(0));
                walk(token->row(1));
                walk(token->row(2));
            }
        }
    }
};
}

void KwEquationEngine::mapRunPieces(const QString &runText, const QStringList &runPieces)
{
    QString text = runText;
    QStringList pieces = runPieces;

    QStringList segments;
    bool open = false;
    hideQuoted(text, open, segments);
    open = false;
    for (QString &piece : pieces)
        hideQuoted(piece, open, segments);

    const KwEReplacementTable *tables[] = {&m_tables->macros(), &m_tables->arrows(),
                                           &m_tables->symbols(), &m_tables->shortcuts()};
    for (const KwEReplacementTable *table : tables) {
        table->substituteAll(text);
        for (QString &piece : pieces)
            table->substituteAll(piece);
    }
    const QChar guard = KwEReplacementTable::marker();
    text.remove(guard);
    for (QString &piece : pieces)
        piece.remove(guard);
    undoRing(text);
    for (QString &piece : pieces)
        undoRing(piece);
    restoreQuoted(text, segments);
    for (QString &piece : pieces)
        restoreQuoted(piece, segments);

    PieceMapper mapper;
    mapper.text = text;
    mapper.claimed = QVector<bool>(text.length(), false);
    int start = 0;
    for (const QString &piece : qAsConst(pieces)) {
        mapper.pieceStarts.append(start);
        start += piece.length();
    }
    mapper.piecesLength = start;
    mapper.walk(m_tokens);
}
