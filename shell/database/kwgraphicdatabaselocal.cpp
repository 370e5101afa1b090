#include "shell/database/kwgraphicdatabaselocal.h"

#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwfolders.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <memory>

namespace {
const QString graphicsConnection = QStringLiteral("Graphics");
const QString mergeConnection = QStringLiteral("Merge");
const QString databaseFileName = QStringLiteral("norvaneGraphics.db");

const char *const createSql =
    "CREATE TABLE IF NOT EXISTS Graphics (id TEXT PRIMARY KEY, product INTEGER, tags TEXT, "
    "owner TEXT, created INTEGER, permissions TEXT, meta TEXT, data TEXT, thumb TEXT, "
    "username TEXT)";
const char *const updateSql =
    "UPDATE Graphics SET product=:product, tags=:tags, owner=:owner, created=:created, "
    "permissions=:permissions, meta=:meta, data=:data, thumb=:thumb, username=:username "
    "WHERE id=:id";
const char *const insertSql =
    "INSERT INTO Graphics (id, product, tags, owner, created, permissions, meta, data, thumb, "
    "username) VALUES (:id, :product, :tags, :owner, :created, :permissions, :meta, :data, "
    ":thumb, :username)";
const char *const selectSql =
    "SELECT id, product, tags, owner, created, permissions, meta, data, thumb, username "
    "FROM Graphics WHERE id = :id";
const char *const lookupSql = "SELECT id FROM Graphics WHERE id = :id";

// The store's own select of every row; recordFromQuery reads its columns by position.
const char *const selectColumns =
    "SELECT id, product, tags, owner, created, permissions, meta, data, thumb, username "
    "FROM Graphics";
const char *const columnNames[] = {"id", "product", "tags", "owner", "created",
                                   "permissions", "meta", "data", "thumb", "username"};
constexpr int columnCount = int(sizeof(columnNames) / sizeof(columnNames[0]));

// The debug lines name a record each; building them for a log that drops them costs
// more than the statement on large batches.
bool debugLogOn()
{
    const QLoggingCategory *category = QLoggingCategory::defaultCategory();
    return category && category->isDebugEnabled();
}

void bindFields(QSqlQuery &query, const KwGraphicsDatabaseRecord &r)
{
    query.bindValue(QStringLiteral(":id"), r.id);
    query.bindValue(QStringLiteral(":product"), r.product);
    query.bindValue(QStringLiteral(":tags"), r.tags);
    query.bindValue(QStringLiteral(":owner"), r.owner);
    query.bindValue(QStringLiteral(":created"), qlonglong(r.created));
    query.bindValue(QStringLiteral(":permissions"), r.permissions);
    query.bindValue(QStringLiteral(":meta"), r.meta);
    query.bindValue(QStringLiteral(":data"), r.data);
    query.bindValue(QStringLiteral(":thumb"), r.thumb);
    query.bindValue(QStringLiteral(":username"), r.username);
}

void refuseMerge(const QString &path)
{
    KwDialogs::warning(nullptr, KwGraphicDatabaseLocal::tr("Merge Database"),
                       KwGraphicDatabaseLocal::tr("%1 is not a graphics database; nothing was merged.")
                           .arg(QDir::toNativeSeparators(path)));
}
} // namespace

// The statements of every save and look-up, prepared once on the connection and reused
// with new bound values; each is finished after use so that none holds a lock.
struct KwGraphicDatabaseLocal::Statements
{
    std::unique_ptr<QSqlQuery> queries[StatementCount];
};

KwGraphicDatabaseLocal::KwGraphicDatabaseLocal(QObject *parent)
    : QObject(parent),
      m_statements(new Statements),
      m_path(databasePath())
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), graphicsConnection);
    m_database.setDatabaseName(m_path);
    bool opened = m_database.open();
    if (!opened) {
        const QString folder = QFileInfo(m_path).absolutePath();
        if (!QDir(folder).exists() && QDir().mkpath(folder))
            opened = m_database.open();
    }
    QString error = m_database.lastError().text();
    if (opened) {
        QSqlQuery create(m_database);
        if (!create.exec(QString::fromLatin1(createSql))) {
            // Not an SQLite file: the file stays as it is and the store unusable.
            error = create.lastError().text();
            qWarning("KwGraphicDatabaseLocal: %s", qPrintable(error));
            m_database.close();
            opened = false;
        }
    }
    if (!opened)
        KwDialogs::information(nullptr, tr("Opening Database"),
                               tr("Failed to open ") + m_path + QLatin1Char(' ') + error);
}

