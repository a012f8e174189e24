/*
 * Runs real game sessions on the shipped content, without a window, and steps their worlds by
 * hand. One suite lets the autopilot fight with each weapon until the second wave comes. Another
 * replaces the input with scripted sticks, turns the player, fires, and compares the velocity of
 * the particles with the aim. The last test checks the arena's barrels against the content they
 * were built from. Every session is started with start_round before its world is searched, and the
 * weapon suites also wait two seconds for the draw.
 */
#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "engine/effects/particle_system.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_provider.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "waves/zombie_pool_test.h"
#include "scenes/scene_layers.h"
#include "weapons/barell_expl.h"
#include "weapons/guns.h"

namespace zw::app {
namespace {

// The static makes the content load once, on the first call, and later sessions share it. EXPECT
// is used because ASSERT cannot return from a function with a value; after a failed load each call
// reports the problem and returns a null pointer.
std::shared_ptr<const GameAssets> shipped_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

// The index goes into the session set-up; the other two fields are what the player must then hold.
// The name also labels the case in test output.
struct Equipped {
    int weapon;
    const char* in_hand;
    TypeOfGun type;
};

void PrintTo(const Equipped& e, std::ostream* out) { *out << e.in_hand; }

class EveryWeapon : public ::testing::TestWithParam<Equipped> {};

// The whole game, as the headless runner plays it: the menu hands the
// weapon over, the draw clip shows it, and the autopilot clears the first
// wave with it.
TEST_P(EveryWeapon, IsDrawnAndClearsTheFirstWave) {
    SessionSetup setup;
    setup.weapon = GetParam().weapon;
    GameSession session(shipped_assets(), setup);
    ASSERT_TRUE(session.start_round());
    install_autopilot(session.world());
    session.world().run_seconds(2.0f);
    const PlayerMove* player = session.world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gun_in_hand, GetParam().in_hand);
    ASSERT_TRUE(player->now_gun_script);
    EXPECT_EQ(player->now_gun_script->type, GetParam().type);
    // Counting starts at 2 because two seconds have already been run. The loop gives up at 120
    // seconds of game time or when the session leaves the game, so a weapon that cannot clear the
    // wave fails the check below instead of running on.
    for (int second = 2; second < 120 && ZombiePoolTest::wave_count < 2 && session.in_game(); ++second) {
        session.world().run_seconds(1.0f);
    }
    EXPECT_GE(ZombiePoolTest::wave_count, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, EveryWeapon,
    ::testing::Values(Equipped{0, "Pistol", TypeOfGun::Pistol}, Equipped{1, "Automat", TypeOfGun::Automat},
                      Equipped{2, "Shotgun", TypeOfGun::Shotgun}, Equipped{3, "Uzi", TypeOfGun::Uzis},
                      Equipped{4, "Flame", TypeOfGun::Flametrow}, Equipped{5, "Minigun", TypeOfGun::Minigun},
                      Equipped{6, "RPG", TypeOfGun::RPG}));

struct FlashCase {
    Equipped weapon;
    float facing;  // the player's turn about the up axis, in degrees
};

void PrintTo(const FlashCase& c, std::ostream* out) { *out << c.weapon.in_hand << " facing " << c.facing; }

class EveryWeaponsFlash : public ::testing::TestWithParam<FlashCase> {};

// Fire points are set back to face world +Z after each ray; whatever a shot
// makes fly from the weapon in hand (flash, tracer, back blast, flame) must
// still leave the way the player aims, whichever way that is.
TEST_P(EveryWeaponsFlash, LeavesAlongTheAim) {
    SessionSetup setup;
    setup.weapon = GetParam().weapon.weapon;
    GameSession session(shipped_assets(), setup);
    ASSERT_TRUE(session.start_round());
    World& world = session.world();
    // From here the test alone decides what the sticks do, so nothing else can turn the aim.
    ScriptedInputProvider& sticks = world.system<InputSystem>()->input().use_provider<ScriptedInputProvider>();
    world.run_seconds(2.0f);
    PlayerMove* player = world.find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->now_gun_script);
    Guns& gun = *player->now_gun_script;
    ASSERT_EQ(gun.type, GetParam().weapon.type);
    ASSERT_NE(gun.transform().parent(), nullptr);
    // Effects are searched for from the laser's parent downwards, which takes in those that sit
    // beside the laser as well as those under it.
    const GameObject& held = gun.transform().parent()->game_object();  // the weapon the laser sits on

