// Programs evaluated over a row of arguments: the folded form's steps each run over a
// block of lanes.
#include "graph/expression/kwexec.h"

#include "graph/expression/kwexec_fastform.h"
#include "graph/expression/kwexecfunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace KwFastForm;

namespace {

// Lanes of one block of a row, and the deepest folded program a block runs: its stack of
// rows lives on the C++ stack (32 x 128 doubles). Deeper programs run point by point.
// Every step runs over a whole block, so the loops have a fixed length the compiler can
// vectorise; a short last block is padded with copies of its last argument.
constexpr int rowWidth = 128;
constexpr int rowStackLimit = 32;

using Row = double[rowWidth];

namespace Functions = KwExecFunctions;

// Row R of the function table over a block: its value and undefined rule inlined into a
// loop of each form.
template<int R>
struct LaneSteps
{
    // As compile-time constants these can be inlined into the loops below. One is null where the
    // row has no value of that arity.
    static constexpr KwExecFunction::Unary unaryValue = Functions::rows[R].unary;
    static constexpr KwExecFunction::Binary binaryValue = Functions::rows[R].binary;

    // Marks a lane undefined: without a branch for an inline value, so that the loop
    // vectorises; where the value calls out, lane by lane anyway, only on the rare path.
    static void mark(unsigned char &undefined, bool isUndefined)
    {
        // The flag is only ever raised, so a lane once undefined stays so whatever later steps
        // compute in it.
        if constexpr (Functions::rows[R].cost == KwExecFunction::Cost::Inline) {
            undefined |= isUndefined;
        } else if (isUndefined) {
            undefined = 1;
        }
    }

    // a = value(a)
    static void unary(double *a, unsigned char *undefined, double f)
    {
        // A row without a one-operand value gets an empty body instead of a call through a null
        // pointer, so every row can still fill every slot of the table.
        if constexpr (unaryValue != nullptr) {
            for (int i = 0; i < rowWidth; ++i) {
                const KwExecOutcome r = unaryValue(a[i], f);
                // The value is stored even when undefined. Later steps compute on that marker, but
                // the raised flag keeps it out of the result.
                a[i] = r.value;
                mark(undefined[i], r.undefined);
            }
        }
    }
    // o = value(o, m)
    static void binary(double *o, const double *m, unsigned char *undefined)
    {
        if constexpr (binaryValue != nullptr) {
            for (int i = 0; i < rowWidth; ++i) {
                const KwExecOutcome r = binaryValue(o[i], m[i]);
                o[i] = r.value;
                mark(undefined[i], r.undefined);
            }
        }
    }
    // m = value(o, m)
    static void reverseBinary(double *m, const double *o, unsigned char *undefined)
    {
        // The right operand's row is overwritten and the left one is only read, which lets
        // ReverseBinaryX pass the shared x row as the left operand.
        if constexpr (binaryValue != nullptr) {
            for (int i = 0; i < rowWidth; ++i) {
                const KwExecOutcome r = binaryValue(o[i], m[i]);
                m[i] = r.value;
                mark(undefined[i], r.undefined);
            }
        }
    }
    // a = value(a, v)
    static void binaryNumber(double *a, double v, unsigned char *undefined)
    {
        if constexpr (binaryValue != nullptr) {
            for (int i = 0; i < rowWidth; ++i) {
                const KwExecOutcome r = binaryValue(a[i], v);
                a[i] = r.value;
                mark(undefined[i], r.undefined);
            }
        }
    }
    // a = value(v, a)
    static void reverseBinaryNumber(double *a, double v, unsigned char *undefined)
    {
        if constexpr (binaryValue != nullptr) {
            for (int i = 0; i < rowWidth; ++i) {
                const KwExecOutcome r = binaryValue(v, a[i]);
                a[i] = r.value;
                mark(undefined[i], r.undefined);
            }
        }
    }
};

// The loops of one table row behind plain pointers, so a kind known only at run time costs one
// indirect call for a whole block, not one per lane.
struct RowLanes
{
    void (*unary)(double *a, unsigned char *undefined, double f);
    void (*binary)(double *o, const double *m, unsigned char *undefined);
    void (*reverseBinary)(double *m, const double *o, unsigned char *undefined);
    void (*binaryNumber)(double *a, double v, unsigned char *undefined);
    void (*reverseBinaryNumber)(double *a, double v, unsigned char *undefined);
};

template<std::size_t... R>
constexpr std::array<RowLanes, sizeof...(R)> lanesOfRows(std::index_sequence<R...>)
{
    // R runs from 0 to count - 1 in order, so entry i here belongs to row i of the function table.
    // rowOf relies on that match.
    return {{{LaneSteps<int(R)>::unary, LaneSteps<int(R)>::binary, LaneSteps<int(R)>::reverseBinary,
              LaneSteps<int(R)>::binaryNumber, LaneSteps<int(R)>::reverseBinaryNumber}...}};
}

constexpr std::array<RowLanes, Functions::count> laneSteps =
    lanesOfRows(std::make_index_sequence<Functions::count>());

inline size_t rowOf(int kind)
{
    // The kind must be an operation with a row: other items hold -1, which would turn into a huge
    // index.
    return size_t(Functions::codeIndex.row[kind]);
}

// The folded program over one block, step for step what the chain does for one point.
// The accumulator of the point form is the top row here, and the rows below it are the
// stack, so a push costs no copy.
void evaluateFastRow(const KwExecArray::FastOp *op, const KwExecArray::FastOp *const end,
                     const double *x, const double *yRow, double yFixed,
                     double *out, double f, const KwConstantSet *constants)
{
    // The rows start uninitialised. A push fills all lanes of its row before a later step reads
    // them, and m_fastDepth, checked by the caller, keeps top at 31 or below.
    Row rows[rowStackLimit];
    unsigned char undefined[rowWidth];
    for (int i = 0; i < rowWidth; ++i)
        undefined[i] = 0;
    int top = -1;
    for (; op != end; ++op) {
        const int kind = op->kind;
        const double v = op->value;
        int code = op->code;
        // A step that begins with x is run as two: x is copied to a new top row, then the plain
        // operation works on that row. UnaryX and CubeX have no case of their own in the switch.
        if (isOfX(code)) {
            double *r = rows[++top];
            for (int i = 0; i < rowWidth; ++i)
                r[i] = x[i];
            code = operationOfX(code);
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
            // The choice between a row of y and one fixed y is made once per block, outside the
            // loops.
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
            // Looked up once, since a constant is the same in all lanes. The caller lets a program
            // with constants in here only when it has a constant set.
            const double c = constantValue(constants, kind);
            for (int i = 0; i < rowWidth; ++i)
                r[i] = c;
            break;
        }
        case Add: {
            // The lower row is the left operand and also receives the result, so taking the top
            // row off leaves the result on top.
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
        // No test of the divisor is needed here, because buildFastForm chooses this step only for
        // a number the rule of division accepts.
        case DivideNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] /= v;
            break;
        }
        // The number is the left operand: for 12 - ln(x) the row holds ln(x) and v is 12.
        case ReverseSubtractNumber: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] = v - a[i];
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
        case ReverseSubtractX: {
            double *a = rows[top];
            for (int i = 0; i < rowWidth; ++i)
                a[i] = x[i] - a[i];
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
        // The joined pushes write their result straight into the new row, saving a pass that would
        // only copy x or the number.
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
            // The brackets matter: the square is rounded first, as it would be in separate steps.
            // Multiplying v by x twice could round or overflow differently.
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
            // The product v * x is formed first and then multiplied into the row, the grouping of
            // the separate PushScaledX and Multiply.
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
            // Zero is singled out because the cube of -0.0 would be -0.0, while the power rule
            // gives 0.0. Otherwise the grouping a * (a * a) is the one magnitudePower uses for 3,
            // and the sign comes out by itself: -2 gives -2 * 4 = -8.
            for (int i = 0; i < rowWidth; ++i)
                a[i] = a[i] == 0.0 ? 0.0 : a[i] * (a[i] * a[i]);
            break;
        }
        case Unary:
            laneSteps[rowOf(kind)].unary(rows[top], undefined, f);
            break;
        case Binary:
            // The left operand's row takes the result, so the right one can be dropped afterwards.
            laneSteps[rowOf(kind)].binary(rows[top - 1], rows[top], undefined);
            --top;
            break;
        case BinaryNumber:
            laneSteps[rowOf(kind)].binaryNumber(rows[top], v, undefined);
            break;
        case ReverseBinaryNumber:
            laneSteps[rowOf(kind)].reverseBinaryNumber(rows[top], v, undefined);
            break;
        case BinaryX:
            // The argument row serves directly as the right operand, so no row is pushed and top
            // stays as it is.
            laneSteps[rowOf(kind)].binary(rows[top], x, undefined);
            break;
        case ReverseBinaryX:
            // Here x is the left operand and the top row the right one. The result must go to the
            // top row, since later steps still read x.
            laneSteps[rowOf(kind)].reverseBinary(rows[top], x, undefined);
            break;
        default:
            break;
        }
    }
    // There is a row to read because buildFastForm makes no folded form for a program that leaves
    // no value.
    const double *result = rows[top];
    for (int i = 0; i < rowWidth; ++i)
        out[i] = undefined[i] ? emptyValue : result[i];
}

} // namespace

