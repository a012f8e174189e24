#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/effects_system.h"
#include "engine/math/mathf.h"
#include "engine/scene/world.h"

namespace zw {

void ParticleSystem::play() {
    if (playback_.emitting || !is_active_and_enabled()) return;
    playback_.emitting = true;
    playback_.awaiting_finish = true;
    playback_.cycle_time = 0.0f;
    playback_.rate_credit = 0.0f;
    if (EffectsSystem* effects = world().system<EffectsSystem>()) effects->wake(*this);
}

void ParticleSystem::stop() { playback_.emitting = false; }

void ParticleSystem::on_enable() {
    if (EffectsSystem* effects = world().system<EffectsSystem>()) effects->add(*this);
    if (play_on_enable) play();
}

// An effect switched off is gone at once, particles and all, and its stop
// action does not run: whoever switched it off has already decided its fate.
void ParticleSystem::on_disable() {
    if (EffectsSystem* effects = world().system<EffectsSystem>()) effects->remove(*this);
    playback_.emitting = false;
    playback_.awaiting_finish = false;
    playback_.particles.clear();
}

void ParticleSystem::step(const StepContext& context) {
    std::vector<Ref<GameObject>> struck;
    move_particles(context, struck);
    advance_emission(context.dt);
    // Contacts go out only after the whole step, since a listener may switch
    // this object off, which clears the particles being walked.
    report_contacts(struck);
    if (is_active_and_enabled()) finish_if_done();
}

void ParticleSystem::move_particles(const StepContext& context, std::vector<Ref<GameObject>>& struck) {
    if (context.dt <= 0.0f) return;
    const Vector3 pull = context.gravity * (gravity_factor * context.dt);
    std::erase_if(playback_.particles, [&](Particle& particle) {
        particle.age += context.dt;
        if (particle.age >= particle.lifetime) return true;
        particle.velocity += pull;
        const Vector3 next = particle.position + particle.velocity * context.dt;
        if (collision.enabled && context.collisions != nullptr && collide(particle, next, *context.collisions, struck)) {
            return collision.on_contact == ParticleContact::Kill;
        }
        particle.position = next;
        return false;
    });
}

// True on a contact, with the particle left at the contact point and, for a
// bounce, turned off the surface.
bool ParticleSystem::collide(Particle& particle, Vector3 next, ParticleCollisionWorld& collisions,
                             std::vector<Ref<GameObject>>& struck) const {
    if (next == particle.position) return false;
    const std::optional<ParticleHit> hit = collisions.segment(particle.position, next, collision.collides_with, collision.strikes_triggers);
    if (!hit) return false;
    if (hit->object != nullptr) struck.emplace_back(*hit->object);
    // Lifted a millimetre off the surface, so the next step does not start inside it.
    particle.position = hit->point + hit->normal * 0.001f;
    particle.velocity = Vector3::reflect(particle.velocity, hit->normal) * collision.bounciness;
    return true;
}

// Emission runs through the frame in spans that end at cycle boundaries, so a
// loop's bursts fire once per cycle and a non-looping play stops on time.
void ParticleSystem::advance_emission(float dt) {
    const float cycle = std::max(duration, shortest_duration);
    float remaining = dt;
    while (playback_.emitting && remaining > 0.0f) {
        const float span = std::min(remaining, cycle - playback_.cycle_time);
        emit_during(playback_.cycle_time, playback_.cycle_time + span);
        playback_.cycle_time += span;
        remaining -= span;
        if (playback_.cycle_time < cycle) continue;
        playback_.cycle_time = 0.0f;
        if (!loop) playback_.emitting = false;
    }
}

void ParticleSystem::emit_during(float cycle_from, float cycle_to) {
    int count = 0;
    for (const ParticleBurst& burst : emission.bursts) {
        if (burst.time >= cycle_from && burst.time < cycle_to) count += std::max(burst.count, 0);
    }
    playback_.rate_credit += std::max(emission.rate_over_time, 0.0f) * (cycle_to - cycle_from);
    const float owed = std::floor(playback_.rate_credit);
    playback_.rate_credit -= owed;
    emit(count + static_cast<int>(owed));
}

void ParticleSystem::emit(int count) {
    const Vector3 origin = transform().position();
    const Quaternion rotation = transform().rotation();
    for (int i = 0; i < count && particle_count() < max_particles; ++i) {
        const Vector3 direction = rotation * random_cone_direction();
        playback_.particles.push_back(Particle{origin, direction * start_speed, 0.0f, start_lifetime});
    }
}

// Uniform over the cap of the unit sphere within cone_angle of +Z.
Vector3 ParticleSystem::random_cone_direction() {
    Random& random = world().random();
    const float edge = std::cos(clamp(cone_angle, 0.0f, 180.0f) * deg_to_rad);
    const float cos_tilt = 1.0f - random.value() * (1.0f - edge);
    const float sin_tilt = std::sqrt(std::max(0.0f, 1.0f - cos_tilt * cos_tilt));
    const float turn = random.value() * 2.0f * pi;
    return {sin_tilt * std::cos(turn), sin_tilt * std::sin(turn), cos_tilt};
}

void ParticleSystem::report_contacts(const std::vector<Ref<GameObject>>& struck) {
    for (const Ref<GameObject>& target : struck) {
        if (!is_active_and_enabled()) return;
        GameObject* object = target.get();
        if (object == nullptr) continue;
        std::vector<Ref<Component>> listeners;
        for (const auto& component : game_object().components()) listeners.emplace_back(*component);
        for (const Ref<Component>& listener : listeners) {
            if (Component* component = listener.get()) component->on_particle_collision(*object);
        }
    }
}

void ParticleSystem::finish_if_done() {
    if (!playback_.awaiting_finish || is_playing()) return;
    playback_.awaiting_finish = false;
    switch (stop_action) {
        case StopAction::None: break;
        case StopAction::Disable: game_object().set_active(false); break;
        case StopAction::Destroy: world().destroy(game_object()); break;
    }
}

}  // namespace zw
