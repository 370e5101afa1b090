#include "graph/expression/kwexec.h"

#include "graph/expression/kwitemops.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwstacks.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"

#include <algorithm>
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
            // fraction with an odd denominator (and a magnitude the rule computes);
            // any other is undefined, so that the absent value never enters further
            // arithmetic as a number.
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
            if (c == kwAbsentValue)
                undefined = true;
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
    dropFastForm();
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
    dropFastForm();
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
    dropFastForm();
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
    dropFastForm();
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
    dropFastForm();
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
    program.dropFastForm();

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
    program.buildFastForm();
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

double radiansPerAngleUnit(int angleSystem)
{
    switch (angleSystem) {
    case 0:
        return kwPi / 180;
    case 2:
        return kwPi / 200;
    default:
        return 1.0;
    }
}

namespace {

// Effect of a one-operand item on its operand l; f converts angles to radians.
double unaryOp(int kind, double l, double f, bool &undefined)
{
    auto fail = [&](double marker) {
        undefined = true;
        return marker;
    };
    switch (kind) {
    case KwItem::Sin:
        return l == kwAbsentValue ? fail(kwAbsentValue) : std::sin(f * l);
    case KwItem::Cos:
        return l == kwAbsentValue ? fail(kwAbsentValue) : std::cos(f * l);
    case KwItem::Tan: {
        const double c = std::cos(f * l);
        if (l == kwAbsentValue || std::fabs(c) <= 1e-8)
            return fail(kwAbsentValue);
        return std::sin(f * l) / c;
    }
    case KwItem::Asin:
        return std::fabs(l) <= 1.0 ? std::asin(l) / f : fail(kwAbsentValue);
    case KwItem::Acos:
        return std::fabs(l) <= 1.0 ? std::acos(l) / f : fail(kwAbsentValue);
    case KwItem::Atan:
        return std::atan(l) / f;
    case KwItem::Abs:
        return std::fabs(l);
    case KwItem::Gint:
        return std::floor(l);
    case KwItem::Exp:
        return std::exp(l);
    case KwItem::Ln:
        return l > 0.0 ? std::log(l) : fail(emptyValue);
    case KwItem::Log:
        return l > 0.0 ? std::log(l) / std::log(10.0) : fail(emptyValue);
    case KwItem::Sqrt:
        return l >= 0.0 ? std::sqrt(l) : fail(emptyValue);
    case KwItem::Cosh:
        return std::fabs(l) <= 200.0 ? (std::exp(-l) + std::exp(l)) / 2.0 : fail(emptyValue);
    case KwItem::Sinh:
        return std::fabs(l) <= 200.0 ? (std::exp(l) - std::exp(-l)) / 2.0 : fail(emptyValue);
    case KwItem::Tanh:
        if (std::fabs(l) > 200.0)
            return fail(kwAbsentValue);
        return (std::exp(l) - std::exp(-l)) / (std::exp(l) + std::exp(-l));
    case KwItem::Sec: {
        const double c = std::cos(f * l);
        return c == 0.0 ? fail(emptyValue) : 1.0 / c;
    }
    case KwItem::Cosec: {
        const double sn = std::sin(f * l);
        return sn == 0.0 ? fail(emptyValue) : 1.0 / sn;
    }
    case KwItem::Cot: {
        const double sn = std::sin(f * l);
        return std::fabs(sn) <= 1e-8 ? fail(emptyValue) : std::cos(f * l) / sn;
    }
    case KwItem::Normal:
        return std::exp(-0.5 * l * l) / std::sqrt(6.283185307179586);
    case KwItem::Sgn:
        return l > 0.0 ? 1.0 : (l < 0.0 ? -1.0 : 0.0);
    case KwItem::Factorial:
        if (l == kwAbsentValue)
            return fail(kwAbsentValue);
        // Beyond a 32-bit integer there is no factorial to give.
        if (std::isnan(l) || l >= 2147483648.0 || l <= -2147483649.0)
            return fail(emptyValue);
        return factorial(static_cast<int>(l));
    case KwItem::Asec:
        return std::fabs(l) >= 1.0 ? std::acos(1.0 / l) / f : fail(kwAbsentValue);
    case KwItem::Acosec:
        return std::fabs(l) >= 1.0 ? std::asin(1.0 / l) / f : fail(kwAbsentValue);
    case KwItem::Acot:
        if (l > 0.0)
            return std::atan(1.0 / l) / f;
        if (l < 0.0)
            return (std::atan(1.0 / l) + kwPi) / f;
        return kwHalfPi / f;
    default:
        return l;
    }
}

// Effect of a two-operand item: o the left operand, m the right one. The logarithm with
// a base drops its first operand.
double binaryOp(int kind, double o, double m, bool &undefined)
{
    switch (kind) {
    case KwItem::Multiply:
        return o * m;
    case KwItem::Divide:
        if (std::fabs(m) > 0.0 && m < emptyValue)
            return o / m;
        undefined = true;
        return emptyValue;
    case KwItem::Plus:
        return o + m;
    case KwItem::Minus:
        return o - m;
    case KwItem::Power:
        return power(o, m, undefined);
    case KwItem::LogBase:
        if (m > 0.0)
            return std::log(m) / std::log(10.0);
        undefined = true;
        return emptyValue;
    default:
        return m;
    }
}

bool isUnary(int kind)
{
    const StackEffect e = stackEffect(kind);
    return e.pops == 1 && e.pushes == 1;
}

bool isBinary(int kind)
{
    const StackEffect e = stackEffect(kind);
    return e.pops == 2 && e.pushes == 1;
}

// Codes of the evaluator's own form of a postfix program. Values are kept in an
// accumulator (the top) above a stack of the rest. An operand that is a number, x or x^2
// is folded into the operator that takes it ("...Number", "...X", "Reverse..." when it is
// the left operand), and operations on numbers alone are done when the form is made.
enum FastCode : int {
    PushX,
    PushY,
    PushNumber,
    PushXSquare,
    PushScaledX, // value times x
    PushConstant, // kind: the constant's item code
    Add,
    Subtract,
    Multiply,
    Binary, // kind: any other two-operand item
    AddNumber,
    SubtractNumber,
    MultiplyNumber,
    DivideNumber,
    BinaryNumber,
    ReverseSubtractNumber,
    ReverseBinaryNumber,
    AddX,
    SubtractX,
    MultiplyX,
    BinaryX,
    ReverseSubtractX,
    ReverseBinaryX,
    AddXSquare,
    SubtractXSquare,
    MultiplyXSquare,
    Square,
    Cube,
    Sine,
    Cosine,
    SquareRoot,
    Exponential,
    Absolute,
    Floor,
    Unary, // kind: any other one-operand item
    // Cube to Unary of x itself, in their order: the x pushed and the operation done.
    CubeX,
    SineX,
    CosineX,
    SquareRootX,
    ExponentialX,
    AbsoluteX,
    FloorX,
    UnaryX,
    // Two steps in one, where a push of x, a number or value times x is followed by the
    // step that takes it (see fusePairs): x + value, x - value, value + x, value - x,
    // value + x^2, value - x^2, value * x^2, and the value below plus, minus or times
    // value * x.
    PushXPlusNumber,
    PushXMinusNumber,
    PushNumberPlusX,
    PushNumberMinusX,
    PushNumberPlusXSquare,
    PushNumberMinusXSquare,
    PushScaledXSquare,
    AddScaledX,
    SubtractScaledX,
    MultiplyScaledX,
    Finish, // closes every folded form: the row evaluator stops at it
};

// The code that does op's operation on x itself, for Cube to Unary.
FastCode ofX(FastCode op)
{
    return FastCode(op - Cube + CubeX);
}
bool isOfX(int code)
{
    return code >= CubeX && code <= UnaryX;
}

FastCode specialUnary(int kind)
{
    switch (kind) {
    case KwItem::Sin: return Sine;
    case KwItem::Cos: return Cosine;
    case KwItem::Sqrt: return SquareRoot;
    case KwItem::Exp: return Exponential;
    case KwItem::Abs: return Absolute;
    case KwItem::Gint: return Floor;
    default: return Unary;
    }
}

// Joins each push that the next step takes straight from the accumulator into one step
// computing the same operations in the same order, so one dispatch does both.
void fusePairs(QVector<KwExecArray::FastOp> &code)
{
    QVector<KwExecArray::FastOp> fused;
    fused.reserve(code.size());
    for (int i = 0; i < code.size(); ++i) {
        const KwExecArray::FastOp &op = code.at(i);
        const int next = i + 1 < code.size() ? code.at(i + 1).code : Finish;
        int joined = -1;
        if (op.code == PushX && next == AddNumber)
            joined = PushXPlusNumber;
        else if (op.code == PushX && next == SubtractNumber)
            joined = PushXMinusNumber;
        else if (op.code == PushNumber && next == AddX)
            joined = PushNumberPlusX;
        else if (op.code == PushNumber && next == SubtractX)
            joined = PushNumberMinusX;
        else if (op.code == PushNumber && next == MultiplyX)
            joined = PushScaledX;
        else if (op.code == PushNumber && next == AddXSquare)
            joined = PushNumberPlusXSquare;
        else if (op.code == PushNumber && next == SubtractXSquare)
            joined = PushNumberMinusXSquare;
        else if (op.code == PushNumber && next == MultiplyXSquare)
            joined = PushScaledXSquare;
        else if (op.code == PushScaledX && next == Add)
            joined = AddScaledX;
        else if (op.code == PushScaledX && next == Subtract)
            joined = SubtractScaledX;
        else if (op.code == PushScaledX && next == Multiply)
            joined = MultiplyScaledX;
        if (joined < 0) {
            fused.append(op);
            continue;
        }
        // The number is the first step's, or the second's where the first pushes x.
        const KwExecArray::FastOp &second = code.at(i + 1);
        fused.append({joined, second.kind, op.code == PushX ? second.value : op.value});
        ++i;
    }
    code = fused;
}

} // namespace

