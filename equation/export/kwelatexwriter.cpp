#include "equation/export/kwelatexwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwewritersymbols.h"
#include "equation/export/kwewriterwalk.h"

#include <string>

namespace {

constexpr QStringView rowSeparator = u"\\\\\n";

bool isEscapedAt(QStringView text, int index)
{
    int backslashes = 0;
    for (int i = index - 1; i >= 0 && text.at(i) == QLatin1Char('\\'); --i)
        ++backslashes;
    return backslashes % 2 == 1;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Index of the '{' that matches the unescaped '}' at close, or -1.
int matchingOpenBrace(QStringView text, int close)
{
    int depth = 0;
    for (int i = close; i >= 0; --i) {
        const QChar c = text.at(i);
        if ((c != QLatin1Char('{') && c != QLatin1Char('}')) || isEscapedAt(text, i))
            continue;
        depth += c == QLatin1Char('}') ? 1 : -1;
        if (depth == 0)
            return i;
    }
    return -1;
}

// True when text is one brace group "{...}" from its first to its last character.
bool isOneGroup(QStringView text)
{
    const int size = int(text.size());
    if (size < 2 || text.at(0) != QLatin1Char('{') || text.at(size - 1) != QLatin1Char('}')
        || isEscapedAt(text, size - 1))
        return false;
    return matchingOpenBrace(text, size - 1) == 0;
}

// The grouping pair the parse puts round a function and its argument (sin x, log\\2 8),
// or round such a pair and the power after it (sin(x)^2). Braces would make it one
// ordinary atom, which TeX spaces as a letter ("2bc{\\cos A}" reads 2bccos A), so it is
// written without them; a script after it stands where it does in the picture, after the
// argument.
bool isFunctionUnit(const KwEToken &group)
{
    const KwETokenList &content = group.content();
    const int first = content.kindAt(0);
    if (first == TK_FUNCTION || first == TK_INVFUNCTION)
        return true;
    const KwEToken *inner = content.first();
    return first == TK_GROUP && inner->bracketForm() == KwEBracketForm::Grouping
        && (content.count() == 1 || (content.count() == 2 && content.kindAt(1) == TK_POWER))
        && isFunctionUnit(*inner);
}

// True when the last atom of text carries the script op, so that a second one of
// the same kind must not follow directly ("x^{2}" then "^{\circ}").
bool endsWithScript(QStringView text, QChar op)
{
    const int last = int(text.size()) - 1;
    if (last < 1)
        return false;
    int atom = last;
    if (text.at(last) == QLatin1Char('}') && !isEscapedAt(text, last)) {
        atom = matchingOpenBrace(text, last);
    } else if (isAsciiLetter(text.at(last))) {
        int start = last;
        while (start > 0 && isAsciiLetter(text.at(start - 1)))
            --start;
        if (start > 0 && text.at(start - 1) == QLatin1Char('\\') && !isEscapedAt(text, start - 1))
            atom = start - 1;
    } else if (!text.at(last).isLetterOrNumber()) {
        return false;
    }
    return atom > 0 && text.at(atom - 1) == op && !isEscapedAt(text, atom - 1);
}

// The argument of a command or script, what out holds from from on: kept when it is
// one group or one digit, braced otherwise (an empty argument becomes "{}").
void argument(KwEMarkup &out, int from)
{
    const QStringView text = out.view(from);
    if (isOneGroup(text) || (text.size() == 1 && text.at(0).isDigit()))
        return;
    out.insert(from, u"{");
    out += QLatin1Char('}');
}

// A blank between what out holds from aStart to bStart and from bStart on, where the
// second would lengthen a control word the first ends with.
void joinAt(KwEMarkup &out, int aStart, int bStart)
{
    if (KwELaTeXWriter::needsBlank(out.view(aStart, bStart), out.view(bStart)))
        out.insert(bStart, u" ");
}

void appendLaTeXText(KwEMarkup &out, QStringView text)
{
    const int start = out.size();
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += u"\\backslash "; break;
        case '#': case '$': case '%': case '&': case '_': case '{': case '}':
            out += QLatin1Char('\\');
            out += c;
            break;
        case '~': out += u"\\text{\\textasciitilde}"; break;
        case '^': out += u"\\text{\\textasciicircum}"; break;
        default: {
            // Control characters have no printed form and would end a TeX line.
            if (c.unicode() < 0x20)
                break;
            if (c.unicode() < 0x80) {
                out += c;
                break;
            }
            // A symbol as its command; any other character as text, which TeX's
            // input encoding reads where maths does not.
            const QString word = KwELaTeXWriter::latexSymbol(QString(c));
            if (word.size() == 1) {
                out += u"\\text{";
                out += c;
                out += QLatin1Char('}');
            } else {
                const int at = out.size();
                out += word;
                joinAt(out, start, at);
            }
        }
        }
    }
}