// Evaluates the program at count arguments, in whole blocks of 128 lanes and then one padded
// block. With 300 arguments, two blocks cover 0 to 255 and the last holds the remaining 44 and 84
// copies of the final one. A null y means yFixed serves for every argument.
void evaluateProgramRow(const KwExecArray &program, const double *x, const double *y, double yFixed,
                        double *values, int count, double f, const KwConstantSet *constants)
{
    if (count <= 0)
        return;
    // The rows need a folded form that fits their stack, and a constant set if the program uses
    // constants. A program that fails any of these tests is evaluated point by point instead.
    const bool rows = !program.isRefused() && program.hasFastForm()
            && (constants || !program.m_usesConstants) && program.m_fastDepth <= rowStackLimit;
    if (!rows) {
        // Each value is written after its own arguments are read, so values may be x on this path
        // too.
        for (int i = 0; i < count; ++i)
            values[i] = evaluateProgram(program, x[i], y ? y[i] : yFixed, f, constants);
        return;
    }
    // The last op of m_fast is the Finish that buildFastForm appended. Here the end pointer stops
    // the loop, so Finish is left out of the range.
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
    // Skipped when count is a multiple of 128, so n is at least 1 and xBlock[n - 1] exists.
    if (start < count) {
        const int n = count - start;
        std::copy(x + start, x + start + n, xBlock);
        // The steps compute all 128 lanes, so the spare ones need real arguments. Their results
        // are thrown away.
        std::fill(xBlock + n, xBlock + rowWidth, xBlock[n - 1]);
        if (y) {
            std::copy(y + start, y + start + n, yBlock);
            std::fill(yBlock + n, yBlock + rowWidth, yBlock[n - 1]);
        }
        // The block goes to a buffer first because values has room for only n more results, not
        // for a whole block.
        evaluateFastRow(first, end, xBlock, y ? yBlock : nullptr, yFixed, outBlock, f, constants);
        std::copy(outBlock, outBlock + n, values + start);
    }
}
