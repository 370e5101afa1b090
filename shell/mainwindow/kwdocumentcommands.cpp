// The frame's document commands: new, open, merge, close, save, the Save As forms, the
// window title and the recent-file list.
#include "shell/mainwindow/kwmainwindow.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/kwshelllog.h"
#include "foundation/util/kwsavefile.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>

namespace {
const QString lastDirectoryKey = QStringLiteral("lastDirectory");
const QString recentFileListKey = QStringLiteral("recentFileList");

// Stream version of the readers of document files: the Qt 4.6 format. Every value of the
// current form is encoded the same in all versions.
constexpr int documentStreamVersion = QDataStream::Qt_4_6;

class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QString lastDirectory()
{
    return QSettings().value(lastDirectoryKey, QDir::homePath()).toString();
}

void storeLastDirectory(const QString &fileName)
{
    QSettings settings;
    settings.setValue(lastDirectoryKey, QFileInfo(fileName).absolutePath());
    settings.sync();
}
} // namespace

KwMainWindow::DocumentForm KwMainWindow::documentForm(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DocumentForm::Unreadable;
    const QByteArray head = file.read(8);
    if (head.size() < 4)
        return DocumentForm::Unreadable;
    const QByteArray magic = m_product.currentSuffix().toUtf8();
    // A byte array of four bytes: the length 00 00 00 04, then the magic.
    if (head == QByteArray("\0\0\0\4", 4) + magic)
        return DocumentForm::Current;
    if (head.startsWith(QByteArray(4, '\0')))
        return DocumentForm::Drawing;
    // Older files begin with a string, whose length is never 0.
    return DocumentForm::Older;
}

bool KwMainWindow::readsInCurrentForm(const QString &path, const QByteArray &streamHead) const
{
    if (documentForm(path) == DocumentForm::Current)
        return true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.read(streamHead.size()) == streamHead)
        return false;
    return QFileInfo(path).suffix() == m_product.currentSuffix();
}

bool KwMainWindow::readCurrentForm(const QString &path, KwGraphicCollection *collection,
                                   QByteArray *geometry)
{
    if (!collection)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    in.setVersion(documentStreamVersion);
    QByteArray magic;
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != m_product.currentSuffix().toUtf8())
        return false;
    quint8 major = 0;
    quint8 minor = 0;
    quint8 build = 0;
    in >> major >> minor >> build;
    if (in.status() != QDataStream::Ok || !collection->readDocument(in))
        return false;
    QByteArray storedGeometry;
    QByteArray state;
    in >> storedGeometry >> state;
    if (in.status() != QDataStream::Ok)
        qWarning("KwMainWindow::readCurrentForm: %s ends before the window geometry",
                 qPrintable(path));
    if (geometry)
        *geometry = storedGeometry;
    return true;
}

void KwMainWindow::refuseRead(const QString &title, const QString &text)
{
    m_readRefusalTitle = title;
    m_readRefusalText = text;
}

void KwMainWindow::fileNew()
{
    fileClose();
    newGraphic();
    setCurrentFile(QString());
    m_autoSave = false;
}

void KwMainWindow::fileNewEmpty()
{
    fileClose();
    setCurrentFile(QString());
    m_autoSave = false;
}

void KwMainWindow::fileClose()
{
    if (m_collection && m_collection->isModified())
        greenTickCopy();
    cleanUp();
    if (m_collection) {
        m_collection->deleteAllGraphics();
        m_collection->update();
    }
    // Nothing is left to save.
    m_unsavedInHistory = false;
    if (m_filmStrip) {
        m_filmStrip->clear();
        m_filmStrip->selectGraphic(m_collection ? m_collection->currentGraphic() : nullptr);
    }
}

void KwMainWindow::closeDocument()
{
    if (!saveChangesFirst())
        return;
    fileClose();
    // An inserted object keeps the file its office document waits for.
    if (m_mode != Normal)
        return;
    setCurrentFile(QString());
    m_autoSave = false;
}

