/*
 * Reduces a collider to a box, ball or capsule centred on the origin, then answers ray and ball
 * tests against it with closed formulas. scaled_primitive folds the scale into the sizes, and
 * ray_primitive and ball_touches_primitive pick the arithmetic by kind. The tests work in the
 * shape's own space, so the caller brings the ray or ball into that space and takes the distance
 * and normal back out. The capsule ray test is put together from the ball test and an infinite
 * cylinder. An empty result stands for a miss, a hit beyond max_distance or a start inside.
 */
#include "engine/physics/primitive.h"

#include <algorithm>
#include <cmath>

namespace zw::detail {
namespace {

using Kind = ColliderGeometry::Kind;

float component(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vector3 unit_axis(int axis) {
    return axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
}

// Solves |offset + t * direction|² = radius² for t. Since `direction` is unit length the t² term
// has factor 1, which leaves t = -b ± sqrt(b² - c). With radius 1, origin (0, 0, -5) and direction
// (0, 0, 1), b is -5, c is 24 and the discriminant 1, so the ray strikes at distance 4 with normal
// (0, 0, -1).
std::optional<PrimitiveHit> ray_ball(Vector3 centre, float radius, Vector3 origin, Vector3 direction,
                                     float max_distance) {
    const Vector3 offset = origin - centre;
    const float b = Vector3::dot(offset, direction);
    const float c = offset.sqr_magnitude() - radius * radius;
    if (c <= 0.0f) return std::nullopt;  // starts inside
    const float discriminant = b * b - c;
    // The start is outside here, so a positive b means the ray is heading away and the ball lies
    // behind it. A negative discriminant means the line passes the ball by.
    if (b > 0.0f || discriminant < 0.0f) return std::nullopt;
    // The smaller root is the entry point. It cannot be negative, because c > 0 keeps the square
    // root below -b.
    const float distance = -b - std::sqrt(discriminant);
    if (distance > max_distance) return std::nullopt;
    return PrimitiveHit{distance, (offset + direction * distance) / radius};
}

// Cuts the ray with the slab between each pair of faces and keeps the overlap [enter, leave] of
// the three stretches. With half extents of 1, origin (-3, 0, 0) and direction (1, 0, 0), the x
// slab gives 2 to 4 and the other two do not narrow it, so the hit is at 2 with normal (-1, 0, 0).
std::optional<PrimitiveHit> ray_box(Vector3 half, Vector3 origin, Vector3 direction, float max_distance) {
    float enter = 0.0f;
    float leave = max_distance;
    int enter_axis = -1;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = component(origin, axis);
        const float d = component(direction, axis);
        const float h = component(half, axis);
        if (std::fabs(o) > h) inside = false;
        // A ray parallel to a slab is either within it for its whole length or never. Dividing by
        // zero would also give NaN for an origin exactly on a face.
        if (d == 0.0f) {
            if (std::fabs(o) > h) return std::nullopt;
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        // Travelling towards the negative side meets the +h face first, so the two distances come
        // out reversed.
        if (near > far) std::swap(near, far);
        // The slab entered last is the one whose face is struck, so its axis gives the normal. On
        // a tie, as at an exact edge, the earlier axis keeps it.
        if (near > enter) {
            enter = near;
            enter_axis = axis;
        }
        leave = std::min(leave, far);
        // `leave` began at max_distance, so this rejects boxes out of reach as well as rays that
        // leave one slab before entering another.
        if (enter > leave) return std::nullopt;
    }
    // An origin exactly on a face still counts as inside, as only |o| > h clears the flag.
    if (inside || enter_axis < 0) return std::nullopt;
    Vector3 normal;
    // The normal points against the ray's travel along the struck axis.
    const float sign = component(direction, enter_axis) > 0.0f ? -1.0f : 1.0f;
    (enter_axis == 0 ? normal.x : (enter_axis == 1 ? normal.y : normal.z)) = sign;
    return PrimitiveHit{enter, normal};
}

// The closest point to `point` on the capsule's inner segment.
Vector3 closest_on_segment(const Primitive& capsule, Vector3 point) {
    // Beyond either end the clamp gives the cap's centre. With half_segment 0.5 along y, the point
    // (0.3, 2, 0) maps to (0, 0.5, 0).
    const float along = std::clamp(component(point, capsule.axis), -capsule.half_segment, capsule.half_segment);
    return unit_axis(capsule.axis) * along;
}

// The side of the capsule: an infinite cylinder, kept only between the caps.
std::optional<PrimitiveHit> ray_capsule_side(const Primitive& capsule, Vector3 origin, Vector3 direction,
                                             float max_distance) {
    const Vector3 axis = unit_axis(capsule.axis);
    // Dropping the parts along the axis leaves a ray against a circle. The flattened direction is
    // no longer unit length, hence the factor `a` in the quadratic, but the solution is still a
    // distance along the original ray.
    const Vector3 o = origin - axis * Vector3::dot(origin, axis);
    const Vector3 d = direction - axis * Vector3::dot(direction, axis);
    const float a = d.sqr_magnitude();
    if (a < 1e-12f) return std::nullopt;  // along the axis: only the caps can be struck
    const float b = Vector3::dot(o, d);
    const float c = o.sqr_magnitude() - capsule.radius * capsule.radius;
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return std::nullopt;
    const float distance = (-b - std::sqrt(discriminant)) / a;
    // A negative distance means the cylinder's wall was entered behind the start, which can happen
    // beyond the ends of the segment; the end balls settle that case.
    if (distance < 0.0f || distance > max_distance) return std::nullopt;
    const Vector3 point = origin + direction * distance;
    if (std::fabs(component(point, capsule.axis)) > capsule.half_segment) return std::nullopt;
    // Both vectors are perpendicular to the axis, so their sum at the hit has length `radius` and
    // the division makes it a unit normal.
    return PrimitiveHit{distance, (o + d * distance) / capsule.radius};
}

std::optional<PrimitiveHit> ray_capsule(const Primitive& capsule, Vector3 origin, Vector3 direction,
                                        float max_distance) {
    // The start has to be tested against the whole capsule first. With half_segment 1 and radius
    // 0.2, a ray from the origin along the axis starts outside both end balls and would otherwise
    // report a hit on one of them at 0.8.
    if ((origin - closest_on_segment(capsule, origin)).sqr_magnitude() <= capsule.radius * capsule.radius) {
        return std::nullopt;
    }
    // The capsule is the union of its side and its two end balls, so the ray
    // enters it where it enters the first of them.
    std::optional<PrimitiveHit> best = ray_capsule_side(capsule, origin, direction, max_distance);
    const Vector3 tip = unit_axis(capsule.axis) * capsule.half_segment;
    for (const Vector3 centre : {tip, -tip}) {
        // The best distance so far becomes the next ball's limit, so a cap can replace the hit
        // only when it is no farther away.
        const float limit = best ? best->distance : max_distance;
        if (auto cap = ray_ball(centre, capsule.radius, origin, direction, limit)) best = cap;
    }
    return best;
}

}  // namespace

// The farthest point from the origin is a corner for a box and the tip of a cap for a capsule.
float Primitive::bounding_radius() const {
    switch (kind) {
        case Kind::Box: return half_extents.magnitude();
        case Kind::Sphere: return radius;
        case Kind::Capsule: return radius + half_segment;
    }
    return 0.0f;
}

Primitive scaled_primitive(const ColliderGeometry& geometry, Vector3 scale) {
    Primitive shape;
    shape.kind = geometry.kind;
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (geometry.kind) {
        case Kind::Box: {
            const Vector3 size = Vector3::scale(geometry.size, s);
            shape.half_extents = Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
            break;
        }
        case Kind::Sphere:
            // A ball stays a ball under uneven scale by taking the largest factor: scale (1, 3, 2)
            // triples the radius.
            shape.radius = std::fabs(geometry.radius) * std::max({s.x, s.y, s.z});
            break;
        case Kind::Capsule: {
            const int axis = geometry.direction;
            const float along = component(s, axis);
            // Steps round to the two axes other than the capsule's own; for axis 2 they are 0 and
            // 1. The larger one scales the radius, so the cross-section stays round.
            const float across = std::max(component(s, (axis + 1) % 3), component(s, (axis + 2) % 3));
            shape.axis = axis;
            shape.radius = std::fabs(geometry.radius) * across;
            // The height includes both caps: height 2 and radius 0.5 at scale 1 leave a half
            // segment of 0.5. A capsule shorter than its diameter becomes a ball, and the floor of
            // zero also keeps the bounds that closest_on_segment passes to std::clamp in order.
            shape.half_segment = std::max(0.0f, std::fabs(geometry.height) * along * 0.5f - shape.radius);
            break;
        }
    }
    return shape;
}

std::optional<PrimitiveHit> ray_primitive(const Primitive& shape, Vector3 origin, Vector3 direction,
                                          float max_distance) {
    switch (shape.kind) {
        case Kind::Box: return ray_box(shape.half_extents, origin, direction, max_distance);
        case Kind::Sphere: return ray_ball(Vector3::zero(), shape.radius, origin, direction, max_distance);
        case Kind::Capsule: return ray_capsule(shape, origin, direction, max_distance);
    }
    return std::nullopt;
}

// Compares the squared distance from the ball's centre to the nearest point of the shape, which
// needs no square root. The comparisons include equality, so bare contact counts as touching.
bool ball_touches_primitive(const Primitive& shape, Vector3 centre, float radius) {
    switch (shape.kind) {
        case Kind::Box: {
            const Vector3& h = shape.half_extents;
            // A centre inside the box is its own nearest point, so the distance is zero and the
            // test passes.
            const Vector3 nearest{std::clamp(centre.x, -h.x, h.x), std::clamp(centre.y, -h.y, h.y),
                                  std::clamp(centre.z, -h.z, h.z)};
            return (centre - nearest).sqr_magnitude() <= radius * radius;
        }
        case Kind::Sphere: {
            const float reach = radius + shape.radius;
            return centre.sqr_magnitude() <= reach * reach;
        }
        case Kind::Capsule: {
            // A capsule is its segment grown by its radius, so adding the two radii reduces the
            // test to a point against that segment.
            const float reach = radius + shape.radius;
            return (centre - closest_on_segment(shape, centre)).sqr_magnitude() <= reach * reach;
        }
    }
    return false;
}

}  // namespace zw::detail
