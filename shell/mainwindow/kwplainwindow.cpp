/*
 * Runs the frame with plain pages as its document. New and copied pages both go through addPage,
 * which hands them to the collection and, if there is one, to the film strip, and ties their
 * update signals to both views. Reading accepts only the current document form, and merging reads
 * into a collection of its own before the pages are taken over. createGraphics has to run before
 * pages can be added, and createToolBars before the Manage tool bar can be refilled; until then
 * those methods return without effect.
 */
#include "shell/mainwindow/kwplainwindow.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/mainwindow/kwplaincollection.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/properties/kwtreeproperties.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QToolBar>

namespace {
// The preference tree of the plain window: the general page only.
class PlainPreferences : public KwTreeProperties
{
public:
    PlainPreferences(KwGraphicCollection *collection, QWidget *parent)
        : KwTreeProperties(false, parent)
    {
        setWindowTitle(KwPlainWindow::tr("Preferences"));
        m_page = new KwGeneralPreferencesPage(collection);
        addPage(KwPlainWindow::tr("General"), m_page);
        showPage(m_page);
    }
    void setAsDefault() override {}

private:
    KwGeneralPreferencesPage *m_page = nullptr;
};
} // namespace

KwPlainWindow::KwPlainWindow(const KwProductIdentity &product, bool scrolledPage, QWidget *parent)
    : KwMainWindow(parent, Qt::WindowFlags(), scrolledPage, product)
{
    // The size of a first start; later starts restore the stored geometry.
    resize(1200, 800);
}

void KwPlainWindow::createActions()
{
    createStandardActions();
}

void KwPlainWindow::createToolBars()
{
    createStandardToolBars();
    m_manageToolBar = addToolBar(tr("Manage"));
    // QMainWindow identifies tool bars by object name when it saves and restores their state.
    m_manageToolBar->setObjectName(QStringLiteral("Manage"));
    // Text beside the icon: the stand-in window has few commands and room for their names.
    m_manageToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    updateManageToolBar();
}

void KwPlainWindow::updateManageToolBar()
{
    if (!m_manageToolBar)
        return;
    // The bar is refilled from scratch; clear removes the shared actions without deleting them.
    m_manageToolBar->clear();
    for (StandardAction which : {FileNew, FileOpen, FileSave, NewGraphic, EditUndo, EditRedo})
        m_manageToolBar->addAction(action(which));
    if (QAction *folder = action(OpenConnectedFolder))
        folder->setEnabled(connectionTarget() != NoTarget);
    updateConnectIcon();
}

void KwPlainWindow::createMenus()
{
    createStandardMenus(true, true);
}

void KwPlainWindow::actionsCreated()
{
}

void KwPlainWindow::createGraphics()
{
    m_collection = new KwPlainCollection(this);
}

void KwPlainWindow::focusReturnedHook()
{
}

void KwPlainWindow::addPage(KwGraphicBase *page)
{
    if (!page || !m_collection)
        return;
    m_collection->addGraphic(page);
    // A unique connection, so adding the same page again does not double its updates.
    connect(page, &KwGraphicBase::needUpdate, m_collection, QOverload<>::of(&QWidget::update),
            Qt::UniqueConnection);
    if (m_filmStrip) {
        connect(page, &KwGraphicBase::needUpdate, m_filmStrip, QOverload<>::of(&QWidget::update),
                Qt::UniqueConnection);
        m_filmStrip->addGraphic(page);
        m_filmStrip->selectGraphic(page);
    }
    // The film strip is brought up from the second page on.
    if (m_collection->count() > 1)
        showFilmStrip();
    m_collection->update();
}

void KwPlainWindow::newGraphic()
{
    if (m_collection)
        addPage(m_collection->createGraphic(ownerName(), cloudUserName()));
}

void KwPlainWindow::newCopyGraphic()
{
    if (KwGraphicBase *copy = createCopyOfCurrentGraphic())
        addPage(copy);
}

void KwPlainWindow::editGraphic()
{
}

void KwPlainWindow::editSelection(KwGraphicBase *)
{
    // Saves after an edit only where automatic saving is on, as openOLEFile sets it for object
    // runs.
    if (m_autoSave)
        fileSave();
}

void KwPlainWindow::cleanUp()
{
}

void KwPlainWindow::toolsPreferences()
{
    PlainPreferences dialog(m_collection, this);
    if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted && m_collection)
        m_collection->saveBaseDocSettings();
}

// Writes nothing: a path that arrives here is refused with a message naming the one form
// supported.
bool KwPlainWindow::saveFile(const QString &path)
{
    KwDialogs::warning(this, product().name(),
                       tr("Cannot write file %1:\n%2.")
                           .arg(path, tr("this window writes only the %1 form")
                                          .arg(product().currentSuffix())));
    return false;
}

bool KwPlainWindow::readFile(const QString &path, KwGraphicCollection *collection,
                             QByteArray *geometry)
{
    if (documentForm(path) != DocumentForm::Current)
        return false;
    return readCurrentForm(path, collection, geometry);
}

// The scratch collection is destroyed at the return and takes along the pages still parented to
// it, so adoptMergedPages has to move them out first. A failed read, or a window without a
// collection, gives 0.
int KwPlainWindow::readForMerge(const QString &path, QByteArray *geometry)
{
    KwPlainCollection scratch;
    if (!readFile(path, &scratch, geometry) || !m_collection)
        return 0;
    return adoptMergedPages(scratch);
}

void KwPlainWindow::applyState(const QByteArray &geometry)
{
    if (!m_collection)
        return;
    attachPages(geometry);
    m_collection->update();
}
