/*
 * Sends each replaced operator new through one of two helpers, which count the request in the
 * calling thread's innermost open Scope and then take memory from the C heap. Every operator
 * delete hands its block to std::free, which accepts blocks from both helpers. Frees are not
 * counted, so a Scope reports requests made, not memory still held.
 */
#pragma once
// The replaced global allocation functions behind AllocationCounter. Include in exactly one
// source file of a program: a second copy would define them twice.
#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace AllocationCounter::Detail {

// The count goes up before malloc runs, so a failed request counts too.
inline void* Allocate(std::size_t size) {
    Note();
    // malloc(0) may return null, which would be taken for exhaustion and throw; asking for one
    // byte avoids that.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Note();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // With alignment 16, size 20 rounds up to 32; size 0 stays 0, so one whole alignment unit is
    // requested instead.
    if (void* memory = std::aligned_alloc(align, rounded ? rounded : align)) return memory;
    throw std::bad_alloc();
}

} // namespace AllocationCounter::Detail

void* operator new(std::size_t size) { return AllocationCounter::Detail::Allocate(size); }
void* operator new[](std::size_t size) { return AllocationCounter::Detail::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would terminate the program, so failure becomes
    // null here.
    try {
        return AllocationCounter::Detail::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return AllocationCounter::Detail::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocationCounter::Detail::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocationCounter::Detail::AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
