#pragma once
// A game file that asks for memory ahead and lays a field out for the
// cache on purpose: the check must refuse both.
#include "engine/math/prefetch.h"

inline void warm(const int* next) { zw::prefetch_bytes(next, sizeof *next); }

struct alignas(64) HotCount {
    int count = 0;
};
