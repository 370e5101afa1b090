// The figures' properties dialogs by figure class: each row's opener runs its dialog on
// the figure and its style record and applies what was accepted. A class is found by its
// first row it inherits, so a derived class stands before its base.
#include "figures/framework/kwpropertiesdialog.h"

#include "figures/curves/kwfigbezier.h"
#include "figures/curves/kwfigsmoothline.h"
#include "figures/dialogs/kw3dobjectproperties.h"
#include "figures/dialogs/kwedgeproperties.h"
#include "figures/dialogs/kwregpolygonproperties.h"
#include "figures/dialogs/kwsmoothlineproperties.h"
#include "figures/dialogs/kwtriangleproperties.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/objects3d/kwfig3dobject.h"
#include "figures/polygons/kwfigpolygon.h"
#include "figures/polygons/kwfigquadrilateral.h"
#include "figures/polygons/kwfigregpoly.h"
#include "figures/polygons/kwfigtriangle.h"

#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

bool accepted(QDialog &dialog)
{
    return KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
}

// The point the dialog was asked at, else the one the properties icon stands for: a point
// away from every edge unless the figure names its own.
QPoint askedPoint(const KwPropertiesRequest &request, const QPoint &fromIcon = QPoint(-1000000, -1000000))
{
    return request.atPoint ? request.point : fromIcon;
}

int triangleSolver(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &triangle = static_cast<KwFigTriangle &>(figure);
    const QPoint point = askedPoint(request, triangle.propertiesPoint());
    triangle.UpdateGeometryInfo();
    KwTriangleProperties dialog;
    dialog.setEdgeIndex(triangle.edgeAt(point));
    dialog.load(&triangle);
    if (accepted(dialog))
        dialog.save(&triangle);
    triangle.triangle().setRecalculation(true);
    triangle.UpdateGeometryInfo();
    return 0;
}

int triangleEdge(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &triangle = static_cast<KwFigTriangleBase &>(figure);
    const int edge = triangle.edgeAt(askedPoint(request, triangle.propertiesPoint()));
    if (edge < 0)
        return 0;
    KwEditDataFixedEdges *record = triangle.triangleData();
    record->resizeEdges(3);
    KwEdgeProperties dialog;
    dialog.setEdgeStyle(&record->m_Edges[edge]);
    if (accepted(dialog))
        dialog.getEdgeStyle(&record->m_Edges[edge]);
    return 0;
}

int quadrilateralEdge(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &quadrilateral = static_cast<KwFigQuadrilateralBase &>(figure);
    const int edge = quadrilateral.edgeAt(askedPoint(request));
    KwEditDataQuadrilateral *record = quadrilateral.quadData();
    record->resizeEdges(4);
    KwEdgeProperties dialog;
    dialog.setEdgeStyle(&record->m_Edges[edge]);
    if (accepted(dialog))
        dialog.getEdgeStyle(&record->m_Edges[edge]);
    return 0;
}

int regularPolygon(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &polygon = static_cast<KwFigRegPolyCR &>(figure);
    const int e = polygon.sideNearest(askedPoint(request));
    KwEditDataRegPoly *record = polygon.regPolyData();
    record->resizeEdges(polygon.sides());
    KwRegPolygonProperties dialog;
    int count = record->m_Sides;
    dialog.fill(&record->m_Edges[e], &count);
    if (!accepted(dialog))
        return 0;
    KwEdgeStyle chosen = record->m_Edges.at(e);
    dialog.readBack(&chosen, &count);
    record->m_Sides = KwEditDataRegPoly::clampedSides(count);
    record->resizeEdges(record->m_Sides);
    if (e < record->m_Edges.size())
        record->m_Edges[e] = chosen;
    if (dialog.applyToAllSides())
        std::fill(record->m_Edges.begin(), record->m_Edges.end(), chosen);
    polygon.m_Changed = true;
    return 0;
}

int polygonEdge(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &polygon = static_cast<KwFigPolygon &>(figure);
    bool onVertex = false;
    const int edge = polygon.aimVertexEdit(askedPoint(request), &onVertex);
    if (edge < 0)
        return 0;
    KwEdgeProperties dialog;
    dialog.vertexButton()->show();
    if (onVertex) {
        dialog.vertexButton()->setText(KwEdgeProperties::tr("Delete Vertex"));
        dialog.setAddMode(false);
    }
    QObject::connect(&dialog, &KwEdgeProperties::addVertex, &polygon, &KwFigPolygon::addPoint);
    QObject::connect(&dialog, &KwEdgeProperties::deleteVertex, &polygon, &KwFigPolygon::deleteVertex);
    KwEditDataPolygon *record = polygon.polygonData();
    record->resizeEdges(qMin(int(polygon.m_ControlPoints), polygon.m_CP.size()));
    KwEdgeStyle *style = edge < record->m_Edges.size() ? &record->m_Edges[edge] : nullptr;
    dialog.setEdgeStyle(style);
    if (accepted(dialog))
        dialog.getEdgeStyle(style);
    polygon.UpdateGeometryInfo();
    return 0;
}

int smoothLine(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &line = static_cast<KwFigSmoothLine &>(figure);
    KwSmoothLineProperties dialog;
    if (line.aimPointEdit(askedPoint(request, line.propertiesPoint()))) {
        dialog.pointButton()->setText(KwFigSmoothLine::tr("Delete Point"));
        dialog.setDeleteMode(true);
    }
    QObject::connect(&dialog, &KwSmoothLineProperties::deletePoint, &line, &KwFigSmoothLine::deletePoint);
    QObject::connect(&dialog, &KwSmoothLineProperties::addPoint, &line, &KwFigSmoothLine::addPoint);
    dialog.load(*line.curveData());
    if (accepted(dialog)) {
        line.m_NeedUpdate = true;
        dialog.save(*line.curveData());
    }
    return 0;
}

int bezierCurve(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &curve = static_cast<KwFigBezier &>(figure);
    KwSmoothLineProperties dialog;
    // A Bezier curve has no points to add or delete.
    dialog.pointButton()->hide();
    dialog.load(*curve.curveData());
    if (accepted(dialog)) {
        curve.m_NeedUpdate = true;
        dialog.save(*curve.curveData());
    }
    return 0;
}

int object3D(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &object = static_cast<KwFig3DObject &>(figure);
    Kw3DObjectProperties dialog(nullptr);
    dialog.load(&object, request.page ? request.page->galleries3D() : object.pageGalleries());
    if (accepted(dialog))
        dialog.save(&object);
    object.UpdateGeometryInfo();
    object.setChanged(true);
    return 0;
}

struct KwPropertiesRow
{
    const QMetaObject *figureClass;
    KwPropertiesOpener open;
};

const KwPropertiesRow propertiesRows[] = {
    {&KwFigTriangle::staticMetaObject, triangleSolver},
    {&KwFigTriangleBase::staticMetaObject, triangleEdge},
    {&KwFigQuadrilateralBase::staticMetaObject, quadrilateralEdge},
    {&KwFigRegPolyCR::staticMetaObject, regularPolygon},
    {&KwFigPolygon::staticMetaObject, polygonEdge},
    {&KwFigSmoothLine::staticMetaObject, smoothLine},
    {&KwFigBezier::staticMetaObject, bezierCurve},
    {&KwFig3DObject::staticMetaObject, object3D},
};

} // namespace

KwPropertiesOpener propertiesOpener(const KwFigure &figure)
{
    const QMetaObject *figureClass = figure.metaObject();
    for (const KwPropertiesRow &row : propertiesRows) {
        if (figureClass->inherits(row.figureClass))
            return row.open;
    }
    return nullptr;
}
