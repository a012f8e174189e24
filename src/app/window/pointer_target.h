#pragma once
// What the mouse pointer and the gun point at in the window's picture: the
// place the pointer shows, for the aim, and where a shot would meet
// something, for the crosshair.
#include <optional>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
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
// a zombie. With `aimed` (the point the player points at) only what the
// shot meets before it counts: past it the crosshair sits on the shot's line
// as far out as `aimed`, near the pointer, rather than on a wall far up the
// picture or off it.
Crosshair crosshair_of(World& world, const PlayerMove& player, std::optional<Vector3> aimed = std::nullopt);

}  // namespace zw::app
