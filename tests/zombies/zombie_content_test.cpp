// The zombie kinds' file and the zombie animation controllers: what the
// shipped content must hold, and what a broken file is refused for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animator_library.h"
#include "scenes/animation_methods.h"
#include "scenes/game_content.h"

namespace zw {
namespace {

using ::testing::HasSubstr;

// Checks the zombie data from two sides: the JSON that describes the kinds and the animation
// controllers they use. The shipped folder is loaded whole here, while the defaults and the
// refusals go through read_zombie_kinds with text built in memory, so each of those cases controls
// exactly what the reader sees. A load gives either content or a problem text, and the tests look
// at the content before they use it. The controller tests register the animation methods once per
// suite, then load a shipped file and compare its parameters, clips and events with what the
// zombie code relies on.
TEST(ZombieContent, EveryShippedKindHasABodyADropTableAndTheSharedGrowls) {
    const GameContentLoad load = load_game_content(default_content_folder());
    ASSERT_TRUE(load.content) << load.problem;
    for (const ZombieKindTuning& kind : load.content->kinds) {
        SCOPED_TRACE(static_cast<int>(kind.kind));
        // Both start at 0, so a kind without a "Head" box fails the comparison below, while one
        // without "Legs" passes with any head multiplier above 0.
        float head = 0.0f;
        float legs = 0.0f;
        for (const HitBoxLayout& box : kind.hit_boxes) {
            if (box.name == "Head") head = box.multiple_heat_damage;
            if (box.name == "Legs") legs = box.multiple_heat_damage;
        }
        EXPECT_GT(head, legs);
        EXPECT_FALSE(kind.tdi.empty());
        // An ASSERT, because the next line reads through the pointer.
        ASSERT_NE(kind.sounds, nullptr);
        EXPECT_FALSE(kind.sounds->clips_zombie_grawling.empty());
        // Compares the pointers, so two sets with equal clips would still fail; the kinds have to
        // share one object.
        EXPECT_EQ(kind.sounds, load.content->kinds.front().sounds) << "one set for every kind";
    }
}

// Builds a file with one valid Walking kind and puts `extra` just before that kind's closing
// brace. `extra` must therefore be empty or begin with a comma: `, "tdi": []` ends up as
// `"animators": ["z.json"], "tdi": []}]}`. It can only add fields, so a case that needs another
// health, speed, look or kind writes out its whole text.
std::string kinds_with(const std::string& extra) {
    return R"({"kinds": [{"kind": "Walking", "HP_standart": 100, "speed": 1.5,
        "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"])" +
           extra + "}]}";
}

// Leaving a table out is allowed and gives three hit boxes and three drops, unlike an empty table,
// which the refusal cases below expect to fail. Sounds have no default, so the pointer stays null.
TEST(ZombieContent, AKindWithoutTablesGetsTheStandingBodyAndEveryDrop) {
    const GameContentLoad load = read_zombie_kinds(kinds_with(""), "zombies.json", {});
    ASSERT_TRUE(load.content) << load.problem;
    const ZombieKindTuning& kind = load.content->kinds.front();
    EXPECT_EQ(kind.hit_boxes.size(), 3u);
    // Stops the test on a wrong size, since the next line indexes all three entries.
    ASSERT_EQ(kind.tdi.size(), 3u);
    EXPECT_TRUE(kind.tdi[0].has_dropped && kind.tdi[1].has_dropped && kind.tdi[2].has_dropped);
    EXPECT_EQ(kind.sounds, nullptr);
}

