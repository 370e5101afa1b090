#include "figures/statgraph/kwfigstat.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/kwparameter.h"

#include "stats/graphs/kwstatwidget.h"

#include "graph/functions/kwpointofinterest.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QDialog>

#include <algorithm>

namespace {

constexpr int statFigureType = 55;

// The plane point the graph anchors an annotation at: its point-of-interest text and its
// position in the graph's units.
class SnapAnnotation : public KwStatAnnotation
{
public:
    void clear(bool) override {}
    void setPointText(const QString &text) override { pointText = text; }
    void addReplacement(const QString &, const QString &) override {}
    void setPlainText(const QString &) override {}
    void setAnchorKind(int kind, int) override { anchorKind = kind; }
    void setAnchor(const KwVector &, const QPointF &at, int, bool) override { screen = at; }

    QString pointText;
    QPointF screen;
    int anchorKind = 0;
};

} // namespace

KwFigStat::KwFigStat()
{
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setType(statFigureType);
    setName(QStringLiteral("Statistics Graph"));
    setKind(QStringLiteral("Statistics Graph"));
    setOffersShapeCandidate(false);
    setClassName(QStringLiteral("KwFigStat"));
    m_view.setData(&statData());
}

KwFigStat::~KwFigStat()
{
    // The window (and the graph widget it shows) goes before the data they show.
    m_Dialog.reset();
    m_view.setData(nullptr);
}

void KwFigStat::assign(const KwFigStat &other)
{
    copyFrom(&other);
    statData().options().setChanged(true);
    // A figure whose graph was laid out takes the kind of what it was given back; an
    // undo copy, never drawn, makes none.
    if (m_view.isPrepared())
        m_view.prepare();
}

QRect KwFigStat::graphRect() const
{
    if (controlPoints().size() < 4)
        return QRect();
    QPointF low = KwFamily::displayPoint(controlPoints(), 0);
    QPointF high = low;
    for (int i = 1; i < 4; ++i) {
        const QPointF p = KwFamily::displayPoint(controlPoints(), i);
        low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    }
    return QRect(QPoint(int(low.x()), int(low.y())), QPoint(int(high.x()), int(high.y())));
}

void KwFigStat::drawLine(QPainter *painter, const KwPen &pen, const QBrush &, const KwFigurePage *page) const
{
    if (!painter || controlPoints().size() < 4)
        return;
    auto outline = [&]() {
        QPolygonF frame;
        for (int i : {0, 1, 2, 3, 0})
            frame << KwFamily::displayPoint(controlPoints(), i);
        painter->save();
        painter->setPen(pen.pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(frame);
        painter->restore();
    };
    switch (paintMode(page)) {
    case 0:
        paintGraph(painter);
        break;
    case 1:
    case 3:
        outline();
        break;
    default:
        break;
    }
}

void KwFigStat::UpdateGeometryInfo()
{
    KwFigNoRotateRectBase::UpdateGeometryInfo();
    // The page's rebuilds run this for every figure, each move of a drag too: a graph
    // whose frame and data stand as it was laid out keeps its layout, and one only moved
    // or resized is laid out for its frame without preparing its data again.
    if (controlPoints().size() < 4)
        return;
    QImage device = KwFamily::measuringDevice();
    QPainter painter(&device);
    const QRect frame = graphRect();
    const bool forOutput = styleRecord()->renderFlag();
    if (!m_view.isPrepared() || !m_view.isLaidOutForData())
        m_view.prepare();
    else if (m_view.isLaidOutFor(&painter, frame, forOutput))
        return;
    m_view.layOut(&painter, frame, forOutput);
}

void KwFigStat::layOutGraph()
{
    if (controlPoints().size() < 4)
        return;
    // What the graph's kind decides of the data before it draws is recorded on the data
    // here, after the change; the page's paint only reads.
    m_view.prepare();
    // Laid out for the frame as the page's paint lays it out, on a device of the screen's
    // resolution that keeps no ink: the points of interest the dependents hang on are
    // found in this layout.
    QImage device = KwFamily::measuringDevice();
    QPainter painter(&device);
    m_view.layOut(&painter, graphRect(), styleRecord()->renderFlag());
}

void KwFigStat::refreshData()
{
    m_view.refreshData();
    layOutGraph();
}

void KwFigStat::graphChanged()
{
    layOutGraph();
    updateDependents(0);
}

void KwFigStat::applyPreferences(const KwOptionStat3 &options)
{
    statData().copyPlaneAppearance(options);
    statData().options().setChanged(true);
    statData().refreshStatistics();
    refreshWindow();
    if (KwStatWidget *graph = editorGraph())
        graph->updateAll(); // the page's figure follows the graph's needUpdate
    else
        graphChanged();
    emit needUpdate();
}

void KwFigStat::paintGraph(QPainter *painter) const
{
    painter->save();
    m_view.draw(painter, graphRect(), styleRecord()->renderFlag());
    painter->restore();
}

void KwFigStat::collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points, int)
{
    const double scale = controlPoints().usableScale();
    const QPointF at(int(int(p.x) / scale), int(int(p.y) / scale));
    SnapAnnotation scratch;
    m_view.attachAnnotation(&scratch, at);
    if (scratch.anchorKind <= 0)
        return;
    GADAttractedPoint point;
    point.setFigure1(this);
    point.copyKindEntry(8);
    point.setSnapPosition(KwVector(scratch.screen.x() * scale, scratch.screen.y() * scale));
    point.setRawPosition(p);
    point.editDependency().setLevel(KwLL_ONFIGURE);
    point.editDependency().setParentID1(int(uniqueId()));
    point.editDependency().editParameter().setParameterstring(scratch.pointText);
    points.append(point);
}

