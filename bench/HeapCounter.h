// Counts heap allocations of a benchmark program by replacing the global operator new. Include it in exactly
// one source file of a program (replacement functions may not be inline), then read HeapAllocations(), or
// ThreadHeapAllocations() for those of the calling thread alone (not the GL driver's worker threads).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace NorixBench {
inline std::atomic<std::size_t> g_heapAllocations{0};
inline thread_local std::size_t t_heapAllocations = 0;

// Allocations made by the program so far.
inline std::size_t HeapAllocations() {
    return g_heapAllocations.load(std::memory_order_relaxed);
}

// Allocations made by the calling thread so far.
inline std::size_t ThreadHeapAllocations() {
    return t_heapAllocations;
}
}  // namespace NorixBench

// Kept out of line so the compiler sees a plain function pair rather than matching malloc against delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    NorixBench::g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    ++NorixBench::t_heapAllocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
