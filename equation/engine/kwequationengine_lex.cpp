// The number and character-class lexing of a parse in one sweep over the top-level
// row. A digit or the decimal point starts a number, which comes before any class;
// every other character of a class becomes a one-character token of the first class
// (in lexing order) that holds it; the runs between stay raw text. Cutting the numbers
// and then class after class out of the row gives the same tokens, since no class
// holds a digit, a number takes the point before a class could, a cut character never
// reaches a later class and the runs left over are the same.
#include "equation/engine/kwequationengine.h"

#include "equation/tokens/kwetoken.h"
#include "foundation/number/kwlocaleseparators.h"

#include <QtCore/QVarLengthArray>

#include <array>
#include <cstring>
#include <utility>

namespace {
// Kind of each character for one parse's options; 0 (TK_NONE) for none.
struct CharacterKinds
{
    std::array<quint8, 256> latin1{};
    QVarLengthArray<QPair<ushort, quint8>, 4> others;

    void add(const QString &characters, int kind)
    {
        for (const QChar c : characters) {
            const ushort u = c.unicode();
            if (u < 256) {
                if (!latin1[u])
                    latin1[u] = quint8(kind);
                continue;
            }
            bool known = false;
            for (const auto &other : others)
                known = known || other.first == u;
            if (!known)
                others.append(qMakePair(u, quint8(kind)));
        }
    }

    // The classes in lexing order under the options.
    void fill(const KwEOptions &o);

    int kindOf(ushort u) const
    {
        if (u < 256)
            return latin1[u];
        for (const auto &other : others) {
            if (other.first == u)
                return other.second;
        }
        return 0;
    }
};

// Shared one-character texts of ASCII, so that lexing a character allocates nothing.
const QString &asciiText(ushort u)
{
    static const std::array<QString, 128> texts = [] {
        std::array<QString, 128> t;
        for (int i = 0; i < 128; ++i)
            t[size_t(i)] = QString(QChar(ushort(i)));
        return t;
    }();
    return texts[u];
}


// A new token of the kind showing text[from, to); an ASCII character's text is shared.
KwEToken *piece(KwETokenFactory *pool, int kind, const QString &text, int from, int to)
{
    const ushort u = text.at(from).unicode();
    if (to - from == 1 && u < 128)
        return pool->newToken(kind, asciiText(u));
    KwEToken *token = pool->newToken(kind);
    token->setText(text.mid(from, to - from));
    return token;
}

bool isNumberDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Last position of the number that starts at p: digits with at most one point, a
// trailing point left out unless it stands alone.
int numberEnd(const QChar *data, int length, int p, QChar point)
{
    bool seenPoint = false;
    int e = p;
    while (e < length) {
        const QChar c = data[e];
        if (c == point) {
            if (seenPoint)
                break;
            seenPoint = true;
        } else if (!isNumberDigit(c)) {
            break;
        }
        ++e;
    }
    --e;
    if (data[e] == point && e > p)
        --e;
    return e;
}

// The options a character class depends on.
struct LexKey
{
    bool minimal = false;
    ushort listSeparator = 0;
    bool letterODegree = false;
    bool tabMark = false;
    bool backtickDegree = false;
    bool backslashSubscript = false;

    bool operator==(const LexKey &k) const
    {
        return minimal == k.minimal && listSeparator == k.listSeparator
            && letterODegree == k.letterODegree && tabMark == k.tabMark
            && backtickDegree == k.backtickDegree && backslashSubscript == k.backslashSubscript;
    }
};

void CharacterKinds::fill(const KwEOptions &o)
{
    const bool minimal = o.minimalEntry;
    add(QStringLiteral(" "), TK_SPACE);
    add(QString(QChar(0x00A0)), TK_HARDSPACE);
    if (!minimal) {
        add(QStringLiteral("|"), TK_BAR);
        add(QStringLiteral("[{("), TK_OPEN);
        add(QStringLiteral(")}]#"), TK_CLOSE);
        add(QStringLiteral("+"), TK_PLUS);
        add(QStringLiteral("-"), TK_MINUS);
        add(QStringLiteral("*"), TK_TIMES);
        add(QString(o.listSeparator), TK_LISTSEP);
        add(QStringLiteral("&"), TK_AMPERSAND);
        add(QStringLiteral("="), TK_EQUALS);
        add(QStringLiteral(">"), TK_GREATER);
        add(QStringLiteral("<"), TK_LESS);
        if (o.letterODegree)
            add(QStringLiteral("o"), TK_DEGREE);
        if (o.tabMark)
            add(QString(QChar(0x00BB)), TK_TABMARK);
    }
    if (o.backtickDegree)
        add(QString(QChar(0x0060)), TK_DEGREE);
    add(QStringLiteral("/"), TK_DIVIDE);
    if (!minimal) {
        add(QStringLiteral("^"), TK_POWER);
        if (o.backslashSubscript)
            add(QStringLiteral("\\"), TK_SUBSCRIPT);
        add(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), TK_LETTERS);
    }
}

