// The figures' properties dialogs: the openers that the kinds' rows name (each family
// declares its showProperties, defined here beside the dialogs it runs). Each opener
// runs its dialog on the figure's style record and the values it shows, and applies
// what was accepted to the figure.
#include "figures/framework/kwpropertiesdialog.h"

#include "figures/angles/kwfiganglemark.h"
#include "figures/circles/kwfigarcbase.h"
#include "figures/circles/kwfigcirclebase.h"
#include "figures/conics/kwfigconicsectionbase.h"
#include "figures/conics/kwfighyperbola.h"
#include "figures/curves/kwfigbezier.h"
#include "figures/curves/kwfigsmoothline.h"
#include "figures/diagrams/kwfigtreediagram.h"
#include "figures/diagrams/kwfigvenn.h"
#include "figures/dialogs/kw3dobjectproperties.h"
#include "figures/dialogs/kwanglemarkproperties.h"
#include "figures/dialogs/kwannotatedpointproperties.h"
#include "figures/dialogs/kwarcproperties.h"
#include "figures/dialogs/kwbearingsproperties.h"
#include "figures/dialogs/kwcircleproperties.h"
#include "figures/dialogs/kwclockproperties.h"
#include "figures/dialogs/kwconicsectionproperties.h"
#include "figures/dialogs/kwdimensionproperties.h"
#include "figures/dialogs/kwedgeproperties.h"
#include "figures/dialogs/kwlineproperties.h"
#include "figures/dialogs/kwlinepropertiescartesian.h"
#include "figures/dialogs/kwnormdistproperties.h"
#include "figures/dialogs/kwnumberlineproperties.h"
#include "figures/dialogs/kwprotractorproperties.h"
#include "figures/dialogs/kwrectproperties.h"
#include "figures/dialogs/kwregpolygonproperties.h"
#include "figures/dialogs/kwroundrectproperties.h"
#include "figures/dialogs/kwrulerproperties.h"
#include "figures/dialogs/kwsmoothlineproperties.h"
#include "figures/dialogs/kwstatproperties.h"
#include "figures/dialogs/kwtreepostadd.h"
#include "figures/dialogs/kwtreerightclick.h"
#include "figures/dialogs/kwtriangleproperties.h"
#include "figures/dialogs/kwunitcircleproperties.h"
#include "figures/dialogs/kwvennproperties.h"
#include "figures/ellipses/kwfigellipsebase.h"
#include "figures/ellipses/kwfigparabola.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/gad/gadbase.h"
#include "figures/instruments/kwfigclock.h"
#include "figures/instruments/kwfignorm.h"
#include "figures/instruments/kwfignumberline.h"
#include "figures/instruments/kwfigprotractor360.h"
#include "figures/instruments/kwfigruler.h"
#include "figures/instruments/kwfigunitcircle.h"
#include "figures/lines/kwfigline.h"
#include "figures/lines/kwfigrectangle.h"
#include "figures/lines/kwfigrectangled.h"
#include "figures/lines/kwfigroundrect.h"
#include "figures/lines/kwrectangleshared.h"
#include "figures/marks/kwfigannotatedpoint.h"
#include "figures/marks/kwfigbearing.h"
#include "figures/marks/kwfigdimension.h"
#include "figures/objects3d/kwfig3dobject.h"
#include "figures/polygons/kwfigpolygon.h"
#include "figures/polygons/kwfigquadrilateral.h"
#include "figures/polygons/kwfigregpoly.h"
#include "figures/polygons/kwfigtriangle.h"
#include "figures/statgraph/kwfigstat.h"

#include "foundation/seams/kwdialogs.h"

#include "stats/graphs/kwstatwidget.h"
#include "stats/window/kwsmainwidget.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>

namespace {
// Runs the dialog through KwDialogs instead of calling its exec directly, and waits for the
// answer. Any result but Accepted counts as cancelled.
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

} // namespace

