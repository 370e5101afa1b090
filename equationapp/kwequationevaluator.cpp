#include "equationapp/kwequationevaluator.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "foundation/number/kwlocaleseparators.h"
#include "graph/expression/kwexpressionreader.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

namespace {
const QChar degreeMark(0x0060);
const QChar degreeSign(0x00B0);

// Codes the function graph evaluates but this program gives no value: they push nothing.
bool pushesNothing(int kind)
{
    switch (kind) {
    case KwItem::T:
    case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC: case KwItem::ConstD:
    case KwItem::ConstM: case KwItem::ConstK:
        return true;
    default:
        return false;
    }
}

// Items that stand for something without a value here: a name the reader does not
// know, z, r, the derivative, i, f, cis, separators and the sign.
bool hasNoValue(int kind)
{
    switch (kind) {
    case KwItem::End: case KwItem::Z: case KwItem::R: case KwItem::Derivative: case KwItem::I:
    case KwItem::F: case KwItem::Cis: case KwItem::Separator: case KwItem::Comma:
    case KwItem::Sign: case KwItem::Tilde:
        return true;
    default:
        return false;
    }
}

bool isVariableOrConstant(const QString &letter)
{
    static const QString known = QStringLiteral("xytabcdmke");
    return letter.size() == 1 && known.contains(letter.at(0));
}

// True when the row shows nothing but spaces, brackets and the invisible grouping
// bracket around them: "2^-1" leaves its exponent such a row.
bool isBlank(const KwETokenList &row)
{
    for (const KwEToken *token : row) {
        switch (token->kind()) {
        case TK_NONE: case TK_SPACE: case TK_HARDSPACE:
            break;
        case TK_GROUP:
            if (!isBlank(token->content()))
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

// False when the tree holds something the evaluator gives no value: a letter other
// than the variables x, y, t and the constants a, b, c, d, m, k, e; a unit; words that
// are no percent sign, factorial mark or degree sign; vectors, matrices, large operators; symbols but the degree sign;
// Greek letters but pi, theta and phi; a power with an empty exponent; empty brackets,
// roots or function arguments.
bool hasOnlyValues(const KwETokenList &row)
{
    for (const KwEToken *token : row) {
        const QString &text = token->text();
        switch (token->kind()) {
        case TK_LETTERS:
            if (!isVariableOrConstant(text))
                return false;
            break;
        case TK_TEXT:
            // A percent sign and the factorial mark are operators, a typed degree sign
            // marks degrees; other words are not.
            if (text != QLatin1String("%") && text != QLatin1String("!") && text != degreeSign)
                return false;
            break;
        case TK_GREEK:
            if (text != QChar(0x03C0) && text != QChar(0x03B8) && text != QChar(0x03C6))
                return false;
            break;
        case TK_SYMBOL: case TK_SYMBOL2: case TK_SYMBOL3: case TK_MARK: case TK_SETLETTER:
        case TK_CIRCLED:
            if (text != degreeSign)
                return false;
            break;
        case TK_POWER:
            // "2^-1" is 2 with an empty exponent, then minus 1: such a power has no value.
            if (isBlank(token->exponent()))
                return false;
            break;
        case TK_GROUP: case TK_SQRT: case TK_ROOT:
            // sin( ) would take the number before it, 5+cos( ) giving cos 5.
            if (isBlank(token->content()))
                return false;
            break;
        case TK_UNIT: case TK_VECTOR: case TK_BOLDVECTOR: case TK_ARROWRIGHT: case TK_ARROWLEFT:
        case TK_ARROWBOTH: case TK_MATRIX: case TK_BRACKETMATRIX: case TK_BIGOP:
        // A relation has no value: the reader would take "=" for arithmetic.
        case TK_EQUALS: case TK_RELATION: case TK_GREATER: case TK_LESS:
            return false;
        default:
            break;
        }
        for (int r = 0; r < 3; ++r) {
            // A root without an index is a square root.
            if (token->kind() == TK_ROOT && r == 1 && isBlank(token->row(r)))
                continue;
            if (!token->row(r).isEmpty() && !hasOnlyValues(token->row(r)))
                return false;
        }
    }
    return true;
}

// True when the row names an unknown: a letter other than e, a Greek letter other than pi.
bool holdsUnknowns(const KwETokenList &row)
{
    for (const KwEToken *token : row) {
        const QString &text = token->text();
        if (token->kind() == TK_LETTERS && text != QLatin1String("e"))
            return true;
        if (token->kind() == TK_GREEK && text != QChar(0x03C0) && text != QLatin1String("p"))
            return true;
        for (int r = 0; r < 3; ++r) {
            if (holdsUnknowns(token->row(r)))
                return true;
        }
    }
    return false;
}

bool isRelationSign(QChar c)
{
    static const QString signs = QStringLiteral("=<>\u2264\u2265\u2260\u2248\u2261\u2245\u221D");
    return signs.contains(c);
}

// The sides of a text between its relation signs outside brackets and quotes; a run of
// signs ("<=", "==") parts two sides once. One side when the text holds no relation.
QStringList relationSides(const QString &text)
{
    QStringList sides;
    QString side;
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')))
            ++depth;
        else if (!quoted && (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')))
            depth = std::max(0, depth - 1);
        if (!quoted && depth == 0 && isRelationSign(c)) {
            sides << side;
            side.clear();
            while (i + 1 < text.size() && isRelationSign(text.at(i + 1)))
                ++i;
            continue;
        }
        side += c;
    }
    sides << side;
    return sides;
}

// Index of the bracket that closes the one at open in a calculator text, or -1.
int closingBracket(const QString &text, int open)
{
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return -1;
}

// n choose r (combination) or n!/(n-r)! (permutation), for whole 0 <= r <= n; the
// product is exact as long as the result is. Results beyond a double are undefined.
double choice(double n, double r, bool combination)
{
    const double steps = combination ? std::min(r, n - r) : r;
    if (steps > 1100)
        return emptyValue;
    double value = 1.0;
    for (double k = 0; k < steps; ++k)
        value = combination ? value * (n - k) / (k + 1) : value * (n - k);
    if (!std::isfinite(value))
        return emptyValue;
    return combination ? std::round(value) : value;
}

bool isWhole(double v)
{
    return std::isfinite(v) && std::fabs(v - std::round(v)) < 1e-9;
}
} // namespace

void KwEquationEvaluator::tokenize(const QString &calculatorText)
{
    // Infix items are never run: only what toPostfix took is evaluated.
    m_compiled = false;
    // The constants still get their codes; what they mark as used is of no interest here.
    KwExpressionMarks marks;
    KwExpressionReader reader(&marks);
    reader.setTildeOperator(false);
    reader.read(calculatorText, m_program);
}

int KwEquationEvaluator::codeOfName(const QString &name)
{
    KwExpressionMarks marks;
    KwExpressionReader reader(&marks);
    reader.setTildeOperator(false);
    return reader.itemCode(name.toUpper());
}

double KwEquationEvaluator::evaluateText(const QString &text)
{
    const QStringList sides = relationSides(text);
    m_equation = sides.size() > 1;
    if (!m_equation)
        return evaluateExpression(text, false);
    // The side meant is the first with a number in it: the name being defined ("x=",
    // "A =") is passed over. A side that holds an unknown has no one value.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    for (const QString &side : sides) {
        if (side.contains(digit))
            return evaluateExpression(side, true);
    }
    m_calculatorText.clear();
    m_program.clear();
    m_compiled = false;
    return emptyValue;
}

double KwEquationEvaluator::evaluateExpression(const QString &text, bool known)
{
    // The factory options, not the user's: the typed words must mean what they always do.
    const KwEOptions options;
    KwEquationEngine engine;
    engine.setText(text, options);
    m_calculatorText = engine.evaluatorText(false);
    // A degree sign typed as such is drawn as the mark is, and means what it means.
    if (m_calculatorText.contains(degreeMark) || m_calculatorText.contains(degreeSign)) {
        m_calculatorText.remove(degreeMark);
        m_calculatorText.remove(degreeSign);
        m_degrees = true;
    }
    m_program.clear();
    m_compiled = false;
    if (!hasOnlyValues(engine.tokens()) || (known && holdsUnknowns(engine.tokens())))
        return emptyValue;
    return evaluateCalculatorText(m_calculatorText);
}

double KwEquationEvaluator::evaluateCalculatorText(const QString &calculatorText)
{
    m_compiled = false;
    QString resolved = calculatorText;
    // The reader takes a run of minus signs for one: 3 minus -2 ("3--2") would give 1.
    resolved.replace(QLatin1String("--"), QLatin1String("+"));
    if (!resolveChoices(resolved))
        return emptyValue;
    tokenize(resolved);
    // Nothing to evaluate, or an item without a value: undefined, never 0.
    if (m_program.isEmpty()
        || std::any_of(m_program.items.cbegin(), m_program.items.cend(),
                       [](const KwExec &item) { return hasNoValue(item.kind); }))
        return emptyValue;
    // The conversion refuses a program that needs more operands or operators at once
    // than the stacks hold (it says why in a warning); it evaluates as undefined.
    if (!toPostfix(m_program, true))
        return emptyValue;
    m_compiled = true;
    auto &items = m_program.items;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const KwExec &item) { return pushesNothing(item.kind); }),
                items.end());
    return evaluate(0.0);
}

