#include "figures/graph/kwfiggraph.h"

#include "figures/framework/kwfigurepage.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"

#include "figures/framework/kwfigureannotation.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/kwparameter.h"
#include "figures/graph/kweditdatafunction.h"
#include "foundation/seams/kwdialogs.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/controller/kwg5uiinterface.h"
#include "graph/scene/kwgraphannotation.h"
#include "graph/scene/kwgraphannotationlist.h"
#include "graph/scene/kwgraphscene.h"

#include <QtGui/QPainter>

namespace {

constexpr int graphFigureType = 54;

} // namespace

KwFigGraph::KwFigGraph()
    : m_graphData(styleRecord()), m_scene(std::make_unique<KwGraphScene>(m_graphData->graph()))
{
    // The page hands its constants over; until then the graph has none.
    m_scene->setConstantSet(nullptr);
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setType(graphFigureType);
    setName(QStringLiteral("Graph"));
    setKind(QStringLiteral("Graph"));
    setOffersShapeCandidate(false);
    setClassName(QStringLiteral("KwFigGraph"));
    // The graph's own repaint requests (a content change, a turn of the 3-D view) reach
    // the page as the figure's.
    connect(m_scene.get(), &KwGraphScene::changed, this, &KwFigure::needUpdate);
    connect(m_scene.get(), &KwGraphScene::needUpdate, this, &KwFigure::needUpdate);
    // A model read or assigned whole (a record text, an undo copy) is laid out in the
    // frame at once, after the graph has marked everything changed; the frame is read
    // before the style record, and before the page gives the scale nothing is done.
    connect(&m_graphData->graph(), &KwGraph::replaced, this, [this] { layOutGraph(); });
    m_scene->setControllerInFigure();
    if (KwG5UiInterface *controller = m_scene->controller())
        connect(controller, &KwG5UiInterface::addAnnotation, this, &KwFigGraph::handOverAnnotation);
}

KwFigGraph::~KwFigGraph() = default;

void KwFigGraph::handOverAnnotation(const KwPlainGraphAnnotation &annotation)
{
    KwGraphAnnotationFactory *factory = KwGraphAnnotationFactory::installed();
    std::unique_ptr<KwGraphAnnotation> made = factory ? factory->makeAnnotation() : nullptr;
    auto *handed = dynamic_cast<KwFigureAnnotation *>(made.get());
    if (!handed) {
        qInfo("KwFigGraph::handOverAnnotation: the program makes no annotations");
        return;
    }
    // The graph anchors in its own pixels; the page places annotations in drawing units.
    KwPlainGraphAnnotation scaled = annotation;
    scaled.setScreen(scaled.screen() * controlPoints().usableScale());
    scaled.setBoxCorner(scaled.boxCorner() * controlPoints().usableScale());
    scaled.copyTo(*made);
    // The page copies what it is given.
    emit addAnnotation(handed);
}

void KwFigGraph::assign(const KwFigGraph &other)
{
    copyFrom(&other);
    scene().assignViewState(other.scene());
    markGraphChanged();
}

void KwFigGraph::markGraphChanged(bool moveDependents)
{
    scene().SetAllChange();
    layOutGraph();
    // The figures hanging on the graph's points follow what the layout computed.
    if (moveDependents)
        updateDependents(0);
}

void KwFigGraph::prepareForPaint(QPainter *painter)
{
    KwFigure::prepareForPaint(painter);
    // What changed the graph's fields without laying it out (a reader, a dialog writing
    // them, a test) is laid out where the page shows it, before the paint draws.
    if (controlPoints().size() >= 4)
        m_scene->layOutWhereShown(graphRect(), m_graphData->renderFlag());
}

bool KwFigGraph::layOutGraph()
{
    // Until the page gives the figure its scale, the frame is not in display units yet.
    if (!m_scaleGiven)
        return false;
    return scene().layOutIn(graphRect(), m_graphData->renderFlag());
}

QRect KwFigGraph::graphRect() const
{
    if (controlPoints().size() < 4)
        return QRect();
    const QPointF a = KwFamily::displayPoint(controlPoints(), 0);
    const QPointF b = KwFamily::displayPoint(controlPoints(), 2);
    return QRectF(a, b).normalized().toAlignedRect();
}

bool KwFigGraph::acceptsInnerMode(int mode) const
{
    return mode == 0 || mode == 1 || (mode >= 3 && mode <= 8);
}

