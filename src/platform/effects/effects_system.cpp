#include "platform/effects/effects_system.h"

#include <algorithm>

#include "platform/effects/physics_particle_collisions.h"

namespace zw {

EffectsSystem::EffectsSystem(PhysicsSystem& physics)
    : collisions_(std::make_unique<PhysicsParticleCollisions>(physics)) {}

void EffectsSystem::frame_update(float dt) {
    const ParticleSystem::StepContext context{dt, gravity, collisions_.get(), std::clamp(emission_share, 0.0f, 1.0f)};
    // Contacts and stop actions switch systems off (and others on) on the
    // way; the walk stays on those signed in when it began and the check
    // skips the switched off.
    systems_.for_each([&](ParticleSystem& system) {
        if (system.is_active_and_enabled()) system.step(context);
    });
}

}  // namespace zw
