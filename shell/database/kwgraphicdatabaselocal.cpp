#include "shell/database/kwgraphicdatabaselocal.h"

#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwheap.h"
#include "foundation/util/kwfolders.h"
#include "shell/kwshelllog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QUuid>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <sqlite3.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
const QString graphicsConnection = QStringLiteral("Graphics");
const QString mergeConnection = QStringLiteral("Merge");
const QString databaseFileName = QStringLiteral("norvaneGraphics.db");

using Record = KwGraphicsDatabaseRecord;

// One column of the table "Graphics": its name, its type as the table declares it, and
// the record field it holds. The table's statements, the binding of a record and the
// reading of a row are all made from this list; the file's schema text comes from it
// too, so the order and the declarations must stay as they are.
struct Column
{
    const char *name;
    const char *declaration;
    std::variant<QString Record::*, KwRecordText Record::*, int Record::*, qint64 Record::*> field;
};

const Column columns[] = {
    {"id", "TEXT PRIMARY KEY", &Record::id},
    {"product", "INTEGER", &Record::product},
    {"tags", "TEXT", &Record::tags},
    {"owner", "TEXT", &Record::owner},
    {"created", "INTEGER", &Record::created},
    {"permissions", "TEXT", &Record::permissions},
    {"meta", "TEXT", &Record::meta},
    {"data", "TEXT", &Record::data},
    {"thumb", "TEXT", &Record::thumb},
    {"username", "TEXT", &Record::username},
};
constexpr int columnCount = int(sizeof(columns) / sizeof(columns[0]));
// The first column is the key: the update sets the others and names the key last.
const Column &keyColumn = columns[0];

// Each column's text made by part (its name, or "name=:name" ...), joined by ", ".
template<typename Part>
QByteArray columnList(int first, Part part)
{
    QByteArray list;
    for (int c = first; c < columnCount; ++c) {
        if (c > first)
            list += ", ";
        list += part(columns[c]);
    }
    return list;
}

QByteArray nameOf(const Column &column)
{
    return column.name;
}

QByteArray parameterOf(const Column &column)
{
    return QByteArray(":") + column.name;
}

QByteArray assignmentOf(const Column &column)
{
    return column.name + QByteArray("=:") + column.name;
}

const QByteArray createSql = "CREATE TABLE IF NOT EXISTS Graphics ("
    + columnList(0, [](const Column &c) { return c.name + QByteArray(" ") + c.declaration; }) + ")";
const QByteArray updateSql = "UPDATE Graphics SET " + columnList(1, assignmentOf) + " WHERE "
    + assignmentOf(keyColumn);
const QByteArray insertSql = "INSERT INTO Graphics (" + columnList(0, nameOf) + ") VALUES ("
    + columnList(0, parameterOf) + ")";
// The named parameter of each column (":id" ...), as the insert and the update use them.
const auto parameters = [] {
    std::array<QByteArray, columnCount> names;
    for (int c = 0; c < columnCount; ++c)
        names[c] = parameterOf(columns[c]);
    return names;
}();
const QByteArray lookupSql = "SELECT id FROM Graphics WHERE id = :id";
// saveRecord in one statement: the row of the id updated in place as the update does it
// (its rowid, so its place in the table, kept), or a row inserted. A file whose table has
// no key on the id cannot prepare it: saves there look up first.
const QByteArray upsertSql = insertSql + " ON CONFLICT(" + keyColumn.name + ") DO UPDATE SET "
    + columnList(1, [](const Column &c) { return c.name + QByteArray("=excluded.") + c.name; });
// The store's own select of every row; a row's columns are read by their place in columns.
const QByteArray selectColumns = "SELECT " + columnList(0, nameOf) + " FROM Graphics";

void refuseMerge(const QString &path)
{
    KwDialogs::warning(nullptr, KwGraphicDatabaseLocal::tr("Merge Database"),
                       KwGraphicDatabaseLocal::tr("%1 is not a graphics database; nothing was merged.")
                           .arg(QDir::toNativeSeparators(path)));
}
} // namespace

