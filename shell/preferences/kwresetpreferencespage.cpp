/*
 * Carries out three maintenance actions, each started by a button and each asking for confirmation
 * first. Reset and edit then close the main windows, give up if one stays open, and finish by
 * quitting the program; export leaves it running. Restarting and quitting go through two hooks
 * that all pages share, and an empty hook means the real process start or quit.
 */
#include "shell/preferences/kwresetpreferencespage.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "shell/database/kwgraphicdatabaselocal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace {
KwResetPreferencesPage::RestartHook restartHook;
KwResetPreferencesPage::QuitHook quitHook;

// The new process is detached, so it lives on when this one ends.
void restartProgram(const QString &program, const QStringList &arguments)
{
    if (restartHook) {
        restartHook(program, arguments);
        return;
    }
    if (!QProcess::startDetached(program, arguments))
        qWarning("KwResetPreferencesPage::reset: could not start %s", qPrintable(program));
}

// QCoreApplication::quit() only asks the event loop to end and then returns, so callers make this
// their last step.
void quitProgram()
{
    if (quitHook)
        quitHook();
    else
        QCoreApplication::quit();
}

// The program's windows are closed as the user closes them, so that a document not yet
// saved is offered for saving first. False when one stays open (the user cancelled).
bool closeProgramWindows()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Dialogs and other top-level widgets that are not main windows are passed over, as are
        // hidden windows. close() gives false when the window refuses; the windows closed before
        // it stay closed.
        auto *window = qobject_cast<QMainWindow *>(widget);
        if (window && window->isVisible() && !window->close())
            return false;
    }
    return true;
}

// Ok is the default button. Any other answer counts as a no.
bool confirm(QWidget *parent, const QString &title, const QString &text)
{
    return KwDialogs::instance()->message(parent, KwDialogs::Icon::Question, title, text,
                                          QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        == QMessageBox::Ok;
}
} // namespace

// The path is only stored here. reset() compares it with the program's own settings file before
// deleting anything, and editConfig() checks that the file exists.
KwResetPreferencesPage::KwResetPreferencesPage(const QString &configPath, QWidget *parent,
                                               const QString &productName)
    : KwPropertiesPage(parent), m_configPath(configPath), m_productName(productName)
{
    setObjectName(QStringLiteral("KwResetPreferencesPage"));
    resize(227, 149);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    m_label = new QLabel(tr("Reset All Options"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(m_label);
    m_reset = new QPushButton(tr("Reset"), this);
    m_reset->setObjectName(QStringLiteral("reset"));
    horizontalLayout->addWidget(m_reset);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 41, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_editConfig = new QPushButton(tr("Edit Configuration File"), this);
    m_editConfig->setObjectName(QStringLiteral("editConfig"));
    verticalLayout->addWidget(m_editConfig);
    m_exportData = new QPushButton(tr("Export Data File"), this);
    m_exportData->setObjectName(QStringLiteral("exportData"));
    verticalLayout->addWidget(m_exportData);

    connect(m_reset, &QPushButton::clicked, this, &KwResetPreferencesPage::reset);
    connect(m_editConfig, &QPushButton::clicked, this, &KwResetPreferencesPage::editConfig);
    connect(m_exportData, &QPushButton::clicked, this, &KwResetPreferencesPage::exportData);
}

// The hook holds for the whole program, not for one page, and stays until the next call.
void KwResetPreferencesPage::setRestartHook(RestartHook hook)
{
    restartHook = std::move(hook);
}

void KwResetPreferencesPage::setQuitHook(QuitHook hook)
{
    quitHook = std::move(hook);
}

void KwResetPreferencesPage::reset()
{
    if (!confirm(this, tr("Reset"),
                 tr("Reset All Options to Factory Defaults?\r\n%1 will close down and restart")
                     .arg(m_productName, 0)))
        return;
    // Only the program's own settings file may go, whatever path the page was given.
    QSettings settings;
    const QString ownFile = settings.fileName();
    // Both paths are made absolute, so a relative spelling of the same file still matches. The
    // test comes before the windows are closed, so a mismatch leaves the program as it was.
    if (QFileInfo(m_configPath).absoluteFilePath() != QFileInfo(ownFile).absoluteFilePath()) {
        qWarning("KwResetPreferencesPage::reset: %s is not the program's settings file",
                 qPrintable(m_configPath));
        return;
    }
    // Nothing has been cleared yet, so a user who cancels the closing of a window keeps all
    // options.
    if (!closeProgramWindows())
        return;
    // Anything still cached would be written back into a new file when the settings sync.
    settings.clear();
    // Writes the emptied settings out now. A change still pending would be written when the
    // QSettings object is destroyed, after the file has been removed.
    settings.sync();
    QFile::remove(ownFile);
    // The first argument is normally the program's own path, which restartProgram gets separately.
    // Left in, it would reach the new process as an extra argument: from "program", "file" only
    // "file" is passed on.
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    restartProgram(QCoreApplication::applicationFilePath(), arguments);
    quitProgram();
}

void KwResetPreferencesPage::editConfig()
{
    if (!confirm(this, tr("Edit"),
                 tr("You should only edit the configuration file if requested by Norvane "
                    "Software\r\n%1 will be closed and will need to be reopened after editing.")
                     .arg(m_productName, 0)))
        return;
    // The file is tested first, and the || stops there when it is missing, so no window is closed
    // for nothing.
    if (!QFileInfo::exists(m_configPath) || !closeProgramWindows())
        return;
    // The file is handed over before quitting, while the program is still running.
    KwUrlOpener::open(QUrl::fromLocalFile(m_configPath));
    quitProgram();
}

void KwResetPreferencesPage::exportData()
{
    if (!confirm(this, tr("Export"),
                 tr("You should only export the data file if requested by Norvane Software")))
        return;
    const QString source = KwGraphicDatabaseLocal::databasePath();
    // Tested before the folder is asked for, so that the user does not choose a folder when there
    // is nothing to copy.
    if (!QFileInfo::exists(source)) {
        KwDialogs::warning(this, tr("Export"),
                           tr("There is no data file to export:\n%1").arg(QDir::toNativeSeparators(source)));
        return;
    }
    const QString folder = KwDialogs::instance()->existingDirectory(
        this, tr("Choose Folder To Export To"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // No folder means no export, and no message is shown. Without this return the target would be
    // a file in the root folder.
    if (folder.isEmpty())
        return;
    const QString target = folder + QStringLiteral("/norvaneData.db");
    // QFile::copy never overwrites: an earlier export stays as it was.
    if (!QFile::copy(source, target))
        KwDialogs::warning(this, tr("Export"),
                           tr("The data file could not be copied to\n%1")
                               .arg(QDir::toNativeSeparators(target)));
}
