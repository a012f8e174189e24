#pragma once
// The eye a picture was drawn from, and the two ways between the picture
// and the world: a point on screen as a ray into the world, and a point in
// the world as a place on screen. Places on screen are shares of the
// picture's width and height, from its top left corner.
#include <optional>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace zw::render {

struct EyeView {
    Vector3 position;
    Quaternion rotation;
    float field_of_view = 60.0f;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
    float near_clip = 0.3f;
};

struct ScreenRay {
    Vector3 origin;
    Vector3 direction;  // of length 1
};

ScreenRay ray_through(const EyeView& eye, Vector2 share);

// Nothing for a point behind the eye or nearer than its near plane.
std::optional<Vector2> screen_share_of(const EyeView& eye, Vector3 point);

}  // namespace zw::render
