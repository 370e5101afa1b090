#include "equation/export/kwemathmlwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/layout/kwematrixcells.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"
#include "foundation/number/kwlocaleseparators.h"

#include <QtCore/QStringBuilder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {
// Bit u % 64 of word u / 64: the ASCII character u is copied as it is.
constexpr quint64 plainAsciiWord(int word)
{
    quint64 bits = 0;
    for (int u = word * 64; u < word * 64 + 64; ++u) {
        const bool kept = u == 0x9 || u == 0xA || u == 0xD || u >= 0x20;
        if (kept && u != '&' && u != '<' && u != '>' && u != '"' && u != '\'')
            bits |= quint64(1) << (u % 64);
    }
    return bits;
}
}

// The markup being written: a string grown ahead of what is written and written
// through a pointer, so that appending a tag is a copy of a few characters instead of
// a call that checks and grows the string (which was most of the writer's time). The
// string ends at what was written when this goes.
class KwEMathMLWriter::Markup
{
public:
    // Writes on after what text holds, with room for about room characters more.
    Markup(QString &text, int room) : m_text(text), m_size(text.size()) { grow(m_size + room); }
    ~Markup() { m_text.resize(m_size); }
    Markup(const Markup &) = delete;
    Markup &operator=(const Markup &) = delete;

    int size() const { return m_size; }
    const QChar *data() const { return m_data; }

    Q_ALWAYS_INLINE void append(QStringView text)
    {
        const int n = int(text.size());
        if (n == 0)
            return; // an empty view may have no data to copy from
        if (n > m_capacity - m_size)
            grow(m_size + n);
        std::memcpy(m_data + m_size, text.data(), size_t(n) * sizeof(QChar));
        m_size += n;
    }
    Q_ALWAYS_INLINE void insert(int at, QStringView text)
    {
        const int n = int(text.size());
        if (n == 0)
            return;
        if (n > m_capacity - m_size)
            grow(m_size + n);
        std::memmove(m_data + at + n, m_data + at, size_t(m_size - at) * sizeof(QChar));
        std::memcpy(m_data + at, text.data(), size_t(n) * sizeof(QChar));
        m_size += n;
    }
    Q_ALWAYS_INLINE Markup &operator+=(QStringView text)
    {
        append(text);
        return *this;
    }
    Q_ALWAYS_INLINE Markup &operator+=(const QString &text)
    {
        append(QStringView(text));
        return *this;
    }
    Q_ALWAYS_INLINE Markup &operator+=(QChar c)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = c;
        return *this;
    }
    Q_ALWAYS_INLINE Markup &operator+=(QLatin1Char c) { return *this += QChar(c); }
    // Copies text when it holds nothing to escape or drop (see isPlainCharacter) and
    // says so; writes nothing otherwise. One pass instead of a check and a copy.
    Q_ALWAYS_INLINE bool appendIfPlain(QStringView text)
    {
        const int n = int(text.size());
        if (n > m_capacity - m_size)
            grow(m_size + n);
        QChar *to = m_data + m_size;
        const QChar *from = text.data();
        for (int i = 0; i < n; ++i) {
            if (!isPlainCharacter(from[i].unicode()))
                return false;
            to[i] = from[i];
        }
        m_size += n;
        return true;
    }
    static bool isPlainCharacter(ushort u)
    {
        // ASCII, which most texts are, by one look in a mask.
        if (u < 128)
            return (plainAscii[u >> 6] >> (u & 63)) & 1;
        const bool kept = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF)
            || (u >= 0xE000 && u <= 0xFFFD);
        return kept && u != '&' && u != '<' && u != '>' && u != '"' && u != '\'';
    }
    Markup &operator+=(QLatin1String text)
    {
        for (const char c : text)
            *this += QChar(QLatin1Char(c));
        return *this;
    }

