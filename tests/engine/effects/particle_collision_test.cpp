/*
 * Flies particles into a fake wall and checks what the particle system asks of its collision world
 * and what it does with the answers. The wall replies to segment queries and notes their
 * arguments, while probes on objects write each reported contact to a shared journal as
 * "listener:struck". Tests change the collision settings first and then call start, since play
 * needs an active object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/effects/particle_test_world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::IsEmpty;

// A wall across the z axis at z = 2, standing for whatever the physics world
// holds; it remembers the masks it was asked with.
class WallAtZ2 final : public ParticleCollisionWorld {
public:
    explicit WallAtZ2(GameObject& wall) : wall_(wall) {}

    std::optional<ParticleHit> segment(Vector3 from, Vector3 to, LayerMask mask, bool triggers) override {
        // Noted before the miss test, so masks also counts queries that hit nothing; several tests
        // rely on that.
        masks.push_back(mask);
        asked_for_triggers = asked_for_triggers || triggers;
        // A point exactly at z = 2 belongs to the far side. Past this line the ends differ in z,
        // so the division below cannot be by zero: from 1.5 to 2.5, t = 0.5 / 1.0 = 0.5.
        if ((from.z < 2.0f) == (to.z < 2.0f)) return std::nullopt;
        const float t = (2.0f - from.z) / (to.z - from.z);
        // The normal points back to the side the segment came from, which is what a bounce needs.
        const Vector3 normal = from.z < 2.0f ? Vector3::back() : Vector3::forward();
        return ParticleHit{Vector3::lerp(from, to, t), normal, wall_.get()};
    }

    std::vector<LayerMask> masks;
    bool asked_for_triggers = false;

private:
    Ref<GameObject> wall_;
};

// Three particles fly from the origin along +Z at 8 m/s into the wall.
class ParticleCollisions : public ParticleWorldTest {
protected:
    GameObject& wall = world.create_object("wall");
    // Must stay below wall, which install_walls hands to the fake.
    WallAtZ2& walls = install_walls();
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();

    void SetUp() override {
        system.start_speed = 8.0f;
        system.emission.bursts = {{0.0f, 3}};
        system.loop = false;
        system.duration = 1.0f;
        system.collision.enabled = true;
        emitter.add_component<ContactProbe>(journal, "emitter");
    }
    void start() {
        emitter.set_active(true);
        system.play();
    }

private:
    WallAtZ2& install_walls() {
        auto fake = std::make_unique<WallAtZ2>(wall);
        // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
        // object where it is, so the reference holds as long as the effects system keeps the fake.
        WallAtZ2& ref = *fake;
        effects.set_collision_world(std::move(fake));
        return ref;
    }
};

TEST_F(ParticleCollisions, EachContactIsReportedOnceAndKillsTheParticle) {
    start();
    run_seconds(0.25f);
    EXPECT_THAT(*journal, IsEmpty()) << "8 m/s covers 2 m only in the fifth frame after emission";
    world.run_frame(particle_frame);
    EXPECT_THAT(*journal, ElementsAre("emitter:wall", "emitter:wall", "emitter:wall"));
    EXPECT_EQ(system.particle_count(), 0);
    run_seconds(1.0f);
    EXPECT_EQ(journal->size(), 3u);
}

TEST_F(ParticleCollisions, BouncingParticlesTurnBackSlowerAndReportOnce) {
    system.collision.on_contact = ParticleContact::Bounce;
    system.collision.bounciness = 0.5f;
    start();
    run_seconds(0.5f);
    EXPECT_EQ(journal->size(), 3u);
    ASSERT_EQ(system.particle_count(), 3);
    for (const Particle& particle : system.particles()) {
        // Half the speed survives the bounce: 8 x 0.5 = 4, now towards -Z.
        EXPECT_NEAR(particle.velocity.z, -4.0f, 1e-4f);
        EXPECT_LT(particle.position.z, 2.0f);
    }
}

TEST_F(ParticleCollisions, EveryComponentOfTheEmittersObjectHearsButNotTheStruck) {
    emitter.add_component<ContactProbe>(journal, "second");
    wall.add_component<ContactProbe>(journal, "wall");
    // One particle instead of three, so each listener writes a single line. The wall's probe must
    // add none.
    system.emission.bursts = {{0.0f, 1}};
    start();
    run_seconds(1.0f);
    EXPECT_THAT(*journal, ElementsAre("emitter:wall", "second:wall"));
}

TEST_F(ParticleCollisions, TheMaskGoesToTheCollisionWorld) {
    system.collision.collides_with = 0b100u;
    start();
    // Too short a time for a contact, but the queries made on the way already carry the mask.
    run_seconds(0.25f);
    ASSERT_FALSE(walls.masks.empty());
    EXPECT_THAT(walls.masks, Each(0b100u));
    EXPECT_FALSE(walls.asked_for_triggers);
}

TEST_F(ParticleCollisions, TriggerVolumesAreStruckOnlyWhenAskedFor) {
    system.collision.strikes_triggers = true;
    start();
    run_seconds(0.25f);
    EXPECT_TRUE(walls.asked_for_triggers);
}

TEST_F(ParticleCollisions, DisabledCollisionLetsParticlesThrough) {
    system.collision.enabled = false;
    start();
    run_seconds(1.0f);
    EXPECT_THAT(*journal, IsEmpty());
    // With collision off the world is not even asked, rather than asked and ignored.
    EXPECT_TRUE(walls.masks.empty());
    ASSERT_EQ(system.particle_count(), 3);
    EXPECT_GT(system.particles()[0].position.z, 2.0f);
}

TEST_F(ParticleCollisions, AFrozenParticleAsksNothing) {
    start();
    world.run_frame(particle_frame);
    world.clock().set_time_scale(0.0f);
    // Forgets queries from the frame before, so only those made at time scale 0 would show.
    walls.masks.clear();
    run_seconds(1.0f);
    EXPECT_TRUE(walls.masks.empty());
}

// A listener that switches its own effect off at the first contact, as an
// effect that is done once it has struck something might.
class OffAtFirstContact : public Cloneable<OffAtFirstContact> {
public:
    void on_particle_collision(GameObject&) override { game_object().set_active(false); }
};

TEST_F(ParticleCollisions, AListenerMaySwitchTheEffectOffMidReport) {
    system.collision.on_contact = ParticleContact::Bounce;
    // Added after the probe from SetUp, which therefore hears the first contact before the object
    // goes off. The other two particles strike as well, but their contacts must be dropped.
    emitter.add_component<OffAtFirstContact>();
    start();
    run_seconds(1.0f);
    EXPECT_THAT(*journal, ElementsAre("emitter:wall")) << "contacts after the switch-off go unreported";
    EXPECT_FALSE(emitter.active_self());
    EXPECT_EQ(system.particle_count(), 0);
}

}  // namespace
}  // namespace zw
