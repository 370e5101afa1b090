#pragma once

#include <cstddef>

// Process memory tuning for reads that build hundreds of megabytes of text at once.
// The first write to each fresh 4 KB page costs a page fault, and on a virtual machine
// those faults, not the copying, dominate such a read. Where the C library's heap is
// the classic contiguous one (glibc), memory the heap grows by while a KwHeapGrowth is
// alive is marked for transparent huge pages, so it faults in 2 MB at a time. Elsewhere
// both do nothing.
namespace KwHeap {
// Called once at program start: the heap grows and keeps free space in steps of
// growthStep (so that a grown stretch holds whole huge pages), and blocks below that
// size come from the heap, where freed ones are reused, instead of fresh mappings.
void tuneProcess();
constexpr std::size_t growthStep = std::size_t(32) << 20;
} // namespace KwHeap

// Marks the stretches the heap grows by during its life for huge pages. check() after
// each batch of allocations; cheap (no system call unless the heap grew).
class KwHeapGrowth
{
public:
    KwHeapGrowth();
    KwHeapGrowth(const KwHeapGrowth &) = delete;
    KwHeapGrowth &operator=(const KwHeapGrowth &) = delete;

    void check();

private:
    char *m_end = nullptr; // heap end already seen
};