private:
    static constexpr quint64 plainAscii[2] = {plainAsciiWord(0), plainAsciiWord(1)};

    void grow(int needed)
    {
        // QString::resize keeps what the string holds and leaves the rest as it is.
        const qint64 doubled = 2 * qint64(m_capacity);
        const int capacity = int(qBound<qint64>(needed, doubled, std::numeric_limits<int>::max() / 2));
        // A string with nothing to keep is made at its size, not grown there.
        if (m_size == 0 && m_text.capacity() == 0)
            m_text = QString(qMax(capacity, needed), Qt::Uninitialized);
        else
            m_text.resize(qMax(capacity, needed));
        m_data = m_text.data();
        m_capacity = m_text.size();
    }

    QString &m_text;
    QChar *m_data = nullptr;
    int m_size;
    int m_capacity = 0;
};

namespace {
using Markup = KwEMathMLWriter::Markup;

// Views of literals, so that appending one copies a size known where it is written.
constexpr QStringView mrowOpen = u"<mml:mrow>";
constexpr QStringView mrowClose = u"</mml:mrow>";
constexpr QStringView crlf = u"\r\n";
constexpr QStringView fencedClose = u"</mml:mrow></mml:mfenced>\r\n";

bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Fixed markup is kept in UTF-16, so that appending it is a copy.
Q_ALWAYS_INLINE void appendMarkup(Markup &out, QStringView text)
{
    out.append(text);
}

Q_ALWAYS_INLINE void insertMarkup(Markup &out, int at, QStringView text)
{
    out.insert(at, text);
}

// Most texts hold nothing to escape or drop.
bool isPlainText(QStringView text)
{
    for (const QChar c : text) {
        if (!Markup::isPlainCharacter(c.unicode()))
            return false;
    }
    return true;
}

// What appendEscaped writes for a text that holds something to escape or drop.
Q_NEVER_INLINE void appendEscapedCharacters(Markup &out, QStringView text)
{
    // Walked by code unit: a pair of surrogates is one character, copied as both, and a
    // surrogate without its pair stands for U+FFFD, as reading the text by characters
    // gives.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '&': appendMarkup(out, u"&amp;"); break;
        case '<': appendMarkup(out, u"&lt;"); break;
        case '>': appendMarkup(out, u"&gt;"); break;
        case '"': appendMarkup(out, u"&quot;"); break;
        case '\'': appendMarkup(out, u"&apos;"); break;
        default:
            if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
            } else if (c.isSurrogate()) {
                out += QChar(QChar::ReplacementCharacter);
            } else if (isXmlCharacter(c.unicode())) {
                out += c;
            }
        }
    }
}

// Inline: most texts are plain and short (a letter, a sign), and the copy is a loop of
// a few steps.
Q_ALWAYS_INLINE void appendEscaped(Markup &out, QStringView text)
{
    if (!out.appendIfPlain(text))
        appendEscapedCharacters(out, text);
}

Q_ALWAYS_INLINE void appendTag(Markup &out, QStringView start, QStringView name)
{
    appendMarkup(out, start);
    appendMarkup(out, name);
    out += QLatin1Char('>');
}

Q_ALWAYS_INLINE void appendOpenTag(Markup &out, QStringView name)
{
    appendTag(out, u"<mml:", name);
}

Q_ALWAYS_INLINE void appendCloseTag(Markup &out, QStringView name)
{
    appendTag(out, u"</mml:", name);
}

// An element around text that is already markup or escaped; inlined, so that the
// tags are copied as literals.
Q_ALWAYS_INLINE void appendElement(Markup &out, QStringView name, const QString &content)
{
    appendOpenTag(out, name);
    out += content;
    appendCloseTag(out, name);
}

Q_ALWAYS_INLINE void appendEscapedElement(Markup &out, QStringView name, const QString &text)
{
    appendOpenTag(out, name);
    appendEscaped(out, text);
    appendCloseTag(out, name);
}

// The same between whole tags, for the elements of most tokens: two copies, where the
// tags put together take six.
Q_ALWAYS_INLINE void appendEscapedBetween(Markup &out, QStringView open, const QString &text,
                                          QStringView close)
{
    appendMarkup(out, open);
    appendEscaped(out, text);
    appendMarkup(out, close);
}

