/*
 * Checks the readers of game content: the shipped folder has to load, and small JSON texts have to
 * be accepted or refused with the right message. A load holds content on success and a problem
 * text on refusal, so tests look at content first and print the problem if it is missing. Waves
 * and arenas are read on top of content that already has zombie kinds, which with_walkers
 * supplies; the kinds themselves are read on top of empty content. Refusals sit mostly in
 * parameter tables and are matched by substring, so a row may give just the telling part of a
 * message.
 */
#include "scenes/game_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace zw {
namespace {

using ::testing::HasSubstr;

TEST(GameContent, TheShippedContentLoads) {
    const GameContentLoad load = load_game_content(default_content_folder());
    // An assert rather than an expect, because content is dereferenced on the next line.
    ASSERT_TRUE(load.content) << load.problem;
    const GameContent& content = *load.content;
    EXPECT_GE(content.waves.size(), 6u);
    EXPECT_GE(content.arena.spawn_points.size(), 8u);
    EXPECT_EQ(content.waves[0].count_spawns_in_wave, 2);
    ASSERT_NE(content.kind(ZombieType::Walking), nullptr);
    EXPECT_FALSE(content.kind(ZombieType::Walking)->looks.empty());
}

TEST(GameContent, TheShippedWavesBringInEveryKindAndGrow) {
    const GameContentLoad load = load_game_content(default_content_folder());
    ASSERT_TRUE(load.content) << load.problem;
    std::set<ZombieType> met;
    int last_total = 0;
    for (const AuthoredWave& wave : load.content->waves) {
        // Totals may stay level from one wave to the next but may not fall.
        EXPECT_GE(wave.count_zombies_in_wave, last_total) << wave.name;
        last_total = wave.count_zombies_in_wave;
        int spawned = 0;
        for (const AuthoredWaveEntry& entry : wave.entries) {
            // Integer division drops what does not share out evenly over the batches: 7 zombies in
            // 2 batches come as 3 + 3, so 6 appear. The shipped counts must therefore divide
            // evenly for the sum to reach the wave's total. Dividing is possible because the
            // reader refuses a wave with zero batches.
            spawned += entry.count / wave.count_spawns_in_wave * wave.count_spawns_in_wave;
            // An entry smaller than the number of batches gives 0 per batch, so its kind is never
            // met through it.
            if (entry.count >= wave.count_spawns_in_wave) met.insert(entry.kind);
        }
        EXPECT_EQ(spawned, wave.count_zombies_in_wave) << wave.name << ": the bar would not fill";
    }
    // The set keeps a kind once however many waves use it, so its size equals the number of kinds
    // when none is left out.
    EXPECT_EQ(met.size(), static_cast<std::size_t>(zombie_type_count));
}

// Builds the smallest usable content through the real reader, with Walking as its one kind. Other
// tests rely on that: Running is a valid name but has no tuning here. The text must stay
// acceptable to read_zombie_kinds, since the result is dereferenced directly. The load is not
// const so that its content can be moved out.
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
    // A part of the expected message. Some rows leave out the file name and begin at the JSON
    // pointer.
    const char* problem;
};

// GoogleTest finds this overload through the parameter's namespace, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadWaveTable& bad, std::ostream* out) { *out << bad.name; }

class WaveTableRefused : public ::testing::TestWithParam<BadWaveTable> {};

TEST_P(WaveTableRefused, NamingTheFileThePointerAndWhatIsWrong) {
    // Every case gets newly built kinds, so no case can affect another.
    const GameContentLoad load = read_wave_table(GetParam().text, "waves.json", with_walkers());
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// A wave is refused as empty when every entry gives 0 per batch: 2 zombies over 3 batches is 2 / 3
// = 0. Zero batches lies within the allowed 0 to 100 and is caught by that same check. Ranges are
// reported ahead of sums: an entry of 1000000 under a total of 2 is named for its range, not for
// the mismatch. Two entries of 2 add up to 4, so a total of 5 is refused, as is 3 against a single
// entry of 4. The number 1e400 fails in the parser, so the message points at the root, not at a
// field.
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
                     "/waves/0/types_zombies_in_wave/0/count: must be from 0 to 1000, found -2"},
        BadWaveTable{"number_beyond_a_double",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 1e400, "count_spawns_in_wave": 1,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": 2}]}]})",
                     "waves.json: /: not valid JSON: number overflow parsing '1e400'"},
        BadWaveTable{"a_million_zombies",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 1000000, "count_spawns_in_wave": 1,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": 1000000}]}]})",
                     "waves.json: /waves/0/count_zombies_in_wave: must be from 0 to 1000, found 1e+06"},
        BadWaveTable{"a_million_in_an_entry",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 1,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": 1000000}]}]})",
                     "waves.json: /waves/0/types_zombies_in_wave/0/count: must be from 0 to 1000, found 1e+06"},
        BadWaveTable{"too_many_batches",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 101,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": 2}]}]})",
                     "waves.json: /waves/0/count_spawns_in_wave: must be from 0 to 100, found 101"},
        BadWaveTable{"total_above_its_entries",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 5, "count_spawns_in_wave": 1,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": 2}, {"kind": "Walking", "count": 2}]}]})",
                     "waves.json: /waves/0/count_zombies_in_wave: the wave's total 5 does not match its entries, "
                     "which add up to 4"},
        BadWaveTable{"total_below_its_entries",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 3, "count_spawns_in_wave": 1,
                        "types_zombies_in_wave": [{"kind": "Walking", "count": 4}]}]})",
                     "waves.json: /waves/0/count_zombies_in_wave: the wave's total 3 does not match its entries, "
                     "which add up to 4"},
        BadWaveTable{"missing_field",
                     R"({"waves": [{"name": "w", "count_spawns_in_wave": 1, "types_zombies_in_wave": []}]})",
                     "/waves/0/count_zombies_in_wave: required field is missing"},
        BadWaveTable{"misspelt_field",
                     R"({"waves": [{"name": "w", "count_zombies_in_wave": 2, "count_spawns_in_wave": 1,
                        "types_zombies": []}]})",
                     "/waves/0/types_zombies: unknown field"}));

