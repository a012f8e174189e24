#pragma once
// A world with an effects system and one emitter at the origin facing +Z,
// switched off while the test sets it up. Frames of 1/16 s keep every sum of
// frame times exact, so emission counts come out whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/effects/effects_system.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/world.h"

namespace zw {

inline constexpr float particle_frame = 1.0f / 16.0f;

// A system that emits nothing until a test asks for it, with long-lived,
// straight-flying particles.
inline void make_quiet(ParticleSystem& system) {
    system.emission.rate_over_time = 0.0f;
    system.start_lifetime = 100.0f;
    system.cone_angle = 0.0f;
    system.play_on_enable = false;
}

class ParticleWorldTest : public ::testing::Test {
protected:
    explicit ParticleWorldTest(std::uint64_t seed = 1) : world(seed) {}

    World world;
    EffectsSystem& effects = world.add_system<EffectsSystem>();
    GameObject& emitter = make_emitter();
    ParticleSystem& system = *emitter.get_component<ParticleSystem>();

    void run_seconds(float seconds) { world.run_seconds(seconds, particle_frame); }

private:
    GameObject& make_emitter() {
        GameObject& object = world.create_object("emitter");
        object.set_active(false);
        make_quiet(object.add_component<ParticleSystem>());
        return object;
    }
};

// Writes every particle contact its object is told about.
class ContactProbe : public Cloneable<ContactProbe> {
public:
    ContactProbe() = default;
    ContactProbe(std::shared_ptr<std::vector<std::string>> journal, std::string label)
        : journal_(std::move(journal)), label_(std::move(label)) {}

    void on_particle_collision(GameObject& struck) override { journal_->push_back(label_ + ":" + struck.name()); }

private:
    std::shared_ptr<std::vector<std::string>> journal_;
    std::string label_;
};

}  // namespace zw
