// The conversion of graphics embedded in Word documents and the installation of the Word
// templates. The scripts and the script host are in shell/office.
#include "shell/mainwindow/kwmainwindow.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/kwshelllog.h"
#include "shell/office/kwofficescripts.h"
#include "shell/office/kwscripthost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>

namespace {
// More Word documents than this in one folder are refused.
constexpr int maximumFolderDocuments = 199;

const char *const wordTemplates[] = {"KwGraph.dotm",  "KwDraw.dotm", "KwEquation.dotm",
                                     "KwStat.dotm",   "KwChem.dotm", "KwChemStruct.dotm"};

// Shows a window-modal progress dialog without a cancel button for as long as the object lives, so
// its scope decides when the dialog goes away.
class ExtractionProgress
{
public:
    ExtractionProgress(QWidget *window, int maximum)
        : m_dialog(KwMainWindow::tr("Extracting embedded graphics from Word Document"), QString(),
                   0, maximum, window)
    {
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setCancelButton(nullptr);
        // The dialog has to be visible before the caller starts its script, hence no minimum
        // delay, a first value, show and one pass through the event loop.
        m_dialog.setMinimumDuration(0);
        m_dialog.setValue(0);
        m_dialog.show();
        QCoreApplication::processEvents();
    }
    // QProgressDialog handles pending events in setValue when it is modal, so slots of the
    // application can run inside this call.
    void setValue(int value) { m_dialog.setValue(value); }

private:
    QProgressDialog m_dialog;
};

QStringList wordDocumentsIn(const QString &folder)
{
    QStringList documents;
    for (const char *pattern : {"*.docx", "*.doc"}) {
        QDirIterator it(folder, {QString::fromLatin1(pattern)}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            documents << QDir::toNativeSeparators(it.next()).replace(QLatin1Char('/'),
                                                                     QLatin1Char('\\'));
    }
    return documents;
}
} // namespace

// Waits for the file that marks the end of an extract script, up to the host's timeout. The
// timeout is in milliseconds, so 60000 is shown as 60 seconds. On a timeout the user is warned
// here; the callers still have to delete their hand-off files.
bool KwMainWindow::waitForHandOff(const QString &name)
{
    KwScriptHost *host = KwScriptHost::instance();
    if (host->waitForFile(tempFilePath(name), host->markerTimeout()))
        return true;
    KwDialogs::warning(this, tr("Office Connection"),
                       tr("Word did not finish converting the embedded graphics within %1 "
                          "seconds. The conversion was stopped.")
                           .arg(host->markerTimeout() / 1000));
    return false;
}

// Runs the extract script, waits for its marker, clears the hand-off files and then connects to
// Word. That connection opens the related file and merges the numbered conversion files found
// beside the document.
void KwMainWindow::extractFromWordOLE()
{
    const QString &code = m_product.fileCode();
    ExtractionProgress progress(this, 100);
    progress.setValue(10);
    runExtractScript(code, m_product.objectKey());
    progress.setValue(40);
    const bool finished = waitForHandOff(code + QStringLiteral("ExtractFinished.ini"));
    if (finished)
        progress.setValue(50);
    if (!m_oleFile.isEmpty())
        QFile::remove(tempFilePath(m_oleFile + QStringLiteral(".temp")));
    // Both files go on success and on timeout alike: a marker left behind would answer the wait of
    // the next run before its script had finished.
    QFile::remove(tempFilePath(code + QStringLiteral("Extract.ini")));
    QFile::remove(tempFilePath(code + QStringLiteral("ExtractFinished.ini")));
    if (!finished)
        return;
    progress.setValue(60);
    connectToWord();
    progress.setValue(100);
}

// Same sequence as extractFromWordOLE, with the database script and its own marker name, but it
// ends with a message instead of a connection to Word.
void KwMainWindow::extractFromWordOLEtoDatabase()
{
    const QString &code = m_product.fileCode();
    bool finished = false;
    {
        // The block ends the progress dialog before the closing message is shown.
        ExtractionProgress progress(this, 100);
        progress.setValue(10);
        runDatabaseExtractScript(code, m_product.objectKey());
        progress.setValue(40);
        finished = waitForHandOff(code + QStringLiteral("DBExtractFinished.ini"));
        if (finished)
            progress.setValue(50);
        QFile::remove(tempFilePath(code + QStringLiteral("DBExtract.ini")));
        QFile::remove(tempFilePath(code + QStringLiteral("DBExtractFinished.ini")));
        if (finished) {
            progress.setValue(60);
            progress.setValue(100);
        }
    }
    if (finished)
        KwDialogs::information(nullptr, tr("Extraction Complete"),
                               tr("All graphics have been extracted from the current Word document"));
}

// Opens the chosen folder's documents one after the other, runs the database script on each and
// stops at the first one that times out. No document is opened before the count check and the
// confirmation have passed.
void KwMainWindow::extractFromSubdirectoryToDatabase()
{
    const QString folder =
        KwDialogs::instance()->existingDirectory(this, tr("Select Folder"), QString());
    if (folder.isEmpty())
        return;
    const QStringList documents = wordDocumentsIn(folder);
    const int count = documents.size();
    // 199 documents pass and 200 are refused. The message spells out the limit itself, so it has
    // to change together with the constant.
    if (count > maximumFolderDocuments) {
        KwDialogs::warning(this, tr("Too Many Documents"),
                           tr("Extracting graphics can be a long process and %1 (max 199) "
                              "documents were found in that folder.\nPlease select a folder "
                              "with fewer documents.")
                               .arg(count));
        return;
    }

    QMessageBox confirm(QMessageBox::Warning, QString(), tr("WARNING: Long Process"),
                        QMessageBox::Yes | QMessageBox::No, this);
    confirm.setDefaultButton(QMessageBox::Yes);
    confirm.setInformativeText(
        tr("Please ensure that all documents have been backed up before starting this "
           "process.\n\nThere are %1 Word documents in the selected folder. Extracting "
           "graphics can be a long process. Do you wish to continue?")
            .arg(count));
    // Brought to the same backslash form as the document paths, since the prefix comparison below
    // would otherwise fail. For the folder C:\Work the entry C:\Work\a\b.doc is listed as
    // ...\a\b.doc.
    const QString shownFolder = QString(QDir::toNativeSeparators(folder)).replace(QLatin1Char('/'),
                                                                                  QLatin1Char('\\'));
    QStringList details;
    for (const QString &document : documents) {
        QString shown = document;
        if (shown.startsWith(shownFolder))
            shown.replace(0, shownFolder.size(), QStringLiteral("..."));
        details << shown;
    }
    confirm.setDetailedText(details.join(QLatin1Char('\n')));
    KwDialogs::instance()->exec(&confirm);
    if (confirm.standardButton(confirm.clickedButton()) != QMessageBox::Yes)
        return;

    const QString &code = m_product.fileCode();
    const QString marker = tempFilePath(code + QStringLiteral("SubExtract.ini"));
    bool finished = true;
    {
        ExtractionProgress progress(this, count);
        QFile file(marker);
        if (file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Text))
            file.write("Extracting Sub\n");
        file.close();
        for (int i = 0; i < count && finished; ++i) {
            progress.setValue(i);
            runOpenWordDocumentScript(documents.at(i));
            runDatabaseExtractScript(code, m_product.objectKey());
            // A timeout ends the loop through its condition, but only after this round's files are
            // deleted and the save-and-quit script has run for the document.
            finished = waitForHandOff(code + QStringLiteral("DBExtractFinished.ini"));
            QFile::remove(tempFilePath(code + QStringLiteral("DBExtract.ini")));
            QFile::remove(tempFilePath(code + QStringLiteral("DBExtractFinished.ini")));
            runSaveAndQuitWordScript();
        }
        QFile::remove(marker);
    }
    if (finished)
        KwDialogs::information(this, tr("Extraction Complete"),
                               tr("All graphics have been extracted from folder"));
}

