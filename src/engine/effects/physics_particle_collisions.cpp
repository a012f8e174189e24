/*
 * Turns a particle's movement into one physics line cast, and the cast's result back into a
 * contact point, a normal and the struck object.
 */
#include "engine/effects/physics_particle_collisions.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace zw {

std::optional<ParticleHit> PhysicsParticleCollisions::segment(Vector3 from, Vector3 to, LayerMask mask, bool triggers) {
    const QueryTriggers volumes = triggers ? QueryTriggers::Collide : QueryTriggers::Ignore;
    const std::optional<RaycastHit> hit = physics_.linecast(from, to, mask, volumes);
    // The collider is dereferenced below, so a hit without one counts as no contact.
    if (!hit || hit->collider == nullptr) return std::nullopt;
    return ParticleHit{hit->point, hit->normal, &hit->collider->game_object()};
}

}  // namespace zw
