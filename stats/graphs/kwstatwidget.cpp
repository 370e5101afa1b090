/*
 * Keeps a statistics graph's view, click regions and mouse manager in step with one data object. A
 * change runs through prepareGraph, which has the view prepare and then layOutOnScreen measure on
 * an inkless device, so paintEvent has only to draw what was laid out. Mouse events go to the
 * manager; an edit it reports done comes back through updateAll, which starts the same path again.
 * The data pointer is shared by the widget, the manager and the view, so whatever replaces it has
 * to hand it to both and renew the signal connection.
 */
#include "stats/graphs/kwstatwidget.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwlayoutdevice.h"
#include "stats/graphs/kwsuimanager.h"

#include "foundation/record/kwrecord.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

// The undo stack is created first because setContext hands it to the manager. Without ownData,
// m_data is still null here: prepareGraph then returns at once, and the graph stays unprepared
// until setStatData brings data.
KwStatWidget::KwStatWidget(bool undoable, bool ownData, double, int)
    : KwGraphicBase(nullptr)
    , m_ownsData(ownData)
{
    if (undoable)
        createUndoStack();
    m_uiManager = std::make_unique<KwSUiManager>();
    if (ownData)
        m_data = new KwStatData3;
    m_uiManager->setContext(m_data, this, undoStack());
    m_view.setData(m_data);
    followData();
    setPageFollowsWidget(true);
    prepareGraph();
    setContextMenuPolicy(Qt::CustomContextMenu);
    setMouseTracking(true);
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(Qt::white));
    setPalette(p);
    setAutoFillBackground(true);
    setRecordName(QStringLiteral("KwStatWidget"));
}

// The view and the manager let go of the data before it is deleted, as both were given the
// pointer. Data that was handed in is left to its owner.
KwStatWidget::~KwStatWidget()
{
    m_view.setData(nullptr);
    m_uiManager.reset();
    if (m_ownsData)
        delete m_data;
}

// With owned data the argument is ignored, and the rest binds the widget's own data again.
// followData has to come after the view's setData, since Qt calls slots in the order they were
// connected.
void KwStatWidget::setStatData(KwStatData3 *statData)
{
    if (!m_ownsData)
        m_data = statData;
    m_uiManager->setContext(m_data, this, undoStack());
    m_view.setData(m_data);
    followData();
    prepareGraph();
}

void KwStatWidget::followData()
{
    // Drops the connection to the earlier data, which may live on and would otherwise still
    // trigger layouts here. Disconnecting an empty connection, as on the first call, does nothing.
    QObject::disconnect(m_refreshed);
    m_refreshed = QMetaObject::Connection();
    // Connected after the view, which prepares on the same signal.
    if (m_data)
        m_refreshed = connect(m_data, &KwStatData3::refreshed, this, &KwStatWidget::layOutOnScreen);
}

KwPointOfInterest KwStatWidget::pointOfInterest(const KwPointOfInterest &point) const
{
    return m_view.pointOfInterest(point);
}

KwVector KwStatWidget::toWorld(const QPointF &widgetPoint) const
{
    return m_view.toWorld(widgetPoint);
}

bool KwStatWidget::attachAnnotation(KwStatAnnotation *annotation, const QPointF &widgetPoint)
{
    return m_view.attachAnnotation(annotation, widgetPoint);
}

void KwStatWidget::refreshData()
{
    m_view.refreshData();
}

void KwStatWidget::prepareGraph()
{
    if (!m_data)
        return;
    m_view.prepare();
    ++m_preparations;
    layOutOnScreen();
}

QRect KwStatWidget::screenArea()
{
    // A page of 640 by 480 at the origin gives an area of 600 by 440 starting at (20, 20).
    return pageRectangle().adjusted(20, 20, -20, -20);
}

void KwStatWidget::layOutOnScreen()
{
    // A graph not on screen is laid out as it is shown; one painted elsewhere only (the
    // figure's pending copy, a picture) is laid out for that painter.
    if (!m_data)
        return;
    // The mouse manager edits through the undo stack the widget has now; the editor may
    // hand it another one after construction.
    m_uiManager->setContext(m_data, this, undoStack());
    if (!isVisible())
        return;
    {
        // A painter set as paintEvent sets its own, on a device that measures as the
        // widget and keeps no ink.
        KwLayoutDevice device(this);
        // Scale, font, render hint, brush and pen must match those in paintEvent, because the
        // painter is what isLaidOutFor judges the kept layout by. The painter is declared after
        // the device, so it ends before the device goes away.
        QPainter measuring(&device);
        measuring.setFont(font());
        measuring.setRenderHint(QPainter::Antialiasing, true);
        measuring.scale(viewScale(), viewScale());
        measuring.setBrush(Qt::white);
        measuring.setPen(Qt::white);
        const QRect area = screenArea();
        if (!m_view.isLaidOutFor(&measuring, area, false))
            m_view.layOut(&measuring, area, false);
    }
    // What the screen shows after the change, painted or not yet: a click in between
    // finds what it is pointed at.
    m_hitRegions = m_view.regions();
}

