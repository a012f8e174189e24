#pragma once
// Loops over thousands of objects scattered over the heap wait on memory
// for nearly every field they read; asking for the lines a few objects
// ahead lets them arrive while the loop works on the present one.
#include <cstddef>

namespace zw {

inline void prefetch_bytes(const void* start, std::size_t bytes) {
    const char* at = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}

}  // namespace zw
