/*
 * Builds the view frustum afresh from the object's transform and the lens fields at each call, and
 * signs the camera in and out of the world's visibility system, if there is one.
 */
#include "engine/visibility/camera.h"

#include "engine/scene/world.h"
#include "engine/visibility/visibility_system.h"

namespace zw {

Frustum Camera::frustum() const {
    return Frustum::perspective(transform().position(), transform().rotation(), field_of_view, aspect, near_clip,
                                far_clip);
}

void Camera::on_enable() {
    if (VisibilitySystem* visibility = world().system<VisibilitySystem>()) visibility->add(*this);
}

void Camera::on_disable() {
    if (VisibilitySystem* visibility = world().system<VisibilitySystem>()) visibility->remove(*this);
}

}  // namespace zw