// The point evaluator runs the folded form as a chain of steps: each step is a function
// that ends by jumping to the next step's function, so that the accumulator, x and the
// stack top stay in registers and a step saves nothing unless it calls the maths library.
// The jump is a tail call: clang is told it must be one, GCC makes it one from -O2 (and
// with -foptimize-sibling-calls, which kwexec.cpp is built with), so a chain of any
// length runs in one frame (a test runs a long one on a small stack). A step that finds
// its result undefined returns emptyValue at once: nothing after it could give anything
// else.
using ChainStep = KwExecArray::ChainStep;

// What a chain needs besides its registers, and where a step that calls the maths
// library keeps its own across the call (the step after it, sp, x).
struct KwExecArray::ChainContext
{
    double y;
    double angleFactor;
    const KwConstantSet *constants;
    const ChainStep *next;
    double *sp;
    double x;
};

namespace {

using ChainContext = KwExecArray::ChainContext;

#if defined(__clang__)
#define KW_TAIL [[clang::musttail]]
#else
#define KW_TAIL
#endif
// sp points above the stack's top value; the value under the accumulator is sp[-1]. Each
// step comes in two forms: one that goes on to the next step and one, for the last step
// of a chain, that returns its value.
#define KW_STEP(name) \
    template<bool last> \
    double step##name(const ChainStep *op, double *sp, double acc, double x, ChainContext *c)
#define KW_STEP_FOR(isa, name) \
    template<bool last> \
    [[gnu::target(isa)]] double step##name(const ChainStep *op, double *sp, double acc, double x, \
                                             ChainContext *c)
