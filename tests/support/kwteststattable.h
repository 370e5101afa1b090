#pragma once
// Typing into the statistics data table as a user does.

#include "stats/table/kwsdatatable.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace KwTest {

// Types text into a cell: its first key opens the cell's editor, Return commits it.
inline void typeCell(KwSDataTable *table, int row, int column, const QString &text)
{
    table->setCurrentCell(row, column);
    QTest::keyClick(table, text[0].toLatin1());
    QWidget *editor = QApplication::focusWidget();
    QVERIFY2(editor && editor != table, editor ? editor->metaObject()->className() : "none");
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace KwTest
