/*
 * Compares the particle systems of each frame with those of the last, and turns each start into
 * marks, shakes, tracers, flashes and worn materials. follow is the only method that moves time
 * on: it takes the clock, rebuilds the lights and glows, calls started for systems that have just
 * begun to emit, then updates the trails and drops what is too old. The const methods answer from
 * that state, so they describe the frame of the last follow. The EffectLooks given to the
 * constructor is held by reference and must outlive the watch.
 */
#include "render/effect_watch.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/effects_system.h"
#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"
#include "engine/visibility/visibility_system.h"
#include "render/camera_shake.h"

namespace zw::render {
namespace {

// An impact this long after a muzzle flash is the flash's shot.
constexpr float shot_pairing_seconds = 0.1f;
// A hit flashes the shape whose box holds its point, widened by this much.
constexpr float struck_reach = 0.15f;
// Marks lie at this world height whatever the height of the effect, just above zero so that a
// floor at y = 0 does not flicker through them.
constexpr float mark_lift = 0.015f;
// A followed shape that moves further than this in a frame was taken from its
// pool and put somewhere new: its old trail is left where it was.
constexpr float trail_jump = 3.0f;

// Looks only at the direct parent, and gives null if there is none or it has no Renderer.
const Renderer* host_of(const ParticleSystem& system) {
    const Transform* parent = system.transform().parent();
    return parent != nullptr ? parent->game_object().get_component<Renderer>() : nullptr;
}

// The share of its particles' lives still to run: a burst's light dies with them.
float liveliness(const ParticleSystem& system) {
    if (system.is_emitting()) return 1.0f;
    float left = 0.0f;
    for (const Particle& particle : system.particles()) {
        // The youngest particle decides: shares of 0.6 and 0.2 left give 0.6, and no particles
        // give 0. The test also keeps a zero lifetime from being divided by.
        if (particle.lifetime > 0.0f) left = std::max(left, 1.0f - particle.age / particle.lifetime);
    }
    return std::clamp(left, 0.0f, 1.0f);
}

Color scaled(Color c, float by) { return Color{c.r * by, c.g * by, c.b * by, c.a}; }

bool holds(const Bounds& box, Vector3 point, float widened) {
    const Vector3 low = box.min(), high = box.max();
    return point.x >= low.x - widened && point.x <= high.x + widened && point.y >= low.y - widened &&
           point.y <= high.y + widened && point.z >= low.z - widened && point.z <= high.z + widened;
}

}  // namespace

void EffectWatch::follow(const World& world) {
    // What is kept belongs to the scene that was left. The maps are keyed by address, and a new
    // object could take an old one's address and inherit its material.
    if (world.active_scene() != scene_) {
        scene_ = world.active_scene();
        emitting_.clear();
        worn_.clear();
        marks_ = GroundMarks{most_ground_marks};
        tracers_.clear();
        flashes_.clear();
        trails_.clear();
    }
    now_ = static_cast<float>(world.clock().time());
    lights_.clear();
    glowing_.clear();
    const EffectsSystem* effects = world.system<EffectsSystem>();
    // Built afresh, so systems that are gone or disabled drop out, and one that is enabled again
    // while emitting counts as a new start.
    std::unordered_map<const ParticleSystem*, bool> emitting;
    if (effects != nullptr) {
        for (const Ref<ParticleSystem>& entry : effects->particle_systems()) {
            const ParticleSystem* system = entry.get();
            if (system == nullptr || !system->is_active_and_enabled()) continue;
            const EffectLook* look = looks_.find(system->game_object().name());
            const bool emits = system->is_emitting();
            emitting[system] = emits;
            if (look == nullptr) continue;
            const auto before = emitting_.find(system);
            // Only the change from not emitting to emitting counts: off, on, on over three frames
            // calls started once.
            if (emits && (before == emitting_.end() || !before->second)) started(*system, *look);
            const float alive = liveliness(*system);
            if (look->light && alive > 0.0f) {
                lights_.push_back(PointLight{system->transform().position(), look->light->reach,
                                             scaled(look->light->color, alive)});
            }
            // An opacity of 0, the default, means the look sets no glow. Unlike the light, the
            // glow ends as soon as emission does. If two effects sit on one host, the later one in
            // the list wins.
            if (look->host_glow.a > 0.0f && system->is_emitting()) {
                if (const Renderer* host = host_of(*system)) glowing_[host] = look->host_glow;
            }
        }
    }
    // Replaced only after the loop, which still needs last frame's answers.
    emitting_ = std::move(emitting);
    follow_trails(world);
    forget_old();
}

void EffectWatch::follow_trails(const World& world) {
    const VisibilitySystem* visibility = world.system<VisibilitySystem>();
    if (looks_.trails().empty() || visibility == nullptr) return;
    // Sized before any trail is added. New trails go to the end of trails_, past the reach of
    // seen, so the loops over seen neither search them nor let them go this frame.
    std::vector<bool> seen(trails_.size(), false);
    for (const Renderer* renderer : visibility->renderers()) {
        if (renderer->shared_mesh().empty() || !renderer->is_active_and_enabled()) continue;
        if (const TrailLook* look = looks_.trail_of(renderer->shared_mesh())) extend_trail(*renderer, *look, seen);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The shape was not met this frame and may no longer exist, so its pointer is dropped; the
        // points stay and fade.
        if (!seen[i]) trails_[i].follows = nullptr;
    }
    // The oldest go first.
    if (trails_.size() > most_trails) {
        trails_.erase(trails_.begin(), trails_.begin() + static_cast<std::ptrdiff_t>(trails_.size() - most_trails));
    }
}

void EffectWatch::extend_trail(const Renderer& renderer, const TrailLook& look, std::vector<bool>& seen) {
    const Vector3 at = renderer.transform().position();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        Trail& trail = trails_[i];
        if (trail.follows != &renderer) continue;
        // Measured from the last frame's point: at 60 frames a second, 3 m is a speed of 180 m/s.
        // Beyond that the old trail is let go below and a new one starts at the new place.
        if (trail.points.empty() || Vector3::distance(trail.points.back().at, at) <= trail_jump) {
            seen[i] = true;
            trail.points.push_back({at, now_});
            return;
        }
        trail.follows = nullptr;
    }
    trails_.push_back(Trail{&look, &renderer, {{at, now_}}});
}

