#pragma once
// Unit quaternions for orientation. Rotations follow the left-handed frame of
// vector3.h: positive X pitches forward downwards, positive Y turns forward
// towards +X, positive Z rolls +X towards +Y. Euler angles are degrees applied
// Z first, then X, then Y: euler(x, y, z) == euler_y * euler_x * euler_z.
#include <cmath>

#include "engine/math/vector3.h"

namespace zw {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {}; }

    // (a * b) applies b first, then a.
    Quaternion operator*(Quaternion o) const;
    // Assumes a unit quaternion, as every constructor below returns.
    Vector3 operator*(Vector3 v) const;

    static Quaternion euler(float x_deg, float y_deg, float z_deg);
    static Quaternion euler(Vector3 deg) { return euler(deg.x, deg.y, deg.z); }
    // Each angle in [0, 360). X is read back within [0, 90] or [270, 360); at
    // straight up or down the roll is folded into Y and Z reads 0.
    Vector3 euler_angles() const;

    // A zero axis is reported and gives identity.
    static Quaternion angle_axis(float deg, Vector3 axis);
    // Shortest arc taking direction `from` onto `to`; identity if either is zero.
    static Quaternion from_to_rotation(Vector3 from, Vector3 to);
    // forward() ends up along `forward`, up() as close to `up` as it can. When
    // the two are parallel the shortest arc from +Z is used instead.
    static Quaternion look_rotation(Vector3 forward, Vector3 up = Vector3::up());
    // Turns by at most max_degrees and never past `to`; a negative step does not turn.
    static Quaternion rotate_towards(Quaternion from, Quaternion to, float max_degrees);

    // Degrees in [0, 180]; q and -q count as the same rotation.
    static float angle(Quaternion a, Quaternion b);
    static Quaternion slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
    static Quaternion slerp_unclamped(Quaternion a, Quaternion b, float t);

    static Quaternion inverse(Quaternion q);
    // A zero quaternion is reported and gives identity.
    Quaternion normalized() const;
    static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    Vector3 forward() const { return *this * Vector3::forward(); }
    Vector3 right() const { return *this * Vector3::right(); }
    Vector3 up() const { return *this * Vector3::up(); }
};

namespace detail {
// Reports a zero quaternion met while normalising; gives identity.
Quaternion identity_for_zero_quaternion();
}  // namespace detail

// Inline: transforms, agents and visibility multiply and normalise
// thousands of these a frame.
inline Quaternion Quaternion::operator*(Quaternion o) const {
    return {
        w * o.x + x * o.w + y * o.z - z * o.y,
        w * o.y - x * o.z + y * o.w + z * o.x,
        w * o.z + x * o.y - y * o.x + z * o.w,
        w * o.w - x * o.x - y * o.y - z * o.z,
    };
}

inline Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(u x v) + 2u x (u x v): the expanded q v q* without building q*.
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
}

inline Quaternion Quaternion::normalized() const {
    const float len = std::sqrt(dot(*this, *this));
    if (len < 1e-5f) return detail::identity_for_zero_quaternion();
    const float s = 1.0f / len;
    return {x * s, y * s, z * s, w * s};
}

// Per component like the Vector3 overload, but q and -q, being the same
// rotation, compare equal.
bool approx_equal(Quaternion a, Quaternion b, float eps = 1e-4f);

}  // namespace zw
