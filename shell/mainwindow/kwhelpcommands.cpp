// The Help menu's commands, the about box and the update check of the main window.
#include "shell/mainwindow/kwmainwindow.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "foundation/util/kwproducttables.h"
#include "shell/dialogs/kwaboutdialog.h"
#include "shell/mainwindow/kwframeservices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtWidgets/QAction>

namespace {
const QString checkForUpdatesKey = QStringLiteral("Updates/CheckForUpdates");
const QString fileScheme = QStringLiteral("file:///");

// Gives the form openHelpDocument() recognises as a local file; a "%APP%" in the name is replaced
// there, not here.
QString helpFileTarget(KwProduct::File file)
{
    return fileScheme + KwProduct::fileName(file);
}

QString webTarget(KwProduct::WebPage page)
{
    return KwProduct::webPageUrl(page).toString();
}
} // namespace

// Without services there is nothing to ask. finishedOptionsSync() passes false, which leaves the
// decision to the services' own rules.
void KwMainWindow::checkForUpdates(bool force)
{
    if (m_services)
        m_services->checkForUpdates(force);
}

// Switches automatic checking over and stores it; no check is started here. With nothing stored
// yet, the first use turns it on.
void KwMainWindow::helpCheckForUpdates()
{
    QSettings settings;
    // The menu item reads a missing value as off, unlike the checker itself.
    const bool enabled = !settings.value(checkForUpdatesKey, false).toBool();
    settings.setValue(checkForUpdatesKey, enabled);
    settings.sync();
    // The tick is set from the stored value, so menu and settings agree whatever the item showed
    // before.
    if (QAction *item = m_actions[CheckForUpdates])
        item->setChecked(enabled);
}

// Sorts a target into a web page, opened as it is, or a local file, whose existence is checked
// first so that a missing one gets a message with its path.
void KwMainWindow::openHelpDocument(const QString &target)
{
    QString text = target;
    text.replace(QStringLiteral("%APP%"), QCoreApplication::applicationDirPath());
    if (!text.startsWith(fileScheme, Qt::CaseInsensitive)) {
        openOrSay(QUrl(text, QUrl::TolerantMode));
        return;
    }
    // "file:///" before a folder that begins with "/" would give an empty first segment.
    QString path = text.mid(fileScheme.size());
    // A path with a drive letter is already absolute on Windows and stays as it is; "opt/kw/a.pdf"
    // gets its leading slash back.
    if (!path.startsWith(QLatin1Char('/')) && !QFileInfo(path).isAbsolute())
        path.prepend(QLatin1Char('/'));
    if (!QFileInfo::exists(path)) {
        qWarning("KwMainWindow::openHelpDocument: %s is not installed", qPrintable(path));
        KwDialogs::information(this, tr("Help"),
                               tr("No help is installed: %1 was not found.")
                                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Built from the path, not by parsing the text, so a "#" or "%" in a folder name stays part of
    // the name.
    openOrSay(QUrl::fromLocalFile(path));
}

// Opens url and shows a message only when that fails.
void KwMainWindow::openOrSay(const QUrl &url)
{
    // Should the window be destroyed before the callback runs, this pointer reads null and the
    // message simply has no parent; a captured this would dangle.
    QPointer<KwMainWindow> window(this);
    const QString shown = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                            : url.toString();
    KwUrlOpener::openOrReport(url, [window, shown](bool opened) {
        if (opened)
            return;
        KwDialogs::information(window, tr("Help"),
                               tr("%1 could not be opened: no program on this computer is set "
                                  "up to open it.")
                                   .arg(shown));
    });
}

// As in the other help commands, suspendFocusIn() runs before another program can take the focus.
void KwMainWindow::helpOnlineHelp()
{
    suspendFocusIn();
    openHelpDocument(webTarget(KwProduct::WebPage::OnlineDocumentation));
}

void KwMainWindow::helpReadFile()
{
    suspendFocusIn();
    openHelpDocument(helpFileTarget(KwProduct::File::HtmlHelp));
}

void KwMainWindow::helpReadPDF()
{
    suspendFocusIn();
    openHelpDocument(helpFileTarget(KwProduct::File::Manual));
}

void KwMainWindow::helpReadQuickRef()
{
    suspendFocusIn();
    openHelpDocument(webTarget(KwProduct::WebPage::QuickReference));
}

void KwMainWindow::helpReadWhatsNew()
{
    suspendFocusIn();
    openHelpDocument(helpFileTarget(KwProduct::File::WhatsNew));
}

void KwMainWindow::helpRegisterNorvaneNews()
{
    suspendFocusIn();
    openHelpDocument(webTarget(KwProduct::WebPage::Newsletter));
}

void KwMainWindow::helpRegisterEmailTutes()
{
    suspendFocusIn();
    openHelpDocument(webTarget(KwProduct::WebPage::EmailTutorials));
}

// Goes straight to KwUrlOpener: the address is already a URL, with no "%APP%" to replace and no
// file to look for.
void KwMainWindow::visitVarnelSite()
{
    KwUrlOpener::open(KwProduct::webPageUrl(KwProduct::WebPage::TeacherResources));
}

void KwMainWindow::about()
{
    KwAboutDialog dialog(m_product);
    KwDialogs::instance()->exec(&dialog);
}