// One entry must remain in each table. If the file's entries were added to the defaults, there
// would be four.
TEST(ZombieContent, TheFilesTablesReplaceTheDefaults) {
    const GameContentLoad load = read_zombie_kinds(
        kinds_with(R"(, "tdi": [{"type": "Money", "has_dropped": false}],
                      "hit_boxes": [{"name": "All", "center": [0, 1, 0], "size": [1, 2, 1], "multiple_heat_damage": 1.5}])"),
        "zombies.json", {});
    ASSERT_TRUE(load.content) << load.problem;
    const ZombieKindTuning& kind = load.content->kinds.front();
    ASSERT_EQ(kind.tdi.size(), 1u);
    EXPECT_EQ(kind.tdi[0].type, ItemScript::TypeItem::Money);
    EXPECT_FALSE(kind.tdi[0].has_dropped);
    ASSERT_EQ(kind.hit_boxes.size(), 1u);
    EXPECT_FLOAT_EQ(kind.hit_boxes[0].multiple_heat_damage, 1.5f);
}

// One broken file and the complaint it must cause. The texts are otherwise valid, so the problem
// reported can be traced to a single flaw.
struct BadKinds {
    // Used for printing only; the reader does not see it.
    const char* name;
    // An owned string, because many of the texts are put together by kinds_with at the moment the
    // list is built.
    std::string text;
    // Matched as a part of the message, so a case may stop after the pointer when the wording
    // behind it does not matter, as drop_without_flag does.
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure, where
// it would otherwise print the bytes of the struct.
void PrintTo(const BadKinds& bad, std::ostream* out) { *out << bad.name; }

class ZombieContentRefused : public ::testing::TestWithParam<BadKinds> {};

// A refusal has to do both things: hold back the content and say where the flaw is. Checking the
// text alone would let a half-read file through.
TEST_P(ZombieContentRefused, NamingTheFileThePointerAndWhatIsWrong) {
    const GameContentLoad load = read_zombie_kinds(GetParam().text, "zombies.json", {});
    EXPECT_FALSE(load.content);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// The pointers count from 0, so /hit_boxes/0/size/1 is the y size of the first box. The two
// oversized numbers fail at different stages: 1e400 does not fit a double, so the JSON parser
// stops and the pointer is the root, while 1e39 parses but exceeds a float's largest value of
// about 3.4e38 and is refused at its own field. Numbers that fit are then held to the field's
// range, as with a bullet of 501 against a limit of 500. Changing a limit or its wording in the
// reader means changing the text here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ZombieContentRefused,
    ::testing::Values(
        BadKinds{"empty_drop_table", kinds_with(R"(, "tdi": [])"),
                 "zombies.json: /kinds/0/tdi: the drop table needs at least one entry"},
        BadKinds{"unknown_pickup", kinds_with(R"(, "tdi": [{"type": "Ammo", "has_dropped": true}])"),
                 "zombies.json: /kinds/0/tdi/0/type: unknown pickup \"Ammo\""},
        BadKinds{"drop_without_flag", kinds_with(R"(, "tdi": [{"type": "Money"}])"),
                 "zombies.json: /kinds/0/tdi/0/has_dropped"},
        BadKinds{"no_hit_boxes", kinds_with(R"(, "hit_boxes": [])"),
                 "zombies.json: /kinds/0/hit_boxes: a kind needs at least one hit box"},
        BadKinds{"flat_hit_box",
                 kinds_with(R"(, "hit_boxes": [{"name": "H", "center": [0, 1, 0], "size": [1, 0, 1], "multiple_heat_damage": 2}])"),
                 "zombies.json: /kinds/0/hit_boxes/0/size/1: must be above 0 and at most 5, found 0"},
        BadKinds{"no_growl",
                 R"({"sounds": {"clips_zombie_grawling": [], "clip_for_shoting_zombie": {"name": "s", "length": 1}},
                     "kinds": []})",
                 "zombies.json: /sounds/clips_zombie_grawling: the set needs at least one growl"},
        BadKinds{"silent_clip",
                 R"({"sounds": {"clips_zombie_grawling": [{"name": "g", "length": 0}],
                     "clip_for_shoting_zombie": {"name": "s", "length": 1}}, "kinds": []})",
                 "zombies.json: /sounds/clips_zombie_grawling/0/length: must be above 0 and at most 600, found 0"},
        BadKinds{"number_beyond_a_double", kinds_with(R"(, "hit_boxes": [{"name": "H", "center": [0, 1e400, 0],
                     "size": [1, 1, 1], "multiple_heat_damage": 2}])"),
                 "zombies.json: /: not valid JSON: number overflow parsing '1e400'"},
        BadKinds{"number_beyond_a_float", kinds_with(R"(, "hit_boxes": [{"name": "H", "center": [0, 1e39, 0],
                     "size": [1, 1, 1], "multiple_heat_damage": 2}])"),
                 "zombies.json: /kinds/0/hit_boxes/0/center/1: the number 1e+39 is out of range"},
        BadKinds{"hit_box_far_from_the_body", kinds_with(R"(, "hit_boxes": [{"name": "H", "center": [0, 30, 0],
                     "size": [1, 1, 1], "multiple_heat_damage": 2}])"),
                 "zombies.json: /kinds/0/hit_boxes/0/center/1: must be from -5 to 5, found 30"},
        BadKinds{"huge_hit_box", kinds_with(R"(, "hit_boxes": [{"name": "H", "center": [0, 1, 0],
                     "size": [1, 1e30, 1], "multiple_heat_damage": 2}])"),
                 "zombies.json: /kinds/0/hit_boxes/0/size/1: must be above 0 and at most 5, found 1e+30"},
        BadKinds{"huge_multiplier", kinds_with(R"(, "hit_boxes": [{"name": "H", "center": [0, 1, 0],
                     "size": [1, 1, 1], "multiple_heat_damage": 1000}])"),
                 "zombies.json: /kinds/0/hit_boxes/0/multiple_heat_damage: must be from 0 to 10, found 1000"},
        BadKinds{"huge_health",
                 R"({"kinds": [{"kind": "Walking", "HP_standart": 1e12, "speed": 1.5,
                     "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"]}]})",
                 "zombies.json: /kinds/0/HP_standart: must be above 0 and at most 100000, found 1e+12"},
        BadKinds{"no_health",
                 R"({"kinds": [{"kind": "Walking", "HP_standart": 0, "speed": 1.5,
                     "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"]}]})",
                 "zombies.json: /kinds/0/HP_standart: must be above 0 and at most 100000, found 0"},
        BadKinds{"light_speed",
                 R"({"kinds": [{"kind": "Walking", "HP_standart": 100, "speed": 3e8,
                     "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"]}]})",
                 "zombies.json: /kinds/0/speed: must be above 0 and at most 20, found 3e+08"},
        BadKinds{"colour_beyond_one",
                 R"({"kinds": [{"kind": "Walking", "HP_standart": 100, "speed": 1.5,
                     "looks": [{"name": "a", "color": [1, 2.5, 0]}], "animators": ["z.json"]}]})",
                 "zombies.json: /kinds/0/looks/0/color/1: must be from 0 to 1, found 2.5"},
        BadKinds{"negative_colour",
                 R"({"kinds": [{"kind": "Walking", "HP_standart": 100, "speed": 1.5,
                     "looks": [{"name": "a", "color": [-0.1, 0, 0]}], "animators": ["z.json"]}]})",
                 "zombies.json: /kinds/0/looks/0/color/0: must be from 0 to 1, found -0.1"},
        BadKinds{"endless_clip",
                 R"({"sounds": {"clips_zombie_grawling": [{"name": "g", "length": 1e6}],
                     "clip_for_shoting_zombie": {"name": "s", "length": 1}}, "kinds": []})",
                 "zombies.json: /sounds/clips_zombie_grawling/0/length: must be above 0 and at most 600, found 1e+06"},
        BadKinds{"bullet_on_a_walker", kinds_with(R"(, "bullet_damage": 5)"),
                 "zombies.json: /kinds/0/bullet_damage: only a Shooting kind has a bullet"},
        BadKinds{"bullet_too_strong",
                 R"({"kinds": [{"kind": "Shooting", "HP_standart": 100, "speed": 1.5, "bullet_damage": 501,
                     "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"]}]})",
                 "zombies.json: /kinds/0/bullet_damage: must be from 0 to 500"},
        BadKinds{"negative_bullet",
                 R"({"kinds": [{"kind": "Shooting", "HP_standart": 100, "speed": 1.5, "bullet_damage": -1,
                     "looks": [{"name": "a", "color": [1, 0, 0]}], "animators": ["z.json"]}]})",
                 "zombies.json: /kinds/0/bullet_damage: must be from 0 to 500"},
        BadKinds{"unknown_shape",
                 R"({"kinds": [{"kind": "Walking", "HP_standart": 100, "speed": 1.5,
                     "looks": [{"name": "a", "color": [1, 0, 0], "shape": "Cone"}], "animators": ["z.json"]}]})",
                 "zombies.json: /kinds/0/looks/0/shape: unknown shape \"Cone\" (Box, Sphere or Capsule)"}));

