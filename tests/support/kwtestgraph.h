#pragma once

#include "graph/scene/kwgraphscene.h"
#include "graph/space/kwoptionspace3d.h"

// One overlay of each of the six kinds, as the graph tests place them: on the first
// function unless given, appended to its list and returned for a test's own settings.
inline KwTangentLine *addTestTangent(KwGraphScene &g)
{
    auto *t = new KwTangentLine;
    t->setF1(0);
    t->setAt(QStringLiteral("1"));
    g.derivatives().append(t);
    return t;
}

inline KwIntegralFunction *addTestIntegral(KwGraphScene &g, int function)
{
    auto *i = new KwIntegralFunction(g.options().integral());
    i->setF1(function);
    i->setLow(QStringLiteral("-1"));
    i->setHigh(QStringLiteral("2"));
    g.integrals().append(i);
    return i;
}

inline KwGraphRuler *addTestRuler(KwGraphScene &g)
{
    auto *r = new KwGraphRuler(g.options().ruler());
    r->setX1(QStringLiteral("-3"));
    r->setY1(QStringLiteral("-3"));
    r->setX2(QStringLiteral("2"));
    r->setY2(QStringLiteral("3"));
    g.rulers().append(r);
    return r;
}

inline KwArcLength *addTestArcLength(KwGraphScene &g)
{
    auto *a = new KwArcLength(&g.options().arcLength());
    a->setF1(0);
    a->setAt(QStringLiteral("-1"));
    a->setDelta(QStringLiteral("1.5"));
    g.arcLengths().append(a);
    return a;
}

inline KwMarkedPoint *addTestMarkedPoint(KwGraphScene &g)
{
    auto *m = new KwMarkedPoint(g.options().markedPoint());
    m->setF1(0);
    m->setX(QStringLiteral("1.5"));
    m->setY(QStringLiteral("0.25"));
    g.markedPoints().append(m);
    return m;
}

// A table of rows rows at the top left of -4 .. 4, its start and step its own.
inline KwTableOfValues *addTestTable(KwGraphScene &g, int rows)
{
    auto *v = new KwTableOfValues;
    v->setF1(0);
    v->setOpt(g.options().table());
    v->setAuto(false);
    v->setCount(rows);
    v->setAnchorLogical(KwVector(-3.5, 3.5));
    g.tables().append(v);
    return v;
}

// Fixed x range -4 to 4 (the full range shown) and one overlay of each of the six kinds on
// the first function, the integral on integralFunction, the table of values with
// tableRows rows: the stored content of a graph with every overlay kind.
inline void addRangeAndOverlays(KwGraphScene &g, int integralFunction, int tableRows)
{
    KwOptionAxis5 &x = g.options().plane().xOpt();
    x.setAutoMax(false);
    x.setAutoMin(x.autoMax());
    x.setMin(QStringLiteral("-4"));
    x.setMax(QStringLiteral("4"));
    g.options().setFrOnly(false);
    addTestTangent(g);
    addTestIntegral(g, integralFunction);
    addTestRuler(g);
    addTestArcLength(g);
    addTestMarkedPoint(g);
    addTestTable(g, tableRows);
}

// A 3-D view's own numbers, exactly (the record text shows them to six decimals).
inline QString spaceViewNumbers(const KwOptionSpace3D &view)
{
    QString text;
    for (const KwVector3D &v : {view.vNormal(), view.vPlaneX(), view.vPlaneY()})
        for (double d : {v.x, v.y, v.z})
            text += QString::number(d, 'g', 17) + QLatin1Char(' ');
    for (double d : {view.xZoom(), view.yZoom(), view.xOffset(), view.yOffset()})
        text += QString::number(d, 'g', 17) + QLatin1Char(' ');
    return text;
}
