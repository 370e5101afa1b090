// Points hanging on other figures, as a stored drawing moves them in the real window: a
// drawing holding every kind of attachment (drawn over one another: only linked figures
// move together) is saved and opened again; then, kind by kind, a control point of the
// parent is dragged (or the whole parent moved) and every control point of those figures
// is read back to the last digit. The positions are those stored drawings have always
// reached, quirks included: a place with an x or y of exactly 0 is not taken, and a point
// reached along two links moves twice.
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gaddependency.h"
#include "figures/gad/gadlinklevel.h"

#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace KwDrawTest;

// One place of the drawing: its figures and the drag that moves its parent.
struct Scene
{
    KwDrawWidget *page = nullptr;
    // The figure whose point (or, with handle -1, the whole figure) is dragged, by a
    // widget offset or to a widget position.
    KwFigure *dragged = nullptr;
    int handle = 0;
    QPoint by;
    QPoint to;
    bool toSet = false;

    KwFigure *add(int type, const QVector<KwVector> &points)
    {
        KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
        for (int i = 0; i < points.size(); ++i)
            figure->setControlPointPosition(i, points.at(i));
        figure->setScale(page->resolution());
        figure->setChanged(true);
        figure->UpdateGeometryInfo();
        figure->refreshSpecialPoints();
        page->figures().append(figure);
        return figure;
    }
    void drag(KwFigure *figure, int index, const QPoint &offset)
    {
        dragged = figure;
        handle = index;
        by = offset;
    }
    void dragTo(KwFigure *figure, int index, const QPoint &widgetPosition)
    {
        drag(figure, index, QPoint());
        to = widgetPosition;
        toSet = true;
    }
    QPoint widget(const KwVector &p) const { return page->toWidget(p); }
    // The page point of the pixel nearest p.
    KwVector pixelPoint(const KwVector &p) const { return pagePoint(page, widget(p)); }

    // Point cp of child placed on the parent nearest p and hung on it by its parameter.
    void onFigure(KwFigure *child, int cp, const KwFigure *parent, const KwVector &p) const;
    // Point cp of child locked to the parent's special point nearest p.
    void lockTo(KwFigure *child, int cp, const KwFigure *parent, const KwVector &p) const;
};

GADDependency link(int level, const KwFigure *p1, const KwFigure *p2 = nullptr,
                   const KwFigure *p3 = nullptr)
{
    GADDependency d;
    d.setLevel(level);
    d.setParentID1(p1 ? int(p1->uniqueId()) : -1);
    d.setParentID2(p2 ? int(p2->uniqueId()) : -1);
    d.setParentID3(p3 ? int(p3->uniqueId()) : -1);
    return d;
}

void hang(KwFigure *child, int cp, GADDependency d)
{
    d.setChildID(int(child->uniqueId()));
    child->setControlPointDependency(cp, d);
}

void Scene::onFigure(KwFigure *child, int cp, const KwFigure *parent, const KwVector &p) const
{
    GADDependency d = link(KwLL_ONFIGURE, parent);
    parent->geometry()->nearestPoint(p, d.editParameter(), 0);
    child->setControlPointPosition(cp, parent->pointAtParameter(d.parameter()));
    child->UpdateGeometryInfo();
    hang(child, cp, d);
}

void Scene::lockTo(KwFigure *child, int cp, const KwFigure *parent, const KwVector &p) const
{
    GADDependency d = link(KwLL_LOCKEDTOPOINT, parent);
    const GADAttractedPointArray &points = parent->specialPoints();
    int best = 0;
    for (int i = 1; i < points.size(); ++i) {
        if ((points.at(i).snapPosition() - p).length() < (points.at(best).snapPosition() - p).length())
            best = i;
    }
    d.setPointID(best);
    child->setControlPointPosition(cp, points.at(best).snapPosition());
    child->UpdateGeometryInfo();
    child->refreshSpecialPoints();
    hang(child, cp, d);
}

void tangentThrough(Scene &s, int tangentPoint)
{
    KwFigure *c = s.add(8, {{10000, 10000}, {13000, 10000}});
    KwFigure *l = s.add(1, {{3000, 10000}, {9000, 6000}});
    GADDependency d = link(KwLL_ONLINETANGENT, c);
    d.setPointID(tangentPoint);
    hang(l, 1, d);
    s.drag(c, 0, {30, 30});
}

void atTangentPoint(Scene &s, int tangentPoint)
{
    KwFigure *c = s.add(8, {{10000, 10000}, {13000, 10000}});
    KwFigure *l = s.add(1, {{3000, 10000}, {9000, 7000}});
    GADDependency d = link(KwLL_LOCKEDTOTANGENTPOINT, c);
    d.setPointID(tangentPoint);
    hang(l, 1, d);
    s.drag(c, 0, {30, -25});
}

// Both ends of the line on one common tangent of the two circles.
void onCommonTangent(Scene &s, int tangent)
{
    KwFigure *a = s.add(8, {{7000, 10000}, {9000, 10000}});
    KwFigure *b = s.add(8, {{15000, 10000}, {16000, 10000}});
    KwFigure *l = s.add(1, {{7000, 8000}, {15000, 9000}});
    GADDependency d = link(KwLL_LOCKEDTOCOT, a, b);
    d.setPointID(tangent);
    hang(l, 0, d);
    d = link(KwLL_LOCKEDTOCOT, b, a);
    d.setPointID(tangent);
    hang(l, 1, d);
    s.drag(b, 1, {25, 10});
}

struct Place
{
    const char *name;
    void (*build)(Scene &);
    // Every control point of the place's figures after the drag.
    const char *expected;
};

