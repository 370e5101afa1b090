#pragma once

#include "graph/model/kwgraph.h"
#include "graph/scene/kwgraphscene.h"
#include "graph/space/kwoptionspace3d.h"

#include <memory>

// A test's setup of a graph: the options and the function records are edited on copies and
// handed to the model's setters, with no undo step, when the edit ends (a temporary at the
// end of its statement: `KwTestGraphEdit(scene).options().setFrOnly(false);`). Only the
// parts asked for are handed back.
class KwTestGraphEdit
{
public:
    explicit KwTestGraphEdit(KwGraphScene &scene) : m_model(scene.model()) {}
    explicit KwTestGraphEdit(KwGraph &model) : m_model(model) {}
    ~KwTestGraphEdit() { commit(); }
    KwTestGraphEdit(const KwTestGraphEdit &) = delete;
    KwTestGraphEdit &operator=(const KwTestGraphEdit &) = delete;

    KwOptionGraph4 &options()
    {
        if (!m_options)
            m_options = std::make_unique<KwOptionGraph4>(m_model.options());
        return *m_options;
    }
    QVector<KwFunction5> &functions()
    {
        if (!m_functions)
            m_functions = std::make_unique<QVector<KwFunction5>>(m_model.functions());
        return *m_functions;
    }
    // The options first: the records are shown in the plane they set.
    void commit()
    {
        if (m_options)
            m_model.setOptions(*m_options, nullptr);
        if (m_functions)
            m_model.setFunctions(*m_functions, nullptr);
        m_options.reset();
        m_functions.reset();
    }

private:
    KwGraph &m_model;
    std::unique_ptr<KwOptionGraph4> m_options;
    std::unique_ptr<QVector<KwFunction5>> m_functions;
};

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
    {
        KwTestGraphEdit edit(g);
        KwOptionAxis5 &x = edit.options().plane().xOpt();
        x.setAutoMax(false);
        x.setAutoMin(x.autoMax());
        x.setMin(QStringLiteral("-4"));
        x.setMax(QStringLiteral("4"));
        edit.options().setFrOnly(false);
    }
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
