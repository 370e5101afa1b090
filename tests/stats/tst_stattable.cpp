// The statistics data table, its pane and the results table, driven as a user drives
// them in a window: typing, pasting, filling, formulas, sorting, undo and the results.
#include "foundation/number/kwnumberconversion.h"
#include "stats/data/kwstatdata3.h"
#include "stats/data/kwstatdatastream.h"
#include "stats/numerics/kwstattwocolumndata.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwscolumntitledlg.h"
#include "stats/table/kwsdatadialogs.h"
#include "stats/table/kwsdatagentoolbar.h"
#include "stats/table/kwsdatapane.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/table/kwsstattable.h"

#include "shell/undo/kwundostack.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwstatcompatibility.h"

#include "kwtest.h"
#include "kwteststattable.h"
#include "kwtestconsumer.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

using KwTest::typeCell;

const QString rscript = QStringLiteral("/usr/bin/Rscript");

// The marks 5, 3 and 8 typed into the column before column, counted 1, 2 and 7 times
// in column.
void typeCountedMarks(KwSDataTable *table, int column)
{
    const QStringList values{"5", "3", "8"};
    const QStringList counts{"1", "2", "7"};
    for (int r = 0; r < 3; ++r) {
        typeCell(table, r, column - 1, values[r]);
        typeCell(table, r, column, counts[r]);
    }
}

// The statistics editor as the main widget will hold it: the data pane on the left, the
// results above the graph on the right, wired as the main widget wires them.
class TableWindow : public QWidget
{
public:
    TableWindow()
    {
        resize(1200, 700);
        auto *layout = new QHBoxLayout(this);
        pane = new KwSDataPane(this);
        right = new KwSRightHandPane(this);
        layout->addWidget(pane, 3);
        layout->addWidget(right, 2);
        graph = new KwStatWidget(true, true);
        table = pane->table();
        results = right->statTable();
        QObject::connect(table, &KwSDataTable::notify, right, &KwSRightHandPane::update);
        QObject::connect(table, &KwSDataTable::notify, results, &KwSStatTable::update);
        QObject::connect(table, &KwSDataTable::notify, graph, &KwGraphicBase::updateAll,
                         Qt::UniqueConnection);
        pane->setGraphic(graph);
        right->setGraph(graph, true);
        results->update();
    }
    KwStatData3 &data() { return *graph->statData(); }
    // The main window's undo: the graphic replays a step, then the table rebuilds.
    void undo()
    {
        graph->undo();
        table->rebuildGrid();
        results->update();
    }
    void redo()
    {
        graph->redo();
        table->rebuildGrid();
        results->update();
    }

    KwSDataPane *pane = nullptr;
    KwSRightHandPane *right = nullptr;
    KwStatWidget *graph = nullptr;
    KwSDataTable *table = nullptr;
    KwSStatTable *results = nullptr;
};

// Answers the dialogs the table runs through the dialog seam.
class AnsweringDialogs : public KwDialogs
{
public:
    std::function<int(QDialog *)> onExec;
    int exec(QDialog *dialog) override { return onExec ? onExec(dialog) : QDialog::Rejected; }
};

// Types a text into a cell as a user does: the first key opens the editor, Return ends it.
// Runs a context-menu command by its text from inside the menu's own event loop.
void chooseFromNextMenu(const QString &text)
{
    QTimer::singleShot(0, [text] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == text && action->isVisible()) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        menu->close();
    });
}

QStringList columnTexts(KwSDataTable *table, int column, int rows)
{
    QStringList texts;
    for (int r = 0; r < rows; ++r)
        texts << table->itemText(r, column);
    return texts;
}

int resultRow(KwSStatTable *results, const QString &label)
{
    return results->labels().indexOf(label);
}

