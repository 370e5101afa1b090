// Sampling functions for a view: an explicit curve, curves shown as points of growing
// count (the cost per sample should stay flat), and the implicit relation
// x^2 + y^2 = 25 traced over its grid of 150 x 150 cells (151 x 151 nodes), beside a
// hand-written C++ sweep over the same grid.
#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwoptionplane5.h"
#include "graph/plane/kwplane5.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A plane from -10 to 10 on both axes, laid out once.
KwPlane5 &plane()
{
    static KwPlane5 *laidOut = []() {
        auto *p = new KwPlane5;
        KwOptionPlane5 o;
        o.setDefaults(0, QStringLiteral("Graph"));
        o.setAngleSystem(1);
        for (KwOptionAxis5 *axis : {&o.xOpt(), &o.yOpt()}) {
            axis->setAutoMax(false);
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QStringLiteral("-10"));
            axis->setMax(QStringLiteral("10"));
            axis->setRestrictGraphToGrid(true);
        }
        QImage device(640, 640, QImage::Format_ARGB32);
        QPainter painter(&device);
        int rounds = 0;
        while (p->layoutWithOptions(QRect(20, 20, 600, 600), &o, &painter) && ++rounds < 5) {
        }
        return p;
    }();
    return *laidOut;
}

void compile(KwFunction5 &f, const char *text, KwExecArray &target)
{
    f.readExpression(QString::fromLatin1(text), target);
    toPostfix(target, false);
}

KwFunction5 explicitFunction(const char *text)
{
    KwFunction5 f(&plane());
    KwExecArray p;
    compile(f, text, p);
    f.programs().append(p);
    f.setFunctionKind(1);
    f.selectProgram(0);
    f.setPrepared(true);
    return f;
}

void BM_SampleExplicit(benchmark::State &state)
{
    KwFunction5 f = explicitFunction("sin(x)*x^2");
    for (auto _ : state) {
        f.plot(false);
        benchmark::DoNotOptimize(f.segments().constData());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.segments()[0].samples.size()));
}

// Parametric curves shown as points: the count follows the point spacing.
void BM_SampleParametricPoints(benchmark::State &state)
{
    KwFunction5 f(&plane());
    KwExecArray x;
    KwExecArray y;
    compile(f, "5*cos(t)", x);
    compile(f, "5*sin(t)*cos(t)", y);
    f.programs() << x << y;
    f.setFunctionKind(5);
    f.selectProgram(0);
    f.setPrepared(true);
    f.options().setPlotAsPoints(true);
    f.options().setPointDelta(QStringLiteral("0.001"));
    f.setDomainLow(0);
    f.setDomainHigh(state.range(0) * 0.001);
    for (auto _ : state) {
        f.plot(false);
        benchmark::DoNotOptimize(f.segments().constData());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.segments()[0].samples.size()));
}

void BM_RelationGrid(benchmark::State &state)
{
    KwFunction5 f(&plane());
    compile(f, "x^2+y^2", f.program());
    compile(f, "25", f.rightProgram());
    f.programs().append(f.rightProgram());
    f.setFunctionKind(8);
    f.selectProgram(0);
    f.setPrepared(true);
    for (auto _ : state) {
        f.plot(false);
        benchmark::DoNotOptimize(f.segments().constData());
    }
    state.counters["points"] = double(f.segments()[0].samples.size());
}

// The same sweep written by hand: every cell evaluates its four corners and bisects
// each edge the curve crosses six times; no tracing. Argument 0: the relation in C++
// arithmetic; 1: through the compiled programs, as the function record has them.
void BM_HandWrittenGrid(benchmark::State &state)
{
    constexpr int cells = 150;
    const double low = -10.0;
    const double width = 20.0 / cells;
    KwFunction5 f;
    KwExecArray left;
    KwExecArray right;
    compile(f, "x^2+y^2", left);
    compile(f, "25", right);
    const bool compiled = state.range(0) == 1;
    auto value = [&](double x, double y) {
        if (compiled)
            return evaluateProgram(left, x, y, 1.0, nullptr) - evaluateProgram(right, x, y, 1.0, nullptr);
        return x * x + y * y - 25.0;
    };
    std::vector<double> points;
    points.reserve(2000);
    for (auto _ : state) {
        points.clear();
        for (int c = 0; c < cells; ++c) {
            for (int r = 0; r < cells; ++r) {
                const double x0 = low + c * width;
                const double y0 = low + r * width;
                const double x1 = x0 + width;
                const double y1 = y0 + width;
                const double v[4] = {value(x0, y0), value(x0, y1), value(x1, y0), value(x1, y1)};
                static const int edges[4][2] = {{0, 2}, {1, 3}, {0, 1}, {2, 3}};
                for (int e = 0; e < 4; ++e) {
                    const double a = v[edges[e][0]];
                    const double b = v[edges[e][1]];
                    if ((a >= 0) == (b >= 0))
                        continue;
                    const bool horizontal = e < 2;
                    const double fixed = horizontal ? (e == 0 ? y0 : y1) : (e == 2 ? x0 : x1);
                    double lo = horizontal ? x0 : y0;
                    double hi = horizontal ? x1 : y1;
                    double m = lo;
                    for (int i = 0; i < 6; ++i) {
                        m = (lo + hi) / 2;
                        const double vm = horizontal ? value(m, fixed) : value(fixed, m);
                        ((vm >= 0) == (a >= 0) ? lo : hi) = m;
                    }
                    points.push_back(m);
                }
            }
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = double(points.size());
}

} // namespace

BENCHMARK(BM_SampleExplicit);
BENCHMARK(BM_SampleParametricPoints)->Arg(2000)->Arg(8000)->Arg(32000);
BENCHMARK(BM_RelationGrid);
BENCHMARK(BM_HandWrittenGrid)->Arg(0)->Arg(1);

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QGuiApplication>(argc, argv);
}
