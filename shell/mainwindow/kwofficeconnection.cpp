// The office connection: connecting the window to an office program or document, the
// related document kept beside the office document, the green tick and red cross, and
// the inserted-object runs started by an office document.
#include "shell/mainwindow/kwmainwindow.h"

#include "foundation/image/kwimagetools.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwclipboard.h"
#include "foundation/util/kwfolders.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/kwshelllog.h"
#include "shell/office/kwofficescripts.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTextStream>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <cstdlib>

namespace {
// Holds the number of a connect target, so renumbering the targets would change the meaning of
// settings already stored.
const QString defaultConnectKey = QStringLiteral("defaultConnect");

struct TargetRow
{
    int target;
    KwMainWindow::StandardAction action;
    const char *icon; // under ":/Toolbar/Resources/"; nullptr: the icon stays as it is
};

// The actions of the connect targets and the Connect action's icon for each.
const TargetRow targetRows[] = {
    {KwMainWindow::NoTarget, KwMainWindow::ConnectOther, "BlueLink.png"},
    {KwMainWindow::WordTarget, KwMainWindow::ConnectWord, "wordWin.png"},
    {KwMainWindow::PowerpointTarget, KwMainWindow::ConnectPowerpoint, "powerpointWin.png"},
    {KwMainWindow::PagesTarget, KwMainWindow::ConnectPages, "pagesMac.png"},
    {KwMainWindow::KeynoteTarget, KwMainWindow::ConnectKeynote, "keynoteMac.png"},
    {KwMainWindow::FileTarget, KwMainWindow::ConnectOther, nullptr},
    {KwMainWindow::OneNoteTarget, KwMainWindow::ConnectOneNote, "oneNoteWin.png"},
    {KwMainWindow::LibreOfficeTarget, KwMainWindow::ConnectLibreOffice, "libreOffice.png"},
    {KwMainWindow::MathMLTarget, KwMainWindow::ConnectMathML, "mathML.png"},
    {KwMainWindow::LatexTarget, KwMainWindow::ConnectLatex, "latex.png"},
};

// Gives nullptr for a number without a row, which can come from the stored setting; callers check
// for it.
const TargetRow *targetRow(int target)
{
    for (const TargetRow &row : targetRows) {
        if (row.target == target)
            return &row;
    }
    return nullptr;
}

// Largest counter of the four-digit conversion file names.
constexpr int lastConversionNumber = 9999;

std::function<void(int)> &processExit()
{
    static std::function<void(int)> exit;
    return exit;
}
} // namespace

void KwMainWindow::setProcessExit(std::function<void(int)> exit)
{
    processExit() = std::move(exit);
}

// With a replacement set, this returns to its caller, so code after the call can run. Without one,
// std::exit ends the process without destroying the local objects of the functions still on the
// stack.
void KwMainWindow::exitProcess(int status)
{
    if (processExit()) {
        processExit()(status);
        return;
    }
    // The office side waits for this process: it ends now, without the close handling.
    std::exit(status);
}

QAction *KwMainWindow::targetAction(int target) const
{
    // Target 5 ("Connect with file...") is never restored as the default: Word is.
    if (target == FileTarget)
        return nullptr;
    const TargetRow *row = targetRow(target);
    return row ? m_actions[row->action] : nullptr;
}

// Word is set first and replaced only if the stored number has an action, so an unknown number or
// the file target leaves Word as the default. The Connect action takes its text from the default
// action and therefore comes last.
void KwMainWindow::setUpConnectMenu()
{
    if (!m_connectMenu)
        return;
    m_defaultTarget = QSettings().value(defaultConnectKey, 0).toInt();
    m_connectMenu->setDefaultAction(m_actions[ConnectWord]);
    if (QAction *action = targetAction(m_defaultTarget))
        m_connectMenu->setDefaultAction(action);
    QAction *connect = m_actions[ConnectExternal];
    connect->setMenu(m_connectMenu);
    connect->setText(m_connectMenu->defaultAction()->text());
}

