// The item annotations of a graph: the text template, the texts of its codes, the
// colours and the anchor that describe the item under the pointer, and keeping the
// annotations hung on items up to date.
#include "graph/scene/kwgraphscene.h"

#include "graph/scene/kwgraphannotation.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/colour/kwcolour.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/overlays/kwoverlayvalues.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QBrush>

namespace {

// Turns a hit on the graph into a tip or label made of a text template with $ codes, values for
// those codes, colours and an anchor. The builders run hit tests, choose an item and store it in
// the annotation as the written form of a KwPointOfInterest. Refreshing reads that text back,
// finds the item in the present graph, and replaces the values and the anchor while the template
// stays. An item from an overlay list carries an index and a key, which followOverlay brings into
// step. Kinds set while building must match the types that refreshing compares and switches on.
const QString source = QStringLiteral("KwG4");

// The kinds whose point is a line: the vertical, horizontal and oblique asymptotes.
bool isAsymptoteKind(int kind)
{
    return kind == 27 || kind == 28 || kind == 29;
}

// The int conversion cuts toward zero rather than rounding, so 15.5 becomes 15 and -0.5 becomes 0.
// It puts ruler and marked point anchors on whole pixels.
QPointF truncated(const KwVector &v)
{
    return QPointF(int(v.x), int(v.y));
}

// The texts of the value codes (coordinates, lengths, integrals, slopes, the tangent's
// lines) are the program's numbers: their signs show as the graph's own labels show them.
// The codes of what was typed ($f1, $f2, $equation) keep the text as typed.
QString value(const QString &text)
{
    return withLongMinusSigns(text);
}

// The slope of a slope field's grid point; where the equation has none (dy/dx = -x/y on
// the x axis) the point holds the empty marker, which is no slope to show.
QString slopeText(double slope)
{
    if (isOverlayUndefined(slope))
        return QCoreApplication::translate("KwGraphWidget", "Undefined");
    return value(numberToText(slope, -1));
}

} // namespace

// A null annotation is allowed here and gives 3 decimals; otherwise the annotation's own setting
// decides. The angle system and the exact value option come from the graph, so a refresh after
// either changes gives a new text.
QString KwGraphScene::pointText(const KwPointOfInterest &point, const KwGraphAnnotation *annotation) const
{
    return value(point.coordinatesText(&m_options.poi(), m_plane.angleSystem(), m_options.findExactValues(),
                                       annotation ? annotation->pointDecimals() : 3));
}