// The statements of every save and look-up, prepared once on the connection and reused
// with new bound values; each is reset after use so that none holds a lock. They go to
// SQLite itself on the connection: the driver's row buffers convert every text to UTF-16
// inside SQLite and copy it again, and its bound texts are converted back one character
// at a time, which dominates records of 20 KB. Finalized before the connection closes.
struct KwGraphicDatabaseLocal::Statements
{
    sqlite3_stmt *prepared[StatementCount] = {};
    // Each column's parameter in each prepared statement, 0 for none.
    int parameterIndex[StatementCount][columnCount] = {};
    // Set once a statement failed to prepare, so that it is not tried again.
    bool unprepared[StatementCount] = {};
    // The texts of the record being bound as UTF-8, their storage kept from one record of
    // a batch to the next.
    QByteArray texts[columnCount];
    sqlite3_stmt *readOne = nullptr;
    sqlite3_stmt *readAll = nullptr;
    sqlite3_stmt *countAll = nullptr;

    ~Statements()
    {
        for (sqlite3_stmt *statement : prepared)
            sqlite3_finalize(statement);
        sqlite3_finalize(readOne);
        sqlite3_finalize(readAll);
        sqlite3_finalize(countAll);
    }
};

namespace {
sqlite3 *connectionHandle(const QSqlDatabase &database)
{
    if (!database.isOpen() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A prepared statement on the connection, made on first use and kept; null when the
// store is unusable.
sqlite3_stmt *preparedStatement(const QSqlDatabase &database, sqlite3_stmt *&statement, const char *sql)
{
    if (statement)
        return statement;
    sqlite3 *handle = connectionHandle(database);
    if (!handle)
        return nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        qCWarning(kwShellLog, "KwGraphicDatabaseLocal: statement not prepared: %s",
                  sqlite3_errmsg(handle));
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return statement;
}

// A NULL reads as a null text (SQLite gives no pointer for it).
QString textColumn(sqlite3_stmt *statement, int column)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    if (!text)
        return QString();
    return kwTextFromUtf8(text, sqlite3_column_bytes(statement, column));
}

// A long text kept as its column's UTF-8 until it is read as text; NULL as the null text.
KwRecordText storedColumn(sqlite3_stmt *statement, int column)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return KwRecordText::fromUtf8(text, text ? sqlite3_column_bytes(statement, column) : 0);
}

// Overloads for std::visit, one lambda a column kind.
template<typename... Kinds>
struct Overloaded : Kinds...
{
    using Kinds::operator()...;
};
template<typename... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

// A row of the store's own selects (the columns in their order in columns); from 1 leaves
// the key column out, for a caller that has the id already.
KwGraphicsDatabaseRecord recordFromRow(sqlite3_stmt *statement, const QString &owner, int from = 0)
{
    KwGraphicsDatabaseRecord record;
    for (int c = from; c < columnCount; ++c) {
        std::visit(Overloaded{[&](QString Record::*text) { record.*text = textColumn(statement, c); },
                              [&](KwRecordText Record::*text) { record.*text = storedColumn(statement, c); },
                              [&](auto number) {
                                  using Number = std::decay_t<decltype(record.*number)>;
                                  record.*number = Number(sqlite3_column_int64(statement, c));
                              }},
                   columns[c].field);
    }
    if (record.owner == QLatin1String("None"))
        record.owner = owner;
    return record;
}

// About what recordFromRow allocates for the row: each text's UTF-16 characters (the
// long texts' UTF-8 bytes, kept as they are) and terminator behind Qt's header, in a heap
// block with a header of its own, in 16s.
std::size_t textBytesOfRow(sqlite3_stmt *statement)
{
    constexpr std::size_t overhead = 2 + sizeof(QArrayData) + 2 * sizeof(void *) + 15;
    std::size_t bytes = 0;
    for (int c = 0; c < columnCount; ++c) {
        const std::size_t stored = std::size_t(sqlite3_column_bytes(statement, c));
        if (std::holds_alternative<QString Record::*>(columns[c].field))
            bytes += (2 * stored + overhead) & ~std::size_t(15);
        else if (std::holds_alternative<KwRecordText Record::*>(columns[c].field))
            bytes += (stored + overhead) & ~std::size_t(15);
    }
    return bytes;
}

// Four code units at a time: a lane is a surrogate when its top five bits are 11011,
// that is when (unit & 0xf800) ^ 0xd800 is zero, found with the zero-lane test.
bool hasSurrogate(const QString &text)
{
    const ushort *units = text.utf16();
    const int n = text.size();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 lanes;
        std::memcpy(&lanes, units + i, sizeof lanes);
        const quint64 y = (lanes & 0xf800f800f800f800ULL) ^ 0xd800d800d800d800ULL;
        if ((y - 0x0001000100010001ULL) & ~y & 0x8000800080008000ULL)
            return true;
    }
    for (; i < n; ++i) {
        if ((units[i] & 0xf800) == 0xd800)
            return true;
    }
    return false;
}

