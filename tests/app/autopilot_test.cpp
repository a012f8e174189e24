#include <unistd.h>

#include <array>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/autopilot_panels.h"
#include "engine/ui/button.h"
#include "app/game_session.h"
#include "manager/game_manager.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/trace/trace_list.h"
#include "engine/ui/touch_panel.h"
#include "player/improvments.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "scenes/scene_layers.h"
#include "support/harsh_content.h"
#include "waves/zombie_pool_test.h"
#include "weapons/guns.h"
#include "weapons/is_shoting.h"
#include "zombies/shooting_zombie.h"

namespace zw::app {
namespace {

std::shared_ptr<const GameAssets> shipped_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

TEST(AutopilotRound, ShootsTheFirstWaveDeadAndTheRoundGetsItsMoney) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    Autopilot& pilot = install_autopilot(session.world());
    const GameManager* manager = session.world().find_object_of_type<GameManager>();
    ASSERT_NE(manager, nullptr);

    // The popup pays 1.5 s after the wave is cleared; a money pickup may
    // come before that.
    for (int second = 0; second < 90 && (ZombiePoolTest::wave_count < 2 || manager->money_for_one_game < 10); ++second) {
        session.world().run_seconds(1.0f);
    }
    EXPECT_GT(pilot.shots_held_frames(), 0);
    EXPECT_GE(ZombiePoolTest::wave_count, 2);
    EXPECT_GE(manager->money_for_one_game, 10);
}

}  // namespace
}  // namespace zw::app

namespace zw::app {
namespace {

TEST(AutopilotRound, TakesAPerkAtALevelUpSoThatTheGameGoesOn) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    Autopilot& pilot = install_autopilot(session.world());
    World& world = session.world();
    // Real time bounds the loop: while the chooser is open game time stands still.
    while (pilot.perks_taken() == 0 && world.clock().real_time() < 300.0) world.run_frame(1.0f / 60.0f);
    ASSERT_EQ(pilot.perks_taken(), 1);
    const double taken_at = world.clock().time();
    world.run_seconds(3.0f);
    EXPECT_GT(world.clock().time(), taken_at + 1.0) << "the game runs again after the chooser closed";
    EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

// Stops once `done` holds or the real-time bound passes: while a panel is
// open game time stands still.
template <class Done>
bool run_until(World& world, Done done, double real_seconds = 600.0) {
    const double limit = world.clock().real_time() + real_seconds;
    while (!done() && world.clock().real_time() < limit) world.run_frame(1.0f / 60.0f);
    return done();
}

TEST(AutopilotRound, TakesThePerkItPrefersMostOfTheThreeOffered) {
    GameSession session(shipped_assets(), SessionSetup{});
    TraceList& trace = session.world().trace().listen<TraceList>();
    ASSERT_TRUE(session.start_round());
    install_autopilot(session.world());
    ASSERT_TRUE(run_until(session.world(), [&] { return trace.count("perk_taken") >= 3; }));
    const std::vector<TraceEvent> offers = trace.named("perk_offered");
    const std::vector<TraceEvent> taken = trace.named("perk_taken");
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::vector<int> shown = offers[i].fields["perks"];
        int wanted = -1;
        for (int perk : perk_preference) {
            if (std::find(shown.begin(), shown.end(), perk) != shown.end()) {
                wanted = perk;
                break;
            }
        }
        EXPECT_EQ(taken[i].fields["perk"], wanted) << "level-up " << i + 1;
    }
}

// The README's order of perks, by their numbers: health (4), damage (0),
// armour (5), fire rate (1), cooler heating (2), speed (3). Each offer sets
// two neighbours of that order side by side with a perk the autopilot wants
// less (or a number it does not know, 7).
TEST(AutopilotPanels, TakesHealthThenDamageArmourFireRateHeatingAndSpeed) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    World& world = session.world();
    PlayerMove& player = *world.find_object_of_type<PlayerMove>();
    Improvments& chooser = *player.improve.get();
    chooser.NewLevel();
    ASSERT_TRUE(run_until(world, [&] { return chooser.is_open(); }));
    PanelButtons buttons;
    buttons.gather(player);
    struct Offer {
        std::array<int, 3> shown;
        std::size_t wanted_slot;
    };
    const Offer offers[] = {
        {{0, 4, 5}, 1}, {{5, 0, 1}, 1}, {{1, 2, 5}, 2}, {{2, 1, 3}, 1}, {{3, 7, 2}, 2}, {{7, 3, 7}, 1},
    };
    for (const Offer& offer : offers) {
        for (std::size_t slot = 0; slot < 3; ++slot) chooser.clicked_perks[slot] = offer.shown[slot];
        const Button* wanted = chooser.buttons_perk[offer.wanted_slot].button->get_component<Button>();
        EXPECT_EQ(buttons.preferred_perk(), wanted)
            << "offered " << offer.shown[0] << ", " << offer.shown[1] << ", " << offer.shown[2];
    }
}