// Copies the templates into Word's startup folder. The interactive call replaces templates already
// there and reports the outcome; the other call keeps existing ones, because QFile::copy does not
// overwrite, and says nothing.
void KwMainWindow::copyWordTemplateFileToUserProfile(bool interactive)
{
    const QString program = QCoreApplication::applicationDirPath();
    // Parent of the program folder with its slash: C:/Kw/bin gives C:/Kw/.
    const QString source = program.left(program.lastIndexOf(QLatin1Char('/')) + 1);

    QString target = KwScriptHost::instance()->wordStartupPath();
    if (target.isEmpty()) {
        // Fallback when the host names no startup path: the user's Word folder, provided it has
        // three or more subfolders. One called Startup in any letter case is taken, otherwise the
        // last by name, since the list is sorted in reverse. With fewer subfolders the target
        // stays empty.
        const QDir word(QDir::homePath() + QStringLiteral("/AppData/Roaming/Microsoft/Word"));
        const QStringList folders =
            word.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
        if (folders.size() >= 3) {
            QString startup;
            for (const QString &folder : folders) {
                if (folder.toUpper() == QLatin1String("STARTUP"))
                    startup = folder;
            }
            target = word.absolutePath()
                + (startup.isEmpty() ? QLatin1Char('/') + folders.first() + QLatin1Char('/')
                                     : QStringLiteral("/Startup/"));
            // The folder's own spelling, where the file system tells letter cases apart.
            if (!startup.isEmpty() && !QFileInfo(target).isDir())
                target = word.absolutePath() + QLatin1Char('/') + startup + QLatin1Char('/');
        }
    }
    qCDebug(kwShellLog) << "word template source location" << source;
    qCDebug(kwShellLog) << "Word template copyto location " << target;

    bool removeFailed = false;
    QString copyFailures;
    for (const char *templateName : wordTemplates) {
        const QString name = QString::fromLatin1(templateName);
        // Without a startup folder there is nowhere to copy to: nothing is written.
        const QString targetFile = target.isEmpty() ? QString() : target + name;
        // The old file must go first or the copy below fails. If it cannot be removed, the removal
        // text and the failed copy are both reported for a template that has a source.
        if (interactive && !targetFile.isEmpty() && QFile::exists(targetFile)
            && !QFile::remove(targetFile))
            removeFailed = true;
        if (!QFile::exists(source + name))
            continue;
        const bool copied = !targetFile.isEmpty() && QFile::copy(source + name, targetFile);
        if (interactive && !copied)
            copyFailures += QStringLiteral("Failed copying ") + source + name
                + QStringLiteral(" to ") + target + name + QStringLiteral("\r\n");
    }
    if (!interactive)
        return;
    if (removeFailed || !copyFailures.isEmpty()) {
        QString text;
        if (removeFailed)
            text += tr("Cannot remove existing files. This is usually caused by Word being "
                       "open. Please close Word and try again.\r\n\r\n");
        if (!copyFailures.isEmpty())
            text += tr("Cannot copy files to required location. The following copies have "
                       "failed.\r\n\r\n")
                + copyFailures;
        KwDialogs::information(this, tr("Problem With Word Integration"), text);
        return;
    }
    KwDialogs::information(this, tr("Word Integration Complete"),
                           tr("Word integration is complete. You must restart Word to load "
                              "the integration"));
}
