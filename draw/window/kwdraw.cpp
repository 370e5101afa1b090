// The drawing window: construction, the collection and its wiring, page changes and the
// frame hooks. Actions and tool bars are in kwdraw_actions.cpp, the tool slots in
// kwdraw_tools.cpp, the commands in kwdraw_commands.cpp.
#include "draw/window/kwdraw.h"

#include "draw/page/kwdrawpage.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwtextfigurerelay.h"
#include "draw/dialogs/kwgriddotproperties.h"
#include "draw/preferences/kwdrawpreferencetree.h"
#include "draw/window/kwdrawinterview.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/instruments/kwfiggriddot.h"
#include "figurestext/kwtextfigures.h"

#include "stats/generate/kwsdatagenerate.h"
#include "graph/overlaydialogs/kwoverlaydialogs.h"
#include "stats/pages/kwsstatgraphdialogs.h"

#include "text/annotation/kwgraphannotations.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"

#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/mainwindow/kwscrollarea.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/properties/kwtreeproperties.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWizard>

KwDraw::KwDraw(QWidget *parent, Qt::WindowFlags flags)
    : KwMainWindow(parent, flags, true, KwProductIdentity::drawing())
{
    // The generated form of the window.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwDrawClass"));
    resize(994, 695);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setGeometry(QRect(0, 0, 994, 21));
    setMenuBar(bar);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    setStatusBar(status);
    setWindowTitle(QCoreApplication::translate("KwDrawClass", "KwDraw6"));

    setWindowTitle(tr("Kw Draw Cloud"));
    currentDpi = 96;
    currentDpi = logicalDpiX();

    m_interviewDefaults = std::make_unique<KwDrawInterviewDefaults>();
    m_wizard = new QWizard(this);
    connect(m_wizard, &QWizard::finished, this, &KwDraw::interviewComplete);
}

KwDraw::~KwDraw() = default;

int KwDraw::scaled(int size) const
{
    return int(size * double(currentDpi) / 96.0);
}

KwDrawPageCollection *KwDraw::drawCollection() const
{
    return qobject_cast<KwDrawPageCollection *>(m_collection);
}

KwDrawPage *KwDraw::currentDrawing() const
{
    KwDrawPageCollection *collection = drawCollection();
    return collection ? collection->currentDrawing() : nullptr;
}

void KwDraw::createGraphics()
{
    if (m_collection)
        return;
    auto *collection = new KwDrawCollection(this);
    m_collection = collection;
    // The kinds of the text boxes and annotation figures, once per run.
    GADFactory::registerFamiliesOnce(&registerTextFigures);
    // The annotations graphs keep and hand to the drawing.
    installGraphAnnotations();
    KwFigGridDot::setPropertiesDialog(&KwGridDotProperties::run);
    // The statistics table's column formula and data generator dialogs.
    installDataGeneratorDialogs();
    // The properties dialogs of the graph overlays.
    installOverlayDialogs();
    // The statistics graph's type chooser, options dialog and title dialog.
    installStatGraphDialogs();
    collection->setAnnotationRelay(std::make_unique<KwTextFigureRelay>());

    connect(collection, &KwDrawPageCollection::toolChanged, this, &KwDraw::updateTool);
    connect(collection, &KwDrawPageCollection::transientPropertiesChanged, this,
            &KwDraw::updateTransientToolbars);
    connect(collection, QOverload<>::of(&KwDrawPageCollection::selectionChanged), this,
            &KwDraw::enableButtons);
    connect(collection, &KwGraphicCollection::updateSelection, this, &KwDraw::enableButtons);
    connect(collection, &KwDrawPageCollection::hideAnnotationToolbar, this,
            &KwDraw::hideAnnotationToolbar);
    connect(collection, &KwDrawPageCollection::showAnnotationToolbar, this,
            &KwDraw::showAnnotationToolbar);
    connect(collection, &KwDrawPageCollection::hideTextEditor, this, &KwDraw::hideTextEditor);
    connect(collection, &KwDrawPageCollection::showTextEditor, this, &KwDraw::showTextEditor);
    connect(collection, &KwDrawPageCollection::hideGraphEditor, this, &KwDraw::hideGraphEditor);
    connect(collection, &KwDrawPageCollection::showGraphEditor, this, &KwDraw::showGraphEditor);
    connect(collection, &KwDrawPageCollection::incZoom, this, &KwDraw::incZoom);
    connect(collection, &KwDrawPageCollection::decZoom, this, &KwDraw::decZoom);
    connect(collection, &KwDrawPageCollection::changeCursor, this, &KwDraw::changeCursor);

    KwDrawSettings::readFromSettings();

    // The one background job of the window: joined before the galleries are first used
    // (tool3DObject) and when the collection goes.
    collection->start3DGalleryLoad();
}

