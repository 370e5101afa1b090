#pragma once
// A graph figure on a drawing window's page, as the graph tests start from it.

#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/plane/kwoptionaxis5.h"
#include "graph/scene/kwgraphscene.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/undo/kwundostack.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>

#include <functional>
#include <memory>

namespace KwDrawTest {

// The axis's range and steps as given (automatic off).
inline void fixAxis(KwOptionAxis5 &axis, double min, double max, double major, double minor)
{
    axis.setAutoMinor(false);
    axis.setAutoMajor(axis.autoMinor());
    axis.setAutoMax(axis.autoMajor());
    axis.setAutoMin(axis.autoMax());
    axis.setMin(QString::number(min));
    axis.setMax(QString::number(max));
    axis.setMajor(QString::number(major));
    axis.setMinor(QString::number(minor));
}

// Drags a graph figure out with the graph tool from one canvas point to another and gives
// it y = x^2 over -6 .. 6 on both axes (major step 2, minor 1).
inline KwFigGraph *addParabolaGraph(KwDraw *window, const QPoint &from, const QPoint &to)
{
    KwDrawWidget *page = pageOf(window);
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(window->drawCollection(), from, to);
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    KwGraphScene &g = figure->scene();
    KwFunction5 f;
    f.setOptions(g.options().functionOptions[0]);
    f.options().setEntered(QStringLiteral("y=x^2"));
    g.functions().append(f);
    for (KwOptionAxis5 *axis : {&g.options().plane().xOpt(), &g.options().plane().yOpt()})
        fixAxis(*axis, -6, 6, 2, 1);
    g.applyOptions(&g.options());
    return figure;
}

// The window shown as the user sees it, before the graph is placed: the page then takes
// the screen's resolution. For GraphOnPage's prepare step.
inline void showWindow(KwDraw *window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the drawing window was never shown");
}

// A drawing window holding one graph figure of y = x^2 over -6 .. 6 dragged out from
// (100, 80) to corner, selected; points of the graph as widget points of the window's
// canvas. prepare runs on the window before the graph is made (a size, showing it),
// change on the graph before it is selected.
struct GraphOnPage
{
    explicit GraphOnPage(const QPoint &corner, const std::function<void(KwDraw *)> &prepare = {},
                         const std::function<void(KwGraphScene &)> &change = {})
        : window(makeWindow())
    {
        if (prepare)
            prepare(window.get());
        page = pageOf(window.get());
        widget = window->drawCollection();
        figure = addParabolaGraph(window.get(), QPoint(100, 80), corner);
        if (change)
            change(figure->scene());
        figure->markGraphChanged();
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        page->setSelection({figure});
        widget->grab();
    }
    KwGraphScene &graph() { return figure->scene(); }
    // A graph pixel as a point of the window's canvas.
    QPoint atPixel(const QPointF &pixel)
    {
        const KwVector drawing = KwVector(pixel.x(), pixel.y()) * figure->controlPoints().usableScale();
        return page->toWidget(drawing) + page->mapTo(widget, QPoint(0, 0));
    }
    QPoint at(double x, double y)
    {
        const KwVector s = graph().plane().toScreen(x, y);
        return atPixel(QPointF(s.x, s.y));
    }
    // A button of the graph editor's toolbar clicked.
    void choose(const char *button)
    {
        auto *b = window->drawCollection()->graphEditorToolbar()->findChild<QAbstractButton *>(QLatin1String(button));
        QVERIFY(b);
        b->click();
    }
    void doubleClick(const QPoint &point)
    {
        clickAt(widget, point);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, point);
        widget->grab();
    }
    // The right button at a point; the popup menu that opens runs its entry named text.
    void menuEntry(const QPoint &point, const QString &text) { rightClickMenuEntry(widget, point, text); }
    int steps() const { return page->undoStack()->currentStep(); }

    std::unique_ptr<KwDraw> window;
    KwDrawWidget *page = nullptr;
    QWidget *widget = nullptr;
    KwFigGraph *figure = nullptr;
};

// The tip the page shows with the pointer resting on a point of the graph, its lines
// joined by " | "; empty when no tip shows.
inline QString tipAt(GraphOnPage &on, double x, double y)
{
    const QPoint at = on.at(x, y);
    moveTo(on.widget, at + QPoint(1, 0));
    moveTo(on.widget, at);
    return shownTip(on.window.get()).replace(QLatin1Char('\n'), QLatin1String(" | "));
}

// A graph of the functions entered (the first replacing y = x^2) over the x range
// (minimum, maximum, major and minor step) and the y range (minimum, maximum), with exact
// values or not; add puts what else it holds (overlays) on the graph.
inline std::unique_ptr<GraphOnPage> graphOf(const QStringList &entered, int angles, const QStringList &xRange,
                                            const QStringList &yRange, bool exact,
                                            const std::function<void(KwGraphScene &)> &add = {})
{
    return std::make_unique<GraphOnPage>(
        QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
        [&](KwGraphScene &g) {
            g.functions()[0].options().setEntered(entered.at(0));
            for (int i = 1; i < entered.size(); ++i) {
                KwFunction5 f;
                f.setOptions(g.options().functionOptions[i]);
                f.options().setEntered(entered.at(i));
                g.functions().append(f);
            }
            g.options().plane().setAngleSystem(angles);
            g.options().setFindExactValues(exact);
            KwOptionAxis5 &x = g.options().plane().xOpt();
            x.setMin(xRange.at(0));
            x.setMax(xRange.at(1));
            x.setMajor(xRange.at(2));
            x.setMinor(xRange.at(3));
            g.options().plane().yOpt().setMin(yRange.at(0));
            g.options().plane().yOpt().setMax(yRange.at(1));
            g.applyOptions(&g.options());
            if (add)
                add(g);
        });
}

} // namespace KwDrawTest