// Whether a number's text holds a point; a short loop where a search call would cost
// more than the text is long.
bool hasPoint(QStringView text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            return true;
    }
    return false;
}

// Number of elements at the top level of the markup from from on, or -1 when text
// stands there beside them (line breaks aside).
int topLevelElements(const Markup &markup, int from)
{
    int depth = 0;
    int count = 0;
    const QChar *data = markup.data();
    const int size = markup.size();
    for (int i = from; i < size; ++i) {
        const QChar c = data[i];
        if (c != QLatin1Char('<')) {
            if (depth == 0 && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                return -1;
            continue;
        }
        int end = i;
        while (end < size && data[end] != QLatin1Char('>'))
            ++end;
        if (end == size)
            return -1;
        if (data[i + 1] == QLatin1Char('/')) {
            if (--depth == 0)
                ++count;
        } else if (data[end - 1] == QLatin1Char('/')) {
            if (depth == 0)
                ++count;
        } else {
            ++depth;
        }
        i = end;
    }
    return count;
}

// A script element takes exactly one element per argument: markup from from on that
// is not one element is put into an mrow.
void makeOneElement(Markup &out, int from)
{
    if (topLevelElements(out, from) == 1)
        return;
    out.insert(from, mrowOpen);
    out += mrowClose;
}

// Whether the token's markup is always one element, so that makeOneElement need not
// look at it: a number, a name, a sign or a text in its element, or a group that only
// groups (an mrow, or one element around it).
bool writesOneElement(const KwEToken &token)
{
    switch (token.kind()) {
    case TK_NUMBER: case TK_NUMERAL: case TK_FUNCTION: case TK_UNIT: case TK_TEXT:
    case TK_QUOTED: case TK_RATIO: case TK_SYMBOL: case TK_RELATION: case TK_GREEK:
    case TK_LETTERS: case TK_DEGREE: case TK_MARK: case TK_SYMBOL2: case TK_SETLETTER:
    case TK_SYMBOL3: case TK_CIRCLED: case TK_PLUS: case TK_MINUS: case TK_DIVIDE:
    case TK_EQUALS: case TK_SPACE: case TK_LISTSEP:
        return true;
    case TK_GROUP:
        return token.text().size() == 1 && token.text().at(0) == QLatin1Char(',');
    default:
        return false;
    }
}

// The same for a row as appendRowTokens writes it: a row of one such token.
bool writesOneElement(const KwETokenList &row)
{
    return row.count() == 1 && writesOneElement(*row.first());
}

// Whether text is the literal, compared in place: the library's comparison is a call of
// its own, and each group asks several times.
template <size_t N>
bool isText(QStringView text, const char16_t (&literal)[N])
{
    if (text.size() != qsizetype(N - 1))
        return false;
    for (size_t i = 0; i + 1 < N; ++i) {
        if (text[qsizetype(i)].unicode() != literal[i])
            return false;
    }
    return true;
}

void appendFencedOpen(Markup &out, QStringView open, QStringView close)
{
    // Most groups are round brackets: their opening is one literal.
    if (isText(open, u"(") && isText(close, u")")) {
        appendMarkup(out, u"<mml:mfenced open=\"(\" close=\")\" separators=\"|\">\r\n<mml:mrow>");
        return;
    }
    appendMarkup(out, u"<mml:mfenced open=\"");
    appendEscaped(out, open);
    appendMarkup(out, u"\" close=\"");
    appendEscaped(out, close);
    appendMarkup(out, u"\" separators=\"|\">");
    out += crlf;
    out += mrowOpen;
}

}

KwEMathMLWriter::KwEMathMLWriter(const KwEOptions &options) : KwEWriter(options) {}

QString KwEMathMLWriter::write(const KwEquationEngine &engine)
{
    QString text;
    {
        Markup out(text, 1024);
        KwEMathMLWriter(engine.options()).appendRow(out, engine.tokens());
    }
    return text;
}

