/*
 * Checks the local SQLite store of graphics against readers and writers that share no code with
 * it: the sqlite3 program, a separate Qt connection and Qt's UTF-8 decoder. A test names its file
 * through the General/Database setting before it builds a KwGraphicDatabaseLocal, then saves or
 * plants rows and compares what the store and the outside reader see. largeStoreRecords() fills a
 * file past parallelReadBytes, where allRecords() reads in parts, and pagesInUse() confirms that
 * size. RecordingDialogs collects message titles where a refusal is expected. The sqlite3 program
 * must be installed, with its dbstat table for the damage test.
 */
#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwfolders.h"
#include "shell/database/kwgraphicdatabaselocal.h"
#include "kwtest.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <algorithm>

namespace {
// Keeps the titles of message boxes and answers OK at once. Tests make it a local variable, so
// they set the instance back to null before it goes out of scope.
struct RecordingDialogs : KwDialogs
{
    QStringList titles;
    int message(QWidget *, Icon, const QString &title, const QString &, int, int) override
    {
        titles.append(title);
        return QMessageBox::Ok;
    }
};

// Answers from the sqlite3 program: a second reader that shares no code with the store.
QString sqlite(const QString &file, const QString &sql)
{
    // The arguments go to the program as a list without a shell, so quotes and line breaks in the
    // SQL arrive unchanged.
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {file, sql});
    // The marker text matches no expected answer, so a program that hangs or is not installed
    // fails the comparison.
    if (!process.waitForFinished(30000))
        return QStringLiteral("<sqlite3 did not finish>");
    // Rows come back separated by line breaks and columns by "|", with NULL printed as nothing.
    // Error output is not returned, so a statement that fails, for instance on a locked file,
    // shows up as a missing answer. Trimming takes off the last line break, which matters where
    // line breaks are counted.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Each call makes a new identifier, so records never collide unless a test sets the id itself.
// Every field gets a value, so a column lost or swapped by the store shows up when records are
// compared.
KwGraphicsDatabaseRecord makeRecord(qint64 created, int product = 0)
{
    KwGraphicsDatabaseRecord r;
    r.id = QUuid::createUuid().toString();
    r.owner = QStringLiteral("Jo");
    r.tags = QStringLiteral("circles");
    r.permissions = QStringLiteral("public");
    r.meta = QStringLiteral("link");
    r.data = QStringLiteral("<|KwDrawWidget=<|a=1|>|>");
    r.thumb = QStringLiteral("iVBO(w0");
    r.username = QStringLiteral("jo");
    r.product = product;
    r.created = created;
    return r;
}

// The folder is made on each call; mkpath() also succeeds when it is already there.
QString folderFile(const QString &name)
{
    const QString folder = KwTest::sandboxPath() + QStringLiteral("/db");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Points the store at a file of its own for one test.
void useDatabase(const QString &name)
{
    // Call this before building a store. Any earlier file is removed because the rows of a
    // data-driven test use the same name again, such as "large.db" for both journal modes.
    const QString path = folderFile(name);
    QFile::remove(path);
    QSettings().setValue(QStringLiteral("General/Database"), path);
}

// A graphics database written by another connection, as another copy of the program
// (or an older one, with fewer columns) leaves it.
void writeForeignDatabase(const QString &path, const QString &createSql,
                          const QList<QStringList> &rows, const QString &insertSql)
{
    // The QVERIFY checks here return only from this helper. The test is marked as failed, but its
    // own code after the call still runs.
    QFile::remove(path);
    {
        // The block matters: the connection object and the query must be gone before
        // removeDatabase() is called for that name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("Writer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(createSql));
        for (const QStringList &row : rows) {
            QVERIFY(query.prepare(insertSql));
            // Every value is bound as text. SQLite's column affinity turns "99999" into an integer
            // where the column is declared INTEGER.
            for (const QString &value : row)
                query.addBindValue(value);
            QVERIFY(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("Writer"));
}
// Records written the way Qt's SQLite driver writes them (named values bound from
// QVariants), as every earlier version of the store did.
void writeThroughDriver(const QString &path, const QVector<KwGraphicsDatabaseRecord> &records)
{
    // An empty list of records is allowed and leaves a file with just the empty table, which
    // fileResizedOutsideWhileMapped() uses as its older file.
    QFile::remove(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("Writer"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(KwGraphicDatabaseLocal::createStatement()));
        for (const KwGraphicsDatabaseRecord &r : records) {
            QVERIFY(query.prepare(QStringLiteral(
                "INSERT INTO Graphics (id, product, tags, owner, created, permissions, meta, data, "
                "thumb, username) VALUES (:id, :product, :tags, :owner, :created, :permissions, "
                ":meta, :data, :thumb, :username)")));
            query.bindValue(QStringLiteral(":id"), r.id);
            query.bindValue(QStringLiteral(":product"), r.product);
            // A null QString is bound as SQL NULL, while an empty one is stored as empty text.
            // storedFormMatchesDriver() relies on this difference.
            query.bindValue(QStringLiteral(":tags"), r.tags);
            query.bindValue(QStringLiteral(":owner"), r.owner);
            query.bindValue(QStringLiteral(":created"), qlonglong(r.created));
            query.bindValue(QStringLiteral(":permissions"), r.permissions);
            // The three long columns have a text type of their own in the record, so the driver is
            // given the decoded QString.
            query.bindValue(QStringLiteral(":meta"), r.meta.text());
            query.bindValue(QStringLiteral(":data"), r.data.text());
            query.bindValue(QStringLiteral(":thumb"), r.thumb.text());
            query.bindValue(QStringLiteral(":username"), r.username);
            QVERIFY(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("Writer"));
}

// A store just large enough to be read on several connections at once: records of 20 KB
// or so, a few with a letter outside ASCII, an owner "None" or no tags, and every
// twentieth a small marker row (product 9, created 0).
QVector<KwGraphicsDatabaseRecord> largeStoreRecords()
{
    QVector<KwGraphicsDatabaseRecord> records;
    qint64 bytes = 0;
    // Runs until the texts add up to a tenth more than parallelReadBytes, so the number of records
    // follows from that constant. The special cases below fall on different last digits of i, so
    // no record gets two of them.
    for (int i = 0; bytes < KwGraphicDatabaseLocal::parallelReadBytes * 11 / 10; ++i) {
        KwGraphicsDatabaseRecord r = makeRecord(1000 + i, i % 2);
        // Records 10, 30, 50 and so on are markers. They keep the short texts from makeRecord(),
        // and the concurrent writing test recognises them by product 9.
        if (i % 20 == 10) {
            r.product = 9;
            r.created = 0;
        } else {
            // Length, letter and digit all vary with i, so records mixed up between the parts of a
            // read would not compare equal.
            r.data = QString(20000 + i, QLatin1Char('a' + i % 26));
            r.thumb = QString(300, QLatin1Char('0' + i % 10));
        }
        // Records 7, 57, 107 and so on get a two-byte letter at position 100. None of them is a
        // marker, so the text has at least 20,000 letters and the position exists.
        if (i % 50 == 7) {
            QString data = r.data;
            data[100] = QChar(0x00e9);
            r.data = data;
        }
        if (i % 60 == 3)
            r.owner = QStringLiteral("None");
        if (i % 70 == 5)
            r.tags = QString();
        bytes += r.data.size() + r.thumb.size(); // stored as UTF-8, a byte a letter nearly always
        records.append(r);
    }
    return records;
}

// The bytes of the file's pages in use, as the sqlite3 program counts them.
qint64 pagesInUse(const QString &path)
{
    // Pages on the free list are left out, because rows deleted from a file leave its size
    // unchanged. With 100 pages of 16,384 bytes and 10 of them free, the result is 1,474,560.
    return sqlite(path, QStringLiteral("SELECT (page_count - freelist_count) * page_size FROM "
                                       "pragma_page_count(), pragma_freelist_count(), pragma_page_size()"))
        .toLongLong();
}

// Every stored value with its type and bytes, as the sqlite3 program sees them.
QString storedForm(const QString &path)
{
    // hex() makes zero bytes and invalid UTF-8 comparable as plain text. typeof() is needed beside
    // it because NULL and empty text both give an empty hex string.
    return sqlite(path, QStringLiteral(
        "SELECT hex(id), typeof(product), product, typeof(tags), hex(tags), typeof(owner), hex(owner), "
        "typeof(created), created, typeof(permissions), hex(permissions), typeof(meta), hex(meta), "
        "typeof(data), hex(data), typeof(thumb), hex(thumb), typeof(username), hex(username) "
        "FROM Graphics ORDER BY id"));
}
} // namespace

// There is no init() or cleanup() here, so a test that replaces the clock or the dialogs must put
// them back itself. The General/Database setting stays as the last test left it, which is why each
// test sets or removes it first.
class TstGraphicsDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Comes first because it needs a profile whose data folder does not exist yet. With the
    // setting removed, the store must choose the default path, make the folder and create the
    // table without showing a message.
    void freshProfileCreatesFolderAndTable()
    {
        QSettings().remove(QStringLiteral("General/Database"));
        const QString expected = userDataFolder() + QStringLiteral("norvaneGraphics.db");
        QVERIFY(!QDir(userDataFolder()).exists());
        RecordingDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        {
            KwGraphicDatabaseLocal store;
            QVERIFY(store.isOpen());
            QCOMPARE(store.path(), expected);
        }
        KwDialogs::setInstance(nullptr);
        QVERIFY(dialogs.titles.isEmpty());
        QVERIFY(QFile::exists(expected));
        // The default path is used without being written into the settings.
        QVERIFY(!QSettings().contains(QStringLiteral("General/Database")));
        // SQLite keeps the statement without IF NOT EXISTS. The index it makes for the text key
        // has its own row in sqlite_master with a NULL statement; that prints as an empty line,
        // which the trimming removes.
        QCOMPARE(sqlite(expected, QStringLiteral("SELECT sql FROM sqlite_master")),
                 QStringLiteral("CREATE TABLE Graphics (id TEXT PRIMARY KEY, product INTEGER, tags TEXT, "
                                "owner TEXT, created INTEGER, permissions TEXT, meta TEXT, data TEXT, "
                                "thumb TEXT, username TEXT)"));
        QCOMPARE(KwGraphicDatabaseLocal::createStatement(),
                 QStringLiteral("CREATE TABLE IF NOT EXISTS Graphics (id TEXT PRIMARY KEY, product INTEGER, "
                                "tags TEXT, owner TEXT, created INTEGER, permissions TEXT, meta TEXT, "
                                "data TEXT, thumb TEXT, username TEXT)"));
        QCOMPARE(sqlite(expected, QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("0"));
    }

    // A file the store wrote, read afresh: the sqlite3 program finds the table as every
    // version of the store declared it and each column where it was, and a second store
    // opened on the file reads every record back whole.
    void storedDatabaseReadsBack()
    {
        useDatabase(QStringLiteral("readback.db"));
        QVector<KwGraphicsDatabaseRecord> saved;
        for (int i = 0; i < 3; ++i)
            saved.append(makeRecord(500 + i, i));
        // Fixed identifiers give ORDER BY id a known order for the literal text compared below.
        saved[0].id = QStringLiteral("{a}");
        saved[1].id = QStringLiteral("{b}");
        saved[1].tags = QString();
        saved[1].username = QString();
        saved[2].id = QStringLiteral("{c}");
        saved[2].product = -3;
        // 2 to the power 45 is 35,184,372,088,832, which would be lost if the time passed through
        // 32 bits at any step.
        saved[2].created = qint64(1) << 45;
        saved[2].owner = QStringLiteral("Al");
        QString path;
        {
            KwGraphicDatabaseLocal store;
            path = store.path();
            QVERIFY(store.saveRecords(saved));
            // Changed after the first save, so the row {a} in the file can hold these values only
            // if the second save updated it.
            saved[0].data = QStringLiteral("changed");
            saved[0].product = 4;
            QVERIFY(store.saveRecord(saved[0])); // the update
        }
        QCOMPARE(sqlite(path, QStringLiteral(".schema")),
                 QStringLiteral("CREATE TABLE Graphics (id TEXT PRIMARY KEY, product INTEGER, tags TEXT, "
                                "owner TEXT, created INTEGER, permissions TEXT, meta TEXT, data TEXT, "
                                "thumb TEXT, username TEXT);"));
        // Columns by position, as a reader that knows only the declared order sees them.
        QCOMPARE(sqlite(path, QStringLiteral("SELECT * FROM Graphics ORDER BY id")),
                 QStringLiteral("{a}|4|circles|Jo|500|public|link|changed|iVBO(w0|jo\n"
                                "{b}|1||Jo|501|public|link|<|KwDrawWidget=<|a=1|>|>|iVBO(w0|\n"
                                "{c}|-3|circles|Al|35184372088832|public|link|<|KwDrawWidget=<|a=1|>|>|"
                                "iVBO(w0|jo"));
        KwGraphicDatabaseLocal reopened;
        const QVector<KwGraphicsDatabaseRecord> all = reopened.allRecords();
        QCOMPARE(all.size(), saved.size());
        // Each record is checked by look-up and in the full read. The count of exactly one also
        // catches a row that is returned twice.
        for (const KwGraphicsDatabaseRecord &r : saved) {
            QCOMPARE(reopened.getRecord(r.id), r);
            QCOMPARE(int(std::count(all.begin(), all.end(), r)), 1);
        }
        // A column stored as NULL must come back as a null text, not merely an empty one.
        QVERIFY(reopened.getRecord(QStringLiteral("{b}")).tags.isNull());
    }

    // The first save inserts and the second finds the id and updates, and each emits updateThumb.
    // insertRecord() has no such fallback, so it must fail on an id that is taken.
    void saveTwiceLeavesOneRow()
    {
        useDatabase(QStringLiteral("save.db"));
        KwGraphicDatabaseLocal store;
        QSignalSpy thumbs(&store, &KwGraphicDatabaseLocal::updateThumb);
        KwGraphicsDatabaseRecord r = makeRecord(1000);
        QVERIFY(store.saveRecord(r));
        r.tags = QStringLiteral("changed");
        r.created = 2000;
        QVERIFY(store.saveRecord(r));
        QCOMPARE(thumbs.count(), 2);
        // With a single row in the table, the plain columns beside count(*) are that row's values.
        // typeof() shows that the numbers were stored as integers and not as text.
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*), tags, created, typeof(created), "
                                                     "typeof(product) FROM Graphics")),
                 QStringLiteral("1|changed|2000|integer|integer"));
        QCOMPARE(store.getRecord(r.id), r);
        QVERIFY(store.hasRecord(r.id));
        QVERIFY(!store.insertRecord(r)); // the id is taken
    }

    void storedTextsReadAsTheyDecode_data()
    {
        // Hex keeps invalid sequences printable in the test and can be placed directly in an SQL
        // blob literal.
        QTest::addColumn<QByteArray>("bytes"); // hex of the stored text; "NULL" for SQL's NULL
        QTest::newRow("ascii") << QByteArray("3c7c6d5f546578743d27782729");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("null") << QByteArray("NULL");
        QTest::newRow("accents and a root") << QByteArray("c3a9e2889a");
        QTest::newRow("outside the basic plane") << QByteArray("f09d9c8b41");
        QTest::newRow("byte order mark") << QByteArray("efbbbf6162");
        QTest::newRow("lone continuation byte") << QByteArray("6180ff62");
        QTest::newRow("cut sequence at the end") << QByteArray("61e288");
        QTest::newRow("encoded surrogate") << QByteArray("eda0b5");
    }

    // Texts another program stored in the long columns (the sqlite3 program writing the
    // bytes), read by the store, which keeps them as stored until they are read as text:
    // each reads as QString::fromUtf8 decodes those bytes, a NULL as a null text and an
    // empty one as empty, by a look-up and by the read of every record, and two records
    // read back compare equal to each other and to the record holding the decoded text.
    void storedTextsReadAsTheyDecode()
    {
        QFETCH(QByteArray, bytes);
        useDatabase(QStringLiteral("stored-%1.db").arg(KwTest::rowTag()));
        const QString path = KwGraphicDatabaseLocal::databasePath();
        {
            // This store is opened only to create the file and its table, and is closed before the
            // sqlite3 program writes the row.
            KwGraphicDatabaseLocal store;
            QVERIFY(store.isOpen());
        }
        const bool null = bytes == "NULL";
        // Casting a blob to text keeps its bytes without checking that they are valid UTF-8, so
        // byte sequences that the store itself would not write can be planted.
        const QString value = null ? QStringLiteral("NULL") : QStringLiteral("CAST(X'%1' AS TEXT)").arg(QString::fromLatin1(bytes));
        // arg() replaces every %1, so the same bytes go into meta, data and thumb.
        QCOMPARE(sqlite(path, QStringLiteral("INSERT INTO Graphics (id, product, created, meta, data, thumb) "
                                             "VALUES ('{s}', 1, 5, %1, %1, %1); SELECT count(*) FROM Graphics")
                                  .arg(value)),
                 QStringLiteral("1"));
        const QByteArray raw = QByteArray::fromHex(bytes);
        // The length is passed explicitly, and the empty row gives an empty text rather than a
        // null one, because constData() of an empty array is not a null pointer.
        const QString expected = null ? QString() : QString::fromUtf8(raw.constData(), raw.size());
        KwGraphicDatabaseLocal store;
        const KwGraphicsDatabaseRecord got = store.getRecord(QStringLiteral("{s}"));
        const QVector<KwGraphicsDatabaseRecord> all = store.allRecords();
        QCOMPARE(all.size(), 1);
        for (const KwGraphicsDatabaseRecord *record : {&got, &all.at(0)}) {
            QCOMPARE(record->id, QStringLiteral("{s}"));
            // isNull() and isEmpty() are asked before text(), so they have to answer correctly
            // from the bytes as stored.
            QCOMPARE(record->data.isNull(), null);
            QCOMPARE(record->data.isEmpty(), expected.isEmpty());
            QCOMPARE(record->meta.text(), expected);
            QCOMPARE(record->data.text(), expected);
            QCOMPARE(record->thumb.text().isNull(), null);
            // The size is that of the decoded text, not the byte count: a two-byte letter counts
            // as one.
            QCOMPARE(record->thumb.size(), expected.size());
        }
        // Neither decoded yet: equal by their bytes; the second one as the decoded text.
        const KwGraphicsDatabaseRecord again = store.getRecord(QStringLiteral("{s}"));
        QVERIFY(again == store.getRecord(QStringLiteral("{s}")));
        // The copy gets decoded texts in all three long columns and is compared from both sides,
        // so the equality must hold whichever operand still carries stored bytes.
        KwGraphicsDatabaseRecord decoded = again;
        decoded.meta = expected;
        decoded.data = expected;
        decoded.thumb = expected;
        QVERIFY(store.getRecord(QStringLiteral("{s}")) == decoded);
        QVERIFY(decoded == store.getRecord(QStringLiteral("{s}")));
    }

    void withoutRealIdRefused_data()
    {
        QTest::addColumn<QString>("id");
        // An id that is missing and one that is a well-formed but null UUID are both refused.
        QTest::newRow("empty") << QString();
        QTest::newRow("null uuid") << QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    }

    // The refusal must come before anything is written and before updateThumb is emitted.
    void withoutRealIdRefused()
    {
        QFETCH(QString, id);
        useDatabase(QStringLiteral("refuse.db"));
        KwGraphicDatabaseLocal store;
        QSignalSpy thumbs(&store, &KwGraphicDatabaseLocal::updateThumb);
        KwGraphicsDatabaseRecord r = makeRecord(1000);
        r.id = id;
        QVERIFY(!store.saveRecord(r));
        QCOMPARE(thumbs.count(), 0);
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("0"));
    }