TEST(AutopilotRound, LetsAHotWeaponCoolBeforeFiringAgain) {
    GameSession session(shipped_assets(), SessionSetup{});
    ASSERT_TRUE(session.start_round());
    install_autopilot(session.world());
    World& world = session.world();
    const TouchPanel* fire = world.find_object_of_type<is_shoting>()->game_object().get_component<TouchPanel>();
    PlayerMove* player = world.find_object_of_type<PlayerMove>();
    ASSERT_TRUE(run_until(world, [&] { return fire->is_pointer_inside() && player->now_gun_script; }));
    Guns& gun = *player->now_gun_script;
    gun.temp = 0.9f * Guns::top_temperature;
    world.run_frame(1.0f / 60.0f);
    EXPECT_FALSE(fire->is_pointer_inside()) << "the zombies are still far: no reason to fire a hot weapon";
    ASSERT_TRUE(run_until(world, [&] { return fire->is_pointer_inside(); }));
    EXPECT_LE(gun.temp, 0.45f * Guns::top_temperature);
    EXPECT_FALSE(gun.peregrev);
}

// Against zombies that outrun it the careful player still dies: it takes its
// one resurrection, and at the second death gives up, doubles the round's
// money by advert and goes back to the menu.
TEST(AutopilotRound, ResurrectsOnceThenGivesUpDoublesTheMoneyAndGoesBackToTheMenu) {
    GameSession session(zw::testing::harsh_assets(), SessionSetup{});
    TraceList& trace = session.world().trace().listen<TraceList>();
    ASSERT_TRUE(session.start_round());
    Autopilot& pilot = install_autopilot(session.world());
    ASSERT_TRUE(run_until(session.world(), [&] { return !session.in_game(); }));
    EXPECT_EQ(trace.count("player_died"), 2);
    EXPECT_EQ(trace.count("player_resurrected"), 1);
    EXPECT_EQ(pilot.resurrections_asked(), 1);
    const std::vector<TraceEvent> ends = trace.named("round_ended");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].fields["doubled"]);
    EXPECT_EQ(trace.events().back().name, "scene_loaded");
    EXPECT_EQ(trace.events().back().fields["scene"], 0);
}

