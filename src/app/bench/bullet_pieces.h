#pragma once
// Bullet objects shared by the variants that call Bullet directly: the
// arena's boxes, the six hit-box shapes, a closest-hit ray and a sphere
// probe that reports every shape it touches.
#include <btBulletCollisionCommon.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/bench/hit_box_layout.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zw::bench {

// Marks a hit box's collision object (its user index) in a world that also holds the arena.
inline constexpr int hit_box_tag = 1;
// Marks a trigger volume's the same way.
inline constexpr int trigger_tag = 2;

inline btVector3 to_bt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btTransform to_bt(Vector3 position, Quaternion rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), to_bt(position));
}

class BulletArena {
public:
    BulletArena();
    // Static objects, each box its own.
    void add_to(btCollisionWorld& world);

private:
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

struct HitBoxShapes {
    HitBoxShapes();

    std::array<std::unique_ptr<btConvexShape>, hit_boxes_per_agent> shapes;
    std::array<btTransform, hit_boxes_per_agent> local;  // in the agent's frame
};

// The shapes of the trigger volumes: each agent's box round its body, in its
// own frame, and the target's ball.
struct TriggerShapes {
    TriggerShapes();

    btBoxShape reach;
    btTransform reach_local;
    btSphereShape target;
};

struct RayResult {
    bool hit = false;
    btVector3 point;
    const btCollisionObject* object = nullptr;
};

RayResult closest_hit(const btCollisionWorld& world, const btVector3& from, const btVector3& to);

// Every (object, child shape) that a ball touches, each once.
class SphereProbe {
public:
    explicit SphereProbe(float radius);

    using Touch = std::pair<const btCollisionObject*, int>;
    // Adds what the ball at `centre` touches in `world` to touched().
    void probe(btCollisionWorld& world, const btVector3& centre);
    // Sorted, each touch once.
    const std::vector<Touch>& touched();
    void clear() { touched_.clear(); }

private:
    btSphereShape shape_;
    btCollisionObject object_;
    std::vector<Touch> touched_;
};

}  // namespace zw::bench
