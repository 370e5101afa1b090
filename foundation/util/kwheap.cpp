#include "foundation/util/kwheap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#define KW_HEAP_TUNING 1
#endif

#if defined(__linux__)
#include <sys/mman.h>
#include <cstdint>
#define KW_HUGE_PAGES 1
#else
#include <new>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define KW_HEAP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KW_HEAP_SANITIZED 1
#endif
#endif

#ifdef KW_HEAP_TUNING
namespace {
// glibc's own defaults, set by tuneProcess so that a reserve can put them back.
constexpr int heapTrimThreshold = 128 * 1024;
constexpr int heapMmapMax = 65536;
bool heapTuned = false;
int heapReserves = 0; // KwHeapReserve objects alive
int heapArenaScopes = 0; // KwHeapArenas objects that widened the top pad
} // namespace
#endif

namespace KwHeap {
void tuneProcess()
{
#ifdef KW_HEAP_TUNING
    heapTuned = true;
    mallopt(M_TRIM_THRESHOLD, heapTrimThreshold);
    mallopt(M_TOP_PAD, int(growthStep));
    // Setting the pad ends glibc's own raising of this threshold; this is the value
    // that raising stops at.
    mallopt(M_MMAP_THRESHOLD, int(growthStep));
#endif
}

void *allocateHugePages(std::size_t count)
{
    if (count == 0)
        return nullptr;
    const std::size_t size = count * hugePageSize;
#ifdef KW_HUGE_PAGES
    // A mapping of one page more holds an aligned stretch; the rest is given back.
    const std::size_t mappedSize = size + hugePageSize;
    void *mapped = mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (from + hugePageSize - 1) & ~std::uintptr_t(hugePageSize - 1);
    if (aligned > from)
        munmap(mapped, aligned - from);
    if (aligned + size < from + mappedSize)
        munmap(reinterpret_cast<void *>(aligned + size), from + mappedSize - (aligned + size));
    // Only advice: without huge pages the stretch faults in page by page.
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
#else
    return ::operator new(size, std::nothrow);
#endif
}

void freeHugePages(void *pages, std::size_t count)
{
    if (!pages)
        return;
#ifdef KW_HUGE_PAGES
    munmap(pages, count * hugePageSize);
#else
    (void)count;
    ::operator delete(pages);
#endif
}

void *allocateHugePage()
{
    return allocateHugePages(1);
}

void freeHugePage(void *page)
{
    freeHugePages(page, 1);
}
} // namespace KwHeap

#ifdef KW_HEAP_TUNING
namespace {
char *heapEnd()
{
    void *end = sbrk(0); // reads the recorded end: no system call
    return end == reinterpret_cast<void *>(-1) ? nullptr : static_cast<char *>(end);
}

// Threads that write a byte to each page of a stretch side by side with the calling one:
// the first write to a fresh page is a fault, a costly one on a virtual machine, and the
// faults of one process run in parallel. Started before the stretch is allocated, so that
// what the threads themselves allocate lies below it and cannot hold the heap's end.
class PageToucher
{
public:
    PageToucher()
    {
        const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
        m_helpers.reserve(threads - 1);
        for (unsigned part = 1; part < threads; ++part) {
            try {
                m_helpers.emplace_back([this, part] {
                    std::unique_lock<std::mutex> lock(m_mutex);
                    m_ready.wait(lock, [this] { return m_started; });
                    lock.unlock();
                    touch(part);
                });
            } catch (const std::system_error &) {
                break; // no more threads to be had: fewer shares
            }
        }
    }
    PageToucher(const PageToucher &) = delete;
    PageToucher &operator=(const PageToucher &) = delete;

    ~PageToucher() { run(nullptr, 0); }

    // Touches [from, from + bytes), once; returns when every page is written.
    void run(char *from, std::size_t bytes)
    {
        if (m_started)
            return;
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        const std::size_t parts = m_helpers.size() + 1;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_from = from;
            m_bytes = bytes;
            m_share = (bytes / parts + page - 1) / page * page;
            m_page = page;
            m_started = true;
        }
        m_ready.notify_all();
        touch(0);
        for (std::thread &helper : m_helpers)
            helper.join();
    }

private:
    void touch(std::size_t part) const
    {
        const std::size_t first = std::min(m_bytes, part * m_share);
        const std::size_t last = std::min(m_bytes, first + m_share);
        for (std::size_t at = first; at < last; at += m_page)
            *static_cast<volatile char *>(m_from + at) = 0;
    }

    std::vector<std::thread> m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_started = false;
    char *m_from = nullptr;
    std::size_t m_bytes = 0;
    std::size_t m_share = 0;
    std::size_t m_page = 0;
};
} // namespace

namespace KwHeap {
// /proc/buddyinfo: a line a zone, the count of free blocks of each order from 4 KB up.
bool hugePagesFree(std::size_t count)
{
    std::FILE *info = std::fopen("/proc/buddyinfo", "r");
    if (!info)
        return false;
    constexpr int hugeOrder = 9; // 2 MB in 4 KB pages
    std::size_t free = 0;
    char line[512];
    while (std::fgets(line, sizeof line, info)) {
        const char *at = std::strstr(line, "zone");
        if (!at)
            continue;
        at += 4;
        while (*at == ' ')
            ++at;
        while (*at && *at != ' ')
            ++at; // the zone's name
        char *end = nullptr;
        for (int order = 0;; ++order, at = end) {
            const unsigned long blocks = std::strtoul(at, &end, 10);
            if (end == at)
                break;
            if (order >= hugeOrder)
                free += std::size_t(blocks) << (order - hugeOrder);
        }
    }
    std::fclose(info);
    return free >= count;
}
} // namespace KwHeap

