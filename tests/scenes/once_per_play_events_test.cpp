// The events a zombie answers once per play of a clip (the end of a bite, a
// shot, a spit, the death clip's puddle) stand only where one setting of the
// clip's trigger plays them once. Anywhere else each firing joins the re-aim
// event again or makes another object: one AttackEnd on a short walking loop
// made a round of 900 s take 40 s and 216 MB instead of 2 s and 26 MB, so
// such content is refused at load, at the event's place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/storage_test_support.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"

namespace zw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Returns a reference into the given controller, so an edit through it changes the document that
// is written back. It searches the first layer, and a name that is not there throws, which fails
// the test instead of leaving the content unspoiled.
Json& state_named(Json& controller, const std::string& name) {
    for (Json& state : controller["layers"][0]["states"]) {
        if (state["name"] == name) return state;
    }
    throw std::runtime_error("no state " + name);
}

// One edit to a shipped controller, with the JSON pointer and the words the refusal must contain.
// The pointer counts states and events by their position in the file, so reordering a controller's
// states means changing it here too.
struct MisplacedEvent {
    const char* name;
    const char* controller;  // in content/animators/
    std::function<void(Json&)> edit;
    const char* pointer;
    const char* complaint;
};

// GoogleTest finds this by its name and signature and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const MisplacedEvent& event, std::ostream* out) { *out << event.name; }

class MisplacedOncePerPlayEvent : public ::testing::TestWithParam<MisplacedEvent> {};

TEST_P(MisplacedOncePerPlayEvent, IsRefusedAtTheEventsPlace) {
    storage_test::ScratchFolder scratch;
    const fs::path content = scratch.path() / "content";
    // The loader reads a complete content folder, so all of it is copied, and the edit touches the
    // copy while the shipped files stay as they are.
    fs::copy(default_content_folder(), content, fs::copy_options::recursive);
    const fs::path file = content / "animators" / GetParam().controller;
    Json controller = Json::parse(std::ifstream(file));
    GetParam().edit(controller);
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the loader opens the file.
    std::ofstream(file) << controller.dump(2);

    const GameAssetsLoad load = load_game_assets(content);
    EXPECT_FALSE(load.assets);
    // The ": " after the pointer ends it exactly: without it "/events/1" would also accept
    // "/events/10".
    EXPECT_THAT(load.problem, ::testing::StartsWith(file.string() + ": " + GetParam().pointer + ": "));
    EXPECT_THAT(load.problem, ::testing::HasSubstr(GetParam().complaint));
}

INSTANTIATE_TEST_SUITE_P(
    Controllers, MisplacedOncePerPlayEvent,
    ::testing::Values(
        MisplacedEvent{"bite_end_on_a_short_walking_loop", "zombie_walking.json",
                       [](Json& c) {
                           // The event's time equals the new length, so it sits at the very end of
                           // the clip and comes round with each loop. What is refused is the loop,
                           // not the time.
                           state_named(c, "Walk")["length"] = 0.01;
                           state_named(c, "Walk")["events"] = Json::parse(R"([{"time": 0.01, "method": "AttackEnd"}])");
                       },
                       "/layers/0/states/0/events/0", "'Walk' loops"},
        MisplacedEvent{"bite_end_on_a_looping_bite", "zombie_running.json",
                       [](Json& c) { state_named(c, "Attack2")["loop"] = true; }, "/layers/0/states/3/events/0",
                       "'Attack2' loops"},
        MisplacedEvent{"bite_end_twice_in_one_bite", "zombie_crawling.json",
                       [](Json& c) {
                           // The copy is appended behind the existing event, so it has index 1,
                           // and the refusal points at it rather than at the first one.
                           state_named(c, "Attack1")["events"].push_back(Json::parse(R"({"time": 0.5, "method": "AttackEnd"})"));
                       },
                       "/layers/0/states/2/events/1", "a second time"},
        MisplacedEvent{"bite_end_on_the_entry_state", "zombie_walking.json",
                       [](Json& c) {
                           // The loop is switched off so that the complaint reached is the one
                           // about the entry state, which a layer starts in without any trigger.
                           state_named(c, "Walk")["loop"] = false;
                           state_named(c, "Walk")["events"] = Json::parse(R"([{"time": 0.5, "method": "AttackEnd"}])");
                       },
                       "/layers/0/states/0/events/0", "'Walk' is its layer's entry"},
        MisplacedEvent{"bite_entered_from_walking_without_a_trigger", "zombie_walking.json",
                       [](Json& c) {
                           // The new way into the bite waits for the clip's end and asks for no
                           // trigger. The fault is still reported at the event in 'Attack1', state
                           // 2; the added transition in 'Walk' appears in the wording alone.
                           state_named(c, "Walk")["transitions"].push_back(
                               Json::parse(R"({"to": "Attack1", "exit_time": 1.0})"));
                       },
                       "/layers/0/states/2/events/0", "the transition from 'Walk' leads into 'Attack1'"},
        MisplacedEvent{"shot_from_any_state_on_a_flag", "zombie_shooting.json",
                       [](Json& c) {
                           // Replaces the whole list, so a flag is the condition for the shot. A
                           // flag can stay true and lead into 'Shot' again and again, where a
                           // trigger is used up by one play.
                           c["layers"][0]["any_state"] =
                               Json::parse(R"([{"to": "Shot", "conditions": [{"parameter": "Walk", "is": true}]}])");
                       },
                       "/layers/0/states/3/events/0", "from any state leads into 'Shot'"},
        MisplacedEvent{"spit_on_a_loop", "zombie_toxic.json", [](Json& c) { state_named(c, "Spit")["loop"] = true; },
                       "/layers/0/states/2/events/0", "'InstantiaiteToxic' answers one play of a clip that 'ToxicHarch'"},
        MisplacedEvent{"puddle_on_a_bite", "zombie_exploding.json",
                       [](Json& c) {
                           // The bite is still started properly by its trigger, but the wrong one
                           // for this event, which belongs to a clip that 'Death' starts.
                           state_named(c, "Attack1")["events"].push_back(
                               Json::parse(R"({"time": 1.0, "method": "DeathAnim_End"})"));
                       },
                       "/layers/0/states/2/events/1", "'DeathAnim_End' answers one play of a clip that 'Death' starts"}),
    storage_test::case_name<MisplacedEvent>);

// The counterpart of the refusals: extra conditions or an exit time may narrow when a transition
// is taken, as long as the clip's own trigger is among its conditions.
TEST(OncePerPlayEvents, AreAcceptedWhereTheirTriggerLeadsWhateverElseTheTransitionAsks) {
    storage_test::ScratchFolder scratch;
    const fs::path content = scratch.path() / "content";
    fs::copy(default_content_folder(), content, fs::copy_options::recursive);
    const fs::path file = content / "animators" / "zombie_walking.json";
    Json controller = Json::parse(std::ifstream(file));
    // Adds a flag beside the conditions the transition already has, so the trigger is still
    // required.
    controller["layers"][0]["any_state"][0]["conditions"].push_back(Json::parse(R"({"parameter": "Walk", "is": false})"));
    // A second way into 'Attack2', from 'Stand', with an exit time. Having several entries is
    // accepted because this one asks for the 'Attack2' trigger too.
    state_named(controller, "Stand")["transitions"].push_back(
        Json::parse(R"({"to": "Attack2", "exit_time": 0.5, "conditions": [{"parameter": "Attack2"}]})"));
    std::ofstream(file) << controller.dump(2);
    const GameAssetsLoad load = load_game_assets(content);
    EXPECT_TRUE(load.assets) << load.problem;
}

}  // namespace
}  // namespace zw
