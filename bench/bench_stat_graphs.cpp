// Painting statistics graphs: a graph of 24 data sets of 1,000 rows each (one column
// each), drawn again without a change (the widget copies the picture it kept) and after
// a change of one cell (drawn anew), and one data set grouped into 10,000 classes.
//   bench_stat_graphs [benchmark options]
#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

QImage &canvas()
{
    static QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    return image;
}

void fill24(KwStatData3 &data, int type)
{
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> value(0, 200);
    for (int c = 0; c < 24; ++c) {
        KwStatColumn3 &column = data.column(c);
        for (int r = 0; r < 1000; ++r)
            column.setCellNumber(r, value(random) / 10.0 + c);
        column.markChanged();
    }
    data.setGraphType(type);
    // Kinds that pair columns (scatter, residuals, links, triangle) take the next ones.
    const bool paired = type == 5 || type == 12 || type == 13 || type == 23 || type == 25;
    for (int c = 0; c < 24; ++c) {
        int *columns = data.options().DataSet[c].Column;
        columns[0] = c;
        if (paired) {
            columns[1] = (c + 1) % 24;
            columns[2] = (c + 2) % 24;
        }
    }
    data.options().Histogram_Width = 1;
}

// Share of the canvas that is not white after a paint, in percent.
std::string inkLabel()
{
    const QImage &image = canvas();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += row[x] != 0xffffffffu;
    }
    return "ink " + std::to_string(ink * 100 / (qint64(image.width()) * image.height())) + "%";
}

void paint(KwStatWidget &widget)
{
    QImage &image = canvas();
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    widget.drawGraph(&painter, image.rect(), false);
}

// Repeated paints of unchanged data.
void BM_Paint24Sets(benchmark::State &state)
{
    KwStatWidget widget(false, true);
    fill24(*widget.statData(), int(state.range(0)));
    paint(widget);
    state.SetLabel(inkLabel());
    for (auto _ : state)
        paint(widget);
}

// Every paint follows a change of one cell, so the graph measures its data again.
void BM_Paint24SetsChanged(benchmark::State &state)
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fill24(data, int(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        data.column(k % 24).setCellNumber(0, (k % 7) + 0.5);
        widget.refreshData();
        ++k;
        paint(widget);
    }
    state.SetLabel(inkLabel());
}

void BM_Paint10000Classes(benchmark::State &state)
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    KwStatColumn3 &column = data.column(0);
    for (int i = 0; i < 10000; ++i)
        column.setCellNumber(i, i * 0.5);
    column.markChanged();
    data.setGraphType(int(state.range(0)));
    data.options().DataSet[0].Column[0] = 0;
    data.options().Histogram_Width = 0.5;
    paint(widget);
    for (auto _ : state)
        paint(widget);
}

// Every graph type code that has a kind (8 histogram, 10 column, 11 frequency polygon,
// 2 box plot, 6 dot plot, ...); the label tells how much of the picture is drawn on, so
// that a kind that draws nothing for this data shows.
void everyKind(benchmark::internal::Benchmark *b)
{
    for (int type = 1; type <= 25; ++type) {
        if (type != 15)
            b->Arg(type);
    }
}

BENCHMARK(BM_Paint24Sets)->Apply(everyKind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint24SetsChanged)->Apply(everyKind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint10000Classes)->Arg(8)->Arg(11)->Arg(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    KwBench::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    // The statistics options read the user's defaults: a fresh settings folder keeps
    // them at the program's own.
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