class ZombieController : public ::testing::TestWithParam<const char*> {
protected:
    // GoogleTest runs this once, before the suite's first test, so the methods that clips name in
    // their events are known before any load. The other controller suite makes the same call,
    // because either can be run alone; registering twice in one process must therefore be
    // harmless.
    static void SetUpTestSuite() { register_game_animation_methods(); }
};

// The names are a contract with the zombie code, which sets these parameters by name and takes its
// hit from the end of the attack clip. Renaming one in a controller file has to fail here before
// it shows up as a zombie that stands still.
TEST_P(ZombieController, OffersTheZombieContractAndEndsBothAttacksWithAttackEnd) {
    AnimatorLibrary library;
    const ControllerLoad load = library.load(GetParam());
    ASSERT_TRUE(load.ok()) << load.error;
    const AnimatorController& controller = *load.controller;
    // A missing name is recorded as a failure and then answered with Float, which avoids indexing
    // with -1. For "Cycle" the type comparison would then pass, but the recorded failure still
    // fails the test. EXPECT is needed because an ASSERT cannot be used in a lambda that returns a
    // value.
    const auto type_of = [&](const char* name) {
        const int index = controller.parameter_index(name);
        EXPECT_GE(index, 0) << name;
        return index < 0 ? ParameterType::Float : controller.parameters[static_cast<std::size_t>(index)].type;
    };
    EXPECT_EQ(type_of("Walk"), ParameterType::Bool);
    EXPECT_EQ(type_of("Attack1"), ParameterType::Trigger);
    EXPECT_EQ(type_of("Attack2"), ParameterType::Trigger);
    EXPECT_EQ(type_of("Cycle"), ParameterType::Float);
    // Layers are counted from 0, so layer 1 exists only if there are at least two.
    EXPECT_GE(controller.layers.size(), 2u) << "layer 1 is the attack layer";
    for (const char* clip : {"Attack1", "Attack2"}) {
        // The attack states are looked up on layer 0, the same layer the chase tests ask for the
        // current clip.
        const int index = controller.state_index(0, clip);
        ASSERT_GE(index, 0) << clip;
        const AnimatorState& state = controller.layers[0].states[static_cast<std::size_t>(index)];
        // Exactly one event, checked before it is indexed. A second AttackEnd in the clip could
        // bring a second hit in one swing.
        ASSERT_EQ(state.events.size(), 1u) << clip;
        EXPECT_EQ(state.events[0].method, "AttackEnd");
        // The event sits at the very end: in a clip of 1.1 s it has to be at 1.1.
        EXPECT_FLOAT_EQ(state.events[0].time, state.length);
        // A looping clip would pass its end again and again and repeat the event.
        EXPECT_FALSE(state.loop);
    }
}

