/*
 * Checks when a toggle tells its listeners about its value. The fixture adds one listener that
 * records each value it is given, so a test drives the widget and then compares that record with
 * what the widget reports about itself. The click check is repeated for a widget put out of reach
 * in four ways.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/toggle.h"
#include "widget_test_world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ToggleTest : public WidgetTest<Toggle> {
protected:
    void SetUp() override {
        widget.on_value_changed.add([this](bool on) { heard.push_back(on); });
    }
    std::vector<bool> heard;
};

TEST_F(ToggleTest, NotifiesOnlyWhenTheValueChanges) {
    // The toggle starts off, so this sets the value it already has and must leave no entry.
    widget.set_is_on(false);
    widget.set_is_on(true);
    widget.set_is_on(true);
    widget.set_is_on(false);

    EXPECT_THAT(heard, ElementsAre(true, false));
}

TEST_F(ToggleTest, SetWithoutNotifyChangesTheValueSilently) {
    widget.set_without_notify(true);

    EXPECT_TRUE(widget.is_on());
    EXPECT_THAT(heard, IsEmpty());
    // The silent call already stored true, so this repeat is no change either.
    widget.set_is_on(true);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ToggleTest, ClickFlipsAndNotifies) {
    widget.click();
    widget.click();

    EXPECT_FALSE(widget.is_on());
    EXPECT_THAT(heard, ElementsAre(true, false));
}

class ToggleOutOfReach : public ToggleTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(ToggleOutOfReach, ClickDoesNothing) {
    make_unreachable(widget, GetParam());

    widget.click();

    EXPECT_FALSE(widget.is_on());
    EXPECT_THAT(heard, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ToggleOutOfReach,
                         ::testing::Values(Unreachable::NotInteractable, Unreachable::ComponentOff,
                                           Unreachable::ObjectOff, Unreachable::ParentOff));

}  // namespace
}  // namespace zw
