/*
 * Turns a pointer position into a world point to aim at, and the gun's own line into the point
 * where the crosshair is drawn. The first casts from the eye, the second from the gun, so the two
 * need not coincide; both tell a zombie by the tag on the struck collider's object.
 */
#include "app/window/pointer_target.h"

#include "app/pointer_aim.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "player/player_move.h"

namespace zw::app {
namespace {

constexpr float farthest_point = 120.0f;
constexpr float farthest_shot = 120.0f;
// A zombie pointed at is pointed at where the pointer's ray strikes it, the
// gun's line meets it a little nearer or farther: a body's depth.
constexpr float aimed_depth = 0.6f;

bool is_zombie_part(const Collider& collider) { return collider.game_object().compare_tag("Enemy"); }

// Meets the ray with a flat plane at ground_y. A level or rising ray is refused before the
// division: from height 10 with direction.y -0.5, along is 20, but near zero it would explode.
std::optional<Vector3> on_ground(const render::ScreenRay& ray, float ground_y) {
    if (ray.direction.y > -1e-4f) return std::nullopt;
    const float along = (ground_y - ray.origin.y) / ray.direction.y;
    if (along <= 0.0f || along > farthest_point) return std::nullopt;
    return ray.origin + ray.direction * along;
}

}  // namespace

std::optional<Vector3> pointed_point(World& world, const render::EyeView& eye, Vector2 share,
                                     const PlayerMove& player) {
    const render::ScreenRay ray = render::ray_through(eye, share);
    if (PhysicsSystem* physics = world.system<PhysicsSystem>()) {
        const std::optional<RaycastHit> hit = physics->raycast(ray.origin, ray.direction, farthest_point);
        // Any other hit, a wall for instance, is dropped in favour of the ground plane at the
        // player's height.
        if (hit && is_zombie_part(*hit->collider)) return hit->point;
    }
    const std::optional<Vector3> ground = on_ground(ray, player.transform().position().y);
    if (!ground) return std::nullopt;
    return Vector3{ground->x, sight_of(player).position().y, ground->z};
}

Crosshair crosshair_of(World& world, const PlayerMove& player, std::optional<Vector3> aimed) {
    const Transform& gun = sight_of(player);
    const float reach = aimed ? Vector3::distance(gun.position(), *aimed) : farthest_shot;
    Crosshair crosshair{gun.position() + gun.forward() * reach, false};
    PhysicsSystem* physics = world.system<PhysicsSystem>();
    if (physics == nullptr) return crosshair;
    const std::optional<RaycastHit> hit = physics->raycast(gun.position(), gun.forward(), farthest_shot);
    // With aimed 10 metres off, a hit at 10.4 moves the crosshair; one at 15 leaves it at 10, not
    // on a zombie.
    if (hit && Vector3::distance(gun.position(), hit->point) <= reach + aimed_depth) {
        crosshair = Crosshair{hit->point, is_zombie_part(*hit->collider)};
    }
    return crosshair;
}

}  // namespace zw::app
