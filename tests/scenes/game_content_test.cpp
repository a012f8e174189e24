#include "scenes/game_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zw {
namespace {

using ::testing::HasSubstr;

TEST(GameContent, TheShippedContentLoads) {
    const GameContentLoad load = load_game_content(default_content_folder());
    ASSERT_TRUE(load.content) << load.problem;
    const GameContent& content = *load.content;
    EXPECT_GE(content.waves.size(), 8u);
    EXPECT_GE(content.arena.spawn_points.size(), 8u);
    EXPECT_EQ(content.waves[0].count_spawns_in_wave, 2);
    ASSERT_NE(content.kind(ZombieType::Walking), nullptr);
    EXPECT_FALSE(content.kind(ZombieType::Walking)->looks.empty());
}

GameContent with_walkers() {
    GameContentLoad load = read_zombie_kinds(
        R"({"kinds": [{"kind": "Walking", "HP_standart": 100, "speed": 1.5,
            "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"]}]})",
        "zombies.json", {});
    return std::move(*load.content);
}

struct BadWaveTable {
    const char* name;
    const char* text;
    const char* problem;
};

void PrintTo(const BadWaveTable& bad, std::ostream* out) { *out << bad.name; }

class WaveTableRefused : public ::testing::TestWithParam<BadWaveTable> {};

TEST_P(WaveTableRefused, NamingTheFileThePointerAndWhatIsWrong) {
    const GameContentLoad load = read_wave_table(GetParam().text, "waves.json", with_walkers());
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WaveTableRefused,
    ::testing::Values(
        BadWaveTable{"not_json", R"({"waves": [)", "waves.json: /: not valid JSON"},
        BadWaveTable{"empty", R"({"waves": []})", "waves.json: /waves: the table needs at least one wave"},
        BadWaveTable{"counts_below_batches",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 3,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": 2}]}]})",
                     "waves.json: /waves/0: this wave would spawn no zombie"},
        BadWaveTable{"no_batches",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 0,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": 2}]}]})",
                     "waves.json: /waves/0: this wave would spawn no zombie"},
        BadWaveTable{"unknown_kind",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 1,
                        "types_zombies_in_wave": [{"kind": "Flying", "count": 2}]}]})",
                     "waves.json: /waves/0/types_zombies_in_wave/0/kind: unknown zombie kind \"Flying\""},
        BadWaveTable{"kind_without_tuning",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 1,
                        "types_zombies_in_wave": [{"kind": "Running", "count": 2}]}]})",
                     "/waves/0/types_zombies_in_wave/0/kind: the zombie kinds define no \"Running\""},
        BadWaveTable{"negative_count",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 1,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": -2}]}]})",
                     "/waves/0/types_zombies_in_wave/0/count: must not be negative"},
        BadWaveTable{"missing_field",
                     R"({"waves": [{"name": "w", "count_spawns_in_wave": 1, "types_zombies_in_wave": []}]})",
                     "/waves/0/count_zombies_in_wave: required field is missing"},
        BadWaveTable{"misspelt_field",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 1,
                        "types_zombies": []}]})",
                     "/waves/0/types_zombies: unknown field"}));

TEST(WaveTable, AWaveWithOneSpawningEntryIsAccepted) {
    // The entry of 1 spawns nothing, but the other keeps the wave finite.
    const GameContentLoad load = read_wave_table(
        R"({"waves": [{"name": "w", "count_zombies_in_wave": 4, "count_spawns_in_wave": 2,
            "types_zombies_in_wave": [{"kind": "Walking", "count": 1}, {"kind": "Walking", "count": 3}]}]})",
        "waves.json", with_walkers());
    ASSERT_TRUE(load.content) << load.problem;
    EXPECT_EQ(load.content->waves[0].entries.size(), 2u);
}

struct BadArena {
    const char* name;
    const char* replace;  // the spawn points and graphics part of the file
    const char* problem;
};

void PrintTo(const BadArena& bad, std::ostream* out) { *out << bad.name; }

class ArenaRefused : public ::testing::TestWithParam<BadArena> {};

TEST_P(ArenaRefused, NamingThePlace) {
    const std::string text = std::string(R"({"ground": {"size": [10, 1, 10]}, "walls": [],
        "props": [{"name": "Crate", "center": [0, 1, 0], "size": [1, 1, 1]}], "details": [], "barrels": [],
        "player": {"position": [0, 0, 0]}, )") + GetParam().replace + "}";
    const GameContentLoad load = read_arena(text, "arena.json", with_walkers());
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Arenas, ArenaRefused,
    ::testing::Values(
        BadArena{"no_spawn_points", R"("spawn_points": [], "graphics": {"off_low": [], "off_medium": []})",
                 "arena.json: /spawn_points: the arena needs at least one spawn point"},
        BadArena{"short_vector",
                 R"("spawn_points": [{"name": "s", "position": [1, 2]}], "graphics": {"off_low": [], "off_medium": []})",
                 "arena.json: /spawn_points/0/position: expected an array of 3 numbers"},
        BadArena{"unknown_graphics_object",
                 R"("spawn_points": [{"name": "s", "position": [1, 0, 2]}],
                    "graphics": {"off_low": ["Crate", "Tree"], "off_medium": []})",
                 "arena.json: /graphics/off_low/1: no wall, prop or detail is named \"Tree\""}));

TEST(ZombieKinds, AKindWithoutLooksIsRefused) {
    const GameContentLoad load = read_zombie_kinds(
        R"({"kinds": [{"kind": "Walking", "HP_standart": 100, "speed": 1.5, "looks": [], "animators": ["z.json"]}]})",
        "zombies.json", {});
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr("zombies.json: /kinds/0/looks: a kind needs at least one look"));
}

TEST(ZombieKinds, AKindOutsideTheSixIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("Flying")", "zombies.json: /kinds/0/kind: unknown zombie kind \"Flying\""},
        {"9", "zombies.json: /kinds/0/kind: expected"},
    };
    for (const auto& [kind, problem] : cases) {
        const GameContentLoad load = read_zombie_kinds(std::string(R"({"kinds": [{"kind": )") + kind +
                                                           R"(, "HP_standart": 100, "speed": 1.5,
            "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"]}]})",
                                                       "zombies.json", {});
        EXPECT_FALSE(load.content) << kind;
        EXPECT_THAT(load.problem, HasSubstr(problem));
    }
}

}  // namespace
}  // namespace zw
