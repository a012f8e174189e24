/*
 * Finds the boxes that hide the followed object from the eye. followed_object picks what the
 * camera follows and followed_point raises its position to the chest. view_blockers then filters
 * the renderers and tests each remaining box with segment_entry against the line from the eye to
 * the followed point.
 */
#include "render/camera_clearance.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/camera_follow.h"
#include "engine/visibility/renderer.h"

namespace zw::render {
namespace {

// Shapes smaller than this (pickups, barrels, zombies' arms, a lamp post)
// hide too little of the player to be worth fading.
constexpr float smallest_blocker_volume = 1.0f;
constexpr float chest_height = 1.5f;

float axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

// Narrows the stretch from enter to leave axis by axis; the box is hit if something remains after
// all three. Going from x = 0 to 10, a box from 4 to 6 gives 0.4 to 0.6 and so an entry of 0.4.
// One from 12 to 14 would enter at 1.2, past the end, and is a miss.
std::optional<float> segment_entry(Vector3 from, Vector3 to, const Bounds& box) {
    if (box.contains(from)) return std::nullopt;
    float enter = 0.0f;
    float leave = 1.0f;
    const Vector3 low = box.min();
    const Vector3 high = box.max();
    for (int i = 0; i < 3; ++i) {
        const float start = axis(from, i);
        const float step = axis(to, i) - start;
        // Parallel to this pair of faces: dividing by the step would blow up, so the start alone
        // decides whether the line can hit.
        if (std::fabs(step) < 1e-8f) {
            if (start < axis(low, i) || start > axis(high, i)) return std::nullopt;
            continue;
        }
        float t0 = (axis(low, i) - start) / step;
        float t1 = (axis(high, i) - start) / step;
        // Travelling towards lower values meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

// Null when the camera has neither a follow target nor a parent; followed_point then returns
// nothing.
const Transform* followed_object(const Camera& camera) {
    if (const CameraFollow* follow = camera.game_object().get_component<CameraFollow>()) {
        if (follow->target) return follow->target.get();
    }
    return camera.transform().parent();
}

std::optional<Vector3> followed_point(const Camera& camera) {
    const Transform* followed = followed_object(camera);
    if (followed == nullptr) return std::nullopt;
    return followed->position() + Vector3{0.0f, chest_height, 0.0f};
}

std::vector<const Renderer*> view_blockers(const std::vector<const Renderer*>& renderers, const Camera& camera,
                                           Vector3 eye, Vector3 followed) {
    std::vector<const Renderer*> blockers;
    const Transform* player = followed_object(camera);
    for (const Renderer* renderer : renderers) {
        // Shapes already see-through hide nothing, and only boxes are tested.
        if (renderer->shape != RenderShape::Box || renderer->color.a < 1.0f) continue;
        if (player != nullptr && renderer->transform().is_child_of(*player)) continue;
        const Bounds box = renderer->world_bounds();
        const Vector3 size = box.size();
        // Volume decides, not height: a wall of 4 by 3 by 0.1 has 1.2 and counts, a post of 0.5 by
        // 0.5 by 3 has 0.75 and does not.
        if (size.x * size.y * size.z < smallest_blocker_volume) continue;
        if (segment_entry(eye, followed, box)) blockers.push_back(renderer);
    }
    return blockers;
}

}  // namespace zw::render
