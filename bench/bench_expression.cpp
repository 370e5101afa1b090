// Compiling and evaluating function texts, with muparser side by side when it is there.
#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#ifdef KW_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// Shared by all the evaluating cases, so that their times per pass can be set side by side.
constexpr int pointCount = 1000000;

// The texts in the calculator form the reader takes, and in muparser's syntax.
struct Expression
{
    const char *calculator;
    const char *muparser;
};

// Both texts of a row must mean the same function, or the comparison says nothing: p stands
// against _pi, and gint against floor. The benchmarks choose a row by its index, so a new row also
// needs the DenseRange bounds raised.
const Expression expressions[] = {
    {"sin(x)*x^2", "sin(x)*x^2"},
    {"sqrt(1-x^2)", "sqrt(1-x^2)"},
    {"exp(-x^2/2)/sqrt(2*p)", "exp(-x^2/2)/sqrt(2*_pi)"},
    {"x^3-3*x+1", "x^3-3*x+1"},
    {"abs(x-1)+gint(x)", "abs(x-1)+floor(x)"},
};

// The steps depend on each other: the text is read into f's own program, that program is turned
// into postfix in place, and only then is it made the current one for evaluation.
void compile(KwFunction5 &f, const char *text)
{
    f.readExpression(QString::fromLatin1(text), f.program());
    toPostfix(f.program(), false);
    f.setCurrentProgram(&f.program());
}

void BM_Compile(benchmark::State &state)
{
    const Expression &e = expressions[state.range(0)];
    state.SetLabel(e.calculator);
    KwFunction5 f;
    for (auto _ : state) {
        compile(f, e.calculator);
        benchmark::DoNotOptimize(f.program().items.constData());
    }
}

void BM_Evaluate(benchmark::State &state)
{
    const Expression &e = expressions[state.range(0)];
    state.SetLabel(e.calculator);
    KwFunction5 f;
    f.setAngleSystem(1);
    compile(f, e.calculator);
    // The step is 0.000002, so x runs from -1 to just short of 1. This keeps the root in
    // sqrt(1-x^2) real at every point.
    const double step = 2.0 / pointCount;
    for (auto _ : state) {
        double sum = 0.0;
        double x = -1.0;
        for (int i = 0; i < pointCount; ++i, x += step)
            sum += f.evaluate(x).y;
        // The sum is handed over so that the compiler cannot drop the evaluations as unused.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * pointCount);
}

// The same arguments evaluated a row at a time, as sampling does.
void BM_EvaluateRow(benchmark::State &state)
{
    const Expression &e = expressions[state.range(0)];
    state.SetLabel(e.calculator);
    KwFunction5 f;
    f.setAngleSystem(1);
    compile(f, e.calculator);
    std::vector<double> xs(pointCount);
    std::vector<double> values(pointCount);
    // Each argument is computed from its index, so no rounding error builds up as it does when a
    // step is added again and again: i = 500000 gives exactly 0. The filling stays outside the
    // timed loop.
    for (int i = 0; i < pointCount; ++i)
        xs[size_t(i)] = -1.0 + 2.0 * i / pointCount;
    for (auto _ : state) {
        f.evaluateRow(xs.data(), values.data(), pointCount);
        benchmark::DoNotOptimize(values[pointCount / 3]);
    }
    state.SetItemsProcessed(state.iterations() * pointCount);
}

#ifdef KW_HAVE_MUPARSER
// muparser has no floor of its own.
double muFloor(double v)
{
    return std::floor(v);
}

void BM_MuparserEvaluate(benchmark::State &state)
{
    const Expression &e = expressions[state.range(0)];
    state.SetLabel(e.muparser);
    double x = 0.0;
    mu::Parser parser;
    // The parser keeps the address of x, not its value, so assigning x in the loop is enough to
    // change the next Eval. It also means x has to outlive the parser.
    parser.DefineVar(_T("x"), &x);
    parser.DefineFun(_T("floor"), muFloor);
    parser.SetExpr(e.muparser);
    // The first Eval parses the text and builds muparser's bytecode; done here, that work stays
    // out of the timed loop.
    parser.Eval();
    const double step = 2.0 / pointCount;
    for (auto _ : state) {
        double sum = 0.0;
        x = -1.0;
        for (int i = 0; i < pointCount; ++i, x += step)
            sum += parser.Eval();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * pointCount);
}
BENCHMARK(BM_MuparserEvaluate)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// muparser's bulk mode: x is an array, one Eval over all of it. It spreads the work over
// OpenMP threads; OMP_NUM_THREADS=1 gives the one-thread figure.
void BM_MuparserBulk(benchmark::State &state)
{
    const Expression &e = expressions[state.range(0)];
    state.SetLabel(e.muparser);
    std::vector<double> xs(pointCount);
    std::vector<double> values(pointCount);
    for (int i = 0; i < pointCount; ++i)
        xs[size_t(i)] = -1.0 + 2.0 * i / pointCount;
    mu::Parser parser;
    // In bulk mode the address is taken as the start of an array and result i is computed from
    // xs[i], so both arrays must hold at least pointCount values.
    parser.DefineVar(_T("x"), xs.data());
    parser.DefineFun(_T("floor"), muFloor);
    parser.SetExpr(e.muparser);
    for (auto _ : state) {
        parser.Eval(values.data(), pointCount);
        benchmark::DoNotOptimize(values[pointCount / 3]);
    }
    state.SetItemsProcessed(state.iterations() * pointCount);
}
BENCHMARK(BM_MuparserBulk)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
#endif

} // namespace

// DenseRange includes both ends, so 0 to 4 covers the five rows of expressions.
BENCHMARK(BM_Compile)->DenseRange(0, 4);
BENCHMARK(BM_Evaluate)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateRow)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
