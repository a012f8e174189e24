#pragma once
// Asks the processor to start loading memory that a loop will read a few
// steps later. The systems that step thousands of components scattered over
// the heap use it to overlap their waits on memory; it never changes what a
// program computes, and an address that is never read costs nothing but the
// load.
#include <cstddef>
#include <cstdint>

namespace zw {

inline void prefetch_bytes(const void* start, std::size_t bytes) {
    const char* at = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}

// Every line of [start, start + bytes), for memory about to be written, so
// that it comes in owned.
inline void prefetch_bytes_to_write(const void* start, std::size_t bytes) {
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) & ~std::uintptr_t{63};
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + bytes;
    for (std::uintptr_t line = first; line < end; line += 64) __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
}

// Every cache line that holds a byte from `begin` up to, not including,
// `end`: an object rarely starts on a line, and then it reaches into one
// line more than its size alone would ask for. One step per 64 bytes and
// one at the last byte, so that for an object's own fields the steps are
// known when compiling.
inline void prefetch_span(const void* begin, const void* end) {
    const char* at = static_cast<const char*>(begin);
    const char* stop = static_cast<const char*>(end);
    for (; at < stop; at += 64) __builtin_prefetch(at);
    __builtin_prefetch(stop - 1);
}

}  // namespace zw
