// Every standard action of the frame, triggered, runs the command of its row: the
// window's own version of a virtual command, and the frame's for the rest.
#include "kwtest.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "foundation/util/kwproducttables.h"
#include "shell/mainwindow/kwplainwindow.h"

#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>

// Lets the enum be held in a QVariant, which the typed data column and QFETCH below need.
Q_DECLARE_METATYPE(KwMainWindow::StandardAction)

namespace {

// Logs the name of every command an action can run instead of running it.
#define LOGGED(command) \
    void command() override { log << QStringLiteral(#command); }
// Adds the text carried by the action that sent the signal, so the log tells the forms apart, as
// in "fileExport PNG". An action without data leaves just the blank, which is why the table
// expects "fileSave " with a space at its end. "(no action)" marks a call that came from no
// action.
#define LOGGED_BOOL(command) \
    bool command() override \
    { \
        auto *action = qobject_cast<QAction *>(sender()); \
        log << QStringLiteral(#command) + QLatin1Char(' ') \
                   + (action ? action->data().toString() : QStringLiteral("(no action)")); \
        return true; \
    }

// An action's signal reaches the override through the virtual call, so the log shows which command
// the frame bound to it. The override keyword breaks the build if a command's signature changes in
// the base.
class CommandWindow : public KwPlainWindow
{
public:
    CommandWindow() { createStandardActions(); }

    // Entries in the order the commands ran. The dialogs and the url handler write here as well.
    QStringList log;

    LOGGED(newGraphic)
    LOGGED(newCopyGraphic)
    LOGGED(fileNew)
    LOGGED(fileOpen)
    LOGGED(fileMerge)
    LOGGED(fileExportDatabase)
    LOGGED(fileMergeDatabase)
    LOGGED(fileClose)
    LOGGED(filePrint)
    LOGGED(editCopy)
    LOGGED(editCut)
    LOGGED(editPaste)
    LOGGED(greenTick)
    LOGGED(greenTickDataURL)
    LOGGED(redCross)
    LOGGED(connectToFile)
    LOGGED(editUndo)
    LOGGED(editRedo)
    LOGGED(helpOnlineHelp)
    LOGGED(helpReadFile)
    LOGGED(helpReadPDF)
    LOGGED(helpReadQuickRef)
    LOGGED(helpReadWhatsNew)
    LOGGED(helpRegisterNorvaneNews)
    LOGGED(helpRegisterEmailTutes)
    LOGGED(helpCheckForUpdates)
    LOGGED(connectToWord)
    LOGGED(connectToPowerpoint)
    LOGGED(connectToOneNote)
    LOGGED(connectToPages)
    LOGGED(connectToKeynote)
    LOGGED(connectToLibreMath)
    LOGGED(connectToMathML)
    LOGGED(connectToLatex)
    LOGGED(connectToOther)
    LOGGED(connectBreak)
    LOGGED(openConnectedFolder)
    LOGGED(extractFromWordOLEtoDatabase)
    LOGGED(extractFromSubdirectoryToDatabase)
    LOGGED(viewHistory)
    LOGGED(sync)
    LOGGED(syncAll)
    LOGGED(editSelectAll)
    LOGGED(toolsPreferences)
    LOGGED(rerunInterview)
    LOGGED(openRecentFile)
    LOGGED_BOOL(fileSave)
    LOGGED_BOOL(fileSaveAs)
    LOGGED_BOOL(fileSaveAsEx)
    LOGGED_BOOL(fileSaveAsVerbose)
    LOGGED_BOOL(fileSaveAsSVG)
    LOGGED_BOOL(fileExport)
    void copyWordTemplateFileToUserProfile(bool interactive) override
    {
        log << QStringLiteral("copyWordTemplateFileToUserProfile %1").arg(interactive);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Exit shows up through the close event, not through a command of its own. Ignoring the
        // event keeps the window from closing.
        log << QStringLiteral("close");
        event->ignore();
    }
};

#undef LOGGED
#undef LOGGED_BOOL

// The about box is a dialog of the frame's own; its name is logged.
class NamedDialogs : public KwDialogs
{
public:
    // Returns at once instead of running the dialog, so no test waits for a click. The class name
    // comes from the dialog's own meta object, so it names the derived class, not QDialog.
    int exec(QDialog *dialog) override
    {
        if (log)
            *log << QString::fromLatin1(dialog->metaObject()->className());
        return QDialog::Rejected;
    }
    // Borrowed from the window under test; while null, dialogs go unlogged.
    QStringList *log = nullptr;
};

} // namespace

class TestStandardActions : public QObject
{
    Q_OBJECT

private:
    // Installed by address, so it has to outlive its time as the instance; cleanupTestCase takes
    // it out first.
    NamedDialogs m_dialogs;

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase()
    {
        KwDialogs::setInstance(nullptr);
        // The last handler still refers to the window of the last row, which is gone by then.
        KwUrlOpener::setHandler({});
    }

    void actionRunsItsCommand_data()
    {
        using A = KwMainWindow;
        QTest::addColumn<A::StandardAction>("action");
        QTest::addColumn<QString>("command");
        // The second field serves as the row's name and as the expected log entry, so it follows
        // the log's form: a bare command, a command with its argument, or a dialog's class name.
        const QPair<A::StandardAction, const char *> rows[] = {
            {A::NewGraphic, "newGraphic"},
            {A::CloneGraphic, "newCopyGraphic"},
            {A::FileNew, "fileNew"},
            {A::FileOpen, "fileOpen"},
            {A::FileMerge, "fileMerge"},
            {A::ExportDatabase, "fileExportDatabase"},
            {A::MergeDatabase, "fileMergeDatabase"},
            {A::FileClose, "fileClose"},
            {A::FileSave, "fileSave "},
            {A::FilePrint, "filePrint"},
            {A::EditCopy, "editCopy"},
            {A::EditCut, "editCut"},
            {A::EditPaste, "editPaste"},
            {A::GreenTick, "greenTick"},
            {A::GreenTickDataUrl, "greenTickDataURL"},
            {A::RedCross, "redCross"},
            {A::ConnectExternal, "connectToFile"},
            {A::EditUndo, "editUndo"},
            {A::EditRedo, "editRedo"},
            {A::HelpOnline, "helpOnlineHelp"},
            {A::HelpFile, "helpReadFile"},
            {A::HelpManual, "helpReadPDF"},
            {A::HelpQuickReference, "helpReadQuickRef"},
            {A::HelpWhatsNew, "helpReadWhatsNew"},
            {A::RegisterNewsletter, "helpRegisterNorvaneNews"},
            {A::RegisterTutorials, "helpRegisterEmailTutes"},
            {A::CheckForUpdates, "helpCheckForUpdates"},
            // Asked from the menu, the copy is interactive.
            {A::WordIntegration, "copyWordTemplateFileToUserProfile 1"},
            {A::VisitSite, "open"},
            {A::ConnectWord, "connectToWord"},
            {A::ConnectPowerpoint, "connectToPowerpoint"},
            {A::ConnectOneNote, "connectToOneNote"},
            {A::ConnectPages, "connectToPages"},
            {A::ConnectKeynote, "connectToKeynote"},
            {A::ConnectLibreOffice, "connectToLibreMath"},
            {A::ConnectMathML, "connectToMathML"},
            {A::ConnectLatex, "connectToLatex"},
            {A::ConnectOther, "connectToOther"},
            {A::ConnectBreak, "connectBreak"},
            {A::OpenConnectedFolder, "openConnectedFolder"},
            {A::ConvertWordDocument, "extractFromWordOLEtoDatabase"},
            {A::ConvertFolder, "extractFromSubdirectoryToDatabase"},
            {A::About, "KwAboutDialog"},
            {A::ViewHistory, "viewHistory"},
            {A::SyncRecent, "sync"},
            {A::SyncAll, "syncAll"},
            {A::Exit, "close"},
            {A::SelectAll, "editSelectAll"},
            {A::Preferences, "toolsPreferences"},
            {A::RerunInterview, "rerunInterview"},
        };
        // The address is taken from the product table, so the row follows when the page changes
        // there.
        const QString site =
            KwProduct::webPageUrl(KwProduct::WebPage::TeacherResources).toString();
        for (const auto &row : rows) {
            QString command = QString::fromLatin1(row.second);
            // The table holds only the handler's prefix "open"; the address is added here.
            if (row.first == A::VisitSite)
                command += QLatin1Char(' ') + site;
            QTest::newRow(row.second) << row.first << command;
        }
    }

    void actionRunsItsCommand()
    {
        QFETCH(KwMainWindow::StandardAction, action);
        QFETCH(QString, command);
        // A new window for each row starts with an empty log.
        CommandWindow window;
        m_dialogs.log = &window.log;
        // Logs into the same list as the commands, so VisitSite is compared like the other rows.
        KwUrlOpener::setHandler([&window](const QUrl &url) {
            window.log << QStringLiteral("open ") + url.toString();
            return true;
        });
        QAction *entry = window.action(action);
        QVERIFY(entry);
        // An action's enabled state is its menu's business; a disabled one runs nothing.
        entry->setEnabled(true);
        entry->trigger();
        m_dialogs.log = nullptr;
        // Comparing the whole list also fails on a second command or on a repeated one.
        QCOMPARE(window.log, QStringList{command});
    }

    // Save As entries run the writer of their form, which reads the form from the action;
    // the recent-file entries open the file they carry.
    void saveAsAndRecentEntries()
    {
        CommandWindow window;
        // These entries are not enabled first, so a disabled one would be missing from the log.
        // The expected list fixes their order as well as the form each carries; KWD appears twice,
        // told apart by the command.
        for (QAction *entry : window.saveAsActions())
            entry->trigger();
        QCOMPARE(window.log,
                 QStringList({"fileSaveAsEx KWDX", "fileSaveAsVerbose KWD", "fileSaveAs KWD",
                              "fileSaveAsSVG SVG", "fileExport BMP", "fileExport JPG",
                              "fileExport PNG", "fileExport TIF"}));
        window.log.clear();
        for (QAction *entry : window.recentFileActions())
            entry->trigger();
        // One entry for each of the recentFileCount actions. The macro leaves out the file, so
        // this counts calls.
        QCOMPARE(window.log, QStringList(QVector<QString>(KwMainWindow::recentFileCount,
                                                          QStringLiteral("openRecentFile")).toList()));
    }
};

KW_TEST_MAIN(TestStandardActions)
#include "tst_standardactions.moc"