const Place places[] = {
    {"a place on an axis is not taken", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 8000}, {9000, 8000}});
        KwFigure *l = s.add(1, {{9000, 8000}, {12000, 14000}});
        s.lockTo(l, 0, p, {9000, 8000});
        s.dragTo(p, 1, QPoint(0, 250));
    },
     "1: 4000,8000 0,6614;1: 2248,6958@8 12000,14000;"},
    {"on a circle by its parameter", [](Scene &s) {
        KwFigure *c = s.add(8, {{10000, 10000}, {13000, 10000}});
        KwFigure *l = s.add(1, {{3000, 3000}, {12000, 8000}});
        s.onFigure(l, 1, c, {12000, 8000});
        s.drag(c, 1, {40, 30});
    },
     "8: 10000,10000 14049,10795;1: 3000,3000 12917.741078300129,7082.2589216998713@1;"},
    {"on a line by its parameter", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 12000}, {14000, 12000}});
        KwFigure *l = s.add(1, {{6000, 5000}, {7000, 12000}});
        s.onFigure(l, 1, p, {7000, 12000});
        s.drag(p, 1, {30, -60});
    },
     "1: 4000,12000 14790,10424;1: 6000,5000 7237,11527.200000000001@1;"},
    {"on a triangle's side by its parameter", [](Scene &s) {
        KwFigure *t = s.add(30, {{4000, 14000}, {14000, 14000}, {8000, 6000}});
        KwFigure *l = s.add(1, {{2000, 4000}, {12500, 12000}});
        // A quarter along side B to C, as snapping records it.
        GADDependency d = link(KwLL_ONFIGURE, t);
        d.setGrNum1(1);
        d.editParameter().setD1(0.25);
        d.editParameter().setRef(1);
        hang(l, 1, d);
        s.drag(t, 2, {50, -20});
    },
     "30: 4000,14000 14000,14000 9313,5476;1: 2000,4000 12828.25,11869@1;"},
    {"on an ellipse by its parameter", [](Scene &s) {
        KwFigure *e = s.add(41, {{10000, 8000}, {14000, 8000}, {10000, 6000}});
        KwFigure *l = s.add(1, {{3000, 3000}, {12800, 6600}});
        s.onFigure(l, 1, e, {12800, 6600});
        s.drag(e, 1, {40, 10});
    },
     "41: 10000,8000 15054,8255 10000,6000;"
     "1: 3000,3000 15151.781064316867,4028.4941453661704@1;"},
    {"perpendicular to a line", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 12000}, {14000, 12000}});
        KwFigure *l = s.add(1, {{8000, 12000}, {8000, 7000}});
        hang(l, 1, link(KwLL_ONLINEPERP, p));
        s.drag(p, 1, {0, -80});
    },
     "1: 4000,12000 13996,9895;1: 8000,12000 6969.6762483833736,7107.3082084751532@2;"},
    {"perpendicular to a triangle's side", [](Scene &s) {
        KwFigure *t = s.add(30, {{4000, 14000}, {14000, 14000}, {8000, 6000}});
        KwFigure *l = s.add(1, {{9000, 16000}, {9000, 19000}});
        hang(l, 1, link(KwLL_ONLINEPERP, t));
        s.drag(t, 1, {0, 60});
    },
     "30: 4000,14000 13996,15583 8000,6000;"
     "1: 9000,16000 8530.7575813675485,18963.074678869227@2;"},
    {"as long as a line", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 12000}, {10000, 12000}});
        KwFigure *l = s.add(1, {{5000, 4000}, {9000, 5000}});
        hang(l, 1, link(KwLL_ONEQUALLENGTH, p));
        s.drag(p, 1, {60, 10});
    },
     "1: 4000,12000 11588,12276;1: 5000,4000 12366.309316148519,5841.5773290371308@3;"},
    {"regular polygon as long as a line", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 12000}, {10000, 12000}});
        KwFigure *g = s.add(37, {{12000, 6000}, {14000, 6000}});
        hang(g, 1, link(KwLL_ONEQUALLENGTH, p));
        s.drag(p, 1, {60, 0});
    },
     "1: 4000,12000 11588,12012;37: 12000,6000 19588.009488660384,6000@3;"},
    {"on the bisector of two lines", [](Scene &s) {
        KwFigure *a = s.add(1, {{8000, 12000}, {14000, 12000}});
        KwFigure *b = s.add(1, {{8000, 12000}, {12000, 7000}});
        KwFigure *l = s.add(1, {{8000, 12000}, {11000, 10000}});
        hang(l, 1, link(KwLL_ONANGLEBISECT, a, b));
        s.drag(b, 1, {-40, -20});
    },
     "1: 8000,12000 14000,12000;1: 8000,12000 10953,6482;"
     "1: 8000,12000 11093.050318656396,10147.153615039941@4;"},
    {"parallel to a line", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 12000}, {14000, 12000}});
        KwFigure *l = s.add(1, {{5000, 5000}, {9000, 5000}});
        hang(l, 1, link(KwLL_ONLINEPARA, p));
        s.drag(p, 1, {0, -70});
    },
     "1: 4000,12000 13996,10160;1: 5000,5000 8933.9086686850678,4275.8711534233171@5;"},
    {"parallel to a line, cut by another", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 12000}, {14000, 10000}});
        KwFigure *q = s.add(1, {{12000, 2000}, {12000, 9000}});
        KwFigure *l = s.add(1, {{5000, 5000}, {11000, 4000}});
        hang(l, 1, link(KwLL_ONLINEPARA, p, q));
        s.drag(p, 1, {0, 40});
    },
     "1: 4000,12000 13996,11059;1: 12000,2000 12000,9000;"
     "1: 5000,5000 12000,4341.0364145658268@5;"},
    {"towards a circle's centre", [](Scene &s) {
        KwFigure *c = s.add(8, {{12000, 10000}, {14000, 10000}});
        KwFigure *l = s.add(1, {{3000, 4000}, {6000, 6000}});
        hang(l, 1, link(KwLL_ONCIRCLECENTRELINE, c));
        s.drag(c, 0, {20, 50});
    },
     "8: 12541,11324 14000,10000;1: 3000,4000 5860.0514391475699,6195.4739272944971@6;"},
    {"tangent on a circle at its start", [](Scene &s) {
        KwFigure *c = s.add(8, {{10000, 10000}, {13000, 10000}});
        KwFigure *l = s.add(1, {{10000, 7000}, {13000, 7000}});
        s.onFigure(l, 0, c, {10000, 7000});
        GADDependency d = link(KwLL_ONLINETANGENT, c);
        d.setPointID(0);
        hang(l, 1, d);
        s.drag(c, 1, {40, 0});
    },
     "8: 10000,10000 14049,10001;"
     "1: 10000,5950.9998765127211@1 13045.516550996876,5950.9998765127211@7;"},
    {"tangent on a circle through tangent point 1", [](Scene &s) { tangentThrough(s, 1); },
     "8: 10795,10795 13000,10000;1: 3000,10000 10064.248938511058,8552.1094879979919@7;"},
    {"tangent on a circle through tangent point 2", [](Scene &s) { tangentThrough(s, 2); },
     "8: 10795,10795 13000,10000;1: 3000,10000 9626.5063352619909,12844.189478345765@7;"},
    {"at a line's end", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 8000}, {9000, 8000}});
        KwFigure *l = s.add(1, {{9000, 8000}, {12000, 14000}});
        s.lockTo(l, 0, p, {9000, 8000});
        s.drag(p, 1, {45, -35});
    },
     "1: 4000,8000 10186,7064;1: 10186,7064@8 12000,14000;"},
    {"at a line's midpoint", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 8000}, {10000, 8000}});
        KwFigure *l = s.add(1, {{7000, 8000}, {12000, 14000}});
        s.lockTo(l, 0, p, {7000, 8000});
        s.drag(p, 1, {45, -35});
    },
     "1: 4000,8000 11191,7064;1: 7595.5,7532@8 12000,14000;"},
    {"at a circle's centre, the circle moved", [](Scene &s) {
        // Below the other places: the press on its outline finds no other figure.
        KwFigure *c = s.add(8, {{10000, 24000}, {13000, 24000}});
        KwFigure *l = s.add(1, {{10000, 24000}, {3000, 21000}});
        s.lockTo(l, 0, c, {10000, 24000});
        s.drag(c, -1, {-30, 40});
    },
     "8: 9206,25058 12206,25058;1: 9206,25058@8 3000,21000;"},
    {"at a triangle's vertex", [](Scene &s) {
        KwFigure *t = s.add(30, {{4000, 14000}, {14000, 14000}, {8000, 6000}});
        KwFigure *l = s.add(1, {{8000, 6000}, {3000, 3000}});
        s.lockTo(l, 0, t, {8000, 6000});
        s.drag(t, 2, {50, -20});
    },
     "30: 4000,14000 14000,14000 9313,5476;1: 9313,5476@8 3000,3000;"},
    {"at a rectangle's corner", [](Scene &s) {
        KwFigure *r = s.add(13, {{6000, 6000}, {12000, 6000}, {12000, 10000}, {6000, 10000}});
        KwFigure *l = s.add(1, {{12000, 10000}, {15000, 15000}});
        s.lockTo(l, 0, r, {12000, 10000});
        s.drag(r, 2, {40, 25});
    },
     "13: 6000,6000 13070,6000 13070,10662 6000,10662;1: 13070,10662@8 15000,15000;"},
    {"where two lines cross", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 12000}, {14000, 6000}});
        KwFigure *q = s.add(1, {{4000, 6000}, {14000, 12000}});
        KwFigure *l = s.add(1, {{9000, 9000}, {2000, 2000}});
        hang(l, 0, link(KwLL_LOCKEDTOINTERSECTION, p, q));
        s.drag(q, 1, {0, 40});
    },
     "1: 4000,12000 14000,6000;1: 4000,6000 13996,13070;"
     "1: 8589.6721662738382,9246.1967002356978@9 2000,2000;"},
    {"where a line meets a circle", [](Scene &s) {
        KwFigure *c = s.add(8, {{10000, 10000}, {13000, 10000}});
        KwFigure *q = s.add(1, {{4000, 10000}, {16000, 10000}});
        KwFigure *l = s.add(1, {{13000, 10000}, {15000, 4000}});
        hang(l, 0, link(KwLL_LOCKEDTOINTERSECTION, c, q));
        s.drag(q, 1, {0, 30});
    },
     "8: 10000,10000 13000,10000;1: 4000,10000 16007,10795;"
     "1: 12941.010038217766,10591.99658369144@9 15000,4000;"},
    {"freed where two lines no longer cross", [](Scene &s) {
        // Where the pointer's pixel lies, so that a drag along its row ends parallel.
        const KwVector q0 = s.pixelPoint({4000, 6000});
        KwFigure *p = s.add(1, {{4000, 10000}, {14000, 10000}});
        KwFigure *q = s.add(1, {q0, {14000, 12000}});
        KwFigure *l = s.add(1, {{9000, 9000}, {2000, 2000}});
        hang(l, 0, link(KwLL_LOCKEDTOINTERSECTION, p, q));
        s.dragTo(q, 1, QPoint(s.widget({14800, 0}).x(), s.widget(q0).y()));
    },
     "1: 4000,10000 14000,10000;1: 3995,6006 14790,6006;1: 17764.765251989389,10000 2000,2000;"},
    {"at tangent point 1", [](Scene &s) { atTangentPoint(s, 1); },
     "8: 10795,9339 13000,10000;1: 3000,10000 9934.1745176838704,7204.0701442447335@10;"},
    {"at tangent point 2", [](Scene &s) { atTangentPoint(s, 2); },
     "8: 10795,9339 13000,10000;1: 3000,10000 10305.956349929438,11588.39598744322@10;"},
    {"on common tangent 1 of two circles", [](Scene &s) { onCommonTangent(s, 1); },
     "8: 7000,10000 9000,10000;8: 15000,10000 16668,10265;"
     "1: 7077.7701307344541,11998.487379686334@11 15065.673744265547,8312.357869892392@11;"},
    {"on common tangent 2 of two circles", [](Scene &s) { onCommonTangent(s, 2); },
     "8: 7000,10000 9000,10000;8: 15000,10000 16668,10265;"
     "1: 7077.7701307344541,8001.512620313667@11 15065.673744265547,11687.642130107608@11;"},
    {"on common tangent 3 of two circles", [](Scene &s) { onCommonTangent(s, 3); },
     "8: 7000,10000 9000,10000;8: 15000,10000 16668,10265;"
     "1: 7922.2298692655459,11774.680835596771@11 14221.214005734455,8501.3534855958114@11;"},
    {"on common tangent 4 of two circles", [](Scene &s) { onCommonTangent(s, 4); },
     "8: 7000,10000 9000,10000;8: 15000,10000 16668,10265;"
     "1: 7922.2298692655459,8225.3191644032286@11 14221.214005734455,11498.646514404189@11;"},
    {"perpendicular to a line, onto a circle", [](Scene &s) {
        KwFigure *c = s.add(8, {{10000, 10000}, {13000, 10000}});
        KwFigure *q = s.add(1, {{2000, 16000}, {16000, 15000}});
        KwFigure *l = s.add(1, {{9000, 3000}, {10000, 7000}});
        hang(l, 1, link(KwLL_FIGINTPERP, c, q));
        s.drag(q, 1, {0, -60});
    },
     "8: 10000,10000 13000,10000;1: 2000,16000 16007,13414;"
     "1: 9000,3000 9740.5628635188696,7011.2389904520242@12;"},
    {"parallel to a line, onto a circle", [](Scene &s) {
        KwFigure *c = s.add(8, {{10000, 10000}, {13000, 10000}});
        KwFigure *q = s.add(1, {{2000, 16000}, {16000, 15000}});
        KwFigure *l = s.add(1, {{3000, 9000}, {7000, 9500}});
        hang(l, 1, link(KwLL_FIGINTPARA, c, q));
        s.drag(q, 1, {0, -60});
    },
     "8: 10000,10000 13000,10000;1: 2000,16000 16007,13414;"
     "1: 3000,9000 7644.1522591230096,8142.5874389882156@13;"},
    {"on the bisector of two lines, onto a circle", [](Scene &s) {
        KwFigure *c = s.add(8, {{13000, 9000}, {15000, 9000}});
        KwFigure *a = s.add(1, {{6000, 12000}, {16000, 12000}});
        KwFigure *b = s.add(1, {{6000, 12000}, {12000, 4000}});
        KwFigure *l = s.add(1, {{3000, 3000}, {12000, 9000}});
        hang(l, 1, link(KwLL_FIGINTBISECT, a, b, c));
        s.drag(b, 1, {20, -20});
    },
     "8: 13000,9000 15000,9000;1: 6000,12000 16000,12000;1: 6000,12000 12541,3466;"
     "1: 3000,3000 11063.793200606124,9501.1020155431943@14;"},
    {"towards a circle's centre, onto a line", [](Scene &s) {
        KwFigure *c = s.add(8, {{12000, 10000}, {14000, 10000}});
        KwFigure *q = s.add(1, {{6000, 2000}, {7000, 16000}});
        KwFigure *l = s.add(1, {{3000, 4000}, {6500, 8000}});
        hang(l, 1, link(KwLL_FIGINTCIRCLECENTRELINE, c, q));
        s.drag(c, 0, {20, 50});
    },
     "8: 12541,11324 14000,10000;1: 6000,2000 7000,16000;"
     "1: 3000,4000 6325.1801980198024,6552.5227722772279@15;"},
    {"label on a triangle", [](Scene &s) {
        KwFigure *t = s.add(30, {{4000, 14000}, {14000, 14000}, {8000, 6000}});
        KwFigure *a = s.add(68, {{8000, 6000}, {9000, 4000}, {12000, 4000}, {12000, 5000},
                                 {9000, 5000}});
        hang(a, 0, link(KwLL_FLOATINGANNOTATION, t));
        s.drag(t, 2, {50, -20});
    },
     "30: 4000,14000 14000,14000 9313,5476;"
     "68: 8000,6000@16 9000,4000 12000,4000 12000,5000 9000,5000;"},
    {"a point reached along two links moves twice", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 12000}, {14000, 6000}});
        // Listed before the line it also hangs on, so the first line moves it first.
        KwFigure *m = s.add(1, {{14000, 6000}, {2000, 2000}});
        KwFigure *q = s.add(1, {{14000, 6000}, {6000, 4000}});
        s.lockTo(q, 0, p, {14000, 6000});
        hang(m, 0, link(KwLL_LOCKEDTOINTERSECTION, p, q));
        s.drag(p, 1, {30, 40});
    },
     "1: 4000,12000 14790,7064;1: 14790.000000000002,7064@9 2000,2000;"
     "1: 14790,7064@8 6000,4000;"},
    {"a chain of three lines", [](Scene &s) {
        KwFigure *a = s.add(1, {{3000, 10000}, {7000, 10000}});
        KwFigure *b = s.add(1, {{7000, 10000}, {11000, 6000}});
        KwFigure *c = s.add(1, {{9000, 8000}, {15000, 12000}});
        s.lockTo(b, 0, a, {7000, 10000});
        b->UpdateGeometryInfo();
        b->refreshSpecialPoints();
        s.lockTo(c, 0, b, {9000, 8000});
        s.drag(a, 1, {-20, 50});
    },
     "1: 3000,10000 6482,11324;1: 6482,11324@8 11000,6000;1: 8741,8662@8 15000,12000;"},
    {"a group's member, in its frame's thousandths", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 8000}, {9000, 8000}});
        KwFigure *m = s.add(1, {{9000, 8000}, {12000, 14000}});
        KwFigure *c = s.add(8, {{13000, 11000}, {14000, 11000}});
        s.lockTo(m, 0, p, {9000, 8000});
        s.page->setSelection({m, c});
        s.page->group();
        s.drag(p, 1, {20, 15});
    },
     "1: 4000,8000 9525,8387;67: 9000,8000 14000,8000 14000,14000 9000,14000;"
     "[1: 105,64.499999999999986@8 600,1000;8: 800,500 1000,500;]"},
    {"a group's member, outside its frame in page units", [](Scene &s) {
        KwFigure *p = s.add(1, {{4000, 8000}, {9000, 8000}});
        KwFigure *m = s.add(1, {{9000, 8000}, {12000, 14000}});
        KwFigure *c = s.add(8, {{13000, 11000}, {14000, 11000}});
        s.lockTo(m, 0, p, {9000, 8000});
        s.page->setSelection({m, c});
        s.page->group();
        s.drag(p, 1, {20, -15});
    },
     "1: 4000,8000 9525,7593;67: 9000,8000 14000,8000 14000,14000 9000,14000;"
     "[1: 9525,7593@8 600,1000;8: 800,500 1000,500;]"},
};

