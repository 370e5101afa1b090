#include "foundation/util/kwheap.h"
#include "kwtest.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define KW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KW_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
// A field ("VmFlags:", "Rss:" ...) of the mapping that holds address, from
// /proc/self/smaps; empty when none.
QByteArray mappingField(const void *address, const QByteArray &field)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return QByteArray();
    const quintptr at = quintptr(address);
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && line.at(space - 1) != ':') { // "from-to perms ..."
            const quintptr from = line.left(dash).toULongLong(nullptr, 16);
            const quintptr to = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            inside = from <= at && at < to;
        } else if (inside && line.startsWith(field)) {
            return line.mid(field.size()).trimmed();
        }
    }
    return QByteArray();
}

QByteArray mappingFlags(const void *address)
{
    return mappingField(address, "VmFlags:");
}

// A size field of the mapping that holds address, in KB.
qint64 mappingKilobytes(const void *address, const QByteArray &field)
{
    return mappingField(address, field).split(' ').value(0).toLongLong();
}

#if defined(__GLIBC__)
// How many whole pages [from, to) holds.
std::size_t wholePages(const char *from, const char *to)
{
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(from) + page - 1) & ~(page - 1);
    const quintptr last = quintptr(to) & ~(page - 1);
    return last > first ? (last - first) / page : 0;
}

// How many of the whole pages in [from, to) are not resident.
std::size_t pagesNotResident(const char *from, const char *to)
{
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(from) + page - 1) & ~(page - 1);
    const quintptr last = quintptr(to) & ~(page - 1);
    if (last <= first)
        return 0;
    std::vector<unsigned char> resident((last - first) / page);
    if (mincore(reinterpret_cast<void *>(first), last - first, resident.data()) != 0)
        return resident.size();
    const auto absent = [](unsigned char in) { return !(in & 1); };
    return std::size_t(std::count_if(resident.begin(), resident.end(), absent));
}

// Runs work on a thread of its own whose heap's free end is out of memory, whatever a
// thread that had the same heap before left there: room taken at the free end has its
// pages given back to the system, and the room goes back to the heap, so that the blocks
// work allocates are cut from it. work tells whether they were; when not (the heap took
// its room elsewhere and cut the blocks from what it had left), it runs again on another
// thread, while the earlier one keeps its heap. False when no attempt succeeded.
bool onDroppedFreeEnd(std::size_t roomBytes, const std::function<bool(const char *room)> &work)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    bool finished = false;
    bool done = false;
    std::vector<std::thread> held;
    for (int attempt = 0; attempt < 16 && !done; ++attempt) {
        finished = false;
        held.emplace_back([&] {
            char *room = static_cast<char *>(std::malloc(roomBytes));
            const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
            const quintptr from = (quintptr(room) + page - 1) & ~(page - 1);
            const quintptr to = (quintptr(room) + roomBytes) & ~(page - 1);
            if (room)
                madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
            std::free(room);
            const bool inRoom = room && work(room);
            std::unique_lock<std::mutex> lock(mutex);
            done = inRoom;
            finished = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
        });
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return finished; });
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    for (std::thread &thread : held)
        thread.join();
    return done;
}
#endif
} // namespace

class TstHeap : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
#if defined(KW_ADDRESS_SANITIZER)
        QSKIP("AddressSanitizer replaces glibc's heap, which these tests measure and tune");