// Fills the annotation for the item under the pointer and returns whether there was one. The order
// of the branches is the priority: ruler, arc length, marked point, intersection, collected
// points, integral, tangent, and last the bare curve. A small item therefore wins over the curve
// it lies on. Moving a branch changes which tip shows where items overlap.
bool KwGraphScene::buildItemAnnotation(KwGraphAnnotation *annotation, KwMousePoint point)
{
    if (!annotation)
        return false;
    // These hit tests run before any branch is chosen, and each reports a miss through its type or
    // function index. The collected points are different: they are gathered only if the chain gets
    // as far as that branch.
    const KwPointOfInterest crossing = intersectionAt(point);
    const KwPointOfInterest curve = functionPointAt(point);
    const KwPointOfInterest integralHit = integralPointAt(point);
    const KwPointOfInterest tangentHit = tangentPointAt(point);
    const KwPointOfInterest marked = markedPointAt(point);
    const KwPointOfInterest rulerHit = rulerPointAt(point);
    const KwPointOfInterest arcHit = arcLengthPointAt(point);

    {
        // The stored item loses its function index before the search result is known. If nothing
        // is found, the annotation keeps its other item data but with fn at -1, so it no longer
        // points at a function.
        KwPointOfInterest item;
        item.readText(annotation->itemText());
        item.fn = -1;
        annotation->setItemText(item.writeText());
    }
    annotation->setItemSource(source);

    // Hits may carry -1 for no function, and m_functions.at needs an index in range. Test with
    // this before calling functionColour, which does no check of its own.
    auto validFunction = [&](int fn) { return fn >= 0 && fn < m_functions.size(); };
    auto functionColour = [&](int fn) { return m_functions.at(fn).options().pen().color(); };
    // Last step of each branch that found something. It works on a copy because followOverlay may
    // change the index or fill in the key, and the hit itself is const. Writing the text after
    // that call stores the key too, which lets a later refresh find the same overlay when its
    // index has moved.
    auto finish = [&](const KwPointOfInterest &p, const KwVector &logical, const QPointF &screen, int type) {
        KwPointOfInterest item = p;
        followOverlay(item);
        annotation->setItemText(item.writeText());
        annotation->setAnchor(logical, screen, type, true);
    };

    bool found = true;
    if (rulerHit.type == 33) {
        const KwGraphRuler *ruler = m_rulers.ruler(rulerHit.id);
        // The branches clear the annotation first and then set text, codes, kind and anchor, so
        // nothing set for the new item comes before the clearing.
        annotation->clear(true);
        // The template holds only the code and the number goes in as its replacement. A refresh
        // can then swap the number after the ruler moves without rebuilding the text.
        annotation->setPlainText(QStringLiteral("$length"), false);
        annotation->addReplacement(QStringLiteral("$length"),
                                   value(m_rulers.lengthText(rulerHit.id, m_options.findExactValues())));
        annotation->setItemKind(rulerHit.type);
        annotation->setItemReference(rulerHit.fn);
        annotation->setPenColors(ruler->options().pen().color());
        // The tip hangs at the middle of the ruler. Ends at (0, 0) and (4, 2) give the world
        // anchor (2, 1). The screen middle is worked out separately from the screen ends, then cut
        // to whole pixels.
        const KwVector world((ruler->world1().x + ruler->world2().x) / 2, (ruler->world1().y + ruler->world2().y) / 2);
        const KwVector screen((ruler->screen1().x + ruler->screen2().x) / 2, (ruler->screen1().y + ruler->screen2().y) / 2);
        finish(rulerHit, world, truncated(screen), 0);
    } else if (arcHit.type == 34) {
        const KwArcLength *arc = m_arcLengths.arcLength(arcHit.id);
        annotation->clear(true);
        annotation->setPlainText(QStringLiteral("Curve length\r\n$start to $stop\r\n= $length"), false);
        annotation->addReplacement(QStringLiteral("$length"), value(m_arcLengths.lengthText(arcHit.id, -1)));
        annotation->addReplacement(QStringLiteral("$start"), value(m_arcLengths.startText(arcHit.id)));
        annotation->addReplacement(QStringLiteral("$stop"), value(m_arcLengths.endText(arcHit.id)));
        annotation->setItemKind(arcHit.type);
        annotation->setItemReference(arcHit.fn);
        annotation->setPenColors(arc->opt().pen().color());
        finish(arcHit, arc->midPoint(), QPointF(arc->midScreenPoint()), 0);
    } else if (marked.type == 26) {
        const KwMarkedPoint *m = m_markedPoints.markedPoint(marked.id);
        // The parameter line appears only if the marked point's function is parametric. The index
        // is checked first because a marked point may have no valid function.
        const bool parametric = validFunction(marked.fn) && m_functions.at(marked.fn).functionKind() == KwFunctionKind::Parametric;
        annotation->clear(true);
        annotation->setPlainText(parametric ? QStringLiteral("$point\r\n$parameter") : QStringLiteral("$point"), false);
        annotation->addReplacement(QStringLiteral("$point"), value(m->coordinatesText()));
        annotation->addReplacement(QStringLiteral("$parameter"), value(m->parameterText()));
        annotation->setItemKind(marked.type);
        annotation->setItemReference(marked.fn);
        annotation->setPenColors(m->options().colour());
        finish(marked, m->world(), truncated(m->screen()), 5);
    } else if (crossing.type == 8) {
        annotation->clear(true);
        annotation->setPlainText(crossing.kindName(false) + QStringLiteral("\n$point"), false);
        annotation->addReplacement(QStringLiteral("$point"), pointText(crossing, annotation));
        annotation->setItemKind(8);
        annotation->setPenColors(QColor(50, 50, 0));
        annotation->setRectangleBrush(QBrush(QColor(255, 255, 255)));
        finish(crossing, crossing.position, crossing.screenPoint, 6);
    } else if (collectPointsAt(point.pos)) {
        // The points at the pointer are named together with the place they share; an
        // asymptote is a line, named with its own equation apart from them (where x = 0
        // meets another curve, not "y Intercept / Vertical Asymptote (0, -1/2)").
        QVector<KwPointOfInterest> points, asymptotes;
        // Splits the collected list in two while keeping its order, so the first entry of each
        // part is the earliest one found of that sort.
        for (const KwPointOfInterest &p : qAsConst(m_view.m_pointsAtPosition))
            (isAsymptoteKind(p.type) ? asymptotes : points).append(p);
        // This entry supplies the shared $point, the kind, the colours and the anchor. A real
        // point is preferred to an asymptote. Taking first() needs an entry, so the branch relies
        // on collectPointsAt returning true only when the list holds one.
        const KwPointOfInterest &first = points.isEmpty() ? asymptotes.first() : points.first();
        QString text;
        QStringList names;
        for (const KwPointOfInterest &p : qAsConst(points.isEmpty() ? asymptotes : points)) {
            const QString name = p.kindName(false);
            // Two points of the same kind at one place are named once: kinds A, A, B give the
            // lines A and B above a single $point.
            if (!names.contains(name)) {
                names << name;
                text += name + QLatin1Char('\n');
            }
            // With asymptotes alone only the first is named here, since $point below will be its
            // equation. The others get their own name and equation further down.
            if (points.isEmpty())
                break;
        }
        text += QStringLiteral("$point");
        annotation->clear(true);
        annotation->addReplacement(QStringLiteral("$point"), pointText(first, annotation));
        if (!points.isEmpty()) {
            QStringList lines;
            for (const KwPointOfInterest &a : qAsConst(asymptotes)) {
                const QString line = a.kindName(false) + QLatin1Char('\n') + pointText(a, annotation);
                // Asymptotes shared by several curves would repeat the same name and equation, so
                // the whole line is compared, not just the name. Two vertical asymptotes with
                // different equations both stay.
                if (lines.contains(line))
                    continue;
                lines << line;
                // The number is taken after the line was added, so the codes start at $asymptote1
                // and have no gaps. Of three asymptotes where the second repeats the first, the
                // third gets $asymptote2.
                const QString code = QStringLiteral("$asymptote%1").arg(lines.size());
                text += QLatin1Char('\n') + a.kindName(false) + QLatin1Char('\n') + code;
                annotation->addReplacement(code, pointText(a, annotation));
            }
        } else {
            // A lone asymptote's tip names each line there, the first with its equation.
            for (int i = 1; i < asymptotes.size(); ++i) {
                const KwPointOfInterest &a = asymptotes.at(i);
                const QString equation = pointText(a, annotation);
                if (a.type == first.type && equation == pointText(first, annotation))
                    continue;
                const QString code = QStringLiteral("$asymptote%1").arg(i);
                text += QLatin1Char('\n') + a.kindName(false) + QLatin1Char('\n') + code;
                annotation->addReplacement(code, equation);
            }
        }
        annotation->setItemKind(first.type);
        annotation->setItemReference(first.fn);
        // Without a valid function there is no pen to take a colour from, and the annotation keeps
        // the colours it has after clearing.
        if (validFunction(first.fn)) {
            const QColor colour = functionColour(first.fn);
            annotation->setPenColors(colour);
            annotation->setRectangleBrush(QBrush(tintColor(colour, 0.9)));
        }
        int type = 6;
        // A slope field point drops the names and $point gathered so far and shows only its slope,
        // while kind 37 keeps them and adds a line for the parameter. This is why setPlainText
        // waits until after both cases.
        if (first.type == 30) {
            text = QStringLiteral("= $slope");
            annotation->addReplacement(QStringLiteral("$slope"), slopeText(first.parameter));
            type = 5;
        } else if (first.type == 37) {
            text += QStringLiteral("\nt = $parameter");
            annotation->addReplacement(QStringLiteral("$parameter"), value(numberToText(first.parameter, -1)));
            type = 5;
        }
        annotation->setPlainText(text, false);
        finish(first, first.position, first.screenPoint, type);
    } else if (integralHit.type == 18) {
        const int id = integralHit.id;
        QString text = QStringLiteral("$equation = $integral");
        // Asked once and used twice, so the area line in the template and the value for $area are
        // either both there or both left out.
        const bool area = m_integrals.showsSeparateArea(id);
        if (area)
            text += QLatin1Char('\n') + tr("Area") + QStringLiteral(" = $area");
        annotation->clear(true);
        annotation->setPlainText(text, false);
        annotation->addReplacement(QStringLiteral("$equation"), m_integrals.equationText(id, m_constants));
        // Both numbers with the graph's decimals, exact where the graph finds exact values.
        annotation->addReplacement(QStringLiteral("$integral"),
                                   value(m_integrals.integralText(id, m_options.dpArea(), m_options.findExactValues())));
        if (area)
            annotation->addReplacement(QStringLiteral("$area"),
                                       value(m_integrals.areaText(id, m_options.dpArea(), m_options.findExactValues())));
        annotation->setItemKind(18);
        if (validFunction(integralHit.fn))
            annotation->setRectangleBrush(QBrush(tintColor(functionColour(integralHit.fn), 0.9)));
        finish(integralHit, integralHit.position, integralHit.screenPoint, 0);
    } else if (tangentHit.type == 17) {
        const int id = tangentHit.id;
        annotation->clear(true);
        annotation->setPlainText(QStringLiteral("$equation\n\n$tangentline\n\nNormal\n$normalline"), false);
        annotation->addReplacement(QStringLiteral("$equation"), m_derivatives.equationText(id, m_constants));
        annotation->addReplacement(QStringLiteral("$tangentline"), value(m_derivatives.tangentLineText(id, m_constants)));
        annotation->addReplacement(QStringLiteral("$normalline"), value(m_derivatives.normalLineText(id, m_constants)));
        annotation->setItemKind(17);
        if (validFunction(tangentHit.fn))
            annotation->setRectangleBrush(QBrush(tintColor(functionColour(tangentHit.fn), 0.9)));
        finish(tangentHit, tangentHit.position, tangentHit.screenPoint, 0);
    } else if (validFunction(curve.fn)) {
        QString text;
        // A derivative curve is described through the function it comes from: the heading says
        // which derivative, and $f1 is the text of that function, not of the derivative.
        if (curve.type == 31)
            text = tr("1st Derivative of") + QLatin1Char('\n');
        else if (curve.type == 32)
            text = tr("2nd Derivative of") + QLatin1Char('\n');
        text += QStringLiteral("$f1");
        const QColor colour = functionColour(curve.fn);
        annotation->clear(true);
        annotation->setPlainText(text, false);
        annotation->addReplacement(QStringLiteral("$f1"), m_functions.at(curve.fn).textWithConstants(m_constants));
        annotation->setItemKind(curve.type);
        annotation->setItemReference(curve.fn);
        annotation->setPenColors(colour);
        annotation->setRectangleBrush(QBrush(tintColor(colour, 0.9)));
        finish(curve, curve.position, curve.screenPoint, 9);
    } else {
        // Nothing was hit. The displayed state is left alone here, so the caller has to act on the
        // false result.
        found = false;
    }
    if (found)
        annotation->setDisplayed(true);
    return found;
}