constexpr int placeCount = int(sizeof(places) / sizeof(places[0]));

QString number(double v)
{
    return QString::number(v, 'g', 17);
}

void describe(const KwFigure *figure, QString &text)
{
    text += QString::number(figure->type()) + QLatin1Char(':');
    for (int i = 0; i < figure->controlPoints().size(); ++i) {
        const KwVector p = figure->controlPoints().at(i).position();
        text += QLatin1Char(' ') + number(p.x) + QLatin1Char(',') + number(p.y);
        const int level = figure->controlPoints().at(i).dependency().level();
        if (level != KwLL_FREE)
            text += QLatin1Char('@') + QString::number(level);
    }
    text += QLatin1Char(';');
    if (auto *group = dynamic_cast<const KwGroupMembers *>(figure)) {
        text += QLatin1Char('[');
        for (const KwFigure *member : const_cast<KwGroupMembers *>(group)->groupMembers())
            describe(member, text);
        text += QLatin1Char(']');
    }
}

KwVector centreOf(const KwFigure *circle)
{
    return circle->controlPoints().mappedPoint(0);
}

double radiusOf(const KwFigure *circle)
{
    return (circle->controlPoints().mappedPoint(1) - circle->controlPoints().mappedPoint(0))
        .length();
}

// The records a parent holds of the points hanging on it: child (its place among the
// page's figures), control point and link level.
QString recordsOf(const KwDrawWidget *page, const KwFigure *parent)
{
    QString text;
    for (const GADDependency &record : parent->dependents()) {
        int child = -1;
        for (int i = 0; i < page->figures().size(); ++i) {
            if (int(page->figures().at(i)->uniqueId()) == record.childID())
                child = i;
        }
        text += QStringLiteral("%1.%2@%3 ").arg(child).arg(record.childCP()).arg(record.level());
    }
    return text;
}

