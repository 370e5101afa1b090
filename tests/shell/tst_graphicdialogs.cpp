/*
 * Runs the graphic history, graphic properties and user name dialogs from a plain window and
 * checks what each one leaves behind. A test sets onExec in ScriptedDialogs and calls a window
 * command; the function gets the dialog the window built, reads or clicks it, and returns the
 * result code the window then acts on. StoreWindow records load and delete requests in lists, and
 * a URL handler fills m_opened, so no browser starts. The clock is fixed for the whole run, while
 * the scripted dialogs and the URL list start fresh before each test. historyDoubleClickOpens
 * takes the script out to use the real modal run.
 */
#include "kwtest.h"

#include "foundation/image/kwimageid.h"
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "shell/dialogs/kwcreateusernamedlg.h"
#include "shell/dialogs/kwgraphichistory.h"
#include "shell/dialogs/kwgraphicproperties.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/mainwindow/kwplainwindow.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace {
// Creation times in the history tests are offsets from this instant, so the 365-day limit does not
// move with the day the test runs.
const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

// A window with the two store commands the history reaches, recording their calls.
class StoreWindow : public KwPlainWindow
{
    Q_OBJECT

public:
    // Done in the constructor, so the arguments are in place before a test calls startUp().
    StoreWindow() { setArguments({QStringLiteral("KwDraw7")}); }

    // One entry a request, the identifier and the product with a space between, such as
    // "{00000000-0000-0000-0000-000000000001} 0".
    QStringList loaded;
    QStringList deleted;

    // Opens the inherited record to the tests, which plant one before editing and read it
    // afterwards.
    void setCurrentRecord(const KwGraphicsDatabaseRecord &record) { m_currentRecord = record; }
    KwGraphicsDatabaseRecord currentRecord() const { return m_currentRecord; }

public slots:
    // The base method is not called, so choosing a graphic in the history leaves the window's own
    // graphic as it was.
    void loadFromID(const KwImageID &info) override
    {
        loaded << info.id().toString() + QStringLiteral(" %1").arg(info.product());
    }
    void deleteID(const QString &id) override { deleted << id; }
};

// Runs each dialog through a function of the test instead of a person.
class ScriptedDialogs : public KwDialogs
{
public:
    // Its return value is what the window sees as the dialog's result; with no function set, the
    // dialog counts as cancelled.
    std::function<int(QDialog *)> onExec;
    int runs = 0;
    QStringList messages;

    int exec(QDialog *dialog) override
    {
        // Counted before the function runs, so a dialog opened from inside onExec counts too.
        ++runs;
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }
    // Answers at once with the button given last, so a message box cannot hold up a test.
    int message(QWidget *, Icon, const QString &title, const QString &text, int, int button) override
    {
        messages << title + QLatin1Char('|') + text;
        return button;
    }
};

// Makes a thumbnail in its stored form: a PNG as base64 text with "(" in place of "+", so "ab+c"
// is kept as "ab(c".
QString thumbText(const QColor &colour)
{
    QImage image(100, 66, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64()).replace(QLatin1Char('+'), QLatin1Char('('));
}

// The creation time is in milliseconds since the epoch. Product 0 is the one the history lists; a
// test passes 1 to get a graphic it must leave out.
KwGraphicsDatabaseRecord storedGraphic(const QString &id, qint64 created, int product = 0)
{
    KwGraphicsDatabaseRecord record;
    record.id = id;
    record.owner = QStringLiteral("Ann");
    record.product = product;
    record.created = created;
    record.data = QStringLiteral("D");
    record.thumb = thumbText(Qt::red);
    return record;
}

// Pads the number to twelve decimal digits, so 3 ends in 000000000003. Fixed identifiers let a
// test write out the list it expects. Use numbers from 1: 0 would give the null UUID, which the
// store refuses to save.
QString uuidText(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}
} // namespace