bool KwEquationEvaluator::resolveChoices(QString &text) const
{
    static const QLatin1String names[] = {QLatin1String("combination("), QLatin1String("permutation(")};
    const QChar separator = KwLocaleSeparators().listSeparator();
    for (int which = 0; which < 2; ++which) {
        const QLatin1String name = names[which];
        // From the last call on, so that a call inside an argument is resolved first.
        for (int at = text.lastIndexOf(name); at >= 0; at = text.lastIndexOf(name, at - 1)) {
            const int open = at + name.size() - 1;
            const int close = closingBracket(text, open);
            if (close < 0)
                return false;
            // The two arguments, split at the separator outside any bracket.
            const QString inside = text.mid(open + 1, close - open - 1);
            int split = -1;
            int depth = 0;
            for (int i = 0; i < inside.size() && split < 0; ++i) {
                const QChar c = inside.at(i);
                depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
                if (depth == 0 && c == separator)
                    split = i;
            }
            if (split < 0)
                return false;
            KwEquationEvaluator part;
            part.m_degrees = m_degrees;
            const double n = part.evaluateCalculatorText(inside.left(split));
            const double r = part.evaluateCalculatorText(inside.mid(split + 1));
            if (n == emptyValue || r == emptyValue || !isWhole(n) || !isWhole(r)
                || r < 0 || r > n)
                return false;
            const double value = choice(std::round(n), std::round(r), which == 0);
            if (value == emptyValue)
                return false;
            text.replace(at, close - at + 1, QLatin1Char('(') + QString::number(value, 'f', 0) + QLatin1Char(')'));
            if (at == 0)
                break;
        }
    }
    return true;
}

double KwEquationEvaluator::evaluate(double x) const
{
    if (!m_compiled)
        return emptyValue;
    const double factor = m_degrees ? kwEquationDegreeFactor : 1.0;
    // The graphs' factorial truncates its operand and gives a negative one back, but a
    // value shown for (-3)! or 2.5! would be false: the program up to the mark leaves
    // the operand on top.
    for (int k = 0; k < m_program.count(); ++k) {
        if (m_program.kindAt(k) != KwItem::Factorial)
            continue;
        const double operand = k > 0 ? evaluateProgram(m_program.slice(0, k - 1), x, x, factor, nullptr)
                                     : emptyValue;
        if (!isWhole(operand) || operand < 0)
            return emptyValue;
    }
    // y, theta and phi were written as x by the postfix conversion.
    const double value = evaluateProgram(m_program, x, x, factor, nullptr);
    // A result beyond the range of a double (171!, 10^400) is no number to show.
    return std::isfinite(value) ? value : emptyValue;
}