// Edits the style and, through a solved triangle, the shape. The corners are changed in a copy of
// the control points, with corner 0 as the fixed one; the copy is written back and the geometry
// updated after Cancel too, when it still holds the old corners.
int KwFigTriangle::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &triangle = static_cast<KwFigTriangle &>(figure);
    const QPoint point = askedPoint(request, triangle.propertiesPoint());
    // Brings the geometry up to date before edgeAt looks for the edge at the asked point.
    triangle.UpdateGeometryInfo();
    KwTriangleProperties dialog;
    dialog.setEdgeIndex(triangle.edgeAt(point));
    // The stored positions, in hundredths of a millimetre.
    KwControlPointArray points = triangle.controlPoints();
    // The dialog's a, b and c are control points 0, 1 and 2. They are copied out here because
    // points itself may change below.
    const KwVector c = points.pointAt(2);
    const KwVector b = points.pointAt(1);
    const KwVector a = points.pointAt(0);
    dialog.load(triangle.style(), a, b, c);
    if (accepted(dialog)) {
        KwVector solvedB;
        KwVector solvedC;
        // False means that there is no solution to place: the corners then stay and the triangle
        // is not marked as changed here, while the style is still saved.
        if (dialog.placeSolution(points.pointAt(0), &solvedB, &solvedC)) {
            points.pointAt(1) = solvedB;
            points.pointAt(2) = solvedC;
            triangle.setChanged(true);
        }
        dialog.save(*triangle.editStyle());
    }
    triangle.setControlPoints(points);
    // The order counts: the points are written first, then the triangle is flagged for
    // recalculation, then the update runs with both in place.
    triangle.triangle().setRecalculation(true);
    triangle.UpdateGeometryInfo();
    return 0;
}

// Edits the style of the one edge at the asked point. Without a point the figure's own properties
// point is used, and when no edge is found no dialog opens.
int KwFigTriangleBase::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &triangle = static_cast<KwFigTriangleBase &>(figure);
    const int edge = triangle.edgeAt(askedPoint(request, triangle.propertiesPoint()));
    if (edge < 0)
        return 0;
    // The record may hold fewer edge styles than the triangle has sides, so it is brought to three
    // before one is read by index. This stays even when the dialog is cancelled.
    triangle.editStyle()->resizeEdges(3);
    // A copy, so nothing chosen in the dialog reaches the record before OK.
    KwEdgeStyle chosen = triangle.style().edges().at(edge);
    KwEdgeProperties dialog;
    dialog.setEdgeStyle(&chosen);
    if (accepted(dialog)) {
        dialog.getEdgeStyle(&chosen);
        triangle.editStyle()->setEdge(edge, chosen);
    }
    return 0;
}

int KwFigQuadrilateralBase::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &quadrilateral = static_cast<KwFigQuadrilateralBase &>(figure);
    const int edge = quadrilateral.edgeAt(askedPoint(request));
    // Four entries have to exist before one is read by index. The resize comes before the dialog
    // and so is kept after Cancel.
    quadrilateral.editStyle()->resizeEdges(4);
    KwEdgeStyle chosen = quadrilateral.style().edges().at(edge);
    KwEdgeProperties dialog;
    dialog.setEdgeStyle(&chosen);
    if (accepted(dialog)) {
        dialog.getEdgeStyle(&chosen);
        quadrilateral.editStyle()->setEdge(edge, chosen);
    }
    return 0;
}

// Edits the number of sides together with the style of one side. Cancel returns before either is
// written.
int KwFigRegPolyCR::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &polygon = static_cast<KwFigRegPolyCR &>(figure);
    const int e = polygon.sideNearest(askedPoint(request));
    // Fills the list up to the present number of sides, so that the entry handed to the dialog
    // exists.
    polygon.editStyle()->resizeEdges(polygon.sides());
    KwRegPolygonProperties dialog;
    // Passed by pointer both ways: load shows it and save replaces it with the number chosen.
    int count = polygon.style().sides();
    dialog.load(&polygon.style().edges()[e], &count);
    if (!accepted(dialog))
        return 0;
    // Starts from the held style of the side, which save then overwrites with the dialog's values.
    KwEdgeStyle chosen = polygon.style().edges().at(e);
    dialog.save(&chosen, &count);
    {
        auto record = polygon.editStyle();
        // The clamped count is written first and the list is then sized from the record's own
        // count, so the two agree. Going from 6 sides to 8 gives a list of 8; the chosen style
        // goes to side e, or to all 8 when it is to apply to all sides. The braces end the scope
        // of record before the polygon is marked as changed.
        record->setSides(KwEditDataRegPoly::clampedSides(count));
        record->resizeEdges(record->sides());
        record->setEdge(e, chosen);
        if (dialog.applyToAllSides())
            record->setEdges(QVector<KwEdgeStyle>(record->edges().size(), chosen));
    }
    polygon.setChanged(true);
    return 0;
}

