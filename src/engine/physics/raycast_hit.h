#pragma once
// What a ray or line cast reports about the first thing it struck.
#include "engine/math/vector3.h"

namespace zw {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger volumes.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit length, facing back along the ray
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The struck collider's rigid body's transform, else the collider's own.
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

}  // namespace zw
