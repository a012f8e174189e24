#pragma once
// Asks the processor to start loading memory that a loop will read a few
// steps later. The systems that step thousands of components scattered over
// the heap use it to overlap their waits on memory; it never changes what a
// program computes, and an address that is never read costs nothing but the
// load.
#include <cstddef>

namespace zw {

inline void prefetch_bytes(const void* start, std::size_t bytes) {
    const char* at = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}

}  // namespace zw
