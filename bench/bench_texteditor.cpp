// One keystroke in the text editor panel holding 5,000 characters with 100 equations: the
// edit, the panel's notice (HTML and plain text) and what the edited text box does with
// it on the repaint that follows (import, measure, draw), with the whole text imported
// anew and with only the changed paragraph. The goal is under 16 ms.
#include "text/editor/kwparagraphtext.h"
#include "text/editor/kwtexteditor.h"

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtext.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <type_traits>

namespace {

// 100 paragraphs of about 50 characters, each with one underlined equation.
QString longHtml()
{
    QString html = QStringLiteral("<html><body style=\"font-family:'Liberation Serif'; font-size:12pt;\">");
    for (int i = 0; i < 100; ++i) {
        html += QStringLiteral("<p>Step %1 of the working gives <span style=\"text-decoration: underline;\">"
                               "x^2+%1/(2y)=sr(%1)</span> here.</p>").arg(i, 3, 10, QLatin1Char('0'));
    }
    return html + QStringLiteral("</body></html>");
}

struct Receiver
{
    QString html;
    KwEquationMode mode = 0;
};

// The text box's formatted text: the whole text imported anew (state 0), or paragraph by
// paragraph, the changed one only (state 1).
template <typename Text>
void keystrokes(benchmark::State &state, Text &text)
{
    KwTextEditor editor;
    editor.loadDefaults(QStringLiteral("Default Text"));
    editor.textEdit()->setHtml(longHtml());
    Receiver receiver;
    QObject::connect(&editor, &KwTextEditor::needUpdate,
                     [&receiver](const QString &html, const QString &, KwEquationMode mode, bool) {
                         receiver.html = html;
                         receiver.mode = mode;
                     });
    KwEOptions options;
    QImage image(1400, 3000, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    text.importHtml(editor.html(), &options, false, true, false, false);
    text.measure(&painter);
    const bool whole = std::is_same<Text, KwRichText>::value;
    QTextCursor cursor = editor.textEdit()->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousBlock);
    editor.textEdit()->setTextCursor(cursor);
    state.counters["characters"] = editor.plainText().size();
    int n = 0;
    for (auto _ : state) {
        // A character typed, then taken away again every other round.
        const bool back = n++ % 2 == 1;
        QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier,
                        back ? QString() : QStringLiteral("a"));
        QApplication::sendEvent(editor.textEdit(), &press);
        text.importHtml(receiver.html, &options, receiver.mode != 0, whole, false, false);
        text.measure(&painter);
        if constexpr (std::is_same<Text, KwRichText>::value) {
            text.layoutForPaint(&painter);
            text.paint(&painter, 0, 0, 0x01 | 0x20, 0.0, false);
        } else {
            text.draw(&painter, 0, 0, 0.0);
        }
    }
}

void BM_KeystrokeWholeText(benchmark::State &state)
{
    KwRichText text;
    keystrokes(state, text);
}

void BM_KeystrokeByParagraph(benchmark::State &state)
{
    KwParagraphRichText text;
    keystrokes(state, text);
}

} // namespace

BENCHMARK(BM_KeystrokeWholeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeByParagraph)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    KwBench::prepareApplicationEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
