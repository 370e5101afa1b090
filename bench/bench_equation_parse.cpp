/*
 * Times KwEquationEngine::setText under Google Benchmark on two kinds of input. Mixed classroom
 * equations are cut to 100, 1000 and 10000 characters and their times fitted to a growth curve,
 * while chains of one link run once for each link, length and option set. The texts are built
 * before the timed loop, and one engine serves all the passes of a run.
 */
#include "bench/equationchains.h"
#include "equation/engine/kwequationengine.h"

#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <string>

namespace {
// Equations of the kind teachers type, strung together with blanks to the length
// asked for.
QString realisticText(int length)
{
    static const QStringList pieces = {
        QStringLiteral("x^2+3x-4=0"), QStringLiteral("sin(2x)+cos^2 x"),
        QStringLiteral("(a+b)/(c-d)"), QStringLiteral("x=(-b+-sqrt(b^2-4ac))/2a"),
        QStringLiteral("int(0,1) x^2 dx"), QStringLiteral("sum(i=1,n) i^2"),
        QStringLiteral("lim(x->0+) sinx/x"), QStringLiteral("|x-3|>=2"), QStringLiteral("2 1/2"),
        QStringLiteral("6E23"), QStringLiteral("\"mass\" m=5kg"), QStringLiteral("(1,2 3,4)"),
        QStringLiteral("AB+BC=AC"), QStringLiteral("3root8=2"), QStringLiteral("x\\1+x\\2"),
        QStringLiteral("A=pi r^2"), QStringLiteral("y=mx+c"), QStringLiteral("log2 8=3"),
        QStringLiteral("x_ +y^^"), QStringLiteral("5C2=10"), QStringLiteral("th=45`"),
    };
    QString text;
    int i = 0;
    while (text.length() < length) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += pieces.at(i++ % pieces.count());
    }
    // The loop stops at or past the length, so the last piece may be cut: for 20, the 10
    // characters, a blank and 15 more make 26, cut back to end in "sin(2x)+c".
    text.truncate(length);
    return text;
}

void BM_SetText(benchmark::State &state)
{
    const QString text = realisticText(int(state.range(0)));
    KwEquationEngine engine;
    KwEOptions options(0);
    for (auto _ : state) {
        // Flipping the refresh toggle makes every call parse.
        options.setRefreshToggle(!options.refreshToggle());
        benchmark::DoNotOptimize(engine.setText(text, options));
    }
    state.SetComplexityN(state.range(0));
}

void BM_Chain(benchmark::State &state)
{
    const QString text = KwEChains::chain(int(state.range(0)), int(state.range(1)));
    KwEquationEngine engine;
    KwEOptions options(int(state.range(2)));
    for (auto _ : state) {
        options.setRefreshToggle(!options.refreshToggle());
        benchmark::DoNotOptimize(engine.setText(text, options));
    }
    // Set after the loop, when the engine has seen the chain, so that the time of a refused one is
    // not read as that of a full parse.
    state.SetLabel(std::string(KwEChains::links[state.range(0)]) + (engine.isTooDeep() ? " refused" : ""));
}

void chainArguments(benchmark::internal::Benchmark *b)
{
    for (int link = 0; link < KwEChains::linkCount; ++link) {
        for (int length : KwEChains::lengths) {
            // The order must match what BM_Chain reads: range(0) is the link, range(1) the length
            // and range(2) the option set, 0 to 6.
            for (int set = 0; set < 7; ++set)
                b->Args({link, length, set});
        }
    }
}
}

BENCHMARK(BM_Chain)->Apply(chainArguments)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SetText)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