QString KwEMathMLWriter::write(const KwEquationEngine &engine, QString &kept)
{
    // A text the caller still holds is left to it; otherwise its buffer is written again.
    if (kept.isDetached())
        kept.resize(0);
    else
        kept = QString();
    {
        Markup out(kept, 1024);
        KwEMathMLWriter(engine.options()).appendRow(out, engine.tokens());
    }
    if (kept.capacity() <= keptCapacity)
        return kept;
    return std::exchange(kept, QString());
}

QString KwEMathMLWriter::escapeText(const QString &text)
{
    if (isPlainText(text))
        return text;
    QString escaped;
    {
        Markup out(escaped, text.size() + 16);
        appendEscaped(out, text);
    }
    return escaped;
}

bool KwEMathMLWriter::isSilentInRow(const KwEToken &token) const
{
    return token.kind() == TK_TIMES;
}

QString KwEMathMLWriter::numberSeparator() const
{
    return QStringLiteral("<mml:mo>*</mml:mo>");
}

QString KwEMathMLWriter::writeToken(const KwEToken &token, const QString &previousText,
                                    bool &consumedPrevious) const
{
    QString text = previousText;
    {
        Markup out(text, 256);
        appendToken(out, token, 0, consumedPrevious);
    }
    return consumedPrevious ? text : text.mid(previousText.size());
}

QString KwEMathMLWriter::writeSubscriptAndPower(const KwEToken &subscript, const KwEToken &power,
                                               const QString &base) const
{
    QString text = base;
    {
        Markup out(text, 256);
        appendSubscriptAndPower(out, subscript, power, 0);
    }
    return text;
}

void KwEMathMLWriter::appendRowTokens(Markup &out, const KwETokenList &list) const
{
    // With nothing held back, previousStart is the end of the buffer.
    int previousStart = out.size();
    int previousKind = 0;
    bool silentSign = false;
    // The tokens by pointer, their count read once: the writer changes no row.
    KwEToken *const *tokens = list.begin();
    const int n = list.count();
    for (int i = 0; i < n; ++i) {
        const KwEToken *token = tokens[i];
        const int kind = token->kind();
        if (kind == TK_HARDSPACE)
            continue;
        if (KwEMathMLWriter::isSilentInRow(*token)) {
            previousStart = out.size();
            silentSign = previousKind != 0;
            previousKind = kind;
            continue;
        }
        // Numbers and fractions never take the output before them, so the separator
        // goes first.
        if (needsSeparator(previousKind, silentSign, *token))
            appendMarkup(out, u"<mml:mo>*</mml:mo>");
        silentSign = false;
        const int start = out.size();
        bool consumed = false;
        if (kind == TK_SUBSCRIPT && i + 1 < n && tokens[i + 1]->kind() == TK_POWER) {
            const KwEToken *next = tokens[i + 1];
            // Both scripts on the one base.
            appendSubscriptAndPower(out, *token, *next, previousStart);
            consumed = true;
            ++i;
        } else {
            appendToken(out, *token, previousStart, consumed);
        }
        previousStart = consumed ? out.size() : start;
        previousKind = tokens[i]->kind();
    }
}

void KwEMathMLWriter::appendSubscriptAndPower(Markup &out, const KwEToken &subscript,
                                              const KwEToken &power, int previousStart) const
{
    makeOneElement(out, previousStart);
    insertMarkup(out, previousStart, u"<mml:msubsup>");
    appendRow(out, subscript.subscript());
    const int exponent = out.size();
    appendRowTokens(out, power.exponent());
    if (!writesOneElement(power.exponent()))
        makeOneElement(out, exponent);
    appendMarkup(out, u"</mml:msubsup>");
}

void KwEMathMLWriter::appendRow(Markup &out, const KwETokenList &list) const
{
    out += mrowOpen;
    appendRowTokens(out, list);
    out += mrowClose;
}

void KwEMathMLWriter::appendAlone(Markup &out, const KwEToken &token) const
{
    bool consumed = false;
    appendToken(out, token, out.size(), consumed);
}