void appendTextRun(KwEMarkup &out, QStringView text)
{
    const int start = out.size();
    QString run;
    auto flush = [&]() {
        if (run.isEmpty())
            return;
        const int at = out.size();
        out += u"\\text{";
        out += run;
        out += QLatin1Char('}');
        joinAt(out, start, at);
        run.clear();
    };
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': run += QLatin1String("\\textbackslash{}"); break;
        case '{': case '}': case '#': case '$': case '%': case '&': case '_':
            run += QLatin1Char('\\');
            run += c;
            break;
        case '^': run += QLatin1String("\\textasciicircum{}"); break;
        case '~': run += QLatin1String("\\textasciitilde{}"); break;
        default: {
            const QString word =
                c.unicode() < 0x80 ? QString() : KwELaTeXWriter::latexSymbol(QString(c));
            if (word.size() > 1) {
                // A symbol leaves the text for its maths command.
                flush();
                const int at = out.size();
                out += word;
                joinAt(out, start, at);
            } else {
                run += c;
            }
        }
        }
    }
    flush();
}

// What LaTeX writes; the walk is KwEWriterWalk's.
class LaTeXForm final : public KwEWriterWalk<LaTeXForm>
{
public:
    explicit LaTeXForm(const KwELaTeXWriter &writer) : m_writer(writer) {}
    const KwEOptions &options() const { return m_writer.options(); }

    static constexpr KwELeafRow leaves[] = {
        {TK_NUMBER, KwELeaf::Own},
        {TK_FUNCTION, KwELeaf::Own},
        {TK_INVFUNCTION, KwELeaf::Own},
        {TK_ROOTBASE, KwELeaf::Word, u"TK_ROOTBASE"},
        {TK_LISTSEP, KwELeaf::ListSeparator},
        {TK_UNIT, KwELeaf::Text},
        {TK_TEXT, KwELeaf::Text},
        {TK_NUMERAL, KwELeaf::Text},
        {TK_RATIO, KwELeaf::Text},
        {TK_QUOTED, KwELeaf::Own},
        {TK_SYMBOL, KwELeaf::Symbol},
        {TK_RELATION, KwELeaf::Symbol},
        {TK_GREEK, KwELeaf::Symbol},
        {TK_MARK, KwELeaf::Symbol},
        {TK_SYMBOL2, KwELeaf::Symbol},
        {TK_SETLETTER, KwELeaf::Symbol},
        {TK_SYMBOL3, KwELeaf::Symbol},
        {TK_CIRCLED, KwELeaf::Symbol},
        {TK_PLUS, KwELeaf::Word, u"+"},
        {TK_MINUS, KwELeaf::Word, u"-"},
        {TK_DIVIDE, KwELeaf::Word, u"\\div"},
        {TK_TIMES, KwELeaf::Own},
        {TK_SPACE, KwELeaf::Word, u"~"},
        // A tab gap between two equations stays a gap, never running them together.
        {TK_TABMARK, KwELeaf::Word, u"\\qquad"},
        {TK_LETTERS, KwELeaf::Text, u"{", u"}"},
        {TK_EQUALS, KwELeaf::Word, u"="},
        {TK_GREATER, KwELeaf::Word, u">"},
        {TK_LESS, KwELeaf::Word, u"<"},
        {TK_DEGREE, KwELeaf::Word, u"^{\\circ}"},
        // Every kind no format knows.
        {TK_AMPERSAND, KwELeaf::Word, u"Confused"},
    };
    static constexpr QStringView numberSeparator = u"*";
    static constexpr KwEStackWords stack = {u"\\begin{matrix}", u"", u"", rowSeparator,
                                            u"\n\\end{matrix}"};

