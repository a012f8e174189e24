#pragma once
// A box, `size` long along each of its object's axes.
#include "engine/physics/collider.h"

namespace zw {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 box_size) : size(box_size) {}

    ColliderField<Vector3> size = Vector3::one();

    ColliderGeometry geometry() const override;
};

}  // namespace zw
