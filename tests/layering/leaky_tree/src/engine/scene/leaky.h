#pragma once
// A header that breaks the arrows on purpose: the check must refuse it.
#include "engine/math/vector3.h"
#include "zombies/zombies.h"
