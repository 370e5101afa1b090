#include "graph/expression/kwexec.h"

#include "foundation/number/kwnumbertext.h"
#include "foundation/util/kwstacks.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"

#include <cmath>
#include <limits>

namespace {

struct AlgebraTextRow
{
    int code;
    const char *text;
};

// The text each item code stands for when a program is written back for the algebra
// front end; codes not listed write nothing.
const AlgebraTextRow algebraTexts[] = {
    {KwItem::X, "x"},         {KwItem::Y, "y"},         {KwItem::Z, "z"},
    {KwItem::R, "r"},         {KwItem::T, "t"},         {KwItem::Theta, "q"},
    {KwItem::ConstA, "a"},    {KwItem::ConstB, "b"},    {KwItem::ConstC, "c"},
    {KwItem::ConstD, "d"},    {KwItem::ConstM, "m"},    {KwItem::Derivative, "s"},
    {KwItem::Phi, "h"},       {KwItem::Multiply, "*"},  {KwItem::Divide, "/"},
    {KwItem::Plus, "+"},      {KwItem::Minus, "-"},     {KwItem::Power, "^"},
    {KwItem::Sin, "sin"},     {KwItem::Cos, "cos"},     {KwItem::Tan, "tan"},
    {KwItem::Asin, "asin"},   {KwItem::Acos, "acos"},   {KwItem::Atan, "atan"},
    {KwItem::Abs, "abs"},     {KwItem::Gint, "gint"},   {KwItem::Open, "("},
    {KwItem::Close, ")"},     {KwItem::Exp, "exp"},     {KwItem::Ln, "ln"},
    {KwItem::Log, "log"},     {KwItem::LogBase, "log\\"}, {KwItem::Sqrt, "sqrt"},
    {KwItem::Cosh, "cosh"},   {KwItem::Sinh, "sinh"},   {KwItem::Tanh, "tanh"},
    {KwItem::Sec, "sec"},     {KwItem::Cosec, "cosec"}, {KwItem::Cot, "cot"},
    {KwItem::Cis, "cis"},     {KwItem::Equals, "="},    {KwItem::Pi, "pi"},
    {KwItem::E, "e"},         {KwItem::I, "i"},         {KwItem::F, "f"},
    {KwItem::Normal, "normal"}, {KwItem::Greater, ">"}, {KwItem::GreaterEqual, ">="},
    {KwItem::Less, "<"},      {KwItem::LessEqual, "<="}, {KwItem::Separator, ";"},
    {KwItem::InternalOpen, "("}, {KwItem::InternalClose, ")"}, {KwItem::Sign, "sign"},
    {KwItem::Sgn, "sgn"},     {KwItem::Factorial, "!"}, {KwItem::ConstK, "k"},
    {KwItem::Asec, "asec"},   {KwItem::Acosec, "acosec"}, {KwItem::Acot, "acot"},
    {KwItem::Tilde, "~"},
};

constexpr double kwHalfPi = 1.5707963267948966;

// How an item moves the evaluator's stack: values popped, values pushed.
struct StackEffect
{
    int pops;
    int pushes;
};

StackEffect stackEffect(int kind)
{
    switch (kind) {
    case KwItem::X: case KwItem::Y: case KwItem::T: case KwItem::Theta:
    case KwItem::Phi: case KwItem::Number: case KwItem::Pi: case KwItem::E:
    case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC: case KwItem::ConstD:
    case KwItem::ConstM: case KwItem::ConstK:
        return {0, 1};
    case KwItem::Multiply: case KwItem::Divide: case KwItem::Plus: case KwItem::Minus:
    case KwItem::Power: case KwItem::LogBase:
        return {2, 1};
    case KwItem::Sin: case KwItem::Cos: case KwItem::Tan: case KwItem::Asin:
    case KwItem::Acos: case KwItem::Atan: case KwItem::Abs: case KwItem::Gint:
    case KwItem::Exp: case KwItem::Ln: case KwItem::Log: case KwItem::Sqrt:
    case KwItem::Cosh: case KwItem::Sinh: case KwItem::Tanh: case KwItem::Sec:
    case KwItem::Cosec: case KwItem::Cot: case KwItem::Normal: case KwItem::Sgn:
    case KwItem::Factorial: case KwItem::Asec: case KwItem::Acosec: case KwItem::Acot:
        return {1, 1};
    default:
        return {0, 0};
    }
}

// Deepest operand stack a postfix program reaches; a pop from an empty stack yields 0
// without going below the floor.
int operandDepth(const KwExecArray &program)
{
    int depth = 0;
    int deepest = 0;
    for (const KwExec &item : program.items) {
        if (item.kind == KwItem::End)
            break;
        const StackEffect e = stackEffect(item.kind);
        depth = std::max(0, depth - e.pops) + e.pushes;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

bool isOperand(int kind)
{
    switch (kind) {
    case KwItem::X: case KwItem::T: case KwItem::ConstA: case KwItem::ConstB:
    case KwItem::ConstC: case KwItem::ConstD: case KwItem::ConstM: case KwItem::Derivative:
    case KwItem::Number: case KwItem::Pi: case KwItem::E: case KwItem::I:
    case KwItem::Factorial: case KwItem::ConstK:
        return true;
    default:
        return false;
    }
}

// t^d for t > 0, d >= 0: whole exponents up to 64 by exact multiplication, others through
// pow, which rounds no worse than e^(d ln t).
double magnitudePower(double t, double d)
{
    if (d <= 64.0 && d == std::floor(d)) {
        unsigned n = static_cast<unsigned>(d);
        double result = 1.0;
        double base = t;
        while (n) {
            if (n & 1u)
                result *= base;
            base *= base;
            n >>= 1;
        }
        return result;
    }
    return std::pow(t, d);
}

double power(double o, double m, bool &undefined)
{
    const double t = std::fabs(o);
    const double d = std::fabs(m);
    double c;
    if (d == 2.0) {
        c = t * t;
    } else if (t == 0.0) {
        c = 0.0;
    } else if (d == kwAbsentValue) {
        undefined = true;
        return kwAbsentValue;
    } else {
        c = magnitudePower(t, d);
    }
    if (m < 0.0) {
        if (std::fabs(c) > 1e-9) {
            c = 1.0 / c;
        } else {
            undefined = true;
            return kwAbsentValue;
        }
    }
    if (o < 0.0) {
        if (d == 0.5) {
            undefined = true;
            return kwAbsentValue;
        }
        if (std::fmod(d, 1.0) == 0.0) {
            // A whole exponent beyond the range of an integer is even.
            if (d < 2147483648.0 && (static_cast<long long>(d) & 1))
                c = -c;
        } else {
            // A fractional exponent of a negative base has a real value only as a
            // fraction with an odd denominator.
            c = kwAbsentValue;
            const double dl = d * std::log(t);
            for (int j = 3; j <= 31; j += 2) {
                const double u = j * d;
                const double v = std::round(u);
                if (std::fabs(u - v) <= 1e-8) {
                    if (dl <= 20.0) {
                        c = magnitudePower(t, d);
                        if (std::fabs(v - 2.0 * std::round(v / 2.0)) > 1e-8)
                            c = -c;
                        if (m < 0.0) {
                            if (std::fabs(c) > 1e-9) {
                                c = 1.0 / c;
                            } else {
                                undefined = true;
                                return kwAbsentValue;
                            }
                        }
                    }
                    break;
                }
            }
        }
    }
    return c;
}

double constantValue(const KwConstantSet *set, int index)
{
    const KwConstant *c = set->constant(index);
    return c ? c->numericValue() : 0.0;
}

} // namespace

QString KwExec::algebraText() const
{
    if (kind == KwItem::Number) {
        // The algebra program reads only '.' as the decimal point, whatever the locale;
        // number texts hold no group separators, so a ',' can only be the point.
        QString text = numberToText(value, 8);
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        return text;
    }
    for (const AlgebraTextRow &row : algebraTexts) {
        if (row.code == kind)
            return QLatin1String(row.text);
    }
    return QString();
}

void KwExecArray::insertItem(int kind, int index)
{
    items.insert(qBound(0, index, items.size()), KwExec(kind, 0.0));
}

KwExecArray KwExecArray::slice(int first, int last) const
{
    KwExecArray part;
    if (first < 0 || first > last || last >= items.size())
        return part;
    part.items = items.mid(first, last - first + 1);
    return part;
}

double KwExecArray::valueAt(int i) const
{
    return (i >= 0 && i < items.size()) ? items.at(i).value : 0.0;
}

int KwExecArray::kindAt(int i) const
{
    return (i >= 0 && i < items.size()) ? items.at(i).kind : int(KwItem::End);
}

int KwExecArray::lastKind() const
{
    return items.isEmpty() ? int(KwItem::End) : items.constLast().kind;
}

int KwExecArray::countKind(int kind) const
{
    int n = 0;
    for (const KwExec &item : items) {
        if (item.kind == kind)
            ++n;
    }
    return n;
}

int KwExecArray::replaceKind(int from, int to)
{
    int n = 0;
    for (KwExec &item : items) {
        if (item.kind == from) {
            item.kind = to;
            item.value = 0.0;
            ++n;
        }
    }
    return n;
}

void KwExecArray::setFirstSign(int sign)
{
    for (KwExec &item : items) {
        if (item.kind == KwItem::Sign) {
            item.kind = KwItem::Number;
            item.value = sign;
            return;
        }
    }
}

void KwExecArray::removeDeleted()
{
    QVector<KwExec> kept;
    kept.reserve(items.size());
    for (const KwExec &item : qAsConst(items)) {
        if (item.kind != KwItem::Deleted)
            kept.append(item);
    }
    items = kept;
}

void KwExecArray::replaceRange(int first, int last, const KwExecArray &other)
{
    if (first < 0 || first > last || last >= items.size())
        return;
    for (int i = first; i <= last; ++i)
        items[i] = KwExec(KwItem::Deleted, 0.0);
    removeDeleted();
    const QVector<KwExec> inserted = other.items;
    for (int i = 0; i < inserted.size(); ++i)
        items.insert(first + i, inserted.at(i));
}

QString KwExecArray::toAlgebraText() const
{
    QString text;
    for (const KwExec &item : items)
        text += item.algebraText();
    return text;
}

bool toPostfix(KwExecArray &program, bool swapArguments)
{
    const QVector<KwExec> input = program.items;
    program.items.clear();
    program.items.reserve(input.size());
    program.setRefused(false);

    KwIntStack operators;
    bool overrun = false;
    auto push = [&](int code) {
        if (operators.count() >= kwProgramStackLimit)
            overrun = true;
        else
            operators.push(code);
    };
    auto output = [&](int code) { program.items.append(KwExec(code, 0.0)); };
    // Pops and writes operators down to an opening bracket, which stays; a 0 is the
    // floor of the stack.
    auto unwindToBracket = [&]() {
        while (operators.count() > 0) {
            const int code = operators.pop();
            if (code == KwItem::Open) {
                operators.push(code);
                break;
            }
            if (code == KwItem::End)
                break;
            output(code);
        }
    };

    for (const KwExec &item : input) {
        if (overrun)
            break;
        const int k = item.kind;
        if (k == KwItem::End)
            break;
        if (isOperand(k)) {
            program.items.append(item);
        } else if (k == KwItem::Plus || k == KwItem::Minus || k == KwItem::Sign) {
            unwindToBracket();
            push(k);
        } else if (k == KwItem::Multiply || k == KwItem::Divide) {
            int code = operators.pop();
            while (code == KwItem::Multiply || code == KwItem::Divide || code == KwItem::Power) {
                output(code);
                code = operators.pop();
            }
            push(code);
            push(k);
        } else if (k == KwItem::Close) {
            while (operators.count() > 0) {
                const int code = operators.pop();
                if (code == KwItem::Open || code == KwItem::End)
                    break;
                output(code);
            }
            const int code = operators.pop();
            switch (code) {
            case KwItem::End: case KwItem::X: case KwItem::Number: case KwItem::Multiply:
            case KwItem::Divide: case KwItem::Plus: case KwItem::Minus: case KwItem::Power:
            case KwItem::Open:
                push(code);
                break;
            default:
                // A function follows its bracketed argument.
                output(code);
                break;
            }
        } else if (k == KwItem::Y || k == KwItem::Phi) {
            output(swapArguments ? KwItem::X : KwItem::Y);
        } else if (k == KwItem::Theta) {
            output(KwItem::X);
        } else {
            push(k);
        }
    }
    unwindToBracket();

    if (overrun || operandDepth(program) > kwProgramStackLimit) {
        qWarning("toPostfix: program of %d items needs more than %d stack slots, refused",
                 int(input.size()), kwProgramStackLimit);
        program.items.clear();
        program.setRefused(true);
        return false;
    }
    return true;
}

double factorial(int n)
{
    if (n < 0)
        return n;
    double product = 1.0;
    for (int i = 2; i <= n && product != std::numeric_limits<double>::infinity(); ++i)
        product *= i;
    return product;
}

double angleUnitFactor(int angleSystem)
{
    switch (angleSystem) {
    case 0:
        return 57.29577951;
    case 2:
        return 63.66197724;
    default:
        return 1.0;
    }
}

double evaluateProgram(const KwExecArray &program, double x, double y, double f,
                       const KwConstantSet *constants)
{
    if (program.isRefused())
        return kwUndefinedValue;

    // toPostfix refuses programs deeper than the limit, so these slots are never
    // overrun; slot 0 stays unused as in the operand stack of the record code.
    double stack[kwProgramStackLimit + 1];
    int n = 0;
    bool undefined = false;
    auto pop = [&]() { return n > 0 ? stack[n--] : 0.0; };
    auto push = [&](double v) { stack[++n] = v; };
    auto fail = [&](double marker) {
        undefined = true;
        push(marker);
    };

    const KwExec *item = program.items.constData();
    const KwExec *end = item + program.items.size();
    for (; item != end; ++item) {
        switch (item->kind) {
        case KwItem::End:
            item = end - 1;
            break;
        case KwItem::X: case KwItem::T: case KwItem::Theta:
            push(x);
            break;
        case KwItem::Y: case KwItem::Phi:
            push(y);
            break;
        case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC:
        case KwItem::ConstD: case KwItem::ConstM:
            if (constants)
                push(constantValue(constants, item->kind - KwItem::ConstA));
            break;
        case KwItem::ConstK:
            if (constants)
                push(constantValue(constants, 5));
            break;
        case KwItem::Number:
            push(item->value);
            break;
        case KwItem::Pi:
            push(kwPi);
            break;
        case KwItem::E:
            push(kwE);
            break;
        case KwItem::Multiply: {
            const double m = pop();
            const double o = pop();
            push(o * m);
            break;
        }
        case KwItem::Divide: {
            const double m = pop();
            const double o = pop();
            if (std::fabs(m) > 0.0 && m < 1000000000001.1)
                push(o / m);
            else
                fail(kwUndefinedValue);
            break;
        }
        case KwItem::Plus: {
            const double m = pop();
            const double o = pop();
            push(o + m);
            break;
        }
        case KwItem::Minus: {
            const double m = pop();
            const double o = pop();
            push(o - m);
            break;
        }
        case KwItem::Power: {
            const double m = pop();
            const double o = pop();
            push(power(o, m, undefined));
            break;
        }
        case KwItem::Sin: {
            const double l = pop();
            if (l == kwAbsentValue)
                fail(kwAbsentValue);
            else
                push(std::sin(f * l));
            break;
        }
        case KwItem::Cos: {
            const double l = pop();
            if (l == kwAbsentValue)
                fail(kwAbsentValue);
            else
                push(std::cos(f * l));
            break;
        }
        case KwItem::Tan: {
            const double l = pop();
            const double c = std::cos(f * l);
            if (l == kwAbsentValue || std::fabs(c) <= 1e-8)
                fail(kwAbsentValue);
            else
                push(std::sin(f * l) / c);
            break;
        }
        case KwItem::Asin: {
            const double l = pop();
            if (std::fabs(l) <= 1.0)
                push(std::asin(l) / f);
            else
                fail(kwAbsentValue);
            break;
        }
        case KwItem::Acos: {
            const double l = pop();
            if (std::fabs(l) <= 1.0)
                push(std::acos(l) / f);
            else
                fail(kwAbsentValue);
            break;
        }
        case KwItem::Atan:
            push(std::atan(pop()) / f);
            break;
        case KwItem::Abs:
            push(std::fabs(pop()));
            break;
        case KwItem::Gint:
            push(std::floor(pop()));
            break;
        case KwItem::Exp:
            push(std::exp(pop()));
            break;
        case KwItem::Ln: {
            const double l = pop();
            if (l > 0.0)
                push(std::log(l));
            else
                fail(kwUndefinedValue);
            break;
        }
        case KwItem::LogBase:
        case KwItem::Log: {
            const double l = pop();
            if (item->kind == KwItem::LogBase)
                pop();
            if (l > 0.0)
                push(std::log(l) / std::log(10.0));
            else
                fail(kwUndefinedValue);
            break;
        }
        case KwItem::Sqrt: {
            const double l = pop();
            if (l >= 0.0)
                push(std::sqrt(l));
            else
                fail(kwUndefinedValue);
            break;
        }
        case KwItem::Cosh: {
            const double l = pop();
            if (std::fabs(l) <= 200.0)
                push((std::exp(-l) + std::exp(l)) / 2.0);
            else
                fail(kwUndefinedValue);
            break;
        }
        case KwItem::Sinh: {
            const double l = pop();
            if (std::fabs(l) <= 200.0)
                push((std::exp(l) - std::exp(-l)) / 2.0);
            else
                fail(kwUndefinedValue);
            break;
        }
        case KwItem::Tanh: {
            const double l = pop();
            if (std::fabs(l) <= 200.0)
                push((std::exp(l) - std::exp(-l)) / (std::exp(l) + std::exp(-l)));
            else
                fail(kwAbsentValue);
            break;
        }
        case KwItem::Sec: {
            const double c = std::cos(f * pop());
            if (c == 0.0)
                fail(kwUndefinedValue);
            else
                push(1.0 / c);
            break;
        }
        case KwItem::Cosec: {
            const double s = std::sin(f * pop());
            if (s == 0.0)
                fail(kwUndefinedValue);
            else
                push(1.0 / s);
            break;
        }
        case KwItem::Cot: {
            const double l = pop();
            const double s = std::sin(f * l);
            if (std::fabs(s) <= 1e-8)
                fail(kwUndefinedValue);
            else
                push(std::cos(f * l) / s);
            break;
        }
        case KwItem::Normal: {
            const double l = pop();
            push(std::exp(-0.5 * l * l) / std::sqrt(6.283185307179586));
            break;
        }
        case KwItem::Sgn: {
            const double l = pop();
            push(l > 0.0 ? 1.0 : (l < 0.0 ? -1.0 : 0.0));
            break;
        }
        case KwItem::Factorial: {
            const double l = pop();
            if (l == kwAbsentValue) {
                fail(kwAbsentValue);
            } else if (std::isnan(l) || l >= 2147483648.0 || l <= -2147483649.0) {
                // Beyond a 32-bit integer there is no factorial to give.
                fail(kwUndefinedValue);
            } else {
                push(factorial(static_cast<int>(l)));
            }
            break;
        }
        case KwItem::Asec: {
            const double l = pop();
            if (std::fabs(l) >= 1.0)
                push(std::acos(1.0 / l) / f);
            else
                fail(kwAbsentValue);
            break;
        }
        case KwItem::Acosec: {
            const double l = pop();
            if (std::fabs(l) >= 1.0)
                push(std::asin(1.0 / l) / f);
            else
                fail(kwAbsentValue);
            break;
        }
        case KwItem::Acot: {
            const double l = pop();
            if (l > 0.0)
                push(std::atan(1.0 / l) / f);
            else if (l < 0.0)
                push((std::atan(1.0 / l) + kwPi) / f);
            else
                push(kwHalfPi / f);
            break;
        }
        default:
            break;
        }
    }
    const double result = pop();
    return undefined ? kwUndefinedValue : result;
}