// Whether two such texts read the same: the same figures, points and link levels, every
// coordinate within a millionth of a unit. Positions are kept to the last digit, but the
// order in which a drawing's figures were last brought up to date can change that digit.
bool samePoints(const QString &actual, const QString &expected)
{
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?"));
    QRegularExpressionMatchIterator a = number.globalMatch(actual);
    QRegularExpressionMatchIterator e = number.globalMatch(expected);
    int atA = 0;
    int atE = 0;
    while (a.hasNext() && e.hasNext()) {
        const QRegularExpressionMatch x = a.next();
        const QRegularExpressionMatch y = e.next();
        if (actual.mid(atA, x.capturedStart() - atA) != expected.mid(atE, y.capturedStart() - atE))
            return false;
        if (std::fabs(x.captured().toDouble() - y.captured().toDouble()) > 1e-6)
            return false;
        atA = x.capturedEnd();
        atE = y.capturedEnd();
    }
    return !a.hasNext() && !e.hasNext() && actual.mid(atA) == expected.mid(atE);
}

// A fixture of the drop test: what the dragged end hangs on first.
using Build = std::function<void(Scene &)>;

// Every box answers its first button, a question whether to keep a changed drawing is
// answered "Discard", and every dialog is cancelled.
class Dialogs : public SilentDialogs
{
public:
    int message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                int buttons, int defaultButton) override
    {
        if (icon == Icon::Question && (buttons & QMessageBox::Discard))
            return QMessageBox::Discard;
        return SilentDialogs::message(parent, icon, title, text, buttons, defaultButton);
    }
};

} // namespace

