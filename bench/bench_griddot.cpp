#include "figures/framework/kwdrawingstyle.h"
#include "figures/instruments/kwfiggriddot.h"

#include "foundation/marks/kwpointmark1.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

namespace {

// Hundredths of a millimetre per pixel at 96 dots per inch.
constexpr double screenScale = 2540.0 / 96.0;

QImage &page()
{
    // A4 at 96 dots per inch.
    static QImage image(800, 1130, QImage::Format_ARGB32_Premultiplied);
    return image;
}

// 1 mm dot paper over a whole A4 page: 211 x 298 = 62878 dots.
KwFigGridDot &a4DotPaper()
{
    static KwFigGridDot *paper = [] {
        KwDrawingStyle &style = currentDrawingStyle();
        style.lineColor = Qt::black;
        style.lineStyle = int(Qt::SolidLine);
        style.thickness = QStringLiteral("1pt");
        auto *p = new KwFigGridDot;
        {
            auto record = p->editStyle();
            record->setStyle(0);
            record->setMajorSize(QStringLiteral("1mm"));
            record->setBrush(QBrush(Qt::black));
        }
        const double w = 21000, h = 29700;
        p->setControlPointPosition(0, KwVector(0, 0));
        p->setControlPointPosition(1, KwVector(w, 0));
        p->setControlPointPosition(2, KwVector(w, h));
        p->setControlPointPosition(3, KwVector(0, h));
        p->setScale(screenScale);
        p->UpdateGeometryInfo();
        return p;
    }();
    return *paper;
}

// The paper as the page paints it: one mark drawn into a stamp, all dots in one call.
void dotPaperA4Batched(benchmark::State &state)
{
    KwFigGridDot &paper = a4DotPaper();
    for (auto _ : state) {
        page().fill(Qt::white);
        QPainter painter(&page());
        painter.setRenderHint(QPainter::Antialiasing, true);
        paper.paintScaled(&painter, false, nullptr);
    }
    state.counters["dots"] = double(paper.ruling(1.0).dots.size());
    // BENCH_GRIDDOT_PICTURE=FILE.png keeps the last frame, to compare builds pixel by pixel.
    const QString picture = qEnvironmentVariable("BENCH_GRIDDOT_PICTURE");
    if (!picture.isEmpty())
        page().save(picture);
}
BENCHMARK(dotPaperA4Batched)->Unit(benchmark::kMillisecond);

// The same dots drawn a mark per dot: what the paper would cost without the batch.
void dotPaperA4MarkPerDot(benchmark::State &state)
{
    KwFigGridDot &paper = a4DotPaper();
    const QVector<QPointF> dots = paper.ruling(1.0).dots;
    KwPointMark1 mark;
    mark.setPen(paper.drawingPen());
    mark.setBrush(paper.style().brush());
    for (auto _ : state) {
        page().fill(Qt::white);
        QPainter painter(&page());
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (const QPointF &p : dots)
            mark.draw(&painter, KwVector(p), paper.style().pointType(), paper.style().size());
    }
    state.counters["dots"] = double(dots.size());
}
BENCHMARK(dotPaperA4MarkPerDot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QGuiApplication>(argc, argv);
}
