/*
 * Drives the window commands that store, load, share, delete, export, merge and sync graphics,
 * against the window's local store and a test cloud service whose address is kept in the settings.
 * Settings and cloud are set up once, while each test builds its own window and gets fresh dialogs
 * and an empty clipboard. Tests that need the cloud hand a KwCloudServices to the window before
 * startUp. Cloud answers arrive later through the event loop, so these tests wait with a signal
 * spy or a retrying check. The identifier ties store, document and clipboard picture together.
 */
#include "kwtest.h"
#include "kwtestcloudservice.h"
#include "kwtestofficewindow.h"

#include "foundation/image/kwimageid.h"
#include "foundation/seams/kwclock.h"
#include "shell/cloud/kwcloudservices.h"
#include "shell/graphics/kwgraphiccollection.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

namespace {
// Also stored as the userName setting, so records with this owner are the user's own.
const QString owner = QStringLiteral("Ann Teacher");

QStringList storedIds(KwMainWindow &window)
{
    return window.localStore().listIDs(0, std::numeric_limits<qint64>::max(), false, -1);
}

// Builds the identifier that loadFromID takes without a picture to decode; a malformed id gives a
// null uuid.
KwImageID infoOf(const QString &id)
{
    KwImageID info;
    info.setId(QUuid(id));
    return info;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TstStoreCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The default QSettings constructor uses these names and this format, so they must be set
        // before the first value is written.
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Kw Draw 7"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings().setValue(QStringLiteral("userName"), owner);
        QVERIFY(m_cloud.start());
        QSettings().setValue(QStringLiteral("Services/baseAddress"), m_cloud.baseAddress());
    }
    void init()
    {
        KwDialogs::setInstance(&m_dialogs);
        // Assigning a fresh object drops the answers, queues and messages of the test before; the
        // object's address, which KwDialogs was given, stays the same.
        m_dialogs = KwTestDialogs();
        // The clipboard outlives a window, so a picture left by one test could be found by the
        // next.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup()
    {
        KwDialogs::setInstance(nullptr);
        // Runs after a failed test too, so the fixed date of the export test does not leak into
        // the next.
        KwClock::setSource({});
    }

    void greenTickStoresAndThePictureFindsItsGraphic()
    {
        KwTestOfficeWindow window;
        window.startUp();
        KwGraphicBase *first = window.collection()->currentGraphic();
        QVERIFY(first);
        const QString before = first->id();
        window.greenTick();
        const QString id = first->id();
        QVERIFY(id != before);
        QVERIFY(storedIds(window).contains(id));
        // Storing is not loading: the loaded record stays empty until the clipboard is read back
        // below.
        QCOMPARE(window.loadedRecord().id, QString());
        const KwGraphicsDatabaseRecord stored = window.localStore().getRecord(id);
        QCOMPARE(stored.product, 0);
        QVERIFY(!stored.thumbImage().isNull());
        QVERIFY(stored.thumbImage().width() <= 100 && stored.thumbImage().height() <= 66);

        // The clipboard picture carries the identifier in its border.
        const QImage picture = QGuiApplication::clipboard()->image();
        QVERIFY(!picture.isNull());
        QCOMPARE(decodeImageID(picture).id(), QUuid(id));
        KwTest::saveImage(picture, QStringLiteral("storecommands-greentick"));

        // Copied back from the program it was pasted into, once its graphic has left the
        // document, it loads the stored graphic by its identifier into the untouched one.
        window.newGraphic();
        // The second graphic is made before the first is deleted, so an untouched one is current
        // and the stored id is no longer in the document.
        KwGraphicBase *second = window.collection()->currentGraphic();
        QVERIFY(second != first);
        QVERIFY(second->id() != id);
        window.deleteGraphic(first);
        QGuiApplication::clipboard()->setImage(picture);
        QSignalSpy cleared(&window, &KwMainWindow::clearClipboard);
        window.checkClipboardForGraphic();
        QCOMPARE(second->id(), id);
        // The picture is used up by the load: the signal comes once and the clipboard is empty
        // afterwards.
        QCOMPARE(cleared.count(), 1);
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
        QCOMPARE(window.loadedRecord().id, id);
        QCOMPARE(window.loadedRecord().owner, owner);
        QVERIFY(!window.collection()->isModified());
    }

    void graphicOfTheOtherProgramIsRefused()
    {
        KwTestOfficeWindow window;
        window.startUp();
        KwGraphicsDatabaseRecord equation;
        equation.id = QUuid::createUuid().toString();
        // The id is valid and the owner is the user, so the product number is what leads to the
        // refusal; the graphic stored by the test above has 0.
        equation.product = 1;
        equation.owner = owner;
        equation.data = QStringLiteral("x");
        QVERIFY(window.localStore().saveRecord(equation));
        const QString kept = window.collection()->currentGraphic()->id();
        window.loadFromID(infoOf(equation.id));
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("The graphic was produced with Kw Equation and cannot be "
                                "loaded into Kw Draw"));
        QCOMPARE(window.collection()->currentGraphic()->id(), kept);
    }

