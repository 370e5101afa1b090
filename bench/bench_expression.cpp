// Compiling and evaluating function texts, with muparser side by side when it is there.
#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"

#include <benchmark/benchmark.h>

#include <cmath>

#ifdef KW_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr int pointCount = 1000000;

// The texts in the calculator form the reader takes, and in muparser's syntax.
struct Expression
{
    const char *calculator;
    const char *muparser;
};

const Expression expressions[] = {
    {"sin(x)*x^2", "sin(x)*x^2"},
    {"sqrt(1-x^2)", "sqrt(1-x^2)"},
    {"exp(-x^2/2)/sqrt(2*p)", "exp(-x^2/2)/sqrt(2*_pi)"},
    {"x^3-3*x+1", "x^3-3*x+1"},
    {"abs(x-1)+gint(x)", "abs(x-1)+floor(x)"},
};

void compile(KwFunction5 &f, const char *text)
{
    f.readExpression(QString::fromLatin1(text), f.program);
    toPostfix(f.program, false);
    f.setCurrentProgram(&f.program);
}

void BM_Compile(benchmark::State &state)
{
    const Expression &e = expressions[state.range(0)];
    state.SetLabel(e.calculator);
    KwFunction5 f;
    for (auto _ : state) {
        compile(f, e.calculator);
        benchmark::DoNotOptimize(f.program.items.constData());
    }
}

void BM_Evaluate(benchmark::State &state)
{
    const Expression &e = expressions[state.range(0)];
    state.SetLabel(e.calculator);
    KwFunction5 f;
    f.setAngleSystem(1);
    compile(f, e.calculator);
    const double step = 2.0 / pointCount;
    for (auto _ : state) {
        double sum = 0.0;
        double x = -1.0;
        for (int i = 0; i < pointCount; ++i, x += step)
            sum += f.evaluate(x).y;
        benchmark::DoNotOptimize(sum);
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
    parser.DefineVar(_T("x"), &x);
    parser.DefineFun(_T("floor"), muFloor);
    parser.SetExpr(e.muparser);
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
#endif

} // namespace

BENCHMARK(BM_Compile)->DenseRange(0, 4);
BENCHMARK(BM_Evaluate)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