QString resultText(KwSStatTable *results, const QString &label, int column)
{
    const int row = resultRow(results, label);
    const QTableWidgetItem *item = row >= 0 ? results->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// A mouse move with the buttons held, sent to the widget as the window system sends it.
void moveMouse(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QColor cellBackground(KwSDataTable *table, int row, int column)
{
    return table->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
}

QString headerText(KwSDataTable *table, int column)
{
    return table->model()->headerData(column, Qt::Horizontal).toString();
}

QPoint cellCentre(KwSDataTable *table, int row, int column)
{
    return table->visualRect(table->model()->index(row, column)).center();
}

} // namespace

class TestStatTable : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TableWindow> window;
    AnsweringDialogs dialogs;

    TableWindow *show()
    {
        window = std::make_unique<TableWindow>();
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the table window did not become active");
        window->table->setFocus();
        return window.get();
    }

private slots:
    void init()
    {
        KwDialogs::setInstance(&dialogs);
        dialogs.onExec = nullptr;
        KwSDataDialogs::setFormulaDialog(nullptr);
        KwSDataDialogs::setGeneratorDialog(nullptr);
        QApplication::clipboard()->clear();
    }
    void cleanup()
    {
        window.reset();
        KwDialogs::setInstance(nullptr);
        KwSDataDialogs::setFormulaDialog(nullptr);
    }

    // ---------------------------------------------------------------- the main road

    // Type numbers, paste a block from a spreadsheet, fill a column by a formula, sort,
    // undo; the results table follows, and its mean and quartiles are R's.
    void mainRoad()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        KwStatData3 &data = w->data();
        data.options().dataSet(0).setColumn(0, 0);
        const QStringList typed{"12", "7", "3", "21", "15", "9", "18"};
        for (int r = 0; r < typed.size(); ++r)
            typeCell(table, r, 0, typed[r]);
        QCOMPARE(columnTexts(table, 0, 7), typed);
        QCOMPARE(table->currentRow(), 7);
        QCOMPARE(data.column(0).cellAt(3).m_value, 21.0);
        QCOMPARE(resultText(w->results, QStringLiteral("\"Mean\"   x_"), 0), QStringLiteral("12.14285714"));

        // A 3-column block as a spreadsheet puts it on the clipboard: tabs and CR LF.
        QApplication::clipboard()->setText(QStringLiteral(
            "4.5\t10\t100\r\n2.5\t20\t300\r\n8\t30\t200\r\n1\t40\t500\r\n6.5\t50\t400\r\n"));
        table->setCurrentCell(0, 2);
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(columnTexts(table, 2, 5), (QStringList{"4.5", "2.5", "8", "1", "6.5"}));
        QCOMPARE(columnTexts(table, 4, 5), (QStringList{"100", "300", "200", "500", "400"}));
        QCOMPARE(data.column(3).cellAt(4).m_value, 50.0);
        const QList<KwCellRange> pasted = table->selectedRanges();
        QCOMPARE(pasted.size(), 1);
        QCOMPARE(pasted.first().bottomRow(), 4);
        QCOMPARE(pasted.first().rightColumn(), 4);

        // "=" typed into a cell that has just become current opens the formula dialog.
        QString labelShown;
        KwSDataDialogs::setFormulaDialog([&labelShown](QWidget *, KwSDataDialogs::FormulaRequest &r) {
            labelShown = r.label();
            r.setFormula(QStringLiteral("A*2"));
            r.setFormulaColumn(true);
            return true;
        });
        table->setCurrentCell(0, 5);
        QTest::keyClick(table, '=');
        QCOMPARE(labelShown, QStringLiteral("F ="));
        QCOMPARE(columnTexts(table, 5, 7), (QStringList{"24", "14", "6", "42", "30", "18", "36"}));
        QCOMPARE(data.column(5).storedType(), int(KwStatColumn3::Formula));
        QCOMPARE(data.column(5).formula(), QStringLiteral("A*2"));

        // The extra statistics of C, D and E through the context menu; the current
        // column is A, which data set 1 shows already.
        table->setCurrentCell(0, 0);
        for (int c = 2; c <= 4; ++c) {
            chooseFromNextMenu(QStringLiteral("Quick Statistics"));
            QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 1, c));
            QVERIFY(data.options().extraStatColumn(c));
        }
        QCOMPARE(w->results->columnCount(), 4);

        // Quick sort of A from its context menu; the formula column follows the new A.
        chooseFromNextMenu(QStringLiteral("Quick Sort"));
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 2, 0));
        QCOMPARE(columnTexts(table, 0, 7), (QStringList{"3", "7", "9", "12", "15", "18", "21"}));
        QCOMPARE(data.column(0).cellAt(0).m_value, 3.0);
        w->pane->update();
        QCOMPARE(table->itemText(0, 5), QStringLiteral("6"));

        // One undo takes the sort back, in the items and in the data.
        w->undo();
        QCOMPARE(columnTexts(table, 0, 7), typed);
        QCOMPARE(data.column(0).cellAt(0).m_value, 12.0);

        // The results: mean, median and quartiles of A, C, D and E against R.
        const QString r = KwTest::consumerProgram(rscript);
        if (r.isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        QTemporaryFile file;
        QVERIFY(file.open());
        const int columns[4] = {0, 2, 3, 4};
        for (int k = 0; k < 4; ++k)
            for (const QString &v : columnTexts(table, columns[k], 7))
                if (!v.isEmpty())
                    file.write(QStringLiteral("c%1 %2\n").arg(k).arg(v).toUtf8());
        file.close();
        QString out, errors;
        QCOMPARE(KwTest::runConsumer(r, {KwTest::dataPath(QStringLiteral("stattableref.R")), file.fileName()}, &out, &errors), 0);
        const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        const QStringList labels{"n", "\"Mean\"   x_", "\"Median\"", "\"Lower Quartile\"   Q\\1",
                                 "\"Upper Quartile\"   Q\\3", "\"Sample SD\"   s\\x"};
        for (int k = 0; k < 4; ++k) {
            const QStringList numbers = lines[k].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QCOMPARE(numbers.first(), QStringLiteral("c%1").arg(k));
            for (int i = 0; i < labels.size(); ++i) {
                const double shown = resultText(w->results, labels[i], k).toDouble();
                const double expected = numbers[i + 1].toDouble();
                QVERIFY2(std::fabs(shown - expected) <= 5e-9 * std::max(1.0, std::fabs(expected)),
                         qPrintable(QStringLiteral("column %1 %2: %3 shown, R %4").arg(k).arg(labels[i]).arg(shown).arg(expected)));
            }
        }
        QImage shot = w->grab().toImage();
        // The header of data set 1 is drawn in its colour; the pasted block stays selected.
        QVERIFY(!shot.isNull());
        KwTest::saveImage(shot, QStringLiteral("stattable_mainroad"));
    }

    // The statistics figure's road: a table without a window shows data it is given and
    // moves it back, then goes; the data no longer names it.
    void tableWithoutWindow()
    {
        KwStatWidget graph(true, true);
        KwStatData3 &data = *graph.statData();
        data.editColumn(0).setCellText(0, QStringLiteral("2.5"));
        data.editColumn(0).setCellText(3, QStringLiteral("7"));
        data.editColumn(2).setCellText(1, QStringLiteral("10-20"));
        data.editColumn(2).setCellState(1, KwCellData::Masked);
        {
            KwSDataTable table;
            table.setGraphic(&graph);
            QCOMPARE(data.table(), &table);
            QCOMPARE(columnTexts(&table, 0, 4), (QStringList{"2.5", "", "", "7"}));
            QCOMPARE(table.itemText(1, 2), QStringLiteral("10-20"));
            QCOMPARE(cellBackground(&table, 1, 2), QColor(200, 200, 200));
            table.refreshKinds(-1);
            QCOMPARE(headerText(&table, 2), QStringLiteral("C\n10-20"));
            QCOMPARE(data.column(0).cellAt(3).m_value, 7.0);
            QCOMPARE(data.column(2).cellAt(1).m_upper, 20.0);
            QCOMPARE(table.undoStack(), graph.undoStack());
            QVERIFY(table.undoStack()->undoList().isEmpty());
        }
        QCOMPARE(data.table(), nullptr);
    }

    // ---------------------------------------------------------------- editing

    void copyFormats()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));
        table->setCurrentCell(0, 0);
        table->paste();
        table->clearSelection();
        table->selectRange(0, 0, 1, 1, true);
        table->copy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t2\r\n3\t4\n"));
        table->copyAsRows();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t3\r\n2\t4\n"));
        table->clearSelection();
        table->copy();
        QCOMPARE(QApplication::clipboard()->text(), QString());
    }

    void paste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("cells"); // "row,column=text"
        QTest::addColumn<QString>("selection");  // "top,left,bottom,right"
        QTest::newRow("block at C5") << QStringLiteral("1\t2\r\n3\t4\r\n") << 4 << 2
                                     << QStringList{"4,2=1", "4,3=2", "5,2=3", "5,3=4"} << QStringLiteral("4,2,5,3");
        QTest::newRow("ragged lines") << QStringLiteral("1\r\n2\t3\t4\r\n5\r\n") << 0 << 0
                                      << QStringList{"0,0=1", "1,2=4", "2,0=5"} << QStringLiteral("0,0,2,2");
        QTest::newRow("blank Windows line") << QStringLiteral("1\r\n\r\n3\r\n") << 0 << 0
                                            << QStringList{"0,0=1", "1,0=", "2,0=3"} << QStringLiteral("0,0,2,0");
        QTest::newRow("blank line of bare line feeds") << QStringLiteral("1\n\n3\n") << 0 << 0
                                                       << QStringList{"0,0=1", "1,0=", "2,0=3"} << QStringLiteral("0,0,2,0");
        QTest::newRow("old Mac line ends") << QStringLiteral("1\r2\r") << 0 << 0
                                           << QStringList{"0,0=1", "1,0=2"} << QStringLiteral("0,0,1,0");
        QTest::newRow("past the last column") << QStringLiteral("1\t2\t3\r\n") << 0 << 24
                                              << QStringList{"0,24=1", "0,25=2"} << QStringLiteral("0,24,0,25");
        QTest::newRow("past the last row") << QStringLiteral("1\r\n2\r\n3\r\n") << 9998 << 0
                                           << QStringList{"9998,0=1", "9999,0=2"} << QStringLiteral("9998,0,9999,0");
    }

    void paste()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, cells);
        QFETCH(QString, selection);
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        // What the paste must overwrite, so that a lost field shows.
        table->setCurrentCell(row, column);
        QApplication::clipboard()->setText(text);
        table->paste();
        for (const QString &cell : cells) {
            const int comma = cell.indexOf(QLatin1Char(','));
            const int equals = cell.indexOf(QLatin1Char('='));
            const int r = cell.left(comma).toInt();
            const int c = cell.mid(comma + 1, equals - comma - 1).toInt();
            QCOMPARE(table->itemText(r, c), cell.mid(equals + 1));
            QCOMPARE(w->data().column(c).cellAt(r).m_raw, cell.mid(equals + 1));
        }
        const KwCellRange range = table->selectedRanges().value(0);
        QCOMPARE(QStringLiteral("%1,%2,%3,%4").arg(range.topRow()).arg(range.leftColumn()).arg(range.bottomRow()).arg(range.rightColumn()), selection);
        // One undo takes the whole paste back.
        w->undo();
        for (const QString &cell : cells) {
            const int comma = cell.indexOf(QLatin1Char(','));
            const int equals = cell.indexOf(QLatin1Char('='));
            QCOMPARE(table->itemText(cell.left(comma).toInt(), cell.mid(comma + 1, equals - comma - 1).toInt()), QString());
        }
    }

    void pasteEmptiesOrigin()
    {
        TableWindow *w = show();
        typeCell(w->table, 0, 0, QStringLiteral("5"));
        w->table->setCurrentCell(0, 0);
        QApplication::clipboard()->setText(QString());
        w->table->paste();
        QCOMPARE(w->table->itemText(0, 0), QString());
        QCOMPARE(w->data().column(0).cellAt(0).m_value, emptyValue);
    }

    void deleteAndUndo()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        typeCell(table, 0, 0, QStringLiteral("5"));
        typeCell(table, 2, 0, QStringLiteral("6"));
        const int steps = table->undoStack()->currentStep();
        table->clearSelection();
        table->selectRange(0, 0, 3, 1, true);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(table->itemText(0, 0), QString());
        QCOMPARE(table->itemText(2, 0), QString());
        QCOMPARE(w->data().column(0).cellAt(2).m_value, emptyValue);
        QCOMPARE(table->undoStack()->currentStep(), steps + 1);
        QCOMPARE(table->undoStack()->undoList().size(), 2 + 2); // two typed cells, two deleted
        w->undo();
        QCOMPARE(table->itemText(0, 0), QStringLiteral("5"));
        QCOMPARE(w->data().column(0).cellAt(2).m_value, 6.0);
        // Retyping the same text adds no undo step.
        typeCell(table, 0, 0, QStringLiteral("5"));
        QCOMPARE(table->undoStack()->currentStep(), steps);
    }

    void undoRedoFollowTheData_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("typed") << QStringLiteral("type") << QStringList{"1", "8", "", ""};
        QTest::newRow("pasted") << QStringLiteral("paste") << QStringList{"4", "5", "6", ""};
        QTest::newRow("filled") << QStringLiteral("fill") << QStringList{"1", "3", "5", "7"};
        QTest::newRow("deleted") << QStringLiteral("delete") << QStringList{"", "", "", ""};
    }

    // Each kind of edit is one undo step held by the data: undo gives the cells back to
    // the data and the table shows them at once, and the table's rebuild after the undo
    // keeps them (it reads the data, it does not write the items back into it); redo
    // brings the edit back. The statistics the graph draws follow each time.
    void undoRedoFollowTheData()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, after);
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        KwStatData3 &data = w->data();
        typeCell(table, 0, 0, QStringLiteral("1"));
        typeCell(table, 1, 0, QStringLiteral("3"));
        const QStringList before{"1", "3", "", ""};
        const int steps = table->undoStack()->currentStep();
        const auto cells = [&data] {
            QStringList texts;
            for (int r = 0; r < 4; ++r)
                texts << data.cellText(0, r);
            return texts;
        };

        if (edit == QLatin1String("type")) {
            typeCell(table, 1, 0, QStringLiteral("8"));
        } else if (edit == QLatin1String("paste")) {
            QApplication::clipboard()->setText(QStringLiteral("4\r\n5\r\n6\r\n"));
            table->setCurrentCell(0, 0);
            QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        } else if (edit == QLatin1String("fill")) {
            table->FillColumn(KwCellRange(0, 0, 3, 0), KwCellRange(0, 0, 1, 0));
        } else {
            table->clearSelection();
            table->selectRange(0, 0, 1, 0, true);
            QTest::keyClick(table, Qt::Key_Delete);
        }
        QCOMPARE(cells(), after);
        QCOMPARE(columnTexts(table, 0, 4), after);
        QCOMPARE(table->undoStack()->currentStep(), steps + 1);
        const KwColumnStatistics edited = data.statistics(0);

        w->graph->undo();
        QCOMPARE(cells(), before);
        QCOMPARE(columnTexts(table, 0, 4), before);
        table->rebuildGrid();
        QCOMPARE(cells(), before);
        QCOMPARE(columnTexts(table, 0, 4), before);
        QCOMPARE(data.column(0).cellAt(1).m_value, 3.0);
        QCOMPARE(data.statistics(0).sum, 4.0);

        w->redo();
        QCOMPARE(cells(), after);
        QCOMPARE(columnTexts(table, 0, 4), after);
        QCOMPARE(data.statistics(0).sum, edited.sum);
        QCOMPARE(data.statistics(0).n, edited.n);
    }

    void fill_data()
    {
        QTest::addColumn<QStringList>("seeds");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one number") << QStringList{"5"} << QStringList{"5", "5", "5", "5"};
        QTest::newRow("two numbers") << QStringList{"1", "3"} << QStringList{"1", "3", "5", "7"};
        QTest::newRow("decimals") << QStringList{"0.5", "0.75"} << QStringList{"0.5", "0.75", "1", "1.25"};
        QTest::newRow("interval") << QStringList{"10-20"} << QStringList{"10-20", "20-30", "30-40", "40-50"};
        QTest::newRow("month") << QStringList{"Jan"} << QStringList{"Jan", "Feb", "Mar", "Apr"};
        QTest::newRow("two days") << QStringList{"MON", "WED"} << QStringList{"MON", "WED", "FRI", "SUN"};
        QTest::newRow("plain word") << QStringList{"apple"} << QStringList{"apple", "apple", "apple", "apple"};
    }

    // Dragging the fill handle of the seed cells down four rows.
    void fill()
    {
        QFETCH(QStringList, seeds);
        QFETCH(QStringList, expected);
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        for (int r = 0; r < seeds.size(); ++r)
            typeCell(table, r, 1, seeds[r]);
        table->clearSelection();
        table->selectRange(0, 1, seeds.size() - 1, 1, true);
        table->viewport()->repaint();
        const QPoint handle = table->fillHandle().center();
        moveMouse(table->viewport(), handle, Qt::NoButton);
        QCOMPARE(table->fillState(), 1);
        QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, handle);
        QCOMPARE(table->fillState(), 2);
        const QPoint below = cellCentre(table, 3, 4); // the drag may wander sideways
        moveMouse(table->viewport(), below, Qt::LeftButton);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, below);
        QCOMPARE(columnTexts(table, 1, 4), expected);
        QCOMPARE(table->itemText(0, 4), QString());
        QCOMPARE(w->data().column(1).cellAt(3).m_raw, expected.last());
    }

    // ---------------------------------------------------------------- kinds and headers

    void headersFollowKinds()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        QCOMPARE(headerText(table, 0), QStringLiteral("A\nx"));
        QCOMPARE(headerText(table, 25), QStringLiteral("Z\nx"));
        typeCell(table, 0, 1, QStringLiteral("red"));
        QCOMPARE(headerText(table, 1), QStringLiteral("B\nABC"));
        // A group column turns the data column on its right into its frequencies.
        typeCell(table, 0, 2, QStringLiteral("10-20"));
        typeCell(table, 1, 2, QStringLiteral("20-30"));
        typeCell(table, 0, 3, QStringLiteral("4"));
        QCOMPARE(headerText(table, 2), QStringLiteral("C\n10-20"));
        QCOMPARE(headerText(table, 3), QStringLiteral("D\nf"));
        const KwCellDataMem group = w->data().column(2).cellAt(0);
        QCOMPARE(group.m_value, 10.0);
        QCOMPARE(group.m_upper, 20.0);
        QCOMPARE(group.m_frequency, 0.0);
        QCOMPARE(table->FindFreqDataColumn(3), 2);
        QCOMPARE(w->data().column(3).cellAt(0).m_frequency, 4.0);
        // Typing text that is no interval into the group column empties the cell.
        typeCell(table, 1, 2, QStringLiteral("abc"));
        QCOMPARE(w->data().column(2).cellAt(1).m_raw, QString());
        QVERIFY(table->IsGroupString(QStringLiteral("-5")));
        QCOMPARE(table->FindFreqDataColumn(0), -1);
    }

    void frequencyNeighbour_data()
    {
        QTest::addColumn<QString>("neighbour");
        QTest::addColumn<double>("frequency");
        QTest::newRow("3") << QStringLiteral("3") << 3.0;
        QTest::newRow("2.9") << QStringLiteral("2.9") << 2.0;
        QTest::newRow("x") << QStringLiteral("x") << 0.0;
    }

    void frequencyNeighbour()
    {
        QFETCH(QString, neighbour);
        QFETCH(double, frequency);
        TableWindow *w = show();
        w->data().editColumn(1).setDataType(KwStatColumn3::Frequency);
        typeCell(w->table, 0, 1, neighbour);
        typeCell(w->table, 0, 0, QStringLiteral("7"));
        QCOMPARE(w->data().column(0).cellAt(0).m_frequency, frequency);
    }

    void countBesideAMarkCountsIt_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("mean");
        // 5, 3 and 8 counted 1, 2 and 7 times; the first count then changes.
        QTest::newRow("typed") << "type" << "13" << "6.30769231";
        QTest::newRow("pasted") << "paste" << "13" << "6.30769231";
        QTest::newRow("deleted") << "delete" << "9" << "6.88888889";
        QTest::newRow("typed and undone") << "undo" << "10" << "6.7";
    }

    // A count typed, pasted or deleted in a frequency column is at once the frequency of
    // the mark beside it, in the results of the marks' column.
    void countBesideAMarkCountsIt()
    {
        QFETCH(QString, edit);
        QFETCH(QString, n);
        QFETCH(QString, mean);
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        typeCountedMarks(table, 1);
        w->data().options().dataSet(0).setColumn(0, 0);
        chooseFromNextMenu(QStringLiteral("Set to frequency"));
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 1, 1));
        QCOMPARE(resultText(w->results, QStringLiteral("n"), 0), QStringLiteral("10"));
        // The closed menu leaves the focus nowhere; the user clicks back into the table.
        QApplication::setActiveWindow(w);
        table->setFocus();
        if (edit == QLatin1String("paste")) {
            QApplication::clipboard()->setText(QStringLiteral("4\r\n"));
            table->clearSelection();
            table->setCurrentCell(0, 1);
            QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        } else if (edit == QLatin1String("delete")) {
            table->clearSelection();
            table->selectRange(0, 1, 0, 1, true);
            QTest::keyClick(table, Qt::Key_Delete);
        } else {
            typeCell(table, 0, 1, QStringLiteral("4"));
            if (edit == QLatin1String("undo"))
                w->undo();
        }
        table->setCurrentCell(0, 0);
        QCOMPARE(resultText(w->results, QStringLiteral("n"), 0), n);
        QCOMPARE(resultText(w->results, QStringLiteral("\"Mean\"   x_"), 0), mean);
    }

    void frequencyColumnResults_data()
    {
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        // Counted: 56 four times, 72 three times, 7 eight times; the other marks have
        // no count.
        QTest::newRow("uncounted marks above") << QStringList{"56", "72", "48.5", "91", "63"} << "7" << "72";
        QTest::newRow("uncounted mark below") << QStringList{"56", "72", "1", "91", "63"} << "7" << "72";
    }

    // The results of a frequency column, asked for with Quick Statistics, are those of the
    // marks it counts; the smallest and largest are counted marks.
    void frequencyColumnResults()
    {
        QFETCH(QStringList, marks);
        QFETCH(QString, min);
        QFETCH(QString, max);
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        for (int r = 0; r < marks.size(); ++r)
            typeCell(table, r, 0, marks[r]);
        typeCell(table, 14, 0, QStringLiteral("7"));
        typeCell(table, 0, 1, QStringLiteral("4"));
        typeCell(table, 1, 1, QStringLiteral("3"));
        typeCell(table, 14, 1, QStringLiteral("8"));
        w->data().options().dataSet(0).setColumn(0, 0);
        chooseFromNextMenu(QStringLiteral("Set to frequency"));
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 1, 1));
        chooseFromNextMenu(QStringLiteral("Quick Statistics"));
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 1, 1));
        table->setCurrentCell(0, 0);
        QCOMPARE(w->results->columnCount(), 2);
        QCOMPARE(resultText(w->results, QStringLiteral("n"), 1), QStringLiteral("15"));
        QCOMPARE(resultText(w->results, QStringLiteral("\"Min\"   x\\Min"), 1), min);
        QCOMPARE(resultText(w->results, QStringLiteral("\"Max\"   x\\Max"), 1), max);
        QCOMPARE(resultText(w->results, QStringLiteral("\"Range\""), 1), QStringLiteral("65"));
        for (const QString &label : w->results->labels())
            QVERIFY2(resultText(w->results, label, 0) == resultText(w->results, label, 1), qPrintable(label));
    }

    void headerClicksCycleKinds()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        QHeaderView *header = table->horizontalHeader();
        const auto clickHeader = [header](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(header->sectionViewportPosition(section) + 5, 5));
        };
        clickHeader(2);
        QCOMPARE(w->data().column(2).storedType(), int(KwStatColumn3::Automatic));
        clickHeader(2);
        QCOMPARE(w->data().column(2).storedType(), int(KwStatColumn3::Data));
        clickHeader(2);
        QCOMPARE(w->data().column(2).storedType(), int(KwStatColumn3::Label));
        QCOMPARE(headerText(table, 2), QStringLiteral("C\nABC"));
        // A click into the cells starts the count again.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(table, 1, 1));
        clickHeader(2);
        QCOMPARE(w->data().column(2).storedType(), int(KwStatColumn3::Label));
        // Column B goes from formula back to automatic.
        w->data().editColumn(1).setDataType(KwStatColumn3::Formula);
        clickHeader(1);
        clickHeader(1);
        QCOMPARE(w->data().column(1).storedType(), int(KwStatColumn3::Automatic));
        // Column A never cycles.
        clickHeader(0);
        clickHeader(0);
        QCOMPARE(w->data().column(0).storedType(), int(KwStatColumn3::Automatic));
    }

    void menuItems()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        typeCell(table, 0, 0, QStringLiteral("1"));
        typeCell(table, 0, 1, QStringLiteral("red"));
        typeCell(table, 0, 2, QStringLiteral("2"));
        w->data().options().dataSet(0).setColumn(0, 2);
        const auto visible = [table](int column) {
            table->setMenuCell(0, column);
            table->prepareContextMenu();
            QStringList shown;
            for (QAction *a : table->contextMenu().actions())
                if (a->isVisible() && !a->isSeparator())
                    shown << a->text();
            return shown;
        };
        const QStringList label = visible(1);
        QVERIFY(!label.contains(QStringLiteral("Quick Graph")));
        QVERIFY(!label.contains(QStringLiteral("Quick Statistics")));
        QVERIFY(label.contains(QStringLiteral("Set to frequency")));
        const QStringList used = visible(2);
        QVERIFY(used.contains(QStringLiteral("Quick Sort")));
        QVERIFY(!used.contains(QStringLiteral("Quick Statistics")));
        QVERIFY(!visible(0).contains(QStringLiteral("Set to frequency")));
        QCOMPARE(visible(0).size(), 13);
    }

    void columnTitle()
    {
        TableWindow *w = show();
        dialogs.onExec = [](QDialog *d) {
            auto *dialog = qobject_cast<KwSColumnTitleDlg *>(d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->lineEdit()->setText(QStringLiteral("Height"));
            return int(QDialog::Accepted);
        };
        w->table->setMenuCell(0, 3);
        w->table->editTitle();
        QCOMPARE(w->data().column(3).title(), QStringLiteral("Height"));
        QCOMPARE(headerText(w->table, 3), QStringLiteral("Height\nx"));
        dialogs.onExec = [](QDialog *) { return int(QDialog::Rejected); };
        w->table->editTitle();
        QCOMPARE(w->data().column(3).title(), QStringLiteral("Height"));
    }

    void kindFromTheMenuRereadsTheLeftColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("mean");
        // 5, 3 and 8 counted 1, 2 and 7 times: 67 over 10.
        QTest::newRow("B counts A") << 1 << QStringList{"Set to frequency"} << "10" << "6.7";
        QTest::newRow("B counts A no more") << 1 << QStringList{"Set to frequency", "Set to auto"}
                                            << "3" << "5.33333333";
        QTest::newRow("C counts B") << 2 << QStringList{"Set to frequency"} << "10" << "6.7";
    }

    // A kind chosen from a column's menu is at once what the results of the column to its
    // left show, column A's included.
    void kindFromTheMenuRereadsTheLeftColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, commands);
        QFETCH(QString, n);
        QFETCH(QString, mean);
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        typeCountedMarks(table, column);
        w->data().options().dataSet(0).setColumn(0, column - 1);
        for (const QString &command : commands) {
            chooseFromNextMenu(command);
            QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 1, column));
        }
        table->setCurrentCell(0, column - 1);
        QCOMPARE(resultText(w->results, QStringLiteral("n"), 0), n);
        QCOMPARE(resultText(w->results, QStringLiteral("\"Mean\"   x_"), 0), mean);
    }

    // ---------------------------------------------------------------- states, quick commands

    void highlightAndMask()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        for (int r = 0; r < 4; ++r)
            typeCell(table, r, 0, QString::number(r + 1));
        table->clearSelection();
        table->selectRange(0, 0, 1, 0, true);
        QTest::keyClick(table, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(w->data().column(0).cellAt(0).stateKind(), int(KwCellData::Highlighted));
        QCOMPARE(cellBackground(table, 1, 0), QColor(50, 255, 0));
        // A mix of highlighted and normal cells becomes all highlighted. The range is
        // selected when the table loses the focus, as before a toolbar button's press:
        // from the first highlight on, the commands select that range again.
        table->clearSelection();
        table->selectRange(0, 0, 2, 0, true);
        w->pane->toolbar()->highlightButton()->setFocus();
        table->setFocus();
        table->toggleHighlight();
        QCOMPARE(w->data().column(0).cellAt(2).stateKind(), int(KwCellData::Highlighted));
        // All highlighted: back to normal; one undo restores each cell's state.
        table->toggleHighlight();
        QCOMPARE(w->data().column(0).cellAt(0).stateKind(), int(KwCellData::Normal));
        w->undo();
        QCOMPARE(w->data().column(0).cellAt(0).stateKind(), int(KwCellData::Highlighted));
        QCOMPARE(w->data().column(0).cellAt(2).stateKind(), int(KwCellData::Highlighted));
        QCOMPARE(cellBackground(table, 2, 0), QColor(50, 255, 0));
        // A masked cell leaves the statistics.
        table->clearSelection();
        table->selectRange(3, 0, 3, 0, true);
        w->pane->toolbar()->maskButton()->setFocus();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(cellBackground(table, 3, 0), QColor(200, 200, 200));
        KwCellTable work;
        w->data().editColumn(0).computeStatistics(work);
        QCOMPARE(w->data().column(0).n(), 3);
    }

    // The toolbar's button takes the focus from the table; the table selects again what
    // was selected when it lost it.
    void toolbarHighlight()
    {
        TableWindow *w = show();
        typeCell(w->table, 0, 0, QStringLiteral("4"));
        typeCell(w->table, 1, 0, QStringLiteral("5"));
        w->table->clearSelection();
        w->table->selectRange(0, 0, 1, 0, true);
        QPushButton *button = w->pane->toolbar()->highlightButton();
        button->setFocusPolicy(Qt::StrongFocus);
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(w->data().column(0).cellAt(0).stateKind(), int(KwCellData::Highlighted));
        QCOMPARE(w->data().column(0).cellAt(1).stateKind(), int(KwCellData::Highlighted));
        QVERIFY(w->table->restoresSelection());
        // Without a generator dialog the generation buttons are disabled and say why.
        QPushButton *pdf = w->pane->toolbar()->generatePDFButton();
        QVERIFY(!pdf->isEnabled());
        QVERIFY(!pdf->toolTip().isEmpty());
        KwSDataDialogs::setGeneratorDialog([](QWidget *, KwSDataDialogs::GeneratorRequest &r) {
            r.setFormula(QStringLiteral("A+1"));
            r.setColumn(1);
            return true;
        });
        w->pane->setGraphic(w->graph);
        QVERIFY(pdf->isEnabled());
        w->table->generatePDF();
        QCOMPARE(w->table->itemText(1, 1), QStringLiteral("6"));
        QCOMPARE(w->table->lastFormula(), QStringLiteral("A+1"));
        KwSDataDialogs::setGeneratorDialog(nullptr);
    }

    void quickGraphGroupAndReuse()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        for (int r = 0; r < 6; ++r)
            typeCell(table, r, 0, QString::number((r * 7) % 10));
        table->setMenuCell(0, 0);
        table->quickGraph();
        QCOMPARE(w->data().options().dataSet(0).column(0), 0);
        QCOMPARE(table->model()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color().rgb(),
                 w->data().options().dataSet(0).displayColor().rgb());
        QCOMPARE(table->KwGetColumnColor(7), QColor(Qt::black));
        w->undo();
        QCOMPARE(w->data().options().dataSet(0).column(0), -1);
        // Quick group of A with B, C and D empty fills B.
        table->quickGroup();
        QVERIFY(!table->itemText(0, 1).isEmpty());
        QVERIFY(table->lastFormula().isEmpty());
        // Nine classes of width 1 for six values: every class row shows its class, past
        // the last row of A too, and the counts beside them add up to six.
        double counted = 0;
        for (int r = 0; r < 9; ++r) {
            QCOMPARE(table->itemText(r, 1), QStringLiteral("%1-%2").arg(numberToText(r - 0.5), numberToText(r + 0.5)));
            counted += table->itemText(r, 2).toDouble();
        }
        QCOMPARE(counted, 6.0);
        QVERIFY(table->itemText(9, 1).isEmpty());
        // The group is one step that gives both columns it wrote back; redo writes them
        // again.
        w->undo();
        QVERIFY(w->data().cellText(1, 0).isEmpty());
        QVERIFY(w->data().cellText(2, 0).isEmpty());
        QCOMPARE(w->data().cellText(0, 1), QStringLiteral("7"));
        w->redo();
        QCOMPARE(table->itemText(0, 1), QStringLiteral("-0.5-0.5"));
        QVERIFY(!w->data().cellText(2, 0).isEmpty());
        // Reuse without a remembered formula changes nothing.
        const QString before = table->itemText(0, 4);
        table->clearSelection();
        table->selectRange(0, 4, 0, 4, true);
        table->reuseFormula();
        QCOMPARE(table->itemText(0, 4), before);
    }

    void sortUndoneKeepsMarks_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("mean");
        QTest::newRow("masked") << int(Qt::Key_M) << QColor(200, 200, 200) << "3" << "4";
        QTest::newRow("highlighted") << int(Qt::Key_B) << QColor(50, 255, 0) << "4" << "4.25";
    }

    // A sort carries a marked cell with its row; undo and redo take the mark along with
    // the values, so the 5 is the marked value before and after.
    void sortUndoneKeepsMarks()
    {
        QFETCH(int, key);
        QFETCH(QColor, colour);
        QFETCH(QString, n);
        QFETCH(QString, mean);
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        const QStringList typed{"5", "3", "8", "1"};
        for (int r = 0; r < typed.size(); ++r)
            typeCell(table, r, 0, typed[r]);
        w->data().options().dataSet(0).setColumn(0, 0);
        table->clearSelection();
        table->selectRange(0, 0, 0, 0, true);
        QTest::keyClick(table, Qt::Key(key), Qt::ControlModifier);
        const QColor white(255, 255, 255);
        const auto check = [&](const QStringList &texts, int markedRow) {
            QCOMPARE(columnTexts(table, 0, 4), texts);
            for (int r = 0; r < 4; ++r)
                QCOMPARE(cellBackground(table, r, 0), r == markedRow ? colour : white);
            QCOMPARE(resultText(w->results, QStringLiteral("n"), 0), n);
            QCOMPARE(resultText(w->results, QStringLiteral("\"Mean\"   x_"), 0), mean);
        };
        check(typed, 0);

        chooseFromNextMenu(QStringLiteral("Quick Sort"));
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 1, 0));
        const int marked = key == Qt::Key_M ? 3 : 2; // a masked cell sorts last
        const QStringList sorted = key == Qt::Key_M ? QStringList{"1", "3", "8", "5"}
                                                     : QStringList{"1", "3", "5", "8"};
        check(sorted, marked);
        w->undo();
        check(typed, 0);
        w->redo();
        check(sorted, marked);
    }

    // Quick sort reorders whole rows: a data column's frequency column goes with it, a
    // class table elsewhere in the data stays as it is.
    void sortCarriesFrequencies()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        typeCountedMarks(table, 1);
        const QStringList classes{"10-20", "20-30", "30-40"};
        const QStringList classCounts{"4", "9", "2"};
        for (int r = 0; r < 3; ++r) {
            typeCell(table, r, 3, classes[r]);
            typeCell(table, r, 4, classCounts[r]);
        }
        w->data().options().dataSet(0).setColumn(0, 0);
        chooseFromNextMenu(QStringLiteral("Set to frequency"));
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 0, 1));
        QCOMPARE(headerText(table, 1), QStringLiteral("B\nf"));
        QCOMPARE(headerText(table, 4), QStringLiteral("E\nf"));

        chooseFromNextMenu(QStringLiteral("Quick Sort"));
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(table, 0, 0));
        QCOMPARE(columnTexts(table, 0, 3), (QStringList{"3", "5", "8"}));
        QCOMPARE(columnTexts(table, 1, 3), (QStringList{"2", "1", "7"}));
        QCOMPARE(columnTexts(table, 3, 3), classes);
        QCOMPARE(columnTexts(table, 4, 3), classCounts);
        table->setCurrentCell(0, 0);
        QCOMPARE(resultText(w->results, QStringLiteral("n"), 0), QStringLiteral("10"));
        QCOMPARE(resultText(w->results, QStringLiteral("\"Mean\"   x_"), 0), QStringLiteral("6.7"));
    }

    void pointDragWritesBack()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        typeCell(table, 0, 0, QStringLiteral("2"));
        typeCell(table, 0, 1, QStringLiteral("3"));
        KwOptionDataSet &set = w->data().options().dataSet(0);
        set.setGraphType(5); // scattergraph
        set.setColumn(0, 0);
        set.setColumn(1, 1);
        QCOMPARE(set.dragKind(), 5);
        KwSRegionRec region;
        region.group = 0;
        region.item = 0;
        table->beginModifyData(region);
        table->modifyData(region, KwPoint(2.3, 3.2));
        table->modifyData(region, KwPoint(2.46, 3.04));
        table->endModifyData();
        QCOMPARE(table->itemText(0, 0), QStringLiteral("2.5"));
        QCOMPARE(table->itemText(0, 1), QStringLiteral("3"));
        QCOMPARE(w->data().column(0).cellAt(0).m_value, 2.5);
        w->undo();
        QCOMPARE(table->itemText(0, 0), QStringLiteral("2"));
        QCOMPARE(table->itemText(0, 1), QStringLiteral("3"));
        QCOMPARE(w->data().column(0).cellAt(0).m_value, 2.0);
    }

    // A point picked in the graph selects its cells in the table; a normal cell selected
    // there draws highlighted, and the graph's clearing of the pick clears it.
    void pointSelectionFromGraph()
    {
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        for (int r = 0; r < 3; ++r) {
            typeCell(table, r, 0, QString::number(r + 1));
            typeCell(table, r, 1, QString::number(r * 2));
        }
        KwOptionDataSet &set = w->data().options().dataSet(0);
        set.setGraphType(5); // scattergraph: both columns of the point
        set.setColumn(0, 0);
        set.setColumn(1, 1);
        table->clearSelection();
        QCOMPARE(w->data().cellState(2, 0), int(KwCellData::Normal));
        w->data().selectPointInTable(0, 2);
        const QList<KwCellRange> ranges = table->selectedRanges();
        QCOMPARE(ranges.size(), 2);
        QVERIFY(ranges.contains(KwCellRange(2, 0, 2, 0)));
        QVERIFY(ranges.contains(KwCellRange(2, 1, 2, 1)));
        QCOMPARE(w->data().cellState(2, 0), int(KwCellData::Highlighted));
        QCOMPARE(w->data().cellState(2, 1), int(KwCellData::Highlighted));
        QCOMPARE(w->data().cellState(1, 0), int(KwCellData::Normal));
        // Nothing is selected for a row the data does not hold.
        w->data().clearTableSelection();
        QCOMPARE(w->data().cellState(2, 0), int(KwCellData::Normal));
        w->data().selectPointInTable(0, 40);
        QVERIFY(table->selectedRanges().isEmpty());
    }

    // While a graph draws, cell states come from the selection's ranges taken once; they
    // are those the selection gives cell by cell, whatever the ranges: several in one
    // column, overlapping, touching, across columns, and one being dragged that toggles
    // or deselects part of what was selected.
    void selectionSnapshot_data()
    {
        using Flags = QItemSelectionModel::SelectionFlags;
        const int select = int(QItemSelectionModel::Select);
        const int toggleDrag = int(Flags(QItemSelectionModel::Current | QItemSelectionModel::Toggle));
        const int deselectDrag = int(Flags(QItemSelectionModel::Current | QItemSelectionModel::Deselect));
        // Each pick: top, left, bottom, right and the selection flags.
        QTest::addColumn<QVector<QVector<int>>>("picks");
        QTest::newRow("one cell") << QVector<QVector<int>>{{3, 1, 3, 1, select}};
        QTest::newRow("apart in a column")
                << QVector<QVector<int>>{{1, 0, 1, 0, select}, {5, 0, 7, 0, select}, {10, 0, 10, 0, select}};
        QTest::newRow("overlapping and touching")
                << QVector<QVector<int>>{{2, 0, 6, 1, select}, {4, 1, 9, 2, select}, {10, 2, 11, 2, select}};
        QTest::newRow("one inside another")
                << QVector<QVector<int>>{{0, 0, 9, 0, select}, {13, 2, 13, 2, select}, {2, 0, 3, 0, select}};
        QTest::newRow("whole columns") << QVector<QVector<int>>{{0, 1, 9999, 2, select}};
        // A pick without Current makes the picks before it part of the selection, and
        // a drag (Current) then changes only what it covers.
        QTest::newRow("drag toggles")
                << QVector<QVector<int>>{{0, 0, 8, 1, select}, {13, 2, 13, 2, select}, {4, 1, 12, 2, toggleDrag}};
        QTest::newRow("drag deselects")
                << QVector<QVector<int>>{{0, 0, 8, 2, select}, {13, 2, 13, 2, select}, {3, 0, 5, 1, deselectDrag}};
    }
    void selectionSnapshot()
    {
        QFETCH(QVector<QVector<int>>, picks);
        TableWindow *w = show();
        for (int r = 0; r < 14; ++r) {
            for (int c = 0; c < 3; ++c)
                typeCell(w->table, r, c, QString::number(r * 3 + c));
        }
        // A masked cell keeps its own state inside a selection.
        w->data().editColumn(1).cellStateRef(6) = quint8(KwCellData::Masked);
        QItemSelectionModel *selection = w->table->selectionModel();
        const QAbstractItemModel *model = w->table->model();
        selection->clearSelection();
        for (const QVector<int> &p : picks) {
            selection->select(QItemSelection(model->index(p[0], p[1]), model->index(p[2], p[3])),
                              QItemSelectionModel::SelectionFlags(p[4]));
        }
        const KwStatData3 &data = w->data();
        // Rows and columns on both sides of the data, and the table's last row.
        QVector<int> rows;
        for (int r = -1; r < 16; ++r)
            rows.append(r);
        rows << 9998 << 9999 << 10000;
        std::vector<int> live;
        int highlighted = 0;
        for (int r : rows) {
            for (int c = -1; c < 4; ++c) {
                live.push_back(data.cellState(r, c));
                highlighted += live.back() == KwCellData::Highlighted;
            }
        }
        QVERIFY(highlighted > 0);
        {
            const KwStatData3::SelectionSnapshot snapshot(data);
            size_t i = 0;
            for (int r : rows) {
                for (int c = -1; c < 4; ++c, ++i) {
                    QVERIFY2(data.cellState(r, c) == live[i],
                             qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
                }
            }
        }
        // A snapshot of a hidden table's selection highlights nothing.
        w->hide();
        const KwStatData3::SelectionSnapshot hidden(data);
        for (int r : rows)
            QVERIFY(data.cellState(r, 1) != KwCellData::Highlighted);
    }

    // The pane's update evaluates formula columns even when no cell changed.
    void paneUpdateEvaluates()
    {
        TableWindow *w = show();
        typeCell(w->table, 0, 0, QStringLiteral("4"));
        KwStatColumn3 &b = w->data().editColumn(1);
        b.setDataType(KwStatColumn3::Formula);
        b.setFormula(QStringLiteral("A+1"));
        w->pane->update();
        QCOMPARE(w->table->itemText(0, 1), QStringLiteral("5"));
        w->data().editColumn(0).setCellText(0, QStringLiteral("9"));
        w->pane->update();
        QCOMPARE(w->table->itemText(0, 1), QStringLiteral("10"));
    }

    // Whole powers typed as a column formula read as the whole numbers they are.
    void formulaPowersReadWhole_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("powers of ten") << QStringLiteral("10^A") << QStringList{"6", "7", "8"}
                                       << QStringList{"1000000", "10000000", "100000000"};
        QTest::newRow("doubling") << QStringLiteral("3*2^A") << QStringList{"22", "23", "24", "25"}
                                  << QStringList{"12582912", "25165824", "50331648", "100663296"};
        QTest::newRow("cubes") << QStringLiteral("A^3") << QStringList{"-200", "365", "433"}
                               << QStringList{"-8000000", "48627125", "81182737"};
        QTest::newRow("cube root of a negative") << QStringLiteral("A^(1/3)") << QStringList{"-8", "-27"}
                                                 << QStringList{"-2", "-3"};
    }
    void formulaPowersReadWhole()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        TableWindow *w = show();
        for (int r = 0; r < typed.size(); ++r)
            typeCell(w->table, r, 0, typed[r]);
        KwSDataDialogs::setFormulaDialog([&formula](QWidget *, KwSDataDialogs::FormulaRequest &r) {
            r.setFormula(formula);
            r.setFormulaColumn(true);
            return true;
        });
        w->table->setCurrentCell(0, 1);
        QTest::keyClick(w->table, '=');
        QCOMPARE(columnTexts(w->table, 1, shown.size()), shown);
    }

    // A column of residuals shows each residual (from the fit, to the bit) at 8 decimals,
    // and saving and opening the data gives the same texts back.
    void residualColumnTexts()
    {
        TableWindow *w = show();
        const QList<double> x{1.5, 2.25, 3.0, 4.75, 6.5, 7.0, 9.125};
        const QList<double> y{3.1, 4.0, 6.7, 9.3, 12.2, 14.0, 18.9};
        for (int r = 0; r < x.size(); ++r) {
            typeCell(w->table, r, 0, numberToText(x[r]));
            typeCell(w->table, r, 1, numberToText(y[r]));
        }
        KwSDataDialogs::setFormulaDialog([](QWidget *, KwSDataDialogs::FormulaRequest &r) {
            r.setFormula(QStringLiteral("RESIDUALY(A,B,0)"));
            r.setFormulaColumn(true);
            return true;
        });
        w->table->setCurrentCell(0, 2);
        w->graph->setModified(false);
        QTest::keyClick(w->table, '=');
        KwStatData3 &data = w->data();
        // The results table follows at once, as after a typed cell, and the drawing knows
        // it changed.
        QVERIFY(w->graph->isModified());
        int shownColumn = -1;
        for (int k = 0; k < w->results->columnCount(); ++k) {
            if (w->results->horizontalHeaderItem(k)->text() == QLatin1String("C"))
                shownColumn = k;
        }
        QVERIFY(shownColumn >= 0);
        QCOMPARE(resultText(w->results, QStringLiteral("n"), shownColumn), QStringLiteral("7"));
        KwStatColumn3 &c = data.editColumn(2);
        KwStatTwoColumnData fit;
        fit.setStatData(&data);
        fit.calculate(0, 1, KwStatTwoColumnData::Linear);
        QStringList shown;
        for (int r = 0; r < x.size(); ++r) {
            const double residual = y[r] - fit.predictValue(x[r], KwStatTwoColumnData::Linear);
            QCOMPARE(w->table->itemText(r, 2), numberToText(residual, 8));
            // The column holds what its text reads.
            QCOMPARE(c.cellAt(r).m_value, textToNumber(numberToText(residual, 8), true));
            shown << w->table->itemText(r, 2);
        }
        QVERIFY(shown.first().size() > 6);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(12);
            writeStatData(out, data);
        }
        KwStatData3 back;
        QDataStream in(bytes);
        in.setVersion(12);
        QVERIFY(readStatData(in, back));
        for (int r = 0; r < x.size(); ++r)
            QCOMPARE(back.cellText(2, r), shown[r]);
    }

    // ---------------------------------------------------------------- results table

    void resultsFoldAndCopy()
    {
        TableWindow *w = show();
        KwSStatTable *results = w->results;
        for (int r = 0; r < 5; ++r)
            typeCell(w->table, r, 0, QString::number(r * 2 + 1));
        w->data().options().dataSet(0).setColumn(0, 0);
        results->update();
        QCOMPARE(results->labels().size(), 141);
        const int other = resultRow(results, QStringLiteral("\"+ Other\""));
        QVERIFY(other > 0);
        QVERIFY(results->isRowHidden(other + 1));
        QVERIFY(!results->isRowHidden(resultRow(results, QStringLiteral("\"Range\""))));
        // The data set's header: its colour behind a text that can be read on it.
        const QColor colour = w->data().options().dataSet(0).displayColor();
        QCOMPARE(results->horizontalHeaderItem(0)->background().color().rgb(), colour.rgb());
        const QColor text = results->horizontalHeaderItem(0)->foreground().color();
        QCOMPARE(text, colour.red() + colour.green() + colour.blue() > 300 ? QColor(Qt::black) : QColor(Qt::white));

        QTest::qWait(520);
        results->verticalSectionClicked(other);
        QVERIFY(!results->isRowHidden(other + 1));
        QCOMPARE(results->labels().at(other), QStringLiteral("\"- Other\""));
        // A second click within 500 ms does nothing; a row that is no heading neither.
        results->verticalSectionClicked(other);
        QVERIFY(!results->isRowHidden(other + 1));
        QTest::qWait(520);
        results->verticalSectionClicked(other + 1);
        QVERIFY(!results->isRowHidden(other + 1));

        const int range = resultRow(results, QStringLiteral("\"Range\""));
        results->clearSelection();
        results->setRangeSelected(QTableWidgetSelectionRange(range, 0, range, 0), true);
        results->copySelected();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Range\t8\r\n"));
        results->copyAll();
        const QString all = QApplication::clipboard()->text();
        QVERIFY(all.startsWith(QStringLiteral("n\t5\r\n")));
        QVERIFY(all.contains(QStringLiteral("Mean   \t5\r\n")));
        QVERIFY(all.contains(QStringLiteral("IQR   Q3 - Q1\t")));
        QVERIFY(all.contains(QStringLiteral("P50\t5\r\n"))); // folded rows are copied too
        QCOMPARE(KwSStatTable::clipboardLabel(QStringLiteral("\"Sum of Squares\"   SIx2")), QStringLiteral("Sum of Squares   "));
    }

    // The results follow every change of what they show: a typed cell, a masked cell, the
    // quartile choice, and for a regression a typed cell of either column and a title.
    void resultsFollowEveryChange()
    {
        TableWindow *w = show();
        KwSStatTable *results = w->results;
        for (int r = 0; r < 5; ++r)
            typeCell(w->table, r, 0, QString::number(r * 2 + 1));
        w->data().options().dataSet(0).setColumn(0, 0);
        results->update();
        QCOMPARE(resultText(results, QStringLiteral("\"Range\""), 0), QStringLiteral("8"));
        typeCell(w->table, 0, 0, QStringLiteral("21"));
        QCOMPARE(resultText(results, QStringLiteral("\"Range\""), 0), QStringLiteral("18"));
        w->data().editColumn(0).setCellState(0, KwCellData::Masked);
        results->update();
        QCOMPARE(resultText(results, QStringLiteral("\"Range\""), 0), QStringLiteral("6"));
        QCOMPARE(resultText(results, QStringLiteral("n"), 0), QStringLiteral("4"));
        const auto column = [results](int k) {
            QStringList texts;
            for (int r = 0; r < results->rowCount(); ++r)
                texts << (results->item(r, k) ? results->item(r, k)->text() : QString());
            return texts;
        };
        KwStatCompatibility *choices = KwStatCompatibility::instance();
        const int method = choices->quartileMethod();
        const QStringList before = column(0);
        choices->setQuartileMethod(method == 2 ? 0 : 2);
        results->update();
        const QStringList after = column(0);
        choices->setQuartileMethod(method);
        QVERIFY(after != before);

        const double ys[] = {2.1, 3.9, 6.2, 7.8, 10.1};
        for (int r = 0; r < 5; ++r)
            typeCell(w->table, r, 1, QString::number(ys[r]));
        KwOptionDataSet &set = w->data().options().dataSet(0);
        set.setGraphType(5);
        set.setColumn(1, 1);
        results->update();
        const QStringList fitted = column(0);
        typeCell(w->table, 4, 1, QStringLiteral("30"));
        const QStringList retyped = column(0);
        QVERIFY(retyped != fitted);
        typeCell(w->table, 4, 1, QStringLiteral("10.1"));
        QCOMPARE(column(0), fitted);
        w->data().editColumn(1).setTitle(QStringLiteral("Height"));
        results->update();
        QVERIFY(column(0).join(QLatin1Char(' ')).contains(QStringLiteral("Height = ")));
    }

    // The mode in the results follows typed cells and masked ones: two modes, one, none.
    void resultsShowTheMode()
    {
        TableWindow *w = show();
        KwSStatTable *results = w->results;
        const QStringList typed{"1", "3", "3", "5", "5", "8"};
        for (int r = 0; r < typed.size(); ++r)
            typeCell(w->table, r, 0, typed[r]);
        w->data().options().dataSet(0).setColumn(0, 0);
        results->update();
        const QString mode = QStringLiteral("\"Mode\"");
        QCOMPARE(resultText(results, mode, 0), QStringLiteral("3 & 5"));
        typeCell(w->table, 0, 0, QStringLiteral("5"));
        QCOMPARE(resultText(results, mode, 0), QStringLiteral("5"));
        w->data().editColumn(0).setCellState(0, KwCellData::Masked);
        results->update();
        QCOMPARE(resultText(results, mode, 0), QStringLiteral("3 & 5"));
        typeCell(w->table, 6, 0, QStringLiteral("8"));
        QCOMPARE(resultText(results, mode, 0), QStringLiteral("No mode"));
        typeCell(w->table, 7, 0, QStringLiteral("8"));
        QCOMPARE(resultText(results, mode, 0), QStringLiteral("8"));
        QCOMPARE(resultText(results, QStringLiteral("n"), 0), QStringLiteral("7"));

        QTest::qWait(520);
        results->verticalSectionClicked(resultRow(results, QStringLiteral("\"+ Other\"")));
        QVERIFY(!results->isRowHidden(resultRow(results, mode)));
        results->scrollToItem(results->item(resultRow(results, mode), 0), QAbstractItemView::PositionAtTop);
        KwTest::saveImage(w->grab().toImage(), QStringLiteral("stattable_mode"));
    }

    void resultsRegressionMode()
    {
        TableWindow *w = show();
        KwSStatTable *results = w->results;
        const double xs[] = {1, 2, 3, 4, 5};
        const double ys[] = {2.1, 3.9, 6.2, 7.8, 10.1};
        for (int r = 0; r < 5; ++r) {
            typeCell(w->table, r, 0, QString::number(xs[r]));
            typeCell(w->table, r, 1, QString::number(ys[r]));
        }
        KwOptionDataSet &set = w->data().options().dataSet(0);
        set.setGraphType(5);
        set.setColumn(0, 0);
        set.setColumn(1, 1);
        w->data().options().setExtraStatColumn(3, true);
        results->update();
        QCOMPARE(results->columnCount(), 2);
        QCOMPARE(results->horizontalHeaderItem(0)->text(), QStringLiteral("A & B"));
        QCOMPARE(results->horizontalHeaderItem(1)->background().color(), QColor(100, 100, 100));
        QCOMPARE(results->labels().at(1), QStringLiteral("\"- Linear Regression\""));
        QCOMPARE(resultText(results, QStringLiteral("n"), 0), QStringLiteral("5"));
        QVERIFY(results->isRowHidden(results->labels().size()));
        // Another model is another layout: its groups open again.
        set.setRegressionModel(1);
        results->update();
        QCOMPARE(results->labels().at(1), QStringLiteral("\"- Quadratic Regression\""));
        QCOMPARE(results->layoutKey(), QStringLiteral("KwS_REG_QUAD"));
    }

    // ---------------------------------------------------------------- the real display

    // Under Xvfb (QT_QPA_PLATFORM=xcb): the window is typed into with xdotool, the
    // clipboard bytes another program reads are tabs and CR LF, and screenshots are kept.
    void underXvfb()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("runs under Xvfb with the xcb platform only");
        for (const char *tool : {"/usr/bin/xdotool", "/usr/bin/xclip", "/usr/bin/import"})
            if (KwTest::consumerProgram(QString::fromLatin1(tool)).isEmpty())
                QSKIP("xdotool, xclip and ImageMagick's import are needed");
        TableWindow *w = show();
        KwSDataTable *table = w->table;
        w->data().options().dataSet(0).setColumn(0, 0);
        const auto run = [](const QString &program, const QStringList &arguments) {
            QProcess process;
            process.start(program, arguments);
            // The event loop runs while the program works: the window answers it.
            QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 20000);
        };
        const QPoint a1 = table->viewport()->mapToGlobal(cellCentre(table, 0, 0));
        // Without a window manager the window takes the keyboard focus when asked.
        run(QStringLiteral("/usr/bin/xdotool"), {"windowfocus", "--sync", QString::number(w->winId())});
        run(QStringLiteral("/usr/bin/xdotool"), {"mousemove", QString::number(a1.x()), QString::number(a1.y()), "click", "1"});
        QTRY_COMPARE(table->currentRow(), 0);
        for (const char *value : {"12", "7", "3", "21", "15", "9", "18"}) {
            run(QStringLiteral("/usr/bin/xdotool"), {"type", "--delay", "30", value});
            run(QStringLiteral("/usr/bin/xdotool"), {"key", "Return"});
        }
        QTRY_COMPARE(table->itemText(6, 0), QStringLiteral("18"));
        table->clearSelection();
        table->selectRange(0, 0, 2, 1, true);
        table->setFocus();
        table->copy();
        QProcess xclip;
        xclip.start(QStringLiteral("/usr/bin/xclip"), {"-o", "-selection", "clipboard"});
        QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 20000);
        const QByteArray bytes = xclip.readAllStandardOutput();
        QCOMPARE(bytes, QByteArray("12\t\r\n7\t\r\n3\t\n"));
        QProcess od;
        od.start(QStringLiteral("/usr/bin/od"), {"-c"});
        od.write(bytes);
        od.closeWriteChannel();
        QVERIFY(od.waitForFinished(5000));
        qInfo().noquote() << "clipboard bytes as od -c shows them:\n" << od.readAllStandardOutput();
        const QString shot = QDir(QStringLiteral(KW_SOURCE_DIR)).filePath(QStringLiteral("test-output/stattable_xvfb.png"));
        QDir().mkpath(QFileInfo(shot).path());
        run(QStringLiteral("/usr/bin/import"), {"-window", "root", shot});
        QImage image(shot);
        QVERIFY(!image.isNull());
        // The text typed into A4 (not selected) shows on the screen: dark ink in the cell.
        const QRect cell(table->viewport()->mapToGlobal(table->visualRect(table->model()->index(3, 0)).topLeft()),
                         table->visualRect(table->model()->index(3, 0)).size());
        bool ink = false;
        for (int y = cell.top(); y <= cell.bottom() && !ink; ++y)
            for (int x = cell.left(); x <= cell.right() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 100;
        QVERIFY(ink);
    }
};

KW_TEST_MAIN(TestStatTable)
#include "tst_stattable.moc"
