#include "draw/window/kwdraw.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawfile.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/kwdrawlog.h"
#include "draw/page/kwdrawpage.h"
#include "figures/framework/kwfigure.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwsavefile.h"
#include "shell/graphics/kwfilmstrip.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

namespace {

constexpr int streamVersion = QDataStream::Qt_4_6;
constexpr quint8 fileMajor = 7;
constexpr quint8 fileMinor = 2;
constexpr quint8 fileThird = 3;

} // namespace

bool KwDraw::saveFile(const QString &path)
{
    suspendFocusIn();
    auto *collection = qobject_cast<KwDrawCollection *>(m_collection);
    // Written beside the target and renamed over it only when complete.
    KwSaveFile file(path);
    if (!collection || !file.open(QIODevice::WriteOnly)) {
        KwDialogs::warning(this, tr("Kw Draw"),
                           tr("Cannot write file %1:\n%2.").arg(path, file.errorString()));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDataStream out(&file);
    out.setVersion(streamVersion);
    out << qint32(0) << fileMajor << fileMinor << fileThird << quint8(m_connectionTarget)
        << m_connectedFile;
    out << *collection;
    out << saveGeometry() << saveState(0);
    QApplication::restoreOverrideCursor();
    if (out.status() != QDataStream::Ok || !file.commit()) {
        KwDialogs::warning(this, tr("Kw Draw"),
                           tr("Cannot write file %1:\n%2.").arg(path, file.errorString()));
        return false;
    }
    setCurrentFile(path);
    m_modified = false;
    reportSaved(path);
    return true;
}

bool KwDraw::readFile(const QString &path, KwGraphicCollection *target, QByteArray *geometry)
{
    auto *collection = qobject_cast<KwDrawCollection *>(target);
    if (!collection)
        return false;
    // The stream form begins with a zero marker.
    if (readsInCurrentForm(path, QByteArray(4, '\0')))
        return readCurrentForm(path, collection, geometry);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    in.setVersion(streamVersion);
    qint32 marker = -1;
    in >> marker;
    if (in.status() != QDataStream::Ok)
        return false;

    bool result = false;
    KwFileVersion fileVersion;
    if (marker != 0) {
        file.seek(0);
        // No header: a collection block is read as one of a current drawing.
        const KwDrawFile::ReadResult found =
                KwDrawFile::readCollection(in, *collection, fileVersion);
        switch (found) {
        case KwDrawFile::ReadResult::Collection:
        case KwDrawFile::ReadResult::OldPage:
            // A read that found no page failed: the frame then keeps the open document,
            // so that a later save cannot put an empty drawing over the file.
            result = collection->count() > 0;
            break;
        case KwDrawFile::ReadResult::OldKwD2:
            refuseRead(tr("Load Error"), KwDrawFile::kwd2Message());
            break;
        case KwDrawFile::ReadResult::Unrecognised:
            refuseRead(tr("Load Error"), tr("%1 is not a Kw Draw file.").arg(path));
            break;
        case KwDrawFile::ReadResult::Damaged:
            break;
        }
    } else {
        quint8 major = 0;
        in >> major;
        if (in.status() != QDataStream::Ok || major > fileMajor)
            return false;
        quint8 minor = 0;
        quint8 third = 0;
        quint8 connection = 0;
        QString related;
        in >> minor >> third >> connection >> related;
        if (in.status() != QDataStream::Ok)
            return false;
        fileVersion = KwFileVersion::ofHeader(major, minor, third);
        qCDebug(kwDrawLog) << "File Version Reported as" << major << minor << third;
        result = KwDrawFile::readCollection(in, *collection, fileVersion)
                 == KwDrawFile::ReadResult::Collection;
        QByteArray state;
        if (result) {
            QByteArray stored;
            in >> stored >> state;
            if (geometry && in.status() == QDataStream::Ok)
                *geometry = stored;
        }
        // The connection is the opened document's: a merge reads into a scratch
        // collection and keeps the window's, and so does a file that could not be read.
        // The header comes from a file that may have been made elsewhere: the office
        // document it names is taken over only when it exists, and only as a name.
        if (result && collection == m_collection) {
            if (connection <= LibreOfficeTarget && !related.isEmpty()
                && QFileInfo(related).isFile()) {
                m_connectionTarget = connection;
                m_connectedFile = related;
            } else {
                m_connectionTarget = NoTarget;
                m_connectedFile.clear();
            }
        }
    }
    if (fileVersion.major == 6 && mode() == UpdateObject) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen)
            collection->scaleAllFonts(screen->logicalDotsPerInch() / 96.0);
    }
    return result;
}

