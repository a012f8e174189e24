/*
 * Checks that input is sampled once per frame and then holds still until the next sampling. Tests
 * change keys and axes on a scripted provider, call begin_frame() to have Input read them, and
 * query Input rather than the provider. Down and up mark a change from one sample to the next.
 * Later tests cover axis lookup, with a log sink collecting the warnings, and an input system that
 * does the sampling inside a world's frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_provider.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

class InputKeys : public ::testing::Test {
protected:
    Input input;
    ScriptedInputProvider& script = input.use_provider<ScriptedInputProvider>();
};

struct KeyFrame {
    bool pressed;  // held by the provider when the frame is sampled
    bool held;
    bool down;
    bool up;
};

TEST_F(InputKeys, DownAndUpLastExactlyOneFrame) {
    // Frame 1 has the press edge, frames 2 and 3 only the hold, frame 4 the release edge, and
    // frame 6 shows that a second press gives a fresh down.
    const std::vector<KeyFrame> frames{
        {false, false, false, false},
        {true, true, true, false},
        {true, true, false, false},
        {true, true, false, false},
        {false, false, false, true},
        {false, false, false, false},
        {true, true, true, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The provider is told its state again for every row, so a repeated press() of a held key
        // must not produce a second down.
        if (frames[i].pressed) {
            script.press(key_right_stick_touched);
        } else {
            script.release(key_right_stick_touched);
        }
        input.begin_frame();
        EXPECT_EQ(input.get_key(key_right_stick_touched), frames[i].held) << "frame " << i;
        EXPECT_EQ(input.get_key_down(key_right_stick_touched), frames[i].down) << "frame " << i;
        EXPECT_EQ(input.get_key_up(key_right_stick_touched), frames[i].up) << "frame " << i;
    }
}

TEST_F(InputKeys, KeysAreIndependent) {
    script.press(key_left_stick_touched);
    input.begin_frame();
    script.press(key_right_stick_touched);
    input.begin_frame();

    EXPECT_TRUE(input.get_key(key_left_stick_touched));
    EXPECT_FALSE(input.get_key_down(key_left_stick_touched));
    EXPECT_TRUE(input.get_key_down(key_right_stick_touched));
    EXPECT_FALSE(input.get_key(key_escape));
}

TEST_F(InputKeys, StateHoldsForTheWholeFrame) {
    input.begin_frame();
    // Changes to the provider after begin_frame() wait for the next one, for axes as well as keys.
    script.press(key_escape);
    script.set_axis(axis_vertical, 1.0f);

    EXPECT_FALSE(input.get_key(key_escape));
    EXPECT_FALSE(input.get_key_down(key_escape));
    EXPECT_EQ(input.get_axis(axis_vertical), 0.0f);
}

TEST_F(InputKeys, PressReleasedBeforeTheNextFrameIsNeverSeen) {
    input.begin_frame();
    script.press(key_escape);
    script.release(key_escape);
    // Only the state at sampling counts, so a tap that fits between two samples leaves neither
    // edge.
    input.begin_frame();

    EXPECT_FALSE(input.get_key_down(key_escape));
    EXPECT_FALSE(input.get_key_up(key_escape));
}

TEST_F(InputKeys, ReplacingTheProviderReleasesWhatTheOldOneHeld) {
    script.press(key_left_stick_touched);
    input.begin_frame();
    // The new provider holds nothing, so the up edge must come from what Input itself remembers.
    // script still refers to the first provider and is not used past this point.
    input.use_provider<ScriptedInputProvider>();
    input.begin_frame();

    EXPECT_FALSE(input.get_key(key_left_stick_touched));
    EXPECT_TRUE(input.get_key_up(key_left_stick_touched));
}

TEST(InputWithoutProvider, ReadsNothing) {
    Input input;
    input.begin_frame();

    EXPECT_EQ(input.provider(), nullptr);
    EXPECT_FALSE(input.get_key(key_escape));
    EXPECT_EQ(input.get_axis(axis_horizontal), 0.0f);
}

class InputAxes : public InputKeys {
protected:
    void SetUp() override {
        previous_sink = log::set_sink([this](log::Level level, std::string_view text) {
            if (level >= log::Level::Warning) warnings.emplace_back(text);
        });
    }
    // The sink captures this fixture, so it must be taken out before the fixture goes away.
    void TearDown() override { log::set_sink(previous_sink); }

    log::Sink previous_sink;
    std::vector<std::string> warnings;
};

TEST_F(InputAxes, KnownAxesReadWhatTheProviderSetAndKeepIt) {
    script.set_axis(axis_horizontal, -0.5f);
    script.set_axis(axis_vertical, 0.25f);
    script.set_axis(axis_mouse_x, 3.0f);
    script.set_axis(axis_mouse_y, -2.0f);
    input.begin_frame();
    // A second frame without new set_axis() calls shows that values stay; 3 and -2 show that mouse
    // axes are not cut to -1..1.
    input.begin_frame();

    EXPECT_EQ(input.get_axis("Horizontal"), -0.5f);
    EXPECT_EQ(input.get_axis("Vertical"), 0.25f);
    EXPECT_EQ(input.get_axis("Mouse X"), 3.0f);
    EXPECT_EQ(input.get_axis("Mouse Y"), -2.0f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(InputAxes, KnownAxisNotSetReadsZeroQuietly) {
    input.begin_frame();

    EXPECT_EQ(input.get_axis(axis_mouse_x), 0.0f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(InputAxes, UnknownAxisReadsZeroAndIsReportedOnce) {
    script.set_axis("Fire", 1.0f);
    input.begin_frame();

    EXPECT_EQ(input.get_axis("Fire"), 0.0f);
    EXPECT_EQ(input.get_axis("Fire"), 0.0f);
    // Names are case-sensitive: this is not "Horizontal", so it earns a warning of its own.
    EXPECT_EQ(input.get_axis("horizontal"), 0.0f);
    EXPECT_THAT(warnings, ::testing::ElementsAre(::testing::HasSubstr("\"Fire\""),
                                                 ::testing::HasSubstr("\"horizontal\"")));
}

// Reads the Escape edge in every phase that comes after sampling.
struct KeyWatcher : Cloneable<KeyWatcher> {
    std::vector<std::string>* seen = nullptr;
    Input* input = nullptr;
    void on_physics_step() override { record("step"); }
    void on_frame() override { record("frame"); }
    void record(const std::string& phase) {
        const std::string frame = std::to_string(world().clock().frame_count());
        // Gives entries such as "1 step down": frame count, phase, and whether Escape went down in
        // this frame.
        seen->push_back(frame + " " + phase + (input->get_key_down(key_escape) ? " down" : " -"));
    }
};

TEST(InputSystemInWorld, SamplesOnceAtTheStartOfEachFrame) {
    World world;
    Input& input = world.add_system<InputSystem>().input();
    auto& script = input.use_provider<ScriptedInputProvider>();
    std::vector<std::string> seen;
    auto& watcher = world.create_object("watcher").add_component<KeyWatcher>();
    watcher.seen = &seen;
    watcher.input = &input;

    script.press(key_escape);
    // Each frame has to be long enough to hold a physics step, or the "step" entries would be
    // missing.
    world.run_frame(0.03f);
    world.run_frame(0.03f);

    EXPECT_THAT(seen, ::testing::IsSupersetOf({"1 step down", "1 frame down", "2 step -", "2 frame -"}));
    // The check above allows several steps in a frame; this one makes sure that none of them saw
    // the opposite reading.
    EXPECT_THAT(seen, ::testing::Not(::testing::Contains(::testing::AnyOf("1 step -", "1 frame -",
                                                                          "2 step down", "2 frame down"))));
}

}  // namespace
}  // namespace zw
