#pragma once
// A camera that follows its target from a fixed direction in the world
// rather than from behind it: the view does not swing round when the target
// turns, so a point on screen stays the same point on the ground while the
// target turns to face it. The eye stays inside `room` (the open space
// between the walls) and out of every box in `solids`: near a wall it
// slides in and rises, keeping its distance, and tilts down toward the
// target, no steeper than its rules allow; it always faces the way its
// offset looks.
// It moves in the late step, after the target's own, so the visibility pass
// of the same frame judges what this eye sees.
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/physics/bounds.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class Transform;

struct CameraPlacement {
    Vector3 eye;
    Quaternion rotation;
};

struct CameraFollowRules {
    Vector3 offset{0.0f, 10.0f, -10.0f};  // eye from the target, in world axes
    float look_height = 1.0f;             // the eye looks at this point above the target's feet
    Bounds room{Vector3{0.0f, 50.0f, 0.0f}, Vector3{1e6f, 1e6f, 1e6f}};
    float wall_margin = 1.0f;             // the eye keeps this far inside the room's sides
    std::vector<Bounds> solids;
    // How steeply the eye may look down when it stands over the target at a
    // wall: steeper keeps the target nearer the middle of the picture, and
    // shows more of what lies behind the eye at the picture's lower edge
    // (past 90 minus half the field of view, beyond the wall).
    float steepest_pitch = 80.0f;
};

// Where the eye goes for a target standing at `target`.
CameraPlacement place_camera(Vector3 target, const CameraFollowRules& rules);

class CameraFollow : public Cloneable<CameraFollow> {
public:
    Ref<Transform> target;
    CameraFollowRules rules;

    void on_start() override;
    void on_late_frame() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void follow();
};

}  // namespace zw