KwGraphicDatabaseLocal::~KwGraphicDatabaseLocal()
{
    const QString name = m_database.connectionName();
    m_statements.reset();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QString KwGraphicDatabaseLocal::connectionName()
{
    return graphicsConnection;
}

QString KwGraphicDatabaseLocal::createStatement()
{
    return QString::fromLatin1(createSql);
}

QString KwGraphicDatabaseLocal::databasePath()
{
    const QSettings settings;
    return settings.value(QStringLiteral("General/Database"), userDataFolder() + databaseFileName)
        .toString();
}

bool KwGraphicDatabaseLocal::isOpen() const
{
    return m_database.isOpen();
}

QSqlQuery *KwGraphicDatabaseLocal::statement(Statement which)
{
    std::unique_ptr<QSqlQuery> &query = m_statements->queries[which];
    if (query)
        return query.get();
    static const char *const texts[StatementCount] = {lookupSql, insertSql, updateSql, selectSql};
    auto prepared = std::make_unique<QSqlQuery>(m_database);
    prepared->setForwardOnly(true);
    if (!prepared->prepare(QString::fromLatin1(texts[which]))) {
        // An unusable store fails quietly, as every statement on it did.
        if (m_database.isOpen())
            logError("prepare", *prepared);
        return nullptr;
    }
    query = std::move(prepared);
    return query.get();
}

bool KwGraphicDatabaseLocal::saveRecord(const KwGraphicsDatabaseRecord &r)
{
    return storeRecord(r, true);
}

bool KwGraphicDatabaseLocal::saveRecords(const QVector<KwGraphicsDatabaseRecord> &records)
{
    if (!m_database.transaction())
        return false;
    for (const KwGraphicsDatabaseRecord &r : records) {
        if (!storeRecord(r, false)) {
            m_database.rollback();
            return false;
        }
    }
    if (!m_database.commit()) {
        qWarning("KwGraphicDatabaseLocal::saveRecords: %s", qPrintable(m_database.lastError().text()));
        m_database.rollback();
        return false;
    }
    for (const KwGraphicsDatabaseRecord &r : records)
        emit updateThumb(r);
    return true;
}

bool KwGraphicDatabaseLocal::storeRecord(const KwGraphicsDatabaseRecord &r, bool emitUpdate)
{
    if (r.id.isEmpty() || r.id == QUuid().toString())
        return false;
    QSqlQuery *lookup = statement(LookupStatement);
    if (!lookup) {
        const QSqlError error = m_database.lastError();
        qDebug() << "saveRecord" << error.databaseText() << error.driverText();
        return false;
    }
    lookup->bindValue(QStringLiteral(":id"), r.id);
    if (!lookup->exec()) {
        logError("saveRecord", *lookup);
        lookup->finish();
        return false;
    }
    const bool exists = lookup->next();
    lookup->finish();
    bool stored = false;
    if (exists) {
        QSqlQuery *update = statement(UpdateStatement);
        if (update) {
            bindFields(*update, r);
            stored = update->exec();
            if (!stored)
                logError("saveRecord", *update);
            update->finish();
        }
        if (debugLogOn())
            qDebug() << "Updated Local Record" << r.id << r.created;
    } else {
        stored = insertRecord(r);
    }
    if (emitUpdate)
        emit updateThumb(r);
    return stored;
}

bool KwGraphicDatabaseLocal::insertRecord(const KwGraphicsDatabaseRecord &r)
{
    QSqlQuery *insert = statement(InsertStatement);
    if (!insert)
        return false;
    bindFields(*insert, r);
    if (debugLogOn())
        qDebug() << "Inserted Local Record" << r.id << r.created;
    const bool inserted = insert->exec();
    if (!inserted)
        logError("insertRecord", *insert);
    insert->finish();
    return inserted;
}

KwGraphicsDatabaseRecord KwGraphicDatabaseLocal::getRecord(const QString &id)
{
    QSqlQuery *select = statement(SelectStatement);
    if (!select)
        return KwGraphicsDatabaseRecord();
    select->bindValue(QStringLiteral(":id"), id);
    if (!select->exec() || !select->next()) {
        select->finish();
        return KwGraphicsDatabaseRecord();
    }
    KwGraphicsDatabaseRecord record = recordFromQuery(*select, nullptr);
    select->finish();
    record.id = id;
    if (debugLogOn())
        qDebug() << "Retrieved Local Record" << id << record.created;
    return record;
}

QVector<KwGraphicsDatabaseRecord> KwGraphicDatabaseLocal::allRecords()
{
    QVector<KwGraphicsDatabaseRecord> records;
    QSqlQuery select(m_database);
    select.setForwardOnly(true);
    if (!select.exec(QString::fromLatin1(selectColumns))) {
        logError("allRecords", select);
        return records;
    }
    while (select.next())
        records.append(recordFromQuery(select, nullptr));
    if (select.lastError().isValid()) {
        // A read cut short would look like a smaller store: nothing rather than part.
        logError("allRecords", select);
        records.clear();
    }
    return records;
}

bool KwGraphicDatabaseLocal::hasRecord(const QString &id)
{
    QSqlQuery *select = statement(LookupStatement);
    if (!select)
        return false;
    select->bindValue(QStringLiteral(":id"), id);
    const bool found = select->exec() && select->next();
    select->finish();
    return found;
}

bool KwGraphicDatabaseLocal::deleteRecord(const QString &id)
{
    QSqlQuery remove(m_database);
    remove.prepare(QStringLiteral("DELETE FROM Graphics WHERE id = :id"));
    remove.bindValue(QStringLiteral(":id"), id);
    return remove.exec();
}

QStringList KwGraphicDatabaseLocal::listIDs(qint64 start, qint64 stop, bool ownProductOnly, int limit)
{
    QStringList ids;
    if (limit < -1)
        return ids;
    QString sql = QStringLiteral("SELECT id, created FROM Graphics WHERE created > :start AND created < :stop");
    if (ownProductOnly)
        sql += QStringLiteral(" AND product = :product");
    sql += QStringLiteral(" ORDER BY created DESC LIMIT :limit");
    QSqlQuery select(m_database);
    select.setForwardOnly(true);
    select.prepare(sql);
    select.bindValue(QStringLiteral(":start"), qlonglong(start));
    select.bindValue(QStringLiteral(":stop"), qlonglong(stop));
    if (ownProductOnly)
        select.bindValue(QStringLiteral(":product"), m_product);
    // SQLite reads a negative limit as no limit.
    select.bindValue(QStringLiteral(":limit"), limit == -1 ? -1 : limit + 1);
    if (!select.exec())
        return ids;
    while (select.next())
        ids.append(select.value(0).toString());
    return ids;
}

int KwGraphicDatabaseLocal::mergeFrom(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        refuseMerge(path);
        return 0;
    }
    int added = 0;
    bool refused = false;
    bool failed = false;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mergeConnection);
        other.setDatabaseName(path);
        other.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        refused = !other.open();
        QSqlQuery rows(other);
        rows.setForwardOnly(true);
        if (!refused) {
            // A file that is no SQLite database fails here; one without the table too.
            QSqlQuery table(other);
            refused = !table.exec(QStringLiteral(
                          "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'Graphics'"))
                    || !table.next();
        }
        if (!refused)
            refused = !rows.exec(QStringLiteral("SELECT * FROM Graphics"))
                    || rows.record().indexOf(QStringLiteral("id")) < 0;
        if (!refused && !m_database.transaction())
            failed = true;
        if (!refused && !failed) {
            // The other file's columns may be fewer or in another order: found by name once.
            const QSqlRecord columns = rows.record();
            int indexes[columnCount];
            for (int c = 0; c < columnCount; ++c)
                indexes[c] = columns.indexOf(QLatin1String(columnNames[c]));
            while (rows.next()) {
                const KwGraphicsDatabaseRecord record = recordFromQuery(rows, indexes);
                if (record.id.isEmpty() || hasRecord(record.id))
                    continue;
                if (!insertRecord(record)) {
                    failed = true;
                    break;
                }
                if (debugLogOn())
                    qDebug() << "Merged Record" << record.id << record.created;
                ++added;
            }
            if (rows.lastError().isValid())
                failed = true;
            // The read must end before the commit takes its write lock.
            rows.finish();
            if (failed || !m_database.commit()) {
                m_database.rollback();
                failed = true;
            }
        }
        rows = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(mergeConnection);
    if (refused) {
        qWarning("KwGraphicDatabaseLocal::mergeFrom: %s is no graphics database", qPrintable(path));
        refuseMerge(path);
        return 0;
    }
    if (failed) {
        qWarning("KwGraphicDatabaseLocal::mergeFrom: merge of %s failed, nothing merged",
                 qPrintable(path));
        return 0;
    }
    return added;
}