// Text that is all ASCII narrowed into utf8 (its storage reused), sixteen code units at a
// time with SSE2; false, utf8 then undefined, at the first unit outside ASCII.
bool narrowAscii(const QString &text, QByteArray &utf8)
{
    const int n = text.size();
    utf8.resize(n);
    const ushort *in = text.utf16();
    char *out = utf8.data();
    int i = 0;
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi16(short(0xff80));
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i + 8));
        const __m128i outside = _mm_and_si128(_mm_or_si128(a, b), high);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) != 0xffff)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(a, b));
    }
#endif
    for (; i < n; ++i) {
        if (in[i] >= 0x80)
            return false;
        out[i] = char(in[i]);
    }
    return true;
}

// A text bound as the Qt driver bound it: null as NULL, else its characters; utf8 keeps
// the converted text until the statement has run. Texts reach SQLite in UTF-8 (the
// file's own form); one with surrogates goes in UTF-16 as it always did, so that an
// unpaired one is stored, and found, as before. Text that is all ASCII, nearly every
// stored text, is narrowed in one pass into the storage utf8 already has.
bool bindTextAt(sqlite3_stmt *statement, int index, const QString &text, QByteArray &utf8)
{
    if (text.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    if (!narrowAscii(text, utf8)) {
        utf8 = text.toUtf8();
        // As many bytes as characters and no '?': all ASCII, for the conversion writes a
        // lone surrogate as '?' and everything else outside ASCII as two bytes or more.
        const bool ascii = utf8.size() == text.size()
                           && !std::memchr(utf8.constData(), '?', std::size_t(utf8.size()));
        if (!ascii && hasSurrogate(text))
            return sqlite3_bind_text16(statement, index, text.utf16(), text.size() * 2, SQLITE_STATIC)
                == SQLITE_OK;
    }
    return sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_STATIC) == SQLITE_OK;
}

// A record's values bound to the parameters of an insert, update or upsert (indexes: each
// column's parameter, 0 for none), as the Qt driver bound them (numbers as integers). The
// converted texts are held in texts until the step.
bool bindRecord(sqlite3_stmt *statement, const int *indexes, const KwGraphicsDatabaseRecord &r,
                QByteArray *texts)
{
    for (int c = 0; c < columnCount; ++c) {
        // A statement without the parameter is skipped (the update's id comes last,
        // the insert's first).
        const int index = indexes[c];
        if (index == 0)
            continue;
        const bool bound = std::visit(
            Overloaded{[&](QString Record::*text) { return bindTextAt(statement, index, r.*text, texts[c]); },
                       [&](KwRecordText Record::*text) {
                           return bindTextAt(statement, index, (r.*text).text(), texts[c]);
                       },
                       [&](auto number) {
                           return sqlite3_bind_int64(statement, index, r.*number) == SQLITE_OK;
                       }},
            columns[c].field);
        if (!bound)
            return false;
    }
    return true;
}

