#pragma once
// A statistics figure on the drawing page as the page tests use it: put on the page as a
// stored drawing brings it, its frame as the page shows it, its click regions as text.

#include "kwdrawtestpage.h"
#include "kwtestfigurepoints.h"
#include "kwtestregions.h"
#include "kwteststatkinds.h"

#include "draw/canvas/kwdrawcollection.h"
#include "figures/framework/gadfactory.h"
#include "figures/dialogs/kwstatproperties.h"
#include "figures/statgraph/kwfigstat.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsmainwidget.h"

#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtCore/QStringList>

namespace KwDrawTest {

// A statistics figure of the kind put on the page with data for it, as a stored drawing
// brings it (no window opened, nothing refreshed).
inline KwFigStat *placeStatFigure(KwDrawWidget *page, int kind)
{
    auto *figure = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
    if (!figure)
        return nullptr;
    static_cast<KwFigure *>(figure)->setPage(page);
    page->figures().append(figure);
    figure->setScale(page->resolution());
    KwTest::place(*figure, {{1500, 1500}, {25000, 1500}, {25000, 19000}, {1500, 19000}});
    KwTest::fillForKind(figure->statData(), kind);
    return figure;
}

// The statistics window of the figure, opened as the page opens it for the selected
// figure; null when it did not open.
inline KwStatProperties *openStatWindow(KwDrawWidget *page, KwFigStat *figure)
{
    page->setSelection({figure});
    page->editFigureProperties();
    KwStatProperties *properties = figure->propertiesWindow();
    return properties && properties->isVisible() ? properties : nullptr;
}

// openStatWindow, then the window at 1000 x 640 made the active one, as a user clicking
// into it has it; null when it did not open or did not become active.
inline KwStatProperties *openActiveStatWindow(KwDrawWidget *page, KwFigStat *figure)
{
    KwStatProperties *properties = openStatWindow(page, figure);
    if (!properties)
        return nullptr;
    properties->resize(1000, 640);
    QApplication::setActiveWindow(properties);
    return QTest::qWaitForWindowActive(properties) ? properties : nullptr;
}

// A statistics figure drawn with the statistics tool, a drag across the page as a teacher
// draws it: its window opens with it and is made the active one, the data table holding
// the focus. Null when the figure or its window did not come.
inline KwFigStat *drawStatFigure(KwDraw *window)
{
    KwDrawWidget *page = pageOf(window);
    window->toolAction(QStringLiteral("toolStatGraph"))->trigger();
    drag(window->drawCollection(), QPoint(80, 60), QPoint(560, 420));
    auto *figure = page->figures().isEmpty() ? nullptr : qobject_cast<KwFigStat *>(page->figures().at(0));
    KwStatProperties *properties = figure ? figure->propertiesWindow() : nullptr;
    if (!properties || !properties->isVisible())
        return nullptr;
    QApplication::setActiveWindow(properties);
    if (!QTest::qWaitForWindowActive(properties))
        return nullptr;
    properties->mainWidget()->dataTable()->setFocus();
    return figure;
}

// Rows of cell texts (columns parted by tabs) put on the clipboard and pasted with
// Ctrl+V at the table's first cell, as a longer list is brought in.
inline void pasteRows(KwSDataTable *table, const QStringList &rows)
{
    QApplication::clipboard()->setText(rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
}

// The figure's frame as the page shows it, nothing selected.
inline QImage graphPicture(KwDraw *window, KwFigStat *figure)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *widget = window->drawCollection();
    page->clearSelection();
    const QImage shot = widget->grab().toImage();
    const QPoint offset = page->mapTo(widget, QPoint(0, 0));
    const QRect frame = QRect(page->toWidget(figure->controlPoints().position(0)) + offset,
                              page->toWidget(figure->controlPoints().position(2)) + offset)
                                .normalized();
    return shot.copy(frame);
}

// The click regions as text: the fixed rectangles, then every data mark's record.
using KwTest::regionsText;

} // namespace KwDrawTest
