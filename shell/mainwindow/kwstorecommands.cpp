// The window's store commands: saving graphics with their thumbnails into the local
// database, loading a graphic by identifier from there or else from the cloud, deleting,
// sharing, exporting and merging the database, and the synchronisation entry points.
#include "shell/mainwindow/kwmainwindow.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwclipboard.h"
#include "foundation/util/kwtextutil.h"
#include "shell/cloud/kwgraphicdatabasecloud.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/kwshelllog.h"
#include "shell/mainwindow/kwframeservices.h"

#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

#include <algorithm>

namespace {
constexpr int laterSyncInterval = 180000;
const QString publicPermission = KwGraphicsDatabaseRecord::publicPermission();

// The Link button shows for a meta text that reads as an address.
bool readsAsUrl(const QString &meta)
{
    return !meta.isEmpty() && QUrl(meta, QUrl::TolerantMode).isValid();
}

bool sameOwner(const QString &a, const QString &b)
{
    const QString key = registeredNameKey(a);
    return !key.trimmed().isEmpty() && key == registeredNameKey(b);
}
} // namespace

QString KwMainWindow::productName(int product)
{
    switch (product) {
    case 0:
        return KwProductIdentity::drawing().name();
    case 1:
        return KwProductIdentity::equation().name();
    default:
        return tr("another program");
    }
}

QString KwMainWindow::thumbTextOf(const QImage &image, bool beginning)
{
    if (image.isNull())
        return QString();
    constexpr int width = 100;
    constexpr int height = 66;
    // A picture far longer than the thumbnail's proportion would be scaled to a stroke:
    // its beginning is kept, cut to that proportion, as the film strip shows it.
    QImage kept = image;
    if (beginning && qint64(kept.width()) * height > 4 * qint64(kept.height()) * width)
        kept = kept.copy(0, 0, int(qint64(kept.height()) * width / height), kept.height());
    else if (beginning && qint64(kept.height()) * width > 4 * qint64(kept.width()) * height)
        kept = kept.copy(0, 0, kept.width(), int(qint64(kept.width()) * height / width));
    const QImage grey = kept.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_Grayscale8);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!grey.save(&buffer, "PNG"))
        return QString();
    return QString::fromLatin1(png.toBase64());
}

namespace {
// The stored thumbnail is 100 x 66 pixels: it is drawn as a film-strip cell is (at the
// screen's resolution at most, the beginning of a page far longer than the cell), not at
// the copy resolution, which for a full page would be some ten times the pixels, at every
// open and save.
QString graphicThumbText(KwGraphicBase *graphic)
{
    return KwMainWindow::thumbTextOf(graphic->cellPicture(100, 66, true, 0));
}
} // namespace

// A save stores the graphic's thumbnail with it, and the history shows only that and a
// date: one made for an earlier state, or none, would hide which drawing an entry is.
// A text edited in place keeps its editor: the thumbnail waits for a later save.
void KwMainWindow::refreshCurrentThumbnail()
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (current && !current->isEditingInPlace()
        && (current->thumbText().isEmpty() || current->isModified()))
        current->setThumbText(graphicThumbText(current));
}

bool KwMainWindow::saveGraphicRecord(KwGraphicsDatabaseRecord &record)
{
    if (record.id.isEmpty())
        return true;
    return m_localStore.saveRecord(record);
}

QString KwMainWindow::storedInHistoryMessage()
{
    return tr("Graphic stored in the graphics history (Tools > View History)");
}

QString KwMainWindow::notStoredMessage()
{
    return tr("Graphic NOT stored in the graphics history: its database is in use or cannot "
              "be written");
}

void KwMainWindow::saveToID(KwGraphicBase *graphic)
{
    if (!graphic)
        return;
    // An untouched page still has the null identifier, which every such page shares.
    graphic->ensureID();
    qCDebug(kwShellLog) << "Saving Graphic saveToID" << graphic->id();
    const bool stored = m_localStore.saveRecord(graphic->toGraphicRecord());
    // Stored is not saved: the document's file still lacks the change.
    if (graphic->isModified() && m_collection && m_collection->graphics().contains(graphic))
        m_unsavedInHistory = true;
    graphic->setModified(false);
    statusBar()->showMessage(stored ? storedInHistoryMessage() : notStoredMessage());
}

