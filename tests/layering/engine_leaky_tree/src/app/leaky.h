#pragma once
// A file outside the physics that includes Bullet on purpose: the check must refuse it.
#include <btBulletDynamicsCommon.h>
