#include "equation/export/kwelatexwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwewritersymbols.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"
#include "foundation/number/kwlocaleseparators.h"

namespace {

const QString rowSeparator = QStringLiteral("\\\\\n");

bool isEscapedAt(const QString &text, int index)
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
int matchingOpenBrace(const QString &text, int close)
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
bool isOneGroup(const QString &text)
{
    if (text.size() < 2 || !text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}'))
        || isEscapedAt(text, text.size() - 1))
        return false;
    return matchingOpenBrace(text, text.size() - 1) == 0;
}

// The argument of a command or script: kept when it is one group or one digit,
// braced otherwise (an empty argument becomes "{}").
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
    return first == TK_GROUP && inner->text() == QLatin1String(",")
        && (content.count() == 1 || (content.count() == 2 && content.kindAt(1) == TK_POWER))
        && isFunctionUnit(*inner);
}

QString argument(const QString &text)
{
    if (isOneGroup(text) || (text.size() == 1 && text.at(0).isDigit()))
        return text;
    return QLatin1Char('{') + text + QLatin1Char('}');
}

// True when the last atom of text carries the script op, so that a second one of
// the same kind must not follow directly ("x^{2}" then "^{\circ}").
bool endsWithScript(const QString &text, QChar op)
{
    const int last = text.size() - 1;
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

}

KwELaTeXWriter::KwELaTeXWriter(const KwEOptions &options) : KwEWriter(options) {}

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

QString KwELaTeXWriter::latexSymbol(const QString &text)
{
    return KwEWriterSymbols::latex(text);
}

QString KwELaTeXWriter::escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\backslash "); break;
        case '#': case '$': case '%': case '&': case '_': case '{': case '}':
            out += QLatin1Char('\\');
            out += c;
            break;
        case '~': out += QLatin1String("\\text{\\textasciitilde}"); break;
        case '^': out += QLatin1String("\\text{\\textasciicircum}"); break;
        default:
            // Control characters have no printed form and would end a TeX line.
            if (c.unicode() < 0x20)
                break;
            if (c.unicode() < 0x80) {
                out += c;
                break;
            }
            // A symbol as its command; any other character as text, which TeX's
            // input encoding reads where maths does not.
            const QString word = latexSymbol(QString(c));
            if (word.size() == 1)
                out += QLatin1String("\\text{") + c + QLatin1Char('}');
            else
                out = join(out, word);
        }
    }
    return out;
}

QString KwELaTeXWriter::textRun(const QString &text)
{
    QString out;
    QString run;
    auto flush = [&]() {
        if (!run.isEmpty())
            out = join(out, QLatin1String("\\text{") + run + QLatin1Char('}'));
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
            const QString word = c.unicode() < 0x80 ? QString() : latexSymbol(QString(c));
            if (word.size() > 1) {
                // A symbol leaves the text for its maths command.
                flush();
                out = join(out, word);
            } else {
                run += c;
            }
        }
        }
    }
    flush();
    return out;
}

bool KwELaTeXWriter::needsBlank(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty() || !isAsciiLetter(b.at(0)) || !isAsciiLetter(a.back()))
        return false;
    int start = a.size() - 1;
    while (start > 0 && isAsciiLetter(a.at(start - 1)))
        --start;
    return start > 0 && a.at(start - 1) == QLatin1Char('\\') && !isEscapedAt(a, start - 1);
}

QString KwELaTeXWriter::join(const QString &a, const QString &b)
{
    return needsBlank(a, b) ? a + QLatin1Char(' ') + b : a + b;
}

void KwELaTeXWriter::appendOutput(QString &result, const QString &piece) const
{
    if (piece.isEmpty())
        return;
    const QChar first = piece.at(0);
    if ((first == QLatin1Char('^') || first == QLatin1Char('_')) && endsWithScript(result, first))
        result += QLatin1String("{}");
    // In place: a row's text grows piece by piece and must not be copied each time.
    if (needsBlank(result, piece))
        result += QLatin1Char(' ');
    result += piece;
}

QString KwELaTeXWriter::script(const QString &base, QChar op, const QString &arg) const
{
    // An empty base or one that already carries this script gets an empty group, so
    // that no double superscript or subscript reaches TeX.
    QString out = base.isEmpty() || endsWithScript(base, op) ? base + QLatin1String("{}") : base;
    return out + op + argument(arg);
}

