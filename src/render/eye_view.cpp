/*
 * Converts between shares of a picture and points in the world, both ways scaling by half the
 * picture's height at distance one, so that each function undoes the other.
 */
#include "render/eye_view.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace zw::render {
namespace {

float half_height_at_one(const EyeView& eye) { return std::tan(eye.field_of_view * 0.5f * deg_to_rad); }

}  // namespace

ScreenRay ray_through(const EyeView& eye, Vector2 share) {
    const float up = half_height_at_one(eye);
    const Vector3 local{(2.0f * share.x - 1.0f) * up * eye.aspect, (1.0f - 2.0f * share.y) * up, 1.0f};
    return ScreenRay{eye.position, (eye.rotation * local).normalized()};
}

std::optional<Vector2> screen_share_of(const EyeView& eye, Vector3 point) {
    const Vector3 local = Quaternion::inverse(eye.rotation) * (point - eye.position);
    // With a near clip above zero, this also keeps local.z off zero for the divisions below.
    if (local.z < eye.near_clip) return std::nullopt;
    const float up = half_height_at_one(eye);
    const float x = local.x / (local.z * up * eye.aspect);
    const float y = local.y / (local.z * up);
    return Vector2{(x + 1.0f) * 0.5f, (1.0f - y) * 0.5f};
}

}  // namespace zw::render