// Reads go through a mapping of the file instead of copies into the page cache.
void mapForReading(sqlite3 *handle)
{
    if (sizeof(void *) >= 8)
        sqlite3_exec(handle, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
}

// Records of 20 KB span six pages of SQLite's default 4 KB, each its own read or write
// system call; a new file gets pages of 16 KB (an existing one keeps its own). Writes
// still go through the journal as before. Neither changes what the file holds.
void tuneConnection(sqlite3 *handle)
{
    if (!handle)
        return;
    sqlite3_exec(handle, "PRAGMA page_size = 16384", nullptr, nullptr, nullptr);
    mapForReading(handle);
}

// The bytes of the file's pages in use; 0 when they cannot be had.
std::size_t pageBytesOfFile(sqlite3 *handle)
{
    sqlite3_stmt *size = nullptr;
    std::size_t bytes = 0;
    if (handle
        && sqlite3_prepare_v2(handle,
                              "SELECT (page_count - freelist_count) * page_size FROM pragma_page_count(),"
                              " pragma_freelist_count(), pragma_page_size()",
                              -1, &size, nullptr) == SQLITE_OK
        && sqlite3_step(size) == SQLITE_ROW)
        bytes = std::size_t(qMax<sqlite3_int64>(0, sqlite3_column_int64(size, 0)));
    sqlite3_finalize(size);
    return bytes;
}

// The file's data version as the connection sees it now: another answer than an earlier
// one when another connection has committed since. -1 when it cannot be read.
sqlite3_int64 dataVersion(sqlite3 *handle)
{
    sqlite3_stmt *version = nullptr;
    sqlite3_int64 value = -1;
    if (sqlite3_prepare_v2(handle, "PRAGMA data_version", -1, &version, nullptr) == SQLITE_OK
        && sqlite3_step(version) == SQLITE_ROW)
        value = sqlite3_column_int64(version, 0);
    sqlite3_finalize(version);
    return value;
}

// Maps the first bytes of the file into the connection's own mapping of it at once, in one
// system call instead of a fault every few pages at the first reads. Only inside a read
// transaction of the connection (so that the mapping fits the file as it is and the file
// cannot shrink meanwhile), and meant for pages just read, which the system still holds:
// missing ones the kernel reads from the disk. Does nothing without a mapping or where
// the system cannot.
void faultInMapping(sqlite3 *handle, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_READ)
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->iVersion < 3 || !file->pMethods->xFetch)
        return;
    const int amount = int(std::min<std::size_t>(bytes, std::size_t(1) << 30));
    void *mapped = nullptr;
    if (amount <= 0 || file->pMethods->xFetch(file, 0, amount, &mapped) != SQLITE_OK || !mapped)
        return;
    // The mapping of offset 0 begins on a page boundary. A range the file no longer
    // covers fails instead of raising a bus error.
    madvise(mapped, std::size_t(amount), MADV_POPULATE_READ);
    file->pMethods->xUnfetch(file, 0, mapped);
#else
    (void)handle;
    (void)bytes;
#endif
}

// The store's own select over a range of rowids: in rowid order, the order in which the
// plain select walks the table.
const QByteArray selectRange = selectColumns + " WHERE rowid BETWEEN ?1 AND ?2";
constexpr int maximumReaders = 4;
// The rows are cut into this many ranges a reader, taken in turn by whichever reader is
// free: a reader the system holds back leaves its share to the others.
constexpr int rangesPerReader = 4;
// A read in parts that met a commit of another connection is begun again this often, then
// left to the plain select.
constexpr int readInPartsAttempts = 3;
// As long as the Qt driver waits for a writer's lock.
constexpr int partBusyMs = 5000;

// One range of rowids of a read in parts and, once read, its records. status is
// SQLITE_DONE when every row of the range was read.
struct ReadRange
{
    sqlite3_int64 first = 0;
    sqlite3_int64 last = 0;
    QVector<KwGraphicsDatabaseRecord> records;
    int status = SQLITE_OK;
};

