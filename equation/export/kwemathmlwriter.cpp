#include "equation/export/kwemathmlwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwewriterwalk.h"
#include "equation/layout/kwematrixcells.h"

#include <utility>

namespace {

// Views of literals, so that appending one copies a size known where it is written.
constexpr QStringView mrowOpen = u"<mml:mrow>";
constexpr QStringView mrowClose = u"</mml:mrow>";
constexpr QStringView crlf = u"\r\n";
constexpr QStringView fencedClose = u"</mml:mrow></mml:mfenced>\r\n";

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

constexpr quint64 plainAscii[2] = {plainAsciiWord(0), plainAsciiWord(1)};

// A code unit XML carries as it is: not reserved, not a character XML cannot hold.
Q_ALWAYS_INLINE bool isPlainCharacter(ushort u)
{
    // ASCII, which most texts are, by one look in a mask.
    if (u < 128)
        return (plainAscii[u >> 6] >> (u & 63)) & 1;
    const bool kept = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF)
        || (u >= 0xE000 && u <= 0xFFFD);
    return kept && u != '&' && u != '<' && u != '>' && u != '"' && u != '\'';
}

bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Most texts hold nothing to escape or drop.
bool isPlainText(QStringView text)
{
    for (const QChar c : text) {
        if (!isPlainCharacter(c.unicode()))
            return false;
    }
    return true;
}

// What appendXmlText writes for a text that holds something to escape or drop.
Q_NEVER_INLINE void appendXmlEscapes(KwEMarkup &out, QStringView text)
{
    // Walked by code unit: a pair of surrogates is one character, copied as both, and a
    // surrogate without its pair stands for U+FFFD, as reading the text by characters
    // gives.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '&': out += u"&amp;"; break;
        case '<': out += u"&lt;"; break;
        case '>': out += u"&gt;"; break;
        case '"': out += u"&quot;"; break;
        case '\'': out += u"&apos;"; break;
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
// a few steps. One pass copies a text while it holds nothing to escape.
Q_ALWAYS_INLINE void appendXmlText(KwEMarkup &out, QStringView text)
{
    if (!out.appendIfAll(text, isPlainCharacter))
        appendXmlEscapes(out, text);
}

// Number of elements at the top level of the markup from from on, or -1 when text
// stands there beside them (line breaks aside).
int topLevelElements(const KwEMarkup &markup, int from)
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
void makeOneElement(KwEMarkup &out, int from)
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
        return token.bracketForm() == KwEBracketForm::Grouping;
    default:
        return false;
    }
}

// The same for a row as the walk writes it: a row of one such token.
bool writesOneElement(const KwETokenList &row)
{
    return row.count() == 1 && writesOneElement(*row.first());
}

bool isCharacter(QStringView text, char c)
{
    return text.size() == 1 && text.at(0) == QLatin1Char(c);
}

void appendFencedOpen(KwEMarkup &out, QStringView open, QStringView close)
{
    // Most groups are round brackets: their opening is one literal.
    if (isCharacter(open, '(') && isCharacter(close, ')')) {
        out += u"<mml:mfenced open=\"(\" close=\")\" separators=\"|\">\r\n<mml:mrow>";
        return;
    }
    out += u"<mml:mfenced open=\"";
    appendXmlText(out, open);
    out += u"\" close=\"";
    appendXmlText(out, close);
    out += u"\" separators=\"|\">";
    out += crlf;
    out += mrowOpen;
}

// What MathML writes; the walk is KwEWriterWalk's. No text is put into the markup
// without its escapes; the walk writes no multiplication sign in a row (the sign of
// TK_TIMES is silent there).
class MathMLForm final : public KwEWriterWalk<MathMLForm>
{
public:
    explicit MathMLForm(const KwEMathMLWriter &writer) : m_writer(writer) {}
    const KwEOptions &options() const { return m_writer.options(); }