bool KwMainWindow::saveChangesFirst(bool *discarded)
{
    if (discarded)
        *discarded = false;
    if (m_mode != Normal || !m_collection || !hasUnsavedChanges())
        return true;
    const int answer = KwDialogs::instance()->message(
        this, KwDialogs::Icon::Question, m_product.name(),
        tr("The document has been modified.\nDo you want to save your changes?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return fileSave() && !hasUnsavedChanges();
    if (answer != QMessageBox::Discard)
        return false;
    if (discarded)
        *discarded = true;
    // Given up: nothing of it is stored on the way out either.
    m_collection->setModified(false);
    m_unsavedInHistory = false;
    return true;
}

bool KwMainWindow::hasUnsavedChanges() const
{
    return m_unsavedInHistory || (m_collection && m_collection->isModified());
}

void KwMainWindow::fileOpen()
{
    if (m_collection && m_collection->isModified()) {
        greenTickCopy();
        // Stored now; closing for the open must not store it a second time.
        m_collection->setModified(false);
    }
    const QString filter = m_product.name() + QStringLiteral(" (*.") + m_product.currentSuffix()
        + QStringLiteral(" *.") + m_product.fileCode() + QLatin1Char(')');
    const QString path = KwDialogs::instance()->openFileName(nullptr, tr("Open File"),
                                                             lastDirectory(), filter);
    if (path.isEmpty())
        return;
    openFile(path);
    storeLastDirectory(path);
    if (m_lastReadOk)
        saveFileToCloud();
    m_autoSave = false;
}

void KwMainWindow::openFile(const QString &path)
{
    suspendFocusIn();
    m_lastReadOk = false;
    if (!QFileInfo(path).isFile()) {
        KwDialogs::warning(this, m_product.name(),
                           tr("Cannot read file %1:\n%2.").arg(path, tr("no such file")));
        return;
    }
    if (documentForm(path) == DocumentForm::Unreadable) {
        KwDialogs::warning(this, m_product.name(),
                           tr("Cannot read file %1:\n%2.").arg(path, tr("not a document")));
        return;
    }

    // A file that turns out unreadable must leave the open document as it was: its
    // graphics are taken out of the collection, untouched, while the new one is read, and
    // put back as they are when it is refused (never read again from a copy, which a
    // document its reader cannot take whole would not survive).
    QList<KwGraphicBase *> kept;
    int keptIndex = -1;
    const bool keptModified = m_collection && m_collection->isModified();
    const bool keptUnsaved = m_unsavedInHistory;
    if (m_collection && m_collection->isModified())
        greenTickCopy();
    if (m_collection) {
        keptIndex = m_collection->currentIndex();
        kept = m_collection->takeGraphics();
    }

    fileClose();
    QByteArray geometry;
    m_readRefusalText.clear();
    {
        WaitCursor wait;
        m_lastReadOk = readFile(path, m_collection, &geometry);
        if (m_lastReadOk) {
            qDeleteAll(kept);
            kept.clear();
            setCurrentFile(path);
            applyState(geometry);
            if (m_collection && m_collection->currentGraphic()) {
                const QString owner = ownerName();
                const QString user = cloudUserName();
                // The resolution of the screen the document is shown on, which the
                // collection keeps.
                const double resolution = m_collection->resolution();
                for (KwGraphicBase *graphic : m_collection->graphics()) {
                    graphic->newID();
                    graphic->setOwner(owner);
                    graphic->setUsername(user);
                    graphic->setResolution(resolution);
                    graphic->updatePageRect();
                }
            }
        }
    }
    if (m_lastReadOk)
        return;

    if (m_collection) {
        // Only the film strip, emptied by the close, is filled again: the pages keep
        // their wiring and sizes, and the window its place (restoring the geometry it
        // saved would move it by its frame, and the next save would store that).
        m_collection->putBackGraphics(kept, keptIndex);
        attachPages(QByteArray());
        if (keptModified)
            m_collection->setModified(true);
        m_unsavedInHistory = keptUnsaved;
    }
    // One message, with the open document back in place.
    if (!m_readRefusalText.isEmpty())
        KwDialogs::warning(nullptr, m_readRefusalTitle, m_readRefusalText);
    else
        KwDialogs::warning(this, m_product.name(),
                           tr("Cannot read file %1:\n%2.").arg(path, tr("not a readable document")));
}

void KwMainWindow::fileMerge()
{
    const QString filter =
        m_product.name() + QStringLiteral(" (*.") + m_product.fileCode() + QLatin1Char(')');
    const QString path = KwDialogs::instance()->openFileName(nullptr, tr("Open File"),
                                                             lastDirectory(), filter);
    if (path.isEmpty())
        return;
    mergeFile(path, true);
    storeLastDirectory(path);
    m_autoSave = false;
}

void KwMainWindow::mergeFile(const QString &path, bool showMessage)
{
    suspendFocusIn();
    int merged = 0;
    m_readRefusalText.clear();
    {
        WaitCursor wait;
        QByteArray geometry;
        merged = readForMerge(path, &geometry);
        if (merged > 0)
            applyState(geometry);
        if (m_collection && m_collection->count() == 0) {
            newGraphic();
            fileSave();
            selectCurrentInFilmStrip();
        }
        if (m_collection)
            m_collection->update();
    }
    if (!m_readRefusalText.isEmpty()) {
        KwDialogs::warning(nullptr, m_readRefusalTitle, m_readRefusalText);
    } else if (showMessage) {
        KwDialogs::instance()->message(nullptr, KwDialogs::Icon::Information, tr("Merge File"),
                                       tr("%1 graphics merged from %2").arg(merged).arg(path),
                                       QMessageBox::Ok, QMessageBox::Ok);
    }
}

bool KwMainWindow::fileSave()
{
    if (m_curFile.isEmpty()) {
        const bool unsaved = m_collection && m_collection->isModified();
        refreshCurrentThumbnail();
        saveSelectedToID(m_collection);
        if (fileSaveAsEx())
            return true;
        // No file was written: the changes are still unsaved, and Quit must still ask.
        if (unsaved)
            m_collection->setModified(true);
        statusBar()->showMessage(tr("The document was not saved to a file"), 5000);
        return false;
    }
    // The form is the file's own: its suffix, or failing that its first bytes.
    const bool currentForm = QFileInfo(m_curFile).suffix() == m_product.currentSuffix()
        || documentForm(m_curFile) == DocumentForm::Current;
    if (currentForm) {
        refreshCurrentThumbnail();
        saveSelectedToID(m_collection);
        return writeFile(m_curFile, false);
    }
    return saveFile(m_curFile);
}

namespace {
QString askSaveName(KwMainWindow *window, const QString &suffix)
{
    const QString filter = window->product().name() + QStringLiteral(" (*.") + suffix
        + QLatin1Char(')');
    QString name = KwDialogs::instance()->saveFileName(window, KwMainWindow::tr("Save File"),
                                                       lastDirectory(), filter);
    qCDebug(kwShellLog) << "Suffix" << QFileInfo(name).suffix();
    if (name.isEmpty())
        return name;
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + suffix;
    storeLastDirectory(name);
    return name;
}
} // namespace

bool KwMainWindow::fileSaveAsEx()
{
    const QString name = askSaveName(this, m_product.currentSuffix());
    return !name.isEmpty() && writeFile(name, false);
}

bool KwMainWindow::fileSaveAsVerbose()
{
    const QString name = askSaveName(this, m_product.currentSuffix());
    return !name.isEmpty() && writeFile(name, true);
}

bool KwMainWindow::fileSaveAs()
{
    const QString name = askSaveName(this, m_product.fileCode());
    return !name.isEmpty() && saveFile(name);
}

bool KwMainWindow::writeFile(const QString &path, bool verbose)
{
    // Written beside the target and renamed over it only when complete, so a failed
    // write never leaves a truncated document behind.
    KwSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        KwDialogs::warning(this, m_product.name(),
                           tr("Cannot write file %1:\n%2.").arg(path, file.errorString()));
        return false;
    }
    {
        WaitCursor wait;
        QDataStream out(&file);
        out << m_product.currentSuffix().toUtf8();
        out << quint8(m_product.majorVersion()) << quint8(m_product.minorVersion())
            << quint8(m_product.buildNumber());
        if (m_collection)
            m_collection->writeDocument(out, verbose);
        out << saveGeometry() << saveState(0);
    }
    if (!file.commit()) {
        KwDialogs::warning(this, m_product.name(),
                           tr("Cannot write file %1:\n%2.").arg(path, file.errorString()));
        return false;
    }
    setCurrentFile(path);
    m_modified = false;
    reportSaved(path);
    return true;
}

void KwMainWindow::reportSaved(const QString &path)
{
    const QFileInfo info(path);
    statusBar()->showMessage(tr("Saved %1 in %2")
                                 .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())));
}

