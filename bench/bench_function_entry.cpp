// One keystroke in the function list of the graph properties' functions page holding
// 100 functions (and 1,000 lines pasted): the key typed into the list, which rebuilds
// the working graph's function records and the messages of the lines it cannot read,
// against what reading the text alone costs (toPlainText and split). The goal is under
// 5 ms a keystroke.
#include "graph/model/kwgraph.h"
#include "graph/pages/kwgfunctionspage.h"
#include "graph/pages/kwgquickentrypage.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

namespace {

QString functionLines(int count)
{
    static const char *const forms[] = {"y=x^2-2", "y=sin x", "y=3cos(2x)+1", "y=e^x/(1+x^2)",
                                        "r=2sin(3th)", "y>x-1", "x^2+y^2=9", "y=sqrt(x+4)"};
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::fromLatin1(forms[i % 8]) + QStringLiteral("+%1").arg(i);
    return lines.join(QChar(10));
}

QTextEdit *entryOf(QWidget *page)
{
    return page->findChild<QTextEdit *>(QStringLiteral("functionEntry"));
}

// A key typed at the end of line 50 (or the last line), then taken back, so every
// iteration types into the same text.
void typeKeys(benchmark::State &state, QWidget *page)
{
    QTextEdit *entry = entryOf(page);
    QTextCursor cursor(entry->document()->findBlockByNumber(std::min(50, entry->document()->blockCount() - 1)));
    cursor.movePosition(QTextCursor::EndOfBlock);
    entry->setTextCursor(cursor);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QApplication::sendEvent(entry, &press);
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(entry, &back);
    }
    // Two keystrokes an iteration.
    state.SetItemsProcessed(state.iterations() * 2);
}

template <class Page>
void BM_Keystroke(benchmark::State &state)
{
    // The dialog's working copy: a model without a view.
    KwGraph graph;
    Page page(&graph);
    page.resize(664, 600);
    page.show();
    entryOf(&page)->setPlainText(functionLines(int(state.range(0))));
    typeKeys(state, &page);
}

void BM_PlainTextAndSplit(benchmark::State &state)
{
    QTextEdit entry;
    entry.setPlainText(functionLines(int(state.range(0))));
    for (auto _ : state) {
        const QString text = entry.toPlainText();
        benchmark::DoNotOptimize(text.split(QChar(10)));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_PlainTextAndSplit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Keystroke, KwGFunctionsPage)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Keystroke, KwGQuickEntryPage)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QApplication>(argc, argv);
}
