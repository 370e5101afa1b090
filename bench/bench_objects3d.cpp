// The latitude-longitude sphere of the factory galleries (578 faces) painted as a 3-D
// object figure in style 3 with hidden lines, and the duplicate-edge scan of its dotted
// overlay by the hash (what the figure uses) against the pairwise scan it replaces.
#include "benchapp.h"

#include "figures/objects3d/kw3dobject.h"
#include "figures/objects3d/kwfig3dobject.h"
#include "graph/space/kw3delement.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace {

Kw3DObjectDescription sphere()
{
    Kw3DObjectDescription d;
    d.setGuid(QStringLiteral("sphere"));
    d.setAxisFactor(2.4);
    d.setPoints(QStringLiteral("latlonggridpoints"));
    d.setDrawPolygons(QStringLiteral("latlonggridpolygons"));
    return d;
}

struct SphereFigure
{
    SphereFigure()
    {
        figure.setDescription(sphere());
        figure.editStyle()->setDrawStyle(3);
        figure.editStyle()->setShowHiddenLines(true);
        figure.editStyle()->setBrush(QBrush(QColor(134, 185, 92)));
        const KwVector corners[4] = {{20, 20}, {420, 20}, {420, 420}, {20, 420}};
        for (int i = 0; i < 4; ++i)
            figure.setControlPointPosition(i, corners[i]);
        figure.setScale(1.0);
    }
    KwFig3DObject figure;
};

void spherePaintStyle3HiddenLines(benchmark::State &state)
{
    SphereFigure s;
    QImage image(440, 440, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        s.figure.paintScaled(&painter, false, nullptr);
    }
    state.counters["elements"] = s.figure.space().elementCount();
}
BENCHMARK(spherePaintStyle3HiddenLines)->Unit(benchmark::kMillisecond);

// The overlay's edges of the sphere, sorted by depth as the scan meets them, repeated
// state.range(0) times (each copy a shifted sphere, so copies do not pair up).
struct SphereEdges
{
    explicit SphereEdges(int copies)
    {
        figure.figure.paintScaled(&painter(), false, nullptr);
        for (int c = 0; c < copies; ++c)
            for (const Kw3DObject::Polygon &polygon : figure.figure.solid().polygons()) {
                const int n = polygon.corners.size();
                for (int k = 0; k < n; ++k) {
                    const KwVector3D a = figure.figure.space().project(polygon.corners.at(k));
                    const KwVector3D b = figure.figure.space().project(polygon.corners.at((k + 1) % n));
                    auto *line = static_cast<Kw3DLine *>(lines.createElement(0));
                    line->setScreenEnds(QPointF(a.x + 1000 * c, a.y), a.z,
                                        QPointF(b.x + 1000 * c, b.y), b.z, KwPen(), true);
                    edges.append(line);
                }
            }
        sortElementsByDepth(edges.begin(), edges.end());
    }
    QPainter &painter()
    {
        static QImage image(440, 440, QImage::Format_ARGB32_Premultiplied);
        static QPainter p(&image);
        return p;
    }
    SphereFigure figure;
    // Holds the lines made, as the figure's space holds its own.
    KwSpace3D lines;
    QList<Kw3DElement *> edges;
};

void edgeScanHashed(benchmark::State &state)
{
    SphereEdges s(int(state.range(0)));
    for (auto _ : state) {
        QList<Kw3DElement *> edges = s.edges;
        Kw3DObject::removeDuplicateEdges(edges);
        benchmark::DoNotOptimize(edges.size());
    }
    state.counters["edges"] = s.edges.size();
}
BENCHMARK(edgeScanHashed)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void edgeScanPairwise(benchmark::State &state)
{
    SphereEdges s(int(state.range(0)));
    for (auto _ : state) {
        QList<Kw3DElement *> edges = s.edges;
        Kw3DObject::removeDuplicateEdgesPairwise(edges);
        benchmark::DoNotOptimize(edges.size());
    }
    state.counters["edges"] = s.edges.size();
}
BENCHMARK(edgeScanPairwise)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The worst case of the pairwise scan: no edge repeats (the overlay of the sphere with
// its duplicates gone), so every edge is compared with all after it.
void uniqueEdges(benchmark::State &state, bool hashed)
{
    SphereEdges s(int(state.range(0)));
    Kw3DObject::removeDuplicateEdges(s.edges);
    for (auto _ : state) {
        QList<Kw3DElement *> edges = s.edges;
        if (hashed)
            Kw3DObject::removeDuplicateEdges(edges);
        else
            Kw3DObject::removeDuplicateEdgesPairwise(edges);
        benchmark::DoNotOptimize(edges.size());
    }
    state.counters["edges"] = s.edges.size();
}
void uniqueEdgeScanHashed(benchmark::State &state)
{
    uniqueEdges(state, true);
}
void uniqueEdgeScanPairwise(benchmark::State &state)
{
    uniqueEdges(state, false);
}
BENCHMARK(uniqueEdgeScanHashed)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(uniqueEdgeScanPairwise)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QApplication>(argc, argv);
}