QString KwMainWindow::shownName() const
{
    return m_curFile.isEmpty() ? m_product.name() + QLatin1Char('.') + m_product.currentSuffix()
                               : m_curFile;
}

void KwMainWindow::setCurrentFile(const QString &fileName)
{
    m_curFile = fileName;
    m_unsavedInHistory = false;
    if (m_collection)
        m_collection->setModified(false);
    setWindowModified(false);
    setWindowFilePath(m_curFile);

    QSettings settings;
    const QStringList stored = settings.value(recentFileListKey).toStringList();
    QStringList files = stored;
    files.removeAll(fileName);
    // An unnamed document has no place among the recent files.
    files.removeAll(QString());
    if (m_mode == Normal && !fileName.isEmpty())
        files.prepend(fileName);
    while (files.size() > recentFileCount)
        files.removeLast();
    // Opening the file that heads the list again leaves the settings file unwritten.
    if (files != stored || !settings.contains(recentFileListKey))
        settings.setValue(recentFileListKey, files);

    if (m_mode == Normal)
        updateRecentFileActions();
    updateTitle();
}

void KwMainWindow::updateTitle()
{
    if (m_mode == Normal)
        setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + shownName());
    else
        setWindowTitle(QCoreApplication::applicationName() + tr(" - Inserted Object"));
}

