#pragma once

#include "shell/graphics/kwgraphicsdatabaserecord.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtSql/QSqlDatabase>

#include <memory>

class QSqlQuery;
struct sqlite3_stmt;

// The local SQLite store of graphics, shared by both programs: one table "Graphics" in
// the file named by the setting "General/Database" (default "norvaneGraphics.db" in the
// user's data folder). The only code that talks to that file. Every value reaches SQL as
// a bound parameter.
class KwGraphicDatabaseLocal : public QObject
{
    Q_OBJECT

public:
    // Opens or creates the file and the table; a failure is reported once and leaves the
    // store unusable (every later operation then fails quietly).
    explicit KwGraphicDatabaseLocal(QObject *parent = nullptr);
    ~KwGraphicDatabaseLocal() override;

    static QString connectionName();   // "Graphics"
    static QString createStatement();  // the CREATE TABLE statement
    // The path from the settings, or the default in the user's data folder.
    static QString databasePath();

    bool isOpen() const;
    QString path() const { return m_path; }

    // Updates the row of r's id or inserts one; refuses an empty or null id.
    bool saveRecord(const KwGraphicsDatabaseRecord &r);
    // saveRecord() of each, in one transaction: all are stored or none.
    bool saveRecords(const QVector<KwGraphicsDatabaseRecord> &records);
    // Fails when a row of that id exists.
    bool insertRecord(const KwGraphicsDatabaseRecord &r);
    // The stored record, or a default one (empty id) when there is none.
    KwGraphicsDatabaseRecord getRecord(const QString &id);
    // Every stored record in the table's own order, owners "None" replaced as by
    // getRecord; empty when the read fails part way. One state of the file, also while
    // another connection writes.
    QVector<KwGraphicsDatabaseRecord> allRecords();
    // A store whose pages in use hold at least this many bytes is read by allRecords on a
    // few read-only connections side by side, each converting ranges of the rows.
    static constexpr qint64 parallelReadBytes = qint64(8) << 20;
    bool hasRecord(const QString &id);
    // True when the statement ran, also when no row matched.
    bool deleteRecord(const QString &id);
    // Ids with start < created < stop, newest first. limit -1: all; n >= 0: at most n + 1
    // (the history view asks for 1000 and has always shown 1001); other negatives: none.
    QStringList listIDs(qint64 start, qint64 stop, bool ownProductOnly, int limit);
    // Copies in, in one transaction, every record of the other graphics database whose id
    // is not here yet; returns how many. A file that is not a graphics database is
    // refused with a message and changes nothing. The other file is only read.
    int mergeFrom(const QString &path);
    // Copies the database file to folder/"norvaneGraphics-yyMMdd.db" (date: local date of
    // the day), replacing a copy of the same day; returns the target path, or an empty
    // text when nothing was copied.
    QString exportCopy(const QString &folder);

    // Replaces the owner "None" of records read back or merged.
    QString owner() const { return m_owner; }
    void setOwner(const QString &owner) { m_owner = owner; }
    // Product number of the running program (0 drawing, 1 equation), for listIDs.
    int product() const { return m_product; }
    void setProduct(int product) { m_product = product; }

signals:
    void updateThumb(const KwGraphicsDatabaseRecord &record);

private:
    enum Statement { LookupStatement, InsertStatement, UpdateStatement, UpsertStatement, StatementCount };
    struct Statements;

    // The prepared statement, made on first use; null when it does not prepare.
    sqlite3_stmt *statement(Statement which);
    // The record bound to the statement and run once; false when it did not run.
    bool bindAndStep(Statement which, const KwGraphicsDatabaseRecord &r);
    bool storeRecord(const KwGraphicsDatabaseRecord &r, bool emitUpdate);
    // indexes: the column of each record field in the query, -1 for none; null for the
    // column order of the store's own selects.
    KwGraphicsDatabaseRecord recordFromQuery(const QSqlQuery &query, const int *indexes) const;
    // The connection's last error, to the debug log.
    void logError(const char *where) const;

    QSqlDatabase m_database;
    std::unique_ptr<Statements> m_statements;
    QString m_owner;
    QString m_path;
    int m_product = 0;
};
