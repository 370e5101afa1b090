// The statistics data table: a spreadsheet paste of 26 columns, a fill down of one column
// (both from 1,000 to 10,000 rows, to see that they grow linearly), one keystroke with
// 24 data sets on the results table, and the column formulas SORT and SORTD of 10,000
// rows (the goal: well under 50 ms).
#include "bench/benchapp.h"

#include "stats/data/kwstatdata3.h"
#include "stats/formulas/kwstatevaluate.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsdatamodel.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsstattable.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// A graph with its own data and undo stack, shown by a fresh table.
struct Editor
{
    Editor()
    {
        graph = std::make_unique<KwStatWidget>(true, true);
        table = std::make_unique<KwSDataTable>();
        table->setGraphic(graph.get());
    }
    std::unique_ptr<KwStatWidget> graph;
    std::unique_ptr<KwSDataTable> table;
};

QString spreadsheetBlock(int rows, int columns)
{
    QString text;
    text.reserve(rows * columns * 8);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c)
                text += QLatin1Char('\t');
            text += QString::number((r * 37 + c * 11) % 1000 / 10.0);
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

void BM_Paste26Columns(benchmark::State &state)
{
    const int rows = int(state.range(0));
    QApplication::clipboard()->setText(spreadsheetBlock(rows, 26));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        editor->table->setCurrentCell(0, 0);
        state.ResumeTiming();
        editor->table->paste();
        state.PauseTiming();
        if (editor->graph->statData()->column(25).rowCount() != rows)
            state.SkipWithError("the paste did not reach column Z");
        editor.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

void BM_FillColumn(benchmark::State &state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        KwSDataTable *table = editor->table.get();
        KwSDataModel *model = table->dataModel();
        model->setData(model->index(0, 0), QStringLiteral("1"));
        model->setData(model->index(1, 0), QStringLiteral("3"));
        state.ResumeTiming();
        table->FillColumn(KwCellRange(0, 0, rows - 1, 0), KwCellRange(0, 0, 1, 0));
        state.PauseTiming();
        if (table->itemText(rows - 1, 0) != QString::number(2 * rows - 1))
            state.SkipWithError("the fill did not reach the last row");
        editor.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

// 24 data sets on columns of 10,000 rows each; one cell typed and Return pressed: the
// edit reaches the data and the results table is refilled. Argument 1: one-variable
// sets on A..X, 2: regressions of neighbouring columns.
void BM_KeystrokeWith24DataSets(benchmark::State &state)
{
    const int variables = int(state.range(0));
    Editor editor;
    KwSDataTable *table = editor.table.get();
    KwStatData3 &data = *editor.graph->statData();
    QApplication::clipboard()->setText(spreadsheetBlock(10000, 25));
    table->setCurrentCell(0, 0);
    table->paste();
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        KwOptionDataSet &set = data.options().dataSet(i);
        set.setGraphType(variables == 2 ? 5 : 20);
        set.setColumn(0, i);
        set.setColumn(1, variables == 2 ? i + 1 : -1);
    }
    KwSStatTable results;
    results.setGraph(editor.graph.get());
    QObject::connect(table, &KwSDataTable::notify, &results, &KwSStatTable::update);
    results.update();
    int k = 0;
    for (auto _ : state) {
        // As the cell editor commits a typed value, then Return moves the current cell.
        const int row = 100 + (k % 50);
        table->setCurrentCell(row, 3);
        table->dataModel()->setData(table->dataModel()->index(row, 3), QString::number(k % 97));
        table->setCurrentCell(row + 1, 3);
        ++k;
    }
    if (results.item(0, 3) == nullptr || results.item(0, 3)->text() != QStringLiteral("10000"))
        state.SkipWithError("the results table shows no count for D");
}

// One formula evaluated over every row, as the table does: 10,000 rows of 501 values with
// their row numbers beside them, sorted afresh each time.
void BM_SortFormula(benchmark::State &state)
{
    const QString formula = state.range(0) ? QStringLiteral("SORTD(A)") : QStringLiteral("SORT(A)");
    for (auto _ : state) {
        state.PauseTiming();
        KwStatData3 data;
        for (int r = 0; r < 10000; ++r) {
            data.editColumn(0).setCellNumber(r, (r * 7919) % 501);
            data.editColumn(1).setCellNumber(r, r);
        }
        data.editColumn(0).detectDataType();
        data.editColumn(1).detectDataType();
        KwStatEvaluate evaluator;
        evaluator.setFormula(formula);
        evaluator.compile();
        state.ResumeTiming();
        for (int r = 0; r < evaluator.rowLimit(); ++r)
            benchmark::DoNotOptimize(evaluator.evaluateRow(data, r, 2));
    }
}

} // namespace

BENCHMARK(BM_Paste26Columns)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->Iterations(3);
BENCHMARK(BM_FillColumn)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->Iterations(3);
BENCHMARK(BM_KeystrokeWith24DataSets)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QApplication>(argc, argv);
}
BENCHMARK(BM_SortFormula)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
