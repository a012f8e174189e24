#include "engine/effects/effects_system.h"

#include <algorithm>

#include "engine/effects/physics_particle_collisions.h"

namespace zw {

EffectsSystem::EffectsSystem(PhysicsSystem& physics)
    : collisions_(std::make_unique<PhysicsParticleCollisions>(physics)) {}

std::vector<Ref<ParticleSystem>> EffectsSystem::particle_systems() const {
    std::vector<Ref<ParticleSystem>> systems;
    for (const Playing& entry : playing_) {
        if (entry.system->is_active_and_enabled()) systems.emplace_back(*entry.system);
    }
    return systems;
}

void EffectsSystem::add(ParticleSystem& system) {
    system.listing_.signed_in = true;
    system.listing_.order = next_order_++;
}

// While a step walks them, a system that leaves keeps its place: one that
// is switched on again on the way, as a pooled zombie is in the frame of its
// death, is still met where it stood; the check at its turn passes over it
// otherwise.
void EffectsSystem::remove(ParticleSystem& system) {
    ParticleSystem::Listing& listing = system.listing_;
    listing.signed_in = false;
    if (stepping_) {
        if (listing.order < walked_before_ && listing.left_in_walk != walks_) {
            listing.left_in_walk = walks_;
            listing.place_in_walk = listing.order;
        }
        return;
    }
    if (!listing.playing) return;
    listing.playing = false;
    std::erase_if(playing_, [&](const Playing& entry) { return entry.system == &system; });
}

// A play that starts ahead of the walk is stepped in the same frame, as one
// that starts behind it is not.
void EffectsSystem::wake(ParticleSystem& system) {
    ParticleSystem::Listing& listing = system.listing_;
    if (!listing.signed_in || listing.playing) return;
    listing.playing = true;
    const bool back_in_this_walk = stepping_ && listing.left_in_walk == walks_;
    const std::uint64_t place = back_in_this_walk ? listing.place_in_walk : listing.order;
    const auto at = std::upper_bound(playing_.begin(), playing_.end(), place,
                                     [](std::uint64_t order, const Playing& entry) { return order < entry.order; });
    const auto index = static_cast<std::size_t>(at - playing_.begin());
    playing_.insert(at, Playing{place, &system});
    if (stepping_ && index <= step_at_) ++step_at_;
}

void EffectsSystem::frame_update(float dt) {
    const ParticleSystem::StepContext context{dt, gravity, collisions_.get()};
    // Contacts and stop actions switch systems off (and others on) on the
    // way; the walk stays on those switched on before it began.
    walked_before_ = next_order_;
    ++walks_;
    stepping_ = true;
    for (step_at_ = 0; step_at_ < playing_.size(); ++step_at_) {
        if (playing_[step_at_].order >= walked_before_) break;
        ParticleSystem* system = playing_[step_at_].system;
        if (system->is_active_and_enabled()) system->step(context);
    }
    stepping_ = false;
    settle_playing();
}

// Lets go of the systems whose play is over or that left during the walk,
// and puts those switched on again on the way at their new place.
void EffectsSystem::settle_playing() {
    std::erase_if(playing_, [](Playing& entry) {
        ParticleSystem& system = *entry.system;
        const bool keep = system.listing_.signed_in && system.is_active_and_enabled() && !system.is_idle();
        if (!keep) system.listing_.playing = false;
        entry.order = system.listing_.order;
        return !keep;
    });
    const auto by_order = [](const Playing& a, const Playing& b) { return a.order < b.order; };
    if (!std::is_sorted(playing_.begin(), playing_.end(), by_order)) std::sort(playing_.begin(), playing_.end(), by_order);
}

}  // namespace zw
