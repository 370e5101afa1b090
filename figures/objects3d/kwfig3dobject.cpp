/*
 * Shows a gallery solid in a frame on the page and lets the user turn it, pick its faces and
 * restyle them. Changes to the frame, view, solid or style lead to project(), which lays out the
 * space and fills it with freshly generated elements; drawLine only paints what is stored there.
 * Mouse and key handlers therefore change the style record or the solid first and then call
 * setChanged(true), which projects. A drag runs from innerMousePress, which grabs a vertex,
 * through innerAnnotationEvent, which turns the view, to innerMouseRelease, which reports whether
 * it turned.
 */
#include "figures/objects3d/kwfig3dobject.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadrectangle.h"
#include "figures/kwfigureslog.h"
#include "figures/objects3d/kw3dgallery.h"
#include "graph/plane/kwhitregionset.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {
constexpr double figKeyTurn = 0.08726646; // 5 degrees

} // namespace

KwFig3DObject::KwFig3DObject()
{
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setType(KwFigureType::Object3D);
    setName(QStringLiteral("3D Object"));
    setKind(QStringLiteral("3D Object"));
    setVariables(QStringLiteral("$name,$selected"));
    setOffersShapeCandidate(false);
    setClassName(QStringLiteral("KwFig3DObject"));
    // The space gets the address of the view inside the style record, the same view that keyPress
    // turns. The mouse handlers return false while the space has no options.
    m_Space.setOptions(&styleRecord()->spaceOptions());
    // Faces hide what lies behind them only when filled: a solid made while the page's
    // fill is "none" is filled with the page's fill colour.
    if (styleRecord()->brush().style() == Qt::NoBrush)
        styleRecord()->setBrushStyle(Qt::SolidPattern);
}

void KwFig3DObject::assign(const KwFig3DObject &other)
{
    copyFrom(&other);
    m_GrabbedVertex = other.m_GrabbedVertex;
}

// The axes are set between build and setChanged because setChanged projects at once: in another
// order the new solid would be laid out with the old bounds.
void KwFig3DObject::setDescription(const Kw3DObjectDescription &description)
{
    solid().build(description);
    styleRecord()->updateAxisTexts();
    setChanged(true);
}

// Null for a figure without a page; setCreationPoint then places the frame without choosing a
// solid.
Kw3DGalleryCollection *KwFig3DObject::pageGalleries() const
{
    return page() ? page()->galleries3D() : nullptr;
}

void KwFig3DObject::setCreationPoint(GADAttractedPoint *point)
{
    // Only the first point chooses a solid, and only while the guid is empty, so a figure that
    // already has a described solid keeps it when it is placed.
    if (currentControlPoint() == 0 && solid().sourceObjectDescription().guid().isEmpty()) {
        if (Kw3DGalleryCollection *galleries = pageGalleries())
            setDescription(galleries->currentDescription());
    }
    KwFigNoRotateRectBase::setCreationPoint(point);
}

// Empty while there are fewer than four control points. Otherwise it is the box around the four
// display points, so it does not depend on which corner was set first.
QRect KwFig3DObject::frameRect() const
{
    if (controlPoints().size() < 4)
        return QRect();
    const GADRectangle frame(KwVector(KwFamily::displayPoint(controlPoints(), 0)),
                             KwVector(KwFamily::displayPoint(controlPoints(), 1)),
                             KwVector(KwFamily::displayPoint(controlPoints(), 2)),
                             KwVector(KwFamily::displayPoint(controlPoints(), 3)));
    return frame.boundingRect(1.0);
}

