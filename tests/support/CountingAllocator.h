#pragma once
// Counts the heap allocations of a test program. Every form of the global
// allocation and deallocation functions is replaced, so that one family
// never allocates what another frees (the sanitizers report such a pair).
// Include this header in exactly one source file of a test executable;
// other source files of it that count include AllocationCount.h.

#include "support/AllocationCount.h"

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
