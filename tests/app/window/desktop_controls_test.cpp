/*
 * Feeds keys, mouse movement and pointer presses to the desktop controls by hand and reads them
 * back as input frames of held keys and axes. Events change the state of the controls; sampling
 * turns that state into one frame and uses up what lasts a single frame, such as mouse movement or
 * a tapped key. Each call to sample therefore stands for a frame going by, and its place among the
 * events matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/window/desktop_controls.h"
#include "platform/input/input_codes.h"
#include "platform/scene/world.h"
#include "platform/ui/touch_panel.h"

namespace zw::app {
namespace {

class DesktopControlsTest : public ::testing::Test {
protected:
    InputFrame sample(float seconds = 1.0f / 60.0f) {
        InputFrame frame;
        controls.sample(frame, seconds);
        return frame;
    }
    // An axis missing from the frame reads as 0, the same as one at rest.
    float axis(const InputFrame& frame, std::string_view name) {
        const auto found = frame.axes.find(name);
        return found == frame.axes.end() ? 0.0f : found->second;
    }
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
    // Both axes reach full deflection together: the diagonal is not shortened to length one.
    EXPECT_FLOAT_EQ(axis(frame, axis_horizontal), -1.0f);

    controls.key(ControlKey::Up, false);
    controls.key(ControlKey::Left, false);
    EXPECT_FALSE(sample().held_keys.contains(key_left_stick_touched));
}

TEST_F(DesktopControlsTest, AnEscapeTapBetweenTwoFramesIsSeenForOneFrame) {
    controls.key(ControlKey::Escape, true);
    // The key is already up when the frame is sampled, so reading only its current state would
    // miss the tap.
    controls.key(ControlKey::Escape, false);
    EXPECT_TRUE(sample().held_keys.contains(key_escape));
    EXPECT_FALSE(sample().held_keys.contains(key_escape));
}

TEST_F(DesktopControlsTest, TheMouseTurnsThePlayerOnlyWhileTheRightButtonHoldsTheAim) {
    controls.mouse_moved(30.0f, 0.0f);
    EXPECT_FALSE(sample().held_keys.contains(key_right_stick_touched));

    controls.aim_button(true);
    controls.mouse_moved(30.0f, -10.0f);
    const InputFrame at_60 = sample(1.0f / 60.0f);
    EXPECT_TRUE(at_60.held_keys.contains(key_right_stick_touched));
    EXPECT_GT(axis(at_60, axis_mouse_x), 0.0f);
    EXPECT_GT(axis(at_60, axis_mouse_y), 0.0f) << "moving the mouse up tilts the aim up";
    // The same movement turns as far whatever the frame rate.
    controls.mouse_moved(15.0f, 0.0f);
    const InputFrame at_120 = sample(1.0f / 120.0f);
    // The axis is a rate, so axis times frame time is the turn. 15 units in 1/120 s must turn half
    // as far as 30 units in 1/60 s, hence the factor of 2.
    EXPECT_NEAR(axis(at_120, axis_mouse_x) / 120.0f * 2.0f, axis(at_60, axis_mouse_x) / 60.0f, 1e-5f);
    // Movement is used once.
    EXPECT_FLOAT_EQ(axis(sample(), axis_mouse_x), 0.0f);
}

TEST_F(DesktopControlsTest, TheLeftButtonInTheOpenViewAimsAndHoldsTheFirePanelUntilLetGo) {
    GameObject& fire = world.create_object("Fire panel");
    // The panel is anchored to a corner, away from the press at (640, 200), so it is held because
    // the open view passes the press on.
    fire.add_component<WidgetLayout>().anchoring = anchored_at({1, 0}, {1, 0}, {0, 0}, {100, 100});
    TouchPanel& panel = fire.add_component<TouchPanel>();
    // Placed after the panel exists, since scene() hands over this list as it stands.
    placed = render::place_widgets(world, reference_canvas);

    controls.pointer_down(scene(), mouse_pointer, {640, 200});
    EXPECT_TRUE(panel.is_pointer_inside());
    EXPECT_TRUE(sample().held_keys.contains(key_right_stick_touched));
    controls.pointer_up(scene(), mouse_pointer, {640, 200});
    EXPECT_FALSE(panel.is_pointer_inside());
}

TEST_F(DesktopControlsTest, TheOnScreenLeftStickDeflectsByTheDragOverItsRadius) {
    const Vector2 centre = controls.left_stick().centre_on(reference_canvas);
    controls.pointer_down(scene(), 5, centre);
    // The drag is half a radius right and three radii up. Cut back to length one that is about
    // 0.16 and 0.99, which the bounds of 0.1 and 0.9 leave room for.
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
    controls.aim_button(true);
    // No key or button release is sent first, so this call alone must clear both the stick and the
    // aim.
    controls.let_go_of_everything();
    const InputFrame frame = sample();
    EXPECT_TRUE(frame.held_keys.empty());
}

}  // namespace
}  // namespace zw::app