// Paints without projecting, so the elements must be up to date already. The brush is unused
// because the fill went into the elements when project() generated them.
void KwFig3DObject::drawLine(QPainter *painter, const KwPen &pen, const QBrush &,
                             const KwFigurePage *page) const
{
    if (!painter || controlPoints().size() < 4)
        return;
    if (paintMode(page) == 0) {
        painter->save();
        m_Space.drawElements(painter);
        painter->restore();
    } else if (paintMode(page) == 1 || paintMode(page) == 3) {
        // Point 0 comes again at the end, since drawPolyline does not close a path: the points 0,
        // 1, 2, 3, 0 give four sides.
        QPolygonF frame;
        for (int i : {0, 1, 2, 3, 0})
            frame << KwFamily::displayPoint(controlPoints(), i);
        painter->save();
        painter->setPen(pen.pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(frame);
        painter->restore();
    }
}

// The layout comes first because the elements are generated through the space as it has just been
// laid out. A caller that changes only the pen, as renderThumbnail does, must also come through
// here, since the pen is handed to the elements.
void KwFig3DObject::project(const KwPen &pen)
{
    if (controlPoints().size() < 4)
        return;
    KwEditData3DObject *record = styleRecord();
    // Measured on a device of the screen's resolution, as the page is painted; the view
    // fits the frame each time.
    QImage device = KwFamily::measuringDevice();
    QPainter measuring(&device);
    KwHitRegionSet regions;
    m_Space.setRefitRequested(true);
    m_Space.layoutWithOptions(frameRect(), &record->spaceOptions(), &measuring, &regions);
    // Without this the elements of the last projection would stay and be painted along with the
    // new ones.
    m_Space.clearElements();
    QList<Kw3DElement *> elements;
    solid().generateElements(elements, &m_Space, pen, record->brush(), record->drawStyle(),
                             record->showHiddenLines(), record->shadePalette());
    m_Space.addElements(elements, -1);
    // Sorted after the new elements are added, so that the order covers all of them before
    // drawLine uses it.
    m_Space.sortElements();
}

void KwFig3DObject::project()
{
    project(drawingPen());
}

// The base goes first so that the frame is up to date when project() reads the control points.
void KwFig3DObject::UpdateGeometryInfo()
{
    KwFigNoRotateRectBase::UpdateGeometryInfo();
    project();
}

// Only a change to true projects; clearing the mark costs no layout. Handlers that call
// setChanged(true) need no project() of their own.
void KwFig3DObject::setChanged(bool changed)
{
    KwFigNoRotateRectBase::setChanged(changed);
    if (changed)
        project();
}

// Works on the figure itself, not on a copy. Afterwards the frame stays at the thumbnail's
// corners, the draw mode is 0 and the space holds no elements, so the figure must be projected
// again before it can paint its solid.
QImage KwFig3DObject::renderThumbnail()
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.drawRect(QRect(0, 0, 100, 100));
    painter.fillRect(QRect(1, 1, 99, 99), Qt::white);
    const KwVector corners[4] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    for (int i = 0; i < 4; ++i)
        setControlPointPosition(i, corners[i]);
    // Scale 1 makes the corners count as image pixels; the mapped points must be renewed before
    // UpdateGeometryInfo reads the frame.
    controlPointsRef().setScale(1.0);
    controlPointsRef().setChanged(true);
    controlPointsRef().updateMappedPoints();
    UpdateGeometryInfo();
    setTargetImage(&image);
    KwPen pen = styleRecord()->pen();
    pen.setPoints(0.25);
    setDrawMode(0);
    // UpdateGeometryInfo has projected with the drawing pen; this second pass replaces those
    // elements with ones in the thin pen.
    project(pen);
    drawLine(&painter, pen, styleRecord()->brush(), nullptr);
    // The image is local, so the figure must not keep its address, and the painter has to end
    // before the image is handed back.
    setTargetImage(nullptr);
    painter.end();
    m_Space.clearElements();
    return image;
}

// The base's answer for a miss, -1, becomes -2; a real index such as 2 passes unchanged.
int KwFig3DObject::controlPointAt(KwVector *p) const
{
    const int index = KwFigNoRotateRectBase::controlPointAt(p);
    return index == -1 ? -2 : index;
}

// Offers no points along the outline; the points to snap to are the vertices from
// collectSpecialPoints.
void KwFig3DObject::collectPointsOnFigure(const KwVector &, GADAttractedPointArray &, int)
{
}

