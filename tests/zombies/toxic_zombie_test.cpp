// The toxic zombie: its cooldown, its range and sight, the spit's launch and
// what the spit does to the player.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/scene_layers.h"
#include "zombie_world.h"
#include "zombies/toxic_harch.h"
#include "zombies/toxic_zombie.h"

namespace zw::testing {
namespace {

class ToxicZombieTest : public ::testing::Test {
protected:
    explicit ToxicZombieTest(std::uint64_t seed = 11) : scene(ZombieType::Toxic, seed) {}

    // A spitter `distance` ahead, facing the player, standing still so that
    // it keeps its distance.
    ToxicZombie& spitter_at(float distance) {
        Zombies& zombie = scene.clone_alone(Vector3{0.0f, 0.0f, distance});
        // The player stands at the origin and the spitter on the positive z axis, so a half turn
        // about y points it back at the player.
        zombie.transform().set_rotation(Quaternion::euler(0.0f, 180.0f, 0.0f));
        zombie.nva->speed = 0.0f;
        // A cast to a reference throws std::bad_cast when the clone is of another type, so a wrong
        // prefab ends the test here.
        return dynamic_cast<ToxicZombie&>(zombie);
    }

    // The longest cooldown a life may draw is 20 seconds.
    void wait_for_cooldown(ToxicZombie& zombie) {
        ASSERT_TRUE(scene.run_until([&] { return zombie.spit_is_ready(); }, 20.1f));
    }

    // Returns null while no spit is in the world, which is how the tests recognise both "not yet
    // launched" and "already gone". Ask again after running frames instead of keeping the pointer,
    // since the spit vanishes on impact.
    ToxicHarch* spit() const {
        const std::vector<ToxicHarch*> found = scene.world.find_objects_of_type<ToxicHarch>();
        return found.empty() ? nullptr : found.front();
    }

    // The re-aim the spawner fires twice a second, for as long as `seconds`.
    // Returns the time of the first spit, or a negative number.
    float reaim_until_spit(ToxicZombie& zombie, float seconds) {
        float since_reaim = 0.0f;
        for (float t = 0.0f; t < seconds; t += frame) {
            // Checked before the frame runs, so t is the time simulated so far. A spit that
            // already existed at the call would give 0, which the caller's ASSERT_GT rejects.
            if (spit() != nullptr) return t;
            since_reaim += frame;
            if (since_reaim >= 0.5f) {
                // Starting again from zero drops the overshoot, so the interval is half a second
                // rounded up to whole frames.
                since_reaim = 0.0f;
                zombie.SetDestionation();
            }
            scene.world.run_frame(frame);
        }
        return -1.0f;
    }

