#pragma once
// The allocation counter of a test program whose allocation functions
// CountingAllocator.h replaces. Any number of its source files may include
// this header; exactly one includes CountingAllocator.h.
//
// Counting is off until a thread turns it on, and counts only that thread's
// allocations (engine workers may allocate as they like):
//
//     vaskor::test::AllocationCount counted;   // counting from here
//     ...
//     EXPECT_EQ(counted.Stop(), 0);

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace vaskor::test {

namespace alloc_detail {
inline thread_local bool counting = false;
inline std::atomic<long> count{0};

inline void Note() {
    if (counting) count.fetch_add(1, std::memory_order_relaxed);
}
inline void* Plain(std::size_t n) noexcept {
    Note();
    return std::malloc(n ? n : 1);
}
inline void* Aligned(std::size_t n, std::align_val_t a) noexcept {
    Note();
    const std::size_t align = static_cast<std::size_t>(a);
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}
}  // namespace alloc_detail

// Counts this thread's allocations while it lives (or until Stop).
class AllocationCount {
public:
    AllocationCount() {
        start_ = alloc_detail::count.load();
        alloc_detail::counting = true;
    }
    ~AllocationCount() { alloc_detail::counting = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    // Stops counting and answers the allocations counted.
    long Stop() {
        alloc_detail::counting = false;
        return alloc_detail::count.load() - start_;
    }

private:
    long start_ = 0;
};

}  // namespace vaskor::test