void KwFig3DObject::collectSpecialPoints(GADAttractedPointArray &points, int complexity)
{
    // The vertices where the last change projected them, in page units.
    solid().addVertexSnapPoints(points, complexity, &m_Space, controlPoints().usableScale());
}

bool KwFig3DObject::acceptsInnerMode(int) const
{
    return true;
}

// The conversion to int cuts the fraction off: 12.9 becomes 12.
QPoint KwFig3DObject::figurePoint(QMouseEvent *event, KwFigurePage *page) const
{
    const QPointF p = page ? page->figurePoint(event->pos()) : QPointF(event->pos());
    return QPoint(int(p.x()), int(p.y()));
}

bool KwFig3DObject::innerMousePress(QMouseEvent *event, KwFigurePage *page)
{
    if (!event || !m_Space.options())
        return false;
    const QPoint p = figurePoint(event, page);
    Kw3DObject &shape = solid();
    m_GrabbedVertex = shape.nearestVertex(&m_Space, p);
    // The old selection is kept to make a press a toggle: with element 3 selected, a press on 3
    // gives -1 and a press on 5 gives 5.
    const int old = shape.selectedElement();
    shape.setSelectedElement(shape.elementAt(p));
    if (shape.selectedElement() == old)
        shape.setSelectedElement(-1);
    m_Turned = false;
    qCDebug(kwFiguresLog) << "Close Vertex" << m_GrabbedVertex;
    setChanged(true);
    return true;
}

bool KwFig3DObject::innerAnnotationEvent(QMouseEvent *event, KwFigurePage *page)
{
    if (!event || KwKeyboard::modifiers().testFlag(Qt::ShiftModifier) || !m_Space.options())
        return false;
    // With no vertex held the move still counts as handled, but nothing turns and m_Turned stays
    // false.
    if (m_GrabbedVertex < 0)
        return true;
    // In page units: at the page's resolution a step of the search shows.
    const double fineness = controlPoints().usableScale();
    const QPointF p = page ? page->figurePoint(event->pos()) : QPointF(event->pos());
    // The position is scaled before it is cut to whole numbers, so less of it is lost: at scale 4,
    // 10.3 becomes 41, which stands for 10.25, where unscaled it would become 10.
    solid().turnVertexTowards(&m_Space, m_GrabbedVertex,
                              QPoint(int(p.x() * fineness), int(p.y() * fineness)), fineness);
    m_Turned = true;
    setChanged(true);
    updateDependents(0);
    return true;
}

// True only if a vertex was turned since the press. The flag is cleared here, so one turn is
// reported once.
bool KwFig3DObject::innerMouseRelease(QMouseEvent *, KwFigurePage *)
{
    // A turn is no move of the figure: the page records no translation for it.
    const bool turned = m_Turned;
    m_Turned = false;
    return turned;
}

bool KwFig3DObject::keyPress(QKeyEvent *event, KwUndoStack *)
{
    if (!event)
        return false;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    KwOptionSpace3D &view = styleRecord()->spaceOptions();
    // Plain keys turn by the negative angle, Shift by the positive one. For the arrow keys Shift
    // adds 4 to the preset instead, as Left gives 1 or 5; Home ignores it.
    const double turn = shift ? figKeyTurn : -figKeyTurn;
    switch (event->key()) {
    case Qt::Key_X: view.rotateAboutX(turn); break;
    case Qt::Key_Y: view.rotateAboutY(turn); break;
    case Qt::Key_Z: view.rotateAboutZ(turn); break;
    case Qt::Key_Home: view.setViewPreset(0); break;
    case Qt::Key_Up: view.setViewPreset(shift ? 4 : 0); break;
    case Qt::Key_Left: view.setViewPreset(shift ? 5 : 1); break;
    case Qt::Key_Right: view.setViewPreset(shift ? 6 : 2); break;
    case Qt::Key_Down: view.setViewPreset(shift ? 7 : 3); break;
    // Leaves before the projection and the signals, so a key that is not handled here changes
    // nothing.
    default: return false;
    }
    setChanged(true);
    GADAttractedPointArray scratch;
    scratch.reserve(10);
    collectSpecialPoints(scratch, 0);
    updateDependents(0);
    emit needUpdate();
    return true;
}