// The span first..last in count ranges of about as many rowids; an empty range is left out.
std::vector<ReadRange> splitRowids(sqlite3_int64 first, sqlite3_int64 last, int count)
{
    const quint64 span = quint64(last) - quint64(first);
    // The k-th of count bounds, first + span * k / count without the product overflowing.
    const auto bound = [&](int k) {
        return sqlite3_int64(quint64(first) + span / quint64(count) * quint64(k)
                             + span % quint64(count) * quint64(k) / quint64(count));
    };
    std::vector<ReadRange> ranges;
    for (int k = 0; k < count; ++k) {
        ReadRange range;
        range.first = bound(k);
        if (k + 1 < count) {
            const sqlite3_int64 next = bound(k + 1);
            if (next == range.first)
                continue;
            range.last = next - 1;
        } else {
            range.last = last;
        }
        ranges.push_back(std::move(range));
    }
    return ranges;
}

// How far the readers of a read in parts have come. Each reader tells once it has its read
// transaction (the state of the file it reads is fixed from then on) and once it is done
// reading. The read can be called off; the readers then stop at their next row. No reader
// closes its connection before every reader is done and the caller has taken its last look
// at the file: SQLite closing one connection of a process just as another connection of
// the same process takes the first lock on the file can drop that lock (the file's locks
// belong to the process), and a writer could then change rows under a reader's feet.
class PartsProgress
{
public:
    explicit PartsProgress(int readers)
        : m_starting(readers),
          m_reading(readers)
    {
    }

    void started(bool ok)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            --m_starting;
            m_failed = m_failed || !ok;
        }
        m_changed.notify_all();
    }
    // True when every reader has its transaction.
    bool waitForStart()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_starting == 0; });
        return !m_failed;
    }
    void callOff() { m_calledOff.store(true, std::memory_order_relaxed); }
    bool calledOff() const { return m_calledOff.load(std::memory_order_relaxed); }

    // A reader is done; it waits until it may close its connection.
    void waitToClose()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        --m_reading;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_reading == 0 && m_closing; });
    }
    // The caller is done with the file; the readers close once all are done reading.
    void allowClosing()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_closing = true;
        }
        m_changed.notify_all();
    }
    // For a reader whose thread never ran.
    void abandon()
    {
        started(false);
        const std::lock_guard<std::mutex> lock(m_mutex);
        --m_reading;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_starting;
    int m_reading;
    bool m_failed = false;
    bool m_closing = false;
    std::atomic<bool> m_calledOff{false};
};

