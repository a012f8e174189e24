#pragma once
// A ball; a scaled object scales it by its largest axis.
#include "engine/physics/collider.h"

namespace zw {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float sphere_radius) : radius(sphere_radius) {}

    ColliderField<float> radius = 0.5f;

    ColliderGeometry geometry() const override;
};

}  // namespace zw
