/*
 * Checks that dropdowns and sliders keep their value within what they offer and notify only on a
 * real change. Handlers record each value they are told in heard, so a missing or repeated call
 * shows up. Both widgets also have a silent setter that limits the value in the same way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "widget_test_world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DropdownTest : public WidgetTest<Dropdown> {
protected:
    void SetUp() override {
        widget.options = {"Low", "Medium", "High"};
        widget.on_value_changed.add([this](int v) { heard.push_back(v); });
    }
    std::vector<int> heard;
};

TEST_F(DropdownTest, NotifiesOnlyWhenTheValueChanges) {
    // The value starts at 0, so asking for 0 changes nothing and nobody is told.
    widget.set_value(0);
    widget.set_value(1);
    widget.set_value(1);
    widget.set_value(2);

    EXPECT_THAT(heard, ElementsAre(1, 2));
}

struct DropdownCase {
    int asked;
    int kept;
};

class DropdownRange : public DropdownTest, public ::testing::WithParamInterface<DropdownCase> {};

TEST_P(DropdownRange, ValueStaysAnIndexIntoTheOptions) {
    widget.set_value(GetParam().asked);
    EXPECT_EQ(widget.value(), GetParam().kept);
    widget.set_value_without_notify(GetParam().asked);
    EXPECT_EQ(widget.value(), GetParam().kept);
}

// Three options allow indexes 0 to 2, so 3 and 99 become 2, and -1 becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, DropdownRange,
                         ::testing::Values(DropdownCase{2, 2}, DropdownCase{3, 2}, DropdownCase{-1, 0},
                                           DropdownCase{99, 2}));

TEST_F(DropdownTest, WithoutOptionsTheValueIsZero) {
    // With no options there is no valid index, and the value rests at 0 without a call.
    widget.options.clear();
    widget.set_value(1);

    EXPECT_EQ(widget.value(), 0);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(DropdownTest, SetWithoutNotifyIsSilent) {
    widget.set_value_without_notify(2);

    EXPECT_EQ(widget.value(), 2);
    EXPECT_THAT(heard, IsEmpty());
}

class SliderTest : public WidgetTest<Slider> {
protected:
    void SetUp() override {
        // The range is set before the handler is added, because a range change that moves the
        // value notifies and would leave an entry in heard.
        widget.set_range(0.5f, 4.0f);
        widget.on_value_changed.add([this](float v) { heard.push_back(v); });
    }
    std::vector<float> heard;
};

struct SliderCase {
    float asked;
    float kept;
};

class SliderRange : public SliderTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderRange, ValueIsClampedToTheRange) {
    widget.set_value(GetParam().asked);
    EXPECT_EQ(widget.value(), GetParam().kept);
    widget.set_value_without_notify(GetParam().asked);
    EXPECT_EQ(widget.value(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderRange,
                         ::testing::Values(SliderCase{2.0f, 2.0f}, SliderCase{0.5f, 0.5f}, SliderCase{4.0f, 4.0f},
                                           SliderCase{-3.0f, 0.5f}, SliderCase{10.0f, 4.0f}));

TEST_F(SliderTest, NotifiesOnlyWhenTheClampedValueChanges) {
    widget.set_value(4.0f);
    // 9 is clamped to 4, which is already the value, so no second call follows.
    widget.set_value(9.0f);
    widget.set_value(1.0f);

    EXPECT_THAT(heard, ElementsAre(4.0f, 1.0f));
}

TEST_F(SliderTest, NarrowingTheRangePullsTheValueInAndNotifies) {
    widget.set_value(3.0f);
    // The range 1 to 2 pulls 3 down to 2 and notifies. Widening it to 0 to 5 leaves 2 alone, since
    // the earlier 3 is not remembered.
    widget.set_range(1.0f, 2.0f);
    widget.set_range(0.0f, 5.0f);

    EXPECT_EQ(widget.value(), 2.0f);
    EXPECT_THAT(heard, ElementsAre(3.0f, 2.0f));
}

TEST_F(SliderTest, RangeEndsMayComeInEitherOrder) {
    // The ends are put in order, giving 1 to 3, so asking for 5 gives 3.
    widget.set_range(3.0f, 1.0f);
    widget.set_value(5.0f);

    EXPECT_EQ(widget.min_value(), 1.0f);
    EXPECT_EQ(widget.max_value(), 3.0f);
    EXPECT_EQ(widget.value(), 3.0f);
}

}  // namespace
}  // namespace zw
