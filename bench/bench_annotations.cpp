// A page of 500 annotations of every anchor style, each showing a live value: the repaint
// of the whole list (the goal is under 16 ms) and, for scale, the first paint, which lays
// every text out.
#include "text/annotation/kwannotation.h"
#include "text/annotation/kwannotationlist.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int pageCount = 500;

std::unique_ptr<KwAnnotationList> page()
{
    auto list = std::make_unique<KwAnnotationList>();
    QRandomGenerator random(500);
    for (int i = 0; i < pageCount; ++i) {
        auto *a = new KwAnnotation;
        a->setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        a->setFontColor(QColor(Qt::black));
        a->setPlainText(QStringLiteral("P%1: $length cm").arg(i), false);
        a->addReplacement(QStringLiteral("$length"), QString::number(random.bounded(1000) / 10.0));
        const QPointF anchor(random.bounded(1500), random.bounded(950));
        a->setAnchor(KwVector(anchor.x(), anchor.y()), anchor, i % 9, true);
        a->setBoxCorner(KwVector(20, -30));
        KwOptionsAnnotation options = a->options();
        options.setRectBrush(QBrush(QColor(255, 255, 220, 200), Qt::SolidPattern));
        a->setOptions(options);
        a->setSelected(i % 50 == 0);
        list->add(a);
    }
    return list;
}

QImage &canvas()
{
    static QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    return image;
}

void BM_AnnotationPageRepaint(benchmark::State &state)
{
    auto list = page();
    QPainter painter(&canvas());
    painter.setRenderHint(QPainter::Antialiasing);
    list->draw(&painter, 1.0);
    for (auto _ : state) {
        canvas().fill(Qt::white);
        list->draw(&painter, 1.0);
    }
    state.counters["annotations"] = pageCount;
}

void BM_AnnotationPageFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto list = page();
        QPainter painter(&canvas());
        state.ResumeTiming();
        list->draw(&painter, 1.0);
    }
}

// One value changing on every repaint, as a dragged figure's label does.
void BM_AnnotationPageRepaintOneValueChanged(benchmark::State &state)
{
    auto list = page();
    QPainter painter(&canvas());
    list->draw(&painter, 1.0);
    int n = 0;
    for (auto _ : state) {
        list->at(n % pageCount)->setReplacement(QStringLiteral("$length"), QString::number(n));
        ++n;
        canvas().fill(Qt::white);
        list->draw(&painter, 1.0);
    }
}

} // namespace

BENCHMARK(BM_AnnotationPageRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnotationPageRepaintOneValueChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnnotationPageFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    KwBench::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    // The paint texts of 500 annotations would measure the log, not the painting.
    QLoggingCategory::setFilterRules(QStringLiteral("kw.annotation.paint.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
