#pragma once

class QString;
class QWidget;

// Text forms of the user's folders, from the environment: "USERPROFILE", else "HOME",
// and "TMPDIR", else "TEMP", each followed by a backslash (a lone backslash when the
// variables are empty). They are display and record texts; paths that reach the file
// system come from the functions below.
QString homeFolder();
QString tempFolder();

// The program's data folder ending in a separator: "Norvane" in the home folder. Native
// separators; on Windows built on homeFolder, elsewhere on QStandardPaths.
QString userDataFolder();
// INI file in which the data generator pages keep their last-used values: in roaming
// application data on Windows, in the user's configuration folder elsewhere.
QString transientSettingsPath();

// Shows the folder, or the folder that holds the file, in the desktop's file manager:
// Windows Explorer with the file selected, elsewhere the desktop's handler for the
// folder's URL. No argument goes through a shell.
void showInExplorer(QWidget *window, const QString &path);

void sleepMilliseconds(int milliseconds);
