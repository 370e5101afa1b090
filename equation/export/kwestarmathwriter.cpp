/*
 * Turns an equation's token tree into StarMath text. write() hands the engine's row to the base
 * class, which calls back into appendList(); that starts the shared walk on a StarMathForm, and
 * the form's methods walk the child rows in turn. All of them append to one KwEMarkup, so a nested
 * row lands directly in its parent's text. Positions in that text carry the rest of the state: a
 * length noted before a row is written tells later whether it wrote anything, and a script, bar or
 * overline uses such a position to find its base.
 */
#include "equation/export/kwestarmathwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwewritersymbols.h"
#include "equation/export/kwewriterwalk.h"
#include "equation/layout/kwelayoutrules.h"

namespace {

// StarMath's delimiter words for the bracket texts of a group; any other text (a
// missing half, "#") is the invisible "none", so that every "left" has its "right".
struct DelimiterRow
{
    const char *texts; // bracket texts separated by ' '
    // Null means the row has no word for that side, and the lookup goes on: a closing "|" passes
    // over the "| |[" row and is found as "rline" in "| ]|".
    const char *left;
    const char *right;
};

// An opening word made of letters ends in a blank so that the content after it does not run into
// the word; a closing word needs none, since starMathBracket() puts "}" right after it.
const DelimiterRow delimiterRows[] = {
    {"(", "(", nullptr},       {")", nullptr, ")"},
    {"[", "[", nullptr},       {"]", nullptr, "]"},
    {"{", "lbrace ", nullptr}, {"}", nullptr, "rbrace"},
    {"| |[", "lline ", nullptr}, {"| ]|", nullptr, "rline"},
    {"[|", "ldbracket ", nullptr}, {"|]", nullptr, "rdbracket"},
};

// Whether bracket is one of the blank-separated texts.
bool holds(const char *texts, const QString &bracket)
{
    // Compares whole pieces, not substrings: "| |[" yields "|" and then "|[". With single blanks
    // between the texts no piece is empty, so a missing bracket half matches no row and ends as
    // "none".
    for (const char *start = texts; *start;) {
        const char *end = start;
        while (*end && *end != ' ')
            ++end;
        if (bracket == QLatin1String(start, int(end - start)))
            return true;
        // At the last piece start stays on the terminating zero, which ends the loop; stepping one
        // further would read past the string.
        start = *end ? end + 1 : end;
    }
    return false;
}

QString delimiterWord(const QString &bracket, bool opening)
{
    for (const DelimiterRow &row : delimiterRows) {
        const char *word = opening ? row.left : row.right;
        if (word && holds(row.texts, bracket))
            return QString::fromLatin1(word);
    }
    return opening ? QStringLiteral("none ") : QStringLiteral("none");
}

// The formula editor refuses a script, an operator or a root with nothing to act on
// ("x^" or "sqrt"): what out holds from from on, when empty, becomes an empty group.
void operand(KwEMarkup &out, int from)
{
    // from has to be the length of out noted before the operand was written. Text of any kind
    // counts as an operand, even a lone blank.
    if (from == out.size())
        out += u"{}";
}

// What StarMath writes; the walk is KwEWriterWalk's. The words that name operators
// carry a blank before and after (" times ", " over "); no token text is escaped.
class StarMathForm final : public KwEWriterWalk<StarMathForm>
{
public:
    explicit StarMathForm(const KwEStarMathWriter &writer) : m_writer(writer) {}
    const KwEOptions &options() const { return m_writer.options(); }