void KwMainWindow::updateRecentFileActions()
{
    const QStringList files = QSettings().value(recentFileListKey).toStringList();
    const int shown = qMin(files.size(), int(m_recentFileActs.size()));
    for (int i = 0; i < m_recentFileActs.size(); ++i) {
        QAction *action = m_recentFileActs.at(i);
        if (i < shown) {
            action->setText(tr("&%1 %2").arg(i + 1).arg(strippedName(files.at(i))));
            action->setData(files.at(i));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    if (m_recentSeparator)
        m_recentSeparator->setVisible(shown > 0);
}

QString KwMainWindow::strippedName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString KwMainWindow::recentFileOfSender() const
{
    const auto *action = qobject_cast<const QAction *>(sender());
    return action ? action->data().toString() : QString();
}

void KwMainWindow::openRecentFile()
{
    openRecentPath(recentFileOfSender());
}

void KwMainWindow::openRecentPath(const QString &path)
{
    if (path.isEmpty())
        return;
    // openFile() closes the open document itself, and only once the new one is readable.
    openFile(path);
    if (m_lastReadOk)
        saveFileToCloud();
    m_autoSave = false;
}

template<typename Open>
void KwMainWindow::openAfterQuestion(Open open)
{
    bool discarded = false;
    if (!saveChangesFirst(&discarded))
        return;
    m_lastReadOk = false;
    open();
    if (discarded && !m_lastReadOk && m_collection)
        m_collection->setModified(true);
}

void KwMainWindow::fileOpenAfterQuestion()
{
    openAfterQuestion([this] { KwMainWindow::fileOpen(); });
}

void KwMainWindow::openRecentFileAfterQuestion()
{
    // Chosen before the question: answering Save rewrites the recent-file entries.
    const QString path = recentFileOfSender();
    if (!path.isEmpty())
        openAfterQuestion([&] { openRecentPath(path); });
}

void KwMainWindow::closeAfterQuestion(QCloseEvent *event, QWidget *interview)
{
    if (!saveChangesFirst()) {
        event->ignore();
        return;
    }
    KwMainWindow::closeEvent(event);
    if (event->isAccepted() && interview)
        interview->close();
}

QString KwMainWindow::fillThumbImage(const QString &id)
{
    const KwGraphicsDatabaseRecord record = m_localStore.getRecord(id);
    m_thumbImage = record.thumbImage();
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(record.created).date(),
                              QLocale::ShortFormat);
}