// Edits one edge's style, or adds or deletes a vertex from within the dialog. The two signals
// carry no position, so aimVertexEdit has to run first to tell the polygon which place is meant.
int KwFigPolygon::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &polygon = static_cast<KwFigPolygon &>(figure);
    bool onVertex = false;
    const int edge = polygon.aimVertexEdit(askedPoint(request), &onVertex);
    if (edge < 0)
        return 0;
    KwEdgeProperties dialog;
    // The dialog hides this button by default, as the other figures that use it have no vertices
    // to add or delete.
    dialog.vertexButton()->show();
    if (onVertex) {
        dialog.vertexButton()->setText(KwEdgeProperties::tr("Delete Vertex"));
        dialog.setAddMode(false);
    }
    // The dialog lives only for this call and takes the connections with it, so repeated openings
    // do not pile them up.
    QObject::connect(&dialog, &KwEdgeProperties::addVertex, &polygon, &KwFigPolygon::addPoint);
    QObject::connect(&dialog, &KwEdgeProperties::deleteVertex, &polygon, &KwFigPolygon::deleteVertex);
    // The smaller of the two counts, so the record gets no more edges than there are stored
    // points: a count of 5 with 4 points held gives 4 edges.
    polygon.editStyle()->resizeEdges(qMin(int(polygon.controlPointCount()), polygon.controlPoints().size()));
    // The edge's style, when the record has one; a vertex added or deleted closes the
    // dialog without it.
    const bool styled = edge < polygon.style().edges().size();
    // For an edge without a style the dialog gets null and keeps its initial values, and OK then
    // writes nothing, because setEdge would have no entry to fill.
    KwEdgeStyle chosen = styled ? polygon.style().edges().at(edge) : KwEdgeStyle();
    dialog.setEdgeStyle(styled ? &chosen : nullptr);
    if (accepted(dialog) && styled) {
        dialog.getEdgeStyle(&chosen);
        polygon.editStyle()->setEdge(edge, chosen);
    }
    // Needed after a cancelled dialog too: adding or deleting a vertex changes the points and ends
    // the dialog as rejected.
    polygon.UpdateGeometryInfo();
    return 0;
}

int KwFigSmoothLine::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &line = static_cast<KwFigSmoothLine &>(figure);
    KwSmoothLineProperties dialog;
    // The curve is aimed at the asked point before the signals are connected, because addPoint and
    // deletePoint are told no position. The result tells the dialog whether that point lies on a
    // control point.
    dialog.setOnControlPoint(line.aimPointEdit(askedPoint(request, line.propertiesPoint())));
    QObject::connect(&dialog, &KwSmoothLineProperties::deletePoint, &line, &KwFigSmoothLine::deletePoint);
    QObject::connect(&dialog, &KwSmoothLineProperties::addPoint, &line, &KwFigSmoothLine::addPoint);
    dialog.load(line.style());
    if (accepted(dialog)) {
        // Reached on OK alone; a point added or deleted through the signals is dealt with in the
        // curve's own slots.
        line.setNeedUpdate(true);
        dialog.save(*line.editStyle());
    }
    return 0;
}

