#pragma once

#include <QtCore/QString>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWizard>

namespace KwTest {

// Clicks Next through every page of a shown wizard; empty when the wizard kept its size
// and Next stayed under the pointer (in the window and on the screen) all the way, else
// what went wrong on which page.
inline QString walkKeepsNextPut(QWizard *wizard)
{
    QAbstractButton *next = wizard->button(QWizard::NextButton);
    const QPoint first = next->mapToGlobal(next->rect().center());
    const QSize size = wizard->size();
    const QList<int> ids = wizard->pageIds();
    for (int i = 1; i < ids.size(); ++i) {
        QTest::mouseClick(next, Qt::LeftButton);
        if (wizard->currentId() != ids[i])
            return QStringLiteral("Next did not reach page %1").arg(i);
        QApplication::processEvents();
        const QString page = wizard->currentPage()->title();
        if (wizard->size() != size)
            return QStringLiteral("the wizard changed its size on \"%1\"").arg(page);
        if (next->isVisible() && next->mapToGlobal(next->rect().center()) != first)
            return QStringLiteral("Next moved on \"%1\"").arg(page);
    }
    return QString();
}

} // namespace KwTest