KwVector KwFigStat::pointAtParameter(KwParameter parameter) const
{
    KwPointOfInterest point;
    if (!readPointOfInterestText(parameter.parameterstring(), point))
        return KwFigNoRotateRectBase::pointAtParameter(parameter);
    const KwPointOfInterest now = m_view.pointOfInterest(point);
    const double scale = controlPoints().usableScale();
    return KwVector(now.screenPoint.x() * scale, now.screenPoint.y() * scale);
}

int KwFigStat::editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int, bool)
{
    m_Page = dynamic_cast<KwGraphicBase *>(page);
    // The program's window (the page's) reports its undo and redo steps.
    QWidget *window = parent ? parent->window() : nullptr;
    m_Caller = window;
    if (window && window->metaObject()->indexOfSignal("undoRedoCalled()") >= 0)
        connect(window, SIGNAL(undoRedoCalled()), this, SLOT(historyStepped()), Qt::UniqueConnection);
    openWindow(undoStack);
    return 0;
}

void KwFigStat::historyStepped()
{
    refreshWindow();
    statData().options().setChanged(true);
    layOutGraph();
    if (KwStatWidget *graph = editorGraph())
        graph->updateAll();
    else
        emit needUpdate();
}

void KwFigStat::replayHistory(bool redo)
{
    KwStatWidget *graph = editorGraph();
    if (!graph)
        return;
    // The page replays the step on its own stack (the graph's) with what it does after one.
    KwGraphicBase *replaying = m_Page && m_Page->undoStack() == graph->undoStack()
            ? static_cast<KwGraphicBase *>(m_Page)
            : graph;
    if (redo)
        replaying->redo();
    else
        replaying->undo();
    QWidget *window = m_Caller;
    if (window && window->metaObject()->indexOfSignal("undoRedoCalled()") >= 0)
        QMetaObject::invokeMethod(window, "undoRedoCalled");
    else
        historyStepped();
}

QString KwFigStat::shortTemplate() const
{
    return tr("Statistical Graph");
}

QString KwFigStat::infoTemplate() const
{
    return tr("");
}

void registerStatFigures()
{
    // Its properties are the statistics window, run by the figure itself.
    static const KwFigureKind kinds[] = {
        {KwFigureType::StatGraph, "KwFigStat", [](int type) -> KwFigure * {
             auto *stat = new KwFigStat;
             stat->setType(type);
             return stat;
         },
         KwFigureKind::Plain, 0, &ownPropertiesDialog,
         {"toolStatGraph", KW_TOOL_TEXT("Statistics Graph"), nullptr, KwToolGroup::Graph}},
    };
    GADFactory::registerKinds(kinds);
}