void EffectWatch::started(const ParticleSystem& system, const EffectLook& look) {
    const Vector3 at = system.transform().position();
    if (look.mark) {
        // Taken from the position, so a mark at the same spot gets the same turn, between 0 and a
        // full circle. For x = 1 and z = 2 the sum is 169.456, which leaves about 6.09 radians.
        const float turn = std::fmod(std::fabs(at.x * 12.9898f + at.z * 78.233f), 6.2832f);
        marks_.add(GroundMark{Vector3{at.x, mark_lift, at.z}, look.mark->size, turn, look.mark->color, now_,
                              look.mark->seconds, look.mark->glows});
    }
    if (look.shake > 0.0f) {
        // A weaker shake does not cut a running one: 0.1 during 0.3 restarts at 0.3, but once that
        // has ended it starts at 0.1. shake() must be asked before shake_began_ changes.
        shake_strength_ = std::max(look.shake, shake() == Vector3::zero() ? 0.0f : shake_strength_);
        shake_began_ = now_;
    }
    if (!look.host_material.empty()) {
        // Stays until the scene changes, or until another effect on the same shape replaces it.
        if (const Renderer* host = host_of(system)) worn_[host] = look.host_material;
    }
    if (look.tracer_from) {
        last_muzzle_ = at;
        last_muzzle_color_ = look.start;
        last_muzzle_time_ = now_;
    }
    // A flash at 5.00 s pairs with an impact at 5.06 s but not at 5.12 s. It is not used up, so
    // several impacts can each get a tracer from it. A negative time means no flash yet.
    if (look.tracer_to && last_muzzle_time_ >= 0.0f && now_ - last_muzzle_time_ <= shot_pairing_seconds) {
        tracers_.push_back(Tracer{last_muzzle_, at, last_muzzle_color_, now_});
    }
    // Only the point is kept; glow_of finds the shapes around it later.
    if (look.struck_flash.a > 0.0f) flashes_.push_back(Flash{at, look.struck_flash, now_});
}

void EffectWatch::forget_old() {
    marks_.forget_faded(now_);
    std::erase_if(tracers_, [this](const Tracer& tracer) { return now_ - tracer.born > tracer_seconds; });
    std::erase_if(flashes_, [this](const Flash& flash) { return now_ - flash.born > struck_flash_seconds; });
    for (Trail& trail : trails_) {
        std::erase_if(trail.points, [this, &trail](const Trail::Point& point) {
            return now_ - point.time > trail.look->seconds;
        });
    }
    // Runs after the points have been thinned, so a trail left behind goes in the same frame as
    // its last point.
    std::erase_if(trails_, [](const Trail& trail) { return trail.follows == nullptr && trail.points.empty(); });
}

Vector3 EffectWatch::shake() const {
    if (shake_began_ < 0.0f) return Vector3::zero();
    return camera_shake(shake_strength_, now_ - shake_began_);
}

std::vector<PointLight> EffectWatch::lights() const { return lights_; }

const std::string* EffectWatch::worn_by(const Renderer& renderer) const {
    const auto found = worn_.find(&renderer);
    return found != worn_.end() ? &found->second : nullptr;
}

Color EffectWatch::glow_of(const Renderer& renderer) const {
    Color glow{0.0f, 0.0f, 0.0f, 0.0f};
    if (const auto found = glowing_.find(&renderer); found != glowing_.end()) glow = found->second;
    // Spares working out the bounds when there is no flash to test.
    if (flashes_.empty()) return glow;
    const Bounds box = renderer.world_bounds();
    for (const Flash& flash : flashes_) {
        if (!holds(box, flash.at, struck_reach)) continue;
        // Falls from 1 to 0 over the flash's life: 0.025 s into 0.1 s leaves 0.75. forget_old has
        // removed older flashes, so it does not go below 0. Flashes add to each other and to the
        // effect's glow.
        const float left = 1.0f - (now_ - flash.born) / struck_flash_seconds;
        glow = Color{glow.r + flash.color.r * left, glow.g + flash.color.g * left, glow.b + flash.color.b * left, 1.0f};
    }
    return glow;
}

}  // namespace zw::render