// The 3D counterpart of buildItemAnnotation, with only surfaces and integral solids to look for.
// The two tests are not exclusive: when both hit, the solid's block runs second, clears what the
// surface set and becomes the item shown.
bool KwGraphScene::build3DItemAnnotation(KwGraphAnnotation *annotation, KwMousePoint point)
{
    if (!annotation)
        return false;
    const KwPointOfInterest surface = surfacePointAt(point);
    const KwPointOfInterest solid = integralSolidPointAt(point);
    {
        KwPointOfInterest item;
        item.readText(annotation->itemText());
        item.fn = -1;
        annotation->setItemText(item.writeText());
    }
    annotation->setItemSource(source);
    bool found = false;
    // The surface's text is stored as hit, without followOverlay, since it is named by its
    // function index rather than by an overlay.
    if (surface.fn >= 0 && surface.fn < m_functions.size()) {
        const QColor colour = m_functions.at(surface.fn).options().pen().color();
        annotation->clear(true);
        annotation->setItemReference(surface.fn);
        annotation->setItemKind(24);
        annotation->setPlainText(QStringLiteral("$f1"), false);
        annotation->addReplacement(QStringLiteral("$f1"), m_functions.at(surface.fn).textWithConstants(m_constants));
        annotation->setPenColors(colour);
        annotation->setRectangleBrush(QBrush(tintColor(colour, 0.9)));
        annotation->setItemText(surface.writeText());
        annotation->setAnchor(surface.position, surface.screenPoint, 0, true);
        found = true;
    }
    if (solid.type == 38) {
        const int id = solid.id;
        annotation->clear(true);
        annotation->setPlainText(tr("Volume of $equation\r\n") + QStringLiteral("$around\r\n") + QChar(0x2248)
                                     + QStringLiteral(" $volume"),
                                 false);
        annotation->addReplacement(QStringLiteral("$volume"), value(m_integrals.volumeText(id)));
        annotation->addReplacement(QStringLiteral("$around"), m_integrals.aroundText(id));
        annotation->addReplacement(QStringLiteral("$equation"), m_integrals.equationText(id, m_constants));
        annotation->setItemKind(38);
        // A solid shares the integral list with kind 18, so it takes its key from there before
        // being stored. The copy leaves the hit unchanged for the anchor.
        KwPointOfInterest item = solid;
        followOverlay(item);
        annotation->setItemText(item.writeText());
        annotation->setAnchor(solid.position, solid.screenPoint, 0, true);
        if (solid.fn >= 0 && solid.fn < m_functions.size())
            annotation->setRectangleBrush(QBrush(tintColor(m_functions.at(solid.fn).options().pen().color(), 0.9)));
        found = true;
    }
    if (found)
        annotation->setDisplayed(true);
    return found;
}

