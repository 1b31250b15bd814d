#pragma once
// Counts the heap allocations of a benchmark program (plain new; include in
// the one source file of a benchmark): read benchAllocations() before and
// after the step that must not allocate.

#include <atomic>
#include <cstdlib>
#include <new>

namespace vaskor::bench {
inline std::atomic<long> gAllocations{0};
inline long benchAllocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace vaskor::bench

void* operator new(std::size_t n) {
    vaskor::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
