#pragma once
// A graph figure on a drawing window's page, as the graph tests start from it.

#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/widget/kwgraphwidget.h"

#include <QtWidgets/QAction>

namespace KwDrawTest {

// Drags a graph figure out with the graph tool from one canvas point to another and gives
// it y = x^2 over -6 .. 6 on both axes (major step 2, minor 1).
inline KwFigGraph *addParabolaGraph(KwDraw *window, const QPoint &from, const QPoint &to)
{
    KwDrawWidget *page = pageOf(window);
    window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
    drag(window->drawCollection(), from, to);
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    KwGraphWidget &g = figure->graph();
    KwFunction5 f;
    f.options = g.options.functionOptions[0];
    f.options.Entered = QStringLiteral("y=x^2");
    g.functions.append(f);
    for (KwOptionAxis5 *axis : {&g.options.plane.xOpt, &g.options.plane.yOpt}) {
        axis->AutoMin = axis->AutoMax = axis->AutoMajor = axis->AutoMinor = false;
        axis->Min = QStringLiteral("-6");
        axis->Max = QStringLiteral("6");
        axis->Major = QStringLiteral("2");
        axis->Minor = QStringLiteral("1");
    }
    g.applyOptions(&g.options);
    return figure;
}

} // namespace KwDrawTest
