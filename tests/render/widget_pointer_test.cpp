/*
 * Drives a WidgetPointer with presses, moves and releases at canvas positions and checks what the
 * widgets under them do. Each call takes the list of placed widgets, the number of the finger and
 * a position; the pointer remembers between calls which widget each finger holds and which
 * drop-down is open. A press therefore has to come before the move or release that belongs to it,
 * with the same finger number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/touch_panel.h"
#include "render/widget_pointer.h"

namespace zw::render {
namespace {

class WidgetPointerTest : public ::testing::Test {
protected:
    void SetUp() override { screen.add_component<Canvas>(); }

    template <class W>
    W& add(const char* name, ScreenRect rect) {
        GameObject& object = world.create_object(name, &screen.transform());
        object.add_component<WidgetLayout>().anchoring =
            anchored_at({0, 0}, {0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
        return object.add_component<W>();
    }
    // Places the widgets afresh on each call, so a step that follows a change to the world does
    // not work from entries of objects that are gone.
    std::vector<PlacedWidget> placed() const { return place_widgets(world, reference_canvas); }

    World world;
    GameObject& screen = world.create_object("Screen");
    WidgetPointer pointer;
    int clicks = 0;
};

TEST_F(WidgetPointerTest, AButtonActsWhenLetGoOverItAndNotWhenDraggedOff) {
    Button& button = add<Button>("Button", {100, 100, 200, 80});
    button.on_click.add([this] { ++clicks; });

    EXPECT_TRUE(pointer.press(placed(), 1, {150, 120}));
    EXPECT_EQ(clicks, 0);
    pointer.release(placed(), 1, {160, 130});
    EXPECT_EQ(clicks, 1);

    pointer.press(placed(), 1, {150, 120});
    // The press was on the button, but (600, 600) lies outside its 100 to 300 by 100 to 180, so
    // the count stays at 1.
    pointer.release(placed(), 1, {600, 600});
    EXPECT_EQ(clicks, 1);
}

// A laid-out panel on a canvas above is drawn as a backing before its own
// widgets; a press on it reaches neither it nor the button under it.
TEST_F(WidgetPointerTest, APanelsBackingKeepsPressesFromTheButtonBelowIt) {
    // Adds 10 where the panel's button adds 1, so the total tells which of the two was reached.
    add<Button>("Below", {0, 0, 1280, 720}).on_click.add([this] { clicks += 10; });
    GameObject& panel = world.create_object("Panel");
    panel.add_component<Canvas>().sort_order = 5;
    panel.add_component<WidgetLayout>().anchoring = anchored_at({0, 0}, {0, 0}, {200, 200}, {400, 200});
    GameObject& inside = world.create_object("Inside", &panel.transform());
    inside.add_component<WidgetLayout>().anchoring = anchored_at({0, 0}, {0, 0}, {20, 20}, {100, 50});
    inside.add_component<Button>().on_click.add([this] { clicks += 1; });

    const std::vector<PlacedWidget> shown = placed();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].object, &panel);
    EXPECT_TRUE(shown[1].backing);
    EXPECT_FALSE(shown[2].backing);

    // The panel covers 200 to 600 by 200 to 400 and its button 220 to 320 by 220 to 270. This
    // point is on the panel but beside the button, so the backing takes the press; (240, 240)
    // further down hits the button.
    EXPECT_TRUE(pointer.press(shown, 1, {500, 350}));
    pointer.release(shown, 1, {500, 350});
    EXPECT_EQ(clicks, 0);
    pointer.press(shown, 1, {240, 240});
    pointer.release(shown, 1, {240, 240});
    EXPECT_EQ(clicks, 1);
    // Panels are modal: beside the panel, on the scene behind it, a press
    // is taken and reaches nothing.
    EXPECT_TRUE(pointer.press(shown, 1, {900, 600}));
    pointer.release(shown, 1, {900, 600});
    EXPECT_EQ(clicks, 1);

    panel.get_component<Canvas>()->set_enabled(false);
    EXPECT_EQ(placed().size(), 1u) << "a hidden canvas shows no backing";
}

TEST_F(WidgetPointerTest, APressReachesTheTopmostWidgetOnly) {
    add<Button>("Below", {0, 0, 400, 400}).on_click.add([this] { clicks += 10; });
    add<Button>("Above", {100, 100, 100, 100}).on_click.add([this] { clicks += 1; });

    pointer.press(placed(), 1, {150, 150});
    pointer.release(placed(), 1, {150, 150});

    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetPointerTest, PressesOutsideEveryWidgetOrOnAButtonThatCannotBeUsedAreNotTaken) {
    Button& idle = add<Button>("Idle", {0, 0, 100, 100});
    idle.interactable = false;

    // The point is inside the button, so the refusal comes from interactable alone; the next press
    // meets no widget at all.
    EXPECT_FALSE(pointer.press(placed(), 1, {50, 50}));
    EXPECT_FALSE(pointer.press(placed(), 1, {700, 700}));
}

TEST_F(WidgetPointerTest, ATouchPanelHearsEnterAtThePressAndLeaveAtTheReleaseOrWhenSlidOff) {
    TouchPanel& fire = add<TouchPanel>("Fire", {1000, 400, 200, 200});

    pointer.press(placed(), 7, {1100, 500});
    EXPECT_TRUE(fire.is_pointer_inside());
    pointer.move(placed(), 7, {900, 500});
    EXPECT_FALSE(fire.is_pointer_inside());
    // The finger was never lifted, so the panel is still its widget after sliding off, and coming
    // back enters it again without a new press.
    pointer.move(placed(), 7, {1050, 450});
    EXPECT_TRUE(fire.is_pointer_inside());
    pointer.release(placed(), 7, {1050, 450});
    EXPECT_FALSE(fire.is_pointer_inside());
}

TEST_F(WidgetPointerTest, TwoFingersHoldTwoWidgetsAtOnce) {
    TouchPanel& fire = add<TouchPanel>("Fire", {1000, 400, 200, 200});
    Button& button = add<Button>("Button", {0, 0, 100, 100});
    button.on_click.add([this] { ++clicks; });

    pointer.press(placed(), 1, {1100, 500});
    pointer.press(placed(), 2, {50, 50});
    // Lets go of the second finger only. What the first one holds is kept under its own number, so
    // the touch panel stays entered.
    pointer.release(placed(), 2, {50, 50});

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(fire.is_pointer_inside());
}

TEST_F(WidgetPointerTest, ASliderFollowsThePointerAcrossItsRange) {
    Slider& slider = add<Slider>("Slider", {100, 100, 200, 40});
    slider.set_range(20.0f, 300.0f);

    pointer.press(placed(), 1, {100, 110});
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
    // The track runs from x 100 to 300, so 200 is halfway: 20 + 0.5 * 280 = 160. Further on, 900
    // lies past the end and the value stops at 300.
    pointer.move(placed(), 1, {200, 110});
    EXPECT_FLOAT_EQ(slider.value(), 160.0f);
    pointer.move(placed(), 1, {900, 110});
    EXPECT_FLOAT_EQ(slider.value(), 300.0f);
}

TEST_F(WidgetPointerTest, ATogglesFlipsOnRelease) {
    Toggle& toggle = add<Toggle>("Sound", {0, 0, 100, 50});
    pointer.press(placed(), 1, {10, 10});
    pointer.release(placed(), 1, {10, 10});
    EXPECT_TRUE(toggle.is_on());
}

TEST_F(WidgetPointerTest, ADropdownOpensItsListAndAPressOnTheListPicksAnOption) {
    Dropdown& dropdown = add<Dropdown>("Graphics", {100, 100, 200, 40});
    dropdown.options = {"Low", "Medium", "High"};
    // No option has the index -1, so a 2 here can only come from the callback.
    int heard = -1;
    dropdown.on_value_changed.add([&heard](int value) { heard = value; });

    // The first press opens the list and leaves the value alone. Rows are as high as the
    // drop-down, 40, and start under it at 140, so High covers 220 to 260 and the second press at
    // y 225 picks index 2. That press is outside the drop-down's own rectangle, which is why the
    // pointer has to remember the open list.
    EXPECT_TRUE(pointer.press(placed(), 1, {150, 110}));
    ASSERT_EQ(pointer.open_dropdown(), &dropdown);
    // The third option lies three rows below the drop-down's own.
    EXPECT_TRUE(pointer.press(placed(), 1, {150, 100 + 40 * 3 + 5}));

    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(pointer.open_dropdown(), nullptr);
}

TEST_F(WidgetPointerTest, AWidgetDestroyedWhileHeldIsForgotten) {
    Button& button = add<Button>("Button", {0, 0, 100, 100});
    pointer.press(placed(), 1, {10, 10});
    // The button goes away between press and release while the finger still holds it. The release
    // must neither reach the destroyed widget nor leave the finger marked as holding something.
    world.destroy(button.game_object());
    world.run_frame(0.016f);

    pointer.release(placed(), 1, {10, 10});
    EXPECT_FALSE(pointer.holds(1));
}

}  // namespace
}  // namespace zw::render