void KwDraw::addDrawing(KwGraphicBase *page)
{
    if (!page || !m_collection)
        return;
    const QRect kept = geometry();
    // The page that was current remembers the window as the user left it (the return
    // from an office program restores that size): the size kept when the page became
    // current, the form's own before the settings restored the window, would shrink it.
    if (KwGraphicBase *old = m_collection->currentGraphic())
        old->setRememberedRect(kept);
    m_collection->addGraphic(page);
    if (KwGraphicBase *current = m_collection->currentGraphic()) {
        current->setRememberedIndex(m_collection->currentIndex());
        current->setRememberedRect(kept);
        current->setGeometry(kept);
    }
    connect(page, &KwGraphicBase::needUpdate, m_collection, QOverload<>::of(&QWidget::update),
            Qt::UniqueConnection);
    if (m_filmStrip) {
        connect(page, &KwGraphicBase::needUpdate, m_filmStrip, QOverload<>::of(&QWidget::update),
                Qt::UniqueConnection);
        m_filmStrip->addGraphic(page);
        m_filmStrip->selectGraphic(page);
    }
    if (auto *drawing = qobject_cast<KwDrawPage *>(page)) {
        connect(drawing, &KwDrawPage::showStatus, this, &KwDraw::showStatus, Qt::UniqueConnection);
        connect(statusBar(), &QStatusBar::messageChanged, drawing, &KwDrawPage::statusBarChange,
                Qt::UniqueConnection);
    }
    m_collection->changeSelection(page);
    if (m_collection->count() > 1)
        showFilmStrip();
    m_collection->update();
    updateTransientToolbars();
    updateZoomCombo();
    updateManageToolBar();
    documentChanged();
}

void KwDraw::changeSelection(KwGraphicBase *page)
{
    if (page && m_collection) {
        const QRect kept = geometry();
        if (KwGraphicBase *old = m_collection->currentGraphic())
            old->setRememberedRect(kept);
        m_collection->changeSelection(page);
        // The window keeps the size the user gave it: a page of a drawing has no window
        // size of its own (one remembered from before the user's last resize, or from
        // before the document's geometry was restored, would shrink the window).
        if (KwGraphicBase *current = m_collection->currentGraphic()) {
            current->setRememberedIndex(m_collection->currentIndex());
            if (KwDrawPage *drawing = currentDrawing())
                drawing->setTool(drawing->tool());
        }
    }
    documentChanged();
}

void KwDraw::checkClipboardForGraphic()
{
    KwMainWindow::checkClipboardForGraphic();
    if (m_annotationToolbar)
        m_annotationToolbar->hide();
    if (m_textEditorToolbar)
        m_textEditorToolbar->hide();
    if (m_filmStripWasVisible)
        showFilmStrip();
    // The graph editor stays beside a graph that is still the one selected; a graphic
    // taken from the clipboard replaced the page, and its selection with it.
    if (auto *collection = qobject_cast<KwDrawCollection *>(m_collection))
        collection->followGraphSelection();
    else if (m_graphEditorToolbar)
        m_graphEditorToolbar->hide();
}

void KwDraw::updateManageToolBar()
{
    if (!m_manageToolBar)
        return;
    m_manageToolBar->clear();
    const bool normal = m_mode == Normal;
    const int *items = normal ? KwDrawActionTable::manageNormal : KwDrawActionTable::manageObject;
    const int count = normal ? KwDrawActionTable::manageNormalCount
                             : KwDrawActionTable::manageObjectCount;
    for (int i = 0; i < count; ++i) {
        if (items[i] == -1)
            m_manageToolBar->addSeparator();
        else if (items[i] >= 0)
            m_manageToolBar->addAction(action(StandardAction(items[i])));
        // -2: the connection icon follows the connection target, which the office
        // connection sets; without it the icon stays as made.
    }
    if (normal && action(OpenConnectedFolder))
        action(OpenConnectedFolder)->setEnabled(m_connectionTarget != 0);
}

void KwDraw::toolsPreferences()
{
    suspendFocusIn();
    KwDrawPreferenceTree dialog(m_collection, m_collection ? m_collection->currentGraphic() : nullptr,
                                QSettings().fileName(), this);
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    if (KwDrawPage *page = currentDrawing()) {
        page->applyToGraphFigures(dialog.graphOptions());
        page->applyToStatFigures(dialog.statOptions());
    }
}

void KwDraw::actionsCreated()
{
}

void KwDraw::focusReturnedHook()
{
}

void KwDraw::editGraphic()
{
}

void KwDraw::cleanUp()
{
}

void KwDraw::editSelection(KwGraphicBase *)
{
    suspendFocusIn();
    m_modified = true;
    if (m_autoSave)
        fileSave();
}

void KwDraw::newGraphic()
{
    if (m_collection)
        addDrawing(m_collection->createGraphic(ownerName(), cloudUserName()));
}

void KwDraw::closeEvent(QCloseEvent *event)
{
    closeAfterQuestion(event, m_wizard);
}

void KwDraw::fileOpen()
{
    fileOpenAfterQuestion();
}

void KwDraw::openRecentFile()
{
    openRecentFileAfterQuestion();
}

void KwDraw::fileNew()
{
    if (!saveChangesFirst())
        return;
    KwMainWindow::fileNew();
    suspendFocusIn();
    if (QAction *select = actionForTool(KwFigureType::Select))
        select->setChecked(true);
}