    void appendText(KwEMarkup &out, QStringView text) const { appendLaTeXText(out, text); }

    void appendSymbol(KwEMarkup &out, const QString &text) const
    {
        const QString word = KwELaTeXWriter::latexSymbol(text);
        if (word == text)
            appendLaTeXText(out, text);
        else
            out += word;
    }

    void ownLeaf(KwEMarkup &out, const KwEToken &token) const
    {
        const QString &text = token.text();
        switch (token.kind()) {
        case TK_NUMBER: {
            // A decimal comma stands in braces: LaTeX sets a bare ',' as punctuation,
            // with a space after it ("2, 5").
            const QChar point = KwLocaleSeparators().decimalPoint();
            if (point == QLatin1Char('.')) {
                out += text;
                return;
            }
            const QString braced = QLatin1Char('{') + point + QLatin1Char('}');
            out += QString(text).replace(QLatin1Char('.'), point).replace(point, braced);
            return;
        }
        case TK_FUNCTION:
            return appendOperator(out, text);
        case TK_INVFUNCTION:
            appendOperator(out, QStringView(text).left(3));
            out += u"^{-1}";
            return;
        case TK_QUOTED: {
            // Words between quotes are text: upright, with their own spacing, no marks.
            QStringView inner(text);
            if (inner.startsWith(QLatin1Char('"')))
                inner = inner.mid(1);
            if (inner.endsWith(QLatin1Char('"')))
                inner.chop(1);
            return appendTextRun(out, inner);
        }
        case TK_TIMES:
            switch (options().multiplyStyle()) {
            case 0: out += u"\\times"; return;
            case 1: out += u"\\cdot"; return;
            case 2: out += u"\\ast"; return;
            default: return;
            }
        default:
            return;
        }
    }

    // Where two outputs meet in a row: an empty group between two scripts of one kind,
    // a blank where a letter would lengthen the control word before it.
    void join(KwEMarkup &out, int rowStart, int pieceStart) const
    {
        if (pieceStart == out.size())
            return;
        const QChar first = out.at(pieceStart);
        const QStringView result = out.view(rowStart, pieceStart);
        const bool script = first == QLatin1Char('^') || first == QLatin1Char('_');
        if (script && endsWithScript(result, first))
            out.insert(pieceStart, u"{}");
        else if (KwELaTeXWriter::needsBlank(result, out.view(pieceStart)))
            out.insert(pieceStart, u" ");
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
        out += u"\\sqrt";
        argumentOf(out, token.radicand());
    }

    void root(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"\\sqrt[";
        const int index = out.size();
        walkRow(out, token.rootIndex());
        const QStringView written = out.view(index);
        if (written.isEmpty() || written == QLatin1String("()")) {
            out.truncate(index);
            out += u"{2}";
        }
        argument(out, index);
        out += QLatin1Char(']');
        argumentOf(out, token.radicand());
    }

    void fraction(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"\\frac";
        argumentOf(out, token.numerator());
        argumentOf(out, token.denominator());
    }

    void groupBody(KwEMarkup &out, const KwEToken &token, KwEBracketForm form) const
    {
        const KwETokenList &content = token.content();
        switch (form) {
        case KwEBracketForm::Bars:
            return walkRow(out, content, u"{\\left | ", u" \\right |}");
        case KwEBracketForm::DoubleBars:
            return walkRow(out, content, u"{\\lbrack\\!\\lbrack ", u" \\rbrack\\!\\rbrack}");
        case KwEBracketForm::Grouping:
            if (isFunctionUnit(token))
                return walkRow(out, content);
            return walkRow(out, content, u"{", u"}");
        case KwEBracketForm::Pair: {
            const QString &text = token.text();
            return walkRow(out, content, KwELaTeXWriter::latexBracket(text.left(1), true),
                           KwELaTeXWriter::latexBracket(text.right(1), false));
        }
        default:
            return walkRow(out, content);
        }
    }