// Gunners alone in the first wave, coming from a far corner 38 units away
// with nothing in between.
std::filesystem::path gunners_content(int gunners) {
    const std::filesystem::path made = std::filesystem::temp_directory_path() /
                                       ("zw-gunners-" + std::to_string(gunners) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(made);
    std::filesystem::copy(default_content_folder(), made, std::filesystem::copy_options::recursive);
    testing::harsh_detail::edit_json(made / "arena.json", [](nlohmann::json& arena) {
        arena["spawn_points"] = nlohmann::json::array({{{"name", "Far corner"}, {"position", {-27, 0, -27}}}});
        arena["player"]["position"] = {-27, 0, 11};
    });
    testing::harsh_detail::edit_json(made / "waves.json", [&](nlohmann::json& waves) {
        waves["waves"][0] = {{"name", "Gunners"},
                             {"count_zombies_in_wave", gunners},
                             {"count_spawns_in_wave", 1},
                             {"types_zombies_in_wave", {{{"kind", "Shooting"}, {"count", gunners}}}}};
    });
    return made;
}

std::shared_ptr<const GameAssets> load_gunners(const std::filesystem::path& folder) {
    const GameAssetsLoad load = load_game_assets(folder);
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

// A gunner stops to shoot from up to 40 units, beyond the 35 the autopilot
// shoots at; standing still there, the two would face each other for good.
std::shared_ptr<const GameAssets> lone_gunner_assets() {
    static const testing::harsh_detail::Folder folder{gunners_content(1)};
    static const std::shared_ptr<const GameAssets> assets = load_gunners(folder.path);
    return assets;
}

std::shared_ptr<const GameAssets> two_gunners_assets() {
    static const testing::harsh_detail::Folder folder{gunners_content(2)};
    static const std::shared_ptr<const GameAssets> assets = load_gunners(folder.path);
    return assets;
}

TEST(AutopilotRound, WalksUpToAGunnerShootingFromBeyondItsReachAndClearsTheWave) {
    SessionSetup setup;
    setup.weapon = 1;
    GameSession session(lone_gunner_assets(), setup);
    TraceList& trace = session.world().trace().listen<TraceList>();
    ASSERT_TRUE(session.start_round());
    install_autopilot(session.world());
    World& world = session.world();
    run_until(world, [&] { return trace.count("wave_cleared") > 0 || world.clock().time() > 60.0; });
    EXPECT_EQ(trace.count("zombie_killed"), 1);
    EXPECT_EQ(trace.count("wave_cleared"), 1) << "the gunner still stands at " << world.clock().time() << " s";
}

// Once the way to its zombie is clear the autopilot must see it, even while
// its sight is still off the zombie: close by, a sidestep round the zombie
// turns the way to it faster than the character turns, and an answer kept
// from before the sidestep had it circling a standing gunner for good with
// the flame in hand. Here a screen stands between the two while the
// autopilot first looks, and goes as the character is turned away from the
// gunner, as far as such a sidestep leaves it behind.
TEST(AutopilotRound, SeesTheWayIsClearAgainWhileItsSightIsOffTheZombieAndBurnsIt) {
    SessionSetup setup;
    setup.weapon = 4;
    GameSession session(lone_gunner_assets(), setup);
    TraceList& trace = session.world().trace().listen<TraceList>();
    ASSERT_TRUE(session.start_round());
    World& world = session.world();
    ASSERT_TRUE(run_until(world, [&] {
        const ShootingZombie* gunner = world.find_object_of_type<ShootingZombie>();
        return gunner != nullptr && gunner->state == ZombieState::Attack;
    }));
    // Out in the open, away from the corner it shot from.
    ShootingZombie& shooter = *world.find_object_of_type<ShootingZombie>();
    const Vector3 gunner{-8.0f, 0.0f, -18.0f};
    shooter.nva->warp(gunner);
    PlayerMove& player = *world.find_object_of_type<PlayerMove>();
    player.nva->warp(gunner + Vector3{0.0f, 0.0f, 4.7f});
    player.transform().set_rotation(Quaternion::euler(0.0f, 180.0f, 0.0f));
    GameObject& screen = world.create_object("Screen");
    screen.set_layer(scene_layers::ground);  // not cover for the gunner: it keeps shooting
    screen.transform().set_position(gunner + Vector3{0.0f, 1.0f, 2.3f});
    screen.add_component<BoxCollider>(Vector3{1.2f, 2.0f, 0.2f});
    install_autopilot(world);
    world.run_seconds(0.3f);
    ASSERT_EQ(shooter.state, ZombieState::Attack) << "the gunner should stand and shoot";
    world.destroy(screen);
    player.transform().set_rotation(Quaternion::euler(0.0f, 270.0f, 0.0f));
    run_until(world, [&] { return trace.count("wave_cleared") > 0 || world.clock().time() > 90.0; });
    EXPECT_EQ(trace.count("wave_cleared"), 1) << "the gunner still stands at " << world.clock().time() << " s";
}

// Shot at from behind cover, the autopilot steps to one side or the other,
// never straight away from the zombie: here the wall at its side leaves only
// one way, and walking away took it out of its reach, back in and out again,
// with the gunner never shot. The screen stops only the autopilot's sight.
TEST(AutopilotRound, StepsToTheOpenSideOfCoverBesideAWallAndShootsTheGunner) {
    SessionSetup setup;
    setup.weapon = 1;
    GameSession session(lone_gunner_assets(), setup);
    TraceList& trace = session.world().trace().listen<TraceList>();
    ASSERT_TRUE(session.start_round());
    World& world = session.world();
    ASSERT_TRUE(run_until(world, [&] {
        const ShootingZombie* gunner = world.find_object_of_type<ShootingZombie>();
        return gunner != nullptr && gunner->state == ZombieState::Attack;
    }));
    ShootingZombie& shooter = *world.find_object_of_type<ShootingZombie>();
    shooter.nva->warp(Vector3{-28.5f, 0.0f, -20.0f});
    PlayerMove& player = *world.find_object_of_type<PlayerMove>();
    player.nva->warp(Vector3{-29.2f, 0.0f, 11.0f});  // 0.8 m from the west wall, 31 m from the gunner
    player.transform().set_rotation(Quaternion::euler(0.0f, 180.0f, 0.0f));
    GameObject& screen = world.create_object("Screen");
    screen.set_layer(scene_layers::ground);
    screen.transform().set_position(Vector3{-29.2f, 1.25f, 3.0f});
    screen.add_component<BoxCollider>(Vector3{1.5f, 2.5f, 0.2f});
    install_autopilot(world);
    run_until(world, [&] { return trace.count("wave_cleared") > 0 || world.clock().time() > 90.0; });
    EXPECT_EQ(trace.count("wave_cleared"), 1) << "the gunner still stands at " << world.clock().time() << " s";
}

// Hemmed in, the weapon held at the body's side swings round with the body,
// and the sight could not settle on any zombie pressed so near: it is fired
// at whichever one it crosses. Here the autopilot turns toward a gunner at
// its left elbow when another steps in front of its muzzle.
TEST(AutopilotRound, HemmedInItFiresAtTheZombieItsSightCrossesWhileItTurnsToAnother) {
    SessionSetup setup;
    setup.weapon = 1;
    GameSession session(two_gunners_assets(), setup);
    ASSERT_TRUE(session.start_round());
    World& world = session.world();
    ASSERT_TRUE(run_until(world, [&] { return world.find_objects_of_type<ShootingZombie>().size() == 2; }));
    const std::vector<ShootingZombie*> gunners = world.find_objects_of_type<ShootingZombie>();
    PlayerMove& player = *world.find_object_of_type<PlayerMove>();
    const Vector3 at = player.transform().position();
    player.transform().set_rotation(Quaternion::identity());
    gunners[0]->nva->warp(at + Vector3{-0.95f, 0.0f, 0.0f});
    install_autopilot(world);
    world.run_seconds(0.1f);
    const Transform& gun = player.now_gun_script->transform();
    const Vector3 ahead = Vector3{gun.forward().x, 0.0f, gun.forward().z}.normalized();
    gunners[1]->nva->warp(gun.position() + ahead * 1.2f);
    const TouchPanel* fire = world.find_object_of_type<is_shoting>()->game_object().get_component<TouchPanel>();
    bool fired = false;
    for (int frame = 0; frame < 5 && !fired; ++frame) {
        world.run_frame(1.0f / 60.0f);
        fired = fire->is_pointer_inside();
    }
    EXPECT_TRUE(fired) << "no shot at the gunner in front of the muzzle";
}

// The way is judged along both shoulders, not only the middle: walking off
// from a gunner along the side of a crate, 0.13 m clear of it, the middle of
// the body passed and its shoulder did not, and the autopilot stood pressed
// into the crate's corner (with three gunners behind the crate, for good).
TEST(AutopilotRound, KeepsItsShouldersClearOfACratesCornerWhenItWalksOff) {
    SessionSetup setup;
    setup.weapon = 1;
    GameSession session(lone_gunner_assets(), setup);
    ASSERT_TRUE(session.start_round());
    World& world = session.world();
    ASSERT_TRUE(run_until(world, [&] { return world.find_object_of_type<ShootingZombie>() != nullptr; }));
    // "Crate stack 1" spans x -13.25 to -10.75 and z 6.75 to 9.25.
    world.find_object_of_type<ShootingZombie>()->nva->warp(Vector3{-13.38f, 0.0f, 13.8f});
    PlayerMove& player = *world.find_object_of_type<PlayerMove>();
    const Vector3 start{-13.38f, 0.0f, 9.8f};
    player.nva->warp(start);
    install_autopilot(world);
    world.run_seconds(2.0f);
    EXPECT_GT(Vector3::distance(player.transform().position(), start), 1.0f) << "pressed into the crate's corner";
}

// The careful player's main figure, on a few seeds: with the rifle most
// rounds get past wave 6 (the README's lab table has it over many more).
TEST(AutopilotRound, WithTheRifleMostSeededRoundsGetPastWave6) {
    int past_wave_6 = 0;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SessionSetup setup;
        setup.seed = seed;
        setup.weapon = 1;
        GameSession session(shipped_assets(), setup);
        TraceList& trace = session.world().trace().listen<TraceList>();
        ASSERT_TRUE(session.start_round());
        install_autopilot(session.world());
        World& world = session.world();
        run_until(world, [&] {
            return ZombiePoolTest::wave_count >= 7 || !session.in_game() || world.clock().time() > 900.0;
        });
        past_wave_6 += trace.count("wave_cleared") >= 6 ? 1 : 0;
    }
    EXPECT_GE(past_wave_6, 2);
}

}  // namespace
}  // namespace zw::app
