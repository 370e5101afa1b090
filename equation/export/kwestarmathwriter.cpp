#include "equation/export/kwestarmathwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwewritersymbols.h"
#include "equation/layout/kwelayoutrules.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"
#include "foundation/number/kwlocaleseparators.h"

namespace {
// The formula editor refuses a script, an operator or a root with nothing to act on
// ("x^" or "sqrt"); an empty operand is written as an empty group.
QString operand(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("{}") : text;
}
}

KwEStarMathWriter::KwEStarMathWriter(const KwEOptions &options) : KwEWriter(options) {}

QString KwEStarMathWriter::write(const KwEquationEngine &engine)
{
    return KwEStarMathWriter(engine.options()).writeList(engine.tokens());
}

QString KwEStarMathWriter::starMathSymbol(const QString &text)
{
    return KwEWriterSymbols::starMath(text);
}

namespace {
// StarMath's delimiter words for the bracket texts of a group; any other text (a
// missing half, "#") is the invisible "none", so that every "left" has its "right".
struct DelimiterRow
{
    const char *texts; // bracket texts separated by ' '
    const char *left;
    const char *right;
};

const DelimiterRow delimiterRows[] = {
    {"(", "(", nullptr},       {")", nullptr, ")"},
    {"[", "[", nullptr},       {"]", nullptr, "]"},
    {"{", "lbrace ", nullptr}, {"}", nullptr, "rbrace"},
    {"| |[", "lline ", nullptr}, {"| ]|", nullptr, "rline"},
    {"[|", "ldbracket ", nullptr}, {"|]", nullptr, "rdbracket"},
};

QString delimiterWord(const QString &bracket, bool opening)
{
    for (const DelimiterRow &row : delimiterRows) {
        const char *word = opening ? row.left : row.right;
        if (word && QString::fromLatin1(row.texts).split(QLatin1Char(' ')).contains(bracket))
            return QString::fromLatin1(word);
    }
    return opening ? QStringLiteral("none ") : QStringLiteral("none");
}
} // namespace

QString KwEStarMathWriter::starMathBracket(const QString &character, bool opening)
{
    QString word = delimiterWord(character, opening);
    // The scaling brackets "(", "[" and the braces stand right after "left".
    if (opening)
        return QLatin1String(word.size() == 1 ? "{left" : "{left ") + word;
    return QLatin1String(" right") + (word.size() == 1 ? QString() : QStringLiteral(" ")) + word
        + QLatin1Char('}');
}