int KwFigBezier::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &curve = static_cast<KwFigBezier &>(figure);
    KwSmoothLineProperties dialog;
    // A Bezier curve has no points to add or delete, and is never closed.
    dialog.load(curve.style(), KwSmoothLineProperties::Curve::Bezier);
    if (accepted(dialog)) {
        curve.setNeedUpdate(true);
        dialog.save(*curve.editStyle());
    }
    return 0;
}

int KwFig3DObject::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &object = static_cast<KwFig3DObject &>(figure);
    Kw3DObjectProperties dialog(nullptr);
    // The galleries come from the page that made the request when there is one, otherwise from the
    // object's own page.
    dialog.load(object.style(), request.page ? request.page->galleries3D() : object.pageGalleries());
    if (accepted(dialog)) {
        dialog.save(*object.editStyle());
        // Rebuilt on every OK, the object changed or not; the faces' formats stay by
        // element unless their reset was confirmed.
        object.setDescription(dialog.chosenDescription());
        if (dialog.resetRequested())
            object.solid().clearUserFormats();
    }
    // Runs after Cancel as well as after OK.
    object.UpdateGeometryInfo();
    object.setChanged(true);
    return 0;
}

// Edits the style and, where they were typed anew, the arc's two angles. Cancel returns before
// anything is changed.
int KwFigArcBase::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &arc = static_cast<KwFigArcBase &>(figure);
    KwArcProperties dialog(request.parent);
    GADArc shownArc = arc.arc(); // the figure stays as it is; only the dialog reads the flag
    dialog.load(arc.style(), shownArc.anglesInDegrees());
    if (!accepted(dialog))
        return 0;
    arc.setChanged(true);
    dialog.save(*arc.editStyle());
    double rotation = 0.0;
    double centralAngle = 0.0;
    // The angles are set together, and only when the dialog reports an edit. Otherwise the arc
    // keeps its own exact angles and the zeros above go unused.
    if (dialog.editedAngles(&rotation, &centralAngle))
        arc.setExplicitAngles(rotation, centralAngle);
    // Comes after both the style and the angles, so one update covers the two.
    arc.UpdateGeometryInfo();
    return 0;
}

int KwFigCircleBase::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &circle = static_cast<KwFigCircleBase &>(figure);
    KwCircleProperties dialog(request.parent);
    dialog.load(circle.style());
    // The style is all that changes here, so no geometry update follows.
    if (accepted(dialog)) {
        dialog.save(*circle.editStyle());
        circle.setChanged(true);
    }
    return 0;
}

int KwFigBearing::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &bearing = static_cast<KwFigBearing &>(figure);
    KwBearingsProperties dialog(request.parent);
    // The bearing is shown as text beside the style because it follows from the line's position
    // and is applied separately below.
    dialog.load(bearing.style(), bearing.bearingText());
    if (accepted(dialog)) {
        bearing.setChanged(true);
        dialog.save(*bearing.editStyle());
        // A text that cannot be read as a bearing leaves the line where it is.
        QString typed;
        if (dialog.editedBearing(&typed))
            bearing.setBearingFromText(typed);
    }
    return 0;
}

int KwFigDimension::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &dimension = static_cast<KwFigDimension &>(figure);
    // The scale and unit are the drawing's, shared by all its dimensions; a dimension of
    // no drawing shows the scale it measures by and keeps none typed.
    KwFigurePage *page = dimension.page();
    // Both halves are needed: this flag also guards the uses of page below, which may be null.
    const bool held = page && page->holdsDrawingScale();
    KwDimensionProperties dialog;
    dialog.load(dimension.style(), held ? page->drawingScaleText() : QStringLiteral("1:1"),
                held ? page->drawingScaleUnit() : 1);
    if (accepted(dialog)) {
        dimension.setChanged(true);
        dialog.save(*dimension.editStyle());
        // The scale and unit go to the page and not to the dimension's record, so a change made
        // from one dimension reaches the others of the drawing.
        if (held)
            page->setDrawingScale(dialog.drawingScale(), dialog.drawingUnit());
    }
    return 0;
}

int KwFigAnnotatedPoint::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &point = static_cast<KwFigAnnotatedPoint &>(figure);
    KwAnnotatedPointProperties dialog;
    dialog.load(point.style());
    if (accepted(dialog)) {
        point.setChanged(true);
        dialog.save(*point.editStyle());
    }
    return 0;
}

