/*
 * Builds the VBScript and AppleScript texts that drive Word, PowerPoint, OneNote, Pages and
 * Keynote, and runs them through the current KwScriptHost. The builders only return text; the run
 * functions pair a text with a purpose and pass both through runVB or runApple to runScript, which
 * reduces the host's outcome to a bool. What a script finds out comes back in files in the
 * temporary folder whose names begin with fileCode. A connect script leaves a path there; an
 * extract script writes a description first and a Finished marker last, and that order has to
 * stay.
 */
#include "shell/office/kwofficescripts.h"

#include "foundation/seams/kwdialogs.h"
#include "shell/office/kwscripthost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

namespace {
using Host = KwScriptHost;

// The closing CR LF lets one script be appended to another: the lines a and b give a CR LF b CR
// LF. Without it the first line of handOffPathScript would run on from the last line of a connect
// script.
QString vbLines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString appleLines(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The empty first argument makes GetObject attach to a Word that is already running; it starts
// none and raises an error when there is none.
QString getRunningWord()
{
    return QStringLiteral("Set objWord = GetObject(, \"Word.Application\")");
}

// The inline shapes (inline true) or floating shapes of the active document that are the
// program's embedded objects: activated one by one so the office side converts them.
QStringList activateShapes(const QString &objectKey, bool inlineShapes, bool database)
{
    QStringList lines;
    lines << (inlineShapes ? QStringLiteral("For Each objShape In activeDoc.InlineShapes")
                           : QStringLiteral("For Each objShape In activeDoc.Shapes"));
    // InStr is case-sensitive by default and returns a 1-based position, so > 0 means found
    // anywhere: with objectKey KwDraw a ProgID of KwDraw.Document.1 matches, kwdraw.document.1
    // does not.
    lines << QStringLiteral("    If InStr(1, objShape.OLEFormat.ProgID, %1) > 0 Then")
                 .arg(vbStringLiteral(objectKey));
    if (database && inlineShapes)
        lines << QStringLiteral("        objWord.Visible = True");
    if (database) {
        lines << QStringLiteral("        shapeWidth = objShape.Width")
              << QStringLiteral("        shapeHeight = objShape.Height");
    }
    lines << QStringLiteral("        objShape.OLEFormat.Activate");
    if (database) {
        // The aspect lock goes first: with it on, setting Width would also scale Height. The size
        // read before activation is put back only after the pause, so that a change made meanwhile
        // is undone.
        lines << QStringLiteral("        objShape.LockAspectRatio = False")
              << QStringLiteral("        WScript.Sleep 5000")
              << QStringLiteral("        objShape.Width = shapeWidth")
              << QStringLiteral("        objShape.Height = shapeHeight");
    } else {
        lines << QStringLiteral("        WScript.Sleep 500");
    }
    lines << QStringLiteral("    End If") << QStringLiteral("Next");
    return lines;
}

// Both variants share one sequence and differ in file names and pauses. With fileCode kwd the
// files are kwdExtract.ini and kwdExtractFinished.ini, or kwdDBExtract.ini and
// kwdDBExtractFinished.ini for a database. KwRecordingScriptHost::run writes the same names, so
// the two must change together.
QString extractText(const QString &fileCode, const QString &objectKey, bool database)
{
    const QString base = database ? QStringLiteral("DBExtract") : QStringLiteral("Extract");
    QStringList lines;
    // Errors are skipped from here on, so the marker at the end says that the script got there,
    // not that every shape was converted.
    lines << QStringLiteral("On Error Resume Next") << getRunningWord()
          << QStringLiteral("Set activeDoc = objWord.ActiveDocument")
          << QStringLiteral("activeDoc.Save");
    if (database)
        lines << QStringLiteral("objWord.Visible = True");
    lines << QStringLiteral("Set objFSO = CreateObject(\"Scripting.FileSystemObject\")")
          << QStringLiteral("tempFolder = objFSO.GetSpecialFolder(2)")
          << QStringLiteral("Set objFile = objFSO.CreateTextFile(tempFolder & %1, True)")
                 .arg(vbStringLiteral(QLatin1Char('\\') + fileCode + base + QStringLiteral(".ini")))
          << QStringLiteral("objFile.Writeline \"[Extract]\"")
          << QStringLiteral("objFile.Writeline \"fileName=\" & activeDoc.FullName")
          << QStringLiteral("objFile.Writeline \"number=0\"")
          << QStringLiteral("objFile.Close")
          << (database ? QStringLiteral("WScript.Sleep 5000") : QStringLiteral("WScript.Sleep 2000"));
    // The pauses add up per matching shape and have to fit in the host's runTimeout(). Three
    // database objects take at least 5000 + 3 * 5000 + 500 = 20500 ms, three others 2000 + 3 * 500
    // + 500 = 4000 ms.
    lines << activateShapes(objectKey, true, database) << activateShapes(objectKey, false, database);
    lines << QStringLiteral("WScript.Sleep 500")
          << QStringLiteral("Set objFile = objFSO.CreateTextFile(tempFolder & %1, True)")
                 .arg(vbStringLiteral(QLatin1Char('\\') + fileCode + base
                                      + QStringLiteral("Finished.ini")))
          << QStringLiteral("objFile.Write \"Finished\"")
          << QStringLiteral("objFile.Close");
    return vbLines(lines);
}

// document is a property name and goes into the script unquoted. The variable filePath is shared
// with handOffPathScript, which writes it out. When the program is not running, the errors are
// skipped, filePath stays empty and the hand-off file gets a blank line instead of keeping an
// earlier path.
QString connectOfficeScript(const QString &application, const QString &document,
                            const QString &fileCode)
{
    return vbLines({QStringLiteral("On Error Resume Next"),
                    QStringLiteral("Set objApp = GetObject(, %1)").arg(vbStringLiteral(application)),
                    QStringLiteral("objApp.Visible = True"),
                    QStringLiteral("Set activeDoc = objApp.%1").arg(document),
                    QStringLiteral("activeDoc.Save"),
                    QStringLiteral("filePath =  activeDoc.fullName")})
        + handOffPathScript(fileCode);
}

// filename is set before the try block because the appended hand-off reads it outside: if a step
// inside fails, an empty name is handed off. Both names go into the script as they are, so they
// must not contain quotes.
QString connectAppleScript(const QString &application, const QString &documentClass,
                           const QString &fileCode)
{
    return appleLines({QStringLiteral("set filename to \"\""),
                       QStringLiteral("try"),
                       QStringLiteral("    tell application \"%1\"").arg(application),
                       QStringLiteral("        set theDocument to first %1").arg(documentClass),
                       QStringLiteral("        save theDocument"),
                       QStringLiteral("        set filename to POSIX path of (file of theDocument as alias)"),
                       QStringLiteral("    end tell"),
                       QStringLiteral("end try")})
        + appleHandOffPathScript(fileCode);
}

// The try block also guards the keystroke: System Events sends it to whichever program is in
// front, and a failed activate jumps to end try before that line.
QString pasteAppleScript(const QString &application)
{
    return appleLines({QStringLiteral("try"),
                       QStringLiteral("    tell application \"%1\" to activate").arg(application),
                       QStringLiteral("    tell application \"System Events\" to keystroke \"v\" using {command down}"),
                       QStringLiteral("end try")});
}

// The text is complete in itself; purpose, fileCode and document describe it to the host, and
// KwRecordingScriptHost works from them instead of reading the script.
bool runScript(Host::Language language, Host::Purpose purpose, const QString &text,
               const QString &fileCode = QString(), const QString &document = QString())
{
    Host *host = Host::instance();
    Host::Script script;
    script.setLanguage(language);
    script.setPurpose(purpose);
    script.setText(text);
    script.setFileCode(fileCode);
    script.setDocument(document);
    switch (host->run(script, host->runTimeout())) {
    case Host::Outcome::Finished:
        return true;
    case Host::Outcome::NotStarted:
        qWarning("runScript: the script host could not be started");
        return false;
    case Host::Outcome::TimedOut:
        // The time-out is in milliseconds and the division drops the remainder: 30000 is shown as
        // 30, 4500 as 4.
        KwDialogs::warning(nullptr, QCoreApplication::translate("KwMainWindow", "Office Script"),
                           QCoreApplication::translate(
                               "KwMainWindow",
                               "The office program did not finish within %1 seconds; "
                               "its script was stopped.")
                               .arg(host->runTimeout() / 1000));
        return false;
    }
    return false;
}

bool runVB(Host::Purpose purpose, const QString &text, const QString &fileCode = QString(),
           const QString &document = QString())
{
    return runScript(Host::Language::VBScript, purpose, text, fileCode, document);
}

bool runApple(Host::Purpose purpose, const QString &text, const QString &fileCode = QString())
{
    return runScript(Host::Language::AppleScript, purpose, text, fileCode);
}
} // namespace

// The inner quotes are doubled before the outer ones are added, otherwise those would be doubled
// too: say "hi" becomes "say ""hi""". The text must not hold a line break, since a VBScript
// literal cannot span lines.
QString vbStringLiteral(const QString &text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The script in front of this one has to set filePath. OpenTextFile is asked for writing, which
// drops earlier content, for creating a missing file, and for Unicode. With fileCode kwd the
// target is kwd2011.dat.
QString handOffPathScript(const QString &fileCode)
{
    return vbLines({QStringLiteral("Set objShell = CreateObject(\"WScript.Shell\")"),
                    QStringLiteral("Set objEnv = objShell.Environment(\"PROCESS\")"),
                    QStringLiteral("objPath = objEnv(\"temp\") & %1")
                        .arg(vbStringLiteral(QLatin1Char('\\') + fileCode + QStringLiteral("2011.dat"))),
                    QStringLiteral("Set objFSO = CreateObject(\"Scripting.FileSystemObject\")"),
                    QStringLiteral("Set objFile = objFSO.OpenTextFile(objPath,2,1,-1)"),
                    QStringLiteral("objFile.WriteLine filePath"),
                    QStringLiteral("objFile.Close")});
}

// The line is written as UTF-8 without a byte-order mark, so it needs other decoding than the
// VBScript hand-off. Opening for access keeps the old content, hence the eof of 0: without it a
// 30-byte line over a 40-byte one would leave 10 stale bytes.
QString appleHandOffPathScript(const QString &fileCode)
{
    // TMPDIR is the folder the program reads the hand-off from; it ends in "/".
    return appleLines({QStringLiteral("set handOffPath to (system attribute \"TMPDIR\") & \"%1\"")
                           .arg(fileCode + QStringLiteral("2011.dat")),
                       QStringLiteral("set handOffFile to open for access (POSIX file handOffPath) with write permission"),
                       QStringLiteral("set eof handOffFile to 0"),
                       QStringLiteral("write (filename & return & linefeed) to handOffFile as «class utf8»"),
                       QStringLiteral("close access handOffFile")});
}

QString connectWordScript(const QString &fileCode)
{
    return connectOfficeScript(QStringLiteral("Word.Application"), QStringLiteral("ActiveDocument"),
                               fileCode);
}

QString connectPowerPointScript(const QString &fileCode)
{
    return connectOfficeScript(QStringLiteral("Powerpoint.Application"),
                               QStringLiteral("ActivePresentation"), fileCode);
}

QString connectPagesScript(const QString &fileCode)
{
    return connectAppleScript(QStringLiteral("Pages"), QStringLiteral("document"), fileCode);
}

QString connectKeynoteScript(const QString &fileCode)
{
    return connectAppleScript(QStringLiteral("Keynote"), QStringLiteral("slideshow"), fileCode);
}

QString powerPointInsertScript()
{
    // No error suppression: with nothing selected the host reports the failed shape
    // access, and neither the deletion nor the macro runs.
    return vbLines({QStringLiteral("Set objpp = GetObject(, \"Powerpoint.Application\")"),
                    QStringLiteral("objpp.Visible = True"),
                    QStringLiteral("objpp.ActiveWindow.Activate"),
                    QStringLiteral("shapeLeft = objpp.ActiveWindow.Selection.ShapeRange(1).Left"),
                    QStringLiteral("shapeTop = objpp.ActiveWindow.Selection.ShapeRange(1).Top"),
                    QStringLiteral("objpp.ActiveWindow.Selection.Delete"),
                    QStringLiteral("objpp.Run \"insertKwImage\"")});
}

QString pagesPasteScript()
{
    return pasteAppleScript(QStringLiteral("Pages"));
}

QString keynotePasteScript()
{
    return pasteAppleScript(QStringLiteral("Keynote"));
}

// Err keeps its number until it is cleared or replaced, so the second test catches a failure of
// Visible as well as of Activate. AppActivate then returns False when it finds no matching window.
QString oneNotePasteScript()
{
    // Errors are ignored, so each step that brings OneNote forward is checked: when it
    // cannot be reached or activated the keys must not go to whatever window is in front.
    return QStringList({QStringLiteral("On Error Resume Next"),
                        QStringLiteral("Set objpp = GetObject(, \"OneNote.Application\")"),
                        QStringLiteral("If Err.Number <> 0 Then WScript.Quit"),
                        QStringLiteral("objpp.Visible = True"),
                        QStringLiteral("objpp.Activate"),
                        QStringLiteral("If Err.Number <> 0 Then WScript.Quit"),
                        QStringLiteral("Dim objShell"),
                        QStringLiteral("Set objShell = CreateObject(\"WScript.Shell\")"),
                        QStringLiteral("If Not objShell.AppActivate(\"OneNote\") Then WScript.Quit"),
                        QStringLiteral("objShell.SendKeys \"^V\"")})
        .join(QLatin1Char('\n'));
}

QString extractScript(const QString &fileCode, const QString &objectKey)
{
    return extractText(fileCode, objectKey, false);
}

QString databaseExtractScript(const QString &fileCode, const QString &objectKey)
{
    return extractText(fileCode, objectKey, true);
}

// CreateObject asks for a new Word, where the other Word scripts here attach to a running one.
QString openWordDocumentScript(const QString &path)
{
    return vbLines({QStringLiteral("On Error Resume Next"),
                    QStringLiteral("Set objWord = CreateObject(\"Word.Application\")"),
                    QStringLiteral("objWord.Visible = True"),
                    QStringLiteral("objWord.Documents.Open ") + vbStringLiteral(path)});
}

QString saveAndQuitWordScript()
{
    return vbLines({QStringLiteral("On Error Resume Next"), getRunningWord(),
                    QStringLiteral("objWord.ActiveDocument.Save"),
                    QStringLiteral("objWord.Quit")});
}

bool runVBScript(const QString &script)
{
    return runVB(Host::Purpose::Other, script);
}

bool runAppleScript(const QString &script)
{
    return runApple(Host::Purpose::Other, script);
}

// fileCode goes in twice, inside the script text and beside it; both must be the same value, or a
// host that works from the field would write another file than the script does.
bool runConnectWordScript(const QString &fileCode)
{
    return runVB(Host::Purpose::ConnectWord, connectWordScript(fileCode), fileCode);
}

bool runConnectPowerPointScript(const QString &fileCode)
{
    return runVB(Host::Purpose::ConnectPowerPoint, connectPowerPointScript(fileCode), fileCode);
}

bool runConnectPagesScript(const QString &fileCode)
{
    return runApple(Host::Purpose::ConnectPages, connectPagesScript(fileCode), fileCode);
}

bool runConnectKeynoteScript(const QString &fileCode)
{
    return runApple(Host::Purpose::ConnectKeynote, connectKeynoteScript(fileCode), fileCode);
}

bool runPowerPointInsertScript()
{
    return runVB(Host::Purpose::PowerPointInsert, powerPointInsertScript());
}

bool runPagesPasteScript()
{
    return runApple(Host::Purpose::PagesPaste, pagesPasteScript());
}

bool runKeynotePasteScript()
{
    return runApple(Host::Purpose::KeynotePaste, keynotePasteScript());
}

bool runOneNotePasteScript()
{
    return runVB(Host::Purpose::OneNotePaste, oneNotePasteScript());
}

bool runExtractScript(const QString &fileCode, const QString &objectKey)
{
    return runVB(Host::Purpose::Extract, extractScript(fileCode, objectKey), fileCode);
}

bool runDatabaseExtractScript(const QString &fileCode, const QString &objectKey)
{
    return runVB(Host::Purpose::DatabaseExtract, databaseExtractScript(fileCode, objectKey),
                 fileCode);
}

// The path takes the document parameter, behind an empty fileCode. KwRecordingScriptHost makes it
// the active document that later connect and extract runs report.
bool runOpenWordDocumentScript(const QString &path)
{
    return runVB(Host::Purpose::OpenWordDocument, openWordDocumentScript(path), QString(), path);
}

bool runSaveAndQuitWordScript()
{
    return runVB(Host::Purpose::SaveAndQuitWord, saveAndQuitWordScript());
}