QString KwELaTeXWriter::writeToken(const KwEToken &token, const QString &previousText,
                                   bool &consumedPrevious) const
{
    consumedPrevious = false;
    const QString text = token.text();
    const KwEOptions &o = options();
    switch (token.kind()) {
    case TK_NUMBER: {
        // A decimal comma stands in braces: LaTeX sets a bare ',' as punctuation, with a
        // space after it ("2, 5").
        const QChar point = KwLocaleSeparators().decimalPoint();
        if (point == QLatin1Char('.'))
            return text;
        const QString braced = QLatin1Char('{') + point + QLatin1Char('}');
        return QString(text).replace(QLatin1Char('.'), point).replace(point, braced);
    }
    case TK_POWER:
        consumedPrevious = true;
        return script(previousText, QLatin1Char('^'), writeList(token.exponent()));
    case TK_SUBSCRIPT:
        consumedPrevious = true;
        return script(previousText, QLatin1Char('_'), writeList(token.subscript()));
    case TK_FUNCTION:
        return KwEWriterSymbols::latexOperator(escapeText(text));
    case TK_INVFUNCTION:
        return KwEWriterSymbols::latexOperator(escapeText(text.left(3))) + QLatin1String("^{-1}");
    case TK_SQRT:
        return QLatin1String("\\sqrt") + argument(writeList(token.radicand()));
    case TK_ROOT: {
        QString index = writeList(token.rootIndex());
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("{2}");
        return QLatin1String("\\sqrt[") + argument(index) + QLatin1Char(']')
            + argument(writeList(token.radicand()));
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_BIGOP:
        return latexBigOperator(token, previousText, consumedPrevious);
    case TK_LISTSEP:
        return QString(KwLocaleSeparators().listSeparator());
    case TK_UNIT: case TK_TEXT: case TK_NUMERAL: case TK_RATIO:
        return escapeText(text);
    case TK_QUOTED: {
        // Words between quotes are text: upright, with their own spacing, no marks.
        QString inner = text;
        if (inner.startsWith(QLatin1Char('"')))
            inner.remove(0, 1);
        if (inner.endsWith(QLatin1Char('"')))
            inner.chop(1);
        return textRun(inner);
    }
    case TK_SYMBOL: case TK_RELATION: case TK_GREEK: case TK_MARK: case TK_SYMBOL2:
    case TK_SETLETTER: case TK_SYMBOL3: case TK_CIRCLED: {
        const QString word = latexSymbol(text);
        return word == text ? escapeText(text) : word;
    }
    case TK_MODIFIER: {
        const KwEOperator meaning = token.operatorKind();
        const char *accent = meaning == KwEOperator::Bar ? "\\bar"
            : meaning == KwEOperator::Hat                ? "\\hat"
            : meaning == KwEOperator::Dot                ? "\\dot"
            : meaning == KwEOperator::DoubleDot          ? "\\ddot"
                                                         : nullptr;
        return accent ? QLatin1String(accent) + argument(writeList(token.accented())) : QString();
    }
    case TK_PLUS:
        return QStringLiteral("+");
    case TK_MINUS:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral("\\div");
    case TK_TIMES:
        switch (o.MultiplyStyle) {
        case 0: return QStringLiteral("\\times");
        case 1: return QStringLiteral("\\cdot");
        case 2: return QStringLiteral("\\ast");
        default: return QString();
        }
    case TK_SPACE:
        return QStringLiteral("~");
    case TK_TABMARK:
        // A tab gap between two equations stays a gap, never running them together.
        return QStringLiteral("\\qquad");
    case TK_LETTERS:
        return QLatin1Char('{') + escapeText(text) + QLatin1Char('}');
    case TK_VECTOR: {
        const QString ab = escapeText(text.left(1) + text.right(1));
        switch (o.DoubleCaps) {
        case 0: return ab;
        case 1: return QLatin1String("\\vec{") + ab + QLatin1Char('}');
        case 2: return QLatin1String("\\overline{") + ab + QLatin1Char('}');
        // The line through A and B, as drawn: an arrow at both ends, not a vector.
        case 3: return QLatin1String("\\overleftrightarrow{") + ab + QLatin1Char('}');
        default: return QString();
        }
    }
    case TK_EQUALS:
        return QStringLiteral("=");
    case TK_BOLDVECTOR: {
        const QString bold = QLatin1String("\\mathbf{") + escapeText(text) + QLatin1Char('}');
        switch (o.DisplayVect) {
        case 0: return bold;
        case 1: return QLatin1String("\\underline{") + bold + QLatin1Char('}');
        case 2: return QLatin1String("\\underset{\\sim}{") + bold + QLatin1Char('}');
        case 3:
            return QLatin1String("\\mathbf{\\vec{") + escapeText(text) + QLatin1String("}}");
        default: return QString();
        }
    }
    case TK_GROUP:
        return latexGroup(token);
    case TK_FRACTION: case TK_SMALLFRACTION:
        if (token.numerator().isEmpty())
            return QString();
        return QLatin1String("\\frac") + argument(writeList(token.numerator())) + argument(writeList(token.denominator()));
    case TK_MATRIX:
        return latexStackedRows(token);
    case TK_ARROWRIGHT:
        return QLatin1String("\\overset{\\rightarrow}") + argument(writeList(token.accented()));
    case TK_ARROWLEFT:
        return QLatin1String("\\overset{\\leftarrow}") + argument(writeList(token.accented()));
    case TK_ARROWBOTH:
        return QLatin1String("\\overset{\\leftrightarrow} ") + argument(writeList(token.accented()));
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_DEGREE:
        return QStringLiteral("^{\\circ}");
    case TK_BRACKETMATRIX:
        return latexBracketMatrix(token);
    case TK_ARC:
        return QLatin1String("\\widehat {") + writeList(token.accented()) + QLatin1Char('}');
    case TK_LONGDIV:
        // Divisor, then the dividend under the division bracket.
        return join(writeList(token.leftOperand()), QLatin1String("\\overline{)") + writeList(token.rightOperand()) + QLatin1Char('}'));
    case TK_PERMUTATION:
        return latexPermComb(token, QStringLiteral("P"));
    case TK_COMBINATION:
        return latexPermComb(token, QStringLiteral("C"));
    default:
        return isConfusedKind(token.kind()) ? QStringLiteral("Confused") : QString();
    }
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

QString KwELaTeXWriter::latexBracket(const QString &character, bool opening)
{
    if (opening) {
        if (character == QLatin1String("("))
            return QStringLiteral("{\\left(");
        if (character == QLatin1String("["))
            return QStringLiteral("{\\left[");
        if (character == QLatin1String("{"))
            return QStringLiteral("{\\left \\{ ");
        if (character == QLatin1String("#") || character == QLatin1String(","))
            return QStringLiteral("{\\left.");
        // Any other character shows as itself after an invisible delimiter, which
        // keeps the \left ... \right pair whole.
        return QLatin1String("{\\left.") + escapeText(character);
    }
    if (character == QLatin1String(")"))
        return QStringLiteral(" \\right)}");
    if (character == QLatin1String("]"))
        return QStringLiteral(" \\right]}");
    if (character == QLatin1String("}"))
        return QStringLiteral(" \\right \\}}");
    if (character == QLatin1String("#") || character == QLatin1String(","))
        return QStringLiteral("\\right.}");
    return escapeText(character) + QLatin1String("\\right.}");
}

QString KwELaTeXWriter::latexGroup(const KwEToken &token) const
{
    const QString text = token.text();
    QString out;
    if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|"))
        out = writeList(token.content(), QStringLiteral("{\\left | "), QStringLiteral(" \\right |}"));
    else if (text == QLatin1String("[|,|]"))
        out = writeList(token.content(), QStringLiteral("{\\lbrack\\!\\lbrack "),
                        QStringLiteral(" \\rbrack\\!\\rbrack}"));
    else if (text == QLatin1String(",") && isFunctionUnit(token))
        out = writeList(token.content());
    else if (text == QLatin1String(","))
        out = writeList(token.content(), QStringLiteral("{"), QStringLiteral("}"));
    else if (text.isEmpty())
        out = writeList(token.content());
    else
        out = writeList(token.content(), latexBracket(text.left(1), true),
                        latexBracket(text.right(1), false));
    if (token.variant() == 4)
        out = QLatin1String("\\overline{") + out + QLatin1Char('}');
    // Evaluation limits after the closing bracket: the upper limit first, then the lower.
    const KwETokenList &limits = token.limits();
    if (limits.count() == 2)
        out += QLatin1Char('_') + argument(writeAlone(*limits.at(1))) + QLatin1Char('^')
            + argument(writeAlone(*limits.at(0)));
    return out;
}

QString KwELaTeXWriter::latexLimits(const KwEToken &token) const
{
    QString out;
    if (!token.lowerLimit().isEmpty())
        out += writeList(token.lowerLimit(), QStringLiteral("_{"), QStringLiteral("} "));
    if (!token.upperLimit().isEmpty())
        out += writeList(token.upperLimit(), QStringLiteral("^{"), QStringLiteral("} "));
    return out;
}

QString KwELaTeXWriter::latexIntegral(const KwEToken &token) const
{
    QString out = QStringLiteral("\\int");
    if (options().IntegralStyle == 0 || options().IntegralStyle == 1)
        out += latexLimits(token);
    return join(out, writeList(token.operand()));
}

QString KwELaTeXWriter::latexBigOperator(const KwEToken &token, const QString &previousText,
                                         bool &consumedPrevious) const
{
    switch (token.operatorKind()) {
    case KwEOperator::Integral:
        return latexIntegral(token);
    case KwEOperator::Sum:
        return join(QLatin1String("\\sum") + latexLimits(token), writeList(token.operand()));
    case KwEOperator::Product:
        return join(QLatin1String("\\prod") + latexLimits(token), writeList(token.operand()));
    case KwEOperator::Limit:
        if (token.lowerLimit().isEmpty())
            return QStringLiteral("\\lim");
        return QLatin1String("\\lim_{") + writeList(token.lowerLimit()) + QLatin1Char('}');
    case KwEOperator::Box:
        return QLatin1String("\\boxed{") + writeList(token.content()) + QLatin1Char('}');
    case KwEOperator::Cancel:
        return QLatin1String("\\cancel{") + writeList(token.content()) + QLatin1Char('}');
    case KwEOperator::EvaluationBar:
        // The previous output, a bar on its right, the limits below.
        consumedPrevious = true;
        return QLatin1String("\\left.") + previousText + QLatin1String("\\right|_{")
            + writeList(token.content()) + QLatin1Char('}');
    default:
        return QString();
    }
}

QString KwELaTeXWriter::latexStackedRows(const KwEToken &token) const
{
    const QList<const KwEToken *> rows = stackedRows(token);
    if (rows.isEmpty())
        return QString();
    QString out = QStringLiteral("\\begin{matrix}");
    for (const KwEToken *row : rows)
        out += writeList(row->row(0)) + rowSeparator;
    out.chop(rowSeparator.size());
    return out + QLatin1String("\n\\end{matrix}");
}

QString KwELaTeXWriter::latexBracketMatrix(const KwEToken &token) const
{
    QString out = QStringLiteral("\\begin{matrix}");
    for (const QList<const KwEToken *> &row : matrixRows(token.cells())) {
        for (int c = 0; c < row.count(); ++c) {
            if (c > 0)
                out += QLatin1Char('&');
            if (row.at(c))
                out += writeAlone(*row.at(c));
        }
        out += rowSeparator;
    }
    if (out.endsWith(rowSeparator))
        out.chop(rowSeparator.size());
    return out + QLatin1String("\n\\end{matrix}");
}

QString KwELaTeXWriter::latexPermComb(const KwEToken &token, const QString &letter) const
{
    const QString name = QLatin1String("\\textrm{") + letter + QLatin1Char('}');
    const QString lower = QLatin1Char('_') + argument(writeList(token.rightOperand()));
    const QString upper = argument(writeList(token.leftOperand()));
    switch (options().PermCombStyle) {
    case 0: return name + QLatin1Char('^') + upper + lower;
    case 1: return QLatin1Char('_') + upper + name + lower;
    case 2: return QLatin1Char('^') + upper + name + lower;
    default: return QString();
    }
}