    void overline(KwEMarkup &out, const KwEToken &, int start) const
    {
        out.insert(start, u"\\overline{");
        out += QLatin1Char('}');
    }

    void evaluationLimits(KwEMarkup &out, const KwEToken &, int, const KwEToken &upper,
                          const KwEToken &lower) const
    {
        out += QLatin1Char('_');
        aloneArgument(out, lower);
        out += QLatin1Char('^');
        aloneArgument(out, upper);
    }

    void integral(KwEMarkup &out, const KwEToken &token) const
    {
        const int start = out.size();
        out += u"\\int";
        if (options().integralStyle() == 0 || options().integralStyle() == 1)
            limits(out, token);
        operand(out, token, start);
    }
    void sum(KwEMarkup &out, const KwEToken &token) const { largeSign(out, token, u"\\sum"); }
    void product(KwEMarkup &out, const KwEToken &token) const { largeSign(out, token, u"\\prod"); }

    void limit(KwEMarkup &out, const KwEToken &token) const
    {
        if (token.lowerLimit().isEmpty()) {
            out += u"\\lim";
            return;
        }
        out += u"\\lim_{";
        walkRow(out, token.lowerLimit());
        out += QLatin1Char('}');
    }

    void box(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"\\boxed{";
        walkRow(out, token.content());
        out += QLatin1Char('}');
    }
    void cancel(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"\\cancel{";
        walkRow(out, token.content());
        out += QLatin1Char('}');
    }

    void evaluationBar(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        // The previous output, a bar on its right, the limits below.
        out.insert(previousStart, u"\\left.");
        out += u"\\right|_{";
        walkRow(out, token.content());
        out += QLatin1Char('}');
    }

    void accent(KwEMarkup &out, const KwEToken &token, KwEAccent accent) const
    {
        struct AccentRow
        {
            QStringView command;
            bool braced; // the content as the command's argument, else in "{...}" after it
        };
        static constexpr AccentRow rows[] = {
            {u"\\bar", true},
            {u"\\hat", true},
            {u"\\dot", true},
            {u"\\ddot", true},
            {u"\\overset{\\rightarrow}", true},
            {u"\\overset{\\leftarrow}", true},
            {u"\\overset{\\leftrightarrow} ", true},
            {u"\\widehat {", false},
        };
        const AccentRow &row = rows[int(accent)];
        out += row.command;
        if (row.braced) {
            argumentOf(out, token.accented());
        } else {
            walkRow(out, token.accented());
            out += QLatin1Char('}');
        }
    }

    void vector(KwEMarkup &out, const KwEToken &token, int style) const
    {
        // The line through A and B (3), as drawn: an arrow at both ends, not a vector.
        static constexpr QStringView around[][2] = {{u"", u""},
                                                    {u"\\vec{", u"}"},
                                                    {u"\\overline{", u"}"},
                                                    {u"\\overleftrightarrow{", u"}"}};
        const QString &text = token.text();
        out += around[style][0];
        appendLaTeXText(out, text.left(1) + text.right(1));
        out += around[style][1];
    }

    void boldVector(KwEMarkup &out, const KwEToken &token, int style) const
    {
        static constexpr QStringView around[][2] = {
            {u"\\mathbf{", u"}"},
            {u"\\underline{\\mathbf{", u"}}"},
            {u"\\underset{\\sim}{\\mathbf{", u"}}"},
            {u"\\mathbf{\\vec{", u"}}"}};
        out += around[style][0];
        appendLaTeXText(out, token.text());
        out += around[style][1];
    }

    void bracketMatrix(KwEMarkup &out, const KwEToken &token) const
    {
        const int start = out.size();
        out += u"\\begin{matrix}";
        for (const QList<const KwEToken *> &row : KwEWriter::matrixRows(token.cells())) {
            for (int c = 0; c < row.count(); ++c) {
                if (c > 0)
                    out += QLatin1Char('&');
                if (row.at(c))
                    walkAlone(out, *row.at(c));
            }
            out += rowSeparator;
        }
        if (out.view(start).endsWith(rowSeparator))
            out.truncate(out.size() - int(rowSeparator.size()));
        out += u"\n\\end{matrix}";
    }

