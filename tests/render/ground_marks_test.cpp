/*
 * Checks how a bounded list of ground marks ages and how a camera shake dies away. Marks are added
 * oldest first, the list drops from its front when over its number or when marks have faded, and
 * opacity follows from a mark's age alone. Time is passed in by the caller, so no clock is
 * involved.
 */
#include "render/ground_marks.h"

#include <gtest/gtest.h>

#include "render/camera_shake.h"

namespace zw::render {
namespace {

GroundMark mark_at(float x, float born, float seconds = 20.0f) {
    GroundMark mark;
    mark.position = Vector3{x, 0.0f, 0.0f};
    mark.born = born;
    mark.seconds = seconds;
    return mark;
}

TEST(GroundMarks, ALongRoundKeepsAtMostTheirNumberAndTheNewestOfThem) {
    GroundMarks marks(8);
    // The last mark is born at 4.9 s and each lasts 20 s, so none fades here: the limit of 8 alone
    // drops marks, leaving 42 to 49.
    for (int i = 0; i < 50; ++i) {
        marks.add(mark_at(static_cast<float>(i), 0.1f * static_cast<float>(i)));
        marks.forget_faded(0.1f * static_cast<float>(i));
        EXPECT_LE(marks.marks().size(), 8u);
    }
    ASSERT_EQ(marks.marks().size(), 8u);
    EXPECT_FLOAT_EQ(marks.marks().front().position.x, 42.0f);
    EXPECT_FLOAT_EQ(marks.marks().back().position.x, 49.0f);
}

TEST(GroundMarks, TheOldestFadeFirstAndFadedOnesAreForgotten) {
    GroundMarks marks(8);
    marks.add(mark_at(0, 0.0f));
    marks.add(mark_at(1, 5.0f));
    marks.add(mark_at(2, 10.0f));
    // The ages are now 16, 11 and 6 s, giving opacities 0.4, 0.9 and 1. At 20 s only the first has
    // used up its time.
    const float now = 16.0f;
    const auto& held = marks.marks();
    EXPECT_LT(GroundMarks::opacity(held[0], now), GroundMarks::opacity(held[1], now));
    EXPECT_LE(GroundMarks::opacity(held[1], now), GroundMarks::opacity(held[2], now));
    marks.forget_faded(20.0f);
    ASSERT_EQ(marks.marks().size(), 2u);
    EXPECT_FLOAT_EQ(marks.marks().front().position.x, 1.0f);
}

struct OpacityCase {
    float age;
    float opacity;
};

class MarkOpacity : public ::testing::TestWithParam<OpacityCase> {};

// A mark of 20 s: whole for its first 10 s, then fading evenly to nothing at 20 s.
TEST_P(MarkOpacity, IsWholeForHalfItsSecondsThenFadesEvenly) {
    // Born at 3 s rather than 0, so that using the time in place of the age would fail. At age 15
    // the opacity is (20 - 15) / 10 = 0.5.
    EXPECT_NEAR(GroundMarks::opacity(mark_at(0, 3.0f), 3.0f + GetParam().age), GetParam().opacity, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ages, MarkOpacity,
                         ::testing::Values(OpacityCase{0.0f, 1.0f}, OpacityCase{10.0f, 1.0f}, OpacityCase{15.0f, 0.5f},
                                           OpacityCase{19.0f, 0.1f}, OpacityCase{20.0f, 0.0f},
                                           OpacityCase{25.0f, 0.0f}));

TEST(GroundMarks, AFieldOfNoneKeepsNothing) {
    GroundMarks marks(0);
    marks.add(mark_at(0, 0.0f));
    EXPECT_TRUE(marks.marks().empty());
}

TEST(CameraShake, MovesTheEyeOnlyDuringItsShortTimeAndLessAsItDies) {
    EXPECT_EQ(camera_shake(0.4f, -0.01f), Vector3::zero());
    EXPECT_EQ(camera_shake(0.4f, shake_seconds), Vector3::zero());
    EXPECT_EQ(camera_shake(0.0f, 0.1f), Vector3::zero());
    float early = 0.0f, late = 0.0f;
    // Takes the largest of ten samples at each end, as a single moment could catch the shake
    // passing through zero.
    for (int i = 1; i <= 10; ++i) {
        early = std::max(early, camera_shake(0.4f, 0.01f * static_cast<float>(i)).magnitude());
        late = std::max(late, camera_shake(0.4f, shake_seconds - 0.01f * static_cast<float>(i)).magnitude());
    }
    EXPECT_GT(early, 0.05f);
    EXPECT_LE(early, 0.4f * 1.6f);
    EXPECT_LT(late, early / 4.0f);
}

}  // namespace
}  // namespace zw::render
