#pragma once
// A cylinder with half-ball ends. `height` runs end to end, caps included,
// along the object's x, y or z axis (`direction` 0, 1 or 2); a height below
// twice the radius makes a ball.
#include "engine/physics/collider.h"

namespace zw {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float capsule_radius, float capsule_height, int axis = 1)
        : radius(capsule_radius), height(capsule_height), direction(axis) {}

    ColliderField<float> radius = 0.5f;
    ColliderField<float> height = 2.0f;
    ColliderField<int> direction = 1;

    ColliderGeometry geometry() const override;
};

}  // namespace zw
