/*
 * Drives DesktopControls without a window: keys, pointers, a controller and the pointer's aim go
 * in, and sample writes out the held keys and axes the game would read for one frame. Input is
 * remembered between samples, so a hold lasts until it is let go. Several devices can steer the
 * same aiming stick, and the tests settle which of them wins and when it hands over. Most of them
 * need no widgets; the one about the fire panel builds its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/window/desktop_controls.h"
#include "engine/input/input_codes.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touch_panel.h"

namespace zw::app {
namespace {

class DesktopControlsTest : public ::testing::Test {
protected:
    // Starts from an empty frame, so whatever is found in it was written by this sample and not
    // left from an earlier one.
    InputFrame sample(float seconds = 1.0f / 60.0f) {
        InputFrame frame;
        controls.sample(frame, seconds);
        return frame;
    }
    // An axis that was never written reads as 0, the same as a stick at rest.
    float axis(const InputFrame& frame, std::string_view name) {
        const auto found = frame.axes.find(name);
        return found == frame.axes.end() ? 0.0f : found->second;
    }
    // With placed left empty there is no widget for a pointer to hit, and a press can only reach
    // the on-screen sticks or the open view.
    DesktopControls::Scene scene() { return DesktopControls::Scene{placed, reference_canvas, true}; }

    World world;
    std::vector<render::PlacedWidget> placed;
    DesktopControls controls;
};

TEST_F(DesktopControlsTest, WasdHoldsTheLeftStickAndDeflectsItsAxes) {
    controls.key(ControlKey::Up, true);
    controls.key(ControlKey::Left, true);
    const InputFrame frame = sample();
    EXPECT_TRUE(frame.held_keys.contains(key_left_stick_touched));
    EXPECT_FLOAT_EQ(axis(frame, axis_vertical), 1.0f);
    EXPECT_FLOAT_EQ(axis(frame, axis_horizontal), -1.0f);

    controls.key(ControlKey::Up, false);
    controls.key(ControlKey::Left, false);
    EXPECT_FALSE(sample().held_keys.contains(key_left_stick_touched));
}

TEST_F(DesktopControlsTest, AnEscapeTapBetweenTwoFramesIsSeenForOneFrame) {
    controls.key(ControlKey::Escape, true);
    // Press and release both come before the next sample, so reading only the current key state
    // would miss the tap. It has to be kept for one sample and then dropped.
    controls.key(ControlKey::Escape, false);
    EXPECT_TRUE(sample().held_keys.contains(key_escape));
    EXPECT_FALSE(sample().held_keys.contains(key_escape));
}

TEST_F(DesktopControlsTest, ThePointersAimHoldsTheAimingStickAndTurnsTowardIt) {
    EXPECT_FALSE(sample().held_keys.contains(key_right_stick_touched)) << "nothing to aim at, nothing held";

    // The aim is 30 degrees off in yaw and -5 in pitch, and the last value is the sensitivity.
    controls.pointer_aim(PointerAim{30.0f, -5.0f, 100.0f});
    const InputFrame right = sample();
    EXPECT_TRUE(right.held_keys.contains(key_right_stick_touched));
    EXPECT_GT(axis(right, axis_mouse_x), 0.0f);
    EXPECT_LT(axis(right, axis_mouse_y), 0.0f) << "the gun points above the point: the aim comes down";
    controls.pointer_aim(PointerAim{-30.0f, 5.0f, 100.0f});
    const InputFrame left = sample();
    // The errors are exact opposites at the same sensitivity, so the yaw axis must mirror to the
    // same size, with no bias to one side.
    EXPECT_FLOAT_EQ(axis(left, axis_mouse_x), -axis(right, axis_mouse_x));
    EXPECT_GT(axis(left, axis_mouse_y), 0.0f);
    controls.pointer_aim(std::nullopt);
    EXPECT_FALSE(sample().held_keys.contains(key_right_stick_touched));
}

// The game turns by "Mouse X" x sensitivity / 3 degrees a second standing
// and / 1.7 moving, each frame by the frame's time: the turn the pointer
// asks for in one frame is the same share of the error at any frame rate.
TEST_F(DesktopControlsTest, ThePointerTurnsByTheSameShareOfTheErrorWhateverTheFrameRateAndGait) {
    const PointerAim aim{20.0f, 0.0f, 150.0f};
    struct Case {
        float seconds;
        bool moving;
        float degrees_per_unit;
    };
    // At sensitivity 150 one unit of axis turns 150 / 3 = 50 degrees a second standing and about
    // 88 moving. To turn the same amount in a frame, the axis at 144 frames a second must be 2.4
    // times the one at 60, and it must be smaller when moving.
    const Case cases[] = {{1.0f / 60.0f, false, 150.0f / 3.0f}, {1.0f / 144.0f, false, 150.0f / 3.0f},
                          {1.0f / 60.0f, true, 150.0f / 1.7f}, {1.0f / 30.0f, true, 150.0f / 1.7f}};
    float first_turn = 0.0f;
    for (const Case& c : cases) {
        // Sets the key both ways, so the state from the case before doesn't carry over.
        controls.key(ControlKey::Up, c.moving);
        controls.pointer_aim(aim);
        const float turn = axis(sample(c.seconds), axis_mouse_x) * c.degrees_per_unit * c.seconds;
        // The first case becomes the measure that the others are held to.
        if (first_turn == 0.0f) first_turn = turn;
        EXPECT_NEAR(turn, first_turn, 1e-3f) << c.seconds << (c.moving ? " moving" : " standing");
        EXPECT_GT(turn, 0.0f);
        EXPECT_LT(turn, aim.yaw_error) << "never past the point in one frame";
    }
}

TEST_F(DesktopControlsTest, AControllersStickOrAFingerOnTheAimingStickAimsInsteadOfThePointer) {
    controls.pointer_aim(PointerAim{90.0f, 0.0f, 100.0f});
    // The pointer asks for a turn to the right and the stick for one to the left, so the sign of
    // the axis shows which of them is obeyed.
    controls.controller(scene(), ControllerState{{}, {-0.5f, 0.0f}, false});
    EXPECT_EQ(controls.device(), InputDevice::Controller);
    EXPECT_FLOAT_EQ(axis(sample(), axis_mouse_x), -0.5f);
    // A controller at rest lets go of its stick, leaving the finger below as the only thing that
    // moves the axis.
    controls.controller(scene(), ControllerState{});

    const Vector2 centre = controls.right_stick().centre_on(reference_canvas);
    // Pointer 7 is not the mouse's id, so it counts as a finger.
    controls.pointer_down(scene(), 7, centre);
    EXPECT_TRUE(controls.sticks_shown()) << "a touch shows the on-screen sticks";
    // A drag of one full radius to the left is full deflection, -1.
    controls.pointer_move(scene(), 7, centre - Vector2{OnScreenStick::radius, 0.0f});
    EXPECT_FLOAT_EQ(axis(sample(), axis_mouse_x), -1.0f);
    controls.pointer_up(scene(), 7, centre);
    EXPECT_FALSE(sample().held_keys.contains(key_right_stick_touched)) << "the pointer aims only for the mouse";

    // Moving the mouse makes it the active device again. The aim of 90 degrees set at the start
    // was never cleared, so it takes effect at once, without a new pointer_aim call.
    controls.pointer_move(scene(), mouse_pointer, Vector2{640, 360});
    EXPECT_FALSE(controls.sticks_shown());
    EXPECT_GT(axis(sample(), axis_mouse_x), 0.0f);
}

TEST_F(DesktopControlsTest, TheLeftButtonInTheOpenViewAimsAndHoldsTheFirePanelUntilLetGo) {
    GameObject& hud = world.create_object("HUD");
    hud.add_component<Canvas>();
    GameObject& fire = world.create_object("Fire panel", &hud.transform());
    fire.add_component<WidgetLayout>().anchoring = anchored_at({1, 0}, {1, 0}, {0, 0}, {100, 100});
    TouchPanel& panel = fire.add_component<TouchPanel>();
    // Placed only after the panel exists, since scene() hands over this list as it is.
    placed = render::place_widgets(world, reference_canvas);

    controls.pointer_down(scene(), mouse_pointer, {640, 200});
    EXPECT_TRUE(panel.is_pointer_inside());
    // No pointer aim was given in this test, so the held stick comes from the button alone.
    EXPECT_TRUE(sample().held_keys.contains(key_right_stick_touched));
    controls.pointer_up(scene(), mouse_pointer, {640, 200});
    EXPECT_FALSE(panel.is_pointer_inside());
}

TEST_F(DesktopControlsTest, TheOnScreenLeftStickDeflectsByTheDragOverItsRadius) {
    const Vector2 centre = controls.left_stick().centre_on(reference_canvas);
    controls.pointer_down(scene(), 5, centre);
    // Minus is up on the canvas. The drag is 0.5 radii right and 3 up, about 3.04 in all; brought
    // back to a length of 1 that is 0.16 right and 0.99 up, which the limits below allow for. The
    // drag's slant has to survive the limit at the ring.
    controls.pointer_move(scene(), 5, centre + Vector2{OnScreenStick::radius / 2.0f, -OnScreenStick::radius * 3.0f});
    const InputFrame frame = sample();
    EXPECT_TRUE(frame.held_keys.contains(key_left_stick_touched));
    EXPECT_GT(axis(frame, axis_vertical), 0.9f) << "dragged up, well past the ring";
    EXPECT_GT(axis(frame, axis_horizontal), 0.1f);
    controls.pointer_up(scene(), 5, centre);
    EXPECT_FALSE(sample().held_keys.contains(key_left_stick_touched));
}

TEST_F(DesktopControlsTest, LosingFocusLetsGoOfEverythingHeld) {
    controls.key(ControlKey::Up, true);
    controls.pointer_aim(PointerAim{10.0f, 0.0f, 100.0f});
    controls.let_go_of_everything();
    const InputFrame frame = sample();
    // Both the key and the pointer's aim held a stick, so an empty set shows that the aim was
    // dropped along with the keys.
    EXPECT_TRUE(frame.held_keys.empty());
}

}  // namespace
}  // namespace zw::app