    // Kinds whose text is fixed or comes straight from the token. TK_TIMES alone depends on an
    // option, so it is marked Own and written by ownLeaf().
    static constexpr KwELeafRow leaves[] = {
        {TK_NUMBER, KwELeaf::Number},
        {TK_FUNCTION, KwELeaf::Text},
        {TK_UNIT, KwELeaf::Text},
        {TK_TEXT, KwELeaf::Text},
        {TK_QUOTED, KwELeaf::Text},
        {TK_DEGREE, KwELeaf::Text},
        {TK_NUMERAL, KwELeaf::Text},
        {TK_RATIO, KwELeaf::Text},
        {TK_INVFUNCTION, KwELeaf::InverseFunction, u"", u"^{-1}"},
        {TK_ROOTBASE, KwELeaf::Word, u"TK_ROOTBASE"},
        {TK_LISTSEP, KwELeaf::ListSeparator},
        {TK_SYMBOL, KwELeaf::Symbol},
        {TK_RELATION, KwELeaf::Symbol},
        {TK_GREEK, KwELeaf::Symbol},
        {TK_MARK, KwELeaf::Symbol},
        {TK_SYMBOL2, KwELeaf::Symbol},
        {TK_SETLETTER, KwELeaf::Symbol},
        {TK_SYMBOL3, KwELeaf::Symbol},
        {TK_CIRCLED, KwELeaf::Symbol},
        // A charge as text, which is set as it stands (a binary sign wants an operand
        // after it), in a group of its own, so that it is one operand where it is all
        // the script holds.
        {TK_PLUS, KwELeaf::Sign, u"+", u"{\"+\"}"},
        {TK_MINUS, KwELeaf::Sign, u"-", u"{\"-\"}"},
        {TK_DIVIDE, KwELeaf::Word, u" div "},
        {TK_TIMES, KwELeaf::Own},
        {TK_SPACE, KwELeaf::Word, u"~"},
        // A tab gap between two equations stays a gap, never running them together.
        {TK_TABMARK, KwELeaf::Word, u"~~~~"},
        {TK_LETTERS, KwELeaf::Text, u"{", u"}"},
        {TK_EQUALS, KwELeaf::Word, u"="},
        {TK_GREATER, KwELeaf::Word, u">"},
        {TK_LESS, KwELeaf::Word, u"<"},
        // Every kind no format knows.
        {TK_AMPERSAND, KwELeaf::Word, u"Confused"},
    };
    static constexpr QStringView numberSeparator = u"*";
    // The last row's " # " loses its "# ".
    static constexpr KwEStackWords stack = {u"stack {", u"", u"", u" # ", u" }"};

    void appendText(KwEMarkup &out, QStringView text) const { out += text; }

    void appendSymbol(KwEMarkup &out, const QString &text) const
    {
        // The table's words bring their own blanks where they have them (" toward " against
        // "%pi"), so none are added here.
        out += KwEStarMathWriter::starMathSymbol(text);
    }

    void ownLeaf(KwEMarkup &out, const KwEToken &token) const
    {
        if (token.kind() != TK_TIMES)
            return;
        // Any style besides 0, 1 and 2 writes no sign at all, leaving the two factors side by
        // side.
        switch (options().multiplyStyle()) {
        case 0: out += u" times "; return;
        // A full stop between two numbers would read as one decimal number.
        case 1: out += u" cdot "; return;
        case 2: out += u"*"; return;
        default: return;
        }
    }

    void power(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        script(out, previousStart, QLatin1Char('^'), token.exponent());
    }
    void subscript(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        script(out, previousStart, QLatin1Char('_'), token.subscript());
    }

    void squareRoot(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"sqrt";
        operandOf(out, token.radicand());
    }

    void root(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"nroot";
        const int index = out.size();
        walkRow(out, token.rootIndex());
        // The index is judged by what it wrote, not by its tokens, because a row with tokens can
        // still yield nothing or bare "()". Both give "nroot{2}", a square root. written looks
        // into out's own text, so it must not be read once out is truncated.
        const QStringView written = out.view(index);
        if (written.isEmpty() || written == QLatin1String("()")) {
            out.truncate(index);
            out += u"{2}";
        }
        operandOf(out, token.radicand());
    }

    void fraction(KwEMarkup &out, const KwEToken &token) const
    {
        // The outer braces make the fraction one operand: a power after it gives "{a over b}^2",
        // where without them the 2 would belong to b alone.
        out += QLatin1Char('{');
        walkRow(out, token.numerator());
        out += u" over ";
        operandOf(out, token.denominator());
        out += QLatin1Char('}');
    }

    void groupBody(KwEMarkup &out, const KwEToken &token, KwEBracketForm form) const
    {
        const KwETokenList &content = token.content();
        switch (form) {
        case KwEBracketForm::Bars:
            return walkRow(out, content, u"{lline ", u" rline}");
        case KwEBracketForm::DoubleBars:
            return walkRow(out, content, u"{ldbracket ", u" rdbracket}");
        case KwEBracketForm::Grouping:
            return walkRow(out, content, u"{", u"}");
        case KwEBracketForm::Pair: {
            QString opening;
            QString closing;
            // The token keeps both halves in one text; each is translated on its own, so a group
            // with one half missing still gets a "none" on that side.
            KwELayout::splitBracketText(token.text(), opening, closing);
            return walkRow(out, content, KwEStarMathWriter::starMathBracket(opening, true),
                           KwEStarMathWriter::starMathBracket(closing, false));
        }
        default:
            return walkRow(out, content);
        }
    }

    void overline(KwEMarkup &out, const KwEToken &, int start) const
    {
        // The group is already in out when the line over it is asked for, so the opening goes in
        // at start and only the closing brace is appended. Text before start stays as it is.
        out.insert(start, u" overline{");
        out += QLatin1Char('}');
    }