#endif
    }

    // Text blocks of a large read come from the grown heap, and that stretch must be marked
    // for huge pages before it is written.
    void grownHeapMarkedForHugePages()
    {
#if !defined(__GLIBC__)
        QSKIP("heap tuning is for glibc's heap");
#else
        if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
            QSKIP("kernel without transparent huge pages");
        KwHeap::tuneProcess();
        std::vector<void *> blocks;
        {
            KwHeapGrowth growth;
            for (std::size_t total = 0; total < 3 * KwHeap::growthStep; total += 32000) {
                blocks.push_back(std::malloc(32000));
                growth.check();
            }
        }
        void *late = blocks[blocks.size() - 100];
        std::memset(late, 1, 32000);
        const QByteArray flags = mappingFlags(late);
        QVERIFY2(!flags.isEmpty(), "block not found in any mapping");
        QVERIFY2((' ' + flags + ' ').contains(" hg "), flags.constData());
        for (void *block : blocks)
            std::free(block);
#endif
    }

    // Room taken ahead is in memory and, when the kernel has huge pages free, marked for
    // them before its blocks are written; once the reserve and the blocks are gone the
    // heap gives the memory back again.
    void reserveMarksRoomAheadAndGivesItBack()
    {
#if !defined(__GLIBC__)
        QSKIP("heap tuning is for glibc's heap");
#else
        if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
            QSKIP("kernel without transparent huge pages");
        KwHeap::tuneProcess();
        // Nothing of the test's own may stay behind the blocks, or it would hold the heap's end.
        std::vector<void *> blocks;
        blocks.reserve(3 * KwHeap::growthStep / 32000 + 1);
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        // The room starts below the heap's end by at most the free end it had, a growth step.
        std::vector<unsigned char> resident(2 * KwHeap::growthStep / page);
        const bool hugePages = KwHeap::hugePagesFree(4 * KwHeap::growthStep / (std::size_t(2) << 20));
        char *start = static_cast<char *>(sbrk(0));
        {
            KwHeapReserve reserve(4 * KwHeap::growthStep);
            // Nothing but the heap's own headers has written to the room yet.
            char *first = reinterpret_cast<char *>((quintptr(start) + page - 1) & ~quintptr(page - 1));
            QCOMPARE(mincore(first, resident.size() * page, resident.data()), 0);
            QVERIFY(std::all_of(resident.begin(), resident.end(), [](unsigned char in) { return in & 1; }));
            for (std::size_t total = 0; total < 3 * KwHeap::growthStep; total += 32000)
                blocks.push_back(std::malloc(32000));
            // Marked without a KwHeapGrowth from the first whole 2 MB of the room on.
            void *early = blocks[80];
            std::memset(early, 1, 32000);
            const bool marked = (' ' + mappingFlags(early) + ' ').contains(" hg ");
            for (void *block : blocks)
                std::free(block);
            QCOMPARE(marked, hugePages);
            // Kept while the reserve lives.
            QVERIFY(static_cast<char *>(sbrk(0)) - start >= std::ptrdiff_t(3 * KwHeap::growthStep));
        }
        // The next large free at the heap's end trims it back to one step of pad.
        void *volatile large = std::malloc(100000); // volatile: not dropped as unused
        std::free(large);
        QVERIFY(static_cast<char *>(sbrk(0)) - start <= std::ptrdiff_t(2 * KwHeap::growthStep));
#endif
    }

    // Blocks a second thread allocates while a KwHeapArenas lives lie in heaps of that
    // thread's own that are writable whole from the start, and only what is written is
    // taken from the system.
    void threadHeapsWhole()
    {
#if !defined(__GLIBC__)
        QSKIP("heap tuning is for glibc's heap");
#else
        KwHeap::tuneProcess();
        const std::size_t bytes = 3 * KwHeap::growthStep;
        std::vector<void *> blocks;
        blocks.reserve(bytes / 32000 + 1);
        {
            const KwHeapArenas arenas(bytes);
            std::thread builder([&] {
                for (std::size_t total = 0; total < bytes; total += 32000) {
                    void *block = std::malloc(32000);
                    std::memset(block, 1, 32000);
                    blocks.push_back(block);
                }
            });
            builder.join();
        }
        // The last heap is only partly used, and writable to its end all the same: its
        // mapping (joined with a neighbour heap's when they lie side by side) is made of
        // whole heaps, of which only what was written is resident.
        void *last = blocks.back();
        const qint64 size = mappingKilobytes(last, "Size:") * 1024;
        QVERIFY(size >= qint64(KwHeapArenas::arenaHeapSize));
        QCOMPARE(size % qint64(KwHeapArenas::arenaHeapSize), qint64(0));
        QVERIFY(mappingKilobytes(last, "Rss:") * 1024 < size);
        for (void *block : blocks)
            std::free(block);
#endif
    }

    // Blocks a thread allocates after asking for room ahead are in memory before anything
    // is written to them, and once the room is no longer asked for, nothing beyond the last
    // of them stays in memory; without the requests they are not in memory (which shows
    // that the check sees fresh pages).
    void roomAheadResidentBeforeWritten_data()
    {
        QTest::addColumn<int>("blocksPerRequest"); // 0: no request
        QTest::newRow("a request a block") << 1;
        QTest::newRow("requests larger than a stretch") << 100;
        QTest::newRow("no requests") << 0;
    }
    void roomAheadResidentBeforeWritten()
    {
#if !defined(__GLIBC__) || !defined(MADV_POPULATE_WRITE)
        QSKIP("room ahead is made resident on glibc's heap with MADV_POPULATE_WRITE");
#else
        QFETCH(int, blocksPerRequest);
        KwHeap::tuneProcess();
        constexpr std::size_t blockBytes = 32000;
        constexpr std::size_t blockCount = 500; // requests of 100 blocks end with the last
        constexpr std::size_t total = blockCount * blockBytes;
        constexpr std::size_t roomBytes = total + (std::size_t(4) << 20);
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        std::vector<char *> blocks;
        blocks.reserve(blockCount);
        std::size_t insideBlocks = 0;
        std::size_t notResident = 0;
        std::size_t residentAhead = 0;
        std::size_t residentAfter = 0;
        bool inRoom = false;
        {
            const KwHeapArenas arenas(total);
            inRoom = onDroppedFreeEnd(roomBytes, [&](const char *room) {
                for (char *block : blocks)
                    std::free(block);
                blocks.clear();
                insideBlocks = notResident = 0;
                char *last = nullptr;
                const char *roomEnd = room + roomBytes;
                // Whole pages resident from the end of the last block to the end of the room.
                const auto residentBeyond = [&] {
                    return wholePages(last, roomEnd) - pagesNotResident(last, roomEnd);
                };
                {
                    KwHeapAhead ahead;
                    for (std::size_t i = 0; i < blockCount; ++i) {
                        if (blocksPerRequest && i % std::size_t(blocksPerRequest) == 0)
                            ahead.prepare(std::size_t(blocksPerRequest) * (blockBytes + 16));
                        blocks.push_back(static_cast<char *>(std::malloc(blockBytes)));
                    }
                    for (char *block : blocks) {
                        insideBlocks += wholePages(block, block + blockBytes);
                        notResident += pagesNotResident(block, block + blockBytes);
                    }
                    last = *std::max_element(blocks.begin(), blocks.end()) + blockBytes;
                    if (last > roomEnd)
                        return false;
                    residentAhead = residentBeyond();
                }
                residentAfter = residentBeyond();
                for (char *block : blocks)
                    std::memset(block, 1, blockBytes);
                return *std::min_element(blocks.begin(), blocks.end()) >= room;
            });
        }
        QVERIFY2(inRoom, "the blocks were never cut from the room given back");
        for (char *block : blocks)
            std::free(block);
        const QString counts = QStringLiteral("%1 of %2 pages not resident, %3 resident ahead, %4 after")
                                   .arg(notResident).arg(insideBlocks).arg(residentAhead).arg(residentAfter);
        if (blocksPerRequest == 0) {
            QVERIFY2(notResident >= insideBlocks * 9 / 10, qPrintable(counts));
        } else {
            QVERIFY2(notResident == 0, qPrintable(counts));
            QVERIFY2(residentAhead * page <= KwHeapAhead::stretch + page, qPrintable(counts));
        }
        // Left resident: pages the heap's own headers were written to.
        QVERIFY2(residentAfter <= 4, qPrintable(counts));
#endif
    }

    // A pool's huge page, or a stretch of several, is memory of its own, aligned to the
    // page size, marked for huge pages and writable from end to end.
    void hugePageAlignedAndMarked_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one page") << 1;
        QTest::newRow("three pages") << 3;
    }
    void hugePageAlignedAndMarked()
    {
#if !defined(__linux__)
        QSKIP("transparent huge pages are Linux's");
#else
        if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
            QSKIP("kernel without transparent huge pages");
        QFETCH(int, count);
        const std::size_t size = std::size_t(count) * KwHeap::hugePageSize;
        auto allocate = [count] {
            return static_cast<char *>(count == 1 ? KwHeap::allocateHugePage()
                                                  : KwHeap::allocateHugePages(std::size_t(count)));
        };
        char *pages[2] = {allocate(), allocate()};
        for (char *page : pages) {
            QVERIFY(page);
            QCOMPARE(quintptr(page) % KwHeap::hugePageSize, quintptr(0));
            std::memset(page, 1, size);
            const QByteArray flags = mappingFlags(page + size - 1);
            QVERIFY2((' ' + flags + ' ').contains(" hg "), flags.constData());
        }
        QVERIFY(pages[1] >= pages[0] + size || pages[0] >= pages[1] + size);
        for (char *page : pages) {
            if (count == 1)
                KwHeap::freeHugePage(page);
            else
                KwHeap::freeHugePages(page, std::size_t(count));
        }
#endif
    }
};

KW_TEST_MAIN(TstHeap)
#include "tst_heap.moc"
