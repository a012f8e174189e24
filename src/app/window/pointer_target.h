#pragma once
// What the mouse pointer and the gun point at in the window's picture: the
// place the pointer shows, for the aim, and where a shot would meet
// something, for the crosshair.
#include <optional>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "render/eye_view.h"

namespace zw {
class PlayerMove;
class World;
}  // namespace zw

namespace zw::app {

// The point the pointer (a share of the picture) shows in the round: where
// its ray strikes a zombie, else the ground under it raised to the gun, for
// a level shot.
std::optional<Vector3> pointed_point(World& world, const render::EyeView& eye, Vector2 share,
                                     const PlayerMove& player);

struct Crosshair {
    Vector3 point;
    bool on_zombie = false;
};

// Where a shot of the gun in hand would meet something, and whether that is
// a zombie.
Crosshair crosshair_of(World& world, const PlayerMove& player);

}  // namespace zw::app
