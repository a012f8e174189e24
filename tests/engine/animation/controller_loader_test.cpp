/*
 * Checks how controller JSON is turned into a controller or refused with a message that helps to
 * find the mistake. A table of faulty texts goes straight through parse_animator_controller(), and
 * each must give the source's name, a path to the place and the problem. Other tests write real
 * files into a temporary folder and read them through load_animator_controller() and
 * AnimatorLibrary, which adds a cache. Both fixtures register the test animation names before a
 * text is parsed, because event methods and hooks are checked against the registered ones.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/animation_test_world.h"
#include "engine/animation/animator_library.h"

namespace zw::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A controller with one layer whose first state is `state`, beside a plain
// state "Other" and the parameters `parameters`.
std::string with_state(const std::string& state, const std::string& parameters = "[]") {
    // The given state always lands at /layers/0/states/0 and Other at /layers/0/states/1, which
    // the expected paths in the table rely on. Other also serves as a valid target for
    // transitions, so a case about conditions or exit times does not fail on its target.
    return R"({"parameters": )" + parameters + R"(, "layers": [{"name": "Base", "states": [)" + state +
           R"(, {"name": "Other", "length": 1.0}]}]})";
}

// One parameter of each type, as a complete JSON array for the second argument of with_state().
// Cases that need a known parameter, often of an unsuitable type, pick it from here.
const std::string flags = R"([{"name": "Walk", "type": "bool"}, {"name": "Speed", "type": "float"},
                              {"name": "Attack", "type": "trigger"}, {"name": "Shoot", "type": "int"}])";

struct BadFile {
    // Used as the test's name, so it has to be unique in the table and hold letters and digits
    // only.
    const char* name;
    // Owns its text because many rows build it with with_state(); a const char* into that
    // temporary string would dangle.
    std::string text;
    // The path to the offending value, with array positions counted from 0. A fault of the text as
    // a whole, such as broken JSON, is reported at "/".
    const char* pointer;
    // A part of the message, matched anywhere in it, so a row can leave out wording that does not
    // matter to it.
    const char* problem;
};

class ControllerLoaderRefuses : public ::testing::TestWithParam<BadFile> {
protected:
    // Without the registered names, a case such as EventAfterTheClip could be refused for an
    // unknown method instead of for its time.
    void SetUp() override { register_test_animation_names(); }
};

TEST_P(ControllerLoaderRefuses, NamingTheFileAndThePlace) {
    // The second argument is just the name to put in messages; the text comes from the table and
    // no file is read.
    const ControllerLoad load = parse_animator_controller(GetParam().text, "zombie.json");
    EXPECT_FALSE(load.ok());
    // The colon after the path makes the match exact at its end: an error at
    // /layers/0/states/0/length does not pass for one expected at /layers/0/states/0.
    EXPECT_THAT(load.error, StartsWith(std::string("zombie.json: ") + GetParam().pointer + ": "));
    EXPECT_THAT(load.error, HasSubstr(GetParam().problem));
}

// Some rows pin the order of the checks. HugeFloatDefault has no layers at all, yet the parameter
// is reported, and UnknownField also lacks its length, yet the misspelt field comes first. The
// number rows separate three limits: 1e400 does not fit a double and fails as JSON, 1e300 fits a
// double but not a float and is reported at its field, and 600.5 fits both but exceeds the range
// for a length. TinyLoop and LoopOfNoLength are refused because they loop; a length of 0 is within
// the plain range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerLoaderRefuses,
    ::testing::Values(
        BadFile{"BrokenJson", R"({"layers": [ })", "/", "not valid JSON: parse error at line 1, column 14"},
        BadFile{"NotAnObject", "[]", "/", "expected an object, found an array"},
        BadFile{"NumberBeyondADouble", with_state(R"({"name": "A", "length": 1e400})"), "/",
                "not valid JSON: number overflow parsing '1e400'"},
        BadFile{"NumberBeyondAFloat", with_state(R"({"name": "A", "length": 1e300})"), "/layers/0/states/0/length",
                "out of range"},
        BadFile{"ClipLongerThanTenMinutes", with_state(R"({"name": "A", "length": 600.5})"),
                "/layers/0/states/0/length", "must be from 0 to 600, found 600.5"},
        BadFile{"NegativeLength", with_state(R"({"name": "A", "length": -1})"), "/layers/0/states/0/length",
                "must be from 0 to 600, found -1"},
        BadFile{"TinyLoop", with_state(R"({"name": "A", "length": 1e-9, "loop": true})"),
                "/layers/0/states/0/length", "a looping clip needs a length of at least 0.01 seconds"},
        BadFile{"HugeSpeed", with_state(R"({"name": "A", "length": 1, "speed": 1e30})"), "/layers/0/states/0/speed",
                "must be from 0 to 100, found 1e+30"},
        BadFile{"NegativeSpeed", with_state(R"({"name": "A", "length": 1, "speed": -0.5})"),
                "/layers/0/states/0/speed", "must be from 0 to 100, found -0.5"},
        BadFile{"HugeExitTime",
                with_state(R"({"name": "A", "length": 1, "transitions": [{"to": "Other", "exit_time": 1000}]})"),
                "/layers/0/states/0/transitions/0/exit_time", "must be from 0 to 100, found 1000"},
        BadFile{"HugeFloatDefault", R"({"parameters": [{"name": "Speed", "type": "float", "default": 2e6}]})",
                "/parameters/0/default", "must be from -1e+06 to 1e+06, found 2e+06"},
        BadFile{"HugeIntDefault", R"({"parameters": [{"name": "Shoot", "type": "int", "default": -2000000}]})",
                "/parameters/0/default", "must be from -1e+06 to 1e+06, found -2e+06"},
        BadFile{"HugeEventArgument",
                with_state(R"({"name": "A", "length": 1, "events": [{"time": 0.5, "method": "Scale", "float": 1e7}]})"),
                "/layers/0/states/0/events/0/float", "must be from -1e+06 to 1e+06"},
        BadFile{"HugeThreshold",
                with_state(R"({"name": "A", "length": 1, "transitions": [
                    {"to": "Other", "conditions": [{"parameter": "Speed", "greater": 1e9}]}]})",
                           flags),
                "/layers/0/states/0/transitions/0/conditions/0/greater", "must be from -1e+06 to 1e+06"},
        BadFile{"NoLayers", R"({"layers": []})", "/layers", "at least one layer"},
        BadFile{"UnknownField", with_state(R"({"name": "A", "lenght": 1.0})"), "/layers/0/states/0/lenght",
                "unknown field"},
        BadFile{"MissingLength", with_state(R"({"name": "A"})"), "/layers/0/states/0/length",
                "required field is missing"},
        BadFile{"WrongType", with_state(R"({"name": "A", "length": "long"})"), "/layers/0/states/0/length",
                "expected a number, found a string"},
        BadFile{"UnknownParameterType", R"({"parameters": [{"name": "Walk", "type": "string"}], "layers": []})",
                "/parameters/0/type", "unknown type 'string'"},
        BadFile{"SecondParameterOfAName",
                R"({"parameters": [{"name": "Walk", "type": "bool"}, {"name": "Walk", "type": "int"}]})",
                "/parameters/1/name", "a second parameter named 'Walk'"},
        BadFile{"TriggerDefault", R"({"parameters": [{"name": "Hit", "type": "trigger", "default": true}]})",
                "/parameters/0/default", "a trigger has no default"},
        BadFile{"UnknownConditionParameter",
                with_state(R"({"name": "A", "length": 1, "transitions": [
                    {"to": "Other", "conditions": [{"parameter": "Wlak", "is": true}]}]})",
                           flags),
                "/layers/0/states/0/transitions/0/conditions/0/parameter", "unknown parameter 'Wlak'"},
        BadFile{"UnknownSpeedParameter", with_state(R"({"name": "A", "length": 1, "speed_parameter": "Fast"})"),
                "/layers/0/states/0/speed_parameter", "unknown parameter 'Fast'"},
        BadFile{"SpeedParameterNotFloat",
                with_state(R"({"name": "A", "length": 1, "speed_parameter": "Walk"})", flags),
                "/layers/0/states/0/speed_parameter", "'Walk' is bool, not float"},
        BadFile{"UnknownTargetState",
                with_state(R"({"name": "A", "length": 1, "transitions": [{"to": "Rnu", "exit_time": 1}]})"),
                "/layers/0/states/0/transitions/0/to", "unknown state 'Rnu' in layer 'Base'"},
        BadFile{"UnknownEntryState",
                R"({"layers": [{"name": "Base", "entry": "Idel", "states": [{"name": "Idle", "length": 1}]}]})",
                "/layers/0/entry", "unknown state 'Idel' in layer 'Base'"},
        BadFile{"UnknownAnyStateTarget",
                R"({"parameters": [{"name": "Hit", "type": "trigger"}], "layers": [{"name": "Base",
                    "states": [{"name": "Idle", "length": 1}],
                    "any_state": [{"to": "Hti", "conditions": [{"parameter": "Hit"}]}]}]})",
                "/layers/0/any_state/0/to", "unknown state 'Hti'"},
        BadFile{"SecondStateOfAName", with_state(R"({"name": "Other", "length": 1})"), "/layers/0/states/1/name",
                "a second state named 'Other'"},
        BadFile{"UnknownEventMethod",
                with_state(R"({"name": "A", "length": 1, "events": [{"time": 0.5, "method": "AtackEnd"}]})"),
                "/layers/0/states/0/events/0/method", "unknown event method 'AtackEnd'"},
        BadFile{"EventMethodWithAnotherArgument",
                with_state(R"({"name": "A", "length": 1, "events": [{"time": 0.5, "method": "Mark", "int": 2}]})"),
                "/layers/0/states/0/events/0/method", "'Mark' is not registered with an int argument"},
        BadFile{"TwoArguments",
                with_state(R"({"name": "A", "length": 1,
                    "events": [{"time": 0.5, "method": "Mark", "int": 2, "string": "x"}]})"),
                "/layers/0/states/0/events/0", "at most one argument"},
        BadFile{"EventAfterTheClip",
                with_state(R"({"name": "A", "length": 1, "events": [{"time": 1.5, "method": "Ping"}]})"),
                "/layers/0/states/0/events/0/time", "an event time lies in the clip"},
        BadFile{"UnknownHook", with_state(R"({"name": "A", "length": 1, "hooks": [{"hook": "MenuGnu", "int": 1}]})"),
                "/layers/0/states/0/hooks/0/hook", "unknown hook 'MenuGnu'"},
        BadFile{"HookWithoutItsArgument", with_state(R"({"name": "A", "length": 1, "hooks": [{"hook": "ShowGun"}]})"),
                "/layers/0/states/0/hooks/0", "the hook 'ShowGun' takes an int argument, not no argument"},
        BadFile{"TransitionWithNothingToWaitFor",
                with_state(R"({"name": "A", "length": 1, "transitions": [{"to": "Other"}]})"),
                "/layers/0/states/0/transitions/0", "needs conditions, an exit time or both"},
        BadFile{"AnyStateWithExitTime",
                R"({"parameters": [{"name": "Hit", "type": "trigger"}], "layers": [{"name": "Base",
                    "states": [{"name": "Idle", "length": 1}],
                    "any_state": [{"to": "Idle", "exit_time": 1, "conditions": [{"parameter": "Hit"}]}]}]})",
                "/layers/0/any_state/0/exit_time", "unknown field"},
        BadFile{"TriggerCompared",
                with_state(R"({"name": "A", "length": 1, "transitions": [
                    {"to": "Other", "conditions": [{"parameter": "Attack", "is": true}]}]})",
                           flags),
                "/layers/0/states/0/transitions/0/conditions/0", "a trigger condition takes no comparison"},
        BadFile{"FloatComparedForEquality",
                with_state(R"({"name": "A", "length": 1, "transitions": [
                    {"to": "Other", "conditions": [{"parameter": "Speed", "equals": 1}]}]})",
                           flags),
                "/layers/0/states/0/transitions/0/conditions/0", "compare the float parameter 'Speed' with one of"},
        BadFile{"IntComparedWithAFraction",
                with_state(R"({"name": "A", "length": 1, "transitions": [
                    {"to": "Other", "conditions": [{"parameter": "Shoot", "equals": 0.5}]}]})",
                           flags),
                "/layers/0/states/0/transitions/0/conditions/0/equals", "expected a 32-bit integer"},
        BadFile{"LoopOfNoLength", with_state(R"({"name": "A", "length": 0, "loop": true})"),
                "/layers/0/states/0/length", "a looping clip needs a length of at least 0.01 seconds"},
        BadFile{"LayerWeightAboveOne",
                R"({"layers": [{"name": "Base", "weight": 2, "states": [{"name": "Idle", "length": 1}]}]})",
                "/layers/0/weight", "must be from 0 to 1, found 2"}),
    [](const ::testing::TestParamInfo<BadFile>& row) { return std::string(row.param.name); });

// A folder of its own under the system's temporary folder, removed afterwards.
class ControllerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // This fixture does not derive from the one above, so it has to register the names itself.
        register_test_animation_names();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time in separate
        // processes out of each other's folders, for example
        // zw-animators-LoadFromAFileOrSayWhyNot-4321.
        folder = std::filesystem::temp_directory_path() /
                 ("zw-animators-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    // Runs after a failed ASSERT as well, so the folder does not outlive the test. Files that a
    // test has already removed make no difference.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The stream is a temporary that closes at the end of the statement, so the text has been
    // handed to the file before a test goes on to load it. Writing the same name again replaces
    // the content.
    void write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }

    // Set in SetUp(), so it is valid in test bodies and in TearDown() but not in a constructor.
    std::filesystem::path folder;
};

// A small controller that loads: one layer with one state, and no parameters, which shows that the
// parameters field may be left out.
const char* const popup = R"({"layers": [{"name": "Base", "states": [{"name": "Popup", "length": 1.0}]}]})";

TEST_F(ControllerFiles, LoadFromAFileOrSayWhyNot) {
    write("popup.json", popup);
    const ControllerLoad good = load_animator_controller(folder / "popup.json");
    // Stops the test here on failure, since the lines below read through the controller.
    ASSERT_TRUE(good.ok()) << good.error;
    // The controller remembers the whole path it was loaded from, not just the file's name.
    EXPECT_EQ(good.controller->source, (folder / "popup.json").string());
    EXPECT_EQ(good.controller->state_index(0, "Popup"), 0);

    const ControllerLoad missing = load_animator_controller(folder / "nowhere.json");
    EXPECT_FALSE(missing.ok());
    // A file that cannot be read is reported in the same form as a fault in its text: the path,
    // then "/" for the whole document, then the reason. The last part is the system's own text for
    // a missing file.
    EXPECT_EQ(missing.error, (folder / "nowhere.json").string() +
                                 ": /: cannot read the file: No such file or directory");
}

TEST_F(ControllerFiles, TheLibraryLoadsEachFileOnceAndRemembersFailures) {
    write("popup.json", popup);
    // This is valid JSON with a known layout, so the refusal comes from the rule that a layer
    // needs a state and not from the parser.
    write("broken.json", R"({"layers": [{"name": "Base", "states": []}]})");
    // Names passed to the library are relative to this folder, while its messages give the full
    // path.
    AnimatorLibrary library(folder);

    const auto first = library.get("popup.json");
    // Has to stop the test: if both calls returned null, the comparison after the removal would
    // pass without showing anything about the cache.
    ASSERT_NE(first, nullptr);
    // With the file gone, a second reading would fail, so getting the same controller again proves
    // that it came from memory.
    std::filesystem::remove(folder / "popup.json");
    EXPECT_EQ(library.get("popup.json"), first) << "served from the cache, not the disc";

    EXPECT_EQ(library.get("broken.json"), nullptr);
    // get() answers a failure with null alone; load() returns the whole result, including the
    // message.
    EXPECT_EQ(library.load("broken.json").error,
              (folder / "broken.json").string() + ": /layers/0/states: a layer needs at least one state");

    library.clear();
    // Null here shows that clear() dropped the entry: the library went back to the folder, where
    // popup.json no longer exists.
    EXPECT_EQ(library.get("popup.json"), nullptr) << "read again after clear(), and now it is gone";
}

}  // namespace
}  // namespace zw::testing