    void getReplacesOwnerNoneAndMissingGivesDefault()
    {
        useDatabase(QStringLiteral("get.db"));
        KwGraphicDatabaseLocal store;
        // The store puts this name in place of the owner "None" when it reads a record. The file
        // keeps "None", as the query below confirms.
        store.setOwner(QStringLiteral("Mrs Brown"));
        KwGraphicsDatabaseRecord r = makeRecord(5);
        r.owner = QStringLiteral("None");
        QVERIFY(store.saveRecord(r));
        QCOMPARE(store.getRecord(r.id).owner, QStringLiteral("Mrs Brown"));
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT owner FROM Graphics")), QStringLiteral("None"));

        // Pasted into the SQL text, this id would match every row. Finding nothing shows that it
        // is handled as one plain value, and hasRecord() is tried the same way below.
        const KwGraphicsDatabaseRecord missing = store.getRecord(QStringLiteral("{x}' OR '1'='1"));
        QCOMPARE(missing, KwGraphicsDatabaseRecord());
        QVERIFY(missing.id.isEmpty());
        // A record that was not found has product -1 and time -1, so it cannot be mistaken for one
        // with product 0 or created at time 0.
        QCOMPARE(missing.product, -1);
        QCOMPARE(missing.created, qint64(-1));
        QVERIFY(!store.hasRecord(QStringLiteral("' OR 1=1 --")));
    }