Q_DECLARE_METATYPE(Build)

class TestDrawAttachments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_window.reset(); }
    void cleanup() { KwKeyboard::clearOverride(); }

    void storedDrawingsMoveAsBefore_data();
    void storedDrawingsMoveAsBefore();
    void droppedEndHangsOnWhatItLandsOn_data();
    void droppedEndHangsOnWhatItLandsOn();
    void tangentFollowsTheCircleItTouches();
    void crossingEndComesBackWithUndo_data();
    void crossingEndComesBackWithUndo();

private:
    // Every control point of the place's figures as the reopened drawing holds them, with
    // the link level of each attached one.
    QString placePoints(int place) const;

    // An empty page of the window: the empty drawing opened again.
    KwDrawWidget *emptyPage();

    Dialogs m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    QTemporaryDir m_dir;
    QString m_empty;
    // Per place: where its figures begin among the page's, how many, which is dragged.
    struct Stored
    {
        int first = 0;
        int count = 0;
        int dragged = 0;
        int handle = 0;
        QPoint by;
        QPoint to;
        bool toSet = false;
    };
    QVector<Stored> m_stored;
};

void TestDrawAttachments::initTestCase()
{
    KwDialogs::setInstance(&m_dialogs);
    KwTest::resetGlobals();
    m_window = makeWindow();
    // An empty drawing first, which the tests after the places open to start afresh.
    m_empty = m_dir.filePath(QStringLiteral("empty.kwd"));
    QVERIFY(m_window->saveFile(m_empty));
    KwDrawWidget *page = pageOf(m_window.get());
    for (int k = 0; k < placeCount; ++k) {
        Scene scene;
        scene.page = page;
        const int first = page->figures().size();
        places[k].build(scene);
        Stored stored;
        stored.first = first;
        stored.count = page->figures().size() - first;
        stored.dragged = page->figures().indexOf(scene.dragged) - first;
        stored.handle = scene.handle;
        stored.by = scene.by;
        stored.to = scene.to;
        stored.toSet = scene.toSet;
        QVERIFY2(stored.dragged >= 0, places[k].name);
        m_stored.append(stored);
    }
    // Saved and opened again: the parents learn of their children as a read tells them.
    const int count = page->figures().size();
    const QString path = m_dir.filePath(QStringLiteral("attached.kwd"));
    QVERIFY(m_window->saveFile(path));
    m_window->openFile(path);
    QCOMPARE(pageOf(m_window.get())->figures().size(), count);
}

