// Equation figures beside the peer kit: parse, parse + measure and parse + MathML of
// the kit's corpus (one linear equation a line), under option set 0.
//   bench_kit_equation CORPUS            figures as "name value unit" lines
//   bench_kit_equation CORPUS --golden F tree, extent, drawing checksum, MathML and
//                                        LaTeX of every line into F (to compare runs)
// BENCH_ONLY=name,... runs only the figures named; the instructions of one stage are
// then, for instance (divided by 20 x the corpus' equations),
//   BENCH_ONLY=ours.equation.parse_mathml.x1 BENCH_PASSES=20 BENCH_SAMPLES=1 valgrind
//   --tool=callgrind --collect-atstart=no --toggle-collect='*KwKit::timedSamples*'
//   bench_kit_equation CORPUS
#include "bench/kitbench.h"
#include "bench/kitcorpus.h"
#include "equation/engine/kwequationengine.h"
#include "tests/equation/tst_equationengine_dump.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>

namespace {

int writeGolden(const QStringList &corpus, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    QImage image(1600, 400, QImage::Format_ARGB32_Premultiplied);
    const KwEOptions options(0);
    for (const QStringList &set : {corpus, KwKit::scaled(corpus, 3)}) {
        for (const QString &text : set) {
            KwEquationEngine engine;
            KwEOptions drawOptions = options;
            engine.setText(text, options);
            image.fill(Qt::white);
            QPainter painter(&image);
            const KwEExtent e = engine.measure(&painter, options);
            engine.layOutAndPaint(&painter, 10, 200, drawOptions);
            painter.end();
            const QByteArray bits(reinterpret_cast<const char *>(image.constBits()),
                                  int(image.sizeInBytes()));
            out << "text " << text << '\n'
                << "tree " << KwETreeDump::row(engine.tokens()) << '\n'
                << "extent " << e.width << ' ' << e.height << ' ' << e.descent << ' '
                << e.offset << ' ' << e.raise << '\n'
                << "drawing " << QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex()
                << '\n'
                << "mathml " << engine.toMathML() << '\n'
                << "latex " << engine.toLaTeX() << '\n';
        }
    }
    return 0;
}

}

int main(int argc, char **argv)
{
    KwKit::pinPlatformAndFonts();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    int status = 0;
    const QStringList corpus =
        KwKit::corpusArgument(args, "bench_kit_equation CORPUS [--golden FILE]", status);
    if (corpus.isEmpty())
        return status;
    if (args.size() > 3 && args.at(2) == QLatin1String("--golden"))
        return writeGolden(corpus, args.at(3));

    const KwEOptions options(0);
    KwEquationEngine engine;
    QImage image(1600, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    qint64 sink = 0;

    // Consecutive corpus lines differ, so every setText parses.
    const auto parse = [&](const QStringList &set) {
        return [&]() {
            for (const QString &text : set)
                sink += engine.setText(text, options);
        };
    };
    const auto parseMeasure = [&](const QStringList &set) {
        return [&]() {
            for (const QString &text : set) {
                engine.setText(text, options);
                sink += engine.measure(&painter, options).width;
            }
        };
    };
    const auto parseMathML = [&](const QStringList &set) {
        return [&]() {
            for (const QString &text : set) {
                engine.setText(text, options);
                sink += engine.toMathML().size();
            }
        };
    };

    // BENCH_ONLY=name,name: only those figures (to count one stage's instructions).
    const QStringList only = qEnvironmentVariable("BENCH_ONLY").split(QLatin1Char(','),
                                                                     Qt::SkipEmptyParts);
    const auto wanted = [&](const char *name) {
        return only.isEmpty() || only.contains(QLatin1String(name));
    };
    const double n = corpus.size();
    KwKit::figure("ours.equation.corpus", n, "equations");
    if (wanted("ours.equation.parse.x1"))
        KwKit::figure("ours.equation.parse.x1", KwKit::perItemUs(parse(corpus), n), "us/eq");
    double measure1 = 0;
    if (wanted("ours.equation.parse_measure.x1")) {
        measure1 = KwKit::perItemUs(parseMeasure(corpus), n);
        KwKit::figure("ours.equation.parse_measure.x1", measure1, "us/eq");
    }
    if (wanted("ours.equation.parse_measure.x100")) {
        const QStringList x100 = KwKit::scaled(corpus, 100);
        const double measure100 = KwKit::perItemUs(parseMeasure(x100), n, 5);
        KwKit::figure("ours.equation.parse_measure.x100", measure100, "us/eq");
        if (measure1 > 0)
            KwKit::figure("ours.equation.parse_measure.x100_per_unit_vs_x1",
                          measure100 / 100 / measure1, "ratio");
    }
    if (wanted("ours.equation.parse_mathml.x1"))
        KwKit::figure("ours.equation.parse_mathml.x1", KwKit::perItemUs(parseMathML(corpus), n),
                      "us/eq");
    if (sink == 42)
        std::printf("#\n");
    return 0;
}