    ZombieWorld scene;
};

TEST_F(ToxicZombieTest, AlreadySpittingItKeepsSpittingWhenItEntersThePlayersRange) {
    ToxicZombie& zombie = spitter_at(5.0f);
    // The state is set by hand, with no clip started, so that only the reaction to the range flag
    // is tested: the agent must halt, but the state must not turn into Attack.
    zombie.state = ZombieState::ToxicHarch;
    zombie.IN_PLAYER_ATTACK_COLLIDER(true);
    EXPECT_EQ(zombie.state, ZombieState::ToxicHarch);
    EXPECT_TRUE(zombie.nva->is_stopped());
}

class ToxicCooldown : public ToxicZombieTest, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    // GetParam can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    ToxicCooldown() : ToxicZombieTest(GetParam()) {}
};

TEST_P(ToxicCooldown, NoSpitInTheFirstEightSecondsThenOneAfterItsCooldown) {
    ToxicZombie& zombie = spitter_at(10.0f);
    EXPECT_GE(zombie.random_KD_toxic_harch, 8.0f);
    EXPECT_LE(zombie.random_KD_toxic_harch, 20.0f);
    const float first = reaim_until_spit(zombie, 23.0f);
    ASSERT_GT(first, 0.0f);
    EXPECT_GE(first, zombie.random_KD_toxic_harch);
    EXPECT_GE(first, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ToxicCooldown, ::testing::Values(1u, 2u, 3u, 4u));

// Each life draws its cooldown anew from 8 to 20 seconds: over many lives the
// draws stay inside and come close to both ends, so neither end can move.
TEST_F(ToxicZombieTest, EachLifeDrawsItsCooldownFromEightToTwentySeconds) {
    ToxicZombie& zombie = spitter_at(10.0f);
    float lowest = zombie.random_KD_toxic_harch;
    float highest = lowest;
    for (int life = 0; life < 300; ++life) {
        zombie.game_object().set_active(false);
        zombie.game_object().set_active(true);
        lowest = std::min(lowest, zombie.random_KD_toxic_harch);
        highest = std::max(highest, zombie.random_KD_toxic_harch);
    }
    EXPECT_GE(lowest, 8.0f);
    EXPECT_LT(lowest, 8.5f);
    EXPECT_LE(highest, 20.0f);
    EXPECT_GT(highest, 19.5f);
}

struct SpitRangeCase {
    const char* name;
    float distance;
    bool spits;
};

// GoogleTest finds this overload by argument type and prints the row's name in failures instead of
// its bytes.
void PrintTo(const SpitRangeCase& c, std::ostream* out) { *out << c.name; }

class ToxicRange : public ToxicZombieTest, public ::testing::WithParamInterface<SpitRangeCase> {};

TEST_P(ToxicRange, SpitsWithinTwentyUnits) {
    ToxicZombie& zombie = spitter_at(10.0f);
    wait_for_cooldown(zombie);
    // Moved only after the wait and followed by the re-aim with no frame between, so nothing can
    // shift the spitter off the distance under test. The limit is inclusive: 20.0 spits, 20.01
    // walks.
    zombie.transform().set_position(Vector3{0.0f, 0.0f, GetParam().distance});
    zombie.SetDestionation();
    if (GetParam().spits) {
        EXPECT_EQ(zombie.state, ZombieState::ToxicHarch);
    } else {
        EXPECT_EQ(zombie.state, ZombieState::Move);
        EXPECT_TRUE(zombie.anim->get_bool("Walk"));
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, ToxicRange,
                         ::testing::Values(SpitRangeCase{"exactly_twenty", 20.0f, true},
                                           SpitRangeCase{"just_beyond", 20.01f, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ToxicZombieTest, AWallOfTheBlockingLayersKeepsItWalking) {
    ToxicZombie& zombie = spitter_at(10.0f);
    GameObject& wall = scene.world.create_object("Wall");
    // Halfway between the spitter at z = 10 and the player at the origin, so the line of sight has
    // to cross it. No layer is set, so the test relies on a new object's layer being one that
    // blocks sight.
    wall.transform().set_position(Vector3{0.0f, 1.0f, 5.0f});
    wall.add_component<BoxCollider>(Vector3{6.0f, 4.0f, 0.5f});
    wait_for_cooldown(zombie);
    zombie.SetDestionation();
    EXPECT_EQ(zombie.state, ZombieState::Move);
}

TEST_F(ToxicZombieTest, TheSpitLeavesAtDistancePlusSixPitchedTenDegreesUp) {
    ToxicZombie& zombie = spitter_at(10.0f);
    wait_for_cooldown(zombie);
    zombie.SetDestionation();
    ASSERT_TRUE(scene.run_until([&] { return spit() != nullptr; }, 2.0f));
    EXPECT_FALSE(zombie.spit_is_ready());  // the cooldown runs again from the spit
    ToxicHarch& harch = *spit();
    // The launch speed is the distance plus six: 10 + 6 = 16.
    EXPECT_NEAR(harch.speed, 16.0f, 0.01f);
    EXPECT_FLOAT_EQ(harch.damage, 10.0f);
    const Vector3 euler = harch.transform().rotation().euler_angles();
    const Vector3 mouth = zombie.harch_start_point->rotation().euler_angles();
    // Ten degrees up is a pitch of -10, which the Euler angles report as 360 - 10 = 350. The yaw
    // is the mouth's own.
    EXPECT_NEAR(euler.x, 350.0f, 0.01f);
    EXPECT_NEAR(euler.y, mouth.y, 0.01f);
}

TEST_F(ToxicZombieTest, ASpitThatReachesThePlayerHurtsForTenAndSlows) {
    ToxicZombie& zombie = spitter_at(8.0f);
    wait_for_cooldown(zombie);
    const float health = scene.player->HP_current;
    zombie.SetDestionation();
    ASSERT_TRUE(scene.run_until([&] { return spit() != nullptr; }, 2.0f));
    // The launch has to be awaited first: before it there is no spit either, and this wait would
    // succeed at once.
    ASSERT_TRUE(scene.run_until([&] { return spit() == nullptr; }, 2.0f));
    EXPECT_FLOAT_EQ(scene.player->HP_current, health - 10.0f);
    EXPECT_EQ(scene.player->count_decleration, 1);
    EXPECT_FLOAT_EQ(scene.player->speed_character, 0.6f * scene.player->start_speed_character);
}

TEST_F(ToxicZombieTest, ASpitThatMeetsAnythingElseVanishesWithoutEffect) {
    ToxicZombie& zombie = spitter_at(8.0f);
    GameObject& wall = scene.world.create_object("Wall");
    wall.set_layer(scene_layers::zombies);  // not cover: the sight test passes, the spit still stops
    wall.transform().set_position(Vector3{0.0f, 1.0f, 4.0f});
    wall.add_component<BoxCollider>(Vector3{6.0f, 4.0f, 0.5f});
    wait_for_cooldown(zombie);
    zombie.SetDestionation();
    ASSERT_EQ(zombie.state, ZombieState::ToxicHarch);
    // Turned into an obstacle only once the spitter has committed itself. The sight test belongs
    // to the re-aim above, so changing the layer earlier would leave it walking and no spit would
    // appear.
    wall.set_layer(scene_layers::obstacles);
    ASSERT_TRUE(scene.run_until([&] { return spit() != nullptr; }, 2.0f));
    ASSERT_TRUE(scene.run_until([&] { return spit() == nullptr; }, 2.0f));
    EXPECT_EQ(scene.player->count_decleration, 0);
    EXPECT_FLOAT_EQ(scene.player->HP_current, 100000.0f);
}

TEST_F(ToxicZombieTest, AtTheEndOfTheSpitItChasesAgainOrBitesWhenThePlayerCameClose) {
    ToxicZombie& zombie = spitter_at(10.0f);
    wait_for_cooldown(zombie);
    zombie.SetDestionation();
    ASSERT_TRUE(scene.run_until([&] { return zombie.anim->is_in_state(0, "Spit"); }, 1.0f));
    // Entering the clip is awaited before leaving it, since "not in Spit" also holds before the
    // clip starts. The spitter has speed 0 and stays 10 units away, so the chase is the outcome
    // expected here.
    ASSERT_TRUE(scene.run_until([&] { return !zombie.anim->is_in_state(0, "Spit"); }, 3.0f));
    EXPECT_EQ(zombie.state, ZombieState::Move);
    EXPECT_FALSE(zombie.nva->is_stopped());
    EXPECT_TRUE(zombie.anim->get_bool("Walk"));
}

// A fresh clone joins the re-aim event twice and leaves it once when it
// reaches the player, so a re-aim still finds it while it bites. With the
// spit ready, that re-aim turns the bite into a spit, and the spit's clip
// cuts off the bite's clip before its end is reported. The spitter must go
// on biting afterwards, and chase again once the player steps away.
TEST_F(ToxicZombieTest, ASpitThatCutsOffABiteLeavesItBitingAndThenChasingAgain) {
    Zombies& zombie = scene.clone_alone(Vector3{0.0f, 0.0f, 1.0f});
    ToxicZombie& spitter = dynamic_cast<ToxicZombie&>(zombie);
    auto biting = [&] { return zombie.anim->is_in_state(0, "Attack1") || zombie.anim->is_in_state(0, "Attack2"); };
    ASSERT_TRUE(scene.run_until([&] { return spitter.spit_is_ready() && biting(); },
                                23.0f));
    ASSERT_EQ(zombie.state, ZombieState::Attack);
    ZombiePoolTest::Set().fire();
    ASSERT_EQ(zombie.state, ZombieState::ToxicHarch);
    ASSERT_TRUE(scene.run_until([&] { return zombie.anim->is_in_state(0, "Spit"); }, 1.0f));
    ASSERT_TRUE(scene.run_until([&] { return !zombie.anim->is_in_state(0, "Spit"); }, 3.0f));
    const float health = scene.player->HP_current;
    EXPECT_TRUE(scene.run_until([&] { return scene.player->HP_current <= health - Zombies::melee_damage; }, 3.0f))
        << "no bite after the spit";
    scene.player->transform().set_position(Vector3{0.0f, 0.0f, -10.0f});
    EXPECT_TRUE(scene.run_until([&] { return zombie.state == ZombieState::Move && !zombie.nva->is_stopped(); }, 3.0f))
        << "the spitter stands where the player left it";
}

}  // namespace
}  // namespace zw::testing