void KwEMathMLWriter::appendToken(Markup &out, const KwEToken &token, int previousStart,
                                  bool &consumedPrevious) const
{
    consumedPrevious = false;
    const KwEOptions &o = options();
    switch (token.kind()) {
    case TK_NUMBER:
        // The system locale is read only for a number that has a point.
        if (!hasPoint(token.text()))
            return appendEscapedBetween(out, u"<mml:mn>", token.text(), u"</mml:mn>");
        return appendElement(out, u"mn",
                             escapeText(token.text())
                                 .replace(QLatin1Char('.'), KwLocaleSeparators().decimalPoint()));
    case TK_NUMERAL:
        return appendEscapedBetween(out, u"<mml:mn>", token.text(), u"</mml:mn>");
    case TK_POWER:
        consumedPrevious = true;
        insertMarkup(out, previousStart, u"<mml:msup><mml:mrow>");
        out += mrowClose;
        {
            const int exponent = out.size();
            appendRowTokens(out, token.exponent());
            if (!writesOneElement(token.exponent()))
                makeOneElement(out, exponent);
        }
        appendMarkup(out, u"</mml:msup>");
        return;
    case TK_SUBSCRIPT:
        consumedPrevious = true;
        makeOneElement(out, previousStart);
        insertMarkup(out, previousStart, u"<mml:msub>");
        appendRow(out, token.subscript());
        appendMarkup(out, u"</mml:msub>");
        return;
    case TK_FUNCTION:
        appendMarkup(out, u"<mml:mi mathvariant=\"normal\">");
        appendEscaped(out, token.text());
        appendMarkup(out, u"</mml:mi>");
        return;
    case TK_INVFUNCTION:
        appendMarkup(out, u"<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">");
        appendEscaped(out, token.text().left(3));
        appendMarkup(out, u"</mml:mi></mml:mrow><mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn>"
                             u"</mml:mrow></mml:msup>");
        return;
    case TK_SQRT:
        appendMarkup(out, u"<mml:msqrt>");
        appendRowTokens(out, token.radicand());
        appendMarkup(out, u"</mml:msqrt>");
        return;
    case TK_ROOT:
        appendMarkup(out, u"<mml:mroot><mml:mrow>");
        appendRowTokens(out, token.radicand());
        out += mrowClose;
        appendRow(out, token.rootIndex());
        appendMarkup(out, u"</mml:mroot>");
        return;
    case TK_ROOTBASE:
        return appendElement(out, u"mtext", QStringLiteral("TK_ROOTBASE"));
    case TK_BIGOP:
        return appendBigOperator(out, token, previousStart, consumedPrevious);
    case TK_LISTSEP: {
        const QChar separator = KwLocaleSeparators().listSeparator();
        appendMarkup(out, u"<mml:mo>");
        appendEscaped(out, QStringView(&separator, 1));
        appendMarkup(out, u"</mml:mo>");
        return;
    }
    case TK_UNIT: case TK_TEXT: case TK_QUOTED: case TK_RATIO:
        return appendEscapedBetween(out, u"<mml:mtext>", token.text(), u"</mml:mtext>");
    case TK_SYMBOL: case TK_RELATION: case TK_GREEK: case TK_LETTERS: case TK_DEGREE:
    case TK_MARK: case TK_SYMBOL2: case TK_SETLETTER: case TK_SYMBOL3: case TK_CIRCLED:
        // The divider is an operator, spaced as one.
        if (token.isDividerBar())
            return appendEscapedBetween(out, u"<mml:mo>", token.text(), u"</mml:mo>");
        return appendEscapedBetween(out, u"<mml:mi>", token.text(), u"</mml:mi>");
    case TK_MODIFIER: {
        const KwEOperator meaning = token.operatorKind();
        const QChar accent = meaning == KwEOperator::Bar ? QLatin1Char('-')
            : meaning == KwEOperator::Hat                ? QLatin1Char('^')
            : meaning == KwEOperator::Dot                ? QLatin1Char('.')
            : meaning == KwEOperator::DoubleDot          ? QChar(0x00A8)
                                                         : QChar();
        if (accent.isNull())
            return;
        appendMarkup(out, u"<mml:mover accent=\"true\">");
        appendRow(out, token.accented());
        appendMarkup(out, u"<mml:mo>");
        out += accent;
        appendMarkup(out, u"</mml:mo></mml:mover>");
        return;
    }
    case TK_PLUS:
        appendMarkup(out, u"<mml:mo>+</mml:mo>");
        return;
    case TK_MINUS:
        appendMarkup(out, u"<mml:mo>-</mml:mo>");
        return;
    case TK_DIVIDE:
        appendMarkup(out, u"<mml:mo>/</mml:mo>");
        return;
    case TK_TIMES:
        appendMarkup(out, u"<mml:mo>*</mml:mo>");
        return;
    case TK_SPACE:
        out += QStringLiteral("<mml:mi>\u00A0</mml:mi>");
        return;
    case TK_TABMARK:
        // A tab gap between two equations stays a gap, never running them together.
        appendMarkup(out, u"<mml:mspace width=\"2em\"/>");
        return;
    case TK_VECTOR: {
        const QString a = escapeText(token.text().left(1));
        const QString b = escapeText(token.text().right(1));
        if (o.DoubleCaps == 0) {
            out += mrowOpen;
            appendElement(out, u"mi", a);
            appendElement(out, u"mi", b);
            out += mrowClose;
            return;
        }
        if (o.DoubleCaps < 0 || o.DoubleCaps > 3)
            return;
        appendMarkup(out, u"<mml:mover accent=\"true\"><mml:mrow><mml:mi>");
        out += a;
        appendMarkup(out, u"</mml:mi><mml:mi>");
        out += b;
        appendMarkup(out, u"</mml:mi></mml:mrow><mml:mo>");
        out += o.DoubleCaps == 1 ? QChar(0x2192) : o.DoubleCaps == 2 ? QChar('_') : QChar(0x20E1);
        appendMarkup(out, u"</mml:mo></mml:mover>");
        return;
    }
    case TK_EQUALS:
        appendMarkup(out, u"<mml:mo>=</mml:mo>");
        return;
    case TK_BOLDVECTOR: {
        if (o.DisplayVect < 0 || o.DisplayVect > 3)
            return;
        static const char *const opens[] = {"", "<mml:munder underaccent=\"false\">",
                                            "<mml:munder accent=\"true\">",
                                            "<mml:mover accent=\"true\">"};
        out += QLatin1String(opens[o.DisplayVect]);
        appendMarkup(out, u"<mml:mrow><mml:mi mathvariant=\"bold\">");
        appendEscaped(out, token.text());
        appendMarkup(out, u"</mml:mi></mml:mrow>");
        switch (o.DisplayVect) {
        case 1: appendMarkup(out, u"<mml:mo>_</mml:mo></mml:munder>"); break;
        case 2: appendMarkup(out, u"<mml:mo>~</mml:mo></mml:munder>"); break;
        case 3: out += QStringLiteral("<mml:mo>\u2192</mml:mo></mml:mover>"); break;
        default: break;
        }
        return;
    }
    case TK_GROUP:
        return appendGroup(out, token);
    case TK_FRACTION: case TK_SMALLFRACTION:
        if (token.numerator().isEmpty())
            return;
        appendMarkup(out, u"<mml:mfrac>");
        appendRow(out, token.numerator());
        appendRow(out, token.denominator());
        appendMarkup(out, u"</mml:mfrac>");
        return;
    case TK_MATRIX:
        return appendStackedRows(out, token);
    case TK_ARROWRIGHT: case TK_ARROWLEFT: case TK_ARROWBOTH:
        appendMarkup(out, u"<mml:mover accent=\"true\">");
        appendRow(out, token.accented());
        appendMarkup(out, u"<mml:mo>");
        out += QChar(token.kind() == TK_ARROWRIGHT ? 0x2192
                     : token.kind() == TK_ARROWLEFT ? 0x2190 : 0x20E1);
        appendMarkup(out, u"</mml:mo></mml:mover>");
        return;
    case TK_GREATER:
        appendMarkup(out, u"<mml:mo>&gt;</mml:mo>");
        return;
    case TK_LESS:
        appendMarkup(out, u"<mml:mo>&lt;</mml:mo>");
        return;
    case TK_BRACKETMATRIX:
        return appendBracketMatrix(out, token);
    case TK_ARC:
        appendMarkup(out, u"<mml:mover><mml:mrow>");
        appendRowTokens(out, token.accented());
        out += QStringLiteral("</mml:mrow><mml:mo>\u2312</mml:mo></mml:mover>");
        return;
    case TK_LONGDIV: {
        // The divisor stands before the long-division sign that encloses the dividend.
        const bool divisor = !token.leftOperand().isEmpty();
        if (divisor) {
            out += mrowOpen;
            appendRow(out, token.leftOperand());
        }
        appendMarkup(out, u"<mml:menclose notation=\"longdiv\">");
        appendRowTokens(out, token.rightOperand());
        appendMarkup(out, u"</mml:menclose>");
        if (divisor)
            out += mrowClose;
        return;
    }
    case TK_PERMUTATION:
        return appendPermComb(out, token, QLatin1Char('P'));
    case TK_COMBINATION:
        return appendPermComb(out, token, QLatin1Char('C'));
    default:
        if (isConfusedKind(token.kind()))
            appendElement(out, u"mtext", QStringLiteral("Confused"));
        return;
    }
}

void KwEMathMLWriter::appendGroup(Markup &out, const KwEToken &token) const
{
    const QStringView text(token.text());
    const int start = out.size();
    const auto fenced = [&](QStringView open, QStringView close) {
        appendFencedOpen(out, open, close);
        appendRowTokens(out, token.content());
        out += fencedClose;
    };
    // Most groups only group (the operand brackets): told first.
    if (isText(text, u",")) {
        appendRow(out, token.content());
    } else if (isText(text, u"|,|") || isText(text, u"|[,]|")) {
        fenced(u"|", u"|");
    } else if (isText(text, u"[|,|]")) {
        fenced(u"\u27E6", u"\u27E7");
    } else if (text.isEmpty()) {
        appendRowTokens(out, token.content());
    } else {
        // A group whose closing bracket is missing ends in "#" or ",": no right fence.
        QStringView close = text.right(1);
        if (isText(close, u"#") || isText(close, u","))
            close = QStringView();
        fenced(text.left(1), close);
    }
    if (token.variant() == 4) {
        makeOneElement(out, start);
        insertMarkup(out, start, u"<mml:mover accent=\"true\">");
        appendMarkup(out, u"<mml:mo>-</mml:mo></mml:mover>");
    }
    // Evaluation limits after the closing bracket: the upper limit first, then the lower.
    const KwETokenList &limits = token.limits();
    if (limits.count() == 2) {
        makeOneElement(out, start);
        for (int i : {1, 0}) {
            const int limit = out.size();
            appendAlone(out, *limits.at(i));
            if (!writesOneElement(*limits.at(i)))
                makeOneElement(out, limit);
        }
        insertMarkup(out, start, u"<mml:msubsup>");
        appendMarkup(out, u"</mml:msubsup>");
    }
}

void KwEMathMLWriter::appendLargeSign(Markup &out, const KwEToken &token, const QString &sign,
                                      bool underOver) const
{
    const auto appendSign = [&] {
        appendMarkup(out, u"<mml:mo stretchy=\"false\">");
        out += sign;
        appendMarkup(out, u"</mml:mo>");
    };
    if (token.lowerLimit().isEmpty() && token.upperLimit().isEmpty()) {
        out += mrowOpen;
        appendSign();
        out += mrowClose;
        appendRow(out, token.operand());
        return;
    }
    const QStringView name = underOver ? QStringView(u"munderover") : QStringView(u"msubsup");
    out += mrowOpen;
    appendOpenTag(out, name);
    appendSign();
    appendRow(out, token.lowerLimit());
    appendRow(out, token.upperLimit());
    appendCloseTag(out, name);
    appendRow(out, token.operand());
    out += mrowClose;
}

void KwEMathMLWriter::appendBigOperator(Markup &out, const KwEToken &token, int previousStart,
                                        bool &consumedPrevious) const
{
    switch (token.operatorKind()) {
    case KwEOperator::Integral: {
        const int style = options().IntegralStyle;
        if (style != 0 && style != 1) {
            // No limit placement is known: the sign and the operand without limits.
            out += mrowOpen;
            out += QStringLiteral("<mml:mo stretchy=\"false\">\u222B</mml:mo>");
            out += mrowClose;
            appendRow(out, token.operand());
            return;
        }
        return appendLargeSign(out, token, QStringLiteral("\u222B"), style == 1);
    }
    case KwEOperator::Sum:
        return appendLargeSign(out, token, QStringLiteral("\u2211"), true);
    case KwEOperator::Product:
        return appendLargeSign(out, token, QStringLiteral("\u220F"), true);
    case KwEOperator::Limit:
        appendMarkup(out, u"<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi>"
                             u"</mml:mrow>");
        appendRow(out, token.lowerLimit());
        appendMarkup(out, u"</mml:munder>");
        return;
    case KwEOperator::Box:
        appendMarkup(out, u"<mml:menclose notation=\"box\">");
        appendRowTokens(out, token.content());
        appendMarkup(out, u"</mml:menclose>");
        return;
    case KwEOperator::Cancel:
        appendMarkup(out, u"<mml:menclose notation=\"updiagonalstrike\">");
        appendRowTokens(out, token.content());
        appendMarkup(out, u"</mml:menclose>");
        return;
    case KwEOperator::EvaluationBar:
        consumedPrevious = true;
        insertMarkup(out, previousStart, u"<mml:msub><mml:mrow>");
        appendMarkup(out, u"<mml:mo>|</mml:mo></mml:mrow>");
        appendRow(out, token.content());
        appendMarkup(out, u"</mml:msub>");
        return;
    default:
        return;
    }
}

void KwEMathMLWriter::appendStackedRows(Markup &out, const KwEToken &token) const
{
    const QList<const KwEToken *> rows = stackedRows(token);
    if (rows.isEmpty())
        return;
    appendMarkup(out, u"<mml:mtable>");
    for (const KwEToken *r : rows) {
        appendMarkup(out, u"<mml:mtr><mml:mtd>");
        appendRowTokens(out, r->row(0));
        appendMarkup(out, u"</mml:mtd></mml:mtr>");
    }
    appendMarkup(out, u"</mml:mtable>");
}

void KwEMathMLWriter::appendBracketMatrix(Markup &out, const KwEToken &token) const
{
    const KwETokenList &cells = token.cells();
    const KwEMatrixCells placed = KwEMatrixCells::place(cells);
    appendMarkup(out, u"<mml:mrow><mml:mtable>");
    for (int r = 0; r < placed.rowCount; ++r) {
        appendMarkup(out, u"<mml:mtr>");
        for (const KwEMatrixCells::Column &column : placed.columns) {
            if (column.length == 0)
                continue;
            // Where a column is shorter than the longest, the cell stays empty.
            const KwEToken *cell = cells.at(column.cellAt(r));
            appendMarkup(out, u"<mml:mtd>");
            if (cell)
                appendAlone(out, *cell);
            appendMarkup(out, u"</mml:mtd>");
        }
        appendMarkup(out, u"</mml:mtr>");
    }
    appendMarkup(out, u"</mml:mtable></mml:mrow>");
}

void KwEMathMLWriter::appendPermComb(Markup &out, const KwEToken &token, QChar letter) const
{
    if (options().PermCombStyle < 0 || options().PermCombStyle > 2)
        return;
    appendMarkup(out, u"<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">");
    out += letter;
    appendMarkup(out, u"</mml:mi></mml:mrow>");
    appendRow(out, token.rightOperand());
    appendRow(out, token.leftOperand());
    appendMarkup(out, u"</mml:msubsup>");
}
