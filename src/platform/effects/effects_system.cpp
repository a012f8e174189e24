#include "platform/effects/effects_system.h"

#include <algorithm>

#include "platform/effects/physics_particle_collisions.h"

namespace zw {

EffectsSystem::EffectsSystem(PhysicsSystem& physics)
    : collisions_(std::make_unique<PhysicsParticleCollisions>(physics)) {}

void EffectsSystem::remove(ParticleSystem& system) {
    std::erase_if(systems_, [&](const Ref<ParticleSystem>& entry) { return !entry || entry.get() == &system; });
}

void EffectsSystem::frame_update(float dt) {
    const ParticleSystem::StepContext context{dt, gravity, collisions_.get(), std::clamp(emission_share, 0.0f, 1.0f)};
    // Contacts and stop actions switch systems off (and others on) on the
    // way; the copy keeps the walk valid and the check skips the switched off.
    const std::vector<Ref<ParticleSystem>> snapshot = systems_;
    for (const Ref<ParticleSystem>& entry : snapshot) {
        ParticleSystem* system = entry.get();
        if (system != nullptr && system->is_active_and_enabled()) system->step(context);
    }
}

}  // namespace zw
