/*
 * Times the intersection of every pair among 200 generated lines and circles, once through
 * intersections and once through extendedIntersections. Both benchmarks pass their flag to one
 * shared routine, which fills the option array, builds the shapes and reserves the result array
 * before the clock starts. Only the pair loops are timed.
 */
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/kwaoptionarray.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {
// 200 shapes on one page (30000 x 30000 drawing units), half lines and half circles,
// from a fixed seed so every run intersects the same drawing.
std::vector<std::unique_ptr<GADBase>> mixedShapes()
{
    std::mt19937 generator(20261215);
    std::uniform_real_distribution<double> position(0.0, 30000.0);
    std::uniform_real_distribution<double> radius(200.0, 6000.0);
    std::vector<std::unique_ptr<GADBase>> shapes;
    for (int i = 0; i < 200; ++i) {
        if (i % 2 == 0) {
            const KwVector start(position(generator), position(generator));
            const KwVector end(position(generator), position(generator));
            shapes.push_back(std::make_unique<GADLine>(start, end));
        } else {
            const KwVector centre(position(generator), position(generator));
            shapes.push_back(std::make_unique<GADCircle>(centre, radius(generator)));
        }
    }
    return shapes;
}

void allPairs(benchmark::State &state, bool extended)
{
    KwAOptionArray::instance().fill();
    const auto shapes = mixedShapes();
    GADAttractedPointArray points;
    points.reserve(40000);
    for (auto _ : state) {
        points.clear();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // Starting at i + 1 takes each unordered pair once and never a shape with itself: 200
            // * 199 / 2 = 19900 calls a pass.
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                if (extended)
                    shapes[i]->extendedIntersections(*shapes[j], points, 0);
                else
                    shapes[i]->intersections(*shapes[j], points, 0);
            }
        }
        // Keeps the optimizer from dropping a result that nothing else in the loop reads.
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["pairs"] = double(shapes.size() * (shapes.size() - 1) / 2);
    // The array is emptied at the start of each iteration, so this is the count of one pass, not a
    // sum over them.
    state.counters["points"] = double(points.size());
}

void BM_IntersectAllPairs(benchmark::State &state)
{
    allPairs(state, false);
}

void BM_ExtendedIntersectAllPairs(benchmark::State &state)
{
    allPairs(state, true);
}
}

BENCHMARK(BM_IntersectAllPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtendedIntersectAllPairs)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