// The next step is entered through the advanced step pointer itself (an add and a jump
// through memory, where the compiler would otherwise keep the old pointer and load the
// next function first: four instructions). The empty asm statements fix that order: the
// value is computed from the old pointer, then the pointer moves.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KW_ADVANCE(next, value) \
    do { \
        asm("" : "+x"(value)); \
        ++(next); \
        asm("" : "+r"(next)); \
    } while (0)
#else
#define KW_ADVANCE(next, value) ++(next)
#endif
#define KW_ON(stack, value) \
    do { \
        double kwValue = (value); \
        if constexpr (last) { \
            return kwValue; \
        } else { \
            KW_ADVANCE(op, kwValue); \
            KW_TAIL return op->run(op, (stack), kwValue, x, c); \
        } \
    } while (0)
// The same after a call: the step's registers are kept in the context across it. The
// empty asm statement makes the compiler read them back from there rather than keep
// copies of its own in saved registers, which would cost more.
#if defined(__GNUC__) || defined(__clang__)
#define KW_READ_BACK() asm volatile("" ::: "memory")
#else
#define KW_READ_BACK()
#endif
#define KW_CALL_ON(value) \
    do { \
        if constexpr (last) { \
            return (value); \
        } else { \
            c->next = op + 1; \
            c->sp = sp; \
            c->x = x; \
            const double kwValue = (value); \
            KW_READ_BACK(); \
            KW_TAIL return c->next->run(c->next, c->sp, kwValue, c->x, c); \
        } \
    } while (0)

// A one- or two-operand item's value and whether it is undefined, returned together so
// that the steps calling them hold no addressable local (which would keep the compiler
// from jumping on to the next step).
struct Outcome
{
    double value;
    bool undefined;
};

[[gnu::noinline]] Outcome unaryOutcome(int kind, double l, double f)
{
    bool undefined = false;
    const double v = unaryOp(kind, l, f, undefined);
    return {v, undefined};
}

[[gnu::noinline]] Outcome binaryOutcome(int kind, double o, double m)
{
    bool undefined = false;
    const double v = binaryOp(kind, o, m, undefined);
    return {v, undefined};
}

KW_STEP(PushX)
{
    *sp = acc;
    KW_ON(sp + 1, x);
}
KW_STEP(PushY)
{
    *sp = acc;
    KW_ON(sp + 1, c->y);
}
KW_STEP(PushNumber)
{
    *sp = acc;
    KW_ON(sp + 1, op->value);
}
KW_STEP(PushXSquare)
{
    *sp = acc;
    KW_ON(sp + 1, x * x);
}
KW_STEP(PushScaledX)
{
    *sp = acc;
    KW_ON(sp + 1, op->value * x);
}
KW_STEP(PushConstant)
{
    *sp = acc;
    const double v = constantValue(c->constants, op->kind == KwItem::ConstK ? 5 : op->kind - KwItem::ConstA);
    KW_ON(sp + 1, v);
}
KW_STEP(Add)
{
    KW_ON(sp - 1, sp[-1] + acc);
}
KW_STEP(Subtract)
{
    KW_ON(sp - 1, sp[-1] - acc);
}
KW_STEP(Multiply)
{
    KW_ON(sp - 1, sp[-1] * acc);
}
KW_STEP(Binary)
{
    const Outcome r = binaryOutcome(op->kind, sp[-1], acc);
    if (r.undefined)
        return emptyValue;
    KW_ON(sp - 1, r.value);
}
KW_STEP(AddNumber)
{
    KW_ON(sp, acc + op->value);
}
KW_STEP(SubtractNumber)
{
    KW_ON(sp, acc - op->value);
}
KW_STEP(MultiplyNumber)
{
    KW_ON(sp, acc * op->value);
}
KW_STEP(DivideNumber)
{
    KW_ON(sp, acc / op->value);
}
KW_STEP(BinaryNumber)
{
    const Outcome r = binaryOutcome(op->kind, acc, op->value);
    if (r.undefined)
        return emptyValue;
    KW_ON(sp, r.value);
}
KW_STEP(ReverseSubtractNumber)
{
    KW_ON(sp, op->value - acc);
}
KW_STEP(ReverseBinaryNumber)
{
    const Outcome r = binaryOutcome(op->kind, op->value, acc);
    if (r.undefined)
        return emptyValue;
    KW_ON(sp, r.value);
}
KW_STEP(AddX)
{
    KW_ON(sp, acc + x);
}
KW_STEP(SubtractX)
{
    KW_ON(sp, acc - x);
}
KW_STEP(MultiplyX)
{
    KW_ON(sp, acc * x);
}
KW_STEP(BinaryX)
{
    const Outcome r = binaryOutcome(op->kind, acc, x);
    if (r.undefined)
        return emptyValue;
    KW_ON(sp, r.value);
}
KW_STEP(ReverseSubtractX)
{
    KW_ON(sp, x - acc);
}
KW_STEP(ReverseBinaryX)
{
    const Outcome r = binaryOutcome(op->kind, x, acc);
    if (r.undefined)
        return emptyValue;
    KW_ON(sp, r.value);
}
KW_STEP(AddXSquare)
{
    KW_ON(sp, acc + x * x);
}
KW_STEP(SubtractXSquare)
{
    KW_ON(sp, acc - x * x);
}
KW_STEP(MultiplyXSquare)
{
    KW_ON(sp, acc * (x * x));
}
KW_STEP(Square)
{
    KW_ON(sp, acc * acc);
}
// As the power rule computes t^3: the cube of either zero is +0 (a cube that underflows
// keeps its sign).
KW_STEP(Cube)
{
    KW_ON(sp, acc == 0.0 ? 0.0 : acc * (acc * acc));
}
KW_STEP(Sine)
{
    if (acc == kwAbsentValue)
        return emptyValue;
    KW_CALL_ON(std::sin(c->angleFactor * acc));
}
KW_STEP(Cosine)
{
    if (acc == kwAbsentValue)
        return emptyValue;
    KW_CALL_ON(std::cos(c->angleFactor * acc));
}
KW_STEP(SquareRoot)
{
    if (!(acc >= 0.0))
        return emptyValue;
    KW_ON(sp, std::sqrt(acc));
}
KW_STEP(Exponential)
{
    KW_CALL_ON(std::exp(acc));
}
KW_STEP(Absolute)
{
    KW_ON(sp, std::fabs(acc));
}
KW_STEP(Floor)
{
    KW_ON(sp, std::floor(acc));
}
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Floor in one instruction where the processor has SSE4.1's rounding (the same value as
// floor for every argument); chosen when the chain is made.
#define KW_HAVE_ROUNDING_FLOOR
KW_STEP_FOR("sse4.1", RoundingFloor)
{
    KW_ON(sp, __builtin_floor(acc));
}
KW_STEP_FOR("sse4.1", RoundingFloorX)
{
    *sp = acc;
    KW_ON(sp + 1, __builtin_floor(x));
}
#endif
KW_STEP(Unary)
{
    const Outcome r = unaryOutcome(op->kind, acc, c->angleFactor);
    if (r.undefined)
        return emptyValue;
    KW_ON(sp, r.value);
}
// Cube to Unary of x itself: the accumulator goes onto the stack, x takes its place.
#define KW_OF_X(name) \
    KW_STEP(name##X) \
    { \
        *sp = acc; \
        KW_TAIL return step##name<last>(op, sp + 1, x, x, c); \
    }
KW_OF_X(Cube)
KW_OF_X(Sine)
KW_OF_X(Cosine)
KW_OF_X(SquareRoot)
KW_OF_X(Exponential)
KW_OF_X(Absolute)
KW_OF_X(Floor)
KW_OF_X(Unary)
#undef KW_OF_X
KW_STEP(PushXPlusNumber)
{
    *sp = acc;
    KW_ON(sp + 1, x + op->value);
}
KW_STEP(PushXMinusNumber)
{
    *sp = acc;
    KW_ON(sp + 1, x - op->value);
}
KW_STEP(PushNumberPlusX)
{
    *sp = acc;
    KW_ON(sp + 1, op->value + x);
}
KW_STEP(PushNumberMinusX)
{
    *sp = acc;
    KW_ON(sp + 1, op->value - x);
}
KW_STEP(PushNumberPlusXSquare)
{
    *sp = acc;
    KW_ON(sp + 1, op->value + x * x);
}
KW_STEP(PushNumberMinusXSquare)
{
    *sp = acc;
    KW_ON(sp + 1, op->value - x * x);
}
KW_STEP(PushScaledXSquare)
{
    *sp = acc;
    KW_ON(sp + 1, op->value * (x * x));
}
KW_STEP(AddScaledX)
{
    KW_ON(sp, acc + op->value * x);
}
KW_STEP(SubtractScaledX)
{
    KW_ON(sp, acc - op->value * x);
}
KW_STEP(MultiplyScaledX)
{
    KW_ON(sp, acc * (op->value * x));
}
// a + b and a * b where, of two NaNs, a is the one kept, as the processor does with a as
// the operand it writes: the separate steps for plus and times leave the right operand's
// NaN, and the compiler, free to swap the operands, would not always.
inline double plusKeepingFirst(double a, double b)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    asm("addsd %1, %0" : "+x"(a) : "x"(b));
    return a;
#else
    return a + b;
#endif
}
inline double timesKeepingFirst(double a, double b)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    asm("mulsd %1, %0" : "+x"(a) : "x"(b));
    return a;