// Describes a free point of the plane, with no item behind it. A position outside the plane
// returns false before the annotation is touched.
bool KwGraphScene::annotatePointOnPlane(KwGraphAnnotation *annotation, QPoint pos)
{
    if (!annotation)
        return false;
    const KwVector world = m_plane.toWorld(QPointF(pos), false);
    // The pointer's own position is tested, before it is snapped to the grid.
    if (!m_plane.containsPoint(world.x, world.y))
        return false;
    KwPointOfInterest p;
    p.type = 13;
    // The -1 indexes mean no function, so a refresh of this point skips the $f1 and $f2 texts.
    p.fn = p.fn2 = p.auxIndex = -1;
    p.position = m_plane.snapToGrid(world, 1);
    // The screen point is computed back from the snapped position, so the anchor sits on the place
    // whose coordinates are shown and not under the raw pointer position.
    p.screenPoint = m_plane.toScreen(p.position).toQPointF();
    annotation->clear(true);
    annotation->setItemText(p.writeText());
    annotation->addReplacement(QStringLiteral("$point"),
                               value(p.coordinatesText(&m_options.poi(), 0, m_options.findExactValues(),
                                                       annotation->pointDecimals())));
    annotation->setPlainText(tr("Point on Plane") + QStringLiteral(" $point"), false);
    annotation->setItemKind(13);
    annotation->setItemReference(-1);
    annotation->setAnchor(p.position, p.screenPoint, 0, true);
    return true;
}

