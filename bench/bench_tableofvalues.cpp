// A table of values of 1,000 rows on a function graph, every heading and cell laid out
// by the equation engine: laid out and painted the first time (a fresh layout: each text
// parsed and measured), laid out and painted again with nothing changed (the layout's
// engines kept, as the graph's view does before each paint), and
// recomputed from the function. Vertical (argument 3) and horizontal (7), on
// a picture that holds the whole box, so every cell is drawn, and on a window-sized
// picture of 1000 x 800, where the cells outside it are measured but not drawn.
#include "graph/overlays/kwtablelayout.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/plane/kwoptionaxis5.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TableScene
{
    explicit TableScene(int style, bool wholeBox = true)
    {
        KwOptionGraph4 options = graph.scene().options();
        for (KwOptionAxis5 *axis : {&options.plane().xOpt(), &options.plane().yOpt()}) {
            axis->setAutoMinor(false);
            axis->setAutoMajor(axis->autoMinor());
            axis->setAutoMax(axis->autoMajor());
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QStringLiteral("-10"));
            axis->setMax(QStringLiteral("10"));
            axis->setMajor(QStringLiteral("5"));
            axis->setMinor(QStringLiteral("1"));
        }
        graph.scene().applyOptions(&options);
        KwFunction5 f;
        f.setOptions(graph.scene().options().functionOptions[0]);
        f.options().setEntered(QStringLiteral("y=x^2/7-3x"));
        graph.scene().model().setFunctions({f}, nullptr);
        graph.scene().SetAllChange();
        QImage probe(600, 600, QImage::Format_ARGB32);
        QPainter p(&probe);
        graph.paintOn(&p, QRect(0, 0, 600, 600));
        p.end();
        table.setF1(0);
        table.setAuto(false);
        table.setStart(QStringLiteral("-250"));
        table.setInc(QStringLiteral("1/2"));
        table.setCount(1000);
        table.opt().setStyle(style);
        table.setSavedAnchorScreen(QPoint(60, 4));
        table.recompute(&graph.scene(), nullptr);
        // A picture that holds the whole box.
        KwTableLayout sizing;
        QImage scratch(8, 8, QImage::Format_ARGB32);
        QPainter sp(&scratch);
        sizing.layOut(table, &sp, 1.0);
        sp.end();
        image = wholeBox ? QImage(sizing.rect().right() + 8, sizing.rect().bottom() + 8, QImage::Format_ARGB32)
                         : QImage(1000, 800, QImage::Format_ARGB32);
    }

    KwGraphWidget graph;
    KwTableOfValues table;
    KwTableLayout layout;
    QImage image;
};

// The picture is cleared outside the timing: clearing 17,000 rows of pixels is not the
// table's work.
void paintOnce(benchmark::State &state, const KwTableOfValues &table, KwTableLayout &layout, QImage &image)
{
    state.PauseTiming();
    image.fill(Qt::white);
    state.ResumeTiming();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    layout.layOut(table, &painter, 1.0);
    layout.paint(table, &painter, 1.0, false);
}

void BM_TableFirstPaint(benchmark::State &state)
{
    TableScene scene(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<KwTableLayout>();
        state.ResumeTiming();
        paintOnce(state, scene.table, *fresh, scene.image);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(scene.table.column1().size() * 2);
}
BENCHMARK(BM_TableFirstPaint)->Args({3, 1})->Args({7, 1})->Args({3, 0})->Args({7, 0})->Unit(benchmark::kMillisecond);

void BM_TableRepaint(benchmark::State &state)
{
    TableScene scene(int(state.range(0)), state.range(1) != 0);
    {
        QPainter first(&scene.image);
        scene.layout.layOut(scene.table, &first, 1.0);
        scene.layout.paint(scene.table, &first, 1.0, false);
    }
    for (auto _ : state)
        paintOnce(state, scene.table, scene.layout, scene.image);
    if (scene.layout.rect().height() < 1000 && scene.layout.rect().width() < 1000)
        state.SkipWithError("the table is not laid out");
}
BENCHMARK(BM_TableRepaint)->Args({3, 1})->Args({7, 1})->Args({3, 0})->Args({7, 0})->Unit(benchmark::kMillisecond);

void BM_TableRecompute(benchmark::State &state)
{
    TableScene scene(3);
    for (auto _ : state)
        scene.table.recompute(&scene.graph.scene(), nullptr);
}
void BM_TableGhostRepaint(benchmark::State &state)
{
    TableScene scene(3);
    for (auto _ : state) {
        QPainter painter(&scene.image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        scene.layout.layOut(scene.table, &painter, 1.0);
        scene.layout.paint(scene.table, &painter, 1.0, true);
    }
}
BENCHMARK(BM_TableGhostRepaint)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TableRecompute)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QApplication>(argc, argv);
}