    void awkwardValuesSurvive()
    {
        useDatabase(QStringLiteral("values.db"));
        KwGraphicDatabaseLocal store;
        KwGraphicsDatabaseRecord r = makeRecord(77);
        // Quotes, a closing bracket and a semicolon must be stored as letters of the tag. The row
        // count at the end confirms that the table is still there with its single row.
        r.tags = QStringLiteral("it's a \"quoted\" tag'); DROP TABLE Graphics; --");
        r.meta = QString::fromUtf8("\xc3\xa9\xe2\x88\x9a\xf0\x9d\x9c\x8b \x01\x02\x7f\x1b[0m \\ %s %n");
        QString big;
        // Reserved in advance, so building ten million letters does not keep moving the text.
        big.reserve(10 * 1024 * 1024);
        const QString chunk = QStringLiteral("<|m_Text='x\"y'|>\t\r\n\x7f%1;");
        // Each piece carries its number, so a part that is lost, repeated or moved changes the
        // text even if the length stays the same.
        for (int i = 0; big.size() < 10 * 1024 * 1024; ++i)
            big += chunk.arg(i);
        r.data = big;
        QVERIFY(store.saveRecord(r));
        const KwGraphicsDatabaseRecord back = store.getRecord(r.id);
        QCOMPARE(back.tags, r.tags);
        QCOMPARE(back.meta, r.meta);
        // The length is compared first and the content with QVERIFY, so a failure does not try to
        // print ten megabytes.
        QCOMPARE(back.data.size(), r.data.size());
        QVERIFY(back.data == r.data);
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("1"));
        // SQLite's length() counts characters and stops at a zero character. This text is plain
        // ASCII without one, so the result equals the QString size.
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT length(data) FROM Graphics")),
                 QString::number(r.data.size()));
    }

    void listByCreationTime_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("stop");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("expected"); // creation times, newest first
        // A limit of -1 means no limit. From 0 upwards the store gives one row more than the
        // limit, so 0 gives one row and 2 gives three, while -5 gives none. These rows fix that
        // behaviour, and callers have to allow for it.
        QTest::newRow("all") << qint64(0) << qint64(1000) << false << -1 << QList<int>{500, 400, 300, 200, 100};
        // Start and stop are both exclusive: with 100 and 500 as bounds, the records created
        // exactly then are left out.
        QTest::newRow("bounds excluded") << qint64(100) << qint64(500) << false << -1 << QList<int>{400, 300, 200};
        QTest::newRow("limit 0 gives one") << qint64(0) << qint64(1000) << false << 0 << QList<int>{500};
        QTest::newRow("limit 2 gives three") << qint64(0) << qint64(1000) << false << 2 << QList<int>{500, 400, 300};
        QTest::newRow("limit -5 gives none") << qint64(0) << qint64(1000) << false << -5 << QList<int>{};
        QTest::newRow("own product") << qint64(0) << qint64(1000) << true << -1 << QList<int>{500, 300, 100};
    }

    void listByCreationTime()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, stop);
        QFETCH(bool, own);
        QFETCH(int, limit);
        QFETCH(QList<int>, expected);
        useDatabase(QStringLiteral("list.db"));
        KwGraphicDatabaseLocal store;
        QHash<QString, int> createdById;
        QVector<KwGraphicsDatabaseRecord> records;
        // Odd hundreds get product 0 and even ones product 1, so 100, 300 and 500 count as the
        // program's own. They are saved out of order, so the expected lists can come only from
        // sorting by time.
        for (int created : {300, 100, 500, 200, 400}) {
            records.append(makeRecord(created, (created / 100) % 2 == 1 ? 0 : 1));
            // The ids are random, so this table turns the returned ids back into creation times
            // that can be compared.
            createdById.insert(records.last().id, created);
        }
        QVERIFY(store.saveRecords(records));
        QList<int> got;
        for (const QString &id : store.listIDs(start, stop, own, limit))
            got.append(createdById.value(id));
        QCOMPARE(got, expected);
    }

    void allRecordsReadsEveryRow()
    {
        useDatabase(QStringLiteral("all.db"));
        KwGraphicDatabaseLocal store;
        store.setOwner(QStringLiteral("Me"));
        // An empty table reads as an empty list.
        QVERIFY(store.allRecords().isEmpty());
        QVector<KwGraphicsDatabaseRecord> saved;
        for (int i = 0; i < 5; ++i)
            saved.append(makeRecord(100 + i, i % 2));
        saved[2].owner = QStringLiteral("None");
        // 70,000 two-byte letters make 140,000 bytes in the file, far more than one page holds.
        saved[3].data = QString(70000, QChar(0x00e9)); // spans overflow pages
        QVERIFY(store.saveRecords(saved));
        // A row another program added is read as well.
        QCOMPARE(sqlite(store.path(), QStringLiteral("INSERT INTO Graphics (id, product, created) "
                                                     "VALUES ('{other}', 1, 7); SELECT changes()")),
                 QStringLiteral("1"));
        const QVector<KwGraphicsDatabaseRecord> all = store.allRecords();
        QCOMPARE(all.size(), 6);
        // Taken by value, so the owner can be changed to the name the store puts in place of
        // "None" without touching the saved list.
        for (KwGraphicsDatabaseRecord expected : saved) {
            if (expected.owner == QLatin1String("None"))
                expected.owner = QStringLiteral("Me");
            QCOMPARE(int(std::count(all.begin(), all.end(), expected)), 1);
            QCOMPARE(store.getRecord(expected.id), expected);
        }
        const auto other = std::find_if(all.begin(), all.end(), [](const KwGraphicsDatabaseRecord &r) {
            return r.id == QLatin1String("{other}");
        });
        QVERIFY(other != all.end());
        QCOMPARE(other->created, qint64(7));
        // The other program left data as NULL, which must read as empty without spoiling the rest
        // of the row.
        QVERIFY(other->data.isEmpty());
    }

    // A store large enough to be read in parts gives every record field for field in the
    // order the table holds them, also rows apart in rowid from the rest and a gap left by a
    // delete, with a rollback journal and with a write-ahead log.
    void largeStoreReadsEveryRecordInTableOrder_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::newRow("rollback journal") << QStringLiteral("delete");
        QTest::newRow("write-ahead log") << QStringLiteral("wal");
    }

    void largeStoreReadsEveryRecordInTableOrder()
    {
        QFETCH(QString, journal);
        useDatabase(QStringLiteral("large.db"));
        const QString path = QSettings().value(QStringLiteral("General/Database")).toString();
        QVector<KwGraphicsDatabaseRecord> saved = largeStoreRecords();
        {
            KwGraphicDatabaseLocal store;
            QVERIFY(store.saveRecords(saved));
        }
        // The store is closed before this because switching to a write-ahead log needs the file to
        // itself. That mode is recorded in the file, so the store opened below uses it too.
        QCOMPARE(sqlite(path, QStringLiteral("PRAGMA journal_mode = %1").arg(journal)), journal);
        // Rowid -5 comes before every ordinary row, and the highest rowid plus 300 leaves a gap
        // before the last one, so a split by rowid meets both uneven ends. Two inserts and one
        // delete give the answer 3.
        QCOMPARE(sqlite(path, QStringLiteral("INSERT INTO Graphics (rowid, id, product, created, data) "
                                             "VALUES (-5, '{first}', 1, 7, 'x'), "
                                             "((SELECT max(rowid) FROM Graphics) + 300, '{last}', 2, 8, "
                                             "printf('%.30000c', 'z')); "
                                             "DELETE FROM Graphics WHERE id = '%1'; SELECT total_changes()")
                              .arg(saved[100].id)),
                 QStringLiteral("3"));
        // The expected list loses the same record, which leaves a hole in the rowids inside the
        // ordinary range.
        saved.remove(100);
        // Confirms that the file is still large enough for the read in parts after the delete;
        // otherwise the test would exercise only the simple read.
        QVERIFY(pagesInUse(path) >= KwGraphicDatabaseLocal::parallelReadBytes);

        KwGraphicDatabaseLocal store;
        store.setOwner(QStringLiteral("Me"));
        const QVector<KwGraphicsDatabaseRecord> all = store.allRecords();
        QStringList ids;
        for (const KwGraphicsDatabaseRecord &r : all)
            ids.append(r.id);
        // The table's own order: the walk of the table, not of the key's index.
        const QString tableOrder = sqlite(path, QStringLiteral("SELECT id FROM Graphics NOT INDEXED"));
        QCOMPARE(ids, tableOrder.split(QLatin1Char('\n')));
        QCOMPARE(ids.first(), QStringLiteral("{first}"));
        QCOMPARE(ids.last(), QStringLiteral("{last}"));
        QCOMPARE(all.last().data, QString(30000, QLatin1Char('z')));
        QCOMPARE(all.last().created, qint64(8));
        for (KwGraphicsDatabaseRecord &expected : saved) {
            if (expected.owner == QLatin1String("None"))
                expected.owner = QStringLiteral("Me");
        }
        // Leaves out the two rows added by the sqlite3 program. The rest must equal the saved list
        // in order as well as in content.
        QCOMPARE(all.mid(1, all.size() - 2), saved);
    }

    // Another program writes while the store reads all of it: each read gives one state of
    // the file, before or after each of the other's transactions, never parts of several.
    // Every transaction moves all the marker rows to the next generation and adds one row.
    // A marker far out in rowid leaves one long range and nearly empty others, whose
    // readers are done while the long one is still reading. Spaced transactions (a few
    // milliseconds of counting between them) let reads begin between commits and meet
    // commits part way.
    void largeStoreReadWhileAnotherConnectionWrites_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("farMarker");
        QTest::addColumn<bool>("spaced");
        QTest::newRow("rollback journal") << QStringLiteral("delete") << false << false;
        QTest::newRow("rollback journal, uneven parts") << QStringLiteral("delete") << true << false;
        QTest::newRow("write-ahead log") << QStringLiteral("wal") << false << false;
        QTest::newRow("write-ahead log, spaced") << QStringLiteral("wal") << false << true;
    }

    void largeStoreReadWhileAnotherConnectionWrites()
    {
        QFETCH(QString, journal);
        QFETCH(bool, farMarker);
        QFETCH(bool, spaced);
        useDatabase(QStringLiteral("written.db"));
        const QString path = QSettings().value(QStringLiteral("General/Database")).toString();
        QVector<KwGraphicsDatabaseRecord> saved = largeStoreRecords();
        {
            KwGraphicDatabaseLocal store;
            QVERIFY(store.saveRecords(saved));
        }
        QCOMPARE(sqlite(path, QStringLiteral("PRAGMA journal_mode = %1").arg(journal)), journal);
        // Rowid 1,000,000 lies far above all the others, and the rows the writer adds later are
        // numbered on from there. Product 9 and time 0 make this row one more marker that moves
        // with the rest.
        if (farMarker) {
            QCOMPARE(sqlite(path, QStringLiteral("INSERT INTO Graphics (rowid, id, product, created) "
                                                 "VALUES (1000000, '{far}', 9, 0); SELECT changes()")),
                     QStringLiteral("1"));
            KwGraphicsDatabaseRecord far;
            far.id = QStringLiteral("{far}");
            far.product = 9;
            far.created = 0;
            saved.append(far);
        }
        const int transactions = spaced ? 200 : 400;
        // The timeout makes the writer wait for a lock held by a read instead of failing. Turning
        // synchronous off speeds up the commits, and the discarded output is only that of the
        // counting queries; errors still reach the error channel checked at the end.
        QByteArray script = ".timeout 30000\nPRAGMA synchronous = OFF;\n.output /dev/null\n";
        // Markers start at time 0, so after k commits every marker has time k and there are k rows
        // of product 8. A read that sees generation 7 must therefore also find seven added rows.
        for (int k = 1; k <= transactions; ++k) {
            script += "BEGIN; UPDATE Graphics SET created = created + 1 WHERE product = 9; "
                      "INSERT INTO Graphics (id, product, created) VALUES ('{added "
                      + QByteArray::number(k) + "}', 8, " + QByteArray::number(k) + "); COMMIT;\n";
            // Counting to 10,000 outside a transaction gives the pause between two commits.
            if (spaced)
                script += "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                          "SELECT count(*) FROM n;\n";
        }
        // Looked up by id, because this test checks that each read is consistent and leaves the
        // order to the test before.
        QHash<QString, KwGraphicsDatabaseRecord> savedById;
        for (const KwGraphicsDatabaseRecord &r : saved)
            savedById.insert(r.id, r);

        KwGraphicDatabaseLocal store;
        // Naming the owner "None" makes the store's replacement change nothing, so records read
        // back compare equal to the saved ones as they are.
        store.setOwner(QStringLiteral("None"));
        QProcess writer;
        writer.start(QStringLiteral("sqlite3"), {path});
        QVERIFY(writer.waitForStarted());
        writer.write(script);
        // The end of its input is what makes the sqlite3 program finish after the last
        // transaction.
        writer.closeWriteChannel();
        qint64 lastGeneration = 0;
        // The state of the writer is taken before each read, so the last round reads after the
        // writer has ended and must see every transaction. The state is tested first because
        // waitForFinished() also returns false for a process that is no longer running, which
        // would keep the loop going.
        for (bool writing = true; writing;) {
            // Polled: no event loop runs here to notice the end.
            writing = writer.state() != QProcess::NotRunning && !writer.waitForFinished(0);
            const QVector<KwGraphicsDatabaseRecord> all = store.allRecords();
            qint64 generation = -1;
            int added = 0;
            int kept = 0;
            for (const KwGraphicsDatabaseRecord &r : all) {
                // Added rows are only counted; their number is compared with the generation after
                // the loop.
                if (r.product == 8) {
                    ++added;
                    continue;
                }
                KwGraphicsDatabaseRecord expected = savedById.value(r.id);
                if (r.product == 9) {
                    // The first marker met sets the generation, and any later marker with another
                    // value shows that the read mixed two states of the file.
                    if (generation < 0)
                        generation = r.created;
                    QCOMPARE(r.created, generation);
                    expected.created = generation;
                }
                QCOMPARE(r, expected);
                ++kept;
            }
            // No saved record may be missing, even when a commit falls in the middle of a read.
            QCOMPARE(kept, saved.size());
            QCOMPARE(qint64(added), generation);
            // Later reads may see the same state again but never an older one.
            QVERIFY(generation >= lastGeneration);
            lastGeneration = generation;
        }
        QCOMPARE(writer.state(), QProcess::NotRunning);
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(writer.readAllStandardError(), QByteArray());
        // The final read must give 400, or 200 in the spaced case.
        QCOMPARE(lastGeneration, qint64(transactions));
    }

    // A store damaged in the middle of its rows reads as nothing rather than as the rows
    // before the damage, read on one connection or on several.
    void damagedStoreReadsNothing_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("small store") << false;
        QTest::newRow("large store") << true;
    }

    void damagedStoreReadsNothing()
    {
        QFETCH(bool, large);
        useDatabase(QStringLiteral("damaged.db"));
        const QString path = QSettings().value(QStringLiteral("General/Database")).toString();
        QVector<KwGraphicsDatabaseRecord> saved;
        if (large) {
            saved = largeStoreRecords();
        } else {
            // Twelve records of about 20,000 letters stay below the limit for reading in parts but
            // still fill several leaf pages, so there are rows before and after the damage.
            for (int i = 0; i < 12; ++i) {
                saved.append(makeRecord(i));
                saved.last().data = QString(20000, QLatin1Char('d'));
            }
        }
        {
            KwGraphicDatabaseLocal store;
            QVERIFY(store.saveRecords(saved));
        }
        // Compared in both directions, so the small store is sure to be read on one connection and
        // the large one on several.
        QCOMPARE(pagesInUse(path) >= KwGraphicDatabaseLocal::parallelReadBytes, large);
        // The kind byte of a leaf page of the table two thirds on: a walk of the rows fails there.
        const qint64 page = sqlite(path, QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'Graphics' "
                                                        "AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET "
                                                        "(SELECT count(*) * 2 / 3 FROM dbstat "
                                                        "WHERE name = 'Graphics' AND pagetype = 'leaf')"))
                                .toLongLong();
        const qint64 pageSize = sqlite(path, QStringLiteral("PRAGMA page_size")).toLongLong();
        // Page 1 holds the file header and the schema. Damaging it would keep the store from
        // opening, which is not the case meant here.
        QVERIFY(page > 1);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1, so with pages of 16,384 bytes page 5 begins at byte
            // 65,536.
            QVERIFY(file.seek((page - 1) * pageSize));
            QCOMPARE(file.write("\xff", 1), qint64(1));
        }
        // Counts the rows a plain walk gives before it meets the damage. The trimmed output has
        // one line break fewer than rows.
        const int before =
            sqlite(path, QStringLiteral("SELECT id FROM Graphics NOT INDEXED")).count(QLatin1Char('\n'));
        // An undamaged walk would give saved.size() - 1 line breaks. Fewer than that, but more
        // than none, proves that the damage lies between readable rows.
        QVERIFY(before > 0 && before < saved.size() - 1);

        KwGraphicDatabaseLocal store;
        QVERIFY(store.allRecords().isEmpty());
        // A look-up touches only the pages on its own path, so the first record is still readable
        // while the read of all records gives nothing.
        QCOMPARE(store.getRecord(saved.first().id), saved.first());
    }

    // Texts another writer stored as any bytes read back as Qt's UTF-8 decoder makes them,
    // wherever the first byte outside ASCII falls (the reading widens ASCII in blocks of 16 or 32).
    void storedBytesReadAsUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Forty letters are enough to fill a block of 32 and leave a tail, and the rows below cut
        // it to put the first byte outside ASCII at a chosen place.
        const QByteArray ascii(40, 'a');
        QTest::newRow("ascii, no whole block") << QByteArray("abc ~\x7f");
        QTest::newRow("ascii, blocks and a tail") << ascii + "<|x|>";
        // The two-byte letter starts at byte 20, past one block of 16 but inside the first block
        // of 32.
        QTest::newRow("two-byte letter after a block") << ascii.left(20) + "\xc3\xa9" + ascii.left(20);
        QTest::newRow("four-byte letter in the tail") << ascii.left(16) + "x\xf0\x9d\x9c\x8b";
        QTest::newRow("byte order mark first") << "\xef\xbb\xbf" + ascii;
        QTest::newRow("byte order mark after a block") << ascii.left(18) + "\xef\xbb\xbf" + "x";
        QTest::newRow("bad bytes after a block") << ascii.left(17) + "\xff\xfe" + ascii.left(3);
        QTest::newRow("sequence cut at the end") << ascii.left(16) + "\xe2\x88";
        // With 15 letters in front, the first byte of the letter is the last of a 16-byte block
        // and its second byte falls into the next one. The row after this does the same at byte 31
        // for blocks of 32.
        QTest::newRow("letter at the last byte of a block") << ascii.left(15) + "\xc3\xa9" + ascii.left(16);
        QTest::newRow("letter at the last byte of a long block") << ascii.left(31) + "\xc3\xa9" + ascii;
        QTest::newRow("bad byte after a long block") << ascii.left(32) + "\x80" + ascii.left(2);
    }

    void storedBytesReadAsUtf8()
    {
        QFETCH(QByteArray, bytes);
        useDatabase(QStringLiteral("bytes.db"));
        KwGraphicDatabaseLocal store;
        const KwGraphicsDatabaseRecord r = makeRecord(5);
        // The row is saved whole by the store first, and then only its data is overwritten from
        // outside, so the unchanged meta can be checked beside it.
        QVERIFY(store.saveRecord(r));
        const QString update = QStringLiteral("UPDATE Graphics SET data = CAST(X'%1' AS TEXT)")
                                   .arg(QString::fromLatin1(bytes.toHex()));
        // length() of a text counts characters, so the cast to a blob is needed to get bytes. This
        // confirms that the planted bytes arrived complete before the store reads them.
        QCOMPARE(sqlite(store.path(), update + QStringLiteral("; SELECT length(CAST(data AS BLOB)) FROM Graphics")),
                 QString::number(bytes.size()));
        const KwGraphicsDatabaseRecord back = store.getRecord(r.id);
        QCOMPARE(back.data, QString::fromUtf8(bytes));
        QCOMPARE(back.meta, r.meta);
        // The read of all records has to decode in the same way as the look-up.
        const QVector<KwGraphicsDatabaseRecord> all = store.allRecords();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().data, QString::fromUtf8(bytes));
    }

    // The store binds its texts itself: what it writes must be what the driver wrote, value
    // for value and byte for byte, and what the driver wrote must read back unchanged.
    void storedFormMatchesDriver()
    {
        QVector<KwGraphicsDatabaseRecord> records;
        KwGraphicsDatabaseRecord plain = makeRecord(1);
        plain.tags = QString();                 // null: stored as NULL
        plain.owner = QLatin1String("");        // empty: stored as empty text
        plain.permissions = QString::fromUtf8("\xc3\xa9\xe2\x88\x9a \xf0\x9d\x9c\x8b");
        // A zero character in the middle: the text must be bound and read with its length, since
        // stopping at the zero would lose the tail.
        plain.data = QString(30000, QLatin1Char('d')) + QChar(0) + QStringLiteral("tail");
        plain.thumb = QString(5000, QChar(0x00e9));
        plain.product = -7;
        plain.created = qint64(1) << 50;
        records.append(plain);
        KwGraphicsDatabaseRecord unpaired = makeRecord(2, 1);
        // A surrogate without its partner has no UTF-8 form, so what gets stored depends on the
        // conversion. The store has to write the same bytes for it as the driver does.
        unpaired.meta = QStringLiteral("a") + QChar(0xd835) + QStringLiteral("b"); // lone high surrogate
        unpaired.data = QStringLiteral("<|x|>") + QChar(0xdc00);                    // lone low one
        records.append(unpaired);

        useDatabase(QStringLiteral("form.db"));
        const QString driverFile = folderFile(QStringLiteral("form-driver.db"));
        writeThroughDriver(driverFile, records);
        {
            KwGraphicDatabaseLocal store;
            // The second record goes through the update: first stored with other values.
            KwGraphicsDatabaseRecord earlier = unpaired;
            earlier.meta = QStringLiteral("earlier");
            // Null at first, so the update also has to turn a NULL into text and not just one text
            // into another.
            earlier.username = QString();
            QVERIFY(store.saveRecords({plain, earlier}));
            QVERIFY(store.saveRecord(unpaired));
            const QString form = storedForm(store.path());
            // One line break means two rows. Without this check, two queries that both failed
            // would compare as equal empty texts.
            QCOMPARE(form.count(QLatin1Char('\n')), 1);
            QCOMPARE(form, storedForm(driverFile));
        }
        // From here on the store opens the file the driver wrote, which tests the reading side.
        QSettings().setValue(QStringLiteral("General/Database"), driverFile);
        KwGraphicDatabaseLocal store;
        // Only the plain record is compared, because a lone surrogate does not survive being
        // stored as UTF-8.
        QCOMPARE(store.getRecord(plain.id), plain);
        QCOMPARE(store.getRecord(plain.id).tags.isNull(), true);
        const QVector<KwGraphicsDatabaseRecord> all = store.allRecords();
        QCOMPARE(all.size(), 2);
        QVERIFY(all.contains(plain));
    }

    // The store keeps its statements prepared between calls: they must neither hold a
    // lock that keeps other programs out nor answer from an earlier state of the file.
    void statementsKeptBetweenCallsStayCurrent()
    {
        useDatabase(QStringLiteral("kept.db"));
        KwGraphicDatabaseLocal store;
        KwGraphicsDatabaseRecord r = makeRecord(10);
        // The save and the two look-ups run each statement once, so the changes made from outside
        // below meet statements that are already prepared.
        QVERIFY(store.saveRecord(r));
        QCOMPARE(store.getRecord(r.id), r);
        QVERIFY(store.hasRecord(r.id));
        // The sqlite3 program is given no timeout, so a lock still held by a kept statement would
        // make this update fail, and the answer "1" would be missing.
        QCOMPARE(sqlite(store.path(), QStringLiteral("UPDATE Graphics SET tags = 'outside'; "
                                                     "SELECT changes()")),
                 QStringLiteral("1"));
        r.tags = QStringLiteral("outside");
        QCOMPARE(store.getRecord(r.id), r);
        QCOMPARE(sqlite(store.path(), QStringLiteral("DELETE FROM Graphics; SELECT changes()")),
                 QStringLiteral("1"));
        QVERIFY(!store.hasRecord(r.id));
        QVERIFY(store.getRecord(r.id).id.isEmpty());
        // Saved again after the outside delete: inserted, not updated into nothing.
        QVERIFY(store.saveRecord(r));
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*), tags FROM Graphics")),
                 QStringLiteral("1|outside"));
        r.tags = QStringLiteral("mine");
        // The batch mixes a record that is already stored with a new one, so it needs both the
        // update and the insert.
        QVERIFY(store.saveRecords({r, makeRecord(11)}));
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*) FROM Graphics WHERE tags = 'mine'")),
                 QStringLiteral("1"));
        QCOMPARE(store.allRecords().size(), 2);
    }

    // A read in parts ends with the whole file mapped into the store's own connection.
    // Another program that then shrinks the file (deletes and a vacuum) or grows it must
    // not leave the look-ups and reads answering from the old file.
    void largeStoreResizedOutsideAfterReadInParts()
    {
        useDatabase(QStringLiteral("largeresized.db"));
        const QString path = QSettings().value(QStringLiteral("General/Database")).toString();
        QVector<KwGraphicsDatabaseRecord> saved = largeStoreRecords();
        KwGraphicDatabaseLocal store;
        store.setOwner(QStringLiteral("Me"));
        QVERIFY(store.saveRecords(saved));
        // The expected records are given the owner name the store reports on reading; the file
        // itself still says "None".
        for (KwGraphicsDatabaseRecord &expected : saved) {
            if (expected.owner == QLatin1String("None"))
                expected.owner = QStringLiteral("Me");
        }
        QVERIFY(pagesInUse(path) >= KwGraphicDatabaseLocal::parallelReadBytes);
        // The full read comes before the outside change on purpose, since it is what leaves the
        // file mapped.
        QCOMPARE(store.allRecords(), saved);
        QCOMPARE(store.getRecord(saved[200].id), saved[200]);
        const qint64 fullSize = QFileInfo(path).size();
        // Rowids start at 1 in a new table, so this keeps the first ten saved records. The vacuum
        // is needed because a delete alone only frees pages inside the file and does not shorten
        // it.
        QCOMPARE(sqlite(path, QStringLiteral("DELETE FROM Graphics WHERE rowid > 10; VACUUM; "
                                             "SELECT count(*) FROM Graphics")),
                 QStringLiteral("10"));
        // Makes sure the file was really cut, so that the old mapping reaches past its new end.
        QVERIFY(QFileInfo(path).size() < fullSize / 10);
        // One look-up for a record that survived and one for a record that is gone: an answer from
        // the old file would still find the second.
        QCOMPARE(store.getRecord(saved[3].id), saved[3]);
        QVERIFY(store.getRecord(saved[200].id).id.isEmpty());
        QCOMPARE(store.allRecords(), saved.mid(0, 10));
        // printf with a precision of 90,000 repeats the letter that often, which makes the file
        // grow again after the store has read its short form.
        QCOMPARE(sqlite(path, QStringLiteral("INSERT INTO Graphics (id, created, data) "
                                             "VALUES ('{grown}', 99, printf('%.90000c', 'z')); "
                                             "SELECT length(data) FROM Graphics WHERE created = 99")),
                 QStringLiteral("90000"));
        QCOMPARE(store.getRecord(QStringLiteral("{grown}")).data, QString(90000, QLatin1Char('z')));
        QCOMPARE(store.allRecords().size(), 11);
    }

    // A new file is made with 16 KB pages and read through a mapping; a file of 4 KB pages
    // keeps them. Another program that shrinks the file (a vacuum after deletes) or grows
    // it must not leave the mapped reads answering from the old file.
    void fileResizedOutsideWhileMapped_data()
    {
        QTest::addColumn<bool>("writtenByDriver");
        QTest::newRow("new file") << false;
        QTest::newRow("older file") << true;
    }

    void fileResizedOutsideWhileMapped()
    {
        QFETCH(bool, writtenByDriver);
        useDatabase(QStringLiteral("mapped.db"));
        const QString path = QSettings().value(QStringLiteral("General/Database")).toString();
        QVector<KwGraphicsDatabaseRecord> records;
        for (int i = 0; i < 40; ++i) {
            records.append(makeRecord(i));
            records.last().data = QString(20000 + i, QLatin1Char('a' + i % 26));
        }
        // Creating the table through Qt's driver gives a file with pages of 4,096 bytes before the
        // store first opens it. The store must fill that file without changing its page size.
        if (writtenByDriver)
            writeThroughDriver(path, {});
        KwGraphicDatabaseLocal store;
        QVERIFY(store.saveRecords(records));
        QCOMPARE(sqlite(path, QStringLiteral("PRAGMA page_size")),
                 writtenByDriver ? QStringLiteral("4096") : QStringLiteral("16384"));
        QCOMPARE(store.allRecords().size(), 40);
        const qint64 fullSize = QFileInfo(path).size();
        // Each record's creation time is its index, so the records 0 to 9 stay.
        QCOMPARE(sqlite(path, QStringLiteral("DELETE FROM Graphics WHERE created >= 10; VACUUM; "
                                             "SELECT count(*) FROM Graphics")),
                 QStringLiteral("10"));
        // Without the vacuum the file would keep its length and the test would not reach the case
        // it is meant for.
        QVERIFY(QFileInfo(path).size() < fullSize / 2);
        QCOMPARE(store.getRecord(records[3].id), records[3]);
        QVERIFY(store.getRecord(records[30].id).id.isEmpty());
        QCOMPARE(store.allRecords(), records.mid(0, 10));
        // The new text alone takes 90,000 bytes and needs pages past the end of the shortened
        // file, so reading it back shows that the store follows the growth.
        QCOMPARE(sqlite(path, QStringLiteral("INSERT INTO Graphics (id, created, data) "
                                             "VALUES ('{grown}', 99, printf('%.90000c', 'z')); "
                                             "SELECT length(data) FROM Graphics WHERE created = 99")),
                 QStringLiteral("90000"));
        const KwGraphicsDatabaseRecord grown = store.getRecord(QStringLiteral("{grown}"));
        QCOMPARE(grown.data, QString(90000, QLatin1Char('z')));
        QCOMPARE(store.allRecords().size(), 11);
    }

    void deleteRecord()
    {
        useDatabase(QStringLiteral("delete.db"));
        KwGraphicDatabaseLocal store;
        const KwGraphicsDatabaseRecord r = makeRecord(10);
        QVERIFY(store.saveRecord(r));
        // Deleting an id that is not stored counts as success and must leave the other rows alone.
        QVERIFY(store.deleteRecord(QStringLiteral("{unknown}")));
        QVERIFY(store.hasRecord(r.id));
        QVERIFY(store.deleteRecord(r.id));
        QVERIFY(!store.hasRecord(r.id));
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("0"));
    }

    void severalRecordsAllOrNothing()
    {
        useDatabase(QStringLiteral("batch.db"));
        KwGraphicDatabaseLocal store;
        QVector<KwGraphicsDatabaseRecord> records{makeRecord(1), makeRecord(2), makeRecord(3)};
        // The bad record stands between two good ones, so the first would already be written when
        // the second is refused. The count of 0 shows that the whole batch was undone.
        records[1].id.clear();
        QVERIFY(!store.saveRecords(records));
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("0"));
        records[1] = makeRecord(2);
        QSignalSpy thumbs(&store, &KwGraphicDatabaseLocal::updateThumb);
        QVERIFY(store.saveRecords(records));
        // A batch emits updateThumb once for each record, as single saves do.
        QCOMPARE(thumbs.count(), 3);
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("3"));
    }

    void mergeAddsOnlyNewRecords()
    {
        useDatabase(QStringLiteral("merge.db"));
        KwGraphicDatabaseLocal store;
        store.setOwner(QStringLiteral("Me"));
        const KwGraphicsDatabaseRecord present = makeRecord(10);
        QVERIFY(store.saveRecord(present));

        const QString other = folderFile(QStringLiteral("other.db"));
        const QString insert = QStringLiteral(
            "INSERT INTO Graphics (id, product, tags, owner, created, permissions, meta, data, thumb, "
            "username) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QString newId = QUuid::createUuid().toString();
        // The first row has a known id with other content and a later time, and must still be
        // ignored. The second is new, and the third has an empty id and is skipped. The merge
        // therefore reports 1.
        writeForeignDatabase(other, KwGraphicDatabaseLocal::createStatement(),
                             {{present.id, "0", "stale", "X", "99999", "", "", "old", "", ""},
                              {newId, "1", "tag's", "None", "20", "public", "m", "data", "th", "u"},
                              {"", "0", "empty id", "X", "30", "", "", "", "", ""}},
                             insert);
        // Read before the merge, so that the bytes can be compared afterwards to show the file was
        // not changed.
        const QByteArray otherBytes = [&] { QFile f(other); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        QCOMPARE(store.mergeFrom(other), 1);
        const KwGraphicsDatabaseRecord merged = store.getRecord(newId);
        QCOMPARE(merged.product, 1);
        QCOMPARE(merged.tags, QStringLiteral("tag's"));
        // The other file says "None"; reading through this store gives its own owner name.
        QCOMPARE(merged.owner, QStringLiteral("Me"));
        QCOMPARE(merged.created, qint64(20));
        QCOMPARE(store.getRecord(present.id).tags, present.tags); // never updated
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("2"));
        // The other file is only read.
        QFile f(other);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), otherBytes);

        // Everything usable has been taken over by now, so a second merge adds nothing. Merging
        // the store's own file into itself must also end quietly with 0.
        QCOMPARE(store.mergeFrom(other), 0);
        QCOMPARE(store.mergeFrom(store.path()), 0);
    }

    void mergeOlderTableLayout()
    {
        useDatabase(QStringLiteral("mergeold.db"));
        KwGraphicDatabaseLocal store;
        const QString other = folderFile(QStringLiteral("older.db"));
        const QString id = QUuid::createUuid().toString();
        // Only the id and the data exist in this table, so the merge must not depend on the other
        // eight columns being present.
        writeForeignDatabase(other, QStringLiteral("CREATE TABLE Graphics (id TEXT PRIMARY KEY, data TEXT)"),
                             {{id, "content"}}, QStringLiteral("INSERT INTO Graphics (id, data) VALUES (?, ?)"));
        QCOMPARE(store.mergeFrom(other), 1);
        const KwGraphicsDatabaseRecord r = store.getRecord(id);
        QCOMPARE(r.data, QStringLiteral("content"));
        QCOMPARE(r.tags, QString());
        // Missing numbers arrive as 0, unlike the -1 that marks a record that was not found.
        QCOMPARE(r.product, 0);
        QCOMPARE(r.created, qint64(0));
    }

    void mergeRefusesOtherFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("text file") << 0;
        QTest::newRow("database without the table") << 1;
        QTest::newRow("missing file") << 2;
    }

    void mergeRefusesOtherFiles()
    {
        QFETCH(int, kind);
        useDatabase(QStringLiteral("refusemerge.db"));
        KwGraphicDatabaseLocal store;
        QVERIFY(store.saveRecord(makeRecord(1)));
        const QString path = folderFile(QStringLiteral("notgraphics.db"));
        // Removing the file first keeps one kind from seeing the file of another and is all the
        // missing file case needs.
        QFile::remove(path);
        if (kind == 0) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("This is a letter to the head of department, not a database.\n");
        } else if (kind == 1) {
            writeForeignDatabase(path, QStringLiteral("CREATE TABLE Pupils (name TEXT)"), {{"Ann"}},
                                 QStringLiteral("INSERT INTO Pupils VALUES (?)"));
        }
        // For the missing file the open fails and this stays empty; the comparison below is then
        // skipped.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        RecordingDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        const int merged = store.mergeFrom(path);
        KwDialogs::setInstance(nullptr);
        QCOMPARE(merged, 0);
        // Exactly one message for each refused file, whatever the reason for the refusal.
        QCOMPARE(dialogs.titles, QStringList({"Merge Database"}));
        // SQLite by default creates a file it is asked to open, so a refused merge must not leave
        // a new empty database at the missing path.
        QCOMPARE(QFile::exists(path), kind != 2);
        if (kind != 2) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        QCOMPARE(sqlite(store.path(), QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("1"));
    }

    // A store whose file is not a database stays closed. Every call on it must then fail or give
    // an empty result, and the file must keep its content.
    void storeFileThatIsNoDatabase()
    {
        const QString path = folderFile(QStringLiteral("letter.db"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Dear parents, ...\n");
        }
        QSettings().setValue(QStringLiteral("General/Database"), path);
        RecordingDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        {
            KwGraphicDatabaseLocal store;
            QVERIFY(!store.isOpen());
            QVERIFY(!store.saveRecord(makeRecord(1)));
            QVERIFY(store.getRecord(QStringLiteral("{a}")).id.isEmpty());
            QVERIFY(store.listIDs(0, 100, false, -1).isEmpty());
            QVERIFY(!store.deleteRecord(QStringLiteral("{a}")));
            QVERIFY(store.allRecords().isEmpty());
            QVERIFY(!store.hasRecord(QStringLiteral("{a}")));
        }
        KwDialogs::setInstance(nullptr);
        // The message appears once, when the store is opened; the six calls that follow add none.
        QCOMPARE(dialogs.titles, QStringList({"Opening Database"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Dear parents, ...\n"));
    }

    void exportDatedCopy()
    {
        useDatabase(QStringLiteral("export.db"));
        KwGraphicDatabaseLocal store;
        QVERIFY(store.saveRecord(makeRecord(1)));
        // The date in the file name comes from this clock, as year, month and day with two digits
        // each: 5 March 2026 gives 260305. The clock is put back before the test ends.
        KwClock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); });
        const QString folder = KwTest::sandboxPath() + QStringLiteral("/exported");
        QDir().mkpath(folder);
        const QString target = store.exportCopy(folder);
        QCOMPARE(target, folder + QStringLiteral("/norvaneGraphics-260305.db"));
        QCOMPARE(sqlite(target, QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("1"));
        // A second export on the same day replaces the first.
        QVERIFY(store.saveRecord(makeRecord(2)));
        QCOMPARE(store.exportCopy(folder), target);
        QCOMPARE(sqlite(target, QStringLiteral("SELECT count(*) FROM Graphics")), QStringLiteral("2"));
        KwClock::setSource({});
        // A folder that does not exist gives an empty path as the sign of failure.
        QCOMPARE(store.exportCopy(KwTest::sandboxPath() + QStringLiteral("/no/such/folder")), QString());
    }

    // A record without a thumbnail and one with text that is no image both give a null image
    // instead of failing.
    void thumbImage()
    {
        KwGraphicsDatabaseRecord r;
        QVERIFY(r.thumbImage().isNull());
        r.thumb = QStringLiteral("not base64 at all!");
        QVERIFY(r.thumbImage().isNull());
        QImage image(100, 66, QImage::Format_Grayscale8);
        image.fill(128);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The stored form has "(" where base64 has "+", so thumbImage() has to change it back
        // before decoding.
        r.thumb = QString::fromLatin1(png.toBase64()).replace(QLatin1Char('+'), QLatin1Char('('));
        QCOMPARE(r.thumbImage().size(), QSize(100, 66));
    }
};

KW_TEST_MAIN(TstGraphicsDatabase)
#include "tst_graphicsdatabase.moc"