// The shooting controller is not in this list and is covered by the next suite; the toxic and
// exploding ones appear in both, as they need the common contract and their own.
INSTANTIATE_TEST_SUITE_P(Shipped, ZombieController,
                         ::testing::Values("zombie_walking.json", "zombie_running.json", "zombie_crawling.json",
                                           "zombie_toxic.json", "zombie_exploding.json"));

// The parameters and the events, in clip order, that a kind's own behaviour needs.
struct KindContract {
    // Also serves as the name printed for the case.
    const char* file;
    // These must be present with the given type; a controller may have others besides.
    std::vector<std::pair<const char*, ParameterType>> parameters;
    // Looked up among the states of layer 0.
    const char* clip;
    // The full list and not a selection: an extra event in the clip fails the case as much as a
    // missing one.
    std::vector<const char*> events;
    // When false, the last event may lie anywhere in the clip that the order allows.
    bool last_event_at_the_end;
};

void PrintTo(const KindContract& c, std::ostream* out) { *out << c.file; }

class ZombieKindController : public ::testing::TestWithParam<KindContract> {
protected:
    static void SetUpTestSuite() { register_game_animation_methods(); }
};

// Parameters are checked first and then one clip, whose events must match in number, name and
// order. It must not loop, or its events would come more than once.
TEST_P(ZombieKindController, OffersItsKindsParametersAndEvents) {
    const KindContract& contract = GetParam();
    AnimatorLibrary library;
    const ControllerLoad load = library.load(contract.file);
    ASSERT_TRUE(load.ok()) << load.error;
    const AnimatorController& controller = *load.controller;
    for (const auto& [name, type] : contract.parameters) {
        const int index = controller.parameter_index(name);
        // Guards the index below, since a missing parameter is reported as a negative number.
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(controller.parameters[static_cast<std::size_t>(index)].type, type) << name;
    }
    const int index = controller.state_index(0, contract.clip);
    ASSERT_GE(index, 0);
    const AnimatorState& state = controller.layers[0].states[static_cast<std::size_t>(index)];
    // The sizes have to agree before the loop, which uses one index for both lists.
    ASSERT_EQ(state.events.size(), contract.events.size());
    for (std::size_t i = 0; i < contract.events.size(); ++i) EXPECT_EQ(state.events[i].method, contract.events[i]);
    // Strictly increasing times, so two events at the same moment fail as well; with equal times
    // the order of the calls would not be clear from the clip. A single event has no pair to
    // compare and the loop does not run.
    for (std::size_t i = 1; i < state.events.size(); ++i) EXPECT_LT(state.events[i - 1].time, state.events[i].time);
    // For a clip of 2 s with events at 0.8 and 2.0 this passes; with the last at 1.9 it fails, as
    // the rest of the clip would play after the closing event.
    if (contract.last_event_at_the_end) {
        EXPECT_FLOAT_EQ(state.events.back().time, state.length);
    }
    EXPECT_FALSE(state.loop);
}

// The order of the names matters. The toxic zombie's "Spit" must reach InstantiaiteToxic before
// HarchToxicEnd closes the clip, and in the exploding zombie's "Death" inst_toxic_water comes
// last, at the clip's end, after DeathAnim_End. The shooting zombie's single event may come before
// its clip is over.
INSTANTIATE_TEST_SUITE_P(
    Shipped, ZombieKindController,
    ::testing::Values(
        KindContract{"zombie_shooting.json",
                     {{"Walk", ParameterType::Bool}, {"WaitForShot", ParameterType::Bool}, {"Shot", ParameterType::Trigger}},
                     "Shot", {"Shot"}, false},
        KindContract{"zombie_toxic.json", {{"ToxicHarch", ParameterType::Trigger}}, "Spit",
                     {"InstantiaiteToxic", "HarchToxicEnd"}, true},
        KindContract{"zombie_exploding.json", {{"Death", ParameterType::Trigger}}, "Death",
                     {"DeathAnim_End", "inst_toxic_water"}, true}));

}  // namespace
}  // namespace zw