// Edits the line's style together with its length, its angle and the drawing's scale, all passed
// as texts in one KwLineMeasures. The old texts are kept to tell which of them were changed.
int KwFigLine::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &line = static_cast<KwFigLine &>(figure);
    KwFigurePage *page = line.page();
    KwLineMeasures measures;
    measures.length = line.lengthWithUnits();
    measures.angle = line.angleText();
    measures.hasDrawingScale = page && page->holdsDrawingScale();
    // Being set implies a page, so the pointer needs no test of its own inside.
    if (measures.hasDrawingScale) {
        measures.drawingScale = page->drawingScaleText();
        measures.drawingUnit = page->drawingScaleUnit();
    }
    KwLineProperties dialog;
    dialog.load(line.style(), measures);
    if (!accepted(dialog))
        return 0;
    dialog.save(*line.editStyle());
    // Copied before measures is replaced by the dialog's answer. A line of 5.237 cm shown as "5.2
    // cm" compares equal when left alone, and so keeps its 5.237 instead of being cut to 5.2.
    const KwLineMeasures shownMeasures = measures;
    measures = dialog.measures();
    // Only a length or angle the teacher changed is applied: the shown texts are rounded,
    // and setting the length frees the moving end from a point it hangs on. The angle
    // turns the line at its new length.
    if (measures.length != shownMeasures.length)
        line.setLength(measures.length);
    if (measures.angle != shownMeasures.angle)
        line.setAngle(measures.angle);
    line.UpdateGeometryInfo();
    // By now measures is what the dialog returned, so this relies on the dialog handing the flag
    // back as it was loaded: it is what vouches for page not being null.
    if (measures.hasDrawingScale)
        page->setDrawingScale(measures.drawingScale, measures.drawingUnit);
    line.setChanged(true);
    return 0;
}

int KwFigRoundRect::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &rectangle = static_cast<KwFigRoundRect &>(figure);
    KwRoundRectProperties dialog(request.parent);
    dialog.load(&rectangle.style());
    if (!accepted(dialog))
        return 0;
    // Saved first because the radius is read back from the record below.
    dialog.save(&*rectangle.editStyle());
    const KwVector m0 = rectangle.mappedCorner(0);
    // The vector along the side from corner 0 to corner 1, on which the radius handle sits.
    const KwVector d = rectangle.mappedCorner(1) - m0;
    const double length = d.length();
    rectangle.setChanged(true);
    // Control point 4 is the radius handle and has to follow the typed radius. With corner 0 at
    // (10, 10), corner 1 at (110, 10) and a radius of 20 the factor is 20 / 100, which puts it at
    // (30, 10). A side of no length would divide by zero, so the handle then goes to corner 0.
    rectangle.setControlPointPosition(
        4, length > 0.0 ? m0 + d * (rectangle.style().radius() / length) : m0);
    rectangle.UpdateGeometryInfo();
    return 0;
}

namespace {
// The rectangle dialog on the record for the edge near the asked point (edge 0 when none
// is, or when asked from the icon); the record changes only when it is accepted.
template <typename Rectangle>
int rectangleRecord(QWidget *parent, Rectangle &rectangle, const KwPropertiesRequest &request)
{
    const GADRectangle &frame = rectangle.frame();
    // The icon gives no place on the page, so noPoint is passed on to the search.
    const KwVector p = request.atPoint ? KwVector(request.point.x(), request.point.y())
                                       : GADBase::noPoint();
    const int found = KwRectangleShared::edgeIndexNear(frame, p);
    const int edge = found < 0 ? 0 : found;
    KwRectProperties dialog(parent);
    // The same edge index goes to load and to save, so the style shown and the style written
    // belong to the same side.
    dialog.load(&rectangle.style(), edge);
    if (accepted(dialog))
        dialog.save(&*rectangle.editStyle(), edge);
    return 0;
}

} // namespace