int KwDraw::readForMerge(const QString &path, QByteArray *geometry)
{
    KwDrawCollection scratch;
    if (!readFile(path, &scratch, geometry) || !m_collection)
        return 0;
    return adoptMergedPages(scratch);
}

void KwDraw::applyState(const QByteArray &geometry)
{
    auto *collection = qobject_cast<KwDrawCollection *>(m_collection);
    if (!collection)
        return;
    const QRect rect = this->geometry();
    if (m_filmStrip)
        m_filmStrip->clear();
    // Unique connections: a merge calls this again for pages wired before.
    for (KwGraphicBase *graphic : collection->graphics()) {
        if (auto *page = qobject_cast<KwDrawWidget *>(graphic)) {
            connect(page, &KwGraphicBase::uiMovingFocus, collection,
                    &KwGraphicCollection::movingFocus, Qt::UniqueConnection);
            connect(page, &KwDrawPage::toolChanged, collection, &KwDrawCollection::updateTool,
                    Qt::UniqueConnection);
            connect(page, &KwDrawPage::transientPropertiesChanged, collection,
                    &KwDrawCollection::updateTransients, Qt::UniqueConnection);
            connect(page, &KwDrawPage::selectionChanged, collection,
                    &KwDrawCollection::updateSelection, Qt::UniqueConnection);
            connect(page, &KwDrawWidget::changeCursor, collection,
                    &KwDrawPageCollection::changeCursor, Qt::UniqueConnection);
            connect(page, &KwDrawPage::showStatus, this, &KwDraw::showStatus,
                    Qt::UniqueConnection);
        }
        connect(graphic, &KwGraphicBase::needUpdate, collection,
                QOverload<>::of(&QWidget::update), Qt::UniqueConnection);
        if (m_filmStrip) {
            connect(graphic, &KwGraphicBase::needUpdate, m_filmStrip,
                    QOverload<>::of(&QWidget::update), Qt::UniqueConnection);
            m_filmStrip->addGraphic(graphic);
        }
        graphic->setRememberedRect(rect);
    }
    if (collection->count() == 0)
        newGraphic();
    if (!collection->currentGraphic())
        collection->changeSelection(collection->graphicAt(0));

    updateManageToolBar();
    updateTransientToolbars();
    updateZoomCombo();

    // A drawing saved while connected keeps its office document up to date: every change
    // saves it.
    const bool connected = m_connectionTarget != NoTarget;
    if (connected)
        m_autoSave = true;
    if (connected || collection->count() > 1)
        showFilmStrip();
    selectCurrentInFilmStrip();
    suspendFocusIn();
    if (QAction *select = actionForTool(KwFigureType::Select))
        select->setChecked(true);

    if (!geometry.isEmpty())
        restoreWindowGeometry(geometry);
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    // Every page remembers the window as the document restored it, not as it stood
    // before (the return from an office program restores the current page's size).
    for (KwGraphicBase *graphic : collection->graphics())
        graphic->setRememberedRect(this->geometry());
    enableButtons();
    collection->update();
}

void KwDraw::newCopyGraphic()
{
    auto *collection = qobject_cast<KwDrawCollection *>(m_collection);
    if (!collection)
        return;
    KwDrawWidget *page = collection->newGraphic(ownerName(), cloudUserName());
    if (KwDrawWidget *current = collection->currentPage()) {
        // The figures as new figures linked to the new page's constants, and the grid.
        page->copyFrom(current);
        for (KwFigure *figure : page->figures())
            page->connectFigure(figure);
        page->setTool(KwFigureType::Select);
    }
    addDrawing(page);
}

void KwDraw::loadFromID(const KwImageID &info)
{
    KwMainWindow::loadFromID(info);
    chooseTool(KwFigureType::Select);
}

void KwDraw::loadFromIDHelper()
{
    if (KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr)
        current->updateAll();
}
