#pragma once
// Counts the heap allocations of a test program. Every form of the global
// allocation and deallocation functions is replaced, so that one family
// never allocates what another frees (the sanitizers report such a pair).
// Include this header in exactly one source file of a test executable.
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

void* operator new(std::size_t n) {
    if (void* p = vaskor::test::alloc_detail::Plain(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = vaskor::test::alloc_detail::Plain(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = vaskor::test::alloc_detail::Aligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = vaskor::test::alloc_detail::Aligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return vaskor::test::alloc_detail::Plain(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return vaskor::test::alloc_detail::Plain(n); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return vaskor::test::alloc_detail::Aligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return vaskor::test::alloc_detail::Aligned(n, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