    void longDivision(KwEMarkup &out, const KwEToken &token) const
    {
        // Divisor, then the dividend under the division bracket.
        const int start = out.size();
        walkRow(out, token.leftOperand());
        const int dividend = out.size();
        out += u"\\overline{)";
        walkRow(out, token.rightOperand());
        out += QLatin1Char('}');
        joinAt(out, start, dividend);
    }

    void permutation(KwEMarkup &out, const KwEToken &token, char letter, int style) const
    {
        const auto name = [&]() {
            out += u"\\textrm{";
            out += QLatin1Char(letter);
            out += QLatin1Char('}');
        };
        // n as the upper index, r as the lower one after the letter.
        switch (style) {
        case 0:
            name();
            out += QLatin1Char('^');
            argumentOf(out, token.leftOperand());
            break;
        default:
            out += QLatin1Char(style == 1 ? '_' : '^');
            argumentOf(out, token.leftOperand());
            name();
            break;
        }
        out += QLatin1Char('_');
        argumentOf(out, token.rightOperand());
    }

private:
    // A child row as the argument of a command or script.
    void argumentOf(KwEMarkup &out, const KwETokenList &row) const
    {
        const int start = out.size();
        walkRow(out, row);
        argument(out, start);
    }

    void aloneArgument(KwEMarkup &out, const KwEToken &token) const
    {
        const int start = out.size();
        walkAlone(out, token);
        argument(out, start);
    }

    void script(KwEMarkup &out, int previousStart, QChar op, const KwETokenList &row) const
    {
        // An empty base or one that already carries this script gets an empty group, so
        // that no double superscript or subscript reaches TeX.
        const QStringView base = out.view(previousStart);
        if (base.isEmpty() || endsWithScript(base, op))
            out += u"{}";
        out += op;
        argumentOf(out, row);
    }

    // A function name as the operator TeX spaces.
    void appendOperator(KwEMarkup &out, QStringView name) const
    {
        const int start = out.size();
        appendLaTeXText(out, name);
        const QString escaped = out.view(start).toString();
        out.truncate(start);
        out += KwEWriterSymbols::latexOperator(escaped);
    }

    void limits(KwEMarkup &out, const KwEToken &token) const
    {
        if (!token.lowerLimit().isEmpty())
            walkRow(out, token.lowerLimit(), u"_{", u"} ");
        if (!token.upperLimit().isEmpty())
            walkRow(out, token.upperLimit(), u"^{", u"} ");
    }

    void operand(KwEMarkup &out, const KwEToken &token, int signStart) const
    {
        const int start = out.size();
        walkRow(out, token.operand());
        joinAt(out, signStart, start);
    }

    void largeSign(KwEMarkup &out, const KwEToken &token, QStringView sign) const
    {
        const int start = out.size();
        out += sign;
        limits(out, token);
        operand(out, token, start);
    }

    const KwELaTeXWriter &m_writer;
};

} // namespace

KwELaTeXWriter::KwELaTeXWriter(const KwEOptions &options) : KwEWriter(options) {}

void KwELaTeXWriter::appendList(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                                QStringView suffix, int markAt, QStringView mark) const
{
    LaTeXForm(*this).walkMarkedRow(out, list, prefix, suffix, markAt, mark);
}

void KwELaTeXWriter::appendToken(KwEMarkup &out, const KwEToken &token, int previousStart) const
{
    LaTeXForm(*this).walkToken(out, token, previousStart);
}

QString KwELaTeXWriter::write(const KwEquationEngine &engine)
{
    return KwELaTeXWriter(engine.options()).writeList(engine.tokens());
}

QString KwELaTeXWriter::writeMarkingRelation(const KwEquationEngine &engine, bool &marked)
{
    const KwETokenList &row = engine.tokens();
    int at = 0;
    while (at < row.count() && !KwEquationEngine::relationClass(*row.at(at)))
        ++at;
    marked = at < row.count();
    return KwELaTeXWriter(engine.options())
        .writeList(row, QString(), QString(), marked ? at : -1, QStringLiteral("&"));
}

QString KwELaTeXWriter::latexIntegral(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { LaTeXForm(*this).integral(out, token); });
}