int KwFigRectangle::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &rectangle = static_cast<KwFigRectangle &>(figure);
    // The concrete type is passed on, since the template calls frame, style and editStyle on it.
    return rectangleRecord(request.parent, rectangle, request);
}

int KwFigRectAngled::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &rectangle = static_cast<KwFigRectAngled &>(figure);
    return rectangleRecord(request.parent, rectangle, request);
}

int KwFigEllipseBase::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &ellipse = static_cast<KwFigEllipseBase &>(figure);
    KwConicSectionProperties dialog;
    // Hides what an ellipse has no use for before the dialog is filled and shown.
    dialog.hideForEllipse();
    dialog.load(&ellipse.style());
    if (accepted(dialog)) {
        ellipse.setChanged(true);
        dialog.save(&*ellipse.editStyle());
    }
    // Outside the test, so the geometry is updated after Cancel too.
    ellipse.UpdateGeometryInfo();
    return 0;
}

int KwFigParabola::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &arc = static_cast<KwFigParabola &>(figure);
    // The smooth line dialog serves for the style alone here: no point is aimed at and no add or
    // delete signal is connected.
    KwSmoothLineProperties dialog;
    dialog.load(arc.style());
    if (accepted(dialog)) {
        arc.setChanged(true);
        dialog.save(*arc.editStyle());
    }
    return 0;
}

namespace {
// The conic section dialog with the groups a conic has no use for hidden; 0 whether or
// not OK was chosen.
int conicParts(KwFigConicSectionBase &conic, void (KwConicSectionProperties::*hide)())
{
    // The caller passes the hiding method as a member pointer, which is all that differs between
    // the conics that come through here.
    KwConicSectionProperties dialog;
    (dialog.*hide)();
    dialog.load(&conic.style());
    if (accepted(dialog)) {
        dialog.save(&*conic.editStyle());
        conic.setChanged(true);
    }
    conic.UpdateGeometryInfo();
    return 0;
}

} // namespace

int KwFigHyperbola::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    // Names the hyperbola's own hiding method; the cast goes to the base class because conicParts
    // needs no more than that.
    return conicParts(static_cast<KwFigConicSectionBase &>(figure), &KwConicSectionProperties::hideForHyperbola);
}

int KwFigConicSectionBase::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    // Conics that use this base opener get the parabola's choice of hidden groups.
    return conicParts(static_cast<KwFigConicSectionBase &>(figure), &KwConicSectionProperties::hideForParabola);
}

int KwFigAngleMark::showProperties(KwFigure &figure, const KwPropertiesRequest &request)
{
    auto &mark = static_cast<KwFigAngleMark &>(figure);
    KwAngleMarkProperties dialog(request.parent);
    // The angle is passed for the dialog to work with; what comes back is written to the style and
    // leaves the angle alone.
    dialog.load(mark.style(), mark.angle());
    if (accepted(dialog)) {
        dialog.save(*mark.editStyle());
        mark.setChanged(true);
        mark.UpdateGeometryInfo();
    }
    return 0;
}

int KwFigNorm::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &curve = static_cast<KwFigNorm &>(figure);
    // The pages edit a working copy; OK applies it whole, Cancel leaves the figure as it was.
    KwEditDataNorm working;
    // The dialog is given a pointer to this copy and writes into it while its pages are used, so
    // the copy is declared first and outlives the dialog.
    working.assign(curve.style());
    KwNormDistProperties dialog(&working);
    if (accepted(dialog)) {
        curve.setChanged(true);
        // The whole record is replaced before the update, so the curve is worked out from the
        // accepted values.
        curve.editStyle()->assign(working);
        curve.UpdateGeometryInfo();
    }
    return 0;
}

int KwFigProtractor360::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &protractor = static_cast<KwFigProtractor360 &>(figure);
    KwProtractorProperties dialog;
    dialog.load(protractor.style());
    if (accepted(dialog)) {
        protractor.setChanged(true);
        dialog.save(*protractor.editStyle());
    }
    return 0;
}