    void cloudMissLoadsThePublicRecordUnderANewId()
    {
        KwTestOfficeWindow window;
        KwCloudServices services(&window.localStore(), window.product());
        window.setServices(&services);
        window.startUp();
        const QString id = QUuid::createUuid().toString();
        // The data of the current graphic is reused so that the cloud record holds something the
        // window can load.
        m_cloud.addGraphic(id, QStringLiteral("Somebody Else"), 1000,
                           window.collection()->currentRecord().data);
        m_cloud.graphics[id][QStringLiteral("permissions")] = QStringLiteral("public");
        m_cloud.graphics[id][QStringLiteral("meta")] = QStringLiteral("https://norvane.com/x");

        QSignalSpy answers(&services, &KwFrameServices::recordAvailable);
        window.loadFromID(infoOf(id));
        QProgressDialog *busy = window.cloudProgressDialog();
        QVERIFY(busy);
        QCOMPARE(busy->labelText(), QStringLiteral("Attempting to load remote graphic..."));
        // With minimum and maximum both 0 a progress dialog shows a busy bar instead of a
        // percentage.
        QCOMPARE(busy->maximum(), 0);
        QVERIFY(busy->isVisible());
        QTRY_COMPARE(answers.count(), 1);
        QVERIFY(!window.cloudProgressDialog());

        KwGraphicBase *current = window.collection()->currentGraphic();
        // Someone else's graphic becomes the user's copy: new id and owner, while the meta text
        // and the public state come along.
        QVERIFY(current->id() != id);
        QVERIFY(!QUuid(current->id()).isNull());
        QCOMPARE(current->owner(), owner);
        QCOMPARE(current->meta(), QStringLiteral("https://norvane.com/x"));
        QVERIFY(window.publicButton()->isChecked());
        // isHidden looks at the button alone, where isVisible would also depend on its parents
        // being shown.
        QVERIFY(!window.linkButton()->isHidden());
        QCOMPARE(window.statusBar()->currentMessage(), current->id());
        // Not the user's own graphic: the loaded record is not replaced by it.
        QVERIFY(window.loadedRecord().id != id);
    }

    void cancelledLoadIgnoresTheLateAnswer()
    {
        KwTestOfficeWindow window;
        KwCloudServices services(&window.localStore(), window.product());
        window.setServices(&services);
        window.startUp();
        const QString id = QUuid::createUuid().toString();
        m_cloud.addGraphic(id, QStringLiteral("Somebody Else"), 1000);
        m_cloud.graphics[id][QStringLiteral("permissions")] = QStringLiteral("public");
        const QString kept = window.collection()->currentGraphic()->id();

        QSignalSpy answers(&services, &KwFrameServices::recordAvailable);
        window.loadFromID(infoOf(id));
        QVERIFY(window.cloudProgressDialog());
        QTest::mouseClick(window.cloudProgressDialog()->findChild<QPushButton *>(), Qt::LeftButton);
        QVERIFY(!window.cloudProgressDialog());
        // Cancelling closes the dialog but the answer still arrives. Waiting for it matters:
        // before it comes, an unchanged graphic would prove nothing.
        QTRY_COMPARE(answers.count(), 1);
        QCOMPARE(window.collection()->currentGraphic()->id(), kept);
        QVERIFY(window.statusBar()->currentMessage() != kept);
    }