void KwMainWindow::updateConnectIcon()
{
    const TargetRow *row = targetRow(m_connectionTarget);
    if (!row || !row->icon || !m_actions[ConnectExternal])
        return;
    m_actions[ConnectExternal]->setIcon(
        QIcon(QStringLiteral(":/Toolbar/Resources/") + QString::fromLatin1(row->icon)));
}

void KwMainWindow::connectToFile()
{
    if (m_connectMenu && m_connectMenu->defaultAction())
        m_connectMenu->defaultAction()->trigger();
}

// Common path of the script targets: copy out a modified graphic, run the connect script, read the
// document path from the temporary folder, open the related file, then refresh the menu, the
// setting and the tool bar.
void KwMainWindow::connectWithScript(int target)
{
    // Opening the related file closes the current document, so changes are copied out beforehand.
    if (m_collection && m_collection->isModified())
        greenTickCopy();
    const QString &code = m_product.fileCode();
    switch (target) {
    case WordTarget:
        runConnectWordScript(code);
        break;
    case PowerpointTarget:
        runConnectPowerPointScript(code);
        break;
    case PagesTarget:
        runConnectPagesScript(code);
        break;
    case KeynoteTarget:
        runConnectKeynoteScript(code);
        break;
    default:
        break;
    }
    // Set only after the document has opened; on failure the former target stays.
    if (readConnectedDocument())
        m_connectionTarget = quint8(target);
    if (m_connectMenu)
        m_connectMenu->setDefaultAction(targetAction(target));
    _saveDefaultConnect();
    updateManageToolBar();
    showFilmStrip();
    raise();
    if (target == PowerpointTarget)
        activateWindow();
}

void KwMainWindow::connectToWord()
{
    connectWithScript(WordTarget);
}

void KwMainWindow::connectToPowerpoint()
{
    connectWithScript(PowerpointTarget);
}

void KwMainWindow::connectToPages()
{
    connectWithScript(PagesTarget);
}

void KwMainWindow::connectToKeynote()
{
    connectWithScript(KeynoteTarget);
}

void KwMainWindow::connectToOneNote()
{
    if (m_collection && m_collection->isModified())
        greenTickCopy();
    m_connectionTarget = OneNoteTarget;
    if (m_connectMenu)
        m_connectMenu->setDefaultAction(m_actions[ConnectOneNote]);
    _saveDefaultConnect();
    updateManageToolBar();
    showFilmStrip();
    raise();
    activateWindow();
}

void KwMainWindow::connectToLibreMath()
{
    m_connectionTarget = LibreOfficeTarget;
    if (m_connectMenu)
        m_connectMenu->setDefaultAction(m_actions[ConnectLibreOffice]);
    _saveDefaultConnect();
    updateManageToolBar();
    showFilmStrip();
    raise();
}

// An empty path is turned down by openRelatedFile with a message. The setting is not written here,
// so a connection to a chosen file does not become the default of the next start.
void KwMainWindow::connectToOther()
{
    if (m_collection && m_collection->isModified())
        greenTickCopy();
    const QString path = KwDialogs::instance()->openFileName(this, tr("Connect To File"),
                                                             QString(), tr("Files (*)"));
    if (openRelatedFile(path)) {
        m_connectionTarget = FileTarget;
        updateManageToolBar();
        showFilmStrip();
    }
    raise();
}

void KwMainWindow::connectBreak()
{
    m_connectionTarget = NoTarget;
    updateManageToolBar();
    hideFilmStrip();
    raise();
}

// Reads the connection target and the menu's default action, so both must be set before the call.
void KwMainWindow::_saveDefaultConnect()
{
    m_defaultTarget = m_connectionTarget;
    QSettings settings;
    settings.setValue(defaultConnectKey, m_defaultTarget);
    settings.sync();
    if (m_connectMenu && m_connectMenu->defaultAction() && m_actions[ConnectExternal])
        m_actions[ConnectExternal]->setText(m_connectMenu->defaultAction()->text());
}

