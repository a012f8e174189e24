// What a recorder keeps: uses of widgets from outside the game's own code
// (between frames, or while the input is sampled), never the game's own uses
// inside a frame nor a handler's consequences; and what a replayer makes of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input_provider.h"
#include "engine/replay/replay_format.h"
#include "engine/replay/session_recorder.h"
#include "engine/replay/session_replayer.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

namespace zw {
namespace {

// The game's own code pressing the button in its frame step.
struct PressesInItsFrame : Cloneable<PressesInItsFrame> {
    Button* button = nullptr;
    void on_frame() { button->click(); }
};

// A hand that presses the button while the input is sampled, like the autopilot.
class PressingProvider final : public InputProvider {
public:
    explicit PressingProvider(Button& button) : button_(button) {}
    void sample(InputFrame& frame) override {
        button_.click();
        frame.held_keys.insert(key_escape);
    }

private:
    Button& button_;
};

struct Presses {
    int button = 0;
    float slider = 0.0f;
};

// A button whose handler moves a slider: the move is the click's consequence.
struct SmallWorld {
    explicit SmallWorld(Presses& presses) {
        world.add_system<InputSystem>();
        GameObject& object = world.create_object("button");
        button = &object.add_component<Button>();
        slider = &world.create_object("slider").add_component<Slider>();
        button->on_click.add([this, &presses] {
            ++presses.button;
            slider->set_value(slider->value() + 0.25f);
            presses.slider = slider->value();
        });
    }
    World world;
    Button* button = nullptr;
    Slider* slider = nullptr;
};

std::filesystem::path recording_file() {
    return std::filesystem::temp_directory_path() / ("zw-recorder-test-" + std::to_string(::getpid()) + ".zwr");
}

TEST(SessionRecorder, KeepsOutsideUsesOnlyAndReplaysThemToTheSameState) {
    Presses recorded;
    {
        SmallWorld small(recorded);
        std::string problem;
        std::unique_ptr<SessionRecorder> recorder = SessionRecorder::open(recording_file(), problem);
        ASSERT_TRUE(recorder) << problem;
        recorder->begin(TapeHeader{});
        small.world.set_witness(recorder.get());
        small.world.run_frame(0.02f);
        small.button->click();  // between frames: the player's
        small.world.run_frame(0.02f);
        small.world.system<InputSystem>()->input().use_provider<PressingProvider>(*small.button);
        small.world.run_frame(0.03f);  // while sampling: the autopilot's
        small.world.system<InputSystem>()->input().use_provider<ScriptedInputProvider>();
        small.world.create_object("game").add_component<PressesInItsFrame>().button = small.button;
        small.world.run_frame(0.02f);  // inside the frame: the game's own
        small.world.set_application_focus(false);
        recorder->finish();
        small.world.set_witness(nullptr);
    }
    EXPECT_EQ(recorded.button, 3);

    const TapeReading reading = read_tape_file(recording_file());
    ASSERT_TRUE(reading.tape) << reading.problem;
    const Tape& tape = *reading.tape;
    ASSERT_EQ(tape.frames.size(), 4u);
    EXPECT_TRUE(tape.frames[0].before.empty());
    ASSERT_EQ(tape.frames[1].before.size(), 1u) << "the click, not the slider it moved";
    EXPECT_EQ(tape.frames[1].before[0].use.action, WidgetUse::Action::ButtonClick);
    ASSERT_EQ(tape.frames[2].sampled.size(), 1u);
    EXPECT_EQ(tape.frames[2].held_keys, std::vector<int>{key_escape});
    EXPECT_FLOAT_EQ(tape.frames[2].real_seconds, 0.03f);
    EXPECT_TRUE(tape.frames[3].before.empty());
    EXPECT_TRUE(tape.frames[3].sampled.empty());
    ASSERT_EQ(tape.after.before.size(), 1u);
    EXPECT_EQ(tape.after.before[0].kind, Between::Kind::Focus);

    // Played back into a world built the same way, minus the game's pressing
    // component (which the replay's world must build itself to match).
    Presses replayed;
    SmallWorld small(replayed);
    SessionReplayer replayer(small.world, tape);
    small.world.system<InputSystem>()->input().use_provider<ReplayInputProvider>(replayer);
    small.world.set_witness(&replayer);
    for (int frame = 0; frame < 3; ++frame) small.world.run_frame(replayer.next_frame_seconds());
    EXPECT_TRUE(replayer.problem().empty()) << replayer.problem();
    EXPECT_EQ(replayed.button, 2);
    EXPECT_FLOAT_EQ(replayed.slider, 0.5f);
    small.world.run_frame(0.5f);
    EXPECT_THAT(replayer.problem(), ::testing::HasSubstr("the frame's time step is not the recorded one"));
    small.world.set_witness(nullptr);
    std::filesystem::remove(recording_file());
}

}  // namespace
}  // namespace zw