    void evaluationLimits(KwEMarkup &out, const KwEToken &, int, const KwEToken &upper,
                          const KwEToken &lower) const
    {
        // The lower limit is written first although the parameters name upper first: limits 0 and
        // 1 give "_{0}^{1}".
        out += u"_{";
        walkAlone(out, lower);
        out += u"}^{";
        walkAlone(out, upper);
        out += QLatin1Char('}');
    }

    void integral(KwEMarkup &out, const KwEToken &token) const
    {
        out += u" int ";
        // Style 0 sets the limits beside the sign, style 1 below and above it; any other style
        // drops them even if the token has them.
        if (options().integralStyle() == 0)
            limits(out, token, u"_{", u"^{");
        else if (options().integralStyle() == 1)
            limits(out, token, u"csub{", u"csup{");
        operandOf(out, token.operand());
    }
    void sum(KwEMarkup &out, const KwEToken &token) const { largeSign(out, token, u" sum "); }
    void product(KwEMarkup &out, const KwEToken &token) const { largeSign(out, token, u" prod "); }

    void limit(KwEMarkup &out, const KwEToken &token) const
    {
        // An empty "csub{}" is avoided by writing the bare word. Unlike the other large operators,
        // no operand is written here, not even an empty group.
        if (token.lowerLimit().isEmpty()) {
            out += u" lim ";
            return;
        }
        out += u" lim csub{";
        walkRow(out, token.lowerLimit());
        out += QLatin1Char('}');
    }

    // StarMath has no box or strike-out; the content is kept as a group.
    void box(KwEMarkup &out, const KwEToken &token) const
    {
        walkRow(out, token.content(), u"{", u"}");
    }
    void cancel(KwEMarkup &out, const KwEToken &token) const { box(out, token); }

    void evaluationBar(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        // "right" is only valid after a "left", hence the invisible opening put in front of the
        // base: base x and content a give "{left none x right rline}_{a}".
        out.insert(previousStart, u"{left none ");
        out += u" right rline}_{";
        walkRow(out, token.content());
        out += QLatin1Char('}');
    }

    void accent(KwEMarkup &out, const KwEToken &token, KwEAccent accent) const
    {
        // Every arrow over is the one StarMath has.
        static constexpr QStringView words[] = {u" bar ",     u" hat ",     u" dot ",
                                                u" ddot ",    u" widevec ", u" widevec ",
                                                u" widevec ", u" widehat {"};
        // The array is indexed by the enum's value, so its order must follow KwEAccent. The Arc
        // word opens a brace of its own, which the branch below closes; that also covers an empty
        // row, so Arc needs no operand check.
        out += words[int(accent)];
        if (accent == KwEAccent::Arc) {
            walkRow(out, token.accented());
            out += QLatin1Char('}');
        } else {
            operandOf(out, token.accented());
        }
    }

    void vector(KwEMarkup &out, const KwEToken &token, int style) const
    {
        static constexpr QStringView around[][2] = {{u"", u""},
                                                    {u" widevec{", u"}"},
                                                    {u" overline{", u"}"},
                                                    {u" widevec{", u"}"}};
        const QString &text = token.text();
        // style indexes the array unchecked and must be 0 to 3. Only the first and last characters
        // of the text are written: "AB" stays "AB", and anything between them is dropped.
        out += around[style][0];
        out += text.left(1) + text.right(1);
        out += around[style][1];
    }

    void boldVector(KwEMarkup &out, const KwEToken &token, int style) const
    {
        // style must be 0 to 3 here too. The tilde of style 2 is quoted because StarMath reads a
        // bare "~" as a blank.
        static constexpr QStringView around[][2] = {{u" bold{", u"}"},
                                                    {u" underline{ bold{", u"}}"},
                                                    {u" bold{", u"} csub{\"~\"}"},
                                                    {u" bold{ vec{", u"}}"}};
        out += around[style][0];
        out += token.text();
        out += around[style][1];
    }

    void bracketMatrix(KwEMarkup &out, const KwEToken &token) const
    {
        const int start = out.size();
        out += u" matrix {";
        for (const QList<const KwEToken *> &row : KwEWriter::matrixRows(token.cells())) {
            // "#" parts cells and "##" rows, so a cell that writes nothing (a gap, an empty
            // group padding a short column) is written as an empty group.
            for (const KwEToken *cell : row) {
                // Noted per cell, so that a null cell and a cell that wrote nothing both become
                // "{}" and the columns after it keep their place.
                const int at = out.size();
                if (cell)
                    walkAlone(out, *cell);
                operand(out, at);
                out += QLatin1Char('#');
            }
            out += QLatin1Char('#');
        }
        // Each cell leaves a "#" and each row one more, so two rows of two end as "a#b##c#d##";
        // the last two are cut, since they would announce another row. Looking only from start
        // keeps the test within this matrix.
        if (out.view(start).endsWith(QLatin1String("##")))
            out.truncate(out.size() - 2);
        out += QLatin1Char('}');
    }