void KwMainWindow::openConnectedFolder()
{
    if (m_connectionTarget == NoTarget) {
        KwDialogs::instance()->beep();
        return;
    }
    showInExplorer(this, m_connectedFile);
}

// Takes the document path from the first line of the hand-off file. A file that is absent or
// unreadable gives false without a message; an empty one goes on to openRelatedFile, which reports
// it.
bool KwMainWindow::readConnectedDocument()
{
    const QString path = tempFilePath(m_product.fileCode() + QStringLiteral("2011.dat"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QFile::remove(path);
        return false;
    }
    // UTF-16 behind a byte-order mark from the Script Host, UTF-8 from AppleScript.
    QTextStream in(&file);
    in.setCodec("UTF-8");
    in.setAutoDetectUnicode(true);
    const QString line = in.readLine(32768);
    file.close();
    // Single use: the next focus change must not connect again.
    QFile::remove(path);
    return openRelatedFile(line);
}

namespace {
QString relatedFileOf(const QString &document, const QString &fileCode)
{
    return QFileInfo(document).suffix() == fileCode ? document
                                                    : document + QLatin1Char('.') + fileCode;
}
} // namespace

// Makes the related file of an office document the current document, creating it if it does not
// exist. Returns false, with the open document untouched, if the office document is not an
// existing file.
bool KwMainWindow::openRelatedFile(const QString &fileName)
{
    QString document = fileName;
    document.remove(QLatin1Char('\n'));
    document.remove(QLatin1Char('\r'));
    m_connectedFile = document;
    const QString related = relatedFileOf(document, m_product.fileCode());

    // Only an existing document is connected; nothing is created beside anything else.
    if (document.isEmpty() || !QFileInfo(document).isFile()) {
        const QString text = document.isEmpty()
            ? tr("Unable to connect.  Please ensure that the application you wish to connect "
                 "to is running and the desired file is open.")
            : tr("Unable to connect to %1.  The file was not found.").arg(document);
        KwDialogs::information(this, tr("Unable to Connect"), text);
        return false;
    }

    // From here on the old document is closed and its path dropped, so the file checks had to come
    // first.
    fileClose();
    setCurrentFile(QString());
    if (QFileInfo(related).isFile()) {
        if (m_collection)
            m_collection->deleteAllGraphics();
        if (m_filmStrip)
            m_filmStrip->clear();
        openFile(related);
        mergeOLEConvertFiles(document);
        selectCurrentInFilmStrip();
        connectFilmStrip();
    } else {
        fileNewEmpty();
        if (!mergeOLEConvertFiles(document))
            fileNew();
        setCurrentFile(related);
        fileSave();
        selectCurrentInFilmStrip();
    }
    return true;
}

// Merges files numbered from 0000 beside the document into the current one and saves the result as
// the related file. For Report.docx and the code abc the first is Report.docxabc0000.temp. The
// count stops at the first file that does not open, so with 0000, 0001 and 0003 present the last
// is left alone.
bool KwMainWindow::mergeOLEConvertFiles(const QString &documentPath)
{
    const int savedMode = m_mode;
    // The mode is switched for the merge, and each way out has to put the saved one back.
    m_mode = 3;
    const auto conversionFile = [&](int number) {
        return documentPath + m_product.fileCode()
            + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + QStringLiteral(".temp");
    };
    if (!QFileInfo(conversionFile(0)).isFile()) {
        m_mode = savedMode;
        return false;
    }
    for (int number = 0; number <= lastConversionNumber; ++number) {
        const QString name = conversionFile(number);
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            break;
        file.close();
        mergeFile(name, false);
        // Deleted once merged, or the next connection would add the same pages again.
        QFile::remove(name);
    }
    applyState(saveGeometry());
    if (m_collection)
        m_collection->update();
    saveFile(relatedFileOf(documentPath, m_product.fileCode()));
    m_mode = savedMode;
    return true;
}

// In normal mode the graphic is copied, the paste script of the connected program runs where there
// is one, and the window stays alive behind the others. In an object run the picture and then the
// status are written and the process ends.
void KwMainWindow::greenTick()
{
    if (m_mode == Normal) {
        greenTickCopy();
        switch (m_connectionTarget) {
        case PowerpointTarget:
            runPowerPointInsertScript();
            break;
        case PagesTarget:
            runPagesPasteScript();
            break;
        case KeynoteTarget:
            runKeynotePasteScript();
            break;
        case WordTarget:
            qCDebug(kwShellLog) << "Return to Word";
            break;
        default:
            break;
        }
        lower();
        sync();
        return;
    }

    if (KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr)
        current->newID();
    documentChanged();
    writeBitmap(false);
    kwCloudSaveAndClip();
    writeOleStatus(true);
    lower();
    if (m_mode != UpdateObject)
        sync();
    exitProcess(0);
}

void KwMainWindow::greenTickCopy()
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!current)
        return;
    current->newID();
    kwCloudSaveAndClip();
}

