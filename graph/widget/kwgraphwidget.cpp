// The graph widget's life and its graphic base's operations: the scene it owns and shows,
// the host answers the scene asks of the window, paint and thumbnails.
#include "graph/widget/kwgraphwidget.h"

#include "graph/controller/kwg5uiinterface.h"
#include "graph/kwgraphlog.h"
#include "graph/scene/kwgraphscene.h"

#include <QtCore/QDebug>
#include <QtGui/QPainter>
#include <QtGui/QPalette>

// What the scene asks of the window: its undo stack, page and screen, and itself as the
// parent of the overlay dialogs while it is shown.
class KwGraphWidget::Host : public KwGraphSceneHost
{
public:
    // Only the pointer is stored, so the host can be made while the widget's constructor is still
    // running; each answer is looked up when the scene asks.
    explicit Host(KwGraphWidget *widget) : m_widget(widget) {}
    KwUndoStack *sceneUndoStack() const override { return m_widget->undoStack(); }
    QRect scenePage() override { return m_widget->pageRectangle(); }
    int sceneDpi() const override { return m_widget->logicalDpiX(); }
    QWidget *sceneDialogParent() const override { return m_widget->isVisible() ? m_widget : nullptr; }

private:
    KwGraphWidget *m_widget;
};

// The scene is made before the host because the members are declared in that order, and it gets
// the host's raw pointer only in the body. From then on the host must outlive the scene.
KwGraphWidget::KwGraphWidget(KwConstantSet *set, bool undoable, bool withAnnotations, QWidget *parent)
    : KwGraphicBase(parent), m_scene(std::make_unique<KwGraphScene>(set, withAnnotations)),
      m_host(std::make_unique<Host>(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwGraph5Widget"));
    resize(861, 879);
    setWindowTitle(tr("KwGraph5Widget"));
    // The stack is made before the scene gets its host, so the scene's first question about it
    // already finds the final answer.
    if (undoable)
        createUndoStack();
    // With this policy Qt sends no context menu event and delivers the right button's press and
    // release to the widget, where mouseReleaseEvent asks the controller for its menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setRecordName(QStringLiteral("KwGraphWidget"));
    m_scene->setHost(m_host.get());
    // Hands over the resolution the base holds at this point; later values reach the scene through
    // the setResolution override.
    m_scene->setResolution(resolution());

    // Without tracking Qt sends move events only while a button is held, and the controller would
    // not see the mouse hover.
    setMouseTracking(true);
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(Qt::white));
    setPalette(p);
    // Qt fills a child widget with its Window brush only when this is on, so the white set above
    // depends on it.
    setAutoFillBackground(true);

    KwGraphScene *scene = m_scene.get();
    connect(scene, &KwGraphScene::changed, this, &KwGraphicBase::updateAll);
    // This signal only schedules a repaint through the plain QWidget::update, while changed goes
    // through the base's updateAll.
    connect(scene, &KwGraphScene::repaintNeeded, this, [this] { QWidget::update(); });
    connect(scene, &KwGraphScene::needUpdate, this, &KwGraphicBase::needUpdate);
    connect(scene, &KwGraphScene::modifiedChanged, this, &KwGraphicBase::setModified);
    connect(scene, &KwGraphScene::movingFocus, this, &KwGraphicBase::movingFocus);
    connect(scene, &KwGraphScene::constantFound, this, &KwGraphWidget::constantFound);
    connect(scene, &KwGraphScene::editedFunction, this, &KwGraphWidget::editedFunction);
    connect(scene, &KwGraphScene::updateConstantController, this, &KwGraphWidget::updateConstantController);
    connect(scene, &KwGraphScene::updateControllerToolbar, this, &KwGraphWidget::updateControllerToolbar);
    // The empty qOverload picks the form of SetAllChange that takes no arguments.
    connect(this, &KwGraphicBase::stateChanged, scene, qOverload<>(&KwGraphScene::SetAllChange));
}

// Left to the compiler, members are destroyed in reverse order of declaration: m_host would go
// before m_scene, which still holds its pointer.
KwGraphWidget::~KwGraphWidget()
{
    // The scene goes first: its controller and model ask the host nothing more.
    m_scene.reset();
}

KwGraphWidget &KwGraphWidget::assign(const KwGraphWidget &other)
{
    // Assigning a graph to itself does nothing. Otherwise only the scene's content is taken over;
    // this function leaves the undo stack and identity alone.
    if (this != &other)
        m_scene->assign(*other.m_scene);
    return *this;
}

QString KwGraphWidget::caption() const
{
    if (m_scene->functions().isEmpty())
        return QStringLiteral("Empty");
    return m_scene->functions().first().options().entered();
}

void KwGraphWidget::setViewScale(double scale)
{
    KwGraphicBase::setViewScale(scale);
    m_scene->setViewScale(scale);
}

void KwGraphWidget::setResolution(double resolution)
{
    KwGraphicBase::setResolution(resolution);
    // The value is read back from the base, so the scene follows what the base kept. The parameter
    // hides the method of the same name, hence the this.
    m_scene->setResolution(this->resolution());
}

void KwGraphWidget::preparePaint(QPainter *painter, const QRect &page)
{
    m_scene->preparePaint(painter, page, false);
}

// The page is ignored because preparePaint already laid the scene out for it; that call must come
// first, with the same painter.
void KwGraphWidget::paintPage(QPainter *painter, const QRect &) const
{
    m_scene->paintPrepared(painter);
}

void KwGraphWidget::selectAll()
{
    if (KwG5UiInterface *controller = m_scene->controller())
        controller->selectAll(m_scene.get());
}

// The scene stays in rendering mode until endRender, so the two calls must be paired.
void KwGraphWidget::prepareRender(int)
{
    m_scene->setRendering(true);
}

void KwGraphWidget::endRender()
{
    m_scene->setRendering(false);
}

void KwGraphWidget::editGraph(int)
{
    qCDebug(kwGraphLog) << "Edit graphic ID =" << id();
    if (undoStack() && m_scene->controller())
        m_scene->controller()->editGraph(m_scene.get(), undoStack());
}
