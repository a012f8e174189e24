/*
 * Checks that a progress bar's fraction and an image's fill amount stay between 0 and 1 whatever
 * numbers they are given.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/progress_bar.h"

namespace zw {
namespace {

struct BarCase {
    float current;
    float maximum;
    float fraction;
};

class ProgressBarFraction : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBarFraction, IsTheShareOfTheMaximumWithinZeroAndOne) {
    ProgressBar bar;
    bar.current = GetParam().current;
    bar.maximum = GetParam().maximum;

    EXPECT_FLOAT_EQ(bar.fraction(), GetParam().fraction);
}

// 50 of 200 gives 0.25, and 250 of 200 stops at 1. A maximum of zero or below gives 0, so 0 of 0
// does not become NaN and 5 of 0 does not become infinite.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressBarFraction,
                         ::testing::Values(BarCase{50.0f, 200.0f, 0.25f}, BarCase{200.0f, 200.0f, 1.0f},
                                           BarCase{250.0f, 200.0f, 1.0f}, BarCase{-10.0f, 200.0f, 0.0f},
                                           BarCase{0.0f, 0.0f, 0.0f}, BarCase{5.0f, 0.0f, 0.0f},
                                           BarCase{5.0f, -10.0f, 0.0f}));

struct FillCase {
    float asked;
    float kept;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, IsKeptWithinZeroAndOne) {
    Image image;
    image.set_fill_amount(GetParam().asked);

    EXPECT_EQ(image.fill_amount(), GetParam().kept);
}

// The kept values are exact in binary, so EXPECT_EQ can compare them without a tolerance.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFill,
                         ::testing::Values(FillCase{0.25f, 0.25f}, FillCase{-0.5f, 0.0f}, FillCase{1.5f, 1.0f}));

}  // namespace
}  // namespace zw
