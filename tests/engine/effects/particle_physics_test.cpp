/*
 * Runs particles against real box colliders, to show that the effects system passes its mask and
 * trigger setting on to physics and gets usable hits back. The fixture places a trigger box in
 * front of a solid wall, with the emitter at the origin facing both. Each test adjusts a setting,
 * lets play_for switch the emitter on and run the world, then reads the journal of contacts or the
 * particles left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/effects/particle_test_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same flight as with the fake wall, against real colliders: three
// particles at 8 m/s along +Z towards a thin wall at z = 2, through a trigger
// volume at z = 1 that must not stop them.
class ParticlePhysics : public ::testing::Test {
protected:
    World world;
    PhysicsSystem& physics = world.add_system<PhysicsSystem>();
    // Takes the physics system as its collision world, so physics has to be declared and added
    // first.
    EffectsSystem& effects = world.add_system<EffectsSystem>(physics);
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    GameObject& wall = make_box("wall", {0, 0, 2}, false);
    GameObject& ghost = make_box("ghost", {0, 0, 1}, true);
    GameObject& emitter = world.create_object("emitter");
    // Stays last: make_system uses the emitter and hands the journal to the probe, so both must
    // exist by then.
    ParticleSystem& system = make_system();

    GameObject& make_box(const std::string& name, Vector3 position, bool trigger) {
        GameObject& object = world.create_object(name);
        object.transform().set_position(position);
        BoxCollider& box = object.add_component<BoxCollider>(Vector3{10, 10, 0.2f});
        box.set_trigger(trigger);
        return object;
    }
    ParticleSystem& make_system() {
        // Kept off during setup, so that nothing can start before play_for.
        emitter.set_active(false);
        ParticleSystem& made = emitter.add_component<ParticleSystem>();
        make_quiet(made);
        made.start_speed = 8.0f;
        made.loop = false;
        made.duration = 1.0f;
        made.emission.bursts = {{0.0f, 3}};
        made.collision.enabled = true;
        emitter.add_component<ContactProbe>(journal, "emitter");
        return made;
    }
    void play_for(float seconds) {
        // Switched on before play, which an inactive system ignores.
        emitter.set_active(true);
        system.play();
        world.run_seconds(seconds, particle_frame);
    }
};

TEST_F(ParticlePhysics, ParticlesStrikeSolidCollidersAndPassTriggers) {
    play_for(1.0f);
    EXPECT_THAT(*journal, ElementsAre("emitter:wall", "emitter:wall", "emitter:wall"));
    EXPECT_EQ(system.particle_count(), 0);
}

TEST_F(ParticlePhysics, AnEffectThatAsksStrikesTriggerVolumesToo) {
    system.collision.strikes_triggers = true;
    play_for(1.0f);
    // The trigger at z = 1 is met first and the particles end there, so the wall never appears in
    // the journal.
    EXPECT_THAT(*journal, ElementsAre("emitter:ghost", "emitter:ghost", "emitter:ghost"));
}

TEST_F(ParticlePhysics, BouncingParticlesComeBackOffTheWallsFace) {
    system.collision.on_contact = ParticleContact::Bounce;
    play_for(0.375f);
    ASSERT_EQ(system.particle_count(), 3);
    for (const Particle& particle : system.particles()) {
        // With 0.2 as the wall's full thickness its near face lies at 2 - 0.1 = 1.9. Only the sign
        // of the velocity is checked, as no bounciness is set here.
        EXPECT_LT(particle.position.z, 1.9f);
        EXPECT_LT(particle.velocity.z, 0.0f);
    }
}

TEST_F(ParticlePhysics, LayersOutsideTheMaskAreNotStruck) {
    wall.set_layer(5);
    // Every layer but the wall's own stays in the mask, so a miss can come only from that one bit.
    system.collision.collides_with = all_layers & ~layer_bit(5);
    play_for(1.0f);
    EXPECT_THAT(*journal, IsEmpty());
    ASSERT_EQ(system.particle_count(), 3);
    // Being alive beyond z = 2 shows that the particles went through, not merely that no contact
    // was reported.
    EXPECT_GT(system.particles()[0].position.z, 2.0f);
}

}  // namespace
}  // namespace zw