#else
    return a * b;
#endif
}
// An operation of x (Cube to Floor) and the plus, minus or times that takes it as its
// right operand, in one step of the chain alone: the accumulator stays where it is
// instead of going onto the stack and back. The row form runs the two steps as they are.
#define KW_RIGHT_OF_X(name, check, value) \
    KW_STEP(Add##name##X) \
    { \
        check; \
        KW_ON(sp, plusKeepingFirst((value), acc)); \
    } \
    KW_STEP(Subtract##name##X) \
    { \
        check; \
        KW_ON(sp, acc - (value)); \
    } \
    KW_STEP(Multiply##name##X) \
    { \
        check; \
        KW_ON(sp, timesKeepingFirst((value), acc)); \
    }
KW_RIGHT_OF_X(Cube, (void)0, x == 0.0 ? 0.0 : x * (x * x))
KW_RIGHT_OF_X(SquareRoot, if (!(x >= 0.0)) return emptyValue, std::sqrt(x))
KW_RIGHT_OF_X(Absolute, (void)0, std::fabs(x))
KW_RIGHT_OF_X(Floor, (void)0, std::floor(x))
#undef KW_RIGHT_OF_X
#if defined(KW_HAVE_ROUNDING_FLOOR)
KW_STEP_FOR("sse4.1", AddRoundingFloorX)
{
    KW_ON(sp, plusKeepingFirst(__builtin_floor(x), acc));
}
KW_STEP_FOR("sse4.1", SubtractRoundingFloorX)
{
    KW_ON(sp, acc - __builtin_floor(x));
}
KW_STEP_FOR("sse4.1", MultiplyRoundingFloorX)
{
    KW_ON(sp, timesKeepingFirst(__builtin_floor(x), acc));
}
#endif
#undef KW_CALL_ON
#undef KW_ADVANCE
#undef KW_READ_BACK
#undef KW_ON
#undef KW_STEP_FOR
#undef KW_STEP
#undef KW_TAIL

// Each FastCode's step up to Finish, in the order of FastCode.
#define KW_CHAIN_STEPS(form) \
    form(PushX) form(PushY) form(PushNumber) form(PushXSquare) form(PushScaledX) form(PushConstant) \
    form(Add) form(Subtract) form(Multiply) form(Binary) \
    form(AddNumber) form(SubtractNumber) form(MultiplyNumber) form(DivideNumber) form(BinaryNumber) \
    form(ReverseSubtractNumber) form(ReverseBinaryNumber) \
    form(AddX) form(SubtractX) form(MultiplyX) form(BinaryX) form(ReverseSubtractX) form(ReverseBinaryX) \
    form(AddXSquare) form(SubtractXSquare) form(MultiplyXSquare) \
    form(Square) form(Cube) form(Sine) form(Cosine) form(SquareRoot) form(Exponential) form(Absolute) \
    form(Floor) form(Unary) \
    form(CubeX) form(SineX) form(CosineX) form(SquareRootX) form(ExponentialX) form(AbsoluteX) \
    form(FloorX) form(UnaryX) \
    form(PushXPlusNumber) form(PushXMinusNumber) form(PushNumberPlusX) form(PushNumberMinusX) \
    form(PushNumberPlusXSquare) form(PushNumberMinusXSquare) form(PushScaledXSquare) \
    form(AddScaledX) form(SubtractScaledX) form(MultiplyScaledX)
#define KW_GOING_ON(name) step##name<false>,
#define KW_RETURNING(name) step##name<true>,
const KwExecArray::ChainFunction goingOnSteps[] = {KW_CHAIN_STEPS(KW_GOING_ON)};
const KwExecArray::ChainFunction returningSteps[] = {KW_CHAIN_STEPS(KW_RETURNING)};
#undef KW_RETURNING
#undef KW_GOING_ON
#undef KW_CHAIN_STEPS
static_assert(sizeof(goingOnSteps) / sizeof(goingOnSteps[0]) == Finish, "one step per code");

#if defined(KW_HAVE_ROUNDING_FLOOR)
bool hasRoundingFloor()
{
    static const bool rounding = __builtin_cpu_supports("sse4.1");
    return rounding;
}
#endif

// The step that runs op (the returning form for a chain's last step): the table's, or
// where the processor offers a shorter form, that.
KwExecArray::ChainFunction chainStep(int code, bool last)
{
#if defined(KW_HAVE_ROUNDING_FLOOR)
    const bool rounding = hasRoundingFloor();
    if (rounding && code == Floor)
        return last ? stepRoundingFloor<true> : stepRoundingFloor<false>;
    if (rounding && code == FloorX)
        return last ? stepRoundingFloorX<true> : stepRoundingFloorX<false>;
#endif
    return last ? returningSteps[code] : goingOnSteps[code];
}

struct RightOfXRow
{
    int ofX;
    int then;
    KwExecArray::ChainFunction goingOn;
    KwExecArray::ChainFunction returning;
};

#define KW_RIGHT_OF_X_ROWS(code, name) \
    {code, Add, stepAdd##name##X<false>, stepAdd##name##X<true>}, \
    {code, Subtract, stepSubtract##name##X<false>, stepSubtract##name##X<true>}, \
    {code, Multiply, stepMultiply##name##X<false>, stepMultiply##name##X<true>},
const RightOfXRow rightOfXSteps[] = {
    KW_RIGHT_OF_X_ROWS(CubeX, Cube)
    KW_RIGHT_OF_X_ROWS(SquareRootX, SquareRoot)
    KW_RIGHT_OF_X_ROWS(AbsoluteX, Absolute)
    KW_RIGHT_OF_X_ROWS(FloorX, Floor)
};
#if defined(KW_HAVE_ROUNDING_FLOOR)
const RightOfXRow roundingRightOfXSteps[] = {KW_RIGHT_OF_X_ROWS(FloorX, RoundingFloor)};
#endif
#undef KW_RIGHT_OF_X_ROWS

// The one step for an operation of x (ofX) followed by the step then, which takes it as
// its right operand; null where there is none.
KwExecArray::ChainFunction rightOfXStep(int ofX, int then, bool last)
{
#if defined(KW_HAVE_ROUNDING_FLOOR)
    if (ofX == FloorX && hasRoundingFloor()) {
        for (const RightOfXRow &row : roundingRightOfXSteps) {
            if (row.then == then)
                return last ? row.returning : row.goingOn;
        }
        return nullptr;
    }
#endif
    for (const RightOfXRow &row : rightOfXSteps) {
        if (row.ofX == ofX && row.then == then)
            return last ? row.returning : row.goingOn;
    }
    return nullptr;
}

} // namespace

void KwExecArray::buildFastForm()
{
    dropFastForm();
    m_usesConstants = false;
    QVector<FastOp> code;
    code.reserve(items.size());
    // For each value on the stack, the index of the first op that computes it.
    int starts[kwProgramStackLimit + 1];
    int depth = 0;
    int deepest = 0;
    // Whether stack value entry (of top entry) is computed by one op of that code.
    auto singleOp = [&](int entry, int top, int fastCode) {
        const int first = starts[entry];
        const int next = entry < top ? starts[entry + 1] : code.size();
        return next == first + 1 && code.at(first).code == fastCode;
    };
    for (const KwExec &item : qAsConst(items)) {
        const int k = item.kind;
        const StackEffect e = stackEffect(k);
        if (e.pops == 0 && e.pushes == 0)
            continue;
        if (depth < e.pops)
            return; // pops from an empty stack: the plain evaluator keeps its 0 rule
        if (e.pops == 0) {
            starts[depth++] = code.size();
            deepest = std::max(deepest, depth);
            if (k == KwItem::Number)
                code.append({PushNumber, k, item.value});
            else if (k == KwItem::Pi)
                code.append({PushNumber, k, kwPi});
            else if (k == KwItem::E)
                code.append({PushNumber, k, kwE});
            else if (k == KwItem::Y || k == KwItem::Phi)
                code.append({PushY, k, 0.0});
            else if (k == KwItem::X || k == KwItem::T || k == KwItem::Theta)
                code.append({PushX, k, 0.0});
            else {
                code.append({PushConstant, k, 0.0});
                m_usesConstants = true;
            }
            continue;
        }
        if (e.pops == 1) {
            if (singleOp(depth - 1, depth - 1, PushNumber)) {
                bool undefined = false;
                const double v = unaryOp(k, code.constLast().value, 1.0, undefined);
                // Angles depend on the plane's unit, known only when evaluating.
                const bool angle = k != KwItem::Abs && k != KwItem::Gint && k != KwItem::Exp
                    && k != KwItem::Ln && k != KwItem::Log && k != KwItem::Sqrt && k != KwItem::Cosh
                    && k != KwItem::Sinh && k != KwItem::Tanh && k != KwItem::Normal
                    && k != KwItem::Sgn && k != KwItem::Factorial;
                if (!undefined && !angle) {
                    code.last().value = v;
                    continue;
                }
            }
            if (singleOp(depth - 1, depth - 1, PushX))
                code.last() = {ofX(specialUnary(k)), k, 0.0};
            else
                code.append({specialUnary(k), k, 0.0});
            continue;
        }

        // Two operands: the left one from starts[depth - 2], the right one after it.
        const int left = depth - 2;
        const int right = depth - 1;
        auto single = [&](int entry, int fastCode) { return singleOp(entry, right, fastCode); };
        --depth;
        if (single(left, PushNumber) && single(right, PushNumber)) {
            bool undefined = false;
            const double v = binaryOp(k, code.at(code.size() - 2).value, code.constLast().value, undefined);
            if (!undefined) {
                code.removeLast();
                code.last().value = v;
                continue;
            }
        }
        if (single(right, PushNumber)) {
            const double v = code.constLast().value;
            code.removeLast();
            if (k == KwItem::Power && (v == 2.0 || v == 3.0) && single(left, PushX)) {
                code.last() = {v == 2.0 ? PushXSquare : CubeX, k, v};
                continue;
            }
            switch (k) {
            case KwItem::Plus: code.append({AddNumber, k, v}); break;
            case KwItem::Minus: code.append({SubtractNumber, k, v}); break;
            case KwItem::Multiply: code.append({MultiplyNumber, k, v}); break;
            case KwItem::Divide:
                if (std::fabs(v) > 0.0 && v < emptyValue)
                    code.append({DivideNumber, k, v});
                else
                    code.append({BinaryNumber, k, v});
                break;
            case KwItem::Power:
                // t^2 and t^3 as the power rule computes them, signs included.
                code.append({v == 2.0 ? Square : (v == 3.0 ? Cube : BinaryNumber), k, v});
                break;
            default: code.append({BinaryNumber, k, v}); break;
            }
            continue;
        }
        const bool rightX = single(right, PushX);
        const bool rightXSquare = single(right, PushXSquare);
        if (rightX && k == KwItem::Multiply && single(left, PushNumber)) {
            code.removeLast();
            code.last().code = PushScaledX;
            continue;
        }
        if (rightX || rightXSquare) {
            code.removeLast();
            switch (k) {
            case KwItem::Plus: code.append({rightX ? AddX : AddXSquare, k, 0.0}); break;
            case KwItem::Minus: code.append({rightX ? SubtractX : SubtractXSquare, k, 0.0}); break;
            case KwItem::Multiply: code.append({rightX ? MultiplyX : MultiplyXSquare, k, 0.0}); break;
            default:
                if (rightX) {
                    code.append({BinaryX, k, 0.0});
                } else {
                    code.append({PushXSquare, k, 0.0});
                    code.append({Binary, k, 0.0});
                }
                break;
            }
            continue;
        }
        const bool leftNumber = single(left, PushNumber);
        if (leftNumber || single(left, PushX)) {
            // The right operand's ops then compute straight into the accumulator.
            const double v = code.at(starts[left]).value;
            code.remove(starts[left]);
            FastCode fused;
            switch (k) {
            case KwItem::Plus: fused = leftNumber ? AddNumber : AddX; break;
            case KwItem::Multiply: fused = leftNumber ? MultiplyNumber : MultiplyX; break;
            case KwItem::Minus: fused = leftNumber ? ReverseSubtractNumber : ReverseSubtractX; break;
            default: fused = leftNumber ? ReverseBinaryNumber : ReverseBinaryX; break;
            }
            code.append({fused, k, v});
            continue;
        }
        switch (k) {
        case KwItem::Plus: code.append({Add, k, 0.0}); break;
        case KwItem::Minus: code.append({Subtract, k, 0.0}); break;
        case KwItem::Multiply: code.append({Multiply, k, 0.0}); break;
        default: code.append({Binary, k, 0.0}); break;
        }
    }
    if (depth == 0)
        return;
    fusePairs(code);
    QVector<ChainStep> chain;
    chain.reserve(code.size());
    for (int i = 0; i < code.size(); ++i) {
        const FastOp &op = code.at(i);
        const int last = code.size() - 1;
        if (i < last) {
            if (const ChainFunction joined = rightOfXStep(op.code, code.at(i + 1).code, i + 1 == last)) {
                chain.append({joined, op.kind, op.value});
                ++i;
                continue;
            }
        }
        chain.append({chainStep(op.code, i == last), op.kind, op.value});
    }
    code.append({Finish, KwItem::End, 0.0});
    m_fast = code;
    m_chain = chain;
    m_entry = m_chain.constData();
    m_fastItems = items;
    m_fastDepth = deepest;
}

namespace {

// The plain stack machine, for programs whose operators find too few operands (a missing
// operand pops as 0). Apart, so that the chain's calls need none of its frame.
[[gnu::noinline]] double evaluatePlain(const KwExecArray &program, double x, double y, double f,
                                       const KwConstantSet *constants)
{
    // Slot 0 stays empty.
    double stack[kwProgramStackLimit + 1];
    int n = 0;
    bool undefined = false;
    auto pop = [&]() { return n > 0 ? stack[n--] : 0.0; };
    auto push = [&](double v) { stack[++n] = v; };

    for (const KwExec &item : program.items) {
        const int k = item.kind;
        if (k == KwItem::End)
            break;
        switch (k) {
        case KwItem::X: case KwItem::T: case KwItem::Theta:
            push(x);
            break;
        case KwItem::Y: case KwItem::Phi:
            push(y);
            break;
        case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC:
        case KwItem::ConstD: case KwItem::ConstM: case KwItem::ConstK:
            if (constants)
                push(constantValue(constants, k == KwItem::ConstK ? 5 : k - KwItem::ConstA));
            break;
        case KwItem::Number:
            push(item.value);
            break;
        case KwItem::Pi:
            push(kwPi);
            break;
        case KwItem::E:
            push(kwE);
            break;
        default:
            if (isBinary(k)) {
                const double m = pop();
                const double o = pop();
                push(binaryOp(k, o, m, undefined));
            } else if (isUnary(k)) {
                push(unaryOp(k, pop(), f, undefined));
            }
            break;
        }
    }
    const double result = pop();
    return undefined ? emptyValue : result;
}

} // namespace

int KwItemOps::operandCount(int kind)
{
    return isBinary(kind) ? 2 : (isUnary(kind) ? 1 : 0);
}

double KwItemOps::unary(int kind, double operand, double angleFactor, bool &undefined)
{
    return unaryOp(kind, operand, angleFactor, undefined);
}

double KwItemOps::binary(int kind, double o, double m, bool &undefined)
{
    return binaryOp(kind, o, m, undefined);
}

double KwItemOps::constantValue(const KwConstantSet *constants, int kind)
{
    switch (kind) {
    case KwItem::Pi:
        return kwPi;
    case KwItem::E:
        return kwE;
    case KwItem::ConstA: case KwItem::ConstB: case KwItem::ConstC:
    case KwItem::ConstD: case KwItem::ConstM: case KwItem::ConstK:
        return constants ? ::constantValue(constants, kind == KwItem::ConstK ? 5 : kind - KwItem::ConstA) : 0.0;
    default:
        return 0.0;
    }
}

double evaluateProgram(const KwExecArray &program, double x, double y, double f,
                       const KwConstantSet *constants)
{
    // Without a set constants push nothing, which only the plain machine follows. A
    // refused program has no folded form.
    if (program.hasFastForm() && (!program.m_usesConstants || constants)) {
        // At most kwProgramStackLimit values are ever held (toPostfix refuses deeper
        // programs), the accumulator included; the first step stacks the initial 0.
        double stack[kwProgramStackLimit + 1];
        // Only what the chain reads before writing it.
        ChainContext context;
        context.y = y;
        context.angleFactor = f;
        context.constants = constants;
        const ChainStep *first = program.m_entry;
        return first->run(first, stack, 0.0, x, &context);
    }
    if (program.isRefused())
        return emptyValue;
    return evaluatePlain(program, x, y, f, constants);
}

namespace {

// Lanes of one block of a row, and the deepest folded program a block runs: its stack of
// rows lives on the C++ stack (32 x 128 doubles). Deeper programs run point by point.
// Every step runs over a whole block, so the loops have a fixed length the compiler can
// vectorise; a short last block is padded with copies of its last argument.
constexpr int rowWidth = 128;
constexpr int rowStackLimit = 32;

using Row = double[rowWidth];

// The folded program over one block, step for step what the chain does for one point.
// The accumulator of the point form is the top row here, and the rows below it are the
// stack, so a push costs no copy.
void evaluateFastRow(const KwExecArray::FastOp *op, const KwExecArray::FastOp *const end,
                     const double *x, const double *yRow, double yFixed,
                     double *out, double f, const KwConstantSet *constants)
{
    Row rows[rowStackLimit];
    unsigned char undefined[rowWidth];
    for (int i = 0; i < rowWidth; ++i)
        undefined[i] = 0;
    int top = -1;
    for (; op != end; ++op) {
        const int kind = op->kind;
        const double v = op->value;
        int code = op->code;
        if (isOfX(code)) {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = x[i];
            code = code - CubeX + Cube;
        }
        switch (code) {
        case PushX: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = x[i];
            break;
        }
        case PushY: {
            double *r = rows[++top];
            if (yRow) {
                for (int i = 0; i < rowWidth; ++i)
                    r[i] = yRow[i];
            } else {
                for (int i = 0; i < rowWidth; ++i)
                    r[i] = yFixed;
            }
            break;
        }
        case PushNumber: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = v;
            break;
        }
        case PushXSquare: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = x[i] * x[i];
            break;
        }
        case PushScaledX: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = v * x[i];
            break;
        }
        case PushConstant: {
            double *r = rows[++top];
            const double c = constantValue(constants, kind == KwItem::ConstK ? 5 : kind - KwItem::ConstA);
            for (int i = 0; i < rowWidth; ++i)
                r[i] = c;
            break;
        }
        case Add: {
            double *l = rows[top - 1];
            const double *r = rows[top--];
            for (int i = 0; i < rowWidth; ++i)
                l[i] = l[i] + r[i];
            break;
        }
        case Subtract: {
            double *l = rows[top - 1];
            const double *r = rows[top--];
            for (int i = 0; i < rowWidth; ++i)
                l[i] = l[i] - r[i];
            break;
        }
        case Multiply: {
            double *l = rows[top - 1];
            const double *r = rows[top--];
            for (int i = 0; i < rowWidth; ++i)
                l[i] = l[i] * r[i];
            break;
        }
        case Binary: {
            double *l = rows[top - 1];
            const double *r = rows[top--];
            for (int i = 0; i < rowWidth; ++i) {
                bool u = false;
                l[i] = binaryOp(kind, l[i], r[i], u);
                undefined[i] |= u;
            }
            break;
        }
        case AddNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] += v;
            break;
        }
        case SubtractNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] -= v;
            break;
        }
        case MultiplyNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] *= v;
            break;
        }
        case DivideNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] /= v;
            break;
        }
        case BinaryNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i) {
                bool u = false;
                a[i] = binaryOp(kind, a[i], v, u);
                undefined[i] |= u;
            }
            break;
        }
        case ReverseSubtractNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] = v - a[i];
            break;
        }
        case ReverseBinaryNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i) {
                bool u = false;
                a[i] = binaryOp(kind, v, a[i], u);
                undefined[i] |= u;
            }
            break;
        }
        case AddX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] += x[i];
            break;
        }
        case SubtractX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] -= x[i];
            break;
        }
        case MultiplyX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] *= x[i];
            break;
        }
        case BinaryX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i) {
                bool u = false;
                a[i] = binaryOp(kind, a[i], x[i], u);
                undefined[i] |= u;
            }
            break;
        }
        case ReverseSubtractX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] = x[i] - a[i];
            break;
        }
        case ReverseBinaryX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i) {
                bool u = false;
                a[i] = binaryOp(kind, x[i], a[i], u);
                undefined[i] |= u;
            }
            break;
        }
        case AddXSquare: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] += x[i] * x[i];
            break;
        }
        case SubtractXSquare: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] -= x[i] * x[i];
            break;
        }
        case MultiplyXSquare: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] *= x[i] * x[i];
            break;
        }
        case PushXPlusNumber: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = x[i] + v;
            break;
        }
        case PushXMinusNumber: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = x[i] - v;
            break;
        }
        case PushNumberPlusX: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = v + x[i];
            break;
        }
        case PushNumberMinusX: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = v - x[i];
            break;
        }
        case PushNumberPlusXSquare: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = v + x[i] * x[i];
            break;
        }
        case PushNumberMinusXSquare: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = v - x[i] * x[i];
            break;
        }
        case PushScaledXSquare: {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = v * (x[i] * x[i]);
            break;
        }
        case AddScaledX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] += v * x[i];
            break;
        }
        case SubtractScaledX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] -= v * x[i];
            break;
        }
        case MultiplyScaledX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] *= v * x[i];
            break;
        }
        case Square: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] *= a[i];
            break;
        }
        case Cube: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] = a[i] == 0.0 ? 0.0 : a[i] * (a[i] * a[i]);
            break;
        }
        case Sine: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i) {
                if (a[i] == kwAbsentValue)
                    undefined[i] = 1;
                else
                    a[i] = std::sin(f * a[i]);
            }
            break;
        }
        case Cosine: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i) {
                if (a[i] == kwAbsentValue)
                    undefined[i] = 1;
                else
                    a[i] = std::cos(f * a[i]);
            }
            break;
        }
        case SquareRoot: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i) {
                const bool real = a[i] >= 0.0;
                undefined[i] |= real ? 0 : 1;
                // The root of a value held at 0 where it is negative, so the loop needs
                // no error path; those lanes take the marker.
                const double root = std::sqrt(real ? a[i] : 0.0);
                a[i] = real ? root : emptyValue;
            }
            break;
        }
        case Exponential: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] = std::exp(a[i]);
            break;
        }
        case Absolute: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] = std::fabs(a[i]);
            break;
        }
        case Floor: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] = std::floor(a[i]);
            break;
        }
        default: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i) {
                bool u = false;
                a[i] = unaryOp(kind, a[i], f, u);
                undefined[i] |= u;
            }
            break;
        }
        }
    }
    const double *result = rows[top];
    for (int i = 0; i < rowWidth; ++i)
        out[i] = undefined[i] ? emptyValue : result[i];
}

} // namespace

