// Frames of a function graph as a window paints them: a 1000 x 800 graph of ten
// functions and a 3-D graph of a 50 x 50 surface, each painted after a change (the
// functions prepared, sampled and searched again, as a moving constant asks for) and
// painted again with nothing changed, and the frame after one function's text changes
// through the graph's setter (prepared and sampled at the change, then painted). A frame
// at 60 per second has 16 ms.
//   bench_graph_paint --pictures DIR  writes the frames below as PNG into DIR, to compare
//                                     two builds file by file
//   bench_graph_paint --profile N     N frames after one function's change, for
//                                     valgrind --toggle-collect='*changeAndPaint*'
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "graph/plane/kwoptionaxis5.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

const char *const tenFunctions[] = {
    "y=x^2-4", "y=sin(x)", "y=3cos(x/2)", "y=x^3/20", "y=1/(x-2)",
    "y=sqrt(x+5)", "y=2x+1", "y=abs(x)-3", "y=exp(x/5)", "y=ln(x+10)",
};

void setRange(KwOptionAxis5 &axis, const char *low, const char *high)
{
    axis.setAutoMinor(false);
    axis.setAutoMajor(axis.autoMinor());
    axis.setAutoMax(axis.autoMajor());
    axis.setAutoMin(axis.autoMax());
    axis.setMin(QLatin1String(low));
    axis.setMax(QLatin1String(high));
    axis.setMajor(QStringLiteral("5"));
    axis.setMinor(QStringLiteral("1"));
}

void addFunction(KwGraphWidget &graph, const char *text)
{
    KwFunction5 f;
    f.setOptions(graph.scene().options().functionOptions[graph.scene().functions().size() % 10]);
    f.options().setEntered(QLatin1String(text));
    QVector<KwFunction5> records = graph.scene().functions();
    records.append(f);
    graph.scene().model().setFunctions(records, nullptr);
}

// The ten functions on -10 .. 10 in radians.
void setUpPlaneGraph(KwGraphWidget &graph)
{
    KwOptionGraph4 options = graph.scene().options();
    setRange(options.plane().xOpt(), "-10", "10");
    setRange(options.plane().yOpt(), "-10", "10");
    options.plane().setAngleSystem(1);
    graph.scene().applyOptions(&options);
    for (const char *text : tenFunctions)
        addFunction(graph, text);
    graph.scene().SetAllChange();
}

// z = x^2 - y^2 over -5 .. 5 in 50 x 50 cells, shaded, every cell in the view.
void setUpSurfaceGraph(KwGraphWidget &graph)
{
    KwOptionGraph4 options = graph.scene().options();
    KwOptionSpace3D &s = options.space();
    setRange(s.xOpt(), "-5", "5");
    setRange(s.yOpt(), "-5", "5");
    setRange(s.zOpt(), "-25", "25"); // the whole surface in view, no cell cut off
    s.setDivisions(50);
    graph.scene().applyOptions(&options);
    addFunction(graph, "z=x^2-y^2");
    graph.scene().SetAllChange();
}

void frame(benchmark::State &state, void (*setUp)(KwGraphWidget &), QSize size, bool changed)
{
    KwGraphWidget graph;
    setUp(graph);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        graph.paintOn(&painter, image.rect());
    }
    for (auto _ : state) {
        if (changed)
            graph.scene().SetAllChange();
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        graph.paintOn(&painter, image.rect());
    }
    int elements = 0;
    for (const KwFunction5 &f : graph.scene().functions())
        elements += f.surfaceElements().size();
    state.counters["intersections"] = graph.scene().view().intersections().size();
    state.counters["surfaceElements"] = elements;
}

// One frame: the first function's text set, the graph painted. Not inlined, so that an
// instruction count (callgrind --toggle-collect) can take the frame alone.
[[gnu::noinline]] void changeAndPaint(KwGraphWidget &graph, QImage &image, const QString &text)
{
    graph.scene().model().setFunctionText(0, text);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    graph.paintOn(&painter, image.rect());
}

// One function's text changed through the setter, back and forth, and the frame painted.
void BM_FrameAfterFunctionChange(benchmark::State &state)
{
    KwGraphWidget graph;
    setUpPlaneGraph(graph);
    QImage image(QSize(1000, 800), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        graph.paintOn(&painter, image.rect());
    }
    const QString texts[2] = {QStringLiteral("y=x^2-3"), QStringLiteral("y=x^2-4")};
    int turn = 0;
    for (auto _ : state) {
        changeAndPaint(graph, image, texts[turn]);
        turn = 1 - turn;
    }
    state.counters["intersections"] = graph.scene().view().intersections().size();

}

void BM_TenFunctionsAfterChange(benchmark::State &state)
{
    frame(state, setUpPlaneGraph, QSize(1000, 800), true);
}

void BM_TenFunctionsRepaint(benchmark::State &state)
{
    frame(state, setUpPlaneGraph, QSize(1000, 800), false);
}

void BM_SurfaceAfterChange(benchmark::State &state)
{
    frame(state, setUpSurfaceGraph, QSize(1000, 800), true);
}

void BM_SurfaceRepaint(benchmark::State &state)
{
    frame(state, setUpSurfaceGraph, QSize(1000, 800), false);
}

// Every frame the benchmarks paint, and the same frames through an offset and scaled
// painter and on a device of pixel ratio 2, each painted twice (the second with nothing
// changed) and after a change.
void writePictures(const QString &folder)
{
    auto save = [&folder](const QImage &image, const char *name) {
        image.save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    };
    struct Device
    {
        const char *name;
        double ratio;
        QPointF offset;
        double scale;
    };
    const Device devices[] = {{"plain", 1.0, {}, 1.0}, {"offsetscaled", 1.0, {13, 7}, 0.75}, {"ratio2", 2.0, {}, 1.0}};
    for (const Device &d : devices) {
        KwGraphWidget graph;
        setUpPlaneGraph(graph);
        QImage image(QSize(1000, 800) * d.ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(d.ratio);
        auto paint = [&](const char *step) {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.translate(d.offset);
            painter.scale(d.scale, d.scale);
            graph.paintOn(&painter, QRect(0, 0, 1000, 800));
            painter.end();
            save(image, (QByteArray(d.name) + '-' + step).constData());
        };
        paint("first");
        paint("repaint");
        graph.scene().SetAllChange();
        paint("afterchange");
        graph.scene().model().setFunctionText(0, QStringLiteral("y=x^2-3"));
        paint("functionchanged");
        paint("functionchanged-repaint");
        graph.scene().model().setFunctionText(0, QStringLiteral("y=x^2-4"));
        paint("functionback");
    }
}

void profile(int frames)
{
    KwGraphWidget graph;
    setUpPlaneGraph(graph);
    QImage image(QSize(1000, 800), QImage::Format_ARGB32_Premultiplied);
    const QString texts[2] = {QStringLiteral("y=x^2-3"), QStringLiteral("y=x^2-4")};
    for (int i = 0; i < frames; ++i)
        changeAndPaint(graph, image, texts[i % 2]);
}

} // namespace

BENCHMARK(BM_FrameAfterFunctionChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenFunctionsAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenFunctionsRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceRepaint)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--pictures") == 0) {
        KwBench::prepareApplicationEnvironment();
        QApplication app(argc, argv);
        writePictures(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--profile") == 0) {
        KwBench::prepareApplicationEnvironment();
        QApplication app(argc, argv);
        profile(std::atoi(argv[2]));
        return 0;
    }
    return KwBench::runWithApplication<QApplication>(argc, argv);
}
