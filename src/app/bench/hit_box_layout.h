#pragma once
// The six hit boxes every agent carries, in the agent's own space (origin at
// the feet): head and torso as boxes, arms and legs as upright capsules.
#include <array>

#include "engine/math/vector3.h"

namespace zw {
class GameObject;
class World;
}  // namespace zw

namespace zw::bench {

struct HitBoxPart {
    const char* name;
    Vector3 center;
    bool capsule = false;
    Vector3 size;         // box: full edge lengths
    float radius = 0.0f;  // capsule
    float height = 0.0f;  // capsule: end to end, caps included
};

inline constexpr int hit_boxes_per_agent = 6;

const std::array<HitBoxPart, hit_boxes_per_agent>& hit_box_parts();

// Child objects of `agent`, one collider each, on the agent's layer.
void add_hit_box_objects(World& world, GameObject& agent);

}  // namespace zw::bench