// The total is compared with the authored counts, 1 + 3 = 4, not with what appears. Over 2 batches
// the entry of 3 gives 3 / 2 = 1 each time, so 2 zombies spawn and the table still loads.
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
    // Shown by PrintTo when a case fails. The tests themselves are numbered by position, as no
    // naming function is given to the table.
    const char* name;
    const char* replace;  // the spawn points and graphics part of the file
    const char* problem;
};

void PrintTo(const BadArena& bad, std::ostream* out) { *out << bad.name; }

class ArenaRefused : public ::testing::TestWithParam<BadArena> {};

TEST_P(ArenaRefused, NamingThePlace) {
    // The fixed part ends in a comma and the closing brace is added last, so replace has to supply
    // both remaining members, without a comma after them. The prop called Crate is there so that a
    // graphics list can name something that exists.
    const std::string text = std::string(R"({"ground": {"size": [10, 1, 10]}, "walls": [],
        "props": [{"name": "Crate", "center": [0, 1, 0], "size": [1, 1, 1]}], "details": [], "barrels": [],
        "player": {"position": [0, 0, 0]}, )") + GetParam().replace + "}";
    const GameContentLoad load = read_arena(text, "arena.json", with_walkers());
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// The pointer in a message goes down to the faulty element: Crate at index 0 of off_low is known,
// so the complaint is about Tree at index 1. A position with two numbers is refused as a whole, at
// the array.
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

// A small arena that loads; each case below changes one place in it.
constexpr const char* arena_in_bounds = R"({"ground": {"size": [20, 1, 30]},
    "walls": [{"name": "North wall", "center": [0, 2, 15.5], "size": [22, 4, 1]}],
    "props": [{"name": "Crate", "center": [9, 1, 14], "size": [1, 1, 1], "yaw": 45}],
    "details": [], "barrels": [{"position": [-10, 0.6, 15]}],
    "spawn_points": [{"name": "s", "position": [10, 0, -15]}],
    "player": {"position": [0, 0, 0], "yaw": -90},
    "graphics": {"off_low": [], "off_medium": []}})";

