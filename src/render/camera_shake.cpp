#include "render/camera_shake.h"

#include <cmath>

namespace zw::render {

// Three unrelated wobbles, so that the eye does not swing along one line.
Vector3 camera_shake(float strength, float since) {
    if (!(since >= 0.0f) || since >= shake_seconds || strength <= 0.0f) return Vector3::zero();
    const float left = 1.0f - since / shake_seconds;
    const float amount = strength * left * left;
    return Vector3{std::sin(since * 71.0f), std::sin(since * 53.0f + 1.3f) * 0.7f, std::sin(since * 61.0f + 2.1f)} *
           amount;
}

}  // namespace zw::render
