/*
 * Wears explosive barrels down through DoHit and checks what the blast does to the barrel, its
 * neighbours, a walker and the player. place_barrel builds and arms one barrel, and exploded reads
 * its end state. The blast fixture adds a walker and measures damage as the drop in its health, so
 * one number shows both how hard and how often it was struck. The closing test goes through a real
 * gun instead of calling DoHit. Wave count and sound switch are statics that outlive a test, so
 * the code that changes them puts them back.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/capsule_collider.h"
#include "scenes/scene_layers.h"
#include "scenes/weapon_builder.h"
#include "weapons/barell_expl.h"
#include "weapons/gun_test_world.h"
#include "zombies/zombie_world.h"

namespace zw::testing {
namespace {

constexpr BarrelTuning tuning{4.0f, 15};

// The tag, layer and collider are in place before arm_barrels runs, and that call must leave a
// BarellExpl on the object, because its component pointer is dereferenced unchecked. The world
// owns the barrel, so the reference is good only while that world lives.
BarellExpl& place_barrel(World& world, Vector3 position) {
    GameObject& barrel = world.create_object("Barrel");
    barrel.set_tag("Barrel");
    barrel.set_layer(scene_layers::barrels);
    barrel.transform().set_position(position);
    barrel.add_component<CapsuleCollider>(0.45f, 1.2f);
    arm_barrels(world, {&barrel}, tuning);
    return *barrel.get_component<BarellExpl>();
}

// All three signs must agree. The spent state is -1, not 0, so a count that merely reached zero
// does not pass.
bool exploded(const BarellExpl& barrel) {
    return barrel.hits == -1 && barrel.game_object().compare_tag("Obstacles") && barrel.fire->is_playing();
}

struct Wear {
    const char* what;
    std::vector<int> hits;  // the last one sets the barrel off
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Wear;
// without it failures would show raw bytes.
void PrintTo(const Wear& wear, std::ostream* out) { *out << wear.what; }

class BarrelWear : public ::testing::TestWithParam<Wear> {
protected:
    ZombieWorld z;
};

TEST_P(BarrelWear, ExplodesOnTheHitThatBringsItToZeroAndNeverAgain) {
    BarellExpl& barrel = place_barrel(z.world, Vector3{3.0f, 0.6f, 3.0f});
    z.world.run_frame(frame);
    const std::vector<int>& hits = GetParam().hits;
    // Runs all hits but the last. A barrel starts at 5, so {1, 1, 1, 2} leaves 4, 3 and 2 here,
    // and the final 2 sets it off; {2, 2, 2} leaves 3 and 1, and its last hit overshoots zero.
    // Each list needs at least one hit, since back() is read afterwards.
    for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
        barrel.DoHit(hits[i]);
        EXPECT_TRUE(barrel.game_object().compare_tag("Barrel")) << "after hit " << i;
        EXPECT_GT(barrel.hits, 0);
    }
    barrel.DoHit(hits.back());
    EXPECT_TRUE(exploded(barrel));
    EXPECT_TRUE(barrel.expl_ps->is_playing());
    // A spent barrel must ignore this hit: subtracting again would give -6.
    barrel.DoHit(5);
    EXPECT_EQ(barrel.hits, -1);
}

INSTANTIATE_TEST_SUITE_P(Hits, BarrelWear,
                         ::testing::Values(Wear{"five shot rays or flame touches", {1, 1, 1, 1, 1}},
                                           Wear{"three zombie bullets", {2, 2, 2}}, Wear{"one blast", {5}},
                                           Wear{"a bullet after rays", {1, 1, 1, 2}}));

// A walker 2 m from a barrel, with health enough to count every hit box.
class BarrelBlast : public ::testing::Test {
protected:
    void SetUp() override {
        zombie = &z.clone_alone(Vector3{5.0f, 0.0f, 5.0f});
        // Large enough that even three blasts leave the walker alive, yet floats near a million
        // are still 0.0625 apart, so a loss of 1050 is held exactly.
        zombie->HP_now = 1.0e6f;
        ZombiePoolTest::wave_count = 3;
        barrel = &place_barrel(z.world, Vector3{3.0f, 0.6f, 5.0f});
        z.world.run_frame(frame);
    }
    void TearDown() override { ZombiePoolTest::wave_count = 0; }

    float damage_taken() const { return 1.0e6f - zombie->HP_now; }
    // The walker's head, body and legs count twice, once and half.
    static constexpr float part_factors = 2.0f + 1.0f + 0.5f;

    ZombieWorld z;
    Zombies* zombie = nullptr;
    BarellExpl* barrel = nullptr;
};

TEST_F(BarrelBlast, DealsAHundredTimesTheWaveToEveryBodyPartInReach) {
    barrel->DoHit(5);
    // Wave 3 gives 300 a part, and the factors add up to 3.5, so one blast costs 1050.
    EXPECT_FLOAT_EQ(damage_taken(), 300.0f * part_factors);
}

TEST_F(BarrelBlast, CoverStopsTheBlast) {
    GameObject& wall = z.world.create_object("Wall");
    wall.set_tag("Obstacles");
    // Halfway between the barrel at x 3 and the walker at x 5. Being 3 high and centred at 1, the
    // wall spans -0.5 to 2.5 and leaves no gap under or over it.
    wall.transform().set_position(Vector3{4.0f, 1.0f, 5.0f});
    wall.add_component<BoxCollider>(Vector3{0.2f, 3.0f, 3.0f});
    z.world.run_frame(frame);
    barrel->DoHit(5);
    EXPECT_FLOAT_EQ(damage_taken(), 0.0f);
    EXPECT_TRUE(exploded(*barrel));
}

TEST_F(BarrelBlast, NeverHurtsThePlayer) {
    // Opens the layer filter and widens the reach, so that unchanged health must come from the
    // blast passing over the player, not from a mask or a distance that left him out.
    barrel->layer_overlap = all_layers;
    barrel->radiusover = 6.0f;
    const float health = z.player->HP_current;
    barrel->DoHit(5);
    EXPECT_FLOAT_EQ(z.player->HP_current, health);
    EXPECT_FLOAT_EQ(damage_taken(), 300.0f * part_factors);
}

TEST_F(BarrelBlast, TwoBarrelsInReachGoOffTogetherWithinTheOneHit) {
    BarellExpl& second = place_barrel(z.world, Vector3{3.0f, 0.6f, 8.0f});
    z.world.run_frame(frame);
    // No frame runs between this hit and the checks, so the second barrel, 3 m away, has to go off
    // inside this call.
    barrel->DoHit(5);
    EXPECT_TRUE(exploded(*barrel));
    EXPECT_TRUE(exploded(second));
    EXPECT_FLOAT_EQ(damage_taken(), 2.0f * 300.0f * part_factors);
}

// Three barrels all within each other's reach: each goes off exactly once.
TEST_F(BarrelBlast, AChainEndsWithEveryBarrelExplodedOnce) {
    BarellExpl& second = place_barrel(z.world, Vector3{3.0f, 0.6f, 7.0f});
    BarellExpl& third = place_barrel(z.world, Vector3{4.5f, 0.6f, 6.5f});
    z.world.run_frame(frame);
    // Leaves the first barrel at 4, so it can go off only through the chain that the second one
    // starts. Exact damage of 3 x 1050 = 3150 then rules out a barrel exploding twice.
    barrel->DoHit(1);
    second.DoHit(5);
    EXPECT_TRUE(exploded(*barrel));
    EXPECT_TRUE(exploded(second));
    EXPECT_TRUE(exploded(third));
    EXPECT_FLOAT_EQ(damage_taken(), 3.0f * 300.0f * part_factors);
}

TEST_F(BarrelBlast, TheBangSoundsOnlyWithTheGamesSoundOn) {
    AudioSource* bang = barrel->game_object().get_component<AudioSource>();
    ASSERT_NE(bang, nullptr);
    GameManager::audio_in_game = false;
    barrel->DoHit(5);
    EXPECT_FALSE(bang->is_playing());
    GameManager::audio_in_game = true;
    // The first barrel is spent, so the sound needs a fresh one. It stands about 17 m from the
    // first.
    BarellExpl& second = place_barrel(z.world, Vector3{-8.0f, 0.6f, -8.0f});
    z.world.run_frame(frame);
    second.DoHit(5);
    EXPECT_TRUE(second.game_object().get_component<AudioSource>()->is_playing());
}

// Shot rays wear a barrel down one hit each, and the dust shows first.
TEST(BarrelShot, FiveRaysExplodeABarrel) {
    GunWorld w;
    w.gun->max_razbros = 0.0f;
    BarellExpl& barrel = place_barrel(w.scene.world, Vector3{0.0f, 1.4f, 5.0f});
    w.start();
    w.aim_and_fire();
    while (w.gun->shots < 4) w.scene.frames();
    // The shot count rises before the hit is taken off the barrel, so a few more frames are run
    // before reading it.
    w.scene.frames(2);
    EXPECT_EQ(barrel.hits, 1);
    EXPECT_TRUE(barrel.game_object().compare_tag("Barrel"));
    while (w.gun->shots < 5) w.scene.frames();
    w.scene.frames(2);
    EXPECT_TRUE(exploded(barrel));
    // Stops the test here if too few rays were recorded, because the loop below indexes the first
    // five.
    ASSERT_GE(w.gun->hits.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(&w.gun->hits[i].collider->game_object(), &barrel.game_object());
}

}  // namespace
}  // namespace zw::testing
