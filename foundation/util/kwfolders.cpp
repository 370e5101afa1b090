/*
 * Builds folder and settings paths for the platform, opens a folder in the file manager and pauses
 * a thread. On Windows the paths start from homeFolder's environment text, elsewhere from
 * QStandardPaths. Paths are joined first and given native separators last, so mixed slashes while
 * joining do no harm.
 */
#include "foundation/util/kwfolders.h"

#include "foundation/kwfoundationlog.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {
const QString makerFolder = QStringLiteral("Norvane");
const QString transientFileName = QStringLiteral("Kw Draw Transient.ini");

QString firstNonEmptyVariable(const char *first, const char *second)
{
    QString value = qEnvironmentVariable(first);
    // A variable that is set but empty counts as missing, so the second one is tried.
    if (value.isEmpty())
        value = qEnvironmentVariable(second);
    return value;
}

QString withNativeSeparatorAtEnd(const QString &folder)
{
    // Converting first lets a trailing slash be recognised as the native separator, so none is
    // doubled.
    QString result = QDir::toNativeSeparators(folder);
    if (!result.endsWith(QDir::separator()))
        result += QDir::separator();
    return result;
}
} // namespace

QString homeFolder()
{
    const QString folder = firstNonEmptyVariable("USERPROFILE", "HOME") + QLatin1Char('\\');
    qCDebug(kwFoundationLog) << "homeFolder" << folder;
    return folder;
}

QString tempFolder()
{
    return firstNonEmptyVariable("TMPDIR", "TEMP") + QLatin1Char('\\');
}

QString userDataFolder()
{
#ifdef Q_OS_WIN
    // homeFolder already ends in a backslash, so the folder name follows directly.
    return withNativeSeparatorAtEnd(homeFolder() + makerFolder);
#else
    // The backslash that homeFolder appends is no separator on these systems, so its text cannot
    // serve as the base.
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return withNativeSeparatorAtEnd(home + QLatin1Char('/') + makerFolder);
#endif
}

QString transientSettingsPath()
{
#ifdef Q_OS_WIN
    const QString folder = homeFolder() + QStringLiteral("AppData/Roaming/");
#else
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1Char('/');
#endif
    return QDir::toNativeSeparators(folder + makerFolder + QLatin1Char('/')
                                    + transientFileName);
}

void showInExplorer(QWidget *window, const QString &path)
{
    Q_UNUSED(window);
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    QString argument = QDir::toNativeSeparators(path);
    // With "/select," Explorer opens the parent folder and marks the item; a bare path opens the
    // folder itself. A path that does not exist is not a directory and takes the "/select," form
    // too.
    if (!info.isDir())
        argument.prepend(QStringLiteral("/select,"));
    const QString explorer = qEnvironmentVariable("WINDIR") + QStringLiteral("\\explorer.exe");
    QProcess::startDetached(explorer, {argument});
#else
    // For a file, absolutePath is the folder that holds it: "/a/b.txt" opens "/a".
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        qWarning("showInExplorer: no handler opened %s", qPrintable(folder));
#endif
}

void sleepMilliseconds(int milliseconds)
{
    // A negative count cast to unsigned long would become a huge wait, so zero and below return at
    // once.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}