void evaluateProgramRow(const KwExecArray &program, const double *x, const double *y, double yFixed,
                        double *values, int count, double f, const KwConstantSet *constants)
{
    if (count <= 0)
        return;
    const bool rows = !program.isRefused() && program.hasFastForm()
            && (constants || !program.m_usesConstants) && program.m_fastDepth <= rowStackLimit;
    if (!rows) {
        for (int i = 0; i < count; ++i)
            values[i] = evaluateProgram(program, x[i], y ? y[i] : yFixed, f, constants);
        return;
    }
    const KwExecArray::FastOp *first = program.m_fast.constData();
    // Every step but the closing one.
    const KwExecArray::FastOp *const end = first + program.m_fast.size() - 1;
    double xBlock[rowWidth];
    double yBlock[rowWidth];
    double outBlock[rowWidth];
    int start = 0;
    // A block writes its values after its last read of the arguments, so values may be x.
    for (; start + rowWidth <= count; start += rowWidth)
        evaluateFastRow(first, end, x + start, y ? y + start : nullptr, yFixed, values + start, f,
                        constants);
    if (start < count) {
        const int n = count - start;
        std::copy(x + start, x + start + n, xBlock);
        std::fill(xBlock + n, xBlock + rowWidth, xBlock[n - 1]);
        if (y) {
            std::copy(y + start, y + start + n, yBlock);
            std::fill(yBlock + n, yBlock + rowWidth, yBlock[n - 1]);
        }
        evaluateFastRow(first, end, xBlock, y ? yBlock : nullptr, yFixed, outBlock, f, constants);
        std::copy(outBlock, outBlock + n, values + start);
    }
}

int KwExecArray::findItem(int kind, int start) const
{
    if (start < 0)
        start = 0;
    for (int i = start; i < items.size(); ++i) {
        if (items.at(i).kind == kind)
            return i;
    }
    return -1;
}

int KwExecArray::matchingBracket(int index) const
{
    const int k = kindAt(index);
    if (index < 0 || index >= items.size() || (k != KwItem::Open && k != KwItem::InternalOpen))
        return -1;
    int depth = 0;
    for (int i = index; i < items.size(); ++i) {
        const int kind = items.at(i).kind;
        if (kind == KwItem::Open || kind == KwItem::InternalOpen)
            ++depth;
        else if ((kind == KwItem::Close || kind == KwItem::InternalClose) && --depth == 0)
            return i;
    }
    return items.size() - 1;
}