    static constexpr KwELeafRow leaves[] = {
        {TK_NUMBER, KwELeaf::Number, u"<mml:mn>", u"</mml:mn>"},
        {TK_NUMERAL, KwELeaf::Text, u"<mml:mn>", u"</mml:mn>"},
        {TK_FUNCTION, KwELeaf::Text, u"<mml:mi mathvariant=\"normal\">", u"</mml:mi>"},
        {TK_INVFUNCTION, KwELeaf::InverseFunction,
         u"<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">",
         u"</mml:mi></mml:mrow><mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn></mml:mrow>"
         u"</mml:msup>"},
        {TK_ROOTBASE, KwELeaf::Word, u"<mml:mtext>TK_ROOTBASE</mml:mtext>"},
        {TK_LISTSEP, KwELeaf::ListSeparator, u"<mml:mo>", u"</mml:mo>"},
        {TK_UNIT, KwELeaf::Text, u"<mml:mtext>", u"</mml:mtext>"},
        {TK_TEXT, KwELeaf::Text, u"<mml:mtext>", u"</mml:mtext>"},
        {TK_QUOTED, KwELeaf::Text, u"<mml:mtext>", u"</mml:mtext>"},
        {TK_RATIO, KwELeaf::Text, u"<mml:mtext>", u"</mml:mtext>"},
        {TK_SYMBOL, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        // The divider is an operator, spaced as one.
        {TK_RELATION, KwELeaf::Own},
        {TK_GREEK, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        {TK_LETTERS, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        {TK_DEGREE, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        {TK_MARK, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        {TK_SYMBOL2, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        {TK_SETLETTER, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        {TK_SYMBOL3, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        {TK_CIRCLED, KwELeaf::Text, u"<mml:mi>", u"</mml:mi>"},
        // A charge stands close to its number: a last sign takes the postfix form, which
        // the readers space as a binary one where their dictionary has no postfix entry.
        {TK_PLUS, KwELeaf::Sign, u"<mml:mo>+</mml:mo>",
         u"<mml:mo lspace=\"0em\" rspace=\"0em\">+</mml:mo>"},
        {TK_MINUS, KwELeaf::Sign, u"<mml:mo>-</mml:mo>",
         u"<mml:mo lspace=\"0em\" rspace=\"0em\">-</mml:mo>"},
        {TK_DIVIDE, KwELeaf::Word, u"<mml:mo>/</mml:mo>"},
        // Only where a token is written on its own: the row walk keeps it silent.
        {TK_TIMES, KwELeaf::Word, u"<mml:mo>*</mml:mo>"},
        {TK_SPACE, KwELeaf::Word, u"<mml:mi>\u00A0</mml:mi>"},
        // A tab gap between two equations stays a gap, never running them together.
        {TK_TABMARK, KwELeaf::Word, u"<mml:mspace width=\"2em\"/>"},
        {TK_EQUALS, KwELeaf::Word, u"<mml:mo>=</mml:mo>"},
        {TK_GREATER, KwELeaf::Word, u"<mml:mo>&gt;</mml:mo>"},
        {TK_LESS, KwELeaf::Word, u"<mml:mo>&lt;</mml:mo>"},
        // Every kind no format knows.
        {TK_AMPERSAND, KwELeaf::Word, u"<mml:mtext>Confused</mml:mtext>"},
    };
    static constexpr int silentKind = TK_TIMES;
    static constexpr QStringView numberSeparator = u"<mml:mo>*</mml:mo>";
    static constexpr KwEStackWords stack = {u"<mml:mtable>", u"<mml:mtr><mml:mtd>",
                                            u"</mml:mtd></mml:mtr>", u"", u"</mml:mtable>"};

    void appendText(KwEMarkup &out, QStringView text) const { appendXmlText(out, text); }

    void ownLeaf(KwEMarkup &out, const KwEToken &token) const
    {
        if (token.isDividerBar())
            out += u"<mml:mo>";
        else
            out += u"<mml:mi>";
        appendXmlText(out, token.text());
        if (token.isDividerBar())
            out += u"</mml:mo>";
        else
            out += u"</mml:mi>";
    }

    void power(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        out.insert(previousStart, u"<mml:msup><mml:mrow>");
        out += mrowClose;
        oneElement(out, token.exponent());
        out += u"</mml:msup>";
    }

    void subscript(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        makeOneElement(out, previousStart);
        out.insert(previousStart, u"<mml:msub>");
        row(out, token.subscript());
        out += u"</mml:msub>";
    }

    void subscriptAndPower(KwEMarkup &out, const KwEToken &subscript, const KwEToken &power,
                           int previousStart) const
    {
        makeOneElement(out, previousStart);
        out.insert(previousStart, u"<mml:msubsup>");
        row(out, subscript.subscript());
        oneElement(out, power.exponent());
        out += u"</mml:msubsup>";
    }

    void squareRoot(KwEMarkup &out, const KwEToken &token) const
    {
        walkRow(out, token.radicand(), u"<mml:msqrt>", u"</mml:msqrt>");
    }

    void root(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"<mml:mroot>";
        row(out, token.radicand());
        row(out, token.rootIndex());
        out += u"</mml:mroot>";
    }

    void fraction(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"<mml:mfrac>";
        row(out, token.numerator());
        row(out, token.denominator());
        out += u"</mml:mfrac>";
    }

    void groupBody(KwEMarkup &out, const KwEToken &token, KwEBracketForm form) const
    {
        const KwETokenList &content = token.content();
        switch (form) {
        case KwEBracketForm::Grouping:
            return row(out, content);
        case KwEBracketForm::Bars:
            return fenced(out, content, u"|", u"|");
        case KwEBracketForm::DoubleBars:
            return fenced(out, content, u"\u27E6", u"\u27E7");
        case KwEBracketForm::Pair: {
            const QStringView text(token.text());
            // A group whose closing bracket is missing ends in "#" or ",": no right fence.
            QStringView close = text.right(1);
            if (isCharacter(close, '#') || isCharacter(close, ','))
                close = QStringView();
            return fenced(out, content, text.left(1), close);
        }
        default:
            return walkRow(out, content);
        }
    }

    void overline(KwEMarkup &out, const KwEToken &, int start) const
    {
        makeOneElement(out, start);
        out.insert(start, u"<mml:mover accent=\"true\">");
        out += u"<mml:mo>-</mml:mo></mml:mover>";
    }

    void evaluationLimits(KwEMarkup &out, const KwEToken &, int start, const KwEToken &upper,
                          const KwEToken &lower) const
    {
        makeOneElement(out, start);
        for (const KwEToken *limit : {&lower, &upper}) {
            const int at = out.size();
            walkAlone(out, *limit);
            if (!writesOneElement(*limit))
                makeOneElement(out, at);
        }
        out.insert(start, u"<mml:msubsup>");
        out += u"</mml:msubsup>";
    }

    void integral(KwEMarkup &out, const KwEToken &token) const
    {
        const int style = options().integralStyle();
        if (style != 0 && style != 1) {
            // No limit placement is known: the sign and the operand without limits.
            out += u"<mml:mrow><mml:mo stretchy=\"false\">\u222B</mml:mo></mml:mrow>";
            row(out, token.operand());
            return;
        }
        largeSign(out, token, u"\u222B", style == 1);
    }
    void sum(KwEMarkup &out, const KwEToken &token) const
    {
        largeSign(out, token, u"\u2211", true);
    }
    void product(KwEMarkup &out, const KwEToken &token) const
    {
        largeSign(out, token, u"\u220F", true);
    }

    void limit(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi></mml:mrow>";
        row(out, token.lowerLimit());
        out += u"</mml:munder>";
    }

    void box(KwEMarkup &out, const KwEToken &token) const
    {
        walkRow(out, token.content(), u"<mml:menclose notation=\"box\">", u"</mml:menclose>");
    }
    void cancel(KwEMarkup &out, const KwEToken &token) const
    {
        walkRow(out, token.content(), u"<mml:menclose notation=\"updiagonalstrike\">",
                u"</mml:menclose>");
    }

    void evaluationBar(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        out.insert(previousStart, u"<mml:msub><mml:mrow>");
        out += u"<mml:mo>|</mml:mo></mml:mrow>";
        row(out, token.content());
        out += u"</mml:msub>";
    }

    void accent(KwEMarkup &out, const KwEToken &token, KwEAccent accent) const
    {
        // The sign as the operator over the content's row; the arc is no accent.
        static constexpr QStringView signs[] = {u"-",      u"^",      u".",      u"\u00A8",
                                                u"\u2192", u"\u2190", u"\u20E1", u"\u2312"};
        if (accent == KwEAccent::Arc)
            out += u"<mml:mover>";
        else
            out += u"<mml:mover accent=\"true\">";
        row(out, token.accented());
        out += u"<mml:mo>";
        out += signs[int(accent)];
        out += u"</mml:mo></mml:mover>";
    }

    void vector(KwEMarkup &out, const KwEToken &token, int style) const
    {
        // The two letters in their own elements, then the sign over them.
        static constexpr QStringView around[][3] = {
            {u"<mml:mrow><mml:mi>", u"</mml:mi><mml:mi>", u"</mml:mi></mml:mrow>"},
            {u"<mml:mover accent=\"true\"><mml:mrow><mml:mi>", u"</mml:mi><mml:mi>",
             u"</mml:mi></mml:mrow><mml:mo>\u2192</mml:mo></mml:mover>"},
            {u"<mml:mover accent=\"true\"><mml:mrow><mml:mi>", u"</mml:mi><mml:mi>",
             u"</mml:mi></mml:mrow><mml:mo>_</mml:mo></mml:mover>"},
            {u"<mml:mover accent=\"true\"><mml:mrow><mml:mi>", u"</mml:mi><mml:mi>",
             u"</mml:mi></mml:mrow><mml:mo>\u20E1</mml:mo></mml:mover>"},
        };
        const QStringView text(token.text());
        out += around[style][0];
        appendXmlText(out, text.left(1));
        out += around[style][1];
        appendXmlText(out, text.right(1));
        out += around[style][2];
    }

    void boldVector(KwEMarkup &out, const KwEToken &token, int style) const
    {
        static constexpr QStringView around[][2] = {
            {u"<mml:mrow><mml:mi mathvariant=\"bold\">", u"</mml:mi></mml:mrow>"},
            {u"<mml:munder underaccent=\"false\"><mml:mrow><mml:mi mathvariant=\"bold\">",
             u"</mml:mi></mml:mrow><mml:mo>_</mml:mo></mml:munder>"},
            {u"<mml:munder accent=\"true\"><mml:mrow><mml:mi mathvariant=\"bold\">",
             u"</mml:mi></mml:mrow><mml:mo>~</mml:mo></mml:munder>"},
            {u"<mml:mover accent=\"true\"><mml:mrow><mml:mi mathvariant=\"bold\">",
             u"</mml:mi></mml:mrow><mml:mo>\u2192</mml:mo></mml:mover>"},
        };
        out += around[style][0];
        appendXmlText(out, token.text());
        out += around[style][1];
    }

    void bracketMatrix(KwEMarkup &out, const KwEToken &token) const
    {
        const KwETokenList &cells = token.cells();
        const KwEMatrixCells placed = KwEMatrixCells::place(cells);
        out += u"<mml:mrow><mml:mtable>";
        for (int r = 0; r < placed.rowCount; ++r) {
            out += u"<mml:mtr>";
            for (const KwEMatrixCells::Column &column : placed.columns) {
                if (column.length == 0)
                    continue;
                // Where a column is shorter than the longest, the cell stays empty.
                const KwEToken *cell = cells.at(column.cellAt(r));
                out += u"<mml:mtd>";
                if (cell)
                    walkAlone(out, *cell);
                out += u"</mml:mtd>";
            }
            out += u"</mml:mtr>";
        }
        out += u"</mml:mtable></mml:mrow>";
    }

    void longDivision(KwEMarkup &out, const KwEToken &token) const
    {
        // The divisor stands before the long-division sign that encloses the dividend.
        const bool divisor = !token.leftOperand().isEmpty();
        if (divisor) {
            out += mrowOpen;
            row(out, token.leftOperand());
        }
        walkRow(out, token.rightOperand(), u"<mml:menclose notation=\"longdiv\">",
                u"</mml:menclose>");
        if (divisor)
            out += mrowClose;
    }

    void permutation(KwEMarkup &out, const KwEToken &token, char letter, int) const
    {
        // The same form for every style: the letter, r below, n above.
        out += u"<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">";
        out += QLatin1Char(letter);
        out += u"</mml:mi></mml:mrow>";
        row(out, token.rightOperand());
        row(out, token.leftOperand());
        out += u"</mml:msubsup>";
    }

private:
    // A child row as one mrow element.
    void row(KwEMarkup &out, const KwETokenList &list) const
    {
        walkRow(out, list, mrowOpen, mrowClose);
    }

    // A child row as the one element a script takes.
    void oneElement(KwEMarkup &out, const KwETokenList &list) const
    {
        const int start = out.size();
        walkRow(out, list);
        if (!writesOneElement(list))
            makeOneElement(out, start);
    }

    void fenced(KwEMarkup &out, const KwETokenList &content, QStringView open,
                QStringView close) const
    {
        appendFencedOpen(out, open, close);
        walkRow(out, content);
        out += fencedClose;
    }

    void largeSign(KwEMarkup &out, const KwEToken &token, QStringView sign, bool underOver) const
    {
        const auto appendSign = [&] {
            out += u"<mml:mo stretchy=\"false\">";
            out += sign;
            out += u"</mml:mo>";
        };
        if (token.lowerLimit().isEmpty() && token.upperLimit().isEmpty()) {
            out += mrowOpen;
            appendSign();
            out += mrowClose;
            row(out, token.operand());
            return;
        }
        out += mrowOpen;
        out += underOver ? QStringView(u"<mml:munderover>") : QStringView(u"<mml:msubsup>");
        appendSign();
        row(out, token.lowerLimit());
        row(out, token.upperLimit());
        out += underOver ? QStringView(u"</mml:munderover>") : QStringView(u"</mml:msubsup>");
        row(out, token.operand());
        out += mrowClose;
    }

    const KwEMathMLWriter &m_writer;
};

} // namespace

KwEMathMLWriter::KwEMathMLWriter(const KwEOptions &options) : KwEWriter(options) {}

void KwEMathMLWriter::appendList(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                                 QStringView suffix, int markAt, QStringView mark) const
{
    MathMLForm(*this).walkMarkedRow(out, list, prefix, suffix, markAt, mark);
}

void KwEMathMLWriter::appendToken(KwEMarkup &out, const KwEToken &token, int previousStart) const
{
    MathMLForm(*this).walkToken(out, token, previousStart);
}

QString KwEMathMLWriter::write(const KwEquationEngine &engine)
{
    QString text;
    {
        KwEMarkup out(text, 1024);
        const KwEMathMLWriter writer(engine.options());
        MathMLForm(writer).walkRow(out, engine.tokens(), mrowOpen, mrowClose);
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
        KwEMarkup out(kept, 1024);
        const KwEMathMLWriter writer(engine.options());
        MathMLForm(writer).walkRow(out, engine.tokens(), mrowOpen, mrowClose);
    }
    if (kept.capacity() <= keptCapacity)
        return kept;
    return std::exchange(kept, QString());
}

QString KwEMathMLWriter::mathMLIntegral(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { MathMLForm(*this).integral(out, token); });
}

QString KwEMathMLWriter::mathMLSum(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { MathMLForm(*this).sum(out, token); });
}

QString KwEMathMLWriter::mathMLProduct(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { MathMLForm(*this).product(out, token); });
}

QString KwEMathMLWriter::mathMLLimit(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { MathMLForm(*this).limit(out, token); });
}

QString KwEMathMLWriter::mathMLBox(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { MathMLForm(*this).box(out, token); });
}

QString KwEMathMLWriter::mathMLBracketMatrix(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { MathMLForm(*this).bracketMatrix(out, token); });
}

QString KwEMathMLWriter::escapeText(const QString &text)
{
    if (isPlainText(text))
        return text;
    return KwEMarkup::written([&](KwEMarkup &out) { appendXmlText(out, text); });
}