// A reader's thread: ranges of rows, one after the other as they are free, on a read-only
// connection of its own in one read transaction, converted into memory this thread
// allocates and faults in itself.
void readRanges(const char *file, const QString &owner, std::vector<ReadRange> &ranges,
                std::atomic<std::size_t> &nextIndex, PartsProgress &progress)
{
    sqlite3 *connection = nullptr;
    sqlite3_stmt *select = nullptr;
    int status = sqlite3_open_v2(file, &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (status == SQLITE_OK) {
        sqlite3_busy_timeout(connection, partBusyMs);
        mapForReading(connection);
        status = sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    }
    if (status == SQLITE_OK)
        status = sqlite3_prepare_v2(connection, selectRange.constData(), -1, &select, nullptr);
    const auto takeRange = [&]() -> ReadRange * {
        const std::size_t index = nextIndex.fetch_add(1, std::memory_order_relaxed);
        if (index >= ranges.size())
            return nullptr;
        sqlite3_reset(select);
        sqlite3_bind_int64(select, 1, ranges[index].first);
        sqlite3_bind_int64(select, 2, ranges[index].last);
        status = sqlite3_step(select);
        return &ranges[index];
    };
    // The transaction takes its state of the file at its first step, before the reader
    // tells it has started; a reader left without a range reads nothing.
    ReadRange *range = status == SQLITE_OK ? takeRange() : nullptr;
    progress.started(status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE);
    KwHeapAhead ahead;
    while (range) {
        while (status == SQLITE_ROW && !progress.calledOff()) {
            ahead.prepare(textBytesOfRow(select));
            range->records.append(recordFromRow(select, owner));
            status = sqlite3_step(select);
        }
        range->status = status;
        if (status != SQLITE_DONE) {
            progress.callOff(); // the read cannot be whole
            break;
        }
        range = takeRange();
    }
    sqlite3_finalize(select);
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    progress.waitToClose();
    sqlite3_close(connection);
}

// Every row read by a few read-only connections of the file at once, each on a thread of
// its own, in ranges of rowids joined in rowid order. The whole read is one state of the
// file: the data version is taken before the span is measured and again once every reader
// has its read transaction, and an unchanged version means no other connection committed
// in between, so that every reader reads the same state (a writer cannot commit while a
// reader holds a file with a rollback journal; with a write-ahead log each reader keeps the
// state its transaction began with). False, with records as they were, when no whole state
// could be read this way: the plain select is left to read it, or to fail.
bool readInParts(sqlite3 *handle, const QString &owner, std::size_t pageBytes,
                 std::size_t textBytes, QVector<KwGraphicsDatabaseRecord> &records)
{
    const char *file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    const int threads = int(std::min(unsigned(maximumReaders), std::thread::hardware_concurrency()));
    if (!file || !*file || threads < 2 || !sqlite3_get_autocommit(handle))
        return false;
    sqlite3_stmt *span = nullptr;
    // Each in a select of its own, so that each is a step to one end of the table.
    const char *spanSql = "SELECT (SELECT min(rowid) FROM Graphics), (SELECT max(rowid) FROM Graphics)";
    if (sqlite3_prepare_v2(handle, spanSql, -1, &span, nullptr) != SQLITE_OK) {
        sqlite3_finalize(span);
        return false; // a table without rowids
    }
    const KwHeapArenas arenas(textBytes);
    bool read = false;
    for (int attempt = 0; attempt < readInPartsAttempts && !read; ++attempt) {
        const sqlite3_int64 version = dataVersion(handle);
        const bool measured = version >= 0 && sqlite3_step(span) == SQLITE_ROW
                              && sqlite3_column_type(span, 0) == SQLITE_INTEGER;
        const sqlite3_int64 first = measured ? sqlite3_column_int64(span, 0) : 0;
        const sqlite3_int64 last = measured ? sqlite3_column_int64(span, 1) : 0;
        sqlite3_reset(span);
        if (!measured)
            break;
        std::vector<ReadRange> ranges = splitRowids(first, last, threads * rangesPerReader);
        std::atomic<std::size_t> nextIndex{0};
        PartsProgress progress(threads);
        std::vector<std::thread> workers;
        workers.reserve(std::size_t(threads));
        for (int reader = 0; reader < threads; ++reader) {
            try {
                workers.emplace_back(readRanges, file, std::cref(owner), std::ref(ranges),
                                     std::ref(nextIndex), std::ref(progress));
            } catch (const std::system_error &) {
                break;
            }
        }
        for (int unstarted = int(workers.size()); unstarted < threads; ++unstarted)
            progress.abandon();
        const bool allStarted = progress.waitForStart();
        // The look-ups after the read go through this connection's own mapping of the file,
        // which the readers leave untouched: it is faulted in here, while they read.
        const bool inTransaction
            = allStarted && sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        const bool oneState = allStarted && dataVersion(handle) == version;
        if (!oneState)
            progress.callOff();
        else if (inTransaction)
            faultInMapping(handle, pageBytes);
        if (inTransaction)
            sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        progress.allowClosing();
        for (std::thread &worker : workers)
            worker.join();
        if (!allStarted)
            break;
        if (!oneState)
            continue;
        const auto whole = [](const ReadRange &range) { return range.status == SQLITE_DONE; };
        if (!std::all_of(ranges.begin(), ranges.end(), whole))
            break;
        int count = 0;
        for (const ReadRange &range : ranges)
            count += range.records.size();
        records.reserve(count);
        for (ReadRange &range : ranges) {
            for (KwGraphicsDatabaseRecord &record : range.records)
                records.append(std::move(record));
        }
        read = true;
    }
    sqlite3_finalize(span);
    return read;
}

// Runs a bound insert, update or look-up once and resets it: SQLITE_DONE, SQLITE_ROW or
// the error.
int stepOnce(sqlite3_stmt *statement)
{
    const int status = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return status;
}
} // namespace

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
        tuneConnection(connectionHandle(m_database));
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

