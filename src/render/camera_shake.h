#pragma once
// The short shake of the camera after a blast: an offset of the eye that
// dies away in a fraction of a second. The camera's follow and clearance
// work out where the eye is; this is added to what they chose.
#include "engine/math/vector3.h"

namespace zw::render {

inline constexpr float shake_seconds = 0.45f;

// The offset `since` seconds after a shake of `strength` metres began:
// nothing before it and from shake_seconds on.
Vector3 camera_shake(float strength, float since);

}  // namespace zw::render