KwDrawWidget *TestDrawAttachments::emptyPage()
{
    m_window->openFile(m_empty);
    KwDrawWidget *page = pageOf(m_window.get());
    return page && page->figures().isEmpty() ? page : nullptr;
}

QString TestDrawAttachments::placePoints(int place) const
{
    const KwDrawWidget *page = pageOf(m_window.get());
    const Stored &stored = m_stored.at(place);
    QString text;
    for (int i = stored.first; i < stored.first + stored.count; ++i)
        describe(page->figures().at(i), text);
    return text;
}

void TestDrawAttachments::storedDrawingsMoveAsBefore_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("expected");
    for (int k = 0; k < placeCount; ++k)
        QTest::newRow(places[k].name) << k << QString::fromLatin1(places[k].expected);
}

void TestDrawAttachments::storedDrawingsMoveAsBefore()
{
    QFETCH(int, place);
    QFETCH(QString, expected);
    KwDrawWidget *page = pageOf(m_window.get());
    QWidget *widget = m_window->drawCollection();
    const Stored &stored = m_stored.at(place);
    const QString before = placePoints(place);

    KwFigure *dragged = page->figures().at(stored.first + stored.dragged);
    page->setTool(0);
    page->setSelection({dragged});
    QPoint from;
    if (stored.handle >= 0) {
        from = page->toWidget(dragged->controlPoints().position(stored.handle));
    } else {
        // The whole figure, pressed on its outline a quarter turn from its handles.
        const KwVector c = dragged->controlPoints().position(0);
        const KwVector r = dragged->controlPoints().position(1) - c;
        from = page->toWidget(c + KwVector(-r.y, r.x));
    }
    const QPoint to = stored.toSet ? stored.to : from + stored.by;
    // Control keeps the pointer's own position: no grid or figure snapping.
    KwKeyboard::setOverride(Qt::ControlModifier);
    drag(widget, from, to);
    KwKeyboard::setOverride(Qt::NoModifier);

    const QString after = placePoints(place);
    QVERIFY2(after != before, "nothing moved");
    QVERIFY2(samePoints(after, expected), qPrintable(after + QStringLiteral("\n   expected ") + expected));
}

void TestDrawAttachments::droppedEndHangsOnWhatItLandsOn_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("moved");
    // Figure 0 is the circle the end is dropped on, figure 1 the line whose end is
    // dragged; the rest is what the end hangs on first.
    QTest::newRow("from a line's end") << Build([](Scene &s) {
        s.lockTo(s.page->figures().at(1), 0, s.add(1, {{4000, 8000}, {9000, 8000}}), {9000, 8000});
    }) << QStringLiteral("1: 14000,14000@8 3000,14000; 0: 1.0@8  1:  2: ")
        << QStringLiteral("1: 14700,13700@8 3000,14000; 0: 1.0@8  1:  2: ");
    QTest::newRow("from where two lines cross") << Build([](Scene &s) {
        KwFigure *a = s.add(1, {{4000, 8000}, {9000, 8000}});
        KwFigure *c = s.add(1, {{9000, 4000}, {9000, 12000}});
        hang(s.page->figures().at(1), 0, link(KwLL_LOCKEDTOINTERSECTION, a, c));
    }) << QStringLiteral("1: 14000,14000@8 3000,14000; 0: 1.0@8  1:  2:  3: ")
        << QStringLiteral("1: 14700,13700@8 3000,14000; 0: 1.0@8  1:  2:  3: ");
    QTest::newRow("from a circle, by its position on it") << Build([](Scene &s) {
        KwFigure *d = s.add(8, {{7000, 8000}, {9000, 8000}});
        s.onFigure(s.page->figures().at(1), 0, d, {9000, 8000});
    }) << QStringLiteral("1: 14000,14000@8 3000,14000; 0: 1.0@8  1:  2: ")
        << QStringLiteral("1: 14700,13700@8 3000,14000; 0: 1.0@8  1:  2: ");
}