sqlite3_stmt *KwGraphicDatabaseLocal::statement(Statement which)
{
    static const QByteArray *const texts[StatementCount] = {&lookupSql, &insertSql, &updateSql, &upsertSql};
    Statements &statements = *m_statements;
    sqlite3_stmt *&prepared = statements.prepared[which];
    if (prepared || statements.unprepared[which])
        return prepared;
    if (which == UpsertStatement) {
        // Only a table keyed on the id takes it; the store then saves as it always did.
        sqlite3 *handle = connectionHandle(m_database);
        if (!handle || sqlite3_prepare_v2(handle, upsertSql.constData(), -1, &prepared, nullptr) != SQLITE_OK) {
            sqlite3_finalize(prepared);
            prepared = nullptr;
        }
    } else {
        preparedStatement(m_database, prepared, texts[which]->constData());
    }
    if (!prepared) {
        statements.unprepared[which] = which == UpsertStatement;
        return nullptr;
    }
    for (int c = 0; c < columnCount; ++c)
        statements.parameterIndex[which][c] = sqlite3_bind_parameter_index(prepared, parameters[c].constData());
    return prepared;
}

bool KwGraphicDatabaseLocal::bindAndStep(Statement which, const KwGraphicsDatabaseRecord &r)
{
    sqlite3_stmt *prepared = statement(which);
    if (!prepared)
        return false;
    const bool done = bindRecord(prepared, m_statements->parameterIndex[which], r, m_statements->texts)
                      && stepOnce(prepared) == SQLITE_DONE;
    if (!done)
        sqlite3_clear_bindings(prepared);
    return done;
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
    bool stored = false;
    if (statement(UpsertStatement)) {
        sqlite3 *handle = connectionHandle(m_database);
        const bool logged = kwShellLog().isDebugEnabled();
        // An insert gives the connection a new rowid; an update in place leaves it.
        const sqlite3_int64 lastRow = logged ? sqlite3_last_insert_rowid(handle) : 0;
        stored = bindAndStep(UpsertStatement, r);
        if (!stored)
            logError("saveRecord");
        else if (logged && sqlite3_last_insert_rowid(handle) == lastRow)
            qCDebug(kwShellLog) << "Updated Local Record" << r.id << r.created;
        else if (logged)
            qCDebug(kwShellLog) << "Inserted Local Record" << r.id << r.created;
    } else {
        sqlite3_stmt *lookup = statement(LookupStatement);
        if (!lookup) {
            const QSqlError error = m_database.lastError();
            qCDebug(kwShellLog) << "saveRecord" << error.databaseText() << error.driverText();
            return false;
        }
        QByteArray key;
        const int found = bindTextAt(lookup, 1, r.id, key) ? stepOnce(lookup) : SQLITE_MISUSE;
        if (found != SQLITE_ROW && found != SQLITE_DONE) {
            logError("saveRecord");
            return false;
        }
        if (found == SQLITE_ROW) {
            stored = bindAndStep(UpdateStatement, r);
            if (!stored)
                logError("saveRecord");
            qCDebug(kwShellLog) << "Updated Local Record" << r.id << r.created;
        } else {
            stored = insertRecord(r);
        }
    }
    if (emitUpdate)
        emit updateThumb(r);
    return stored;
}

bool KwGraphicDatabaseLocal::insertRecord(const KwGraphicsDatabaseRecord &r)
{
    if (!statement(InsertStatement))
        return false;
    qCDebug(kwShellLog) << "Inserted Local Record" << r.id << r.created;
    const bool inserted = bindAndStep(InsertStatement, r);
    if (!inserted)
        logError("insertRecord");
    return inserted;
}

