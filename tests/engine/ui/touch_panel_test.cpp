/*
 * Checks that a touch panel reports the pointer's coming and going once per change, however often
 * the input repeats. Both listeners write into one list, so the order across the two events is
 * checked too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/touch_panel.h"
#include "widget_test_world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TouchPanelTest : public WidgetTest<TouchPanel> {
protected:
    void SetUp() override {
        widget.on_pointer_enter.add([this] { calls.push_back("enter"); });
        widget.on_pointer_leave.add([this] { calls.push_back("leave"); });
    }
    std::vector<std::string> calls;
};

TEST_F(TouchPanelTest, EnterAndLeaveAreEdges) {
    widget.pointer_leave();
    widget.pointer_enter();
    widget.pointer_enter();
    EXPECT_TRUE(widget.is_pointer_inside());
    widget.pointer_leave();
    widget.pointer_leave();

    EXPECT_FALSE(widget.is_pointer_inside());
    EXPECT_THAT(calls, ElementsAre("enter", "leave"));
}

TEST_F(TouchPanelTest, AHiddenPanelCannotBeTouched) {
    object.set_active(false);
    widget.pointer_enter();

    EXPECT_FALSE(widget.is_pointer_inside());
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(TouchPanelTest, HidingForgetsThePointerQuietlySoTheNextTouchIsFresh) {
    widget.pointer_enter();
    // Disabling drops the inside state without a leave call, so the later pointer_leave has
    // nothing to end. Were the state kept, the second enter would count as a repeat and the list
    // would hold one "enter".
    widget.set_enabled(false);
    EXPECT_FALSE(widget.is_pointer_inside());
    widget.pointer_leave();

    widget.set_enabled(true);
    widget.pointer_enter();

    EXPECT_THAT(calls, ElementsAre("enter", "enter"));
}

}  // namespace
}  // namespace zw
