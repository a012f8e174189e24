#pragma once
// The engine's physics may include Bullet and prefetch: the check lets it.
#include <btBulletDynamicsCommon.h>
#include "engine/math/prefetch.h"
