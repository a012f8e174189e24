#pragma once
// A game header that asks for memory ahead on purpose: the check must refuse it.
#include "platform/math/prefetch.h"