void KwFigGraph::drawLine(QPainter *painter, const KwPen &pen, const QBrush &, const KwFigurePage *page) const
{
    if (!painter || controlPoints().size() < 4)
        return;
    const int mode = paintMode(page);
    if (mode == 1 || mode == 3) {
        QPolygonF frame;
        for (int i : {0, 1, 2, 3, 0})
            frame << KwFamily::displayPoint(controlPoints(), i);
        painter->save();
        painter->setPen(pen.pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(frame);
        painter->restore();
    }
    if (mode == 0 || mode == 3)
        paintGraphOn(painter, mode == 3);
}

void KwFigGraph::paintGraphOn(QPainter *painter, bool ghost) const
{
    // The graph was laid out and sampled where it changed (markGraphChanged, setScale):
    // the page's paint only draws it.
    painter->save();
    const KwGraphScene &shown = *m_scene;
    // The page's prepareForPaint laid out a change the figure's setters did not; another
    // device's resolution (a print, an export) paints through a copy laid out for it.
    shown.paintLaidOutOrApart(painter, graphRect(), m_graphData->renderFlag(), ghost);
    painter->restore();
}

int KwFigGraph::editProperties(QWidget *, KwFigurePage *, KwUndoStack *, int, bool)
{
    KwGraphProperties5 dialog(&scene());
    // The dialog asks the 3-D view to fit again; a refitted view is computed anew, so the
    // page behind the dialog keeps showing the surfaces.
    markGraphChanged();
    if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted) {
        scene().setRelayoutTables(true);
        markGraphChanged();
        setChanged(true);
        UpdateGeometryInfo();
    }
    return 0;
}

bool KwFigGraph::finishCreationStep(QWidget *parent, int)
{
    if (scene().functions().isEmpty())
        editProperties(parent, nullptr, nullptr, 0, false);
    return true;
}

bool KwFigGraph::Near(const KwVector &p, double tolerance) const
{
    m_lastHit = 0;
    if (KwFigNoRotateRectBase::Near(p, tolerance)) {
        m_lastHit = 1;
        return true;
    }
    const double scale = controlPoints().usableScale();
    const QPoint at(int(p.x / scale), int(p.y / scale));
    const KwTableOfValuesList &tables = m_graphData->graph().tables();
    for (int i = 0; i < tables.size(); ++i) {
        if (scene().view().tableBox(i).contains(at)) {
            m_lastHit = 2;
            return true;
        }
    }
    return false;
}

namespace {

// The pointer record of a drawing position over the graph: graph pixels and the world
// point under them.
KwMousePoint graphPointer(const KwGraphScene &graph, const KwVector &p, double scale)
{
    KwMousePoint point;
    point.pos = QPoint(int(p.x / scale), int(p.y / scale));
    point.at = QPointF(p.x / scale, p.y / scale);
    point.globalPos = point.pos;
    point.world = graph.plane().toWorld(QPointF(point.pos), false);
    return point;
}

} // namespace

void KwFigGraph::collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points, int)
{
    KwGraphScene &g = scene();
    if (g.is3D())
        return;
    const double scale = controlPoints().usableScale();
    const KwMousePoint pointer = graphPointer(g, p, scale);
    KwPlainGraphAnnotation scratch;
    const bool onItem = g.buildItemAnnotation(&scratch, pointer);
    if (!onItem && !g.annotatePointOnPlane(&scratch, pointer.pos))
        return;
    KwPointOfInterest item;
    item.readText(scratch.item());
    GADAttractedPoint point;
    point.setFigure1(this);
    point.copyKindEntry(8);
    point.setKind(0);
    point.setName(item.kindName(true));
    point.setSnapPosition(KwVector(scratch.screen().x() * scale, scratch.screen().y() * scale));
    point.setRawPosition(p);
    point.editDependency().setLevel(KwLL_ONFIGURE);
    point.editDependency().setParentID1(int(uniqueId()));
    point.editDependency().editParameter().setParameterstring(scratch.item());
    if (onItem) {
        const bool byParameter = (item.fn >= 100 && item.fn <= 109) || (item.fn >= -399 && item.fn <= -200);
        point.editDependency().editParameter().setD1(byParameter ? item.parameter : item.id);
    }
    points.append(point);
}

bool KwFigGraph::attachInfoAnnotation(KwFigureAnnotation *annotation, const QPoint &anchor)
{
    auto *itemAnnotation = dynamic_cast<KwGraphAnnotation *>(annotation);
    if (!itemAnnotation)
        return KwFigNoRotateRectBase::attachInfoAnnotation(annotation, anchor);
    KwGraphScene &g = scene();
    const double scale = controlPoints().usableScale();
    annotation->clear(true);
    annotation->loadDefaultFont();
    KwMousePoint pointer = graphPointer(g, KwVector(anchor.x(), anchor.y()), scale);
    // The page shows the graph at its zoom: the pick reaches as far on the screen.
    if (const KwFigurePage *shown = page(); shown && shown->pointerZoom() > 0)
        pointer.reach = KwMousePoint::defaultReach / shown->pointerZoom();
    const bool found = g.is3D() ? g.build3DItemAnnotation(itemAnnotation, pointer)
                                : g.buildItemAnnotation(itemAnnotation, pointer);
    if (!found)
        return false;
    // The graph anchors in its own pixels; the page shows the tip in drawing units.
    const QPointF screen = itemAnnotation->anchorScreen();
    itemAnnotation->setAnchor(itemAnnotation->anchorLogical(), screen * scale, 9, true);
    return true;
}

