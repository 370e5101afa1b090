// The item hit tests of a graph: which overlay the pointer grabs (the selection family)
// and which item lies under it, answered as a point of interest whose kind names the
// item (the item family), for the controller and the item annotations.
#include "graph/widget/kwgraphwidget.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QPointF>

#include <algorithm>

namespace {

// The point where an overlay's hit leaves the pointer: its world position and, where
// asked, its screen position through the plane.
KwPointOfInterest overlayPoint(int kind, int index, int f1, int f2, const KwVector &world)
{
    KwPointOfInterest p;
    p.type = kind;
    p.id = index;
    p.fn = f1;
    p.fn2 = f2;
    p.position = world;
    return p;
}

QPointF screenOf(const KwPlane5 &plane, const KwVector &world)
{
    const KwVector s = plane.toScreen(world);
    return QPointF(s.x, s.y);
}

} // namespace

QVector<KwGraphOverlayList *> KwGraphWidget::overlayLists()
{
    return {&derivatives, &integrals, &rulers, &arcLengths, &markedPoints, &tables};
}

int KwGraphWidget::selectArcLengthAt(KwMousePoint point)
{
    selectedArcLength = arcLengths.hitTestIndex(&point, &plane);
    return selectedArcLength;
}

int KwGraphWidget::selectTangentAt(KwMousePoint point)
{
    selectedTangent = derivatives.hitTestIndex(&point, &plane);
    return selectedTangent;
}

int KwGraphWidget::selectIntegralAt(KwMousePoint point)
{
    // A solid of revolution is grabbed by the region of its faces; the plane hit test
    // answers for the plane shapes.
    selectedIntegral = integrals.hasSolid() ? integrals.indexAtPoint(point, &space)
                                            : integrals.hitTestIndex(&point, &plane);
    return selectedIntegral;
}

int KwGraphWidget::selectMarkedPointAt(KwMousePoint point)
{
    selectedMarkedPoint = markedPoints.hitTestIndex(&point, &plane);
    return selectedMarkedPoint;
}

int KwGraphWidget::selectRulerAt(KwMousePoint point)
{
    selectedRuler = rulers.hitTestIndex(&point, &plane);
    return selectedRuler;
}

int KwGraphWidget::selectTableAt(KwMousePoint point)
{
    selectedTable = tables.hitTestIndex(&point, &plane);
    return selectedTable;
}

KwPointOfInterest KwGraphWidget::arcLengthPointAt(KwMousePoint point)
{
    const int i = arcLengths.hitTestIndex(&point, &plane);
    if (i < 0)
        return KwPointOfInterest();
    KwPointOfInterest p = overlayPoint(34, i, arcLengths.at(i)->m_f1, -1, point.world);
    p.screenPoint = QPointF(point.pos);
    return p;
}

KwPointOfInterest KwGraphWidget::integralPointAt(KwMousePoint point)
{
    const int i = integrals.hitTestIndex(&point, &plane);
    if (i < 0)
        return KwPointOfInterest();
    const KwIntegralFunction *integral = integrals.integral(i);
    KwPointOfInterest p = overlayPoint(18, i, integral->m_f1, integral->m_f2, point.world);
    p.screenPoint = screenOf(plane, p.position);
    return p;
}

KwPointOfInterest KwGraphWidget::integralSolidPointAt(KwMousePoint point)
{
    const int i = integrals.indexAtPoint(point, &space);
    if (i < 0)
        return KwPointOfInterest();
    const KwIntegralFunction *integral = integrals.integral(i);
    KwPointOfInterest p = overlayPoint(38, i, integral->m_f1, integral->m_f2, point.world);
    p.screenPoint = screenOf(plane, p.position);
    return p;
}

KwPointOfInterest KwGraphWidget::markedPointAt(KwMousePoint point)
{
    const int i = markedPoints.hitTestIndex(&point, &plane);
    if (i < 0)
        return KwPointOfInterest();
    const KwMarkedPoint *marked = markedPoints.markedPoint(i);
    KwPointOfInterest p = overlayPoint(26, i, marked->m_f1, -1, marked->world);
    p.screenPoint = screenOf(plane, p.position);
    return p;
}

