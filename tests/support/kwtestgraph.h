#pragma once

#include "graph/widget/kwgraphwidget.h"

// Fixed x range -4 to 4 (the full range shown) and one overlay of each of the six kinds on
// the first function, the integral on integralFunction, the table of values with
// tableRows rows: the stored content of a graph with every overlay kind.
inline void addRangeAndOverlays(KwGraphWidget &g, int integralFunction, int tableRows)
{
    KwOptionAxis5 &x = g.options.plane.xOpt;
    x.AutoMin = x.AutoMax = false;
    x.Min = QStringLiteral("-4");
    x.Max = QStringLiteral("4");
    g.options.FROnly = false;
    auto *t = new KwTangentLine;
    t->m_f1 = 0;
    t->m_At = QStringLiteral("1");
    g.derivatives.append(t);
    auto *i = new KwIntegralFunction(g.options.integral);
    i->m_f1 = integralFunction;
    i->m_Low = QStringLiteral("-1");
    i->m_High = QStringLiteral("2");
    g.integrals.append(i);
    auto *r = new KwGraphRuler(g.options.ruler);
    r->m_x1 = QStringLiteral("-3");
    r->m_y1 = QStringLiteral("-3");
    r->m_x2 = QStringLiteral("2");
    r->m_y2 = QStringLiteral("3");
    g.rulers.append(r);
    auto *a = new KwArcLength(&g.options.arcLength);
    a->m_f1 = 0;
    a->m_At = QStringLiteral("-1");
    a->m_Delta = QStringLiteral("1.5");
    g.arcLengths.append(a);
    auto *m = new KwMarkedPoint(g.options.markedPoint);
    m->m_f1 = 0;
    m->m_x = QStringLiteral("1.5");
    m->m_y = QStringLiteral("0.25");
    g.markedPoints.append(m);
    auto *v = new KwTableOfValues;
    v->m_f1 = 0;
    v->m_opt = g.options.table;
    v->m_auto = false;
    v->m_count = tableRows;
    v->m_anchorlogical = KwVector(-3.5, 3.5);
    g.tables.append(v);
}