// An end dragged off what it hangs on and dropped on a circle's centre: it leaves the
// records of what it hung on and joins the circle's, so it follows the circle and no
// longer the figures it hung on.
void TestDrawAttachments::droppedEndHangsOnWhatItLandsOn()
{
    QFETCH(Build, build);
    QFETCH(QString, dropped);
    QFETCH(QString, moved);
    KwDrawWidget *page = emptyPage();
    QVERIFY(page);
    QWidget *widget = m_window->drawCollection();
    Scene s;
    s.page = page;
    KwFigure *b = s.add(8, {{14000, 14000}, {16000, 14000}});
    KwFigure *l = s.add(1, {{9000, 8000}, {3000, 14000}});
    build(s);
    page->rebuildParentDependencies();
    // The line's end and every figure's records.
    const auto state = [&] {
        QString text;
        describe(l, text);
        for (int i = 0; i < page->figures().size(); ++i)
            text += QStringLiteral(" %1: ").arg(i) + recordsOf(page, page->figures().at(i));
        return text;
    };

    page->setTool(0);
    page->setSelection({l});
    drag(widget, page->toWidget(l->controlPoints().position(0)),
         page->toWidget(b->controlPoints().position(0)));
    QCOMPARE(state(), dropped);

    // The circle moved: the end goes with it; what it hung on moved: the end stays.
    page->setSelection({b});
    page->nudgeSelection(700, -300);
    for (int i = 2; i < page->figures().size(); ++i) {
        page->setSelection({page->figures().at(i)});
        page->nudgeSelection(-400, 900);
    }
    QCOMPARE(state(), moved);
}

// A worksheet as a teacher draws it: a circle, a line from a point outside it ending where
// it touches the circle, then the circle grabbed by its centre and dragged away and
// wider. The line follows: it still touches the circle, in the model and on the screen.
void TestDrawAttachments::tangentFollowsTheCircleItTouches()
{
    KwDraw *window = m_window.get();
    window->resize(1000, 700);
    window->show();
    KwDrawWidget *page = emptyPage();
    QVERIFY(page);
    QWidget *canvas = window->drawCollection();
    page->setTool(8);
    drag(canvas, QPoint(330, 260), QPoint(400, 260));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *circle = page->figures().at(0);

    // From a point left of the circle to the upper touching point.
    page->setTool(1);
    const QPoint from(110, 300);
    const KwVector p = pagePoint(page, from);
    const auto touchingPoint = [&] {
        const KwVector c = centreOf(circle);
        const double r = radiusOf(circle);
        const double d = (c - p).length();
        const KwVector u = (p - c) * (1.0 / d);
        const KwVector v(-u.y, u.x);
        const KwVector t = c + u * (r * r / d);
        const double h = r * std::sqrt(1 - r * r / (d * d));
        return (t + v * h).y < c.y ? t + v * h : t - v * h;
    };
    drag(canvas, from, page->toWidget(touchingPoint()) + QPoint(1, -2));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *line = page->figures().at(1);
    const int level = line->controlPoints().at(1).dependency().level();
    QVERIFY2(level == KwLL_LOCKEDTOTANGENTPOINT || level == KwLL_ONLINETANGENT,
             qPrintable(QString::number(level)));
    const auto gap = [&] {
        const KwVector a = line->controlPoints().mappedPoint(0);
        const KwVector b = line->controlPoints().mappedPoint(1);
        const KwVector d = (b - a) * (1.0 / (b - a).length());
        const KwVector w = centreOf(circle) - a;
        return std::fabs(std::fabs(d.x * w.y - d.y * w.x) - radiusOf(circle));
    };
    QVERIFY2(gap() < 1, qPrintable(QString::number(gap())));
    canvas->repaint();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("attachments-tangent-drawn"));

    // The circle selected and dragged by its centre: up and to the right, which also
    // widens it (its point on the rim stays).
    page->setTool(0);
    page->setSelection({circle});
    const KwVector centreBefore = centreOf(circle);
    const KwVector start = line->controlPoints().mappedPoint(0);
    const KwVector touchedBefore = line->controlPoints().mappedPoint(1);
    drag(canvas, page->toWidget(centreBefore), page->toWidget(centreBefore) + QPoint(-60, -70));
    QVERIFY2((centreOf(circle) - centreBefore).length() > 1000, "the circle did not move");
    QVERIFY2(gap() < 1, qPrintable(QStringLiteral("the line is %1 units off the circle").arg(gap())));
    QVERIFY((line->controlPoints().mappedPoint(1) - touchedBefore).length() > 1000);
    QVERIFY((line->controlPoints().mappedPoint(0) - start).length() < 1);

    // On the screen: ink where the line now touches the circle, none where it touched
    // it before, and the circle drawn round its new centre.
    page->clearSelection();
    canvas->repaint();
    const QImage shown = window->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("attachments-tangent-dragged"));
    const auto shownAt = [&](const KwVector &q) {
        const QPoint at = canvas->mapTo(window, page->toWidget(q));
        return QRect(at - QPoint(3, 3), QSize(7, 7));
    };
    QVERIFY(!KwTest::inkBox(shown, shownAt(line->controlPoints().mappedPoint(1))).isNull());
    QVERIFY(KwTest::inkBox(shown, shownAt(touchedBefore)).isNull());
    const KwVector c = centreOf(circle);
    const double r = radiusOf(circle);
    for (const KwVector &rim : {c + KwVector(r, 0), c - KwVector(r, 0), c + KwVector(0, r)})
        QVERIFY(!KwTest::inkBox(shown, shownAt(rim)).isNull());
}