void KwFig3DObject::readStyle(KwStyleDescription *description) const
{
    const Kw3DObject &shape = solid();
    if (!description)
        return;
    // With 6 elements, indices 0 to 5 describe the element; -1 or an index past the end falls
    // through to the figure's own style.
    if (shape.selectedElement() >= 0 && shape.selectedElement() < shape.elementCount()) {
        description->fillColor = shape.selectedFillColor();
        description->lineStyle = int(shape.selectedLineStyle());
        description->lineColor = shape.selectedLineColor();
        description->thickness = shape.selectedLineThickness();
        description->fillStyle = int(shape.selectedFillStyle());
        return;
    }
    KwFigNoRotateRectBase::readStyle(description);
}

// This and the five setters below share one pattern: a selection of -1 sends the value to the
// figure, another index to the solid's element. project() follows in both cases because styles
// reach the paint only through newly generated elements.
void KwFig3DObject::setLineColor(const QColor &color)
{
    if (solid().selectedElement() == -1)
        KwFigNoRotateRectBase::setLineColor(color);
    else
        solid().setSelectedLineColor(color);
    project();
}

// The style is the number of a Qt::PenStyle, the form in which readStyle hands it out: 2 is
// Qt::DashLine.
void KwFig3DObject::setLineStyle(int style)
{
    if (solid().selectedElement() == -1)
        KwFigNoRotateRectBase::setLineStyle(style);
    else
        solid().setSelectedLineStyle(Qt::PenStyle(style));
    project();
}

void KwFig3DObject::setLineThickness(const QString &thickness)
{
    if (solid().selectedElement() == -1)
        KwFigNoRotateRectBase::setLineThickness(thickness);
    else
        solid().setSelectedLineThickness(thickness);
    project();
}

void KwFig3DObject::setFillColor(const QColor &color)
{
    if (solid().selectedElement() == -1)
        KwFigNoRotateRectBase::setFillColor(color);
    else
        solid().setSelectedFillColor(color);
    project();
}

void KwFig3DObject::setFillAlpha(int alpha)
{
    if (solid().selectedElement() == -1)
        KwFigNoRotateRectBase::setFillAlpha(alpha);
    else
        solid().setSelectedFillAlpha(alpha);
    project();
}

void KwFig3DObject::setFillStyle(int style)
{
    if (solid().selectedElement() == -1)
        KwFigNoRotateRectBase::setFillStyle(style);
    else
        solid().setSelectedFillStyle(Qt::BrushStyle(style));
    project();
}

QString KwFig3DObject::variableValue(const QString &name) const
{
    // Lowered first, so "$Name" is found too. An unknown name gives an empty string, and no
    // selection gives the text of -1.
    const QString key = name.toLower();
    if (key == QLatin1String("$name"))
        return solid().sourceObjectDescription().guid();
    if (key == QLatin1String("$selected"))
        return numberToText(solid().selectedElement());
    return QString();
}

// The order repeats the list given to setVariables in the constructor; change both together, along
// with variableValue and shortTemplate.
QString KwFig3DObject::variableName(int index) const
{
    switch (index) {
    case 0: return QStringLiteral("$name");
    case 1: return QStringLiteral("$selected");
    default: return QString();
    }
}

QString KwFig3DObject::shortTemplate() const
{
    return tr("3D Object - $name $selected");
}

void registerObject3DFigures()
{
    // Static, so the row outlives the call. Its type and class name are the ones the constructor
    // sets and must stay equal to them.
    static const KwFigureKind kinds[] = {
        {KwFigureType::Object3D, "KwFig3DObject", makeKind<KwFig3DObject>, KwFigureKind::Plain, 0,
         &showPropertiesOf<KwFig3DObject>, {"tool3DObject", KW_TOOL_TEXT("3D Object"), nullptr, KwToolGroup::Graph}},
    };
    GADFactory::registerKinds(kinds);
}
