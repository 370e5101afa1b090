/*
 * Drives an office window from its command line or its connect actions and checks the files,
 * scripts, messages and exit codes that come out. Calls that would reach an office program, a
 * dialog or the end of the process go to recording objects held by the test class, which are
 * renewed before each test. Document paths come back from the office side through kwd2011.dat in
 * the temporary folder, and object runs use files there named after the object. A test therefore
 * prepares files, settings and the active document before the start or the connect call that reads
 * them.
 */
#include "kwtest.h"
#include "kwtestofficewindow.h"

#include "foundation/image/kwimageid.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/office/kwofficescripts.h"
#include "shell/office/kwscripthost.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {
QString tempFile(const QString &name)
{
    return QDir(QDir::tempPath()).filePath(name);
}

// A file that cannot be opened gives an empty array, so a comparison with expected content fails
// instead of needing a separate check for existence.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders above the path first, since opening a file does not create them. Existing
// content is truncated, so the same helper replaces a hand-off file or an old template. A failing
// QVERIFY returns from this helper, not from the test that called it.
void touch(const QString &path, const QByteArray &content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A document of the current form holding one graphic, written by a window of its own.
void writeDocument(const QString &path)
{
    // Starting the window supplies the single graphic that is then written. Two such files merged
    // give the count of 2 checked in the Word test.
    KwTestOfficeWindow writer;
    writer.startUp();
    QVERIFY(writer.writeFile(path, false));
}

// Reduces the recorded scripts to their purposes in the order they were run, so a test can compare
// a whole sequence without the script texts.
QList<KwScriptHost::Purpose> purposes(const KwRecordingScriptHost &host)
{
    QList<KwScriptHost::Purpose> list;
    for (const KwScriptHost::Script &script : host.scripts())
        list << script.purpose();
    return list;
}
} // namespace

class TstOfficeConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
        // The format and the two names above identify the settings store, and are looked up when a
        // QSettings is constructed. They have to be set before the first one on the next line.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings().setValue(QStringLiteral("userName"), QStringLiteral("Ann Teacher"));
        // Exit requests end up as codes in a list and the process runs on, so a test can check
        // them after the window has asked to quit.
        KwMainWindow::setProcessExit([this](int code) { m_exits << code; });
        m_documents = KwTest::sandboxPath() + QStringLiteral("/Docs");
        QVERIFY(QDir().mkpath(m_documents));
    }
    void init()
    {
        KwDialogs::setInstance(&m_dialogs);
        // Assigning a new object resets the recorded messages and queues in place. The address
        // registered on the line before stays valid.
        m_dialogs = KwTestDialogs();
        KwScriptHost::setInstance(&m_host);
        m_host = KwRecordingScriptHost();
        m_exits.clear();
        // A connect in one test stores its target here. Without the removal the connect button of
        // the next test's window could start with another label.
        QSettings().remove(QStringLiteral("defaultConnect"));
        QGuiApplication::clipboard()->clear();
    }
    // Withdraws both recorders after each test, so that neither global instance still points into
    // this object once the tests are over.
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
        KwScriptHost::setInstance(nullptr);
    }

    // Follows an update run from end to end: object1.temp is read, object1.bmp and the status UP
    // are written, and the window asks to exit with 0 without having been shown.
    void updateRunReturnsThePicture()
    {
        writeDocument(tempFile(QStringLiteral("object1.temp")));
        // The picture and the status file are removed first, so a leftover from an earlier run
        // cannot satisfy the checks below.
        QFile::remove(tempFile(QStringLiteral("object1.bmp")));
        QFile::remove(tempFile(QStringLiteral("kwdolestatus.txt")));
        // The mode word is in lower case here and in capitals in the other object tests, so both
        // spellings have to be recognised.
        KwTestOfficeWindow window({QStringLiteral("KwDraw7"), QStringLiteral("oleupdate"),
                                   QStringLiteral("object1")});
        window.startUp();
        QCOMPARE(window.mode(), int(KwMainWindow::UpdateObject));
        QCOMPARE(m_exits, QList<int>{0});
        QVERIFY(!window.isVisible());
        QCOMPARE(fileBytes(tempFile(QStringLiteral("kwdolestatus.txt"))), QByteArray("UP"));
        const QImage picture(tempFile(QStringLiteral("object1.bmp")), "BMP");
        QVERIFY(!picture.isNull());
        const QString id = window.collection()->currentGraphic()->id();
        // The identifier is read back from the bitmap's pixels. It has to match the graphic in the
        // window, and the same identifier has to be in the local store and in the saved document.
        QCOMPARE(decodeImageID(picture).id(), QUuid(id));
        QVERIFY(window.localStore().hasRecord(id));
        // An update run does not synchronise.
        QVERIFY(window.statusBar()->currentMessage() != QStringLiteral("Syncing recent graphics with cloud"));
        // The object's document was saved with the graphic's new identifier.
        QVERIFY(fileBytes(tempFile(QStringLiteral("object1.temp"))).contains(id.toUtf8()));
    }

    void editRunAndRedCross()
    {
        writeDocument(tempFile(QStringLiteral("object2.temp")));
        // Both extraction files exist before the start, so their absence afterwards shows that the
        // edit run removed them. An edit run that is not part of an extraction is shown to the
        // user and does not exit.
        touch(tempFile(QStringLiteral("kwdDBExtract.ini")));
        touch(tempFile(QStringLiteral("kwdDBExtractFinished.ini")));
        KwTestOfficeWindow window({QStringLiteral("KwDraw7"), QStringLiteral("OLEEDIT"),
                                   QStringLiteral("object2")});
        window.startUp();
        QCOMPARE(window.mode(), int(KwMainWindow::EditObject));
        QVERIFY(window.isVisible());
        QVERIFY(window.isAutoSave());
        QVERIFY(!QFile::exists(tempFile(QStringLiteral("kwdDBExtract.ini"))));
        QVERIFY(!QFile::exists(tempFile(QStringLiteral("kwdDBExtractFinished.ini"))));
        QVERIFY(m_exits.isEmpty());
        // A pending change makes the discard visible: the red cross has to clear the flag, write
        // NO for the office side and exit with 0.
        window.collection()->setModified(true);
        window.redCross();
        QCOMPARE(fileBytes(tempFile(QStringLiteral("kwdolestatus.txt"))), QByteArray("NO"));
        QCOMPARE(m_exits, QList<int>{0});
        QVERIFY(!window.collection()->isModified());
    }

    void newObjectAndRefusedNames()
    {
        // The document must not exist yet, so that finding it after the start proves that the
        // new-object run created it.
        QFile::remove(tempFile(QStringLiteral("object3.temp")));
        KwTestOfficeWindow window({QStringLiteral("KwDraw7"), QStringLiteral("OLENEW"),
                                   QStringLiteral("object3")});
        window.startUp();
        QVERIFY(QFile::exists(tempFile(QStringLiteral("object3.temp"))));
        QCOMPARE(window.currentFile(), tempFile(QStringLiteral("object3.temp")));
        QVERIFY(window.isAutoSave());

        // A name that leaves the temporary folder is not taken.
        const QString outside = KwTest::sandboxPath() + QStringLiteral("/escaped");
        KwTestOfficeWindow refused({QStringLiteral("KwDraw7"), QStringLiteral("OLEUPDATE"),
                                    QStringLiteral("../escaped")});
        refused.startUp();
        // The name is dropped as a whole: no object file is recorded, and neither a document nor a
        // picture appears at the path outside.
        QVERIFY(refused.oleFile().isEmpty());
        QVERIFY(!QFile::exists(outside + QStringLiteral(".temp")));
        QVERIFY(!QFile::exists(outside + QStringLiteral(".bmp")));
    }

    // Conversion files are named after the document with a four-digit number and are read upwards
    // from 0000 until one is missing. Here 0000 and 0001 are merged and deleted, which gives two
    // graphics, while 0003 stays on disk because 0002 does not exist.
    void connectToWordMergesConversionFiles()
    {
        const QString document = m_documents + QStringLiteral("/Report.docx");
        touch(document, "office document");
        // With no related document left from before, the count of 2 has to come from the
        // conversion files.
        QFile::remove(document + QStringLiteral(".kwd"));
        writeDocument(document + QStringLiteral("kwd0000.temp"));
        writeDocument(document + QStringLiteral("kwd0001.temp"));
        writeDocument(document + QStringLiteral("kwd0003.temp")); // after a gap: not read
        m_host.setActiveDocument(document);

        KwTestOfficeWindow window;
        window.startUp();
        window.action(KwMainWindow::ConnectWord)->trigger();
        QCOMPARE(purposes(m_host), QList<KwScriptHost::Purpose>{KwScriptHost::Purpose::ConnectWord});
        QCOMPARE(window.connectionTarget(), int(KwMainWindow::WordTarget));
        QCOMPARE(window.connectedFile(), document);
        // The related document takes the full office name plus the suffix: Report.docx becomes
        // Report.docx.kwd.
        QCOMPARE(window.currentFile(), document + QStringLiteral(".kwd"));
        QCOMPARE(window.collection()->count(), 2);
        QVERIFY(!QFile::exists(document + QStringLiteral("kwd0000.temp")));
        QVERIFY(!QFile::exists(document + QStringLiteral("kwd0001.temp")));
        QVERIFY(QFile::exists(document + QStringLiteral("kwd0003.temp")));
        // The hand-off file is used up by reading it, so a later connect cannot pick up an old
        // path.
        QVERIFY(!QFile::exists(tempFile(QStringLiteral("kwd2011.dat"))));
        // Word is stored as 1. The next window uses this value to choose the label of its connect
        // button.
        QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), 1);
        QVERIFY(window.action(KwMainWindow::OpenConnectedFolder)->isEnabled());
        QVERIFY(!window.graphsToolBar()->isHidden());
        QCOMPARE(window.mode(), int(KwMainWindow::Normal));

        // Connecting again reopens the related document.
        KwTestOfficeWindow again;
        again.startUp();
        again.connectToWord();
        // The two conversion files are gone by now, so these graphics come from Report.docx.kwd.
        // That they are still 2 also shows that reconnecting does not add them twice.
        QCOMPARE(again.collection()->count(), 2);
        QCOMPARE(again.currentFile(), document + QStringLiteral(".kwd"));
        QFile::remove(document + QStringLiteral("kwd0003.temp"));

        again.connectBreak();
        QCOMPARE(again.connectionTarget(), int(KwMainWindow::NoTarget));
        QVERIFY(again.graphsToolBar()->isHidden());
        // Breaking the connection resets the target and hides the toolbar but keeps the path.
        // Opening the folder nevertheless answers with a beep, because it depends on the target.
        QCOMPARE(again.connectedFile(), document);
        again.openConnectedFolder();
        QCOMPARE(m_dialogs.messages.last(), QStringLiteral("beep"));
    }

    // Covers two failures with different messages: the office side has no document open, or it
    // names a file that does not exist. Both leave the window without a target.
    void connectWithoutAnOpenDocument()
    {
        KwTestOfficeWindow window;
        window.startUp();
        window.connectToWord();
        QCOMPARE(m_dialogs.messages.last(),
                 QStringLiteral("Unable to Connect|Unable to connect.  Please ensure that the "
                                "application you wish to connect to is running and the desired "
                                "file is open."));
        QCOMPARE(window.connectionTarget(), int(KwMainWindow::NoTarget));
        // A missing value also reads as 0 here, so this check says that no Word target was stored,
        // not that a 0 was written.
        QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), 0);
        // The button takes the label of the target last tried, even though the attempt failed. The
        // PowerPoint attempt below changes it in the same way.
        QCOMPARE(window.action(KwMainWindow::ConnectExternal)->text(),
                 QStringLiteral("Connect with Word Document"));

        m_host.setActiveDocument(m_documents + QStringLiteral("/gone.docx"));
        window.connectToPowerpoint();
        QCOMPARE(m_dialogs.messages.last(),
                 QStringLiteral("Unable to Connect|Unable to connect to %1.  The file was not found.")
                     .arg(m_documents + QStringLiteral("/gone.docx")));
        QCOMPARE(window.connectionTarget(), int(KwMainWindow::NoTarget));
        QCOMPARE(window.action(KwMainWindow::ConnectExternal)->text(),
                 QStringLiteral("Connect with Powerpoint Presentation"));
    }

    // Feeds readConnectedDocument directly, without a script, to cover the encodings, line endings
    // and kinds of path it has to handle.
    void handOffPaths()
    {
        // A trailing line feed is dropped; a ".kwd" document is its own related file.
        const QString own = m_documents + QStringLiteral("/Lesson.kwd");
        writeDocument(own);
        touch(tempFile(QStringLiteral("kwd2011.dat")), own.toUtf8() + "\n\n");
        KwTestOfficeWindow window;
        window.startUp();
        QVERIFY(window.readConnectedDocument());
        QCOMPARE(window.currentFile(), own);
        // Adding the suffix to a path that already has it would give Lesson.kwd.kwd. The window
        // must open the document itself instead.
        QVERIFY(!QFile::exists(own + QStringLiteral(".kwd")));
        QVERIFY(!QFile::exists(tempFile(QStringLiteral("kwd2011.dat"))));
        // The first read removed the file, so a second call has nothing to read and returns false.
        QVERIFY(!window.readConnectedDocument());

        // As the Script Host writes it: UTF-16 behind a byte-order mark, CR LF ended.
        const QString greek = m_documents + QStringLiteral("/\u03b2 lesson.docx");
        touch(greek, "office document");
        const QString line = greek + QStringLiteral("\r\n");
        // The low byte goes first, as the mark FF FE announces: the beta, U+03B2, is written as B2
        // 03 and the space after it as 20 00. The length is passed because the bytes are data, not
        // text.
        QByteArray utf16("\xFF\xFE", 2);
        for (const QChar c : line)
            utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
        touch(tempFile(QStringLiteral("kwd2011.dat")), utf16);
        QVERIFY(window.readConnectedDocument());
        QCOMPARE(window.connectedFile(), greek);
        // The related document did not exist before, so connecting to an office file for the first
        // time creates it.
        QVERIFY(QFile::exists(greek + QStringLiteral(".kwd")));

        // A folder is no document: nothing is created beside it.
        touch(tempFile(QStringLiteral("kwd2011.dat")), m_documents.toUtf8() + "\r\n");
        // The path exists, so a check for existence alone would accept it. It has to be a file.
        QVERIFY(!window.readConnectedDocument());
        QVERIFY(!QFile::exists(m_documents + QStringLiteral(".kwd")));
    }

    // The rows pair a stored target with the label the button must show. A missing value and 0 ask
    // for a file, and 5 and 12 both give the Word label.
    void defaultConnect_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QVariant() << "Connect with file...";
        QTest::newRow("0") << QVariant(0) << "Connect with file...";
        QTest::newRow("2") << QVariant(2) << "Connect with Powerpoint Presentation";
        QTest::newRow("5") << QVariant(5) << "Connect with Word Document";
        QTest::newRow("12") << QVariant(12) << "Connect with Word Document";
    }
    void defaultConnect()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        // The "missing" row carries an invalid QVariant, so nothing is written. Since init removed
        // the key, the window then starts without the setting.
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("defaultConnect"), stored);
        KwTestOfficeWindow window;
        window.startUp();
        QAction *connect = window.action(KwMainWindow::ConnectExternal);
        QCOMPARE(connect->text(), text);
        QCOMPARE(connect->menu(), window.connectMenu());
        QCOMPARE(window.connectMenu()->defaultAction()->text(), text);
        if (text == QLatin1String("Connect with file...")) {
            // Clicking it asks for the document; a cancelled dialog connects nothing.
            connect->trigger();
            QCOMPARE(m_dialogs.captions.last(), QStringLiteral("Connect To File||Files (*)"));
            QCOMPARE(window.connectionTarget(), int(KwMainWindow::NoTarget));
        }
    }

    // The same confirm action depends on the target: OneNote gets a picture on the clipboard and
    // no script, while PowerPoint gets an insert script. The last part checks the red cross in a
    // window that was not started for an object.
    void greenTickByTarget()
    {
        KwTestOfficeWindow window;
        window.startUp();
        window.connectToOneNote();
        QCOMPARE(window.connectionTarget(), int(KwMainWindow::OneNoteTarget));
        window.greenTick();
        QVERIFY(m_host.scripts().isEmpty());
        // The clipboard picture carries the graphic's identifier in its pixels, which links a
        // pasted copy back to its graphic.
        QCOMPARE(decodeImageID(QGuiApplication::clipboard()->image()).id(),
                 QUuid(window.collection()->currentGraphic()->id()));
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Syncing recent graphics with cloud"));

        const QString document = m_documents + QStringLiteral("/Slides.pptx");
        // The file has to exist, because connecting to a path that is not found is refused.
        touch(document, "slides");
        m_host.setActiveDocument(document);
        window.connectToPowerpoint();
        QCOMPARE(window.connectionTarget(), int(KwMainWindow::PowerpointTarget));
        window.greenTick();
        // The list has two entries, so the OneNote steps before it added none. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(purposes(m_host), (QList<KwScriptHost::Purpose>{
                                       KwScriptHost::Purpose::ConnectPowerPoint,
                                       KwScriptHost::Purpose::PowerPointInsert}));
        QCOMPARE(m_host.scripts().last().text(), powerPointInsertScript());

        window.greenTickDataURL();
        const QString tag = QGuiApplication::clipboard()->text();
        QVERIFY(tag.startsWith(QStringLiteral("<img alt=\"Norvane Image\" id=\"%1\" src=\"data:image/png;base64,")
                                   .arg(window.collection()->currentGraphic()->id())));
        // The tag names the graphic by its identifier, so the record has to be in the local store
        // for the graphic to be found again.
        QVERIFY(window.localStore().hasRecord(window.collection()->currentGraphic()->id()));

        window.collection()->setModified(true);
        window.redCross();
        // In contrast to the edit run, the red cross here discards the change but leaves the
        // program running.
        QVERIFY(m_exits.isEmpty());
        QVERIFY(!window.collection()->isModified());
    }

    // The limit is tested on both sides: 199 documents are converted and 200 are refused.
    void folderConversion_data()
    {
        QTest::addColumn<int>("documents");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("199 accepted") << 199 << true;
        QTest::newRow("200 refused") << 200 << false;
    }
    void folderConversion()
    {
        QFETCH(int, documents);
        QFETCH(bool, accepted);
        // The count is part of the folder name, so the documents of one row are not found by the
        // other.
        const QString folder = KwTest::sandboxPath() + QStringLiteral("/convert%1").arg(documents);
        for (int i = 0; i < documents; ++i) {
            // Odd numbers go to the subfolder and multiples of three are ".doc". Number 0 is
            // "lesson 0.doc" at the top and number 1 is "deeper/lesson 1.docx". For 199 documents
            // this makes 67 ".doc" and 132 ".docx" files.
            const QString sub = i % 2 ? QStringLiteral("/deeper") : QString();
            const QString suffix = i % 3 ? QStringLiteral(".docx") : QStringLiteral(".doc");
            touch(folder + sub + QStringLiteral("/lesson %1").arg(i) + suffix);
        }
        // A text file must not be counted: it would raise 199 to 200 and the accepted row would be
        // refused.
        touch(folder + QStringLiteral("/notes.txt"));
        m_dialogs.folders << folder;
        QString details;
        // Reads the list of documents from the confirmation box while it is open, then answers Yes
        // so that the conversion starts.
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            details = box->detailedText();
            box->button(QMessageBox::Yes)->click();
            return int(QDialog::Accepted);
        };
        KwTestOfficeWindow window;
        window.startUp();
        window.extractFromSubdirectoryToDatabase();
        if (!accepted) {
            QCOMPARE(m_dialogs.messages.last(),
                     QStringLiteral("Too Many Documents|Extracting graphics can be a long process "
                                    "and 200 (max 199) documents were found in that folder.\n"
                                    "Please select a folder with fewer documents."));
            // The count is checked before the first document is opened, so a refusal leaves Word
            // alone.
            QVERIFY(m_host.scripts().isEmpty());
            return;
        }
        // Three scripts run per document, to open it, extract from it, and save and quit. That is
        // 597 scripts for 199 documents.
        QCOMPARE(m_host.scripts().size(), 3 * documents);
        QCOMPARE(m_host.scripts().at(0).purpose(), KwScriptHost::Purpose::OpenWordDocument);
        QCOMPARE(m_host.scripts().at(1).purpose(), KwScriptHost::Purpose::DatabaseExtract);
        QCOMPARE(m_host.scripts().at(2).purpose(), KwScriptHost::Purpose::SaveAndQuitWord);
        // Documents are handed over with Windows separators; ".docx" before ".doc".
        QVERIFY(m_host.scripts().at(0).document().endsWith(QStringLiteral(".docx")));
        QVERIFY(!m_host.scripts().at(0).document().contains(QLatin1Char('/')));
        QVERIFY(m_host.scripts().last().purpose() == KwScriptHost::Purpose::SaveAndQuitWord);
        // One line per document and no line break at the end, since a final break would make the
        // split give 200 parts.
        QCOMPARE(details.split(QLatin1Char('\n')).size(), documents);
        QVERIFY(details.startsWith(QStringLiteral("...\\")));
        QVERIFY(!QFile::exists(tempFile(QStringLiteral("kwdSubExtract.ini"))));
        QVERIFY(!QFile::exists(tempFile(QStringLiteral("kwdDBExtract.ini"))));
        QCOMPARE(m_dialogs.messages.last(),
                 QStringLiteral("Extraction Complete|All graphics have been extracted from folder"));
    }

    void conversionGivesUpWaiting()
    {
        // The host runs the script but leaves out the files that signal progress. The wait is cut
        // to 300 milliseconds so that giving up does not hold up the test.
        m_host.setWritesMarkers(false);
        m_host.setMarkerTimeout(300);
        KwTestOfficeWindow window;
        window.startUp();
        window.extractFromWordOLEtoDatabase();
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY(m_dialogs.messages.last().startsWith(QStringLiteral("Office Connection|Word did not finish")));
        // The start file is absent after giving up too. If it stayed, a later start could take it
        // for a running extraction.
        QVERIFY(!QFile::exists(tempFile(QStringLiteral("kwdDBExtract.ini"))));

        // The same window is used again, so a run that timed out must not block the next one.
        m_host.setWritesMarkers(true);
        window.extractFromWordOLEtoDatabase();
        QCOMPARE(m_dialogs.messages.last(),
                 QStringLiteral("Extraction Complete|All graphics have been extracted from the "
                                "current Word document"));
    }

    void wordTemplates()
    {
        const QString program = QCoreApplication::applicationDirPath();
        // The part up to and including the last slash before the program's folder name: for
        // "/build/bin" the template is expected in "/build/".
        const QString source = program.left(program.lastIndexOf(QLatin1Char('/')) + 1);
        const QString startup = QDir::homePath() + QStringLiteral("/AppData/Roaming/Microsoft/Word");
        // Alpha and Beta sort before STARTUP, so taking the first folder found would put the
        // template in the wrong place.
        for (const char *folder : {"/Alpha", "/Beta", "/STARTUP"})
            QVERIFY(QDir().mkpath(startup + QLatin1String(folder)));
        touch(source + QStringLiteral("KwStat.dotm"), "template");
        KwTestOfficeWindow window;
        window.copyWordTemplateFileToUserProfile(false);
        const QString target = startup + QStringLiteral("/STARTUP/KwStat.dotm");
        QCOMPARE(fileBytes(target), QByteArray("template"));
        // The quiet call copies the template without a message; the interactive call below reports
        // its result.
        QVERIFY(m_dialogs.messages.isEmpty());

        // Interactive: the old copy is replaced and the user told.
        touch(target, "old");
        window.copyWordTemplateFileToUserProfile(true);
        QCOMPARE(fileBytes(target), QByteArray("template"));
        QCOMPARE(m_dialogs.messages.last(),
                 QStringLiteral("Word Integration Complete|Word integration is complete. You must "
                                "restart Word to load the integration"));

        // A recorded startup folder takes precedence; one that cannot be written is reported.
        m_host.setWordStartupPath(KwTest::sandboxPath() + QStringLiteral("/missing/"));
        window.copyWordTemplateFileToUserProfile(true);
        QVERIFY(m_dialogs.messages.last().startsWith(
            QStringLiteral("Problem With Word Integration|Cannot copy files to required location.")));
        QVERIFY(m_dialogs.messages.last().contains(QStringLiteral("Failed copying ") + source
                                                   + QStringLiteral("KwStat.dotm to ")));
        // The template was put next to the program's folder, which outlives the test, so it is
        // taken away again.
        QFile::remove(source + QStringLiteral("KwStat.dotm"));
    }

private:
    KwTestDialogs m_dialogs;
    KwRecordingScriptHost m_host;
    QList<int> m_exits;
    // Shared by the tests and not emptied between them, so documents need names of their own.
    QString m_documents;
};

KW_TEST_MAIN(TstOfficeConnection)
#include "tst_officeconnection.moc"
