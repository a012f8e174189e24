#include "engine/math/quaternion.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/math/mathf.h"

namespace zw {
namespace {

constexpr float kMinLength = 1e-5f;
// Past this dot the slerp weights lose precision faster than a straight blend
// loses accuracy, so the blend wins.
constexpr float kSlerpLinearDot = 0.9995f;
// cos(pitch) below this counts as straight up or down, where yaw and roll
// describe the same turn and cannot be told apart. Float noise alone leaves
// about 4e-7 at exactly 90 degrees; anything wider folds a real roll into yaw
// and misreads the orientation by up to roll * cos(pitch).
constexpr float kGimbalCos = 1e-5f;
// Trig noise leaves readings like 359.9999 for what was 0; that close to a
// full turn is read as 0.
constexpr float kFullTurnSnap = 1e-3f;

Quaternion scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion added(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

float euler_reading(float radians) {
    float deg = repeat(radians * rad_to_deg, 360.0f);
    if (deg >= 360.0f - kFullTurnSnap) deg = 0.0f;
    return deg == 0.0f ? 0.0f : deg;  // folds -0 into 0
}

// Columns are where +X, +Y and +Z end up; they must be orthonormal.
Quaternion from_basis(Vector3 r, Vector3 u, Vector3 f) {
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // Take the largest of w, x, y, z first so the divisor is never near zero.
    if (trace > 0.0f) {
        const float s = 2.0f * std::sqrt(1.0f + trace);
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = 2.0f * std::sqrt(1.0f + r.x - u.y - f.z);
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = 2.0f * std::sqrt(1.0f + u.y - r.x - f.z);
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + f.z - r.x - u.y);
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

// The relative rotation's sine and cosine parts: an angle read from them
// rather than from acos of a dot product keeps equal inputs at 0 instead of
// a few hundredths of a degree.
struct TurnParts {
    float sine_sqr;
    float cosine;
};

TurnParts turn_parts(Quaternion a, Quaternion b) {
    const Quaternion d = Quaternion::inverse(a) * b;
    return {d.x * d.x + d.y * d.y + d.z * d.z, std::fabs(d.w)};
}

float degrees_of(TurnParts turn) { return 2.0f * std::atan2(std::sqrt(turn.sine_sqr), turn.cosine) * rad_to_deg; }

// Whether the turn is surely no wider than max_degrees. Its half angle's
// tangent is sine / cosine, and an arc tangent never exceeds its argument,
// so sine <= cosine * (half of max_degrees, in radians) keeps it inside. The
// bound is drawn in by a thousandth, far more than degrees_of() can round
// by, so a turn called inside here is one degrees_of() reads inside too.
bool surely_within(TurnParts turn, float max_degrees) {
    const float half_bound = max_degrees * (0.5f * deg_to_rad) * 0.999f;
    return turn.sine_sqr <= turn.cosine * turn.cosine * (half_bound * half_bound);
}

// Any unit vector at right angles to the unit vector v.
Vector3 perpendicular(Vector3 v) {
    const Vector3 guess = std::fabs(v.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::cross(v, guess).normalized();
}

}  // namespace

Quaternion Quaternion::euler(float x_deg, float y_deg, float z_deg) {
    const Quaternion qx = angle_axis(x_deg, Vector3::right());
    const Quaternion qy = angle_axis(y_deg, Vector3::up());
    const Quaternion qz = angle_axis(z_deg, Vector3::forward());
    return qy * qx * qz;
}

Vector3 Quaternion::euler_angles() const {
    // Entries of the rotation matrix R = Ry * Rx * Rz that isolate pitch and yaw:
    // m12 = -sin x, (m02, m22) = cos x (sin y, cos y).
    const Quaternion q = normalized();
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float cos_x = std::sqrt(m02 * m02 + m22 * m22);
    const float pitch = std::atan2(-m12, cos_x);
    if (cos_x < kGimbalCos) {
        // With z taken as 0, m00 = cos y and m20 = -sin y.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        return {euler_reading(pitch), euler_reading(std::atan2(-m20, m00)), 0.0f};
    }
    // Near vertical, m10 and m11 are both tiny and a roll read from them alone
    // disagrees with the equally noisy yaw; the roll left over once yaw and
    // pitch are undone is what makes the three angles rebuild this rotation.
    const float yaw = std::atan2(m02, m22);
    const Quaternion roll = inverse(euler(pitch * rad_to_deg, yaw * rad_to_deg, 0.0f)) * q;
    return {euler_reading(pitch), euler_reading(yaw), euler_reading(2.0f * std::atan2(roll.z, roll.w))};
}

Quaternion Quaternion::angle_axis(float deg, Vector3 axis) {
    const float axis_length = axis.magnitude();
    if (axis_length < kMinLength) {
        log::warning("Quaternion::angle_axis: zero axis, using identity");
        return identity();
    }
    const float half = 0.5f * deg * deg_to_rad;
    const Vector3 a = axis * (std::sin(half) / axis_length);
    return {a.x, a.y, a.z, std::cos(half)};
}

Quaternion Quaternion::from_to_rotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::dot(a, b);
    if (d < -1.0f + 1e-6f) {
        const Vector3 axis = perpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // (a x b, 1 + a.b) is the wanted rotation scaled by 2 cos(half angle), so
    // normalising it gives the answer without any trig.
    const Vector3 c = Vector3::cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::look_rotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) {
        log::warning("Quaternion::look_rotation: zero direction, using identity");
        return identity();
    }
    const Vector3 r = Vector3::cross(up, f).normalized();
    if (r == Vector3::zero()) return from_to_rotation(Vector3::forward(), f);
    return from_basis(r, Vector3::cross(f, r), f);
}

// Agents and facing zombies ask every frame for a turn that is mostly
// within their step already; those are told before the root and the arc
// tangent, and the rest are worked out as angle() works them out.
Quaternion Quaternion::rotate_towards(Quaternion from, Quaternion to, float max_degrees) {
    if (max_degrees <= 0.0f) return from;
    const TurnParts turn = turn_parts(from, to);
    if (surely_within(turn, max_degrees)) return to;
    const float total = degrees_of(turn);
    if (total <= max_degrees) return to;
    return slerp_unclamped(from, to, max_degrees / total);
}

float Quaternion::angle(Quaternion a, Quaternion b) { return degrees_of(turn_parts(a, b)); }

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) { return slerp_unclamped(a, b, clamp01(t)); }

Quaternion Quaternion::slerp_unclamped(Quaternion a, Quaternion b, float t) {
    float d = dot(a, b);
    // q and -q are the same rotation; pick the one on the short way round.
    if (d < 0.0f) {
        b = scaled(b, -1.0f);
        d = -d;
    }
    if (d > kSlerpLinearDot) return added(scaled(a, 1.0f - t), scaled(b, t)).normalized();
    const float theta = std::acos(clamp(d, -1.0f, 1.0f));
    const float sin_theta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sin_theta;
    const float wb = std::sin(t * theta) / sin_theta;
    return added(scaled(a, wa), scaled(b, wb)).normalized();
}

Quaternion Quaternion::inverse(Quaternion q) {
    const float sqr = dot(q, q);
    if (sqr < kMinLength * kMinLength) {
        log::warning("Quaternion::inverse: zero quaternion, using identity");
        return identity();
    }
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion detail::identity_for_zero_quaternion() {
    log::warning("Quaternion::normalized: zero quaternion, using identity");
    return Quaternion::identity();
}

bool approx_equal(Quaternion a, Quaternion b, float eps) {
    const auto close = [eps](Quaternion p, Quaternion q) {
        return approx(p.x, q.x, eps) && approx(p.y, q.y, eps) && approx(p.z, q.z, eps) && approx(p.w, q.w, eps);
    };
    return close(a, b) || close(a, scaled(b, -1.0f));
}

}  // namespace zw
