#include "figures/statgraph/kwfigstat.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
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
    : m_StatData(styleRecord())
    , m_Widget(std::make_unique<KwStatWidget>(false, false, 1.0, 0))
{
    m_CP.resize(4);
    m_ControlPoints = 4;
    m_Type = statFigureType;
    m_Name = QStringLiteral("Statistics Graph");
    m_Kind = QStringLiteral("Statistics Graph");
    m_NoShapeCandidate = true;
    setClassName(QStringLiteral("KwFigStat"));
    m_Widget->setStatData(&m_StatData->m_Stat);
    // What the window changes in the graph moves the points hung on it, then repaints the
    // page.
    connect(m_Widget.get(), &KwGraphicBase::needUpdate, this, &KwFigStat::graphChanged);
    connect(m_Widget.get(), &KwGraphicBase::needUpdate, this, &KwFigure::needUpdate);
}

KwFigStat::~KwFigStat()
{
    // The graph sits in the window's graph pane while the window lives: it is taken out
    // first, so that the window's deletion leaves it, and the window's tables go before
    // the data they show.
    if (m_Widget)
        m_Widget->setParent(nullptr);
    m_Dialog.reset();
    m_Widget.reset();
}

void KwFigStat::assign(const KwFigStat &other)
{
    copyFrom(&other);
    m_StatData->m_Stat.options().changed = true;
}

QRect KwFigStat::graphRect() const
{
    if (m_CP.size() < 4)
        return QRect();
    QPointF low = KwFamily::displayPoint(m_CP, 0);
    QPointF high = low;
    for (int i = 1; i < 4; ++i) {
        const QPointF p = KwFamily::displayPoint(m_CP, i);
        low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    }
    return QRect(QPoint(int(low.x()), int(low.y())), QPoint(int(high.x()), int(high.y())));
}

void KwFigStat::drawLine(QPainter *painter, const KwPen &pen, const QBrush &, const KwFigurePage *) const
{
    if (!painter || m_CP.size() < 4)
        return;
    auto outline = [&]() {
        QPolygonF frame;
        for (int i : {0, 1, 2, 3, 0})
            frame << KwFamily::displayPoint(m_CP, i);
        painter->save();
        painter->setPen(pen.pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(frame);
        painter->restore();
    };
    switch (m_DrawMode) {
    case 0:
        painter->save();
        m_Widget->drawGraph(painter, graphRect(), m_StatData->m_RenderFlag, &m_pageRegions);
        painter->restore();
        break;
    case 1:
        outline();
        break;
    case 3:
        outline();
        m_Widget->layoutOnly = true;
        painter->save();
        m_Widget->drawGraph(painter, graphRect(), m_StatData->m_RenderFlag, &m_pageRegions);
        painter->restore();
        m_Widget->layoutOnly = false;
        break;
    default:
        break;
    }
}

void KwFigStat::UpdateGeometryInfo()
{
    KwFigNoRotateRectBase::UpdateGeometryInfo();
    layOutGraph();
}

void KwFigStat::layOutGraph()
{
    if (m_CP.size() < 4)
        return;
    // Laid out for the frame as the page's paint lays it out, on a device of the screen's
    // resolution that keeps no ink: the points of interest the dependents hang on are
    // found in this layout.
    QImage device = KwFamily::measuringDevice();
    QPainter painter(&device);
    m_Widget->layoutOnly = true;
    m_Widget->drawGraph(&painter, graphRect(), m_StatData->m_RenderFlag, &m_pageRegions);
    m_Widget->layoutOnly = false;
}

void KwFigStat::graphChanged()
{
    layOutGraph();
    updateDependents(0);
}

void KwFigStat::collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points, int)
{
    const double scale = m_CP.usableScale();
    const QPointF at(int(int(p.x) / scale), int(int(p.y) / scale));
    SnapAnnotation scratch;
    m_Widget->attachAnnotation(&scratch, at);
    if (scratch.anchorKind <= 0)
        return;
    GADAttractedPoint point;
    point.figure1 = this;
    point.copyKindEntry(8);
    point.snapPosition = KwVector(scratch.screen.x() * scale, scratch.screen.y() * scale);
    point.rawPosition = p;
    point.dependency.m_Level = KwLL_ONFIGURE;
    point.dependency.m_ParentID1 = int(m_UniqueID);
    point.dependency.m_Parameter.parameterstring = scratch.pointText;
    points.append(point);
}

KwVector KwFigStat::pointAtParameter(KwParameter parameter) const
{
    KwPointOfInterest point;
    if (!readPointOfInterestText(parameter.parameterstring, point))
        return KwFigNoRotateRectBase::pointAtParameter(parameter);
    const KwPointOfInterest now = m_Widget->pointOfInterest(point);
    const double scale = m_CP.usableScale();
    return KwVector(now.screenPoint.x() * scale, now.screenPoint.y() * scale);
}

int KwFigStat::editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int, bool)
{
    m_Page = dynamic_cast<KwGraphicBase *>(page);
    m_Widget->useUndoStack(undoStack);
    // The program's window (the page's) reports its undo and redo steps.
    QWidget *window = parent ? parent->window() : nullptr;
    m_Caller = window;
    if (window && window->metaObject()->indexOfSignal("undoRedoCalled()") >= 0)
        connect(window, SIGNAL(undoRedoCalled()), this, SLOT(historyStepped()), Qt::UniqueConnection);
    openWindow();
    return 0;
}

void KwFigStat::historyStepped()
{
    refreshWindow();
    m_StatData->m_Stat.options().changed = true;
    m_Widget->updateAll();
}

void KwFigStat::replayHistory(bool redo)
{
    // The page replays the step on its own stack (the graph's) with what it does after one.
    KwGraphicBase *replaying = m_Page && m_Page->undoStack() == m_Widget->undoStack()
            ? static_cast<KwGraphicBase *>(m_Page)
            : m_Widget.get();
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
    GADFactory::registerMaker(QStringLiteral("KwFigStat"), [](int type) -> KwFigure * {
        auto *stat = new KwFigStat;
        stat->m_Type = type;
        return stat;
    });
}
