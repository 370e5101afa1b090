/*
 * Compares the generated office scripts with their full expected texts and checks how they are
 * run. Data rows pair a generator's output with lines joined in the ending its language uses, and
 * the hand-off lines shared by the connect scripts are kept in one list per language. The later
 * tests pass scripts to a recording host, which imitates the files an office program would leave,
 * to a host that reports a timeout, and to the real process host where no script program exists.
 * The run functions reach the host through a global instance, so it is registered before each test
 * and withdrawn after it.
 */
#include "kwtest.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/office/kwofficescripts.h"
#include "shell/office/kwscripthost.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtTest/QtTest>

namespace {
// VBScript lines end in CR LF, the last one included, so a missing final line break fails the
// comparison.
QString vb(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// AppleScript texts use a bare line feed instead, again with one after the last line.
QString apple(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Common end of the Word and PowerPoint connect scripts: it writes the path to a file in the
// temporary folder, from where the window reads it. The -1 asks for a Unicode file, so the path
// arrives as UTF-16 and keeps letters outside the system's code page.
const QStringList handOff = {
    QStringLiteral("Set objShell = CreateObject(\"WScript.Shell\")"),
    QStringLiteral("Set objEnv = objShell.Environment(\"PROCESS\")"),
    QStringLiteral("objPath = objEnv(\"temp\") & \"\\kwd2011.dat\""),
    QStringLiteral("Set objFSO = CreateObject(\"Scripting.FileSystemObject\")"),
    QStringLiteral("Set objFile = objFSO.OpenTextFile(objPath,2,1,-1)"),
    QStringLiteral("objFile.WriteLine filePath"),
    QStringLiteral("objFile.Close"),
};

// The same hand-off for Pages and Keynote, but in UTF-8 and without a mark. Setting the end of the
// file to 0 empties it first; otherwise a shorter path would keep the tail of a longer one. The
// folder and the name are joined without a separator, so TMPDIR has to end in a slash.
const QStringList appleHandOff = {
    QStringLiteral("set handOffPath to (system attribute \"TMPDIR\") & \"kwd2011.dat\""),
    QStringLiteral("set handOffFile to open for access (POSIX file handOffPath) with write permission"),
    QStringLiteral("set eof handOffFile to 0"),
    QStringLiteral("write (filename & return & linefeed) to handOffFile as «class utf8»"),
    QStringLiteral("close access handOffFile"),
};

QString tempFile(const QString &name)
{
    return QDir(QDir::tempPath()).filePath(name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TstOfficeScripts : public QObject
{
    Q_OBJECT

private slots:
    // The host is a member shared by the tests, so its record is cleared before each one and the
    // script counts start from zero.
    void init() { KwScriptHost::setInstance(&m_host); m_host.clear(); }
    void cleanup() { KwScriptHost::setInstance(nullptr); }

    // Each row holds the generated text and the text expected in full, so a changed space, quote
    // or line order shows up. Expected lines are written out here and not built by the generators,
    // which would hide a mistake common to both.
    void scriptTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        // The two spaces after "filePath =" belong to the expected text. With "On Error Resume
        // Next" the script goes on when Word is not running, so the hand-off file is still
        // written, with an empty line.
        QTest::newRow("connect Word") << connectWordScript(QStringLiteral("kwd"))
            << vb(QStringList{"On Error Resume Next",
                              "Set objApp = GetObject(, \"Word.Application\")",
                              "objApp.Visible = True",
                              "Set activeDoc = objApp.ActiveDocument",
                              "activeDoc.Save",
                              "filePath =  activeDoc.fullName"} + handOff);
        // Differs from the Word script in the program's name and in ActivePresentation, which is
        // PowerPoint's counterpart of ActiveDocument.
        QTest::newRow("connect PowerPoint") << connectPowerPointScript(QStringLiteral("kwd"))
            << vb(QStringList{"On Error Resume Next",
                              "Set objApp = GetObject(, \"Powerpoint.Application\")",
                              "objApp.Visible = True",
                              "Set activeDoc = objApp.ActivePresentation",
                              "activeDoc.Save",
                              "filePath =  activeDoc.fullName"} + handOff);
        // The name is set to empty before the try block. If Pages has no document, the error ends
        // the block and the hand-off still runs, writing an empty line as the Windows scripts do.
        QTest::newRow("connect Pages") << connectPagesScript(QStringLiteral("kwd"))
            << apple(QStringList{"set filename to \"\"",
                                 "try",
                                 "    tell application \"Pages\"",
                                 "        set theDocument to first document",
                                 "        save theDocument",
                                 "        set filename to POSIX path of (file of theDocument as alias)",
                                 "    end tell",
                                 "end try"} + appleHandOff);
        QTest::newRow("connect Keynote") << connectKeynoteScript(QStringLiteral("kwd"))
            << apple(QStringList{"set filename to \"\"",
                                 "try",
                                 "    tell application \"Keynote\"",
                                 "        set theDocument to first slideshow",
                                 "        save theDocument",
                                 "        set filename to POSIX path of (file of theDocument as alias)",
                                 "    end tell",
                                 "end try"} + appleHandOff);
        // There is no "On Error Resume Next" here, so a failing line ends the script. With no
        // shape selected, reading ShapeRange(1) fails before the deletion and the macro are
        // reached. The position is read first because the shape is gone after the deletion.
        QTest::newRow("PowerPoint insert") << powerPointInsertScript()
            << vb({"Set objpp = GetObject(, \"Powerpoint.Application\")",
                   "objpp.Visible = True",
                   "objpp.ActiveWindow.Activate",
                   "shapeLeft = objpp.ActiveWindow.Selection.ShapeRange(1).Left",
                   "shapeTop = objpp.ActiveWindow.Selection.ShapeRange(1).Top",
                   "objpp.ActiveWindow.Selection.Delete",
                   "objpp.Run \"insertKwImage\""});
        // The keystroke goes to whichever program is in front, so Pages has to be activated before
        // it is sent.
        QTest::newRow("Pages paste") << pagesPasteScript()
            << apple({"try",
                      "    tell application \"Pages\" to activate",
                      "    tell application \"System Events\" to keystroke \"v\" using {command down}",
                      "end try"});
        QTest::newRow("Keynote paste") << keynotePasteScript()
            << apple({"try",
                      "    tell application \"Keynote\" to activate",
                      "    tell application \"System Events\" to keystroke \"v\" using {command down}",
                      "end try"});
        // The start file is written and closed before the first object is activated, and the
        // finished file after the last one, so their presence shows how far the script has come.
        // Word keeps inline and floating objects in separate collections, hence two loops. InStr
        // matches the name anywhere in the ProgID, so a longer identifier containing KwDraw counts
        // as well.
        QTest::newRow("extract") << extractScript(QStringLiteral("kwd"), QStringLiteral("KwDraw"))
            << vb({"On Error Resume Next",
                   "Set objWord = GetObject(, \"Word.Application\")",
                   "Set activeDoc = objWord.ActiveDocument",
                   "activeDoc.Save",
                   "Set objFSO = CreateObject(\"Scripting.FileSystemObject\")",
                   "tempFolder = objFSO.GetSpecialFolder(2)",
                   "Set objFile = objFSO.CreateTextFile(tempFolder & \"\\kwdExtract.ini\", True)",
                   "objFile.Writeline \"[Extract]\"",
                   "objFile.Writeline \"fileName=\" & activeDoc.FullName",
                   "objFile.Writeline \"number=0\"",
                   "objFile.Close",
                   "WScript.Sleep 2000",
                   "For Each objShape In activeDoc.InlineShapes",
                   "    If InStr(1, objShape.OLEFormat.ProgID, \"KwDraw\") > 0 Then",
                   "        objShape.OLEFormat.Activate",
                   "        WScript.Sleep 500",
                   "    End If",
                   "Next",
                   "For Each objShape In activeDoc.Shapes",
                   "    If InStr(1, objShape.OLEFormat.ProgID, \"KwDraw\") > 0 Then",
                   "        objShape.OLEFormat.Activate",
                   "        WScript.Sleep 500",
                   "    End If",
                   "Next",
                   "WScript.Sleep 500",
                   "Set objFile = objFSO.CreateTextFile(tempFolder & \"\\kwdExtractFinished.ini\", True)",
                   "objFile.Write \"Finished\"",
                   "objFile.Close"});
        // Activating an object can change its size, so width and height are read before and put
        // back after. The aspect lock is released first, since otherwise setting the width would
        // change the height too. The waits are longer than in the plain extract: for three
        // matching objects the script sleeps 5000 + 3 × 5000 + 500 = 20500 milliseconds, which a
        // wait for the finished file has to allow for.
        QTest::newRow("database extract")
            << databaseExtractScript(QStringLiteral("kwd"), QStringLiteral("KwDraw"))
            << vb({"On Error Resume Next",
                   "Set objWord = GetObject(, \"Word.Application\")",
                   "Set activeDoc = objWord.ActiveDocument",
                   "activeDoc.Save",
                   "objWord.Visible = True",
                   "Set objFSO = CreateObject(\"Scripting.FileSystemObject\")",
                   "tempFolder = objFSO.GetSpecialFolder(2)",
                   "Set objFile = objFSO.CreateTextFile(tempFolder & \"\\kwdDBExtract.ini\", True)",
                   "objFile.Writeline \"[Extract]\"",
                   "objFile.Writeline \"fileName=\" & activeDoc.FullName",
                   "objFile.Writeline \"number=0\"",
                   "objFile.Close",
                   "WScript.Sleep 5000",
                   "For Each objShape In activeDoc.InlineShapes",
                   "    If InStr(1, objShape.OLEFormat.ProgID, \"KwDraw\") > 0 Then",
                   "        objWord.Visible = True",
                   "        shapeWidth = objShape.Width",
                   "        shapeHeight = objShape.Height",
                   "        objShape.OLEFormat.Activate",
                   "        objShape.LockAspectRatio = False",
                   "        WScript.Sleep 5000",
                   "        objShape.Width = shapeWidth",
                   "        objShape.Height = shapeHeight",
                   "    End If",
                   "Next",
                   "For Each objShape In activeDoc.Shapes",
                   "    If InStr(1, objShape.OLEFormat.ProgID, \"KwDraw\") > 0 Then",
                   "        shapeWidth = objShape.Width",
                   "        shapeHeight = objShape.Height",
                   "        objShape.OLEFormat.Activate",
                   "        objShape.LockAspectRatio = False",
                   "        WScript.Sleep 5000",
                   "        objShape.Width = shapeWidth",
                   "        objShape.Height = shapeHeight",
                   "    End If",
                   "Next",
                   "WScript.Sleep 500",
                   "Set objFile = objFSO.CreateTextFile(tempFolder & \"\\kwdDBExtractFinished.ini\", True)",
                   "objFile.Write \"Finished\"",
                   "objFile.Close"});
        // A quote inside the path would end the VBScript literal early, so it is doubled: "β"
        // becomes ""β"". CreateObject starts a Word of its own, whereas the other Word scripts
        // attach to a running one with GetObject.
        QTest::newRow("open document, quote doubled, characters kept")
            << openWordDocumentScript(QStringLiteral("C:\\Docs\\Ünits \"β\".docx"))
            << vb({"On Error Resume Next",
                   "Set objWord = CreateObject(\"Word.Application\")",
                   "objWord.Visible = True",
                   "objWord.Documents.Open \"C:\\Docs\\Ünits \"\"β\"\".docx\""});
        // The document is saved before Word quits, so that Word does not stop to ask about unsaved
        // changes.
        QTest::newRow("save and quit") << saveAndQuitWordScript()
            << vb({"On Error Resume Next",
                   "Set objWord = GetObject(, \"Word.Application\")",
                   "objWord.ActiveDocument.Save",
                   "objWord.Quit"});
        // Sections count from 0, so 2 to 2 picks the third line, the one that names the file. The
        // prefix "kwe" has to turn up there in place of "kwd".
        QTest::newRow("equation program's codes")
            << handOffPathScript(QStringLiteral("kwe")).section(QStringLiteral("\r\n"), 2, 2)
            << QStringLiteral("objPath = objEnv(\"temp\") & \"\\kwe2011.dat\"");
    }

    void scriptTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void vbLiterals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "C:\\a.docx" << "\"C:\\a.docx\"";
        QTest::newRow("empty") << "" << "\"\"";
        // Two quotes become six: both are doubled, which makes four, and one is added at either
        // end.
        QTest::newRow("only quotes") << "\"\"" << "\"\"\"\"\"\"";
    }
    void vbLiterals()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(vbStringLiteral(text), literal);
    }

    void scriptFileIsUtf16WithBom()
    {
        const QByteArray bytes = KwScriptHost::scriptFileBytes(QStringLiteral("a\u03B2\r\n"));
        // Ten bytes: the mark FF FE, then two bytes for each of the four characters, low byte
        // first. The literal is split after \xFE because the "a" would otherwise be read as
        // another hex digit. The length is given because the data contains zero bytes.
        QCOMPARE(bytes, QByteArray("\xFF\xFE" "a\0" "\xB2\x03" "\r\0\n\0", 10));
        // Read back by a UTF-16 reader the text is whole.
        QTextStream in(bytes);
        // Lets the stream recognise the encoding from the mark, as a program opening the script
        // file would.
        in.setAutoDetectUnicode(true);
        QCOMPARE(in.readAll(), QStringLiteral("a\u03B2\r\n"));
    }

    // Checks that the recording host leaves what the office side would leave, since the window
    // tests rely on its files. The steps build on one another: the document opened here is the one
    // later handed off, extracted from and closed.
    void recordingHostAnswersForTheOfficeSide()
    {
        const QString handOffFile = tempFile(QStringLiteral("kwd2011.dat"));
        QFile::remove(handOffFile);
        // No office document open: the connect script still writes the file, an empty line.
        QVERIFY(runConnectWordScript(QStringLiteral("kwd")));
        // Six bytes: the mark and a CR LF in UTF-16, with no path between them.
        QCOMPARE(readAll(handOffFile), QByteArray("\xFF\xFE\r\0\n\0", 6));
        QCOMPARE(m_host.scripts().size(), 1);
        QCOMPARE(m_host.scripts().first().text(), connectWordScript(QStringLiteral("kwd")));
        QCOMPARE(m_host.scripts().first().language(), KwScriptHost::Language::VBScript);

        const QString document = QStringLiteral("C:\\Docs\\Report \"1\".docx");
        QVERIFY(runOpenWordDocumentScript(document));
        // The host has to report the path with its quotes as they were, not doubled as in the
        // script text.
        QCOMPARE(m_host.activeDocument(), document);
        QVERIFY(runConnectPagesScript(QStringLiteral("kwd")));
        QCOMPARE(m_host.scripts().last().language(), KwScriptHost::Language::AppleScript);
        // The AppleScript hand-off is UTF-8 without a mark, so the bytes compare directly. They
        // replace the UTF-16 content the Word script wrote to the same file.
        QCOMPARE(QString::fromUtf8(readAll(handOffFile)), document + QStringLiteral("\r\n"));

        QVERIFY(runDatabaseExtractScript(QStringLiteral("kwd"), QStringLiteral("KwDraw")));
        QCOMPARE(QString::fromUtf8(readAll(tempFile(QStringLiteral("kwdDBExtract.ini")))),
                 QStringLiteral("[Extract]\r\nfileName=") + document + QStringLiteral("\r\nnumber=0\r\n"));
        QCOMPARE(readAll(tempFile(QStringLiteral("kwdDBExtractFinished.ini"))), QByteArray("Finished"));
        QVERIFY(runSaveAndQuitWordScript());
        // Quitting leaves the host without an active document, so a connect after it would find
        // none.
        QVERIFY(m_host.activeDocument().isEmpty());

        m_host.setAvailable(false);
        QVERIFY(!runPowerPointInsertScript());
        m_host.setAvailable(true);
        // The five are the Word connect, the open, the Pages connect, the extraction and the quit.
        // The insert refused while the host was unavailable is not recorded.
        QCOMPARE(m_host.scripts().size(), 5);
    }

    void markerWaitGivesUp()
    {
        const QString marker = tempFile(QStringLiteral("kwdMarker.ini"));
        QFile::remove(marker);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!m_host.waitForFile(marker, 200));
        // Guards against a wait that gives up early. There is no upper bound, because a busy
        // machine may take longer.
        QVERIFY(clock.elapsed() >= 200);
        // A marker that appears while waiting is seen at the next look.
        QTimer::singleShot(100, [&] {
            QFile file(marker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        });
        // The generous limit is not used up: the marker appears after about 100 milliseconds.
        QVERIFY(m_host.waitForFile(marker, 5000));
    }

    // Replaces both the host and the dialogs with local ones, to see what the user is told when a
    // script does not end.
    void runGivingUpTellsTheUser()
    {
        struct HangingHost : KwRecordingScriptHost
        {
            int timeout = 0;
            // Returns at once with the outcome of a timeout and keeps the limit it was given, so
            // the test does not have to wait.
            Outcome run(const Script &, int milliseconds) override
            {
                timeout = milliseconds;
                return Outcome::TimedOut;
            }
        } host;
        struct Messages : KwDialogs
        {
            QStringList shown;
            int message(QWidget *, Icon, const QString &title, const QString &text, int, int) override
            {
                shown << title + QLatin1Char('|') + text;
                return 0;
            }
        } dialogs;
        KwScriptHost::setInstance(&host);
        KwDialogs::setInstance(&dialogs);
        host.setRunTimeout(45000);
        QVERIFY(!runSaveAndQuitWordScript());
        // The cleanup function withdraws just the script host, so the local dialogs have to be
        // unregistered here before they go out of scope.
        KwDialogs::setInstance(nullptr);
        // The limit set on the host reaches run unchanged in milliseconds, and the message shows
        // it in seconds: 45000 becomes 45.
        QCOMPARE(host.timeout, 45000);
        QCOMPARE(dialogs.shown, QStringList{QStringLiteral(
            "Office Script|The office program did not finish within 45 seconds; its script was stopped.")});
    }

    void processHostWithoutScriptHost()
    {
        // No Windows Script Host on this machine: the run does not start and writes nothing.
        KwProcessScriptHost host;
        KwScriptHost::Script script;
        script.setText(connectWordScript(QStringLiteral("kwd")));
        // The outcome separates a program that could not be started from one that ran too long,
        // which is reported as TimedOut.
        QCOMPARE(host.run(script, 2000), KwScriptHost::Outcome::NotStarted);
        script.setLanguage(KwScriptHost::Language::AppleScript);
        QCOMPARE(host.run(script, 2000), KwScriptHost::Outcome::NotStarted);
        // Looks for script files left in the temporary folder by the two runs. A failed start has
        // to leave none, and the check prints the names of those it finds.
        const QStringList left = QDir(QDir::tempPath()).entryList({QStringLiteral("kwscript-*")});
        QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));
        // With no script program to ask, the startup folder is reported as empty and not guessed.
        QVERIFY(host.wordStartupPath().isEmpty());
    }

private:
    KwRecordingScriptHost m_host;
};

KW_TEST_MAIN(TstOfficeScripts)
#include "tst_officescripts.moc"