void KwMainWindow::saveSelectedToID(KwGraphicCollection *collection)
{
    if (!collection)
        return;
    KwGraphicBase *current = collection->currentGraphic();
    if (current)
        current->ensureID();
    qCDebug(kwShellLog) << "Saving Graphic saveSelectedToID"
                        << (current ? current->id() : QString());
    const bool stored = m_localStore.saveRecord(collection->currentRecord());
    if (collection == m_collection && collection->isModified())
        m_unsavedInHistory = true;
    collection->setModified(false);
    if (current)
        statusBar()->showMessage(stored ? storedInHistoryMessage() : notStoredMessage());
}

void KwMainWindow::kwCloudSave(KwGraphicBase *graphic)
{
    if (!graphic || !m_collection)
        return;
    const QString thumb = graphicThumbText(graphic);
    graphic->setThumbText(thumb);
    qCDebug(kwShellLog) << "thumb base64 string size" << thumb.size();
    if (!thumb.isEmpty())
        saveToID(graphic);
}

void KwMainWindow::kwCloudSaveAndClip()
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!current)
        return;
    const QImage image = m_collection->renderCurrentWithID(m_collection->copyResolution(), true,
                                                           m_cropImages, false, 0);
    if (!image.isNull())
        KwClipboard::setImage(image);
    const QString thumb = thumbTextOf(image, current->thumbnailShowsBeginning());
    current->setThumbText(thumb);
    qCDebug(kwShellLog) << "thumb base64 string size" << thumb.size();
    if (!thumb.isEmpty())
        saveSelectedToID(m_collection);
    reportPictureResolution(!image.isNull(), m_collection->copyResolution());
}

void KwMainWindow::saveFileToCloud()
{
    if (!m_collection)
        return;
    for (KwGraphicBase *graphic : m_collection->graphics()) {
        if (!graphic)
            continue;
        const QString thumb = graphicThumbText(graphic);
        graphic->setThumbText(thumb);
        qCDebug(kwShellLog) << "thumb base64 string size" << thumb.size();
        if (!thumb.isEmpty())
            saveToID(graphic);
    }
}

bool KwMainWindow::holdsOtherGraphic(const QString &id, const KwGraphicBase *besides) const
{
    if (!m_collection)
        return false;
    for (const KwGraphicBase *graphic : m_collection->graphics()) {
        if (graphic && graphic != besides && QUuid(graphic->id()) == QUuid(id))
            return true;
    }
    return false;
}

