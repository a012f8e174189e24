/*
 * Finds how far a camera must be drawn in so that solid boxes do not hide what it follows.
 * view_blockers() picks the boxes that count and followed_point() gives the near end of the sight
 * line. cleared_eye() then tests that line against each box with segment_entry() and shortens it
 * to the closest hit. The results are returned as values, and the camera itself is only read.
 */
#include "render/camera_clearance.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/visibility/camera.h"
#include "platform/visibility/renderer.h"

namespace zw::render {
namespace {

// Shapes smaller than this (pickups, barrels, zombies' arms) never push the
// camera about.
constexpr float smallest_blocker_volume = 1.0f;
constexpr float chest_height = 1.5f;
// Kept between the eye and the surface it was pulled in front of, and the
// shortest the camera may come to the player.
constexpr float margin_share = 0.04f;
constexpr float nearest_share = 0.12f;

float axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

std::optional<float> segment_entry(Vector3 from, Vector3 to, const Bounds& box) {
    if (box.contains(from)) return std::nullopt;
    float enter = 0.0f;
    float leave = 1.0f;
    const Vector3 low = box.min();
    const Vector3 high = box.max();
    for (int i = 0; i < 3; ++i) {
        const float start = axis(from, i);
        const float step = axis(to, i) - start;
        // A segment parallel to these faces cannot be divided by its step; it either lies between
        // them all along or misses the box.
        if (std::fabs(step) < 1e-8f) {
            if (start < axis(low, i) || start > axis(high, i)) return std::nullopt;
            continue;
        }
        float t0 = (axis(low, i) - start) / step;
        float t1 = (axis(high, i) - start) / step;
        // When the segment runs towards the negative side, it meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

Vector3 cleared_eye(Vector3 followed, Vector3 eye, const std::vector<Bounds>& solids) {
    float nearest = 1.0f;
    for (const Bounds& box : solids) {
        if (const std::optional<float> t = segment_entry(followed, eye, box)) nearest = std::min(nearest, *t);
    }
    if (nearest >= 1.0f) return eye;
    // A first hit at 0.4 puts the eye at 0.36 of the way from the followed point; the floor keeps
    // it from closing in completely.
    const float share = std::max(nearest - margin_share, nearest_share);
    return Vector3::lerp_unclamped(followed, eye, share);
}

std::vector<Bounds> view_blockers(const std::vector<const Renderer*>& renderers, const Camera& camera) {
    std::vector<Bounds> blockers;
    const Transform* followed = camera.transform().parent();
    for (const Renderer* renderer : renderers) {
        // Only opaque boxes count, since the player can be seen through anything with an alpha
        // below 1.
        if (renderer->shape != RenderShape::Box || renderer->color.a < 1.0f) continue;
        if (followed != nullptr && renderer->transform().is_child_of(*followed)) continue;
        const Bounds box = renderer->world_bounds();
        const Vector3 size = box.size();
        if (size.x * size.y * size.z < smallest_blocker_volume) continue;
        blockers.push_back(box);
    }
    return blockers;
}

std::optional<Vector3> followed_point(const Camera& camera) {
    const Transform* parent = camera.transform().parent();
    if (parent == nullptr) return std::nullopt;
    return parent->position() + Vector3{0.0f, chest_height, 0.0f};
}

}  // namespace zw::render