    void longDivision(KwEMarkup &out, const KwEToken &token) const
    {
        walkRow(out, token.rightOperand());
    }

    void permutation(KwEMarkup &out, const KwEToken &token, char letter, int style) const
    {
        static constexpr QStringView upper[] = {u"^", u" lsub", u" lsup"};
        // style must be 0 to 2. In style 0, letter P with operands written as {n} and {r} gives
        // "P^{n}_{r}".
        out += QLatin1Char(letter);
        out += upper[style];
        operandOf(out, token.leftOperand());
        out += QLatin1Char('_');
        operandOf(out, token.rightOperand());
    }

private:
    void operandOf(KwEMarkup &out, const KwETokenList &row) const
    {
        const int start = out.size();
        walkRow(out, row);
        operand(out, start);
    }

    void script(KwEMarkup &out, int previousStart, QChar op, const KwETokenList &row) const
    {
        // The base is checked before the operator is added: a power at the start of a row becomes
        // "{}^" and its exponent, and an empty exponent becomes "{}" as well.
        operand(out, previousStart);
        out += op;
        operandOf(out, row);
    }

    void limits(KwEMarkup &out, const KwEToken &token, QStringView lower, QStringView upper) const
    {
        // lower and upper bring the opening brace, so each must end in "{" to match the one closed
        // here. An empty limit is left out with its word.
        if (!token.lowerLimit().isEmpty())
            walkRow(out, token.lowerLimit(), lower, u"} ");
        if (!token.upperLimit().isEmpty())
            walkRow(out, token.upperLimit(), upper, u"} ");
    }

    void largeSign(KwEMarkup &out, const KwEToken &token, QStringView sign) const
    {
        out += sign;
        // Sums and products set their limits below and above in every case; integralStyle() has no
        // say here.
        limits(out, token, u"csub{", u"csup{");
        operandOf(out, token.operand());
    }

    // A reference only: each form is a temporary made for one call, so the writer outlives it and
    // nothing carries over between calls.
    const KwEStarMathWriter &m_writer;
};

} // namespace

KwEStarMathWriter::KwEStarMathWriter(const KwEOptions &options) : KwEWriter(options) {}

void KwEStarMathWriter::appendList(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                                   QStringView suffix, int markAt, QStringView mark) const
{
    StarMathForm(*this).walkMarkedRow(out, list, prefix, suffix, markAt, mark);
}

void KwEStarMathWriter::appendToken(KwEMarkup &out, const KwEToken &token,
                                    int previousStart) const
{
    StarMathForm(*this).walkToken(out, token, previousStart);
}

QString KwEStarMathWriter::write(const KwEquationEngine &engine)
{
    return KwEStarMathWriter(engine.options()).writeList(engine.tokens());
}

QString KwEStarMathWriter::starMathIntegral(const KwEToken &token) const
{
    // Calls the form directly instead of going through walkToken(), so the token's kind is not
    // checked here; the caller picks the method that fits the token. The same holds for the four
    // methods below.
    return KwEMarkup::written([&](KwEMarkup &out) { StarMathForm(*this).integral(out, token); });
}

QString KwEStarMathWriter::starMathSum(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { StarMathForm(*this).sum(out, token); });
}

QString KwEStarMathWriter::starMathProduct(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { StarMathForm(*this).product(out, token); });
}

QString KwEStarMathWriter::starMathLimit(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { StarMathForm(*this).limit(out, token); });
}

QString KwEStarMathWriter::starMathBracketMatrix(const KwEToken &token) const
{
    return KwEMarkup::written(
        [&](KwEMarkup &out) { StarMathForm(*this).bracketMatrix(out, token); });
}

QString KwEStarMathWriter::starMathSymbol(const QString &text)
{
    return KwEWriterSymbols::starMath(text);
}

QString KwEStarMathWriter::starMathBracket(const QString &character, bool opening)
{
    // A word of one character is a plain bracket and joins its keyword: "(" gives "{left(" and ")"
    // gives " right)}". Longer words are set apart, as in "{left lbrace ". The brace opened by the
    // left half is closed by the right half, so the two must be written as a pair.
    QString word = delimiterWord(character, opening);
    // The scaling brackets "(", "[" and the braces stand right after "left".
    if (opening)
        return QLatin1String(word.size() == 1 ? "{left" : "{left ") + word;
    return QLatin1String(" right") + (word.size() == 1 ? QString() : QStringLiteral(" ")) + word
        + QLatin1Char('}');
}