void KwStatWidget::setViewScale(double scale)
{
    // The base class runs first so that the layout reads the new scale through viewScale().
    KwGraphicBase::setViewScale(scale);
    layOutOnScreen();
}

void KwStatWidget::showEvent(QShowEvent *event)
{
    KwGraphicBase::showEvent(event);
    layOutOnScreen();
}

void KwStatWidget::resizeEvent(QResizeEvent *event)
{
    KwGraphicBase::resizeEvent(event);
    layOutOnScreen();
}

void KwStatWidget::changeEvent(QEvent *event)
{
    KwGraphicBase::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutOnScreen();
}

void KwStatWidget::updateAll()
{
    // Preparing comes before the base class call, so the repaint finds the graph already laid out
    // for the changed data.
    prepareGraph();
    KwGraphicBase::updateAll();
}

void KwStatWidget::drawGraph(QPainter *painter, const QRect &rect, bool unscaleFonts) const
{
    if (!m_data || !painter)
        return;
    m_view.draw(painter, rect, unscaleFonts);
    // The manager's overlay goes on top of the graph, and is left out while no kind has been
    // chosen.
    if (m_view.kind())
        m_uiManager->paintOverlay(painter);
}

void KwStatWidget::layOutGraph(QPainter *painter, const QRect &rect, bool unscaleFonts)
{
    if (!m_data || !painter)
        return;
    // The page rectangle becomes rect itself, with no 20 unit margin, and is not put back
    // afterwards.
    setPageRect(rect.normalized());
    m_uiManager->setContext(m_data, this, undoStack());
    if (!m_view.isLaidOutFor(painter, rect, unscaleFonts))
        m_view.layOut(painter, rect, unscaleFonts);
    m_hitRegions = m_view.regions();
}

void KwStatWidget::drawPage(QPainter *painter, const QRect &rect, bool unscaleFonts) const
{
    drawGraph(painter, rect.adjusted(20, 20, -20, -20), unscaleFonts);
}

void KwStatWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(viewScale(), viewScale());
    const QRect page = pageRectangle();
    painter.setBrush(Qt::white);
    painter.setPen(Qt::white);
    painter.drawRect(page);
    drawGraph(&painter, screenArea(), false);
}

void KwStatWidget::drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                             int height)
{
    if (!painter)
        return;
    // The page rectangle is saved and put back at the end, so a change made to it while the
    // thumbnail is rendered does not outlast the call. The painter's transform, brush, pen and
    // render hint are not restored; x and y count in untransformed coordinates.
    const QRect kept = pageRectangle();
    painter->resetTransform();
    painter->setBrush(background);
    painter->setPen(background);
    painter->drawRect(x, y, width, height);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawImage(QRect(x, y, width, height), thumbnail(width, height));
    setPageRect(kept);
}

void KwStatWidget::paintPage(QPainter *painter, const QRect &page) const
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
    record.exchangeRect(QStringLiteral("appRect"), &m_appRect, mode);
    if (!m_data)
        return;
    // On reading, an empty text leaves the data and the prepared graph as they are. Any other text
    // replaces the data's content, so the graph is prepared again.
    if (KwRecord::isReadMode(mode)) {
        QString text;
        record.exchangeString(QStringLiteral("m_Data"), &text, mode);
        if (!text.isEmpty()) {
            m_data->fromRecordText(text);
            prepareGraph();
        }
    } else {
        // RegisterKeys is no mode for producing the text, so the compact form is written then,
        // while the record itself still gets the mode it was called with.
        QString text = m_data->toRecordText(mode == KwRecord::RegisterKeys ? KwRecord::WriteCompact : mode);
        record.exchangeString(QStringLiteral("m_Data"), &text, mode);
    }
}

void KwStatWidget::mousePressEvent(QMouseEvent *event)
{
    // Accepting at once keeps the event from passing on to the parent widget, even when nothing
    // here handles it.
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
    // Moving only repaints and announces the change; the graph is not prepared again until a
    // press, release or double click reports an edit. The undo stack may be null here, as it is
    // not tested first.
    if (m_uiManager->mouseMove(event, this, undoStack())) {
        event->accept();
        update();
        emit needUpdate();
    }
}

void KwStatWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Without an undo stack nothing can be edited. With one, the right button opens the editor for
    // what lies under the pointer and the left button ends what a press began.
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

