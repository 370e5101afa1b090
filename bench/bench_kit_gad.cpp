// Intersection figures beside the peer kit: every pair of the kit's 400 segments and
// circles ("S x1 y1 x2 y2" or "C cx cy r", one a line) intersected as a page's snap
// rebuild does. The kit draws on 0..100; a page is 30000 drawing units across, so the
// shapes are scaled by 300 to meet the tolerances of a page.
//   bench_kit_gad SHAPES             figures as "name value unit" lines
//   bench_kit_gad SHAPES --golden F  every point found, pair by pair, into F
// Besides the total, the points are split into those on both shapes as drawn and those
// a segment reaches only within the page's near tolerance past one of its ends (a
// segment drawn by hand to stop on another shape): the kit's closed-form loop counts
// the first kind only.
#include "bench/kitbench.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadintersections.h"
#include "figures/gad/gadline.h"
#include "figures/gad/kwaoptionarray.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr double pageScale = 300.0;

std::vector<std::unique_ptr<GADBase>> readShapes(const char *path)
{
    std::vector<std::unique_ptr<GADBase>> shapes;
    FILE *file = std::fopen(path, "r");
    if (!file)
        return shapes;
    char kind = 0;
    while (std::fscanf(file, " %c", &kind) == 1) {
        double v[4] = {};
        if (kind == 'S' && std::fscanf(file, "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) == 4) {
            shapes.push_back(std::make_unique<GADLine>(KwVector(v[0], v[1]) * pageScale,
                                                       KwVector(v[2], v[3]) * pageScale));
        } else if (kind == 'C' && std::fscanf(file, "%lf %lf %lf", &v[0], &v[1], &v[2]) == 3) {
            shapes.push_back(std::make_unique<GADCircle>(KwVector(v[0], v[1]) * pageScale,
                                                         v[2] * pageScale));
        } else {
            shapes.clear();
            break;
        }
    }
    std::fclose(file);
    return shapes;
}

void allPairs(const std::vector<std::unique_ptr<GADBase>> &shapes, GADAttractedPointArray &points)
{
    points.clear();
    std::vector<const GADBase *> list;
    list.reserve(shapes.size());
    for (const auto &shape : shapes)
        list.push_back(shape.get());
    GADIntersections::appendAllPairs(list, points, 0);
}

// How far p lies past the nearer end of a segment, along it; 0 on the segment and for
// circles.
double pastEnd(const GADBase &shape, const KwVector &p)
{
    const auto *line = dynamic_cast<const GADLine *>(&shape);
    if (!line)
        return 0.0;
    const KwVector d = line->directionFrom();
    const double length = d.length();
    const double along = (p - line->start()).dot(d) / length;
    return std::max({0.0, -along, along - length});
}

// Points within the drawn shapes (up to rounding) and points past a segment's end.
void splitPoints(const std::vector<std::unique_ptr<GADBase>> &shapes, int &within, int &pastEnds)
{
    within = pastEnds = 0;
    std::vector<const GADBase *> list;
    for (const auto &shape : shapes)
        list.push_back(shape.get());
    GADAttractedPointArray points;
    GADIntersections::appendAllPairs(list, points, 0, [&](int a, int b, int from) {
        for (int k = from; k < points.size(); ++k) {
            const KwVector &p = points.at(k).snapPosition();
            const double past = std::max(pastEnd(*list[a], p), pastEnd(*list[b], p));
            ++(past > 1e-6 ? pastEnds : within);
        }
    });
}
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_kit_gad SHAPES [--golden FILE]\n");
        return 2;
    }
    KwAOptionArray::instance().fill();
    const auto shapes = readShapes(argv[1]);
    if (shapes.empty()) {
        std::fprintf(stderr, "no shapes in %s\n", argv[1]);
        return 1;
    }
    GADAttractedPointArray points;
    points.reserve(8000);
    if (argc > 3 && std::strcmp(argv[2], "--golden") == 0) {
        FILE *out = std::fopen(argv[3], "w");
        if (!out)
            return 1;
        // Through the all-pair pass, which must give what every pair i < j gives alone.
        std::vector<const GADBase *> list;
        for (const auto &shape : shapes)
            list.push_back(shape.get());
        GADIntersections::appendAllPairs(list, points, 0, [&](int i, int j, int from) {
            for (int k = from; k < points.size(); ++k) {
                const GADAttractedPoint &p = points.at(k);
                std::fprintf(out, "%d %d %.17g %.17g %d %s %.17g %.17g\n", i, j,
                             p.snapPosition().x, p.snapPosition().y, p.weight(),
                             qPrintable(p.name()), p.referencePoint().x, p.referencePoint().y);
            }
        });
        std::fclose(out);
        return 0;
    }
    const double ms = KwKit::perItemUs([&]() { allPairs(shapes, points); }, 1) / 1000.0;
    KwKit::figure("ours.gad.shapes", double(shapes.size()), "shapes");
    KwKit::figure("ours.gad.allpairs_intersection", ms, "ms");
    KwKit::figure("ours.gad.intersection_points", double(points.size()), "points");
    int within = 0;
    int pastEnds = 0;
    splitPoints(shapes, within, pastEnds);
    KwKit::figure("ours.gad.intersection_points_on_shapes", double(within), "points");
    KwKit::figure("ours.gad.intersection_points_past_segment_ends", double(pastEnds), "points");
    return 0;
}
