/*
 * Times the two halves of snapping on a synthetic page: collecting the snap candidates, and
 * finding the one that attracts the pointer. BenchPage answers the snapping code's questions about
 * figures, tool, grid and scale, so no drawing window is needed. A search collects the candidates
 * once, untimed, and then times the lookups; a rebuild times the collecting itself. The attraction
 * mode is a global setting, so each run sets it before it builds its page.
 */
#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwsnapcontext.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include "tests/support/kwtestfigure.h"

#include <QtCore/QtGlobal>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// A page of n figures, half lines and half circles, spread over the 30000 x 30000
// page from a fixed seed, with a 500-unit square grid; the line tool is current.
class BenchPage : public KwSnapContext
{
public:
    explicit BenchPage(int n)
    {
        // The count is part of the seed: a given n yields the same figures on every call, but the
        // page of 100 is not the first tenth of the page of 1000.
        std::mt19937 generator(20261215u + unsigned(n));
        std::uniform_real_distribution<double> position(0.0, 30000.0);
        std::uniform_real_distribution<double> size(300.0, 4000.0);
        std::uniform_real_distribution<double> turn(0.0, 6.283185307);
        for (int i = 0; i < n; ++i) {
            const KwVector at(position(generator), position(generator));
            KwFigure *figure;
            if (i % 2 == 0) {
                const double angle = turn(generator);
                const double length = size(generator);
                figure = new KwTestLineFigure(
                    at, at + KwVector(std::cos(angle) * length, std::sin(angle) * length));
                figure->setType(1);
            } else {
                // The drawn size serves as a diameter here, so radii run from 150 to 2000 while
                // lines are 300 to 4000 long.
                figure = new KwTestCircleFigure(at, size(generator) / 2);
                figure->setType(4);
            }
            factory.registerFigure(figure);
            figures.append(figure);
        }
    }

    const KwFigureVector &snapFigures() const override { return figures; }
    int currentTool() const override { return 1; }
    bool isSnappingEnabled() const override { return true; }
    KwVector gridSnap(const QPoint &q) const override
    {
        // Rounds each coordinate to the nearest multiple of 500: (740, 760) gives (500, 1000).
        // Dividing by 500.0 keeps the fraction that integer division would drop before the
        // rounding.
        return KwVector(std::round(q.x() / 500.0) * 500.0, std::round(q.y() / 500.0) * 500.0);
    }
    double viewScale() const override { return 1.0; }

    GADFactory factory;
    KwFigureVector figures;
};

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Runs at the start of every benchmark call, because the settings and the message handler outlive
// it: a mode 3 run would otherwise leave its mode to the next one. Messages are discarded so that
// logging isn't timed.
void prepare(int mode)
{
    KwAOptionArray::instance().fill();
    GADSettings::setAttractionMode(mode);
    GADSettings::setUpdateDependencies(true);
    qInstallMessageHandler(quiet);
}

// One pointer move of a line being drawn from a fixed start: the pointer walks a
// circle of 64 positions round the middle of the page.
void search(benchmark::State &state, int mode)
{
    prepare(mode);
    const int n = int(state.range(0));
    BenchPage page(n);
    KwDrawSnapping snapping(&page);
    snapping.rebuildSnapCandidates();
    // The line being drawn is not added to the page, so it is absent from snapFigures() and the
    // page stays the same for all pointer positions.
    KwTestLineFigure edited(KwVector(15000, 15000), KwVector(15000, 15000));
    edited.setType(1);
    int step = 0;
    double snapped = 0;
    for (auto _ : state) {
        // Step 0 puts the pointer at (19000, 15000), step 16 at about (15000, 19000), and step 64
        // starts the circle again, so the average covers differing surroundings.
        const double angle = (step++ % 64) * 6.283185307 / 64;
        const KwVector pointer(15000 + 4000 * std::cos(angle), 15000 + 4000 * std::sin(angle));
        const GADAttractedPoint found = snapping.attract(pointer, mode, &edited, 1, 0);
        snapped += found.weight();
        // Keeps the compiler from dropping the weights as an unused result.
        benchmark::DoNotOptimize(snapped);
    }
    state.counters["complexity"] = page.drawingComplexity();
    state.counters["specialPoints"] = snapping.snapSpecialPoints.size();
    state.counters["intersections"] = snapping.snapIntersections.size();
    state.counters["guides"] = snapping.relativeCandidates.count();
}

void rebuild(benchmark::State &state, int mode)
{
    prepare(mode);
    BenchPage page(int(state.range(0)));
    KwDrawSnapping snapping(&page);
    for (auto _ : state) {
        snapping.rebuildSnapCandidates();
        benchmark::DoNotOptimize(snapping.snapIntersections.data());
    }
    state.counters["complexity"] = page.drawingComplexity();
    state.counters["specialPoints"] = snapping.snapSpecialPoints.size();
    state.counters["intersections"] = snapping.snapIntersections.size();
}

// Mode 2 is the program's default: kinds switch off as the page fills. Mode 3 offers
// every kind at any size, the worst case.
void BM_AttractionSearch(benchmark::State &state)
{
    search(state, 2);
}
void BM_AttractionSearchUnlimited(benchmark::State &state)
{
    search(state, 3);
}
void BM_RebuildSnapCandidates(benchmark::State &state)
{
    rebuild(state, 2);
}
void BM_RebuildSnapCandidatesUnlimited(benchmark::State &state)
{
    rebuild(state, 3);
}

} // namespace

BENCHMARK(BM_AttractionSearch)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttractionSearchUnlimited)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
// Smaller pages than for the search: 20 figures form 190 pairs that might intersect, 200 already
// form 19900.
BENCHMARK(BM_RebuildSnapCandidates)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildSnapCandidatesUnlimited)->Arg(20)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
