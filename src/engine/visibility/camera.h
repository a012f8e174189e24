#pragma once
// A perspective eye on its object: it looks along the object's forward (+Z)
// from the object's position. Scale does not change what it sees.
#include "engine/scene/component.h"
#include "engine/visibility/frustum.h"

namespace zw {

class Camera : public Cloneable<Camera> {
public:
    float field_of_view = 60.0f;  // vertical, degrees
    float aspect = 16.0f / 9.0f;  // width / height
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    // The visibility system prefers a camera marked main over the others.
    bool is_main = false;

    Frustum frustum() const;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace zw
