/*
 * Vector3 operations for bounded steps, angles and projections, all working on values with no
 * shared state. Those that divide by a length first return early for input that would make it zero
 * or tiny.
 */
#include "engine/math/vector3.h"

#include "engine/math/mathf.h"

namespace zw {
namespace {

constexpr float kMinLength = 1e-5f;

}  // namespace

Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) { return lerp_unclamped(a, b, clamp01(t)); }

Vector3 Vector3::move_towards(Vector3 from, Vector3 to, float max_delta) {
    if (max_delta <= 0.0f) return from;
    const Vector3 offset = to - from;
    const float length = offset.magnitude();
    // Also catches from == to, so the division below never sees a zero length. Going from x = 0 to
    // x = 10 with max_delta 4 scales the offset by 0.4 and lands on x = 4.
    if (length <= max_delta) return to;
    return from + offset * (max_delta / length);
}

Vector3 Vector3::clamp_magnitude(Vector3 v, float max_length) {
    if (max_length <= 0.0f) return zero();
    const float sqr = v.sqr_magnitude();
    if (sqr <= max_length * max_length) return v;
    return v * (max_length / std::sqrt(sqr));
}

float Vector3::angle(Vector3 from, Vector3 to) {
    // atan2 of sine and cosine parts stays accurate near 0 and 180 where acos
    // of a clamped dot loses most of its digits, and needs no normalisation.
    return std::atan2(cross(from, to).magnitude(), dot(from, to)) * rad_to_deg;
}

float Vector3::signed_angle(Vector3 from, Vector3 to, Vector3 axis) {
    const float unsigned_angle = angle(from, to);
    // Parallel and opposite vectors have a zero cross product and keep the plus sign, so opposite
    // ones give 180, not -180.
    return dot(axis, cross(from, to)) < 0.0f ? -unsigned_angle : unsigned_angle;
}

Vector3 Vector3::project(Vector3 v, Vector3 onto) {
    const float sqr = onto.sqr_magnitude();
    if (sqr < kMinLength * kMinLength) return zero();
    return onto * (dot(v, onto) / sqr);
}

Vector3 Vector3::project_on_plane(Vector3 v, Vector3 normal) {
    const float sqr = normal.sqr_magnitude();
    if (sqr < kMinLength * kMinLength) return v;
    return v - normal * (dot(v, normal) / sqr);
}

Vector3 Vector3::reflect(Vector3 v, Vector3 normal) { return v - normal * (2.0f * dot(v, normal)); }

bool approx_equal(Vector3 a, Vector3 b, float eps) {
    return approx(a.x, b.x, eps) && approx(a.y, b.y, eps) && approx(a.z, b.z, eps);
}

}  // namespace zw