// Kinds without an overlay list count as existing, since they have no index to check. For the
// others the index must be in range, so the -1 that followOverlay gives an undrawn overlay makes
// this false.
bool KwGraphScene::overlayExists(const KwPointOfInterest &point) const
{
    const KwGraphOverlayList *list = overlayListOfKind(point.type);
    return !list || (point.id >= 0 && point.id < list->size());
}

// Kinds 18 and 38 share the integral list: an area and a solid are two views of the same overlay
// entry. A new overlay kind needs a case here, or followOverlay and overlayExists will treat it as
// an item without an overlay.
const KwGraphOverlayList *KwGraphScene::overlayListOfKind(int type) const
{
    switch (type) {
    case 17:
        return &m_derivatives;
    case 18:
    case 38:
        return &m_integrals;
    case 26:
        return &m_markedPoints;
    case 33:
        return &m_rulers;
    case 34:
        return &m_arcLengths;
    default:
        return nullptr;
    }
}

// Indexes shift when overlays are deleted, keys do not. A point stored with key 7 and index 2 gets
// index 1 once an earlier overlay is gone. An overlay that is kept but not drawn gets index -1 and
// retains its key. A point with key 0 takes the key of the overlay at its index. Returns true only
// if index or key changed, so callers can skip rewriting the text.
bool KwGraphScene::followOverlay(KwPointOfInterest &point) const
{
    const KwGraphOverlayList *list = overlayListOfKind(point.type);
    if (!list)
        return false;
    const int id = point.id, key = point.key;
    const int drawn = key != 0 ? list->indexOfKey(key) : -1;
    if (drawn >= 0)
        point.id = drawn;
    else if (key != 0 && list->keepsUndrawn(key))
        point.id = -1;
    else if (point.id >= 0 && point.id < list->size())
        point.key = list->at(point.id)->key();
    return point.id != id || point.key != key;
}

