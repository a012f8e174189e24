#pragma once
// A game file that asks for memory ahead on purpose: the check must refuse it.
#include "platform/math/prefetch.h"

inline void warm(const int* next) { zw::prefetch_bytes(next, sizeof *next); }