QString KwGraphicDatabaseLocal::exportCopy(const QString &folder)
{
    if (!QFileInfo(m_path).isFile() || folder.isEmpty())
        return QString();
    const QString name = QStringLiteral("norvaneGraphics-%1.db")
                             .arg(KwClock::now().toLocalTime().date().toString(QStringLiteral("yyMMdd")));
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(m_path).canonicalFilePath())
        return QString();
    if (QFile::exists(target))
        QFile::remove(target);
    return QFile::copy(m_path, target) ? target : QString();
}

KwGraphicsDatabaseRecord KwGraphicDatabaseLocal::recordFromQuery(const QSqlQuery &query,
                                                                 const int *indexes) const
{
    // Without indexes the columns are those of selectColumns, in its order.
    const auto value = [&](int column) {
        const int index = indexes ? indexes[column] : column;
        return index >= 0 ? query.value(index) : QVariant();
    };
    KwGraphicsDatabaseRecord record;
    record.id = value(0).toString();
    record.product = value(1).toInt();
    record.tags = value(2).toString();
    record.owner = value(3).toString();
    record.created = value(4).toLongLong();
    record.permissions = value(5).toString();
    record.meta = value(6).toString();
    record.data = value(7).toString();
    record.thumb = value(8).toString();
    record.username = value(9).toString();
    if (record.owner == QLatin1String("None"))
        record.owner = m_owner;
    return record;
}

void KwGraphicDatabaseLocal::logError(const char *where, const QSqlQuery &query) const
{
    const QSqlError error = query.lastError();
    qDebug() << where << error.databaseText() << error.driverText();
}
