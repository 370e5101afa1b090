// Layout cost of long equations: the kit's corpus with each equation repeated k times
// (blank separated), per repetition, so that work growing faster than the row shows as
// a per-unit figure rising with k.
//   bench_equation_long CORPUS            parse + measure and measure alone, k = 1, 10, 100
//   bench_equation_long CORPUS WHAT K     one figure only (WHAT: parse_measure, measure),
//                                         for counting instructions with BENCH_PASSES
// Measure alone repeats the layout of one parsed tree: markForLayout leaves every token
// and row to be laid out again, much as a parse does.
#include "bench/kitbench.h"
#include "bench/kitcorpus.h"
#include "equation/engine/kwequationengine.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>

namespace {

struct Runner
{
    KwEOptions options{0};
    QImage image{1600, 400, QImage::Format_ARGB32_Premultiplied};
    QPainter painter{&image};
    qint64 sink = 0;

    // Per repetition of one corpus equation, in microseconds.
    double parseMeasure(const QStringList &corpus, int k)
    {
        const QStringList set = KwKit::scaled(corpus, k);
        KwEquationEngine engine;
        return KwKit::perItemUs(
                   [&]() {
                       for (const QString &text : set) {
                           engine.setText(text, options);
                           sink += engine.measure(&painter, options).width;
                       }
                   },
                   double(corpus.size()), k >= 100 ? 5 : 0)
            / k;
    }

    // Laying out a tree parsed beforehand again from scratch, one equation at a time
    // (so that the tree stays in cache as it does after a parse): per equation the
    // fastest of three rounds of several layouts, summed over the corpus.
    double measureOnly(const QStringList &corpus, int k)
    {
        const QStringList set = KwKit::scaled(corpus, k);
        const int fixed = int(KwKit::envNumber("BENCH_PASSES", 0));
        const int layouts = fixed > 0 ? fixed : qMax(2, 400 / k);
        double totalUs = 0;
        for (const QString &text : set) {
            KwEquationEngine engine;
            engine.setText(text, options);
            sink += engine.measure(&painter, options).width;
            double best = 0;
            for (int round = 0; round < (fixed > 0 ? 1 : 3); ++round) {
                const double start = KwKit::nowMs();
                for (int i = 0; i < layouts; ++i) {
                    engine.markForLayout();
                    sink += engine.measure(&painter, options).width;
                }
                const double us = (KwKit::nowMs() - start) * 1000.0 / layouts;
                best = round == 0 ? us : qMin(best, us);
            }
            totalUs += best;
        }
        return totalUs / (double(corpus.size()) * k);
    }
};

}

int main(int argc, char **argv)
{
    KwKit::pinPlatformAndFonts();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    int status = 0;
    const QStringList corpus =
        KwKit::corpusArgument(args, "bench_equation_long CORPUS [parse_measure|measure K]", status);
    if (corpus.isEmpty())
        return status;
    Runner runner;
    if (args.size() > 3) {
        const int k = qMax(1, args.at(3).toInt());
        const bool measure = args.at(2) == QLatin1String("measure");
        const double us = measure ? runner.measureOnly(corpus, k) : runner.parseMeasure(corpus, k);
        std::printf("%s.x%d %.4g us/unit\n", qPrintable(args.at(2)), k, us);
        return runner.sink == 42 ? 1 : 0;
    }
    for (const int k : {1, 10, 100}) {
        const QByteArray name = "equation.parse_measure.x" + QByteArray::number(k);
        KwKit::figure(name.constData(), runner.parseMeasure(corpus, k), "us/unit");
    }
    for (const int k : {1, 10, 100}) {
        const QByteArray name = "equation.measure.x" + QByteArray::number(k);
        KwKit::figure(name.constData(), runner.measureOnly(corpus, k), "us/unit");
    }
    return runner.sink == 42 ? 1 : 0;
}
