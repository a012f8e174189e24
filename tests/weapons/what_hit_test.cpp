/*
 * Hands the gun's WhatHit hand-built hits, with no ray cast, and checks what the tag of the struck
 * object leads to: dust, blood, damage, a push or nothing. The fixture raises the player's shhot
 * flag before each test; a handled hit clears it and an ignored one leaves it, so the flag tells
 * the two apart. Dust and blood come from two pools whose slots are taken in turn, and the later
 * tests fill the dust pool to see how a slot is refused, freed and used again.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "weapons/gun_test_world.h"
#include "zombies/damaged_collider.h"
#include "zombies/simple_zombie.h"

namespace zw::testing {
namespace {

constexpr Vector3 struck_point{1.0f, 1.5f, 6.0f};
// Points back against a shot that travels along +Z.
constexpr Vector3 struck_normal{0.0f, 0.0f, -1.0f};

class HitResolution : public ::testing::Test {
protected:
    void SetUp() override {
        w.start();
        // Has to begin as true, or finding it false after a hit would prove nothing.
        player().shhot = true;
    }

    PlayerMove& player() { return *w.scene.player; }

    // The collider is required: hit_on() looks it up on the object to fill in the hit.
    GameObject& target(const std::string& tag) {
        GameObject& object = w.scene.world.create_object("Target " + tag);
        object.set_tag(tag);
        object.transform().set_position(struck_point);
        object.add_component<SphereCollider>();
        return object;
    }

    RaycastHit hit_on(GameObject& object) {
        RaycastHit hit;
        hit.point = struck_point;
        hit.normal = struck_normal;
        // A fixed number that is not measured from the point or the player.
        hit.distance = 5.0f;
        hit.collider = object.get_component<Collider>();
        hit.transform = &object.transform();
        return hit;
    }

    int active_in(const std::vector<Ref<ParticleSystem>>& pool) const {
        int active = 0;
        for (const Ref<ParticleSystem>& effect : pool) active += effect->game_object().active_self() ? 1 : 0;
        return active;
    }

    GunWorld w;
};

TEST_F(HitResolution, PoolsHoldOneMoreEffectThanAuthoredAndStartSwitchedOff) {
    EXPECT_EQ(w.gun->count_blood_pool, 4);
    ASSERT_EQ(w.gun->blood_pool().size(), 4u);
    ASSERT_EQ(w.gun->dust_pool().size(), 4u);
    EXPECT_EQ(active_in(w.gun->blood_pool()), 0);
    EXPECT_EQ(active_in(w.gun->dust_pool()), 0);
    // Without a parent the effect stays where it was placed when the gun moves on.
    EXPECT_EQ(w.gun->blood_pool()[0]->game_object().transform().parent(), nullptr);
}

TEST_F(HitResolution, ObstaclesRaiseDustOffTheSurface) {
    w.gun->WhatHit(hit_on(target("Obstacles")));
    EXPECT_FALSE(player().shhot);
    ASSERT_EQ(active_in(w.gun->dust_pool()), 1);
    const ParticleSystem& dust = *w.gun->dust_pool()[0];
    // Lifted 0.2 along the normal, so dust for a hit at z = 6 sits at z = 5.8, just in front of
    // the surface.
    EXPECT_TRUE(approx_equal(dust.transform().position(), struck_point + struck_normal * 0.2f));
    EXPECT_TRUE(dust.is_playing());
    EXPECT_EQ(active_in(w.gun->blood_pool()), 0);
    EXPECT_EQ(w.gun->next_dust_slot(), 1);
}

TEST_F(HitResolution, BarrelsRaiseDustToo) {
    w.gun->WhatHit(hit_on(target("Barrel")));
    EXPECT_FALSE(player().shhot);
    EXPECT_EQ(active_in(w.gun->dust_pool()), 1);
}

TEST_F(HitResolution, AnEnemyPartBleedsAtTheHitAndTakesTheScaledDamage) {
    GameObject& zombie_object = w.scene.world.create_object("Zombie");
    // The zombie is switched off, and the damage still has to reach it, because it travels through
    // the part's zomb_script reference and not through the struck object.
    zombie_object.set_active(false);
    Zombies& zombie = zombie_object.add_component<SimpleZombie>();
    GameObject& head = target("Enemy");
    DamagedCollider& part = head.add_component<DamagedCollider>();
    part.zomb_script = zombie;
    part.multiple_heat_damage = 2.0f;
    zombie.HP_now = 500.0f;

    w.gun->WhatHit(hit_on(head));
    // The part's factor of 2 times the gun's damage of 20 leaves 460 of 500.
    EXPECT_FLOAT_EQ(zombie.HP_now, 500.0f - 2.0f * 20.0f);
    EXPECT_FALSE(player().shhot);
    ASSERT_EQ(active_in(w.gun->blood_pool()), 1);
    // Blood sits exactly on the hit point, without the 0.2 lift that dust gets.
    EXPECT_TRUE(approx_equal(w.gun->blood_pool()[0]->transform().position(), struck_point));
    EXPECT_EQ(active_in(w.gun->dust_pool()), 0);
}

struct PushCase {
    int force;
    float push;
};

class RagdollPush : public HitResolution, public ::testing::WithParamInterface<PushCase> {};

TEST_P(RagdollPush, PushesAlongTheStruckBodysOwnForward) {
    w.gun->force = GetParam().force;
    GameObject& part = target("RagDoll");
    // Turned to face +X, while the shot runs along +Z.
    part.transform().set_rotation(Quaternion::euler(0.0f, 90.0f, 0.0f));
    Rigidbody& body = part.add_component<Rigidbody>();
    // With gravity off, the velocity read later comes from the push alone.
    body.use_gravity = false;
    w.gun->WhatHit(hit_on(part));
    EXPECT_FALSE(player().shhot);
    EXPECT_EQ(active_in(w.gun->blood_pool()), 1);
    w.scene.frames(2);
    // The expected push lies on +X, the body's forward after the turn. A push along the shot would
    // show up in z instead.
    EXPECT_TRUE(approx_equal(body.velocity(), Vector3{GetParam().push, 0.0f, 0.0f}, 1e-3f))
        << body.velocity().x << " " << body.velocity().z;
}

// The values fit a whole-number division by 3 that drops the remainder: 2 gives 0, 10 gives 3 and
// not 3.33, and -10 gives -3. A negative force pulls the body backwards.
INSTANTIATE_TEST_SUITE_P(Hits, RagdollPush,
                         ::testing::Values(PushCase{2, 0.0f}, PushCase{10, 3.0f}, PushCase{-10, -3.0f}));

// The Rigidbody is optional: without one there is no push, but the hit still counts and bleeds.
TEST_F(HitResolution, ARagdollPartWithoutABodyStillBleeds) {
    w.gun->WhatHit(hit_on(target("RagDoll")));
    EXPECT_EQ(active_in(w.gun->blood_pool()), 1);
    EXPECT_FALSE(player().shhot);
}

class HitIgnored : public HitResolution, public ::testing::WithParamInterface<std::string> {};

TEST_P(HitIgnored, OtherTagsChangeNothing) {
    w.gun->WhatHit(hit_on(target(GetParam())));
    EXPECT_TRUE(player().shhot);
    EXPECT_EQ(active_in(w.gun->blood_pool()), 0);
    EXPECT_EQ(active_in(w.gun->dust_pool()), 0);
    EXPECT_EQ(w.gun->next_dust_slot(), 0);
    EXPECT_EQ(w.gun->next_blood_slot(), 0);
}

// "obstacles" in lower case shows that tags are compared case-sensitively, and "Zombie" that a
// zombie's parts are known by the tag "Enemy" alone.
INSTANTIATE_TEST_SUITE_P(Hits, HitIgnored, ::testing::Values("Untagged", "Player", "Zombie", "obstacles"));

TEST_F(HitResolution, SlotsAreUsedInARingAndABusySlotDropsTheEffect) {
    GameObject& wall = target("Obstacles");
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(w.gun->next_dust_slot(), slot);
        w.gun->WhatHit(hit_on(wall));
        EXPECT_TRUE(w.gun->dust_pool()[static_cast<std::size_t>(slot)]->game_object().active_self());
    }
    EXPECT_EQ(w.gun->next_dust_slot(), 0);
    // Slot 0 is still playing: the fifth hit shows nothing and waits for it.
    RaycastHit fifth = hit_on(wall);
    // A different point from the first four hits, so that the position of slot 0 reveals whether
    // the effect was moved.
    fifth.point = Vector3{-3.0f, 1.0f, 6.0f};
    w.gun->WhatHit(fifth);
    // A refused hit must not advance the ring; otherwise the next one would skip slot 0.
    EXPECT_EQ(w.gun->next_dust_slot(), 0);
    EXPECT_FALSE(approx_equal(w.gun->dust_pool()[0]->transform().position(), fifth.point + struck_normal * 0.2f));

    // Each effect switches itself off when it has played, which frees its slot.
    w.scene.frames(40);
    EXPECT_EQ(active_in(w.gun->dust_pool()), 0);
    w.gun->WhatHit(fifth);
    EXPECT_TRUE(approx_equal(w.gun->dust_pool()[0]->transform().position(), fifth.point + struck_normal * 0.2f));
    EXPECT_EQ(w.gun->next_dust_slot(), 1);
}

TEST_F(HitResolution, EffectsFaceOutOfTheSurfaceWithAWholeDegreeRoll) {
    GameObject& wall = target("Obstacles");
    const Vector3 facing = Quaternion::look_rotation(struck_normal).euler_angles();
    // Four hits fill the four slots once, so none is refused and each effect can be read without
    // waiting.
    for (int i = 0; i < 4; ++i) {
        w.gun->WhatHit(hit_on(wall));
        const Quaternion placed = w.gun->dust_pool()[static_cast<std::size_t>(i)]->transform().rotation();
        EXPECT_TRUE(approx_equal(placed.forward(), struck_normal, 1e-4f));
        bool whole = false;
        // Tries each whole degree of roll. The tolerance is tight enough to tell: a roll half a
        // degree off changes the quaternion by about 0.004, far more than 1e-4.
        for (int roll = 0; roll < 360 && !whole; ++roll) {
            whole = approx_equal(placed, Quaternion::euler(facing.x, facing.y, static_cast<float>(roll)), 1e-4f);
        }
        EXPECT_TRUE(whole) << "effect " << i;
    }
}

}  // namespace
}  // namespace zw::testing
