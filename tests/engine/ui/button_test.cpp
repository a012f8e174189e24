/*
 * Checks which handlers a click runs, and when it runs none. Handlers append to the fixture's
 * calls list, so both their order and their absence can be seen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "widget_test_world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component whose method needs the object to be alive; calls must be set before Close runs.
struct Panel : Cloneable<Panel> {
    std::vector<std::string>* calls = nullptr;
    void Close() { calls->push_back("panel.Close"); }
};

class ButtonTest : public WidgetTest<Button> {
protected:
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, ClickCallsHandlersInOrder) {
    widget.on_click.add([this] { calls.push_back("first"); });
    widget.on_click.add([this] { calls.push_back("second"); });

    widget.click();

    EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST_F(ButtonTest, HandlerThatHidesTheButtonDoesNotCutTheClickShort) {
    // The button is hidden during the first click, which still runs the second handler. The second
    // click finds it inactive and does nothing, so "second" appears once.
    widget.on_click.add([this] { object.set_active(false); });
    widget.on_click.add([this] { calls.push_back("second"); });

    widget.click();
    widget.click();

    EXPECT_THAT(calls, ElementsAre("second"));
}

TEST_F(ButtonTest, HandlerOfADestroyedComponentIsSkipped) {
    auto& panel = world.create_object("panel").add_component<Panel>();
    panel.calls = &calls;
    // Passing the panel ties the handler to its life, so the captured reference is not used once
    // the panel is gone.
    widget.on_click.add(panel, [&panel] { panel.Close(); });
    widget.on_click.add([this] { calls.push_back("other"); });

    world.destroy(panel.game_object());
    // A frame passes so that the destruction has taken effect before the click.
    world.run_frame(1.0f / 60.0f);
    widget.click();

    EXPECT_THAT(calls, ElementsAre("other"));
}

TEST_F(ButtonTest, CloneKeepsItsHandlers) {
    widget.on_click.add([this] { calls.push_back("clicked"); });

    GameObject& copy = world.instantiate(object);
    copy.get_component<Button>()->click();

    EXPECT_THAT(calls, ElementsAre("clicked"));
}

class ButtonOutOfReach : public ButtonTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(ButtonOutOfReach, ClickDoesNothing) {
    widget.on_click.add([this] { calls.push_back("clicked"); });
    make_unreachable(widget, GetParam());

    widget.click();

    EXPECT_THAT(calls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ButtonOutOfReach,
                         ::testing::Values(Unreachable::NotInteractable, Unreachable::ComponentOff,
                                           Unreachable::ObjectOff, Unreachable::ParentOff));

}  // namespace
}  // namespace zw
