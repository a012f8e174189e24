/*
 * Follows an arena's sky from JSON text to the built world. The text goes through read_arena,
 * which gives content or a problem naming the place, and build_arena then makes a Skybox and a
 * Light from that content. One test measures the sun's direction, one builds an arena without a
 * sky, and the refused lights stop at the reader, so no world is built for them.
 */
#include "scenes/scene_sky.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/visibility/light.h"
#include "engine/visibility/skybox.h"
#include "scenes/arena_builder.h"
#include "scenes/game_content.h"

namespace zw {
namespace {

using ::testing::HasSubstr;

// The light is pasted in as raw JSON and the rest of the arena stays the same, so the cases below
// differ in their light alone.
std::string arena_with_sky(const std::string& light) {
    return std::string(R"({"ground": {"size": [20, 1, 20]}, "walls": [], "props": [], "details": [],
        "barrels": [], "spawn_points": [{"name": "s", "position": [5, 0, 5]}],
        "player": {"position": [0, 0, 0]}, "graphics": {"off_low": [], "off_medium": []},
        "sky": {"name": "Noon", "top": [0.3, 0.4, 0.6], "horizon": [0.8, 0.7, 0.6], "light": )") +
           light + "}}";
}

TEST(ArenaSky, ItsSunShinesDownAtTheAuthoredElevationAwayFromWhereItStands) {
    const GameContentLoad load = read_arena(
        arena_with_sky(R"({"color": [1, 0.9, 0.8], "intensity": 1.5, "elevation": 30, "azimuth": 90})"), "arena.json",
        GameContent{});
    ASSERT_TRUE(load.content) << load.problem;
    World world;
    build_arena(world, load.content->arena);
    const Skybox* sky = world.find_object_of_type<Skybox>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->material.name, "Noon");
    const Light* sun = world.find_object_of_type<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->intensity, 1.5f);
    // A sun 30 degrees up in the +X direction shines toward -X and down by sin 30.
    const Vector3 shines = sun->transform().forward();
    EXPECT_NEAR(shines.y, -0.5f, 1e-4f);
    // The level part of the direction is cos 30 = 0.8660. Azimuth 90 puts all of it on X, negative
    // because light travels away from the sun, which leaves nothing for Z.
    EXPECT_NEAR(shines.x, -0.8660f, 1e-3f);
    EXPECT_NEAR(shines.z, 0.0f, 1e-4f);
}

TEST(ArenaSky, AnArenaWithoutOneBuildsNoSkyAndNoLight) {
    GameContent content;
    // This content is filled in by hand without going through read_arena, and its sky is left
    // unset.
    content.arena.spawn_points.push_back({"s", Vector3{1, 0, 1}});
    World world;
    build_arena(world, content.arena);
    EXPECT_EQ(world.find_object_of_type<Skybox>(), nullptr);
    EXPECT_EQ(world.find_object_of_type<Light>(), nullptr);
}

struct BadSky {
    const char* name;
    const char* light;
    const char* problem;
};

// Lets GoogleTest print the case by name instead of by the bytes of its pointers.
void PrintTo(const BadSky& bad, std::ostream* out) { *out << bad.name; }

class ArenaSkyRefused : public ::testing::TestWithParam<BadSky> {};

TEST_P(ArenaSkyRefused, NamingThePlace) {
    const GameContentLoad load = read_arena(arena_with_sky(GetParam().light), "arena.json", GameContent{});
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// The numbers lie just outside what is accepted: 4.9 and 90.5 degrees, and 1.01 for a colour
// channel. Channels count from 0, so "/color/1" is the second. An unknown key is refused at its
// own place rather than ignored.
INSTANTIATE_TEST_SUITE_P(
    Lights, ArenaSkyRefused,
    ::testing::Values(
        BadSky{"sun_below_the_lowest_elevation", R"({"color": [1, 1, 1], "intensity": 1, "elevation": 4.9})",
               "arena.json: /sky/light/elevation"},
        BadSky{"sun_past_the_zenith", R"({"color": [1, 1, 1], "intensity": 1, "elevation": 90.5})",
               "arena.json: /sky/light/elevation"},
        BadSky{"colour_channel_above_one", R"({"color": [1, 1.01, 1], "intensity": 1})",
               "arena.json: /sky/light/color/1: a colour channel lies in 0 to 1"},
        BadSky{"no_intensity", R"({"color": [1, 1, 1]})", "arena.json: /sky/light/intensity: required field is missing"},
        BadSky{"unknown_key", R"({"color": [1, 1, 1], "intensity": 1, "height": 3})",
               "arena.json: /sky/light/height"}));

}  // namespace
}  // namespace zw