QString KwELaTeXWriter::latexSum(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { LaTeXForm(*this).sum(out, token); });
}

QString KwELaTeXWriter::latexProduct(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { LaTeXForm(*this).product(out, token); });
}

QString KwELaTeXWriter::latexLimit(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { LaTeXForm(*this).limit(out, token); });
}

QString KwELaTeXWriter::latexBox(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { LaTeXForm(*this).box(out, token); });
}

QString KwELaTeXWriter::latexBracketMatrix(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { LaTeXForm(*this).bracketMatrix(out, token); });
}

QString KwELaTeXWriter::latexSymbol(const QString &text)
{
    return KwEWriterSymbols::latex(text);
}

QString KwELaTeXWriter::escapeText(const QString &text)
{
    return KwEMarkup::written([&](KwEMarkup &out) { appendLaTeXText(out, text); });
}

QString KwELaTeXWriter::textRun(const QString &text)
{
    return KwEMarkup::written([&](KwEMarkup &out) { appendTextRun(out, text); });
}

bool KwELaTeXWriter::needsBlank(QStringView a, QStringView b)
{
    if (a.isEmpty() || b.isEmpty() || !isAsciiLetter(b.at(0)) || !isAsciiLetter(a.back()))
        return false;
    int start = int(a.size()) - 1;
    while (start > 0 && isAsciiLetter(a.at(start - 1)))
        --start;
    return start > 0 && a.at(start - 1) == QLatin1Char('\\') && !isEscapedAt(a, start - 1);
}

QString KwELaTeXWriter::join(const QString &a, const QString &b)
{
    return needsBlank(a, b) ? a + QLatin1Char(' ') + b : a + b;
}

namespace {
struct PreambleNeed
{
    const char16_t *used; // a command or character in the written LaTeX
    const char *preamble;
};

const PreambleNeed preambleNeedRows[] = {
    {u"\\cancel{", "\\usepackage{cancel}"},
    // pdflatex reads the cross mark through this declaration.
    {u"\u2717", "\\usepackage{pifont}\\DeclareUnicodeCharacter{2717}{\\ding{55}}"},
};
} // namespace

QStringList KwELaTeXWriter::preambleNeeds(const QString &latex)
{
    QStringList needs;
    for (const PreambleNeed &row : preambleNeedRows) {
        if (latex.contains(QString::fromUtf16(row.used)))
            needs << QString::fromLatin1(row.preamble);
    }
    return needs;
}

QString KwELaTeXWriter::needsNote(const QString &latex)
{
    QString note;
    for (const QString &need : preambleNeeds(latex))
        note += QStringLiteral("% needs ") + need + QLatin1Char('\n');
    return note;
}

namespace {
// The halves of a group's brackets; a character without the half (a missing bracket,
// any other character) shows as itself beside an invisible delimiter, which keeps the
// \left ... \right pair whole.
struct BracketRow
{
    char16_t character;
    const char16_t *opening;
    const char16_t *closing;
};

const BracketRow bracketRows[] = {
    {u'(', u"{\\left(", nullptr},
    {u')', nullptr, u" \\right)}"},
    {u'[', u"{\\left[", nullptr},
    {u']', nullptr, u" \\right]}"},
    {u'{', u"{\\left \\{ ", nullptr},
    {u'}', nullptr, u" \\right \\}}"},
    // No bracket: a group left open.
    {u'#', u"{\\left.", u"\\right.}"},
    {u',', u"{\\left.", u"\\right.}"},
};
} // namespace

QString KwELaTeXWriter::latexBracket(const QString &character, bool opening)
{
    if (character.size() == 1) {
        for (const BracketRow &row : bracketRows) {
            const char16_t *half = opening ? row.opening : row.closing;
            // The table's text itself: a bracket is written for most groups.
            if (half && character.at(0) == QChar(row.character))
                return QString::fromRawData(reinterpret_cast<const QChar *>(half),
                                            int(std::char_traits<char16_t>::length(half)));
        }
    }
    if (opening)
        return QLatin1String("{\\left.") + escapeText(character);
    return escapeText(character) + QLatin1String("\\right.}");
}
