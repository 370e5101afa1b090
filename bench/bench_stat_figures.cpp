// Statistics graph figures in a drawing: a drawing of 50 of them (20 marks each, drawn as
// a histogram with a box plot) opened in the drawing window and painted once, and the
// memory one undo step of such a figure holds.
#include "benchapp.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/statgraph/kwfigstat.h"

#include "shell/undo/kwundorec.h"
#include "stats/data/kwstatdata3.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <malloc.h>

#include <memory>

namespace {

constexpr int figureCount = 50;

QTemporaryDir &sandbox()
{
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<KwDraw> makeWindow()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

void fillMarks(KwStatData3 &data, int seed)
{
    for (int r = 0; r < 20; ++r)
        data.editColumn(0).setCellText(r, QString::number(20 + (r * 7 + seed) % 30));
    data.editColumn(0).markChanged();
    data.setGraphType(8);
    data.options().dataSet(0).setColumn(0, 0);
    data.options().dataSet(1).setColumn(0, 0);
    data.options().dataSet(1).setGraphType(2);
    data.options().setChanged(true);
}

// The drawing file, written once: 50 figures in a grid of 10 x 5 frames.
QString drawingPath()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    path = sandbox().filePath(QStringLiteral("fifty.kwd"));
    auto window = makeWindow();
    auto *page = qobject_cast<KwDrawWidget *>(window->currentDrawing());
    for (int i = 0; i < figureCount; ++i) {
        auto *figure = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
        const double x = (i % 10) * 3000.0;
        const double y = (i / 10) * 2500.0;
        const KwVector corners[4] = {KwVector(x, y), KwVector(x + 2800, y), KwVector(x + 2800, y + 2300),
                                     KwVector(x, y + 2300)};
        for (int k = 0; k < 4; ++k)
            figure->setControlPointPosition(k, corners[k]);
        figure->setScale(page->resolution());
        figure->setChanged(true);
        figure->UpdateGeometryInfo();
        fillMarks(figure->statData(), i);
        page->figures().append(figure);
    }
    window->saveFile(path);
    return path;
}

// Opening the drawing in a window that has one already, and its first paint.
void openFiftyStatisticsFigures(benchmark::State &state)
{
    const QString path = drawingPath();
    auto window = makeWindow();
    for (auto _ : state) {
        window->openFile(path);
        QWidget *canvas = window->drawCollection();
        canvas->resize(1400, 900);
        canvas->grab();
        auto *page = qobject_cast<KwDrawWidget *>(window->currentDrawing());
        if (!page || page->figures().size() != figureCount)
            state.SkipWithError("the drawing did not open whole");
    }
}
BENCHMARK(openFiftyStatisticsFigures)->Unit(benchmark::kMillisecond)->Iterations(5);

// One undo step of a statistics figure: the bytes its record holds on the heap.
void undoStepOfAStatisticsFigure(benchmark::State &state)
{
    auto *figure = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
    fillMarks(figure->statData(), 3);
    double bytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        std::unique_ptr<KwUndoRec> record(figure->makeUndoCopy());
        const size_t after = mallinfo2().uordblks;
        bytes = double(after) - double(before);
        benchmark::DoNotOptimize(record.get());
    }
    state.counters["undoStepBytes"] = bytes;
}
BENCHMARK(undoStepOfAStatisticsFigure)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The window reads and writes its settings in a folder of its own.
    qputenv("HOME", QFile::encodeName(sandbox().path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox().path()));
    return KwBench::runWithApplication<QApplication>(argc, argv);
}