KwGraphicsDatabaseRecord KwGraphicDatabaseLocal::getRecord(const QString &id)
{
    static const QByteArray sql = selectColumns + " WHERE id = ?";
    sqlite3_stmt *select = preparedStatement(m_database, m_statements->readOne, sql.constData());
    if (!select)
        return KwGraphicsDatabaseRecord();
    QByteArray key;
    KwGraphicsDatabaseRecord record;
    // A null id is looked up as the empty text, as it always was here.
    if (bindTextAt(select, 1, id.isNull() ? QString(QLatin1String("")) : id, key)
        && sqlite3_step(select) == SQLITE_ROW) {
        record = recordFromRow(select, m_owner, 1);
        record.id = id;
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    if (!record.id.isEmpty())
        qCDebug(kwShellLog) << "Retrieved Local Record" << id << record.created;
    return record;
}

QVector<KwGraphicsDatabaseRecord> KwGraphicDatabaseLocal::allRecords()
{
    QVector<KwGraphicsDatabaseRecord> records;
    sqlite3 *handle = connectionHandle(m_database);
    const std::size_t pageBytes = pageBytesOfFile(handle);
    // The rows' text as the records hold it: the long texts' UTF-8, about the bytes of the
    // pages that hold them.
    const std::size_t textBytes = pageBytes + pageBytes / 8;
    if (pageBytes >= std::size_t(parallelReadBytes)
        && readInParts(handle, m_owner, pageBytes, textBytes, records))
        return records;
    sqlite3_stmt *select = preparedStatement(m_database, m_statements->readAll, selectColumns.constData());
    if (!select)
        return records;
    // The count walks the key index only, not the rows' text.
    sqlite3_stmt *count = preparedStatement(m_database, m_statements->countAll, "SELECT count(*) FROM Graphics");
    if (count && sqlite3_step(count) == SQLITE_ROW)
        records.reserve(int(qBound<sqlite3_int64>(0, sqlite3_column_int64(count, 0), 1 << 24)));
    if (count)
        sqlite3_reset(count);
    // The rows' text is nearly all of what the read costs: fresh memory, whose first touch
    // is a fault a page. Taken and faulted in ahead, the faults run side by side.
    KwHeapReserve reserve(textBytes);
    int status;
    while ((status = sqlite3_step(select)) == SQLITE_ROW)
        records.append(recordFromRow(select, m_owner));
    if (status != SQLITE_DONE) {
        // A read cut short would look like a smaller store: nothing rather than part.
        qCWarning(kwShellLog, "KwGraphicDatabaseLocal::allRecords: read cut short: %s",
                  sqlite3_errmsg(handle));
        records.clear();
    }
    sqlite3_reset(select);
    return records;
}

bool KwGraphicDatabaseLocal::hasRecord(const QString &id)
{
    sqlite3_stmt *select = statement(LookupStatement);
    if (!select)
        return false;
    QByteArray key;
    return bindTextAt(select, 1, id, key) && stepOnce(select) == SQLITE_ROW;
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
            const QSqlRecord found = rows.record();
            int indexes[columnCount];
            for (int c = 0; c < columnCount; ++c)
                indexes[c] = found.indexOf(QLatin1String(columns[c].name));
            while (rows.next()) {
                const KwGraphicsDatabaseRecord record = recordFromQuery(rows, indexes);
                if (record.id.isEmpty() || hasRecord(record.id))
                    continue;
                if (!insertRecord(record)) {
                    failed = true;
                    break;
                }
                qCDebug(kwShellLog) << "Merged Record" << record.id << record.created;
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
    KwGraphicsDatabaseRecord record;
    for (int c = 0; c < columnCount; ++c) {
        const int index = indexes ? indexes[c] : c;
        const QVariant value = index >= 0 ? query.value(index) : QVariant();
        std::visit(Overloaded{[&](QString Record::*text) { record.*text = value.toString(); },
                              [&](KwRecordText Record::*text) { record.*text = value.toString(); },
                              [&](int Record::*number) { record.*number = value.toInt(); },
                              [&](qint64 Record::*number) { record.*number = value.toLongLong(); }},
                   columns[c].field);
    }
    if (record.owner == QLatin1String("None"))
        record.owner = m_owner;
    return record;
}

void KwGraphicDatabaseLocal::logError(const char *where) const
{
    sqlite3 *handle = connectionHandle(m_database);
    qCDebug(kwShellLog) << where << (handle ? sqlite3_errmsg(handle) : "no connection");
}
