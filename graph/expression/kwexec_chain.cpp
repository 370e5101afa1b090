// The point evaluator: a program's folded form run as a chain of steps, and the plain
// stack machine for the programs that have none.
#include "graph/expression/kwexec.h"

#include "graph/expression/kwexec_fastform.h"
#include "graph/expression/kwexecfunctions.h"

#include <array>
#include <cmath>
#include <utility>

using namespace KwFastForm;
using FastOp = KwExecArray::FastOp;

// The point evaluator runs the folded form as a chain of steps: each step is a function
// that ends by jumping to the next step's function, so that the accumulator, x and the
// stack top stay in registers and a step saves nothing unless it calls out. The jump is a
// tail call: clang is told it must be one, GCC makes it one from -O2 (and with
// -foptimize-sibling-calls, which this file is built with), so a chain of any length
// runs in one frame (a test runs a long one on a small stack). A step that finds its
// result undefined returns emptyValue at once: nothing after it could give anything else.
using ChainStep = KwExecArray::ChainStep;

// What a chain needs besides its registers, and where a step that calls out keeps its
// own across the call (the step after it, sp, x).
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
// A step's value as an operation's outcome: an undefined one ends the chain. Inline, the
// outcome is computed in the step's registers; after a call out, the step's registers
// are kept in the context across it instead. The empty asm statement makes the compiler
// read them back from there rather than keep copies of its own in saved registers, which
// would cost more.
#if defined(__GNUC__) || defined(__clang__)
#define KW_READ_BACK() asm volatile("" ::: "memory")
#else
#define KW_READ_BACK()
#endif
#define KW_INLINE_ON(stack, outcome) \
    do { \
        const KwExecOutcome kwOutcome = (outcome); \
        if (kwOutcome.undefined) \
            return emptyValue; \
        KW_ON(stack, kwOutcome.value); \
    } while (0)
#define KW_CALL_ON(stack, outcome) \
    do { \
        if constexpr (last) { \
            const KwExecOutcome kwOutcome = (outcome); \
            return kwOutcome.undefined ? emptyValue : kwOutcome.value; \
        } else { \
            c->next = op + 1; \
            c->sp = (stack); \
            c->x = x; \
            const KwExecOutcome kwOutcome = (outcome); \
            KW_READ_BACK(); \
            if (kwOutcome.undefined) \
                return emptyValue; \
            KW_TAIL return c->next->run(c->next, c->sp, kwOutcome.value, c->x, c); \
        } \
    } while (0)