void TestDrawAttachments::crossingEndComesBackWithUndo_data()
{
    QTest::addColumn<int>("carried");
    QTest::newRow("circle dragged by its centre") << 0;
    QTest::newRow("circle moved whole") << 1;
    QTest::newRow("circle nudged with Control and the down arrow") << 2;
}

// A line drawn to where two circles cross; one circle is then carried so far that they
// no longer meet, which frees the line's end. Undo brings the circle back, and the end
// back onto the crossing, hung on it again: it follows the circles as before, and redo
// leaves it where the move left it.
void TestDrawAttachments::crossingEndComesBackWithUndo()
{
    QFETCH(int, carried);
    KwDraw *window = m_window.get();
    window->resize(1000, 700);
    window->show();
    KwDrawWidget *page = emptyPage();
    QVERIFY(page);
    QWidget *canvas = window->drawCollection();
    Scene s;
    s.page = page;
    KwFigure *fixed = s.add(8, {{9000, 6000}, {12000, 6000}});
    KwFigure *moved = s.add(8, {{13000, 9000}, {13000, 11500}});
    page->rebuildParentDependencies();
    // Circles of radius 3000 and 2500, 5000 apart: they cross at (11903.94, 6753.08).
    const auto crossing = [&] {
        const KwVector c1 = centreOf(fixed);
        const KwVector c2 = centreOf(moved);
        const double r1 = radiusOf(fixed);
        const double r2 = radiusOf(moved);
        const double d = (c2 - c1).length();
        const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
        const KwVector u = (c2 - c1) * (1.0 / d);
        const KwVector foot = c1 + u * a;
        const double h = std::sqrt(r1 * r1 - a * a);
        return foot + KwVector(u.y, -u.x) * h;
    };
    QVERIFY(near(crossing(), KwVector(11903.94, 6753.08), 0.01));

    page->setTool(1);
    drag(canvas, s.widget({4000, 16000}), s.widget(crossing()) + QPoint(1, 1));
    QCOMPARE(page->figures().size(), 3);
    KwFigure *line = page->figures().at(2);
    const auto end = [&] { return line->controlPoints().mappedPoint(1); };
    QCOMPARE(line->controlPoints().at(1).dependency().level(), int(KwLL_LOCKEDTOINTERSECTION));
    QVERIFY(near(end(), crossing(), 0.01));

    page->setTool(0);
    page->setSelection({moved});
    KwVector c = centreOf(moved);
    const QPoint from = carried == 1 ? s.widget(c + KwVector(radiusOf(moved), 0)) : s.widget(c);
    if (carried == 2) {
        // Step by step until the circles part: the last step frees the end.
        canvas->setFocus();
        for (int k = 0; k < 20 && line->controlPoints().at(1).dependency().level() != KwLL_FREE; ++k) {
            c = centreOf(moved);
            QTest::keyClick(canvas, Qt::Key_Down, Qt::ControlModifier);
        }
    } else {
        KwKeyboard::setOverride(Qt::ControlModifier);
        drag(canvas, from, from + QPoint(40, 80));
        KwKeyboard::setOverride(Qt::NoModifier);
        QVERIFY2((centreOf(moved) - c).length() > 1000, "the circle did not move");
    }
    QVERIFY2((centreOf(moved) - c).length() > 50, "the circle did not move");
    QVERIFY((centreOf(fixed) - centreOf(moved)).length() > radiusOf(fixed) + radiusOf(moved));
    QCOMPARE(line->controlPoints().at(1).dependency().level(), int(KwLL_FREE));
    const KwVector left = end();

    page->undo();
    QVERIFY(near(centreOf(moved), c, 0.01));
    QCOMPARE(line->controlPoints().at(1).dependency().level(), int(KwLL_LOCKEDTOINTERSECTION));
    QVERIFY2(near(end(), crossing(), 0.01),
             qPrintable(QStringLiteral("%1 %2").arg(end().x).arg(end().y)));
    page->clearSelection();
    canvas->repaint();
    const QImage shown = window->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("attachments-crossing-undone"));
    // On the screen the line runs to the crossing again.
    const KwVector start = line->controlPoints().mappedPoint(0);
    const QPoint nearEnd = canvas->mapTo(window, page->toWidget(start + (end() - start) * 0.97));
    QVERIFY(!KwTest::inkBox(shown, QRect(nearEnd - QPoint(2, 2), QSize(5, 5))).isNull());

    page->redo();
    QCOMPARE(line->controlPoints().at(1).dependency().level(), int(KwLL_FREE));
    QVERIFY(near(end(), left, 0.01));
    page->undo();

    // Hung on the crossing again: a small drag of the circle takes the end along.
    page->setSelection({moved});
    KwKeyboard::setOverride(Qt::ControlModifier);
    const QPoint again =
        carried == 1 ? s.widget(centreOf(moved) + KwVector(radiusOf(moved), 0)) : s.widget(centreOf(moved));
    drag(canvas, again, again + QPoint(-6, -4));
    KwKeyboard::setOverride(Qt::NoModifier);
    QVERIFY((centreOf(moved) - c).length() > 100);
    QVERIFY2(near(end(), crossing(), 0.01),
             qPrintable(QStringLiteral("%1 %2").arg(end().x).arg(end().y)));
}

KW_TEST_MAIN(TestDrawAttachments)
#include "tst_drawattachments.moc"