// The tests share one database file, and rows saved by one are still there for the next. Qt Test
// runs the slots in the order they are declared, and historyListsTheLastYear needs to come before
// the tests that add other recent rows. New rows should take a number for uuidText that is not in
// use.
class TstGraphicDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwClock::setSource([] { return now; });
        // Set before any window exists, so that each window's store opens the file in the sandbox.
        QSettings().setValue("General/Database", KwTest::sandboxPath() + "/graphics.db");
    }
    void init()
    {
        KwDialogs::setInstance(&m_dialogs);
        // Assigning into the same object keeps the pointer just installed valid. It also drops the
        // previous onExec, which may hold references to local variables of a test that has ended.
        m_dialogs = ScriptedDialogs();
        m_opened.clear();
        KwUrlOpener::setHandler([this](const QUrl &url) {
            // Fully encoded, so a space in an address is recorded as %20.
            m_opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    void cleanup()
    {
        // The dialogs instance and the URL handler both point into this object, so they are taken
        // out after each test.
        KwDialogs::setInstance(nullptr);
        KwUrlOpener::setHandler({});
        // A stored name would become the starting text of the next user name dialog.
        QSettings().remove("cloudUserName");
    }
    void cleanupTestCase() { KwClock::setSource({}); }

    // The last 365 days of this program's graphics, newest first, with their short date,
    // identifier and thumbnail.
    void historyListsTheLastYear()
    {
        StoreWindow window;
        window.startUp();
        KwGraphicDatabaseLocal &store = window.localStore();
        // The LL makes the product 64 bits wide; 366 days are 31,622,400,000 ms, more than 32 bits
        // hold.
        const qint64 day = 24 * 3600 * 1000LL;
        const qint64 t = now.toMSecsSinceEpoch();
        // Five rows, of which two belong in the list: 364 days old is inside the limit, 366 days
        // is outside, two days is inside, the fourth is of another product and the fifth lies in
        // the future. The older of the two is saved first, so the expected order cannot come from
        // the order of saving.
        QVERIFY(store.saveRecord(storedGraphic(uuidText(1), t - 364 * day)));
        QVERIFY(store.saveRecord(storedGraphic(uuidText(2), t - 366 * day)));
        QVERIFY(store.saveRecord(storedGraphic(uuidText(3), t - 2 * day)));
        QVERIFY(store.saveRecord(storedGraphic(uuidText(4), t - day, 1)));
        QVERIFY(store.saveRecord(storedGraphic(uuidText(5), t + day)));

        QStringList ids, texts, tips;
        bool iconsShown = true;
        // QVERIFY and QCOMPARE leave by a plain return, which a function with an int result cannot
        // do. The findings are therefore collected here and compared after the run; an early
        // Rejected leaves the lists empty and fails those comparisons.
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *history = qobject_cast<KwGraphicHistory *>(dialog);
            if (!history)
                return int(QDialog::Rejected);
            QTreeWidgetItem *graphics = history->graphicsEntry();
            if (graphics->text(0) != QLatin1String("Graphics") || !graphics->isExpanded())
                return int(QDialog::Rejected);
            for (int i = 0; i < graphics->childCount(); ++i) {
                QTreeWidgetItem *item = graphics->child(i);
                ids << item->data(0, Qt::UserRole).toString();
                texts << item->text(0);
                tips << item->toolTip(0);
                iconsShown = iconsShown && !item->icon(0).isNull();
            }
            // The second entry is the 364-day-old graphic, so accepting must load number 1, while
            // the delete request names number 3. Different numbers keep the two commands apart.
            history->list()->setCurrentItem(graphics->child(1));
            // The dialog's delete request reaches the window's store command.
            emit history->deleteID(uuidText(3));
            return int(QDialog::Accepted);
        };
        window.viewHistory();
        QCOMPARE(m_dialogs.runs, 1);
        QCOMPARE(ids, QStringList({uuidText(3), uuidText(1)}));
        QCOMPARE(tips, ids);
        QCOMPARE(texts.first(), QLocale().toString(now.addDays(-2).date(), QLocale::ShortFormat));
        QVERIFY(iconsShown);
        QCOMPARE(window.loaded, QStringList({uuidText(1) + " 0"}));
        QCOMPARE(window.deleted, QStringList({uuidText(3)}));

        // Cancel, or OK on the "Graphics" entry itself, loads nothing.
        window.loaded.clear();
        m_dialogs.onExec = [](QDialog *) { return int(QDialog::Rejected); };
        window.viewHistory();
        m_dialogs.onExec = [](QDialog *dialog) {
            auto *history = static_cast<KwGraphicHistory *>(dialog);
            // The heading carries no graphic, so accepting with it chosen must act like a cancel.
            history->list()->setCurrentItem(history->graphicsEntry());
            return int(QDialog::Accepted);
        };
        window.viewHistory();
        QCOMPARE(window.loaded, QStringList());
    }

    void emptyHistoryHidesTheEntry()
    {
        KwGraphicHistory history;
        // Called with nothing added, this is the step that hides the heading.
        history.finishList();
        QVERIFY(history.graphicsEntry()->isHidden());
        QCOMPARE(history.selectedID(), QString());
        // A graphic without a thumbnail still gets its row, only with no icon.
        history.addGraphic("{x}", "1/1/26", nullptr);
        QVERIFY(history.graphicsEntry()->child(0)->icon(0).isNull());
    }

    // A double click on a graphic opens it, as choosing it and pressing OK does.
    void historyDoubleClickOpens()
    {
        StoreWindow window;
        window.startUp();
        // One second old, which makes it the newest row and so the first child, whatever earlier
        // tests left in the file.
        QVERIFY(window.localStore().saveRecord(storedGraphic(uuidText(7), now.toMSecsSinceEpoch() - 1000)));
        KwDialogs::setInstance(nullptr); // the real modal run
        bool clicked = false;
        // viewHistory() blocks until the dialog closes, so the clicks are queued first. The timer
        // fires once the dialog's own event loop runs, when the history is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto *history = qobject_cast<KwGraphicHistory *>(QApplication::activeModalWidget());
            if (!history)
                return;
            QTreeWidgetItem *item = history->graphicsEntry()->child(0);
            const QRect rect = history->list()->visualItemRect(item);
            // visualItemRect() gives viewport coordinates, so the events go to the viewport and
            // not to the tree widget around it.
            QTest::mouseClick(history->list()->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(history->list()->viewport(), Qt::LeftButton, {}, rect.center());
            clicked = true;
            // Stops the run if the double click did not.
            QTimer::singleShot(2000, history, &QDialog::reject);
        });
        window.viewHistory();
        QVERIFY(clicked);
        QCOMPARE(window.loaded, QStringList({uuidText(7) + " 0"}));
    }

    // The properties dialog shows the graphic's sharing data; accepting stores the edits
    // in the graphic, the window's record and the database.
    void propertiesEditTheGraphic()
    {
        StoreWindow window;
        window.startUp();
        KwGraphicBase *graphic = window.collection()->currentGraphic();
        QVERIFY(graphic);
        // The page's size in pixels, as the collection's first paint would set it.
        graphic->setResolution(2540.0 / currentDpi);
        graphic->updatePageRect();
        graphic->newID();
        graphic->setOwner("Ann Example");
        graphic->setPermissions("public");
        graphic->setTags("fractions");
        graphic->setMeta("https://example.org/fractions");
        const QDateTime created(QDate(2026, 3, 4), QTime(5, 6), Qt::UTC);
        graphic->setCreated(created);
        // The window's record has another identifier than the graphic, so accepting the dialog has
        // two rows to write.
        KwGraphicsDatabaseRecord loaded = storedGraphic(uuidText(9), created.toMSecsSinceEpoch());
        window.setCurrentRecord(loaded);

        QStringList shown;
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *properties = qobject_cast<KwGraphicProperties *>(dialog);
            if (!properties)
                return int(QDialog::Rejected);
            shown << properties->windowTitle() << properties->owner()->text()
                  << properties->created()->text() << properties->tags()->text()
                  << properties->meta()->text()
                  << QString::number(properties->graphicPublic()->isChecked());
            // The extra entry makes the comparison of the shown texts fail if the thumbnail is
            // missing.
            if (properties->thumb()->pixmap(Qt::ReturnByValue).isNull())
                shown << "no thumbnail";
            // The script replaces the modal run that would show the dialog, so the test shows it
            // before sending clicks and keys.
            properties->show();
            if (!QTest::qWaitForWindowExposed(properties))
                return int(QDialog::Rejected);
            // On the box itself: the widget is wider than its clickable part.
            QCheckBox *box = properties->graphicPublic();
            // The graphic starts as public, so this click clears the box and the permissions must
            // end up empty.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            properties->tags()->clear();
            QTest::keyClicks(properties->tags(), "angles");
            properties->meta()->clear();
            QTest::mouseClick(properties->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return properties->result();
        };
        // Both buttons start in the state opposite to the expected one, so the checks below pass
        // only if the edit updates them.
        window.linkButton()->show();
        window.publicButton()->setChecked(true);
        window.editGraphicProperties();
        QCOMPARE(shown, QStringList({"Graphic Properties", "Ann Example",
                                     QLocale().toString(created.toLocalTime(), QLocale::ShortFormat),
                                     "fractions", "https://example.org/fractions", "1"}));
        QCOMPARE(graphic->permissions(), QString());
        QCOMPARE(graphic->tags(), QStringLiteral("angles"));
        QCOMPARE(graphic->meta(), QString());
        QVERIFY(!window.publicButton()->isChecked());
        // isHidden() reads the button's own flag, which does not depend on the window being on
        // screen.
        QVERIFY(window.linkButton()->isHidden());
        QCOMPARE(window.currentRecord().tags, QStringLiteral("angles"));
        QCOMPARE(window.currentRecord().permissions, QString());

        // A second connection reads both rows as stored.
        {
            // A named connection leaves the others alone. The block ends the connection object and
            // its query before removeDatabase(), which needs them gone.
            QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "Reader");
            reader.setDatabaseName(window.localStore().path());
            QVERIFY(reader.open());
            QSqlQuery query(reader);
            QVERIFY(query.exec("SELECT id, tags, permissions, meta FROM Graphics WHERE tags = 'angles' ORDER BY id"));
            QStringList rows;
            while (query.next())
                rows << QStringList({query.value(0).toString(), query.value(1).toString(),
                                     query.value(2).toString(), query.value(3).toString()}).join('|');
            QCOMPARE(rows.size(), 2);
            QVERIFY(rows.contains(uuidText(9) + "|angles||"));
            QVERIFY(rows.contains(graphic->id() + "|angles||"));
        }
        QSqlDatabase::removeDatabase("Reader");

        // Entering a link shows the More Information button; Cancel changes nothing.
        m_dialogs.onExec = [](QDialog *dialog) {
            static_cast<KwGraphicProperties *>(dialog)->meta()->setText("https://example.org/a");
            return int(QDialog::Accepted);
        };
        window.editGraphicProperties();
        QVERIFY(!window.linkButton()->isHidden());
        m_dialogs.onExec = [](QDialog *dialog) {
            static_cast<KwGraphicProperties *>(dialog)->meta()->setText("https://example.org/b");
            return int(QDialog::Rejected);
        };
        window.editGraphicProperties();
        QCOMPARE(graphic->meta(), QStringLiteral("https://example.org/a"));
    }

    void propertiesNeedAGraphic()
    {
        StoreWindow window;
        window.startUp();
        // With no current graphic, both commands must return before opening a dialog or an
        // address.
        window.collection()->deleteAllGraphics();
        window.editGraphicProperties();
        window.followLink();
        QCOMPARE(m_dialogs.runs, 0);
        QCOMPARE(m_opened, QStringList());
    }

    // The More Information button opens the graphic's link only when it is a web address.
    void followLink_data()
    {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("https") << "https://example.org/fractions" << QStringList {"https://example.org/fractions"};
        QTest::newRow("tolerant spaces") << "http://example.org/a b" << QStringList {"http://example.org/a%20b"};
        QTest::newRow("empty") << "" << QStringList();
        // This row and the two after it have no web scheme, so the click must open nothing.
        QTest::newRow("local file") << "file:///etc/passwd" << QStringList();
        QTest::newRow("script") << "javascript:alert(1)" << QStringList();
        QTest::newRow("bare path") << "/usr/bin/xterm" << QStringList();
    }
    void followLink()
    {
        QFETCH(QString, meta);
        QFETCH(QStringList, opened);
        StoreWindow window;
        window.startUp();
        window.collection()->currentGraphic()->setMeta(meta);
        QTest::mouseClick(window.linkButton(), Qt::LeftButton);
        QCOMPARE(m_opened, opened);
    }

    // The user name is asked for with a suggestion, stored once when accepted, and kept
    // on cancel or an empty answer.
    void userNameStoredOnce()
    {
        StoreWindow window;
        window.startUp();
        QString suggested;
        m_dialogs.onExec = [&](QDialog *dialog) {
            auto *ask = qobject_cast<KwCreateUsernameDlg *>(dialog);
            if (!ask)
                return int(QDialog::Rejected);
            suggested = ask->userName();
            // A second request while the dialog is open does nothing.
            window.changeUsername();
            ask->show();
            if (!QTest::qWaitForWindowExposed(ask))
                return int(QDialog::Rejected);
            ask->userNameEdit()->clear();
            QTest::keyClicks(ask->userNameEdit(), "ann42");
            QTest::mouseClick(ask->okButton(), Qt::LeftButton);
            return ask->result();
        };
        window.changeUsername();
        // Still one run, although a second request was made from inside the dialog.
        QCOMPARE(m_dialogs.runs, 1);
        QVERIFY(!suggested.isEmpty());
        // The emptiness check comes first because at() needs a valid index.
        QVERIFY(suggested.at(suggested.size() - 1).isDigit());
        QCOMPARE(KwMainWindow::cloudUserName(), QStringLiteral("ann42"));
        // Pending settings are written out first, since the file is then read as raw text to count
        // the lines for the key.
        QSettings().sync();
        QFile file(QSettings().fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("cloudUserName="), 1);

        const auto answer = [](const QString &text, bool ok) {
            // The text and the flag are captured by value because the returned function outlives
            // the call that made it.
            return [text, ok](QDialog *dialog) {
                auto *ask = static_cast<KwCreateUsernameDlg *>(dialog);
                if (ask->userName() != QLatin1String("ann42"))
                    return int(QDialog::Rejected);
                ask->setUserName(text);
                return int(ok ? QDialog::Accepted : QDialog::Rejected);
            };
        };
        m_dialogs.onExec = answer(QString(), true);
        window.changeUsername();
        QCOMPARE(KwMainWindow::cloudUserName(), QStringLiteral("ann42"));
        m_dialogs.onExec = answer(QStringLiteral("   "), true);
        window.changeUsername();
        QCOMPARE(KwMainWindow::cloudUserName(), QStringLiteral("ann42"));
        m_dialogs.onExec = answer(QStringLiteral("bob"), false);
        window.changeUsername();
        QCOMPARE(KwMainWindow::cloudUserName(), QStringLiteral("ann42"));
        // The accepted name makes one run, and the empty, blank and cancelled answers make three
        // more.
        QCOMPARE(m_dialogs.runs, 4);
    }

private:
    ScriptedDialogs m_dialogs;
    QStringList m_opened;
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it.
KW_TEST_MAIN(TstGraphicDialogs)
#include "tst_graphicdialogs.moc"
