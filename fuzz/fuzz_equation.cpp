// The equation engine under libFuzzer: every input is parsed, laid out, drawn, written
// in the four notations and turned into calculator text, with the option set its first
// byte picks; the rest is the equation text in UTF-8. Configure with clang++ and KW_FUZZ
// on, build fuzz_equation, and run from the source folder:
//   build-fuzz/fuzz/fuzz_equation -max_total_time=600 -max_len=4096 <copy of fuzz/corpus/equation>
// (leak checking off, and the seeds copied first: see tests/DESIGN.md "Fuzzing").
#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"

#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QGuiApplication *application()
{
    static int argc = 1;
    static char name[] = "fuzz_equation";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The fonts the tests use, so a finding replays the same on every machine.
        if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
            qputenv("FONTCONFIG_FILE", KW_SOURCE_DIR "/resources/fonts/fonts.conf");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtFatalMsg) {
                fprintf(stderr, "%s\n", qPrintable(text));
                std::abort();
            }
        });
        return new QGuiApplication(argc, argv);
    }();
    return app;
}

// Tokens of the tree, walked with a stack of its own: the walk itself must not be what
// runs out of stack.
int treeSize(const KwETokenList &top)
{
    int n = 0;
    QVector<const KwETokenList *> rows{&top};
    while (!rows.isEmpty()) {
        const KwETokenList *row = rows.takeLast();
        for (const KwEToken *t : *row) {
            ++n;
            for (int r = 0; r < 3; ++r)
                rows.append(&t->row(r));
        }
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    application();
    static KwEOptions *sets[7];
    if (!sets[0]) {
        for (int i = 0; i < 7; ++i)
            sets[i] = new KwEOptions(i);
    }
    static QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    const int set = data[0] % 7;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    KwEquationEngine engine;
    engine.setText(text, *sets[set]);
    if (treeSize(engine.tokens()) > engine.pool().count())
        std::abort();
    {
        QPainter painter(&image);
        engine.measure(&painter, *sets[set]);
        engine.layOutAndPaint(&painter, 10, 100, *sets[set]);
    }
    engine.toLaTeX();
    engine.toStarMath();
    engine.toMathML();
    engine.toOfficeMath(1.0);
    engine.evaluatorText(false);
    engine.calculatorText();
    // A second text on the same engine: the pool must free the old tree cleanly.
    engine.setText(text + QStringLiteral(")"), *sets[(set + 1) % 7]);
    treeSize(engine.tokens());
    return 0;
}