    void cloudAnswers_data()
    {
        QTest::addColumn<QString>("recordOwner");
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("message");
        // Case and punctuation are expected not to count when names are compared, so "ann
        // teacher!" is Ann Teacher and needs no permission. The next row lacks a letter and is
        // another owner.
        QTest::newRow("own, written loosely") << "ann teacher!" << "" << true << "";
        QTest::newRow("near name is someone else's")
            << "Ann Teachr" << "" << false
            << "Cannot Load Graphic - The requested graphic has not been made public by its owner";
        // A "-" puts a record without an owner in the cloud, while an empty recordOwner puts none
        // there.
        QTest::newRow("owner missing")
            << "-" << "" << false
            << "Cannot Load Graphic - The requested graphic does not exist on our server";
        // An empty answer (no such graphic, or a failed request) just closes the busy dialog.
        QTest::newRow("no such graphic") << "" << "" << false << "";
    }
    void cloudAnswers()
    {
        QFETCH(QString, recordOwner);
        QFETCH(QString, permissions);
        QFETCH(bool, loaded);
        QFETCH(QString, message);
        KwTestOfficeWindow window;
        KwCloudServices services(&window.localStore(), window.product());
        window.setServices(&services);
        window.startUp();
        const QString id = QUuid::createUuid().toString();
        if (!recordOwner.isEmpty()) {
            m_cloud.addGraphic(id, recordOwner == "-" ? QString() : recordOwner, 1000,
                               window.collection()->currentRecord().data);
            m_cloud.graphics[id][QStringLiteral("permissions")] = permissions;
        }
        const QString kept = window.collection()->currentGraphic()->id();
        QSignalSpy answers(&services, &KwFrameServices::recordAvailable);
        window.loadFromID(infoOf(id));
        QTRY_COMPARE(answers.count(), 1);
        const QString now = window.collection()->currentGraphic()->id();
        if (loaded) {
            // Even the user's own record from the cloud gets a new id in the document; the loaded
            // record keeps the cloud's.
            QVERIFY(now != kept && now != id);
            QCOMPARE(window.loadedRecord().id, id); // the user's own record as received
        } else {
            QCOMPARE(now, kept);
            QCOMPARE(window.statusBar()->currentMessage(), message);
        }
    }

