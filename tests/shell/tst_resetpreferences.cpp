/*
 * Clicks the buttons of the page that resets the settings file, opens it for editing and exports
 * the data file, and catches each outside effect. A KwDialogs subclass answers the questions and
 * records their wording, hooks count restarts and quits, and a URL handler records what is to be
 * opened. Before each test, init() empties these records and stores one known value in the
 * settings file, so a test can tell whether the file survived. The hooks stay in place for the
 * whole run and are removed at its end.
 */
#include "kwtest.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "shell/preferences/kwresetpreferencespage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {
// Answers every question with OK or Cancel and the folder chooser with a set folder.
class AnsweringDialogs : public KwDialogs
{
public:
    // The answer to each question; false stands for Cancel.
    bool ok = true;
    QString folder;
    // Titles of questions and captions of the folder chooser, in the order they appear. The tests
    // read from it how far an action got.
    QStringList titles;
    QStringList texts;
    QStringList warnings;
    int message(QWidget *, Icon icon, const QString &title, const QString &text, int, int) override
    {
        // Warnings are kept apart and always answered with OK, so they neither add to the count of
        // questions nor depend on the chosen answer.
        if (icon == Icon::Warning) {
            warnings << text;
            return QMessageBox::Ok;
        }
        titles << title;
        texts << text;
        return ok ? QMessageBox::Ok : QMessageBox::Cancel;
    }
    QString existingDirectory(QWidget *, const QString &caption, const QString &) override
    {
        titles << caption;
        return folder;
    }
};