void KwMainWindow::loadFromID(const KwImageID &info)
{
    const QString id = info.id().toString();
    KwGraphicsDatabaseRecord record = m_localStore.getRecord(id);
    qCDebug(kwShellLog) << "Loaded id local (empty = fail)" << record.id;

    if (record.id.isEmpty()) {
        // One pending cloud load at a time: a second miss meanwhile is refused.
        if (m_cloudProgress) {
            statusBar()->showMessage(tr("A remote graphic is still loading"), 3000);
            return;
        }
        auto *dialog = new QProgressDialog(tr("Attempting to load remote graphic..."),
                                           tr("Cancel"), 0, 0);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        m_cloudProgress = dialog;
        connect(dialog, &QProgressDialog::canceled, this, &KwMainWindow::cancelCloudRequest);
        dialog->show();
        if (m_services)
            m_services->requestRecord(id);
        else
            cloudRecordReceived(QString());
        return;
    }

    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (current) {
        record.owner = ownerName();
        m_currentRecord = record;
        qCDebug(kwShellLog) << "create new ID from old data" << id;
        const QString ownId = current->id();
        const QDateTime ownCreated = current->created();
        if (current->fromGraphicRecord(record)) {
            // Loaded over another graphic (from the history) whose record belongs to a
            // graphic of the open document, the record gives it that one's content, not
            // its identity: the two would share one, and a picture of either would open
            // the other. An untouched one gets an identifier of its own now. A record of
            // no open graphic makes the graphic that one, as stored.
            if (m_loadKeepsIdentity && QUuid(record.id) != QUuid(ownId)
                && holdsOtherGraphic(record.id, current)) {
                if (QUuid(ownId).isNull()) {
                    current->newID();
                } else {
                    current->setId(ownId);
                    current->setCreated(ownCreated);
                }
                m_currentRecord.id = current->id();
                m_currentRecord.created = current->created().toMSecsSinceEpoch();
            }
            // The graphic is as stored, but the document is not as its file holds it: a
            // load into it is a change that Close, New and Quit ask about.
            m_collection->setModified(false);
            m_unsavedInHistory = true;
            if (m_publicButton)
                m_publicButton->setChecked(current->permissions() == publicPermission);
            if (m_linkButton)
                m_linkButton->setVisible(readsAsUrl(current->meta()));
            statusBar()->showMessage(current->id(), 3000);
        } else {
            statusBar()->showMessage(
                tr("The graphic was produced with %1 and cannot be loaded into %2")
                    .arg(productName(record.product), m_product.name()),
                5000);
        }
    } else if (m_collection) {
        newGraphic();
        m_collection->setModified(false);
        m_currentRecord = m_collection->currentRecord();
        KwGraphicBase *made = m_collection->currentGraphic();
        if (m_publicButton)
            m_publicButton->setChecked(true);
        if (m_linkButton)
            m_linkButton->setVisible(made && readsAsUrl(made->meta()));
        if (made)
            statusBar()->showMessage(made->id(), 3000);
    }
    loadFromIDHelper();
    qCDebug(kwShellLog) << "update now";
    update();
}

void KwMainWindow::cloudRecordReceived(const QString &reply)
{
    if (!m_cloudProgress)
        return;
    QProgressDialog *dialog = m_cloudProgress;
    m_cloudProgress = nullptr;
    dialog->hide();
    dialog->deleteLater();
    // A graphic made for a record the clipboard named goes again when nothing came.
    const auto dropUnused = qScopeGuard([this] { dropUnusedLoadPage(); });
    if (reply.isEmpty())
        return;

    KwGraphicsDatabaseRecord record = KwGraphicDatabaseCloud::parseRecord(reply);
    const QString owner = ownerName();
    const bool found = !record.id.isEmpty();
    const bool owned = found && sameOwner(record.owner, owner);
    if (owned)
        m_currentRecord = record;
    if (owned || (found && record.permissions == publicPermission)) {
        record.id = QUuid::createUuid().toString();
        record.owner = owner;
        // The clipboard's record goes into the graphic made for it, shown again.
        if (m_pageForLoad && m_collection && m_collection->graphics().contains(m_pageForLoad)
            && m_collection->currentGraphic() != m_pageForLoad) {
            changeSelection(m_pageForLoad);
            selectCurrentInFilmStrip();
        }
        KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
        if (current) {
            current->fromGraphicRecord(record);
            m_collection->setModified(false);
            m_unsavedInHistory = true;
            if (m_publicButton)
                m_publicButton->setChecked(current->permissions() == publicPermission);
            if (m_linkButton)
                m_linkButton->setVisible(readsAsUrl(current->meta()));
            statusBar()->showMessage(current->id());
        }
        return;
    }
    if (!found || record.owner.isEmpty())
        statusBar()->showMessage(
            tr("Cannot Load Graphic - The requested graphic does not exist on our server"));
    else
        statusBar()->showMessage(
            tr("Cannot Load Graphic - The requested graphic has not been made public by its owner"));
}

void KwMainWindow::cancelCloudRequest()
{
    if (!m_cloudProgress)
        return;
    QProgressDialog *dialog = m_cloudProgress;
    m_cloudProgress = nullptr;
    dialog->hide();
    dialog->deleteLater();
    dropUnusedLoadPage();
}