KwHeapGrowth::KwHeapGrowth()
    : m_end(heapEnd())
{
}

void KwHeapGrowth::check()
{
    char *end = heapEnd();
    if (!m_end || !end || end <= m_end) {
        // A shrunk heap is followed from its new end.
        m_end = end;
        return;
    }
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(m_end) + page - 1) & ~(page - 1);
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    // Only advice: on a kernel without huge pages the pages stay small.
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    m_end = end;
}

KwHeapReserve::KwHeapReserve(std::size_t bytes)
{
    if (!heapTuned || bytes < KwHeap::growthStep)
        return;
    if (bytes > KwHeap::reserveLimit)
        bytes = KwHeap::reserveLimit;
    // Nothing at the heap's end goes back while a reserve lives, and the block below comes
    // from the heap itself, not from a mapping of its own.
    if (heapReserves++ == 0)
        mallopt(M_TRIM_THRESHOLD, int(2 * KwHeap::reserveLimit - 1));
    PageToucher toucher;
    mallopt(M_MMAP_MAX, 0);
    char *block = static_cast<char *>(std::malloc(bytes));
    mallopt(M_MMAP_MAX, heapMmapMax);
    m_held = true;
    if (block) {
        // malloc has written only the block's header and the one of the free end after it.
        const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block) + KwHeap::hugePageSize - 1) & ~(KwHeap::hugePageSize - 1);
        // Up to the heap's end when the block was its last: the pad after it is fresh too.
        char *end = heapEnd();
        char *last = block + bytes;
        if (end > last && std::size_t(end - last) <= KwHeap::growthStep)
            last = end;
        const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(last) & ~(KwHeap::hugePageSize - 1);
        if (to > from && KwHeap::hugePagesFree((to - from) / KwHeap::hugePageSize))
            madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
        toucher.run(block, bytes);
        // Freed, the block joins the heap's free end, which now stays.
        std::free(block);
    }
}

KwHeapReserve::~KwHeapReserve()
{
    if (m_held && --heapReserves == 0)
        mallopt(M_TRIM_THRESHOLD, heapTrimThreshold);
}

KwHeapArenas::KwHeapArenas(std::size_t bytes)
{
    if (!heapTuned || bytes < KwHeap::growthStep)
        return;
    // A thread's heap is made the request plus the top pad large, up to its full size: with
    // a pad of the full size it is writable from the start. The pad also keeps the heaps
    // from shrinking meanwhile.
    if (heapArenaScopes++ == 0)
        mallopt(M_TOP_PAD, int(arenaHeapSize));
    m_held = true;
}

KwHeapArenas::~KwHeapArenas()
{
    if (m_held && --heapArenaScopes == 0)
        mallopt(M_TOP_PAD, int(KwHeap::growthStep));
}

#if defined(MADV_POPULATE_WRITE) && !defined(KW_HEAP_SANITIZED)
namespace {
// The whole pages inside a block of size bytes.
void pagesInside(const char *block, std::size_t size, std::uintptr_t &from, std::uintptr_t &to)
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    from = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    to = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
}
} // namespace
#endif

KwHeapAhead::~KwHeapAhead()
{
#if defined(MADV_POPULATE_WRITE) && !defined(KW_HEAP_SANITIZED)
    if (m_left == 0)
        return;
    // The rest of the last stretch is the heap's free end again: taken once more, its
    // pages go back to the system and fault in afresh when the heap next hands them out.
    char *block = static_cast<char *>(std::malloc(m_left));
    if (!block)
        return;
    std::uintptr_t from, to;
    pagesInside(block, m_left, from, to);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
    std::free(block);
#endif
}

void KwHeapAhead::prepare(std::size_t bytes)
{
    if (bytes <= m_left) {
        m_left -= bytes;
        return;
    }
    m_left = 0;
#if defined(MADV_POPULATE_WRITE) && !defined(KW_HEAP_SANITIZED)
    // Below the mapping threshold that tuneProcess sets: from the heap's free end.
    const std::size_t size = std::max(stretch, bytes);
    if (!heapTuned || size >= KwHeap::growthStep)
        return;
    char *block = static_cast<char *>(std::malloc(size));
    if (!block)
        return;
    std::uintptr_t from, to;
    pagesInside(block, size, from, to);
    // Memory the kernel cannot give fails the call; the pages then fault in as written.
    const bool resident
        = to > from && madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE) == 0;
    // Freed, the block joins the heap's free end again, where the next blocks are cut.
    std::free(block);
    if (resident)
        m_left = size - bytes;
#else
    (void)bytes;
#endif
}
#else
bool KwHeap::hugePagesFree(std::size_t)
{
    return false;
}
KwHeapGrowth::KwHeapGrowth() = default;
void KwHeapGrowth::check() {}
KwHeapReserve::KwHeapReserve(std::size_t) {}
KwHeapReserve::~KwHeapReserve() = default;
KwHeapArenas::KwHeapArenas(std::size_t) {}
KwHeapArenas::~KwHeapArenas() = default;
KwHeapAhead::~KwHeapAhead() = default;
void KwHeapAhead::prepare(std::size_t) {}
#endif
