// The annotation of the item under the pointer, as the graph's pointer-move handler
// builds it on every move: a 1000 x 800 graph of ten functions with one overlay of each
// kind, the pointer moving over every overlay kind, a curve, a crossing, a point of
// interest and empty space, each move filling a fresh annotation of the text layer.
// Goal: under 2 ms a move.
#include "graph/plane/kwoptionaxis5.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "text/annotation/kwannotation.h"
#include "text/annotation/kwoptionsannotation.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

const char *const tenFunctions[] = {
    "y=x^2", "y=x+1", "y=3cos(x/2)", "y=x^3/20", "y=1/(x-2)",
    "y=sqrt(x+5)", "y=2x+1", "y=abs(x)-3", "y=exp(x/5)", "y=ln(x+10)",
};

// The drawing and the pointer positions that the benchmark cycles through. World coordinates are
// chosen together: each overlay is placed where one of the pointers will land, so moving either
// one means moving the other.
struct Scene
{
    Scene() : graph(std::make_unique<KwGraphWidget>())
    {
        KwOptionGraph4 graphOptions = graph->scene().options();
        for (KwOptionAxis5 *axis : {&graphOptions.plane().xOpt(), &graphOptions.plane().yOpt()}) {
            // The false set here is handed on from flag to flag, so minor, major, maximum and
            // minimum all leave automatic mode and the fixed texts below set the range.
            axis->setAutoMinor(false);
            axis->setAutoMajor(axis->autoMinor());
            axis->setAutoMax(axis->autoMajor());
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QStringLiteral("-10"));
            axis->setMax(QStringLiteral("10"));
            axis->setMajor(QStringLiteral("5"));
            axis->setMinor(QStringLiteral("1"));
        }
        graph->scene().applyOptions(&graphOptions);
        QVector<KwFunction5> records;
        for (const char *text : tenFunctions) {
            KwFunction5 f;
            // The size is read before the append, so function 0 takes option set 0 and function 9
            // takes set 9.
            f.setOptions(graphOptions.functionOptions[records.size() % 10]);
            f.options().setEntered(QLatin1String(text));
            records.append(f);
        }
        graph->scene().model().setFunctions(records, nullptr);
        graph->scene().SetAllChange();
        QImage image(1000, 800, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // One frame is painted before the overlays are placed, because screen() converts through
        // the plane as this frame leaves it.
        graph->paintOn(&painter, image.rect());

        // No frame follows the overlays, so their screen positions, curve and polygon are filled
        // in by hand from world points.
        auto *ruler = new KwGraphRuler;
        ruler->setWorld1(KwVector(-8, -8));
        ruler->setWorld2(KwVector(-4, -8));
        ruler->setScreen1(screen(-8, -8));
        ruler->setScreen2(screen(-4, -8));
        graph->scene().rulers().append(ruler);
        auto *arc = new KwArcLength;
        arc->setF1(0);
        QVector<QPointF> curve;
        // A level stretch at y = -3 from x = -8 to -6, which is the length of 2 set below; the
        // pointer at (-7, -3) falls on its middle.
        for (double x = -8; x <= -6; x += 0.05)
            curve.append(screen(x, -3).toQPointF());
        arc->setCurve(curve);
        arc->setLength(2);
        graph->scene().arcLengths().append(arc);
        auto *marked = new KwMarkedPoint;
        marked->setWorld(KwVector(3, -6));
        marked->setScreen(screen(3, -6));
        graph->scene().markedPoints().append(marked);
        auto *tangent = new KwTangentLine;
        tangent->setF1(0);
        // The line passes through the pointer at (8, -5): 0.5 * 8 - 9 = -5.
        tangent->setSlope(0.5);
        tangent->setIntercept(-9);
        tangent->setDisplayDerivative(QStringLiteral("f'(2) = 4"));
        tangent->setDisplayTangentLine(QStringLiteral("y = 4x - 4"));
        tangent->setDisplayNormalLine(QStringLiteral("y = -x/4 + 4.5"));
        graph->scene().derivatives().append(tangent);
        auto *integral = new KwIntegralFunction;
        integral->setF1(0);
        integral->setFirstRecord(graph->scene().recordToEvaluate(0));
        QPolygonF shape;
        for (const KwVector &v : {screen(-7, 5), screen(-5, 5), screen(-5, 7), screen(-7, 7)})
            shape << v.toQPointF();
        integral->setPolygons({shape});
        graph->scene().integrals().append(integral);
        auto *table = new KwTableOfValues;
        const KwVector corner = screen(7, -1);
        // The rectangle is in pixels and grows right and down from (7, -1), toward the pointer at
        // (7.5, -1.5).
        table->setRect(QRect(int(corner.x), int(corner.y), 60, 40));
        graph->scene().tables().append(table);
        options.loadDefaults(QStringLiteral("Annotation"));

        // The positive root of x^2 = x + 1, where the first two functions cross, at a height of
        // phi + 1.
        const double phi = (1 + std::sqrt(5.0)) / 2;
        // The first six places meet the ruler, arc, marked point, tangent, integral and table in
        // that order. Then come a point on y = x^2, the crossing, the vertex of y = x^2 and a spot
        // away from the curves.
        const double places[][2] = {{-5, -8}, {-7, -3}, {3, -6}, {8, -5}, {-6, 6}, {7.5, -1.5},
                                    {2, 4},   {phi, phi + 1}, {0, 0}, {9, 9}};
        for (const auto &p : places) {
            const KwVector s = screen(p[0], p[1]);
            KwMousePoint m;
            m.pos = QPoint(int(s.x), int(s.y));
            m.globalPos = m.pos;
            // The world position is taken back from the whole pixel, not from p, so both describe
            // the same spot, as they would for a real mouse.
            m.world = graph->scene().plane().toWorld(QPointF(m.pos), false);
            pointers.append(m);
        }
    }

    KwVector screen(double x, double y) const { return graph->scene().plane().toScreen(KwVector(x, y)); }

    std::unique_ptr<KwGraphWidget> graph;
    // Each annotation is given the address of this one object, so it has to outlive them; loading
    // it once also keeps that cost out of the timing.
    KwOptionsAnnotation options;
    QVector<KwMousePoint> pointers;
};

void BM_ItemAnnotationOnMove(benchmark::State &state)
{
    // Built on the first call, when the application that widgets need already exists, and kept for
    // the further calls the library makes while it settles the iteration count.
    static Scene scene;
    int i = 0;
    int found = 0;
    for (auto _ : state) {
        KwAnnotation annotation(&scene.options);
        found += scene.graph->scene().buildItemAnnotation(&annotation, scene.pointers.at(i)) ? 1 : 0;
        // Wraps after the tenth place, so a run whose length is not a multiple of ten visits the
        // first places once more than the rest.
        i = (i + 1) % scene.pointers.size();
    }
    // The share of moves that produced an annotation: nine hits among the ten places would give
    // 0.9 over whole rounds. A drop means that the timing covers more misses.
    state.counters["found"] = double(found) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ItemAnnotationOnMove)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QApplication>(argc, argv);
}
