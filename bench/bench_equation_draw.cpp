#include "equation/engine/kwequationengine.h"
#include "tests/equation/tst_corpus_equations.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>


namespace {

constexpr int corpusSize = int(sizeof(kwCorpusEquations) / sizeof(kwCorpusEquations[0]));

QImage &canvas()
{
    static QImage image(1600, 400, QImage::Format_ARGB32_Premultiplied);
    return image;
}

// Layout and drawing of one corpus equation; the parse stays outside the loop and the
// layout cache is emptied on every pass, so each pass measures and draws afresh.
void BM_EquationMeasureDraw(benchmark::State &state)
{
    const QString text = QString::fromUtf8(kwCorpusEquations[state.range(0)]);
    KwEOptions options(0);
    KwEquationEngine engine;
    engine.setText(text, options);
    QPainter painter(&canvas());
    for (auto _ : state) {
        engine.markForLayout();
        const KwEExtent e = engine.measure(&painter, options);
        engine.layOutAndPaint(&painter, 10, 200, options);
        benchmark::DoNotOptimize(e);
    }
    state.SetLabel(text.toStdString());
}

// Qt's own text layout and drawing of the same text as plain characters, for scale.
void BM_QTextLayoutDraw(benchmark::State &state)
{
    const QString text = QString::fromUtf8(kwCorpusEquations[state.range(0)]);
    const KwEOptions options(0);
    QPainter painter(&canvas());
    for (auto _ : state) {
        QTextLayout layout(text, options.font(), painter.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        layout.draw(&painter, QPointF(10, 200 - line.ascent()));
        benchmark::DoNotOptimize(line.naturalTextWidth());
    }
    state.SetLabel(text.toStdString());
}

// Cached measuring: what holders pay on every repaint of an unchanged equation.
void BM_EquationCachedMeasure(benchmark::State &state)
{
    const QString text = QString::fromUtf8(kwCorpusEquations[state.range(0)]);
    KwEOptions options(0);
    KwEquationEngine engine;
    engine.setText(text, options);
    QPainter painter(&canvas());
    engine.measure(&painter, options);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.measure(&painter, options));
    state.SetLabel(text.toStdString());
}

void corpusArguments(benchmark::internal::Benchmark *b)
{
    for (int i = 0; i < corpusSize; ++i)
        b->Arg(i);
}

}

BENCHMARK(BM_EquationMeasureDraw)->Apply(corpusArguments);
BENCHMARK(BM_QTextLayoutDraw)->Apply(corpusArguments);
BENCHMARK(BM_EquationCachedMeasure)->Arg(5)->Arg(11)->Arg(26);

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QGuiApplication>(argc, argv);
}