// A row's step, its cost choosing the form.
#define KW_OUTCOME_ON(cost, stack, outcome) \
    do { \
        if constexpr ((cost) == Cost::Call) \
            KW_CALL_ON(stack, outcome); \
        else \
            KW_INLINE_ON(stack, outcome); \
    } while (0)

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
    const double v = constantValue(c->constants, op->kind);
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
KW_STEP(ReverseSubtractNumber)
{
    KW_ON(sp, op->value - acc);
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
KW_STEP(ReverseSubtractX)
{
    KW_ON(sp, x - acc);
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
// x pushed and cubed: the accumulator goes onto the stack, x takes its place.
KW_STEP(CubeX)
{
    *sp = acc;
    KW_TAIL return stepCube<last>(op, sp + 1, x, x, c);
}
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
using KwExecFunctions::plusKeepingFirst;
using KwExecFunctions::timesKeepingFirst;

// x cubed as the right operand of the plus, minus or times that takes it, in one step
// of the chain alone: the accumulator stays where it is instead of going onto the stack
// and back. The row form runs the two steps as they are.
KW_STEP(AddCubeX)
{
    KW_ON(sp, plusKeepingFirst(x == 0.0 ? 0.0 : x * (x * x), acc));
}
KW_STEP(SubtractCubeX)
{
    KW_ON(sp, acc - (x == 0.0 ? 0.0 : x * (x * x)));
}
KW_STEP(MultiplyCubeX)
{
    KW_ON(sp, timesKeepingFirst(x == 0.0 ? 0.0 : x * (x * x), acc));
}

namespace Functions = KwExecFunctions;
using Cost = KwExecFunction::Cost;

// The steps of row R of the function table, in the chain's two forms. A row's value is
// inlined into its steps: a step that finds it undefined ends the chain. A value that
// calls out keeps the step's registers in the context across the call (as the steps
// after a call of the maths library do above), an inline one computes in them.
// A row without the value of a step's form is never given that step.
template<int R, bool last>
double stepUnary(const ChainStep *op, double *sp, double acc, double x, ChainContext *c)
{
    constexpr KwExecFunction::Unary value = Functions::rows[R].unary;
    if constexpr (value == nullptr)
        return emptyValue;
    else
        KW_OUTCOME_ON(Functions::rows[R].cost, sp, value(acc, c->angleFactor));
}

// The value of x itself: the accumulator goes onto the stack, x takes its place.
template<int R, bool last>
double stepUnaryX(const ChainStep *op, double *sp, double acc, double x, ChainContext *c)
{
    *sp = acc;
    KW_TAIL return stepUnary<R, last>(op, sp + 1, x, x, c);
}

// An inline value of x as the right operand of the plus, minus or times that takes it,
// in one step, as for x cubed (the body of both builds of the step).
#define KW_UNARY_X_THEN() \
    do { \
        constexpr KwExecFunction::Unary value = Functions::rows[R].unary; \
        if constexpr (value == nullptr || Functions::rows[R].cost != Cost::Inline) { \
            return emptyValue; \
        } else { \
            const KwExecOutcome r = value(x, c->angleFactor); \
            if (r.undefined) \
                return emptyValue; \
            if constexpr (then == Add) \
                KW_ON(sp, plusKeepingFirst(r.value, acc)); \
            else if constexpr (then == Subtract) \
                KW_ON(sp, acc - r.value); \
            else \
                KW_ON(sp, timesKeepingFirst(r.value, acc)); \
        } \
    } while (0)
template<int R, int then, bool last>
double stepUnaryXThen(const ChainStep *op, double *sp, double acc, double x, ChainContext *c)
{
    KW_UNARY_X_THEN();
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The inline steps again for processors with SSE4.1, chosen when the chain is made:
// its rounding makes a floor one instruction (the same value as floor for every
// argument), where the plain build calls the library.
#define KW_HAVE_SSE41
template<int R, bool last>
[[gnu::target("sse4.1")]] double stepUnaryFor41(const ChainStep *op, double *sp, double acc, double x,
                                                ChainContext *c)
{
    constexpr KwExecFunction::Unary value = Functions::rows[R].unary;
    if constexpr (value == nullptr || Functions::rows[R].cost != Cost::Inline)
        return emptyValue;
    else
        KW_INLINE_ON(sp, value(acc, c->angleFactor));
}
template<int R, bool last>
[[gnu::target("sse4.1")]] double stepUnaryXFor41(const ChainStep *op, double *sp, double acc, double x,
                                                 ChainContext *c)
{
    *sp = acc;
    KW_TAIL return stepUnaryFor41<R, last>(op, sp + 1, x, x, c);
}
template<int R, int then, bool last>
[[gnu::target("sse4.1")]] double stepUnaryXThenFor41(const ChainStep *op, double *sp, double acc, double x,
                                                     ChainContext *c)
{
    KW_UNARY_X_THEN();
}
#endif

// A two-operand row's step: its value of the operands the code names (see Binary to
// ReverseBinaryX).
template<int R, int code, bool last>
double stepBinary(const ChainStep *op, double *sp, double acc, double x, ChainContext *c)
{
    constexpr KwExecFunction::Binary value = Functions::rows[R].binary;
    if constexpr (value == nullptr) {
        return emptyValue;
    } else {
        double o;
        double m;
        if constexpr (code == Binary) {
            o = sp[-1];
            m = acc;
        } else if constexpr (code == BinaryNumber) {
            o = acc;
            m = op->value;
        } else if constexpr (code == ReverseBinaryNumber) {
            o = op->value;
            m = acc;
        } else if constexpr (code == BinaryX) {
            o = acc;
            m = x;
        } else {
            o = x;
            m = acc;
        }
        KW_OUTCOME_ON(Functions::rows[R].cost, code == Binary ? sp - 1 : sp, value(o, m));
    }
}

#undef KW_UNARY_X_THEN
#undef KW_OUTCOME_ON
#undef KW_CALL_ON
#undef KW_INLINE_ON
#undef KW_ADVANCE
#undef KW_READ_BACK
#undef KW_ON
#undef KW_STEP
#undef KW_TAIL

using ChainFunction = KwExecArray::ChainFunction;

// Each fixed code's step, in the order of the codes.
#define KW_CHAIN_STEPS(form) \
    form(PushX) form(PushY) form(PushNumber) form(PushXSquare) form(PushScaledX) form(PushConstant) \
    form(Add) form(Subtract) form(Multiply) \
    form(AddNumber) form(SubtractNumber) form(MultiplyNumber) form(DivideNumber) form(ReverseSubtractNumber) \
    form(AddX) form(SubtractX) form(MultiplyX) form(ReverseSubtractX) \
    form(AddXSquare) form(SubtractXSquare) form(MultiplyXSquare) \
    form(Square) form(Cube) form(CubeX) \
    form(PushXPlusNumber) form(PushXMinusNumber) form(PushNumberPlusX) form(PushNumberMinusX) \
    form(PushNumberPlusXSquare) form(PushNumberMinusXSquare) form(PushScaledXSquare) \
    form(AddScaledX) form(SubtractScaledX) form(MultiplyScaledX)
#define KW_GOING_ON(name) step##name<false>,
#define KW_RETURNING(name) step##name<true>,
const ChainFunction goingOnSteps[] = {KW_CHAIN_STEPS(KW_GOING_ON)};
const ChainFunction returningSteps[] = {KW_CHAIN_STEPS(KW_RETURNING)};
#undef KW_RETURNING
#undef KW_GOING_ON
#undef KW_CHAIN_STEPS
static_assert(sizeof(goingOnSteps) / sizeof(goingOnSteps[0]) == fixedCodeCount, "one step per code");

// A step's two forms: going on to the next step, and returning, for a chain's last.
struct Forms
{
    ChainFunction goingOn;
    ChainFunction returning;

    ChainFunction operator()(bool last) const { return last ? returning : goingOn; }
};

// Every row's steps, made from the rows one by one.
struct RowSteps
{
    Forms unary;
    Forms unaryX;
    // Binary to ReverseBinaryX in their order.
    Forms binary[ReverseBinaryX - Binary + 1];
    // Plus, minus and times of the inline value of x.
    Forms unaryXThen[3];
#if defined(KW_HAVE_SSE41)
    Forms unaryFor41;
    Forms unaryXFor41;
    Forms unaryXThenFor41[3];
#endif
};

template<int R>
constexpr RowSteps stepsOfRow()
{
    return {
        {stepUnary<R, false>, stepUnary<R, true>},
        {stepUnaryX<R, false>, stepUnaryX<R, true>},
        {{stepBinary<R, Binary, false>, stepBinary<R, Binary, true>},
         {stepBinary<R, BinaryNumber, false>, stepBinary<R, BinaryNumber, true>},
         {stepBinary<R, ReverseBinaryNumber, false>, stepBinary<R, ReverseBinaryNumber, true>},
         {stepBinary<R, BinaryX, false>, stepBinary<R, BinaryX, true>},
         {stepBinary<R, ReverseBinaryX, false>, stepBinary<R, ReverseBinaryX, true>}},
        {{stepUnaryXThen<R, Add, false>, stepUnaryXThen<R, Add, true>},
         {stepUnaryXThen<R, Subtract, false>, stepUnaryXThen<R, Subtract, true>},
         {stepUnaryXThen<R, Multiply, false>, stepUnaryXThen<R, Multiply, true>}},
#if defined(KW_HAVE_SSE41)
        {stepUnaryFor41<R, false>, stepUnaryFor41<R, true>},
        {stepUnaryXFor41<R, false>, stepUnaryXFor41<R, true>},
        {{stepUnaryXThenFor41<R, Add, false>, stepUnaryXThenFor41<R, Add, true>},
         {stepUnaryXThenFor41<R, Subtract, false>, stepUnaryXThenFor41<R, Subtract, true>},
         {stepUnaryXThenFor41<R, Multiply, false>, stepUnaryXThenFor41<R, Multiply, true>}},
#endif
    };
}

template<std::size_t... R>
constexpr std::array<RowSteps, sizeof...(R)> stepsOfRows(std::index_sequence<R...>)
{
    return {{stepsOfRow<int(R)>()...}};
}

constexpr std::array<RowSteps, Functions::count> rowSteps =
    stepsOfRows(std::make_index_sequence<Functions::count>());

#if defined(KW_HAVE_SSE41)
bool hasSse41()
{
    static const bool sse41 = __builtin_cpu_supports("sse4.1");
    return sse41;
}
#endif

// The forms an inline row's steps take on this processor.
bool inlineFor41(const KwExecFunction &function)
{
#if defined(KW_HAVE_SSE41)
    return function.cost == Cost::Inline && hasSse41();
#else
    Q_UNUSED(function);
    return false;
#endif
}

// The step that runs op (the returning form for a chain's last step).
ChainFunction chainStep(const FastOp &op, bool last)
{
    if (op.code < fixedCodeCount)
        return last ? returningSteps[op.code] : goingOnSteps[op.code];
    const int row = Functions::codeIndex.row[op.kind];
    const RowSteps &steps = rowSteps[size_t(row)];
#if defined(KW_HAVE_SSE41)
    if (inlineFor41(Functions::rows[row])) {
        if (op.code == Unary)
            return steps.unaryFor41(last);
        if (op.code == UnaryX)
            return steps.unaryXFor41(last);
    }
#endif
    if (op.code == Unary)
        return steps.unary(last);
    if (op.code == UnaryX)
        return steps.unaryX(last);
    return steps.binary[op.code - Binary](last);
}

// The one step for an operation of x (op) followed by the step then, which takes it as
// its right operand; null where there is none.
ChainFunction rightOfXStep(const FastOp &op, int then, bool last)
{
    const int joined = then == Add ? 0 : then == Subtract ? 1 : then == Multiply ? 2 : -1;
    if (joined < 0)
        return nullptr;
    if (op.code == CubeX) {
        static const Forms cubeThen[3] = {{stepAddCubeX<false>, stepAddCubeX<true>},
                                          {stepSubtractCubeX<false>, stepSubtractCubeX<true>},
                                          {stepMultiplyCubeX<false>, stepMultiplyCubeX<true>}};
        return cubeThen[joined](last);
    }
    if (op.code != UnaryX)
        return nullptr;
    const int row = Functions::codeIndex.row[op.kind];
    if (Functions::rows[row].cost != Cost::Inline)
        return nullptr;
#if defined(KW_HAVE_SSE41)
    if (inlineFor41(Functions::rows[row]))
        return rowSteps[size_t(row)].unaryXThenFor41[joined](last);
#endif
    return rowSteps[size_t(row)].unaryXThen[joined](last);
}

} // namespace

QVector<ChainStep> KwFastForm::buildChain(const QVector<FastOp> &code)
{
    QVector<ChainStep> chain;
    chain.reserve(code.size());
    const int last = code.size() - 1;
    for (int i = 0; i < code.size(); ++i) {
        const FastOp &op = code.at(i);
        if (i < last) {
            if (const ChainFunction joined = rightOfXStep(op, code.at(i + 1).code, i + 1 == last)) {
                chain.append({joined, op.kind, op.value});
                ++i;
                continue;
            }
        }
        chain.append({chainStep(op, i == last), op.kind, op.value});
    }
    return chain;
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
                push(constantValue(constants, k));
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
            if (const KwExecFunction *function = execFunction(k)) {
                KwExecOutcome r{0.0};
                if (function->binary) {
                    const double m = pop();
                    const double o = pop();
                    r = function->binary(o, m);
                } else if (function->unary) {
                    r = function->unary(pop(), f);
                } else {
                    break;
                }
                undefined |= r.undefined;
                push(r.value);
            }
            break;
        }
    }
    const double result = pop();
    return undefined ? emptyValue : result;
}

} // namespace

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