// Brings an annotation up to date with its item and returns false when the item is no longer there
// as the same kind. In that case the anchor and the replacement values are untouched, though the
// stored item text may already have a new index.
bool KwGraphScene::refreshItemAnnotation(KwGraphAnnotation *annotation, bool reanchor)
{
    if (!annotation)
        return false;
    KwPointOfInterest old;
    old.readText(annotation->itemText());
    // The text keeps the overlay's present index, which is what a file stores of it.
    if (followOverlay(old))
        annotation->setItemText(old.writeText());
    // The item is recomputed from its stored form after the index was corrected, as p.id is used
    // below to look up overlay texts.
    const KwPointOfInterest p = updatePointOfInterest(old);
    if (p.type != annotation->itemKind() || !overlayExists(p))
        return false;
    if (reanchor) {
        const KwVector screen = m_plane.sampleToScreen(p.position, p.type == 14 || p.type == 36, false);
        // Position and screen point change, but the annotation keeps its own anchor type.
        annotation->setAnchorAtZoom(p.position, screen.toQPointF(), annotation->anchorType(), 1.0);
    }
    // A marked point's label reads as its tip does, with the point's own texts.
    if (p.type == 26) {
        // overlayExists has already checked p.id against this list. The overlay cases in the
        // switch below rely on the same check.
        const KwMarkedPoint *marked = m_markedPoints.markedPoint(p.id);
        annotation->setReplacement(QStringLiteral("$point"), value(marked->coordinatesText()));
        annotation->setReplacement(QStringLiteral("$parameter"), value(marked->parameterText()));
    } else {
        annotation->setReplacement(QStringLiteral("$point"), pointText(p, annotation));
    }
    if (p.fn >= 0 && p.fn < m_functions.size())
        annotation->setReplacement(QStringLiteral("$f1"), m_functions.at(p.fn).textWithConstants(m_constants));
    if (p.fn2 >= 0 && p.fn2 < m_functions.size())
        annotation->setReplacement(QStringLiteral("$f2"), m_functions.at(p.fn2).textWithConstants(m_constants));
    const int id = p.id;
    // Sets the codes particular to each kind. They have to be spelled as in the builders'
    // templates, so a code added there needs a line here to stay current.
    switch (p.type) {
    case 17:
        annotation->setReplacement(QStringLiteral("$equation"), m_derivatives.equationText(id, m_constants));
        annotation->setReplacement(QStringLiteral("$tangentline"), value(m_derivatives.tangentLineText(id, m_constants)));
        annotation->setReplacement(QStringLiteral("$normalline"), value(m_derivatives.normalLineText(id, m_constants)));
        break;
    case 18:
        annotation->setReplacement(QStringLiteral("$equation"), m_integrals.equationText(id, m_constants));
        annotation->setReplacement(QStringLiteral("$integral"),
                                   value(m_integrals.integralText(id, m_options.dpArea(), m_options.findExactValues())));
        annotation->setReplacement(QStringLiteral("$area"),
                                   value(m_integrals.areaText(id, m_options.dpArea(), m_options.findExactValues())));
        break;
    case 30:
        annotation->setReplacement(QStringLiteral("$slope"), slopeText(p.parameter));
        break;
    case 33:
        annotation->setReplacement(QStringLiteral("$length"), value(m_rulers.lengthText(id, m_options.findExactValues())));
        break;
    case 34:
        annotation->setReplacement(QStringLiteral("$start"), value(m_arcLengths.startText(id)));
        annotation->setReplacement(QStringLiteral("$stop"), value(m_arcLengths.endText(id)));
        annotation->setReplacement(QStringLiteral("$length"), value(m_arcLengths.lengthText(id)));
        break;
    case 37:
        annotation->setReplacement(QStringLiteral("$parameter"), value(numberToText(p.parameter, -1)));
        break;
    case 38:
        annotation->setReplacement(QStringLiteral("$around"), m_integrals.aroundText(id));
        annotation->setReplacement(QStringLiteral("$equation"), m_integrals.equationText(id, m_constants));
        annotation->setReplacement(QStringLiteral("$volume"), value(m_integrals.volumeText(id)));
        break;
    default:
        break;
    }
    return true;
}

void KwGraphScene::updateAnchoredAnnotations()
{
    // The tip shows the item under the pointer as it now is, or goes when the item is gone,
    // until the pointer moves again.
    if (m_tipAnnotation.isDisplayed()) {
        KwPointOfInterest item;
        item.readText(m_tipAnnotation.itemText());
        // An index equal to the count is already out of range: with 3 records, 3 is gone and 2 is
        // not. An index of -1, for no function, never counts as gone. The test comes first, so a
        // tip on a removed function is dropped without a refresh.
        const bool gone = item.fn >= regionRecordCount() || item.fn2 >= regionRecordCount();
        if (gone || !refreshItemAnnotation(&m_tipAnnotation, true))
            m_tipAnnotation = KwPlainGraphAnnotation();
    }
    if (!m_annotations)
        return;
    for (int i = 0; i < m_annotations->graphAnnotationCount(); ++i) {
        KwGraphAnnotation *a = m_annotations->graphAnnotation(i);
        // The result is not used, so a label whose item cannot be found keeps its last values and
        // place, unlike the tip, which is reset.
        if (a && a->followsItem())
            refreshItemAnnotation(a, true);
    }
}