    // Turned only after the draw has finished. The touched stick and is_shhot are then both set to
    // ask for a shot.
    player->transform().set_rotation(Quaternion::euler(0.0f, GetParam().facing, 0.0f));
    sticks.press(key_right_stick_touched);
    player->is_shhot = true;
    std::vector<const ParticleSystem*> flying;
    // Allows half a second, but stops at the first frame with live particles, so their velocities
    // are read soon after they leave the weapon.
    for (int frame = 0; frame < 30 && flying.empty(); ++frame) {
        world.run_frame(1.0f / 60.0f);
        for (const ParticleSystem* effect : held.get_components_in_children<ParticleSystem>()) {
            if (effect->particle_count() > 0) flying.push_back(effect);
        }
    }
    ASSERT_FALSE(flying.empty()) << "nothing left the weapon";
    const Vector3 aim = gun.transform().forward();
    const Vector3 facing = player->transform().forward();
    // The height is dropped from the aim because the weapon may point slightly up or down while
    // the player's turn is level. A cosine of 0.95 allows about 18 degrees. Without this check, an
    // aim that had swung away together with the particles would still pass.
    ASSERT_GT(Vector3::dot(Vector3{aim.x, 0.0f, aim.z}.normalized(), facing), 0.95f) << "the aim turned away";
    for (const ParticleSystem* effect : flying) {
        for (const Particle& particle : effect->particles()) {
            EXPECT_GT(Vector3::dot(particle.velocity.normalized(), aim), 0.95f) << effect->game_object().name();
        }
    }
}

// Makes 7 x 2 = 14 cases. Neither facing is near world +Z: an effect wrongly leaving along +Z
// would score a cosine of 0 at 90 degrees and about -0.71 at -135, far below the 0.95 asked for.
std::vector<FlashCase> every_weapon_facing_two_ways() {
    const std::vector<Equipped> weapons{
        {0, "Pistol", TypeOfGun::Pistol}, {1, "Automat", TypeOfGun::Automat}, {2, "Shotgun", TypeOfGun::Shotgun},
        {3, "Uzi", TypeOfGun::Uzis},      {4, "Flame", TypeOfGun::Flametrow}, {5, "Minigun", TypeOfGun::Minigun},
        {6, "RPG", TypeOfGun::RPG}};
    std::vector<FlashCase> cases;
    for (const Equipped& weapon : weapons) {
        for (const float facing : {90.0f, -135.0f}) cases.push_back(FlashCase{weapon, facing});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(WeaponsAndFacings, EveryWeaponsFlash, ::testing::ValuesIn(every_weapon_facing_two_ways()));

TEST(ArenaBarrels, AreExplosiveAndSetEachOtherOffWithinTheirReach) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    session.world().run_frame(1.0f / 60.0f);
    const std::vector<BarellExpl*> barrels = session.world().find_objects_of_type<BarellExpl>();
    // As many armed barrels as the content lists, so none was placed without its script.
    ASSERT_EQ(barrels.size(), shipped_assets()->content.arena.barrels.size());
    for (const BarellExpl* barrel : barrels) {
        EXPECT_EQ(barrel->hits, BarellExpl::intact_hits);
        EXPECT_TRUE(barrel->game_object().compare_tag("Barrel"));
        EXPECT_EQ(barrel->game_object().layer(), scene_layers::barrels);
        EXPECT_FLOAT_EQ(barrel->radiusover, shipped_assets()->player->weapons.barrels.blast_radius);
    }
    // One blast's worth of hits is enough to set off an intact barrel, which is what lets a blast
    // carry on to its neighbours.
    barrels.front()->DoHit(BarellExpl::blast_hits);
    EXPECT_EQ(barrels.front()->hits, -1);
    EXPECT_TRUE(barrels.front()->game_object().compare_tag("Obstacles"));
}

}  // namespace
}  // namespace zw::app
