#pragma once

#include <QtCore/QString>

// The scripts that drive the office programs, and their runners. fileCode is the
// program's hand-off prefix ("kwd"), objectKey the text that marks its embedded objects
// ("KwDraw"). VBScript lines end in CR LF. Each runner hands its script to
// KwScriptHost::instance() and returns once the script has ended; false when it could not
// run or was stopped at the time-out (the user is told of a time-out).

// A VBScript string literal: the text between double quotes, inner quotes doubled.
QString vbStringLiteral(const QString &text);

// Appended to every connect script: writes the variable filePath as one line into the
// hand-off file fileCode + "2011.dat" in the temporary folder, as UTF-16 with a byte-order
// mark so that the path keeps every character.
QString handOffPathScript(const QString &fileCode);
// The same hand-off for the AppleScript connect scripts, from their variable filename.
QString appleHandOffPathScript(const QString &fileCode);

QString connectWordScript(const QString &fileCode);
QString connectPowerPointScript(const QString &fileCode);
QString connectPagesScript(const QString &fileCode);
QString connectKeynoteScript(const QString &fileCode);
QString powerPointInsertScript();
QString pagesPasteScript();
QString keynotePasteScript();
// Pastes the clipboard into a running OneNote. Lines end in LF, the last without one.
QString oneNotePasteScript();
QString extractScript(const QString &fileCode, const QString &objectKey);
QString databaseExtractScript(const QString &fileCode, const QString &objectKey);
QString openWordDocumentScript(const QString &path);
QString saveAndQuitWordScript();

bool runVBScript(const QString &script);
bool runAppleScript(const QString &script);

bool runConnectWordScript(const QString &fileCode);
bool runConnectPowerPointScript(const QString &fileCode);
bool runConnectPagesScript(const QString &fileCode);
bool runConnectKeynoteScript(const QString &fileCode);
bool runPowerPointInsertScript();
bool runPagesPasteScript();
bool runKeynotePasteScript();
bool runOneNotePasteScript();
bool runExtractScript(const QString &fileCode, const QString &objectKey);
bool runDatabaseExtractScript(const QString &fileCode, const QString &objectKey);
bool runOpenWordDocumentScript(const QString &path);
bool runSaveAndQuitWordScript();