// Changes the first match only, so from must be text whose first appearance is the place meant. If
// it is not found, the test fails and the arena comes back unchanged.
std::string arena_with(const std::string& from, const std::string& to) {
    std::string text = arena_in_bounds;
    const std::size_t at = text.find(from);
    // Has to be an expect: a GoogleTest assert returns without a value, which a function returning
    // a string cannot do.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Limits are inclusive. A ground of 20 by 30 reaches 10 and 15 from the middle, which is exactly
// where the barrel and the spawn point stand. The wall's center may go further by half its own
// size: 10 + 11 = 21 in x and 15 + 0.5 = 15.5 in z, and it stands at 15.5.
TEST(ArenaBounds, PlacesAtTheEdgesAreInside) {
    const GameContentLoad load = read_arena(arena_in_bounds, "arena.json", with_walkers());
    EXPECT_TRUE(load.content) << load.problem;
}

struct OutOfBounds {
    // Becomes part of the test's name through the function at the end of the table, so it must be
    // unique and use only letters, digits and underscores.
    const char* name;
    // Must match the text of arena_in_bounds to the letter, spaces included, because it is looked
    // up as a plain string.
    const char* from;
    const char* to;
    const char* problem;
};

void PrintTo(const OutOfBounds& bad, std::ostream* out) { *out << bad.name; }

class ArenaOutOfBounds : public ::testing::TestWithParam<OutOfBounds> {};

TEST_P(ArenaOutOfBounds, IsRefusedNamingThePlace) {
    // One place differs from an arena known to load, so the refusal can be put down to that
    // change.
    const GameContentLoad load = read_arena(arena_with(GetParam().from, GetParam().to), "arena.json", with_walkers());
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// Several rows sit just past a limit: the wall at z 16.1 against 15.5, the player at 15.01 against
// 15. Barrels, spawn points and the player get no allowance for size, so a barrel at x -10.5 is
// already outside 10. A ground size meets two ranges in turn: 1e30 fails the wide one of -1000 to
// 1000, while 201 passes that and fails 10 to 200. Heights are limited too, from -1 to 50, which
// rules out a prop at 51 and a spawn point at -2.
INSTANTIATE_TEST_SUITE_P(
    Places, ArenaOutOfBounds,
    ::testing::Values(
        OutOfBounds{"ground_beyond_a_double", "[20, 1, 30]", "[1e400, 1, 30]",
                    "arena.json: /: not valid JSON: number overflow parsing '1e400'"},
        OutOfBounds{"ground_of_1e30", "[20, 1, 30]", "[1e30, 1, 30]",
                    "arena.json: /ground/size/0: must be from -1000 to 1000, found 1e+30"},
        OutOfBounds{"ground_too_wide", "[20, 1, 30]", "[20, 1, 201]",
                    "arena.json: /ground/size/2: must be from 10 to 200, found 201"},
        OutOfBounds{"ground_too_small", "[20, 1, 30]", "[5, 1, 30]",
                    "arena.json: /ground/size/0: must be from 10 to 200, found 5"},
        OutOfBounds{"ground_without_thickness", "[20, 1, 30]", "[20, 0, 30]",
                    "arena.json: /ground/size/1: must be above 0 and at most 10, found 0"},
        OutOfBounds{"wall_past_the_edge", "[0, 2, 15.5]", "[0, 2, 16.1]",
                    "arena.json: /walls/0/center: lies outside the arena (x within 21 and z within 15.5 of the middle, "
                    "y from -1 to 50), found 0, 2, 16.1"},
        OutOfBounds{"prop_in_the_sky", "[9, 1, 14]", "[9, 51, 14]", "arena.json: /props/0/center: lies outside"},
        OutOfBounds{"flat_prop", "\"size\": [1, 1, 1]", "\"size\": [1, 0, 1]",
                    "arena.json: /props/0/size/1: must be above 0 and at most 500, found 0"},
        OutOfBounds{"prop_turned_past_a_turn", "\"yaw\": 45", "\"yaw\": 400",
                    "arena.json: /props/0/yaw: must be from -360 to 360, found 400"},
        OutOfBounds{"barrel_off_the_ground", "[-10, 0.6, 15]", "[-10.5, 0.6, 15]",
                    "arena.json: /barrels/0/position: lies outside the arena"},
        OutOfBounds{"spawn_point_under_the_ground", "[10, 0, -15]", "[10, -2, -15]",
                    "arena.json: /spawn_points/0/position: lies outside the arena"},
        OutOfBounds{"spawn_point_far_away", "[10, 0, -15]", "[10, 0, -900]",
                    "arena.json: /spawn_points/0/position: lies outside the arena"},
        OutOfBounds{"player_outside", "[0, 0, 0]", "[0, 0, 15.01]", "arena.json: /player/position: lies outside"},
        OutOfBounds{"player_turned_past_a_turn", "\"yaw\": -90", "\"yaw\": -1e9",
                    "arena.json: /player/yaw: must be from -360 to 360, found -1e+09"}),
    [](const ::testing::TestParamInfo<OutOfBounds>& tested) { return std::string(tested.param.name); });

TEST(ZombieKinds, AKindWithoutLooksIsRefused) {
    // Everything but the empty looks list is valid, so that list alone can cause the refusal.
    const GameContentLoad load = read_zombie_kinds(
        R"({"kinds": [{"kind": "Walking", "HP_standart": 100, "speed": 1.5, "looks": [], "animators": ["z.json"]}]})",
        "zombies.json", {});
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr("zombies.json: /kinds/0/looks: a kind needs at least one look"));
}

TEST(ZombieKinds, AKindOutsideTheSixIsRefused) {
    // The first member is raw JSON pasted in after the "kind" key, so the name carries its own
    // quotes. The bare 9 is a number and is refused for its type, before any lookup of names.
    const std::pair<const char*, const char*> cases[] = {
        {R"("Flying")", "zombies.json: /kinds/0/kind: unknown zombie kind \"Flying\""},
        {"9", "zombies.json: /kinds/0/kind: expected"},
    };
    for (const auto& [kind, problem] : cases) {
        const GameContentLoad load = read_zombie_kinds(std::string(R"({"kinds": [{"kind": )") + kind +
                                                           R"(, "HP_standart": 100, "speed": 1.5,
            "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"]}]})",
                                                       "zombies.json", {});
        // Both cases run inside one test, so the kind is printed to tell which of them failed.
        EXPECT_FALSE(load.content) << kind;
        EXPECT_THAT(load.problem, HasSubstr(problem));
    }
}

}  // namespace
}  // namespace zw