void KwMainWindow::greenTickDataURL()
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (current) {
        // The new ID is set before rendering, so that the image and the clipboard text refer to
        // the same one.
        current->newID();
        const QImage image = m_collection->renderCurrentWithID(m_collection->copyResolution(),
                                                               true, m_cropImages, false, 0);
        if (!image.isNull()) {
            // Scales to three tenths: 1000 by 500 becomes 300 by 150. Multiplying before dividing
            // matters, as 3 / 10 alone is 0 in integers.
            const QImage small = image.scaled(image.width() * 3 / 10, image.height() * 3 / 10,
                                              Qt::KeepAspectRatio, Qt::SmoothTransformation);
            KwClipboard::setText(imageDataUrlTag(small, current->id()));
        }
        const QString thumb = thumbTextOf(image, current->thumbnailShowsBeginning());
        current->setThumbText(thumb);
        if (!thumb.isEmpty())
            saveSelectedToID(m_collection);
        reportPictureResolution(!image.isNull(), m_collection->copyResolution());
    }
    lower();
    sync();
}

// Clearing the modified flag keeps a later connect from copying out the rejected change. An object
// run also reports NO and ends.
void KwMainWindow::redCross()
{
    if (m_collection)
        m_collection->setModified(false);
    if (m_mode == Normal) {
        lower();
        return;
    }
    writeOleStatus(false);
    exitProcess(0);
}

// Writes UP for an accepted change or NO for a cancelled one. The file is closed when the function
// returns, which is before exitProcess; std::exit would not run the destructor of a local file.
void KwMainWindow::writeOleStatus(bool updated)
{
    // The office side reads the picture before the status; give the writer a moment.
    sleepMilliseconds(750);
    QFile file(tempFilePath(m_product.fileCode() + QStringLiteral("olestatus.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    file.write(updated ? "UP" : "NO");
}

// Starts an object run from the object file. An edit run shows it and leaves the rest to the user;
// an update run goes straight to the green tick without calling show; all else gets a new
// document, saved under the object's name if there is one.
void KwMainWindow::openOLEFile()
{
    const QString objectFile =
        m_oleFile.isEmpty() ? QString() : tempFilePath(m_oleFile + QStringLiteral(".temp"));
    const bool exists = !objectFile.isEmpty() && QFileInfo(objectFile).isFile();
    if (exists && m_mode == EditObject) {
        QFile::remove(tempFilePath(m_product.fileCode() + QStringLiteral("DBExtract.ini")));
        QFile::remove(tempFilePath(m_product.fileCode() + QStringLiteral("DBExtractFinished.ini")));
        openFile(objectFile);
        show();
    } else if (exists && m_mode == UpdateObject) {
        openFile(objectFile);
        // Set before the tick, since greenTick normally ends the process here and the assignment
        // at the end is not reached.
        m_autoSave = true;
        greenTick();
    } else {
        fileNew();
        if (!objectFile.isEmpty()) {
            setCurrentFile(objectFile);
            fileSave();
        }
        restoreWindowGeometry(QSettings().value(QStringLiteral("mainWindowGeometry")).toByteArray());
    }
    m_autoSave = true;
}
