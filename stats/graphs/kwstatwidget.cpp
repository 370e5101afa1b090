#include "stats/graphs/kwstatwidget.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwgraphdigest.h"
#include "stats/graphs/kwlayoutdevice.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwstatgraphpicture.h"
#include "stats/graphs/kwsuimanager.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

KwStatAnnotation::~KwStatAnnotation() = default;

KwStatWidget::KwStatWidget(bool undoable, bool ownData, double, int)
    : KwGraphicBase(nullptr)
    , ownsData(ownData)
{
    if (undoable)
        createUndoStack();
    m_uiManager = std::make_unique<KwSUiManager>();
    m_picture = std::make_unique<KwStatGraphPicture>();
    m_preparation = std::make_unique<KwSGraphPreparation>();
    if (ownData)
        data = new KwStatData3;
    followData();
    setPageFollowsWidget(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setMouseTracking(true);
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(Qt::white));
    setPalette(p);
    setAutoFillBackground(true);
    setRecordName(QStringLiteral("KwStatWidget"));
}

KwStatWidget::~KwStatWidget()
{
    graphKind.reset();
    m_uiManager.reset();
    if (ownsData)
        delete data;
}

void KwStatWidget::setStatData(KwStatData3 *statData)
{
    if (!ownsData)
        data = statData;
    if (graphKind)
        graphKind->setData(statData);
    followData();
}

void KwStatWidget::followData()
{
    disconnect(m_refreshed);
    m_refreshed = QMetaObject::Connection();
    if (data)
        m_refreshed = connect(data, &KwStatData3::refreshed, this, [this] { m_preparation->prepare(data); });
}

KwPointOfInterest KwStatWidget::pointOfInterest(const KwPointOfInterest &point) const
{
    return graphKind ? graphKind->pointOfInterest(point) : point;
}

KwVector KwStatWidget::toWorld(const QPointF &widgetPoint) const
{
    return graphKind ? graphKind->toWorld(widgetPoint) : KwVector(0.0, 0.0);
}

bool KwStatWidget::attachAnnotation(KwStatAnnotation *annotation, const QPointF &widgetPoint)
{
    if (!graphKind || !annotation)
        return true;
    const KwVector world = graphKind->toWorld(widgetPoint);
    if (!graphKind->containsPoint(world.x, world.y))
        return true;
    const KwVector snapped = graphKind->snapToGrid(world.x, world.y, 1);
    KwPointOfInterest point;
    point.type = 13;
    point.position = snapped;
    const KwVector screen = graphKind->toScreen(snapped.x, snapped.y);
    point.screenPoint = QPointF(screen.x, screen.y);
    annotation->clear(true);
    annotation->setPointText(pointOfInterestText(point));
    annotation->addReplacement(QStringLiteral("$point"),
                               pointOfInterestCoordinates(point, annotation->decimals()));
    annotation->setPlainText(tr("Point on Plane") + QStringLiteral(" $point"));
    annotation->setAnchorKind(13, -1);
    annotation->setAnchor(snapped, point.screenPoint, 0, true);
    return true;
}

void KwStatWidget::refreshData()
{
    if (!data)
        return;
    data->refreshColumnTypes();
    data->options().changed = true;
    data->refreshStatistics();
}

void KwStatWidget::drawGraph(QPainter *painter, const QRect &rect, bool unscaleFonts)
{
    drawGraph(painter, rect, unscaleFonts, &hitRegions);
}

void KwStatWidget::drawGraph(QPainter *painter, const QRect &rect, bool unscaleFonts, KwHitRegionSet *regions)
{
    if (!data || !painter)
        return;
    // Every cell's state is read while drawing: the selection once, not for each.
    const KwStatData3::SelectionSnapshot selection(*data);
    const QRect area = rect.normalized();
    setPageRect(area);
    KwOptionStat3 &o = data->options();
    o.Plane.sizeFactor = o.drawingScale;
    const int type = o.firstCompleteDataSet().GraphType;
    if (type != graphKindType) {
        graphKind.reset();
        graphKindType = type;
    }
    if (!graphKind) {
        graphKind = createStatGraphKind(type);
        if (!graphKind) {
            painter->drawText(10, 50, QStringLiteral("Graph Type Not Implemented"));
            layoutOnly = false;
            return;
        }
    }
    graphKind->setData(data);
    graphKind->setPreparation(m_preparation.get());
    if (layoutOnly) {
        // Laid out as on the painter's device, with its transform and font, onto a
        // device that keeps no ink: title, legend and axes find their places (and the
        // click regions) and nothing reaches the painter.
        m_picture->clear();
        KwLayoutDevice device(painter->device());
        QPainter measuring(&device);
        measuring.setTransform(painter->transform());
        measuring.setFont(painter->font());
        measuring.setRenderHints(painter->renderHints());
        graphKind->draw(&measuring, area, regions, true, unscaleFonts);
    } else {
        // A repaint of unchanged data on an unchanged device is a copy of the last picture.
        KwGraphDigest key;
        key.word(KwStatGraphPicture::dataKey(*data));
        key.value(type);
        key.value(unscaleFonts);
        m_picture->paint(
                painter, area, key.h, regions,
                [&](QPainter *p, KwStatGraphPicture::Target target) {
                    using Target = KwStatGraphPicture::Target;
                    using Canvas = KwStatGraphBase::Canvas;
                    graphKind->setCanvas(target == Target::KeptPicture ? Canvas::Kept
                                                 : target == Target::NewPicture ? Canvas::Picture
                                                                                : Canvas::Direct);
                    graphKind->draw(p, area, regions, false, unscaleFonts);
                    graphKind->setCanvas(KwStatGraphBase::Canvas::Direct);
                },
                graphKind->updatesKeptCanvas());
    }
    m_uiManager->setContext(data, this, undoStack());
    m_uiManager->paintOverlay(painter);
    layoutOnly = false;
}