    // A picture copied elsewhere names a graphic only the cloud has, while the current
    // graphic holds work: the record comes into a graphic of its own once the answer is
    // there; when none comes, that graphic goes again and the one before is current.
    void clipboardRecordFromTheCloudGetsAGraphicOfItsOwn_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("public record") << true;
        QTest::newRow("no such graphic") << false;
    }
    void clipboardRecordFromTheCloudGetsAGraphicOfItsOwn()
    {
        QFETCH(bool, answered);
        KwTestOfficeWindow window;
        KwCloudServices services(&window.localStore(), window.product());
        window.setServices(&services);
        window.startUp();
        // After the copy the current graphic has a valid uuid and counts as work, so the cloud
        // record may not take its place.
        window.greenTickCopy();
        KwGraphicBase *worked = window.collection()->currentGraphic();
        const QString workedId = worked->id();
        QVERIFY(!QUuid(workedId).isNull());
        QImage picture = QGuiApplication::clipboard()->image();
        const QUuid id = QUuid::createUuid();
        // The copied picture is marked again with an id that neither the document nor the store
        // knows, which forces the request to the cloud.
        encodeImageID(picture, id, false, 0, idMarkSize(300));
        if (answered) {
            m_cloud.addGraphic(id.toString(), QStringLiteral("Somebody Else"), 1000,
                               window.collection()->currentRecord().data);
            m_cloud.graphics[id.toString()][QStringLiteral("permissions")] = QStringLiteral("public");
        }
        QGuiApplication::clipboard()->setImage(picture);
        QSignalSpy answers(&services, &KwFrameServices::recordAvailable);
        window.checkClipboardForGraphic();
        QVERIFY(window.cloudProgressDialog());
        QTRY_COMPARE(answers.count(), 1);
        QVERIFY(!window.cloudProgressDialog());
        QCOMPARE(worked->id(), workedId);
        if (answered) {
            QCOMPARE(window.collection()->count(), 2);
            QCOMPARE(window.collection()->currentIndex(), 1);
            QVERIFY(!QUuid(window.collection()->currentGraphic()->id()).isNull());
            QVERIFY(window.collection()->currentGraphic()->id() != workedId);
        } else {
            // The extra graphic may go only after the answer has been reported, so this waits.
            QTRY_COMPARE(window.collection()->count(), 1);
            QCOMPARE(window.collection()->currentGraphic(), worked);
        }
    }

    void publicBeforeAnyLoadStoresNothing()
    {
        KwTestOfficeWindow window;
        window.startUp();
        // Compared by count, so records already in the store do not disturb the test.
        const int stored = storedIds(window).size();
        KwGraphicBase *current = window.collection()->currentGraphic();
        QCOMPARE(current->permissions(), QStringLiteral("public"));
        QVERIFY(window.publicButton()->isChecked());
        // A click takes back the public state a new graphic starts with. Nothing is stored, as no
        // record has been loaded yet.
        QTest::mouseClick(window.publicButton(), Qt::LeftButton);
        QVERIFY(!window.publicButton()->isChecked());
        QCOMPARE(current->permissions(), QString());
        QCOMPARE(storedIds(window).size(), stored);

        // After a load the record is stored again with the new sharing.
        window.greenTick();
        window.newGraphic();
        window.deleteGraphic(current);
        // Replaces what greenTick left by the bare image, as a copy from another program would.
        QGuiApplication::clipboard()->setImage(QGuiApplication::clipboard()->image());
        window.checkClipboardForGraphic();
        const QString id = window.loadedRecord().id;
        QVERIFY(!id.isEmpty());
        // setChecked does not emit clicked, so the command is called by hand.
        window.publicButton()->setChecked(true);
        window.setPublic();
        QCOMPARE(window.localStore().getRecord(id).permissions, QStringLiteral("public"));
    }

    void deleteAsksFirst()
    {
        KwTestOfficeWindow window;
        KwCloudServices services(&window.localStore(), window.product());
        window.setServices(&services);
        window.startUp();
        window.greenTick();
        const QString id = window.collection()->currentGraphic()->id();
        // The same id is put in the cloud, so that the deletion has something to remove in both
        // places.
        m_cloud.addGraphic(id, owner, 1000);
        m_cloud.server().clear();

        m_dialogs.answer = QMessageBox::No;
        window.deleteID(id);
        QCOMPARE(m_dialogs.messages.last(), QStringLiteral("Delete Graphic|Delete ") + id + "?");
        QVERIFY(window.localStore().hasRecord(id));
        QCOMPARE(m_cloud.server().count(QStringLiteral("delete")), 0);

        m_dialogs.answer = QMessageBox::Yes;
        window.deleteID(id);
        QVERIFY(!window.localStore().hasRecord(id));
        // The local record goes at once, but the cloud request needs the event loop, hence the
        // waiting checks.
        QTRY_COMPARE(m_cloud.server().count(QStringLiteral("delete")), 1);
        QTRY_VERIFY(!m_cloud.graphics.contains(id));
    }

    void exportAndMergeDatabase()
    {
        // A fixed clock makes the file name predictable: 15 December 2026 becomes 261215.
        KwClock::setSource([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0)); });
        KwTestOfficeWindow window;
        window.startUp();
        window.greenTick();
        const QString folder = KwTest::sandboxPath() + QStringLiteral("/exports");
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/norvaneGraphics-261215.db");
        // The second run finds the file already there and must succeed all the same.
        for (int run = 0; run < 2; ++run) {
            // One queued folder answers one dialog; an empty queue acts as a cancelled dialog,
            // used further down.
            m_dialogs.folders << folder;
            window.fileExportDatabase();
            QCOMPARE(m_dialogs.messages.last(),
                     QStringLiteral("Export Success|Database successfully exported to ") + target);
            QCOMPARE(fileBytes(target), fileBytes(window.localStore().path()));
        }
        QVERIFY(m_dialogs.captions.last().startsWith(QStringLiteral("Choose Folder To Export To|")));

        // A folder that does not exist makes the export fail with a message, where a cancelled
        // dialog adds none.
        m_dialogs.folders << folder + QStringLiteral("/missing/deeper");
        window.fileExportDatabase();
        QCOMPARE(m_dialogs.messages.last(),
                 QStringLiteral("Export Failure|Database export unsuccessful"));
        const int asked = m_dialogs.messages.size();
        window.fileExportDatabase(); // cancelled folder dialog
        QCOMPARE(m_dialogs.messages.size(), asked);

        // Merging the store with itself finds each record already present, so the count is 0.
        m_dialogs.fileNames << window.localStore().path();
        window.fileMergeDatabase();
        QCOMPARE(m_dialogs.messages.last(), QStringLiteral("Merge Database|0 graphics merged from ")
                                                + window.localStore().path());
        QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(),
                 QFileInfo(window.localStore().path()).absolutePath());
        QVERIFY(m_dialogs.captions.last().endsWith(QStringLiteral("|Database File (*.db)")));
    }

    void syncEntryPoints()
    {
        KwTestOfficeWindow window;
        window.startUp();
        // In milliseconds: starts at half a minute, and a sync moves it to three minutes.
        QCOMPARE(window.syncTimer().interval(), 30000);
        window.sync();
        QCOMPARE(window.syncTimer().interval(), 180000);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Syncing recent graphics with cloud"));
        window.syncAll();
        QCOMPARE(window.statusBar()->currentMessage(),
                 QStringLiteral("Syncing ALL graphics with cloud"));
    }

private:
    KwTestDialogs m_dialogs;
    // Runs for the whole class and keeps its graphics between tests, which use new ids and so do
    // not meet.
    KwTestCloudService m_cloud;
};

KW_TEST_MAIN(TstStoreCommands)
#include "tst_storecommands.moc"