void KwMainWindow::loadCloudRecord(const QString &reply)
{
    const QStringList pieces = reply.split(QStringLiteral("***!***"));
    for (const QString &piece : pieces) {
        if (!piece.startsWith(QLatin1String("owner:")))
            continue;
        KwGraphicsDatabaseRecord record;
        for (const QString &field : piece.split(QStringLiteral("***,***"))) {
            const int colon = field.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            const QString key = field.left(colon);
            const QString value = field.mid(colon + 1);
            if (key == QLatin1String("owner"))
                record.owner = value;
            else if (key == QLatin1String("tags"))
                record.tags = value;
            else if (key == QLatin1String("meta"))
                record.meta = value;
            else if (key == QLatin1String("created"))
                record.created = value.toLongLong();
            else if (key == QLatin1String("data"))
                record.data = value;
            else if (key == QLatin1String("permissions"))
                record.permissions = value;
            else if (key == QLatin1String("product"))
                record.product = value.toInt();
            else if (key == QLatin1String("id"))
                record.id = value;
        }
        if (KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr)
            current->fromGraphicRecord(record);
        return;
    }
}

void KwMainWindow::deleteID(const QString &id)
{
    const int answer = KwDialogs::instance()->message(
        nullptr, KwDialogs::Icon::Question, tr("Delete Graphic"),
        tr("Delete ") + id + QLatin1Char('?'), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    m_localStore.deleteRecord(id);
    if (m_services)
        m_services->deleteRecord(ownerName(), id);
}

void KwMainWindow::setPublic()
{
    const QString permission =
        m_publicButton && m_publicButton->isChecked() ? publicPermission : QString();
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!current)
        return;
    current->setPermissions(permission);
    m_currentRecord.permissions = permission;
    saveGraphicRecord(m_currentRecord);
}

void KwMainWindow::sync()
{
    m_syncTimer.start(laterSyncInterval);
    // Without a service address the timer's tick does nothing, and says nothing.
    if (m_services && !m_services->isAvailable())
        return;
    if (m_services)
        m_services->syncGraphics(false);
    statusBar()->showMessage(tr("Syncing recent graphics with cloud"), 3000);
}

void KwMainWindow::syncAll()
{
    // Asked for by the user: without a service, the reason nothing happens.
    if (m_services && !m_services->isAvailable()) {
        statusBar()->showMessage(noServiceMessage());
        return;
    }
    if (m_services)
        m_services->syncGraphics(true);
    statusBar()->showMessage(tr("Syncing ALL graphics with cloud"), 3000);
}

void KwMainWindow::fileExportDatabase()
{
    // The store's own file: the one the setting "General/Database" names.
    if (!QFileInfo(m_localStore.path()).isFile())
        return;
    const QString folder = KwDialogs::instance()->existingDirectory(
        this, tr("Choose Folder To Export To"),
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    if (folder.isEmpty())
        return;
    const QString target = m_localStore.exportCopy(folder);
    if (!target.isEmpty()) {
        KwDialogs::instance()->message(this, KwDialogs::Icon::Information, tr("Export Success"),
                                       tr("Database successfully exported to ") + target,
                                       QMessageBox::Ok, QMessageBox::Ok);
    } else {
        KwDialogs::instance()->message(this, KwDialogs::Icon::Critical, tr("Export Failure"),
                                       tr("Database export unsuccessful"), QMessageBox::Ok,
                                       QMessageBox::Ok);
    }
}

void KwMainWindow::fileMergeDatabase()
{
    QSettings settings;
    const QString start = settings.value(QStringLiteral("lastDirectory"), QDir::homePath()).toString();
    const QString path = KwDialogs::instance()->openFileName(this, tr("Open File"), start,
                                                             tr("Database File (*.db)"));
    if (path.isEmpty())
        return;
    mergeDatabase(path, true);
    settings.setValue(QStringLiteral("lastDirectory"), QFileInfo(path).absolutePath());
    settings.sync();
    m_autoSave = false;
}

void KwMainWindow::mergeDatabase(const QString &path, bool report)
{
    suspendFocusIn();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int merged = m_localStore.mergeFrom(path);
    QGuiApplication::restoreOverrideCursor();
    const QString text = tr("%1 graphics merged from %2").arg(merged).arg(path);
    if (report)
        KwDialogs::instance()->message(nullptr, KwDialogs::Icon::Information, tr("Merge Database"),
                                       text, QMessageBox::Ok, QMessageBox::Ok);
}