void KwStatWidget::drawPage(QPainter *painter, const QRect &rect, bool unscaleFonts)
{
    drawGraph(painter, rect.adjusted(20, 20, -20, -20), unscaleFonts);
}

void KwStatWidget::drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                             int height)
{
    if (!painter)
        return;
    const QRect kept = pageRectangle();
    painter->resetTransform();
    painter->setBrush(background);
    painter->setPen(background);
    painter->drawRect(x, y, width, height);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawImage(QRect(x, y, width, height), thumbnail(width, height));
    setPageRect(kept);
}

void KwStatWidget::paintPage(QPainter *painter, const QRect &page)
{
    drawPage(painter, page, false);
}

void KwStatWidget::selectAll()
{
}

void KwStatWidget::prepareRender(int)
{
}

void KwStatWidget::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeRect(QStringLiteral("appRect"), &appRect, mode);
    if (!data)
        return;
    if (KwRecord::isReadMode(mode)) {
        QString text;
        record.exchangeString(QStringLiteral("m_Data"), &text, mode);
        if (!text.isEmpty())
            data->fromRecordText(text);
    } else {
        QString text = data->toRecordText(mode == KwRecord::RegisterKeys ? KwRecord::WriteCompact : mode);
        record.exchangeString(QStringLiteral("m_Data"), &text, mode);
    }
}

void KwStatWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (undoStack() && event->button() == Qt::LeftButton && m_uiManager->mousePress(event, this)) {
        event->accept();
        setModified(true);
        updateAll();
    }
}

void KwStatWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_uiManager->mouseMove(event, this, undoStack())) {
        event->accept();
        update();
        emit needUpdate();
    }
}

void KwStatWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!undoStack())
        return;
    bool handled = false;
    if (event->button() == Qt::RightButton)
        handled = m_uiManager->editAt(event, this, undoStack());
    else if (event->button() == Qt::LeftButton)
        handled = m_uiManager->mouseRelease(event, this, undoStack());
    if (handled) {
        event->accept();
        setModified(true);
        updateAll();
    }
}

void KwStatWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (undoStack() && event->button() == Qt::LeftButton
        && m_uiManager->editAt(event, this, undoStack())) {
        event->accept();
        setModified(true);
        updateAll();
    }
}

QString pointOfInterestText(const KwPointOfInterest &point)
{
    KwRecord record(QStringLiteral("POI4"));
    KwPointOfInterest p = point;
    record.exchangeDouble(QStringLiteral("px"), &p.position.x, KwRecord::WriteCompact);
    record.exchangeDouble(QStringLiteral("py"), &p.position.y, KwRecord::WriteCompact);
    record.exchangeInt(QStringLiteral("type"), &p.type, KwRecord::WriteCompact);
    record.exchangeInt(QStringLiteral("fn"), &p.fn, KwRecord::WriteCompact);
    record.exchangeInt(QStringLiteral("fn2"), &p.fn2, KwRecord::WriteCompact);
    record.exchangeInt(QStringLiteral("id"), &p.id, KwRecord::WriteCompact);
    record.exchangeDouble(QStringLiteral("parameter"), &p.parameter, KwRecord::WriteCompact);
    return record.write(KwRecord::WriteVerbose);
}

bool readPointOfInterestText(const QString &text, KwPointOfInterest &point)
{
    if (!text.contains(QStringLiteral("POI4")))
        return false;
    KwRecord record(QStringLiteral("POI4"));
    KwPointOfInterest p = point;
    const auto walk = [&](int mode) {
        record.exchangeDouble(QStringLiteral("px"), &p.position.x, mode);
        record.exchangeDouble(QStringLiteral("py"), &p.position.y, mode);
        record.exchangeInt(QStringLiteral("type"), &p.type, mode);
        record.exchangeInt(QStringLiteral("fn"), &p.fn, mode);
        record.exchangeInt(QStringLiteral("fn2"), &p.fn2, mode);
        record.exchangeInt(QStringLiteral("id"), &p.id, mode);
        record.exchangeDouble(QStringLiteral("parameter"), &p.parameter, mode);
    };
    walk(KwRecord::RegisterKeys);
    record.parse(text, true);
    walk(KwRecord::Read);
    point = p;
    return true;
}

QString pointOfInterestCoordinates(const KwPointOfInterest &point, int decimals)
{
    // Negative values show the sign of the graph's own labels.
    return withLongMinusSigns(QStringLiteral("( %1 , %2 )")
            .arg(numberToText(point.position.x, decimals), numberToText(point.position.y, decimals)));
}
