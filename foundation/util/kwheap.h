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
// The largest room a KwHeapReserve takes ahead.
constexpr std::size_t reserveLimit = std::size_t(1) << 30;
// Whether the kernel's free lists hold count whole 2 MB stretches. Without them a fault in
// memory marked for huge pages first compacts memory, which costs more than the faults of
// small pages it saves.
bool hugePagesFree(std::size_t count);

// Storage of hugePageSize bytes of its own, for a pool that has grown large and keeps
// growing: aligned to its size and marked for transparent huge pages where the system
// has them (Linux), so that it faults in at once; elsewhere plain memory. Uninitialised;
// null when there is no memory. Independent of tuneProcess and of the thread.
constexpr std::size_t hugePageSize = std::size_t(2) << 20;
void *allocateHugePage();
void freeHugePage(void *page);
// The same for count pages in one stretch (a buffer that grows past a few hundred KB),
// given back with the same count.
void *allocateHugePages(std::size_t count);
void freeHugePages(void *pages, std::size_t count);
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

// Room for about bytes of allocations taken on the heap at once, marked for huge pages
// (when the kernel has them free) and faulted in, a few threads side by side, before the
// caller writes to it: for a read that knows roughly how much it will build. Memory the
// heap grows by allocation by allocation has its first stretch written before KwHeapGrowth
// can mark it, and each first write to a fresh page is a fault, on a virtual machine a
// costly one; taken ahead, the faults are few and run in parallel. While the object
// lives, freed memory at the heap's end is kept rather than given back. Only after
// KwHeap::tuneProcess(), on the thread that owns the heap's growth (the GUI thread);
// elsewhere, for less than a growth step, or when the room cannot be had, it does nothing.
class KwHeapReserve
{
public:
    explicit KwHeapReserve(std::size_t bytes);
    ~KwHeapReserve();
    KwHeapReserve(const KwHeapReserve &) = delete;
    KwHeapReserve &operator=(const KwHeapReserve &) = delete;

private:
    bool m_held = false; // counted among the reserves alive
};

// For a result that a few threads build side by side, each its own share of it. glibc gives
// each thread after the first an arena of its own, made of heaps of arenaHeapSize bytes
// mapped as needed; such a heap is made writable a block at a time, a system call each.
// While a KwHeapArenas lives, a new heap is made writable whole at once. Its memory faults
// in 4 KB pages in the thread that writes it: in 2 MB pages, which a virtual machine's
// host may have to back stretch by stretch, the same read of 400 MB took from two thirds
// to twice and more of its time in small pages, run by run. Only after
// KwHeap::tuneProcess(), on the thread that owns the heap's growth (the GUI thread);
// elsewhere it does nothing.
class KwHeapArenas
{
public:
    static constexpr std::size_t arenaHeapSize = std::size_t(64) << 20;

    // bytes: about what the threads build together; below a growth step nothing is done.
    explicit KwHeapArenas(std::size_t bytes);
    ~KwHeapArenas();
    KwHeapArenas(const KwHeapArenas &) = delete;
    KwHeapArenas &operator=(const KwHeapArenas &) = delete;

private:
    bool m_held = false; // the top pad widened
};

// Room on the calling thread's heap for what the thread is about to allocate in blocks
// below the heap's mapping threshold, made resident a stretch at a time in one system call
// (MADV_POPULATE_WRITE) instead of a fault at the first write to each 4 KB page: a thread
// of a large read, whose own heap is fresh memory. The stretch is taken from the heap's
// free end and given straight back, so that the blocks that follow fill it; what is left
// of the last stretch when the object ends is given back to the system, so that no more
// memory stays resident than without it. Only after KwHeap::tuneProcess() (where the
// stretch comes from the heap rather than a mapping of its own) and where the kernel has
// the call; otherwise, and under AddressSanitizer's heap, it does nothing.
class KwHeapAhead
{
public:
    static constexpr std::size_t stretch = std::size_t(512) << 10;

    KwHeapAhead() = default;
    ~KwHeapAhead();
    KwHeapAhead(const KwHeapAhead &) = delete;
    KwHeapAhead &operator=(const KwHeapAhead &) = delete;

    // Before allocating about bytes (the blocks with their headers), on the same thread.
    void prepare(std::size_t bytes);

private:
    std::size_t m_left = 0; // made resident and not yet counted as used
};
