#pragma once
// Left-handed, Y up, +Z forward, +X right. cross() keeps the usual formula, so
// cross(right, up) == forward in this handedness.
#include <cmath>

#include "engine/math/vector2.h"

namespace zw {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact; use approx_equal for anything that went through arithmetic.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float sqr_magnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqr_magnitude()); }
    // Vectors shorter than 1e-5 come back as zero rather than blowing up noise.
    Vector3 normalized() const;

    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    static Vector3 lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
    static constexpr Vector3 lerp_unclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Never passes `to`; a negative max_delta leaves `from` where it is.
    static Vector3 move_towards(Vector3 from, Vector3 to, float max_delta);
    static Vector3 clamp_magnitude(Vector3 v, float max_length);

    // Unsigned, degrees in [0, 180]; 0 when either vector is zero.
    static float angle(Vector3 from, Vector3 to);
    // Degrees in [-180, 180], positive when cross(from, to) points along axis.
    static float signed_angle(Vector3 from, Vector3 to, Vector3 axis);

    static Vector3 project(Vector3 v, Vector3 onto);  // zero when onto is zero
    static Vector3 project_on_plane(Vector3 v, Vector3 normal);  // v itself when normal is zero
    static Vector3 reflect(Vector3 v, Vector3 normal);  // normal must be unit length
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline Vector3 Vector3::normalized() const {
    const float length = magnitude();
    if (length < 1e-5f) return zero();
    return *this / length;
}

// Per component, with the same absolute-then-relative rule as approx().
bool approx_equal(Vector3 a, Vector3 b, float eps = 1e-4f);

}  // namespace zw