QString KwEStarMathWriter::writeToken(const KwEToken &token, const QString &previousText,
                                      bool &consumedPrevious) const
{
    consumedPrevious = false;
    const QString text = token.text();
    const KwEOptions &o = options();
    switch (token.kind()) {
    case TK_NUMBER:
        return QString(text).replace(QLatin1Char('.'), KwLocaleSeparators().decimalPoint());
    case TK_POWER:
        consumedPrevious = true;
        return operand(previousText) + QLatin1Char('^') + operand(writeList(token.exponent()));
    case TK_SUBSCRIPT:
        consumedPrevious = true;
        return operand(previousText) + QLatin1Char('_') + operand(writeList(token.subscript()));
    case TK_FUNCTION: case TK_UNIT: case TK_TEXT: case TK_QUOTED: case TK_DEGREE:
    case TK_NUMERAL: case TK_RATIO:
        return text;
    case TK_INVFUNCTION:
        return text.left(3) + QLatin1String("^{-1}");
    case TK_SQRT:
        return QLatin1String("sqrt") + operand(writeList(token.radicand()));
    case TK_ROOT: {
        QString index = writeList(token.rootIndex());
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("{2}");
        return QLatin1String("nroot") + index + operand(writeList(token.radicand()));
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_BIGOP:
        return starMathBigOperator(token, previousText, consumedPrevious);
    case TK_LISTSEP:
        return QString(KwLocaleSeparators().listSeparator());
    case TK_SYMBOL: case TK_RELATION: case TK_GREEK: case TK_MARK: case TK_SYMBOL2:
    case TK_SETLETTER: case TK_SYMBOL3: case TK_CIRCLED:
        return starMathSymbol(text);
    case TK_MODIFIER: {
        const KwEOperator meaning = token.operatorKind();
        const char *accent = meaning == KwEOperator::Bar ? " bar "
            : meaning == KwEOperator::Hat                ? " hat "
            : meaning == KwEOperator::Dot                ? " dot "
            : meaning == KwEOperator::DoubleDot          ? " ddot "
                                                         : nullptr;
        return accent ? QLatin1String(accent) + operand(writeList(token.accented())) : QString();
    }
    case TK_PLUS:
        return QStringLiteral("+");
    case TK_MINUS:
        return QStringLiteral("-");
    case TK_DIVIDE:
        return QStringLiteral(" div ");
    case TK_TIMES:
        switch (o.MultiplyStyle) {
        case 0: return QStringLiteral(" times ");
        // A full stop between two numbers would read as one decimal number.
        case 1: return QStringLiteral(" cdot ");
        case 2: return QStringLiteral("*");
        default: return QString();
        }
    case TK_SPACE:
        return QStringLiteral("~");
    case TK_TABMARK:
        // A tab gap between two equations stays a gap, never running them together.
        return QStringLiteral("~~~~");
    case TK_LETTERS:
        return QLatin1Char('{') + text + QLatin1Char('}');
    case TK_VECTOR: {
        const QString ab = text.left(1) + text.right(1);
        switch (o.DoubleCaps) {
        case 0: return ab;
        case 1: case 3: return QLatin1String(" widevec{") + ab + QLatin1Char('}');
        case 2: return QLatin1String(" overline{") + ab + QLatin1Char('}');
        default: return QString();
        }
    }
    case TK_EQUALS:
        return QStringLiteral("=");
    case TK_BOLDVECTOR:
        switch (o.DisplayVect) {
        case 0: return QLatin1String(" bold{") + text + QLatin1Char('}');
        case 1: return QLatin1String(" underline{ bold{") + text + QLatin1String("}}");
        case 2: return QLatin1String(" bold{") + text + QLatin1String("} csub{\"~\"}");
        case 3: return QLatin1String(" bold{ vec{") + text + QLatin1String("}}");
        default: return QString();
        }
    case TK_GROUP:
        return starMathGroup(token);
    case TK_FRACTION: case TK_SMALLFRACTION:
        if (token.numerator().isEmpty())
            return QString();
        return QLatin1Char('{') + writeList(token.numerator()) + QLatin1String(" over ")
            + operand(writeList(token.denominator())) + QLatin1Char('}');
    case TK_MATRIX:
        return starMathStackedRows(token);
    case TK_ARROWRIGHT: case TK_ARROWLEFT: case TK_ARROWBOTH:
        return QLatin1String(" widevec ") + operand(writeList(token.accented()));
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_BRACKETMATRIX:
        return starMathBracketMatrix(token);
    case TK_ARC:
        return QLatin1String(" widehat {") + writeList(token.accented()) + QLatin1Char('}');
    case TK_LONGDIV:
        return writeList(token.rightOperand());
    case TK_PERMUTATION:
        return starMathPermComb(token, QStringLiteral("P"));
    case TK_COMBINATION:
        return starMathPermComb(token, QStringLiteral("C"));
    default:
        return isConfusedKind(token.kind()) ? QStringLiteral("Confused") : QString();
    }
}

QString KwEStarMathWriter::starMathGroup(const KwEToken &token) const
{
    const QString text = token.text();
    QString out;
    if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|"))
        out = writeList(token.content(), QStringLiteral("{lline "), QStringLiteral(" rline}"));
    else if (text == QLatin1String("[|,|]"))
        out = writeList(token.content(), QStringLiteral("{ldbracket "), QStringLiteral(" rdbracket}"));
    else if (text == QLatin1String(","))
        out = writeList(token.content(), QStringLiteral("{"), QStringLiteral("}"));
    else if (text.isEmpty())
        out = writeList(token.content());
    else {
        QString opening;
        QString closing;
        KwELayout::splitBracketText(text, opening, closing);
        out = writeList(token.content(), starMathBracket(opening, true),
                        starMathBracket(closing, false));
    }
    if (token.variant() == 4)
        out = QLatin1String(" overline{") + out + QLatin1Char('}');
    // Evaluation limits after the closing bracket: the upper limit first, then the lower.
    const KwETokenList &limits = token.limits();
    if (limits.count() == 2)
        out += QLatin1String("_{") + writeAlone(*limits.at(1)) + QLatin1String("}^{")
            + writeAlone(*limits.at(0)) + QLatin1Char('}');
    return out;
}

QString KwEStarMathWriter::starMathLimits(const KwEToken &token, const char *lower,
                                          const char *upper) const
{
    QString out;
    if (!token.lowerLimit().isEmpty())
        out += writeList(token.lowerLimit(), QLatin1String(lower), QStringLiteral("} "));
    if (!token.upperLimit().isEmpty())
        out += writeList(token.upperLimit(), QLatin1String(upper), QStringLiteral("} "));
    return out;
}

QString KwEStarMathWriter::starMathIntegral(const KwEToken &token) const
{
    QString out = QStringLiteral(" int ");
    if (options().IntegralStyle == 0)
        out += starMathLimits(token, "_{", "^{");
    else if (options().IntegralStyle == 1)
        out += starMathLimits(token, "csub{", "csup{");
    return out + operand(writeList(token.operand()));
}

QString KwEStarMathWriter::starMathBigOperator(const KwEToken &token, const QString &previousText,
                                               bool &consumedPrevious) const
{
    switch (token.operatorKind()) {
    case KwEOperator::Integral:
        return starMathIntegral(token);
    case KwEOperator::Sum:
        return QLatin1String(" sum ") + starMathLimits(token, "csub{", "csup{") + operand(writeList(token.operand()));
    case KwEOperator::Product:
        return QLatin1String(" prod ") + starMathLimits(token, "csub{", "csup{") + operand(writeList(token.operand()));
    case KwEOperator::Limit:
        if (token.lowerLimit().isEmpty())
            return QStringLiteral(" lim ");
        return QLatin1String(" lim csub{") + writeList(token.lowerLimit()) + QLatin1Char('}');
    case KwEOperator::Box:
    case KwEOperator::Cancel:
        // StarMath has no box or strike-out; the content is kept as a group.
        return QLatin1Char('{') + writeList(token.content()) + QLatin1Char('}');
    case KwEOperator::EvaluationBar:
        consumedPrevious = true;
        return QLatin1String("{left none ") + previousText + QLatin1String(" right rline}_{")
            + writeList(token.content()) + QLatin1Char('}');
    default:
        return QString();
    }
}

QString KwEStarMathWriter::starMathStackedRows(const KwEToken &token) const
{
    const QList<const KwEToken *> rows = stackedRows(token);
    if (rows.isEmpty())
        return QString();
    QString out = QStringLiteral("stack {");
    for (const KwEToken *row : rows)
        out += writeList(row->row(0)) + QLatin1String(" # ");
    out.chop(2);
    return out + QLatin1Char('}');
}

QString KwEStarMathWriter::starMathBracketMatrix(const KwEToken &token) const
{
    QString out = QStringLiteral(" matrix {");
    for (const QList<const KwEToken *> &row : matrixRows(token.cells())) {
        // "#" parts cells and "##" rows, so a cell that writes nothing (a gap, an empty
        // group padding a short column) is written as an empty group.
        for (const KwEToken *cell : row) {
            const QString text = cell ? writeAlone(*cell) : QString();
            out += (text.isEmpty() ? QStringLiteral("{}") : text) + QLatin1Char('#');
        }
        out += QLatin1Char('#');
    }
    if (out.endsWith(QLatin1String("##")))
        out.chop(2);
    return out + QLatin1Char('}');
}

QString KwEStarMathWriter::starMathPermComb(const KwEToken &token, const QString &letter) const
{
    QString upper;
    switch (options().PermCombStyle) {
    case 0: upper = QStringLiteral("^"); break;
    case 1: upper = QStringLiteral(" lsub"); break;
    case 2: upper = QStringLiteral(" lsup"); break;
    default: return QString();
    }
    return letter + upper + operand(writeList(token.leftOperand())) + QLatin1Char('_')
        + operand(writeList(token.rightOperand()));
}