// WriteOnly on its own also truncates, so a shorter text fully replaces a longer one.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty array, which fails a comparison with known contents.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TstResetPreferences : public QObject
{
    Q_OBJECT

    AnsweringDialogs m_dialogs;
    int m_restarts = 0;
    int m_quits = 0;
    QString m_program;
    QStringList m_arguments;
    QList<QUrl> m_opened;

private slots:
    void initTestCase()
    {
        // The names decide which file a default QSettings uses, so they come before any test asks
        // for its path.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
        KwResetPreferencesPage::setRestartHook([this](const QString &program, const QStringList &arguments) {
            ++m_restarts;
            m_program = program;
            m_arguments = arguments;
        });
        KwResetPreferencesPage::setQuitHook([this] { ++m_quits; });
        KwUrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url;
            // Reports success to the caller without any editor being started.
            return true;
        });
    }
    void init()
    {
        // A fresh object brings back the OK answer, an empty folder and empty records.
        m_dialogs = AnsweringDialogs();
        KwDialogs::setInstance(&m_dialogs);
        m_restarts = m_quits = 0;
        m_arguments.clear();
        m_opened.clear();
        QSettings settings;
        settings.setValue("Global/CPSize", 10);
        // Written out at once, because tests look for the file on disk and QSettings may otherwise
        // delay the write.
        settings.sync();
    }
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
    }
    void cleanupTestCase()
    {
        // The hooks and the handler hold a pointer to this object, so they must be gone before it
        // is.
        KwResetPreferencesPage::setRestartHook(nullptr);
        KwResetPreferencesPage::setQuitHook(nullptr);
        KwUrlOpener::setHandler(nullptr);
    }

    void form()
    {
        KwResetPreferencesPage page(QSettings().fileName());
        QCOMPARE(page.resetButton()->text(), QStringLiteral("Reset"));
        QCOMPARE(page.editConfigButton()->text(), QStringLiteral("Edit Configuration File"));
        QCOMPARE(page.exportDataButton()->text(), QStringLiteral("Export Data File"));
    }

    void resetRemovesTheFileAndRestartsOnce()
    {
        const QString file = QSettings().fileName();
        // The test deletes this file, so it stops here unless the path lies inside the sandbox.
        QVERIFY(file.startsWith(KwTest::sandboxPath()));
        QVERIFY(QFile::exists(file));
        KwResetPreferencesPage page(file);
        QTest::mouseClick(page.resetButton(), Qt::LeftButton);
        QCOMPARE(m_dialogs.titles, QStringList{"Reset"});
        QCOMPARE(m_dialogs.texts.first(),
                 QStringLiteral("Reset All Options to Factory Defaults?\r\nKw Draw will close down and restart"));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(m_restarts, 1);
        QCOMPARE(m_quits, 1);
        QCOMPARE(m_program, QCoreApplication::applicationFilePath());
        // The first argument is the program's own path, which the hook receives separately.
        QCOMPARE(m_arguments, QCoreApplication::arguments().mid(1));
        // QSettings shares loaded values within the process, so this also shows that the old value
        // does not come back from memory.
        QVERIFY(!QSettings().contains("Global/CPSize"));
    }

    // The rows hold the buttons' object names, by which the test finds them on the page.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("reset") << "reset";
        QTest::newRow("edit") << "editConfig";
        QTest::newRow("export") << "exportData";
    }
    void cancelChangesNothing()
    {
        QFETCH(QString, button);
        m_dialogs.ok = false;
        // With a usable folder set, an export that ignored the Cancel would leave a file behind
        // for the last check to find.
        m_dialogs.folder = KwTest::sandboxPath();
        KwResetPreferencesPage page(QSettings().fileName());
        QTest::mouseClick(page.findChild<QPushButton *>(button), Qt::LeftButton);
        // Just the question itself; a folder chooser would have added a second title.
        QCOMPARE(m_dialogs.titles.size(), 1);
        QVERIFY(QFile::exists(QSettings().fileName()));
        QCOMPARE(QSettings().value("Global/CPSize").toInt(), 10);
        // Both counters only go up, so a sum of 0 means that neither hook ran.
        QCOMPARE(m_restarts + m_quits, 0);
        QVERIFY(m_opened.isEmpty());
        QVERIFY(!QFile::exists(KwTest::sandboxPath() + "/norvaneData.db"));
    }

    // The page is given a file other than the application's own settings. Even after an OK,
    // neither that file nor the real settings may be removed, and no restart follows.
    void resetRefusesAForeignFile()
    {
        QTemporaryDir dir;
        const QString other = dir.filePath("other.ini");
        writeFile(other, "[Global]\nCPSize=7\n");
        KwResetPreferencesPage page(other);
        QTest::mouseClick(page.resetButton(), Qt::LeftButton);
        QVERIFY(QFile::exists(other));
        QVERIFY(QFile::exists(QSettings().fileName()));
        QCOMPARE(m_restarts, 0);
    }

    void editOpensTheFileAndQuits()
    {
        KwResetPreferencesPage page(QSettings().fileName());
        QTest::mouseClick(page.editConfigButton(), Qt::LeftButton);
        QCOMPARE(m_dialogs.titles, QStringList{"Edit"});
        QVERIFY(m_dialogs.texts.first().endsWith("Kw Draw will be closed and will need to be reopened after editing."));
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(QSettings().fileName())});
        QCOMPARE(m_quits, 1);

        // Only the list of opened files is emptied. The quit count stays at 1 from the first
        // click, so finding 1 again below means that the missing file caused no second quit.
        m_opened.clear();
        KwResetPreferencesPage missing(KwTest::sandboxPath() + "/none.ini");
        QTest::mouseClick(missing.editConfigButton(), Qt::LeftButton);
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_quits, 1);
    }

    void exportCopiesTheNamedDatabaseOnce()
    {
        QTemporaryDir dir;
        const QString database = dir.filePath("store.db");
        // The length is passed because the literal contains a zero byte, where a plain C string
        // would end: 15 characters, the zero and 5 more make 21.
        writeFile(database, QByteArray("SQLite format 3\0first", 21));
        // The source of the export is read from this setting, not derived from the settings file's
        // path.
        QSettings().setValue("General/Database", database);
        m_dialogs.folder = dir.filePath("out");
        QVERIFY(QDir().mkpath(m_dialogs.folder));
        KwResetPreferencesPage page(QSettings().fileName());
        QTest::mouseClick(page.exportDataButton(), Qt::LeftButton);
        // The question comes before the folder chooser, so a Cancel ends the export before a
        // folder is asked for.
        QCOMPARE(m_dialogs.titles, (QStringList{"Export", "Choose Folder To Export To"}));
        const QString copy = m_dialogs.folder + "/norvaneData.db";
        QCOMPARE(readFile(copy), readFile(database));
        QVERIFY(m_dialogs.warnings.isEmpty());

        // A second export does not overwrite the first, and says so.
        writeFile(database, "changed");
        QTest::mouseClick(page.exportDataButton(), Qt::LeftButton);
        // The database was changed in between, so an overwritten copy would differ from these
        // first 21 bytes.
        QCOMPARE(readFile(copy), QByteArray("SQLite format 3\0first", 21));
        QCOMPARE(m_dialogs.warnings.size(), 1);
        QVERIFY(m_dialogs.warnings.first().contains("could not be copied"));
    }

    // The missing source is noticed after the question but before the folder chooser: "Export" is
    // the only title, followed by one warning. The folder is valid, so the database is the only
    // thing that can be at fault.
    void exportReportsAMissingDatabase()
    {
        QSettings().setValue("General/Database", KwTest::sandboxPath() + "/absent.db");
        m_dialogs.folder = KwTest::sandboxPath();
        KwResetPreferencesPage page(QSettings().fileName());
        QTest::mouseClick(page.exportDataButton(), Qt::LeftButton);
        QCOMPARE(m_dialogs.titles, QStringList{"Export"});
        QCOMPARE(m_dialogs.warnings.size(), 1);
        QVERIFY(!QFile::exists(KwTest::sandboxPath() + "/norvaneData.db"));
    }
};

KW_TEST_MAIN(TstResetPreferences)
#include "tst_resetpreferences.moc"
