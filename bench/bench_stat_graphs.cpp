// Painting statistics graphs: a graph of 24 data sets of 1,000 rows each (one column
// each), drawn again without a change (the widget copies the picture it kept) and after
// a change of one cell (drawn anew), and one data set grouped into 10,000 classes.
//   bench_stat_graphs [benchmark options]
//   bench_stat_graphs --pictures DIR [TYPES]  writes the PNG of every kind (or of the
//                                      comma-separated type codes) in every state below
//                                      into DIR, to compare two builds file by file
//   bench_stat_graphs --profile TYPE [N]  N changed paints of one kind in changedPaints,
//                                      for valgrind --toggle-collect='*changedPaints*'
#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"

#include "foundation/units/kwdisplaymetrics.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <functional>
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
        KwStatColumn3 &column = data.editColumn(c);
        for (int r = 0; r < 1000; ++r)
            column.setCellNumber(r, value(random) / 10.0 + c);
        column.markChanged();
    }
    data.setGraphType(type);
    // Kinds that pair columns (scatter, residuals, links, triangle) take the next ones.
    const bool paired = type == 5 || type == 12 || type == 13 || type == 23 || type == 25;
    for (int c = 0; c < 24; ++c) {
        KwOptionDataSet &set = data.options().dataSet(c);
        set.setColumn(0, c);
        if (paired) {
            set.setColumn(1, (c + 1) % 24);
            set.setColumn(2, (c + 2) % 24);
        }
    }
    data.options().setHistogramWidth(1);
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
    widget.layOutGraph(&painter, image.rect(), false);
    widget.drawGraph(&painter, image.rect(), false);
}

// The change of the changed paints: cell 0 of set k's column.
void changeCell(KwStatData3 &data, int k)
{
    data.editColumn(k % 24).setCellNumber(0, (k % 7) + 0.5);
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

// Every paint follows a change of one cell, so the graph measures its data again; the
// graph was painted once before, as on screen.
void BM_Paint24SetsChanged(benchmark::State &state)
{
    KwStatWidget widget(false, true);
    KwStatData3 &data = *widget.statData();
    fill24(data, int(state.range(0)));
    paint(widget);
    int k = 0;
    for (auto _ : state) {
        changeCell(data, k);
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
    KwStatColumn3 &column = data.editColumn(0);
    for (int i = 0; i < 10000; ++i)
        column.setCellNumber(i, i * 0.5);
    column.markChanged();
    data.setGraphType(int(state.range(0)));
    data.options().dataSet(0).setColumn(0, 0);
    data.options().setHistogramWidth(0.5);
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

// Options and states off the defaults: gaps, masked and highlighted cells, the
// alternative smoothing, joined dots, arrows, a title and a legend.
void varyOptions(KwStatData3 &data)
{
    KwOptionStat3 &o = data.options();
    o.setGeneralTitle(QStringLiteral("Varied"));
    o.setGeneralShowLegend(true);
    o.setScatterGraphJoinDots(true);
    o.setResidualsGraphJoinDots(false);
    o.setLinkGraphAddArrow(true);
    for (int c = 0; c < 24; ++c) {
        KwOptionDataSet &set = o.dataSet(c);
        set.setSmoothingType(c % 4);
        set.setFillGaps(c % 2 == 0);
        set.setShowResiduals(c % 3 != 0);
        set.setShowLine(c % 5 != 1);
        set.setPointType(c % 6);
        data.editColumn(c).setCellText(10 + c, QString());
        data.editColumn(c).setCellState(20 + c, KwCellData::Masked);
        data.editColumn(c).setCellState(30 + c, KwCellData::Highlighted);
        data.editColumn(c).markChanged();
    }
    o.dataSet(3).setHidden(true);
}

void writePictures(const QString &folder, const QList<int> &only)
{
    struct Variant
    {
        const char *name;
        QSize size;
        std::function<void(QPainter &)> setUp;
        bool unscaleFonts;
        bool varied;
        qreal pixelRatio;
    };
    const std::vector<Variant> variants = {
        {"plain", QSize(800, 600), [](QPainter &) {}, false, false, 1.0},
        {"small_offset", QSize(517, 389), [](QPainter &p) { p.translate(37.5, 21.25); }, false, false, 1.0},
        {"scaled", QSize(640, 480), [](QPainter &p) { p.scale(1.25, 1.25); }, false, false, 1.0},
        {"window_scale", QSize(800, 600), [](QPainter &) {}, true, false, 1.0},
        {"pixel_ratio", QSize(400, 300), [](QPainter &) {}, false, false, 2.0},
        {"aliased", QSize(800, 600), [](QPainter &p) { p.setRenderHint(QPainter::Antialiasing, false); }, false, false, 1.0},
        {"translucent", QSize(800, 600), [](QPainter &p) { p.setOpacity(0.5); }, false, false, 1.0},
        {"varied", QSize(800, 600), [](QPainter &) {}, false, true, 1.0},
    };
    for (int type = 1; type <= 25; ++type) {
        if (type == 15 || (!only.isEmpty() && !only.contains(type)))
            continue;
        for (const Variant &v : variants) {
            screenScaleRatio = v.unscaleFonts ? 1.25 : 1.0;
            KwStatWidget widget(false, true);
            KwStatData3 &data = *widget.statData();
            fill24(data, type);
            if (v.varied)
                varyOptions(data);
            widget.refreshData();
            const auto save = [&](const QString &state) {
                QImage image(v.size * v.pixelRatio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(v.pixelRatio);
                image.fill(Qt::white);
                {
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::Antialiasing, true);
                    v.setUp(painter);
                    widget.layOutGraph(&painter, QRect(QPoint(0, 0), v.size), v.unscaleFonts);
                    widget.drawGraph(&painter, QRect(QPoint(0, 0), v.size), v.unscaleFonts);
                }
                image.save(QStringLiteral("%1/%2_%3_%4.png").arg(folder).arg(type, 2, 10, QLatin1Char('0'))
                                   .arg(QLatin1String(v.name), state));
            };
            save(QStringLiteral("first"));
            save(QStringLiteral("repaint"));
            for (int k = 0; k < 4; ++k) {
                changeCell(data, k * 5);
                widget.refreshData();
                save(QStringLiteral("changed%1").arg(k));
            }
            save(QStringLiteral("changed_repaint"));
        }
    }
    screenScaleRatio = 1.0;
}

// Kept out of line so that a profiler can collect it alone.
__attribute__((noinline)) void changedPaints(KwStatWidget &widget, int count, int &k)
{
    KwStatData3 &data = *widget.statData();
    for (int i = 0; i < count; ++i, ++k) {
        changeCell(data, k);
        widget.refreshData();
        paint(widget);
    }
}

void profile(int type, int count)
{
    KwStatWidget widget(false, true);
    fill24(*widget.statData(), type);
    int k = 0;
    // The first paint prepares every set; two more settle what the changed paints keep.
    changedPaints(widget, 0, k);
    paint(widget);
    for (int i = 0; i < 2; ++i, ++k) {
        changeCell(*widget.statData(), k);
        widget.refreshData();
        paint(widget);
    }
    changedPaints(widget, count, k);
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
    if (argc > 2 && std::strcmp(argv[1], "--pictures") == 0) {
        QList<int> only;
        for (const QString &t : QString::fromLocal8Bit(argc > 3 ? argv[3] : "").split(QLatin1Char(','), Qt::SkipEmptyParts))
            only.append(t.toInt());
        writePictures(QString::fromLocal8Bit(argv[2]), only);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--profile") == 0) {
        profile(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 3);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
