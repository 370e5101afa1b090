// The number and character-class lexing of a parse in one sweep over the top-level
// row. A digit or the decimal point starts a number, which comes before any class;
// every other character of a class becomes a one-character token of the first class
// (in lexing order) that holds it; the runs between stay raw text. Cutting the numbers
// and then class after class out of the row gives the same tokens, since no class
// holds a digit, a number takes the point before a class could, a cut character never
// reaches a later class and the runs left over are the same.
#include "equation/engine/kwequationengine.h"
#include "equation/engine/kwerawlexer.h"

#include "equation/tokens/kwetoken.h"
#include "foundation/number/kwlocaleseparators.h"

#include <QtCore/QVarLengthArray>

#include <array>
#include <cstring>
#include <utility>

// Kind of each character for one parse's options; 0 (TK_NONE) for none.
struct KwECharacterKinds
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

namespace {

// The one-character texts of ASCII, held as a literal's text is: never freed, so that
// making or recycling a token that shows one neither allocates nor counts shares (a
// count of shares is a locked instruction each way, a fair part of making a token).
template <std::size_t... Codes>
constexpr std::array<QStaticStringData<1>, sizeof...(Codes)> asciiData(std::index_sequence<Codes...>)
{
    return {{{Q_STATIC_STRING_DATA_HEADER_INITIALIZER(1), {char16_t(Codes), 0}}...}};
}
const std::array<QStaticStringData<1>, 128> asciiStorage = asciiData(std::make_index_sequence<128>());

// Made when the library loads, so that a look-up (one per character lexed) passes no
// guard of a static made on first use.
const std::array<QString, 128> asciiTexts = [] {
    std::array<QString, 128> t;
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = QString(QStringDataPtr{asciiStorage[i].data_ptr()});
    return t;
}();

const QString &asciiText(ushort u)
{
    return asciiTexts[u];
}


// A new token of the kind showing text[from, to); an ASCII character's text is shared.
KwEToken *piece(KwETokenFactory *pool, int kind, const QString &text, int from, int to)
{
    const ushort u = text.at(from).unicode();
    if (to - from == 1 && u < 128)
        return pool->lexedToken(kind, asciiText(u));
    KwEToken *token = pool->newToken(kind);
    token->setText(text.mid(from, to - from));
    return token;
}

bool isNumberDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Last position of the number that starts at p: digits with at most one point, a
// trailing point left out unless it stands alone. Where the decimal point is not '.',
// a '.' between two digits is a decimal point too: it has no other meaning there, and
// a text typed on a decimal-point machine keeps its numbers whole.
int numberEnd(const QChar *data, int length, int p, QChar point)
{
    bool seenPoint = false;
    int e = p;
    while (e < length) {
        const QChar c = data[e];
        const bool otherPoint = c == QLatin1Char('.') && point != QLatin1Char('.') && e > p
            && isNumberDigit(data[e - 1]) && e + 1 < length && isNumberDigit(data[e + 1]);
        if (c == point || otherPoint) {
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

} // namespace

void KwECharacterKinds::fill(const KwEOptions &o)
{
    const bool minimal = o.minimalEntry();
    add(QStringLiteral(" "), TK_SPACE);
    add(QString(QChar(0x00A0)), TK_HARDSPACE);
    if (!minimal) {
        add(QStringLiteral("|"), TK_BAR);
        add(QStringLiteral("[{("), TK_OPEN);
        add(QStringLiteral(")}]#"), TK_CLOSE);
        add(QStringLiteral("+"), TK_PLUS);
        add(QStringLiteral("-"), TK_MINUS);
        add(QStringLiteral("*"), TK_TIMES);
        add(QString(o.listSeparator()), TK_LISTSEP);
        add(QStringLiteral("&"), TK_AMPERSAND);
        add(QStringLiteral("="), TK_EQUALS);
        add(QStringLiteral(">"), TK_GREATER);
        add(QStringLiteral("<"), TK_LESS);
        if (o.letterODegree())
            add(QStringLiteral("o"), TK_DEGREE);
        if (o.tabMark())
            add(QString(QChar(0x00BB)), TK_TABMARK);
    }
    if (o.backtickDegree())
        add(QString(QChar(0x0060)), TK_DEGREE);
    add(QStringLiteral("/"), TK_DIVIDE);
    if (!minimal) {
        add(QStringLiteral("^"), TK_POWER);
        if (o.backslashSubscript())
            add(QStringLiteral("\\"), TK_SUBSCRIPT);
        add(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), TK_LETTERS);
    }
}

namespace {

// The classes of the last options lexed on this thread; options seldom change
// between parses. Apart: inlined, the sweep would look the thread's copy up again
// after every call it makes (one per token).
Q_NEVER_INLINE const KwECharacterKinds &kindsFor(const KwEOptions &o)
{
    thread_local LexKey lastKey;
    thread_local KwECharacterKinds last;
    thread_local bool filled = false;
    LexKey key;
    key.minimal = o.minimalEntry();
    key.listSeparator = o.listSeparator().unicode();
    key.letterODegree = o.letterODegree();
    key.tabMark = o.tabMark();
    key.backtickDegree = o.backtickDegree();
    key.backslashSubscript = o.backslashSubscript();
    if (!filled || !(key == lastKey)) {
        last = KwECharacterKinds();
        last.fill(o);
        lastKey = key;
        filled = true;
    }
    return last;
}
}

KwERawLexer::KwERawLexer(const KwEOptions &options, KwETokenFactory *pool)
    : m_kinds(kindsFor(options)), m_pool(pool)
{
    // The system's decimal point, read once per thread (reading the locale was a tenth
    // of the lexing of a short equation).
    thread_local const QChar point = KwLocaleSeparators().decimalPoint();
    m_point = point;
}

bool KwERawLexer::lexInto(const QString &text, int from, int to, KwEToken *&reuse,
                          KwETokens &out) const
{
    const QChar *data = text.constData();
    const QChar point = m_point;
    const auto make = [&](int kind, int start, int end) {
        if (!reuse)
            return piece(m_pool, kind, text, start, end);
        KwEToken *token = std::exchange(reuse, nullptr);
        if (end - start == 1 && data[start].unicode() < 128)
            token->set(kind, asciiText(data[start].unicode()));
        else
            token->set(kind, text.mid(start, end - start), QString(), 0);
        return token;
    };
    bool changed = false;
    int runStart = from;
    for (int p = from; p < to; ++p) {
        const QChar c = data[p];
        int kind;
        int end = p;
        if (isNumberDigit(c) || c == point) {
            end = numberEnd(data, to, p, point);
            kind = data[end] == point ? TK_QUOTED : TK_NUMBER;
        } else {
            kind = m_kinds.kindOf(c.unicode());
            if (!kind)
                continue;
        }
        changed = true;
        if (p > runStart)
            out.append(make(TK_TEXT, runStart, p));
        out.append(make(kind, p, end + 1));
        runStart = end + 1;
        p = end;
    }
    if (changed && runStart < to)
        out.append(make(TK_TEXT, runStart, to));
    return changed;
}

void KwERawLexer::lexToken(KwEToken *token, KwETokens &out) const
{
    // A copy: the token may be made the first piece.
    const QString text = token->text();
    if (text.isEmpty())
        return;
    KwEToken *reuse = token;
    if (!lexInto(text, 0, text.length(), reuse, out))
        out.append(token);
}

void KwERawLexer::lexStretch(const QString &text, int from, int to, KwEToken *&reuse,
                             KwETokens &out) const
{
    if (lexInto(text, from, to, reuse, out))
        return;
    KwEToken *raw = reuse ? std::exchange(reuse, nullptr) : m_pool->newToken(TK_TEXT);
    raw->set(TK_TEXT, text.mid(from, to - from), QString(), 0);
    out.append(raw);
}

void KwEquationEngine::lexCharacters()
{
    const KwERawLexer lexer(m_options, &m_pool);
    KwETokens &out = m_pool.rowBuffer();
    // Each token made takes at least one character of a raw text, so the row is reserved
    // once for the most it can hold instead of growing through copies of its length.
    int most = 0;
    for (const KwEToken *token : m_tokens)
        most += token->kind() == TK_TEXT ? token->text().length() : 1;
    out.reserve(most);
    for (KwEToken *token : m_tokens) {
        if (token->kind() == TK_TEXT)
            lexer.lexToken(token, out);
        else
            out.append(token);
    }
    m_tokens.swapTokens(out);
}
