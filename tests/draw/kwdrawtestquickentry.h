#pragma once
// The function typed into the quick entry of a shown graph properties dialog and OK
// pressed, as a teacher gives a new graph its function.

#include "graph/pages/kwgraphproperties5.h"
#include "shell/properties/kwpropertiespage.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace KwDrawTest {

// The dialog's result, hidden after; Rejected when its page shows no quick entry. Lines
// of function are typed as lines of the entry.
inline int enterFunction(KwGraphProperties5 *properties, const QString &function)
{
    auto *entry = properties->currentPage()
                      ? properties->currentPage()->findChild<QTextEdit *>(QStringLiteral("functionEntry"))
                      : nullptr;
    if (!entry) {
        properties->hide();
        return QDialog::Rejected;
    }
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Delete);
    // One function a line, Return between them.
    const QStringList lines = function.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(entry, Qt::Key_Return);
        QTest::keyClicks(entry, lines.at(i));
    }
    QTest::mouseClick(properties->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    const int result = properties->result();
    properties->hide();
    return result;
}

} // namespace KwDrawTest