// The classes of the last options lexed on this thread; options seldom change
// between parses. Apart: inlined, the sweep would look the thread's copy up again
// after every call it makes (one per token).
Q_NEVER_INLINE const CharacterKinds &kindsFor(const KwEOptions &o)
{
    thread_local LexKey lastKey;
    thread_local CharacterKinds last;
    thread_local bool filled = false;
    LexKey key;
    key.minimal = o.minimalEntry;
    key.listSeparator = o.listSeparator.unicode();
    key.letterODegree = o.letterODegree;
    key.tabMark = o.tabMark;
    key.backtickDegree = o.backtickDegree;
    key.backslashSubscript = o.backslashSubscript;
    if (!filled || !(key == lastKey)) {
        last = CharacterKinds();
        last.fill(o);
        lastKey = key;
        filled = true;
    }
    return last;
}
}

void KwEquationEngine::lexCharacters()
{
    const bool minimal = m_options.minimalEntry;
    const CharacterKinds &kinds = kindsFor(m_options);
    // The system's decimal point, read once per thread (reading the locale was a tenth
    // of the lexing of a short equation).
    thread_local const QChar point = KwLocaleSeparators().decimalPoint();
    KwETokenFactory *pool = &m_pool;
    // Each token made takes at least one character of a raw text, so the row is reserved
    // once for the most it can hold instead of growing through copies of its length.
    int most = 0;
    for (const KwEToken *token : m_tokens)
        most += token->kind() == TK_TEXT ? token->text().length() : 1;
    KwETokens &out = m_pool.rowBuffer();
    out.reserve(most);
    bool changed = false;
    for (KwEToken *token : m_tokens) {
        if (token->kind() != TK_TEXT) {
            out.append(token);
            continue;
        }
        const QString text = token->text();
        const QChar *data = text.constData();
        const int length = text.length();
        KwEToken *reuse = token;
        int runStart = 0;
        for (int p = 0; p < length; ++p) {
            const QChar c = data[p];
            int kind;
            int end = p;
            if (isNumberDigit(c) || c == point) {
                end = numberEnd(data, length, p, point);
                kind = data[end] == point ? TK_QUOTED : TK_NUMBER;
            } else {
                kind = kinds.kindOf(c.unicode());
                if (!kind)
                    continue;
            }
            changed = true;
            if (p > runStart)
                out.append(piece(pool, TK_TEXT, text, runStart, p));
            if (reuse) {
                // The raw token's text was copied above, so it may take its first piece.
                if (end == p && c.unicode() < 128)
                    reuse->set(kind, asciiText(c.unicode()));
                else
                    reuse->set(kind, text.mid(p, end - p + 1), QString(), 0);
                out.append(std::exchange(reuse, nullptr));
            } else {
                out.append(piece(pool, kind, text, p, end + 1));
            }
            runStart = end + 1;
            p = end;
        }
        if (reuse) {
            // No cut: the raw token stays as it was, unless it is empty.
            if (length == 0)
                changed = true;
            else
                out.append(token);
        } else if (runStart < length) {
            out.append(piece(pool, TK_TEXT, text, runStart, length));
        }
    }
    if (changed)
        m_tokens.swapTokens(out);
    if (!minimal)
        pairBars();
}
