#include "foundation/util/kwheap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#define KW_HEAP_TUNING 1
#endif

namespace KwHeap {
void tuneProcess()
{
#ifdef KW_HEAP_TUNING
    mallopt(M_TOP_PAD, int(growthStep));
    // Setting the pad ends glibc's own raising of this threshold; this is the value
    // that raising stops at.
    mallopt(M_MMAP_THRESHOLD, int(growthStep));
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
#else
KwHeapGrowth::KwHeapGrowth() = default;
void KwHeapGrowth::check() {}
#endif