KwPointOfInterest KwGraphWidget::rulerPointAt(KwMousePoint point)
{
    const int i = rulers.hitTestIndex(&point, &plane);
    if (i < 0)
        return KwPointOfInterest();
    const KwGraphRuler *ruler = rulers.ruler(i);
    KwPointOfInterest p = overlayPoint(33, i, ruler->m_f1, ruler->m_f2, point.world);
    p.screenPoint = QPointF(point.pos);
    return p;
}

KwPointOfInterest KwGraphWidget::tangentPointAt(KwMousePoint point)
{
    const int i = derivatives.hitTestIndex(&point, &plane);
    if (i < 0)
        return KwPointOfInterest();
    KwPointOfInterest p = overlayPoint(17, i, derivatives.at(i)->m_f1, -1, point.world);
    p.screenPoint = screenOf(plane, p.position);
    return p;
}

KwPointOfInterest KwGraphWidget::functionPointAt(KwMousePoint point)
{
    const QPointF click(point.pos);
    for (int i = 0; i < functions.size(); ++i) {
        KwFunction5 &f = functions[i];
        if (!f.prepared)
            continue;
        KwVector world;
        QPointF screen;
        int segment = -1;
        double parameter = 0;
        if (!f.nearestPoint(click, world, screen, segment, parameter))
            continue;
        KwPointOfInterest p;
        p.type = f.functionKind() == KwFunctionKind::Parametric ? 25 : 24;
        if (f.derivativeHit)
            p.type = 31;
        if (f.secondDerivativeHit)
            p.type = 32;
        p.fn = i;
        p.id = segment;
        p.segmentIndex = segment;
        p.parameter = parameter;
        p.position = world;
        p.screenPoint = screen;
        return p;
    }
    return KwPointOfInterest();
}

KwPointOfInterest KwGraphWidget::surfacePointAt(KwMousePoint point)
{
    KwPointOfInterest p;
    p.position = KwVector(0, 0);
    p.screenPoint = QPointF(point.pos);
    const int group = space.elementAt(QPointF(point.pos));
    if (group >= 0 && group < functions.size())
        p.fn = group;
    return p;
}

KwPointOfInterest KwGraphWidget::intersectionAt(KwMousePoint point)
{
    const QPointF pos(point.pos);
    for (const KwPointOfInterest &crossing : qAsConst(intersections)) {
        const QPointF s = screenOf(plane, crossing.position);
        const double dx = s.x() - pos.x(), dy = s.y() - pos.y();
        if (dx * dx + dy * dy < 10.0 && crossing.boundaryCount == 0)
            return crossing;
    }
    return KwPointOfInterest();
}

bool KwGraphWidget::collectPointsAt(QPoint pos)
{
    pointsAtPosition.clear();
    for (int i = 0; i < functions.size(); ++i) {
        if (functions[i].prepared)
            functions[i].pointsOfInterestNear(QPointF(pos), pointsAtPosition, i);
    }
    std::stable_sort(pointsAtPosition.begin(), pointsAtPosition.end(), KwPointOfInterest::lessByKind);
    return !pointsAtPosition.isEmpty();
}

bool KwGraphWidget::deleteSelectedOverlays(KwUndoStack *stack)
{
    bool any = false;
    for (KwGraphOverlayList *list : {static_cast<KwGraphOverlayList *>(&derivatives),
                                     static_cast<KwGraphOverlayList *>(&integrals),
                                     static_cast<KwGraphOverlayList *>(&tables),
                                     static_cast<KwGraphOverlayList *>(&markedPoints),
                                     static_cast<KwGraphOverlayList *>(&arcLengths),
                                     static_cast<KwGraphOverlayList *>(&rulers)}) {
        const int before = list->size();
        list->deleteSelected(stack);
        any |= list->size() != before;
    }
    selectedIntegral = selectedTangent = selectedMarkedPoint = -1;
    selectedTable = selectedRuler = selectedArcLength = -1;
    return any;
}