int KwFigClock::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &clock = static_cast<KwFigClock &>(figure);
    KwClockProperties dialog;
    dialog.load(clock.style());
    if (accepted(dialog)) {
        clock.setChanged(true);
        dialog.save(*clock.editStyle());
        // Follows save, so that the geometry is worked out from the new record.
        clock.UpdateGeometryInfo();
    }
    return 0;
}

int KwFigNumberLine::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &line = static_cast<KwFigNumberLine &>(figure);
    KwNumberLineProperties dialog;
    dialog.load(line.style());
    if (accepted(dialog)) {
        line.setChanged(true);
        dialog.save(*line.editStyle());
        // The number line's geometry is brought in step with the record just saved; Cancel needs
        // no update, as nothing was written.
        line.UpdateGeometryInfo();
    }
    return 0;
}

int KwFigRuler::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &ruler = static_cast<KwFigRuler &>(figure);
    KwRulerProperties dialog;
    dialog.load(ruler.style());
    if (accepted(dialog)) {
        dialog.save(*ruler.editStyle());
        ruler.setChanged(true);
    }
    return 0;
}

int KwFigUnitCircle::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    auto &circle = static_cast<KwFigUnitCircle &>(figure);
    KwUnitCircleProperties dialog;
    dialog.load(circle.style());
    if (accepted(dialog)) {
        dialog.save(*circle.editStyle());
        // The record holds the angle as typed; the point follows it. A text that reads as
        // no number keeps the angle, and the field shows that angle again.
        if (!circle.angleFromText())
            circle.angleToText();
        // The typed text has been read by now, so the point goes where the valid angle puts it:
        // after "30" at 30, after "abc" at the angle held before. The geometry update has to
        // follow, as it needs the moved point.
        circle.placePointAtAngle();
        circle.UpdateGeometryInfo();
        circle.setChanged(true);
    }
    return 0;
}

namespace {
// The Venn diagrams draw their labels, shading and font straight from the record.
int runVennDialog(KwFigVennBase &venn, KwVennProperties &dialog)
{
    // Shared by the diagrams of two and three sets: the caller makes the dialog that fits and
    // passes it as its base class. The record is written only on OK.
    dialog.load(venn.style());
    if (accepted(dialog)) {
        dialog.save(*venn.editStyle());
        venn.setChanged(true);
    }
    return 0;
}

} // namespace

int KwFigVenn2::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    KwVenn2Properties dialog;
    // The dialog is a local of the caller and stays alive until the shared function has returned.
    return runVennDialog(static_cast<KwFigVenn2 &>(figure), dialog);
}

int KwFigVenn3::showProperties(KwFigure &figure, const KwPropertiesRequest &)
{
    KwVenn3Properties dialog;
    return runVennDialog(static_cast<KwFigVenn3 &>(figure), dialog);
}

// Looks at neither the figure nor the request, and changes nothing itself. OK is reported to the
// caller as ungroupAnswer, where the other openers here return 0 whatever was chosen.
int KwFigTreeDiagram::showProperties(KwFigure &, const KwPropertiesRequest &)
{
    KwTreeRightClick dialog;
    return accepted(dialog) ? KwFigTreeDiagram::ungroupAnswer : 0;
}

// The creation dialogs the figures name: the line entered by numbers and the tree's design.
bool KwFigLine::askNumbers(QWidget *parent, const QString &firstLabel, QString *first,
                           const QString &secondLabel, QString *second, bool secondIsAngle)
{
    KwLinePropertiesCartesian dialog(parent);
    // The strings behind first and second are the starting values of the two fields, so neither
    // pointer may be null. They are overwritten on OK alone; after Cancel the caller still has its
    // own texts.
    dialog.setParameters(firstLabel, *first, secondLabel, *second, secondIsAngle);
    if (!accepted(dialog))
        return false;
    *first = dialog.firstText();
    *second = dialog.secondText();
    return true;
}

