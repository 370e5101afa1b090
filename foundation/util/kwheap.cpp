#include "foundation/util/kwheap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#define KW_HEAP_TUNING 1
#endif

#if defined(__linux__)
#include <sys/mman.h>
#include <cstdint>
#define KW_HUGE_PAGES 1
#else
#include <new>
#endif

#ifdef KW_HEAP_TUNING
namespace {
// glibc's own defaults, set by tuneProcess so that a reserve can put them back.
constexpr int heapTrimThreshold = 128 * 1024;
constexpr int heapMmapMax = 65536;
bool heapTuned = false;
int heapReserves = 0; // KwHeapReserve objects alive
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

void *allocateHugePage()
{
#ifdef KW_HUGE_PAGES
    // A mapping of twice the size holds one aligned stretch; the rest is given back.
    const std::size_t size = hugePageSize;
    void *mapped = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (from + size - 1) & ~std::uintptr_t(size - 1);
    if (aligned > from)
        munmap(mapped, aligned - from);
    if (aligned + size < from + 2 * size)
        munmap(reinterpret_cast<void *>(aligned + size), from + 2 * size - (aligned + size));
    // Only advice: without huge pages the stretch faults in page by page.
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
#else
    return ::operator new(hugePageSize, std::nothrow);
#endif
}

void freeHugePage(void *page)
{
    if (!page)
        return;
#ifdef KW_HUGE_PAGES
    munmap(page, hugePageSize);
#else
    ::operator delete(page);
#endif
}
} // namespace KwHeap

#ifdef KW_HEAP_TUNING
namespace {
char *heapEnd()
{
    void *end = sbrk(0); // reads the recorded end: no system call
    return end == reinterpret_cast<void *>(-1) ? nullptr : static_cast<char *>(end);
}
} // namespace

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
    mallopt(M_MMAP_MAX, 0);
    char *block = static_cast<char *>(std::malloc(bytes));
    mallopt(M_MMAP_MAX, heapMmapMax);
    m_held = true;
    if (block) {
        // malloc has written only the block's header and the one of the free end after it.
        const std::uintptr_t huge = std::uintptr_t(2) << 20;
        const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block) + huge - 1) & ~(huge - 1);
        // Up to the heap's end when the block was its last: the pad after it is fresh too.
        char *end = heapEnd();
        char *last = block + bytes;
        if (end > last && std::size_t(end - last) <= KwHeap::growthStep)
            last = end;
        const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(last) & ~(huge - 1);
        if (to > from)
            madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
        // Freed, the block joins the heap's free end, which now stays.
        std::free(block);
    }
}

KwHeapReserve::~KwHeapReserve()
{
    if (m_held && --heapReserves == 0)
        mallopt(M_TRIM_THRESHOLD, heapTrimThreshold);
}
#else
KwHeapGrowth::KwHeapGrowth() = default;
void KwHeapGrowth::check() {}
KwHeapReserve::KwHeapReserve(std::size_t) {}
KwHeapReserve::~KwHeapReserve() = default;
#endif