void KwFigGraph::refreshAnnotation(KwFigureAnnotation *annotation)
{
    auto *itemAnnotation = dynamic_cast<KwGraphAnnotation *>(annotation);
    if (itemAnnotation && itemAnnotation->itemText().contains(QLatin1String("POI4"))) {
        scene().refreshItemAnnotation(itemAnnotation, false);
        return;
    }
    KwFigNoRotateRectBase::refreshAnnotation(annotation);
}

void KwFigGraph::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                          bool fromUpdate)
{
    const QRect before = graphRect();
    KwFigNoRotateRectBase::ModifyCP(index, point, target, attach, fromUpdate);
    // Moved by the dependency update, the graph's own dependents are its next step.
    frameChanged(before, !fromUpdate);
}

void KwFigGraph::TranslateAllCP(KwVector offset)
{
    const QRect before = graphRect();
    KwFigNoRotateRectBase::TranslateAllCP(offset);
    frameChanged(before, true);
}

void KwFigGraph::frameChanged(const QRect &before, bool moveDependents)
{
    // Tables of values are anchored in the graph's pixels, which on a page are drawing
    // units: they keep their place beside the graph when its frame's corner moves. The
    // frame is a function of the control points, so an undone move shifts them back.
    const QRect after = graphRect();
    if (!before.isNull() && !after.isNull())
        scene().model().moveTableAnchorsBy(after.topLeft() - before.topLeft());
    // A new frame fits the 3-D view again; laid out and sampled now, so the paint only
    // draws.
    if (scene().is3D())
        scene().space().setRefitRequested(true);
    UpdateGeometryInfo();
    markGraphChanged(moveDependents);
}

void KwFigGraph::collectSpecialPoints(GADAttractedPointArray &, int)
{
    specialPointCache().clear();
}

void KwFigGraph::setConstants(KwConstantSet *constants)
{
    KwFigNoRotateRectBase::setConstants(constants);
    const bool otherSet = scene().constantSet() != constants;
    scene().setConstantSet(constants);
    // Laid out and sampled when the page gives the figure its scale.
    if (otherSet)
        scene().SetAllChange();
}

void KwFigGraph::setScale(double scale)
{
    KwFigNoRotateRectBase::setScale(scale);
    m_scaleGiven = true;
    // Annotations and tips of the graph are sized by the page's scale.
    scene().setViewScale(controlPoints().scale());
    // The frame in display units follows the page's resolution: a figure just read or
    // made gets it here, and its graph is laid out and sampled before its first paint.
    if (layOutGraph())
        updateDependents(0);
}

void KwFigGraph::constantsChanged()
{
    scene().setConstantSet(constants());
    markGraphChanged();
}

void KwFigGraph::invalidateInner(int)
{
    markGraphChanged();
}

void KwFigGraph::updateDependents(int depth)
{
    KwGraphScene &g = scene();
    if (g.hasPendingChanges() && !layOutGraph()) {
        // No frame to lay out in yet: the points the dependents follow come from the
        // samples of the last layout, and the first layout computes again.
        g.prepare();
        g.SetAllChange();
    }
    KwFigNoRotateRectBase::updateDependents(depth);
}

KwVector KwFigGraph::pointAtParameter(KwParameter parameter) const
{
    KwPointOfInterest point;
    point.readText(parameter.parameterstring());
    if (point.type == 0)
        return KwFigNoRotateRectBase::pointAtParameter(parameter);
    const KwPointOfInterest now = m_scene->updatePointOfInterest(point);
    const double scale = controlPoints().usableScale();
    return KwVector(now.screenPoint.x() * scale, now.screenPoint.y() * scale);
}

bool KwFigGraph::followParameter(KwParameter &parameter) const
{
    KwPointOfInterest point;
    point.readText(parameter.parameterstring());
    const int id = point.id;
    if (point.type == 0 || !m_scene->followOverlay(point))
        return false;
    parameter.setParameterstring(point.writeText());
    // The first value holds the index of a point that is not placed by its parameter.
    if (parameter.d1() == id)
        parameter.setD1(point.id);
    return true;
}

QString KwFigGraph::shortTemplate() const
{
    return tr("Function Graph");
}

QString KwFigGraph::infoTemplate() const
{
    return tr("");
}

void registerGraphFigures()
{
    // Its properties are the graph pages, run by the figure itself.
    static const KwFigureKind kinds[] = {
        {KwFigureType::FunctionGraph, "KwFigGraph", [](int type) -> KwFigure * {
             auto *graph = new KwFigGraph;
             graph->setType(type);
             return graph;
         },
         KwFigureKind::Plain, 0, &ownPropertiesDialog,
         {"toolFunctionGraph", KW_TOOL_TEXT("Function Graph"), nullptr, KwToolGroup::Graph}},
    };
    GADFactory::registerKinds(kinds);
}