// Fills the design from the dialog's controls on OK and returns true. On Cancel it returns false
// and the design is not touched.
bool KwFigTreeDiagram::askDesign(QWidget *, Design *design)
{
    KwTreePostAdd dialog;
    if (!accepted(dialog))
        return false;
    // Everything is read out here because the dialog and its controls end with this function. Some
    // values come from the controls themselves and others through the dialog's own getters.
    design->description = dialog.description()->text();
    design->space = dialog.spaceFraction();
    design->startArrow = dialog.startArrow();
    design->midArrow = dialog.midArrow();
    design->endArrow = dialog.endArrow();
    design->startSize = dialog.startSize()->value();
    design->midSize = dialog.midSize()->value();
    design->endSize = dialog.endSize()->value();
    design->font = dialog.labelFont();
    design->color = dialog.labelColor();
    design->branchProbabilities = dialog.branch()->isChecked();
    design->nodeProbabilities = dialog.vertices()->isChecked();
    design->fractions = dialog.fractions()->isChecked();
    return true;
}

// The statistics graph's window, kept by the figure between edits.
KwStatProperties *KwFigStat::propertiesWindow() const
{
    // openWindow puts a KwStatProperties into m_Dialog, which is what makes this downcast valid.
    // Before the first opening the result is null, and refreshWindow relies on that.
    return static_cast<KwStatProperties *>(m_Dialog.get());
}

KwStatWidget *KwFigStat::editorGraph() const
{
    return m_editorGraph;
}

// The window and its graph are made at the first opening and used again afterwards, while the undo
// stack, the attached graph and the page connection are renewed each time. The call does not wait
// for an answer as the other openers do.
void KwFigStat::openWindow(KwUndoStack *undoStack)
{
    if (!m_Dialog) {
        m_Dialog = std::make_unique<KwStatProperties>();
        // The graph the window shows over the figure's data belongs to the window; what
        // is changed in it repaints the page.
        auto *graph = new KwStatWidget(false, false);
        // The graph gets the address of the figure's own data and not a copy, so edits in the
        // window act on the figure directly and there is nothing to apply on closing.
        graph->setStatData(&statData());
        // These connections belong to the part that runs once, so they need no guard against being
        // made twice.
        connect(graph, &KwGraphicBase::needUpdate, this, &KwFigStat::graphChanged);
        connect(graph, &KwGraphicBase::needUpdate, this, &KwFigure::needUpdate);
        m_editorGraph = graph;
        // Cells selected in the window's table are drawn highlighted only while the window
        // is shown; once it is closed the page draws the figure without them.
        connect(m_Dialog.get(), &QDialog::finished, this, &KwFigure::needUpdate);
    }
    KwStatProperties *window = propertiesWindow();
    // Set at each opening, because the stack passed in may differ from the last one while the
    // graph stays the same.
    m_editorGraph->useUndoStack(undoStack);
    window->attachGraph(m_editorGraph, true);
    // Reached at each opening. Without the unique flag a second opening would connect again and
    // one history step would be replayed twice. The flag works with member functions but not with
    // lambdas.
    connect(window->mainWidget(), &KwSMainWidget::historyStepRequested, this, &KwFigStat::replayHistory,
            Qt::UniqueConnection);
    // The figure may stand on no page. If it has moved to another page since the last opening,
    // this adds a connection to the new one.
    if (m_Page)
        connect(m_Page, &KwGraphicBase::needUpdate, this, &KwFigStat::pageChanged, Qt::UniqueConnection);
    // Returns at once with the window open. The window and graph have to outlive this call, which
    // is why they are held as members.
    window->open();
}

void KwFigStat::pageChanged()
{
    // Closes the window when the page no longer holds the figure, as after the figure is taken off
    // the page while its window is open. The earlier tests cover a window not yet made, one
    // already closed and a figure without a page. Rejecting also emits finished, which asks for a
    // repaint.
    if (m_Dialog && m_Dialog->isVisible() && page() && !page()->holdsFigure(this))
        m_Dialog->reject();
}

void KwFigStat::refreshWindow()
{
    // Does nothing before the first opening, when there is no window to bring up to date.
    if (KwStatProperties *window = propertiesWindow())
        window->mainWidget()->refreshAfterHistoryStep();
}
