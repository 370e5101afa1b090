// A solid of revolution as the 3-D rotation timer rebuilds it every 100 ms: an integral
// whose bounds span 1000 pixels of a 3-D graph, turned about the x axis in all 36 steps
// of v, its faces built, projected and handed to the space. Measured: the integral's
// recompute alone (the solid), and a whole frame after a change of v (functions and
// solid computed, everything sorted and painted).
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/plane/kwoptionaxis5.h"
#include "graph/space/kw3delement.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

namespace {

void setRange(KwOptionAxis5 &axis, const char *low, const char *high)
{
    axis.setAutoMinor(false);
    axis.setAutoMajor(axis.autoMinor());
    axis.setAutoMax(axis.autoMajor());
    axis.setAutoMin(axis.autoMax());
    axis.setMin(QLatin1String(low));
    axis.setMax(QLatin1String(high));
    axis.setMajor(QStringLiteral("1"));
    axis.setMinor(QStringLiteral("0.5"));
}

// y = sin(x) + 2 turned about the x axis over the bounds -2.5 .. 2.5, widened until
// they span 1000 pixels of the laid-out space.
struct SolidGraph
{
    SolidGraph()
    {
        KwOptionGraph4 options = graph.scene().options();
        KwOptionSpace3D &s = options.space();
        setRange(s.xOpt(), "-3", "3");
        setRange(s.yOpt(), "-3", "3");
        setRange(s.zOpt(), "-3", "3");
        options.setForce3DAxes(true);
        options.plane().setAngleSystem(1);
        graph.scene().applyOptions(&options);
        KwFunction5 f;
        f.setOptions(graph.scene().options().functionOptions[0]);
        f.options().setEntered(QStringLiteral("y=sin(x)+2"));
        graph.scene().model().setFunctions({f}, nullptr);
        integral = new KwIntegralFunction(graph.scene().options().integral());
        integral->setF1(0);
        integral->setLow(QStringLiteral("-2.5"));
        integral->setHigh(QStringLiteral("2.5"));
        integral->setRotate(1);
        integral->setShowEndCaps(true);
        graph.scene().integrals().append(integral);
        graph.scene().constantSet()->constant(QStringLiteral("v"))->setValueText(36.0);
        frame();
        // The bounds' width in pixels: spread them to 1000.
        const double across = graph.scene().space().project(KwVector3D(2.5, 0, 0)).x - graph.scene().space().project(KwVector3D(-2.5, 0, 0)).x;
        const double half = 2.5 * 1000.0 / std::fabs(across);
        integral->setLow(QString::number(-half));
        integral->setHigh(QString::number(half));
        frame();
        width = graph.scene().space().project(KwVector3D(half, 0, 0)).x - graph.scene().space().project(KwVector3D(-half, 0, 0)).x;
    }

    void frame()
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        graph.scene().SetAllChange();
        graph.paintOn(&painter, image.rect());
    }

    KwGraphWidget graph;
    KwIntegralFunction *integral = nullptr;
    QImage image{QSize(1400, 1100), QImage::Format_ARGB32_Premultiplied};
    double width = 0;
};

void BM_SolidBuiltAndProjected(benchmark::State &state)
{
    SolidGraph s;
    for (auto _ : state) {
        s.integral->recompute(&s.graph.scene(), s.graph.scene().constantSet());
        benchmark::DoNotOptimize(s.integral->elements().size());
    }
    state.counters["pixels"] = s.width;
    state.counters["faces"] = s.integral->elements().size();
}

// The faces' screen area united into one QRegion as each face is made, the way the
// region was first meant to be kept; the solid keeps the outlines instead.
void BM_SolidOutlinesUnitedIntoQRegion(benchmark::State &state)
{
    SolidGraph s;
    QVector<QPolygon> outlines;
    for (Kw3DElement *e : s.integral->elements()) {
        if (e->kind() == 2)
            outlines.append(static_cast<Kw3DSurfacePolygon *>(e)->outline());
    }
    for (auto _ : state) {
        QRegion region;
        for (const QPolygon &outline : qAsConst(outlines))
            region = region.united(QRegion(outline, Qt::OddEvenFill));
        benchmark::DoNotOptimize(region.rectCount());
    }
    state.counters["faces"] = outlines.size();
}

void BM_SolidFrameAfterChange(benchmark::State &state)
{
    SolidGraph s;
    for (auto _ : state)
        s.frame();
    state.counters["pixels"] = s.width;
    state.counters["faces"] = s.integral->elements().size();
}

} // namespace

BENCHMARK(BM_SolidBuiltAndProjected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidOutlinesUnitedIntoQRegion)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolidFrameAfterChange)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QApplication>(argc, argv);
}
