// Store figures beside the peer kit: 10,000 records of about 20 KB (the kit's record
// shape: 15,800 characters of data, 4,000 of thumbnail, 200 of meta, drawn from the
// same seeded pool) saved in one batch, read back all at once and looked up one by one.
//   bench_kit_store DIR             figures as "name value unit" lines (store in DIR)
//   bench_kit_store DIR --golden F  the records as read back, one checksum a line, into F
#include "bench/kitbench.h"
#include "foundation/util/kwheap.h"
#include "shell/database/kwgraphicdatabaselocal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <random>
#include <string>

namespace {
// Fills a fresh store in DIR with repeatable records, then times the batch save, the full read and
// the look-ups by id. makeRecords builds the input, and main keeps it to compare with what comes
// back. With --golden the look-ups are left out and no figures are printed; checksum lines are
// written instead. The exit status is 0 when the records match, 1 on a failure or difference and 2
// when DIR is missing.
constexpr int recordCount = 10000;
constexpr int dataLength = 15800;
constexpr int thumbLength = 4000;
constexpr int metaLength = 200;

// The multiplier is odd and the product wraps at 32 bits, so different i give different first
// groups. For i = 1 the result is {9e3779b1-0001-4001-8007-000000000001}, 38 characters, which
// fits b with its terminator. The look-up loop calls this again to name saved records, so the id
// must depend on i alone.
QString recordId(int i)
{
    char b[48];
    std::snprintf(b, sizeof b, "{%08x-%04x-4%03x-8%03x-%012x}", i * 2654435761u, i & 0xffff,
                  i % 4096, (i * 7) % 4096, i);
    return QString::fromLatin1(b);
}

QVector<KwGraphicsDatabaseRecord> makeRecords()
{
    // The standard fixes the output of mt19937 for a given seed, so the pool is the same on each
    // run and golden files from two builds can be compared.
    std::mt19937 generator(42);
    const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/ <>=\"";
    std::string pool(1 << 20, ' ');
    for (char &c : pool)
        c = alphabet[generator() % 70];
    // Leaves space for the longest field after any start, so one limit serves all three lengths.
    // The last start is 1,032,774, and 15,800 more characters end inside the 1,048,576 of the
    // pool. Record 131 shows the wrap: 131 * 7919 = 1,037,389, which starts its data at 4,614.
    const std::size_t room = pool.size() - dataLength - 1;
    const auto slice = [&](std::size_t from, int length) {
        return QString::fromLatin1(pool.data() + from % room, length);
    };
    QVector<KwGraphicsDatabaseRecord> records;
    records.reserve(recordCount);
    for (int i = 0; i < recordCount; ++i) {
        KwGraphicsDatabaseRecord r;
        r.id = recordId(i);
        r.product = i % 7;
        r.tags = QStringLiteral("geometry,grade%1,lesson%2").arg(i % 12).arg(i % 40);
        r.owner = QStringLiteral("user%1").arg(i % 100, 3, 10, QLatin1Char('0'));
        r.created = 1700000000LL + i;
        r.permissions = QStringLiteral("rw-r--r--");
        r.meta = slice(std::size_t(i) * 31, metaLength);
        r.data = slice(std::size_t(i) * 7919, dataLength);
        r.thumb = slice(std::size_t(i) * 104729, thumbLength);
        r.username = r.owner;
        records.append(r);
    }
    return records;
}

// Covers the ten fields that makeRecords fills. The order of the fields is part of the result, so
// changing it makes earlier golden files useless for comparison.
QByteArray checksum(const KwGraphicsDatabaseRecord &r)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString *field : {&r.id, &r.owner, &r.tags, &r.permissions, &r.meta.text(),
                                 &r.data.text(), &r.thumb.text(), &r.username})
        hash.addData(field->toUtf8() + '\0');
    hash.addData(QByteArray::number(r.product) + ' ' + QByteArray::number(r.created));
    return hash.result().toHex();
}
}

int main(int argc, char **argv)
{
    KwHeap::tuneProcess(); // as the programs' application object does
    // The default QSettings constructor finds its file from these names, the format and the path,
    // so all four are set before the first QSettings object. The temporary folder keeps the user's
    // own settings out of the run.
    QCoreApplication::setOrganizationName(QStringLiteral("KwBench"));
    QCoreApplication::setApplicationName(QStringLiteral("KwBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_kit_store DIR [--golden FILE]\n");
        return 2;
    }
    const QString path = args.at(1) + QStringLiteral("/bench_kit_store.db");
    // The failure returns below skip the removal at the end, so an earlier run may have left its
    // file, and old records would upset the count.
    QFile::remove(path);
    QSettings().setValue(QStringLiteral("General/Database"), path);
    const QVector<KwGraphicsDatabaseRecord> records = makeRecords();
    int status = 0;
    {
        // The inner block destroys the store before the file is removed. The store is constructed
        // without a path, so the setting written above has to be in place by now.
        KwGraphicDatabaseLocal store;
        double t0 = KwKit::nowMs();
        if (!store.saveRecords(records)) {
            std::fprintf(stderr, "saveRecords failed\n");
            return 1;
        }
        const double saveS = (KwKit::nowMs() - t0) / 1000.0;

        t0 = KwKit::nowMs();
        const QVector<KwGraphicsDatabaseRecord> all = store.allRecords();
        const double readS = (KwKit::nowMs() - t0) / 1000.0;
        if (all.size() != recordCount) {
            std::fprintf(stderr, "read %d records, expected %d\n", int(all.size()), recordCount);
            return 1;
        }

        if (args.size() > 3 && args.at(2) == QLatin1String("--golden")) {
            QFile out(args.at(3));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            QStringList lines;
            for (const KwGraphicsDatabaseRecord &r : all)
                lines.append(r.id + QLatin1Char(' ') + QString::fromLatin1(checksum(r)));
            // Each line begins with the id, so sorting makes the file independent of the order in
            // which the store returns the records.
            lines.sort();
            out.write(lines.join(QLatin1Char('\n')).toLatin1() + '\n');
        } else {
            // A fixed seed asks for the same ids in the same order on each run; an id may come up
            // more than once. Adding up the data lengths makes each look-up deliver its text, and
            // the total must be 10,000 * 15,800 = 158,000,000.
            std::mt19937 order(7);
            qint64 bytes = 0;
            t0 = KwKit::nowMs();
            for (int k = 0; k < recordCount; ++k)
                bytes += store.getRecord(recordId(int(order() % recordCount))).data.size();
            const double lookUs = (KwKit::nowMs() - t0) * 1000.0 / recordCount;
            if (bytes != qint64(recordCount) * dataLength) {
                std::fprintf(stderr, "look-up lengths differ\n");
                status = 1;
            }
            KwKit::figure("ours.store.save10k.one_batch", saveS, "s");
            KwKit::figure("ours.store.read_all10k", readS, "s");
            KwKit::figure("ours.store.lookup_by_id_with_data", lookUs, "us/rec");
        }
        // The pointers refer into all, which must stay unchanged while the map is used. The sizes
        // already agree and the saved ids are distinct, so finding each saved id also shows that
        // nothing extra was read.
        QHash<QString, const KwGraphicsDatabaseRecord *> byId;
        for (const KwGraphicsDatabaseRecord &r : all)
            byId.insert(r.id, &r);
        for (const KwGraphicsDatabaseRecord &r : records) {
            const KwGraphicsDatabaseRecord *read = byId.value(r.id);
            if (!read || *read != r)
                status = 1;
        }
        if (status)
            std::fprintf(stderr, "records read back differ from those saved\n");
    }
    QFile::remove(path);
    return status;
}
