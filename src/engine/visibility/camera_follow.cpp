#include "engine/visibility/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/transform.h"

namespace zw {
namespace {

// Inside the room's sides, kept `margin` from each; a room narrower than
// twice the margin keeps the eye at its middle.
float inside(float value, float low, float high, float margin) {
    if (high - low <= 2.0f * margin) return (low + high) * 0.5f;
    return std::clamp(value, low + margin, high - margin);
}

// Lifted clear of any box it would stand in (a wall's top, a tall prop).
Vector3 out_of_solids(Vector3 eye, const std::vector<Bounds>& solids, float margin) {
    for (const Bounds& box : solids) {
        if (box.contains(eye)) eye.y = box.max().y + margin;
    }
    return eye;
}

// Faces the way the rules' offset looks and tilts down toward `look`, but
// no steeper than the rules allow. The eye never turns to face the target
// from another side: slid in at a wall it may stand a little past the
// target, and turning round there would show what lies beyond the wall.
Quaternion looking_at(Vector3 eye, Vector3 look, float steepest_pitch, float yaw) {
    const Vector3 to = look - eye;
    const Vector3 ahead = Quaternion::euler(0.0f, yaw, 0.0f) * Vector3::forward();
    const float along = to.x * ahead.x + to.z * ahead.z;
    const float pitch = along > 1e-4f ? std::atan2(-to.y, along) * rad_to_deg : steepest_pitch;
    return Quaternion::euler(std::min(pitch, steepest_pitch), yaw, 0.0f);
}

}  // namespace

CameraPlacement place_camera(Vector3 target, const CameraFollowRules& rules) {
    const Vector3 look = target + Vector3{0.0f, rules.look_height, 0.0f};
    const Vector3 wanted = target + rules.offset;
    const float distance = Vector3::distance(wanted, look);
    const Vector3 low = rules.room.min();
    const Vector3 high = rules.room.max();
    Vector3 eye{inside(wanted.x, low.x, high.x, rules.wall_margin), wanted.y,
                inside(wanted.z, low.z, high.z, rules.wall_margin)};
    // Slid in along the ground, the eye rises to keep its distance, so the
    // view does not close in on the target.
    const float across = std::hypot(eye.x - look.x, eye.z - look.z);
    if (across < distance) eye.y = std::max(wanted.y, look.y + std::sqrt(distance * distance - across * across));
    eye.y = std::clamp(eye.y, low.y, high.y);
    eye = out_of_solids(eye, rules.solids, rules.wall_margin);
    const float yaw = std::atan2(-rules.offset.x, -rules.offset.z) * rad_to_deg;
    return CameraPlacement{eye, looking_at(eye, look, rules.steepest_pitch, yaw)};
}

// Placed before the first frame is drawn, so no picture shows it anywhere else.
void CameraFollow::on_start() { follow(); }

void CameraFollow::on_late_frame() { follow(); }

void CameraFollow::follow() {
    if (!target) return;
    const CameraPlacement placed = place_camera(target->position(), rules);
    transform().set_position_and_rotation(placed.eye, placed.rotation);
}

void CameraFollow::remap_clone_links(const CloneMap& map) { map(target); }

}  // namespace zw
