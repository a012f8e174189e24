/*
 * Feeds SteeringPace sequences of frame times and checks what each frame returns: the time to
 * update the crowd by, or 0 when the crowd only glides. Alongside, the test keeps its own sum of
 * the time since the last update and compares it with gliding().
 */
#include "engine/navigation/steering_pace.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/nav_world.h"

namespace zw {
namespace {

using testing::CaseName;

struct PaceCase {
    const char* name;
    float interval;
    std::vector<float> frames;  // frame times in turn
    std::vector<float> steps;   // what each frame updates the crowd by (0: it glides)
};

class Pace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pace, SteersOnceTheIntervalHasPassedByAllTheTimeSinceTheLastUpdate) {
    const PaceCase& c = GetParam();
    SteeringPace pace(c.interval);
    ASSERT_EQ(c.frames.size(), c.steps.size());
    float since = 0.0f;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        EXPECT_FLOAT_EQ(pace.frame(c.frames[i]), c.steps[i]) << "frame " << i;
        // A steering frame clears the sum and a gliding one adds to it. With an interval of 1/30,
        // frames of 0.02 and 0.013 reach only 0.033 and glide; another 0.001 makes 0.034, which is
        // returned whole.
        since = c.steps[i] > 0.0f ? 0.0f : since + c.frames[i];
        EXPECT_FLOAT_EQ(pace.gliding(), since) << "frame " << i;
    }
}

constexpr float f60 = 1.0f / 60.0f;
constexpr float f30 = 1.0f / 30.0f;

INSTANTIATE_TEST_SUITE_P(
    Frames, Pace,
    ::testing::Values(
        PaceCase{"EveryFrameWithNoInterval", 0.0f, {f60, 0.05f, f60}, {f60, 0.05f, f60}},
        PaceCase{"TheFirstFrameSteersAtOnce", f30, {f60, f60, f60}, {f60, 0.0f, f30}},
        PaceCase{"EveryOtherFrameAtSixty", f30, {f60, f60, f60, f60, f60}, {f60, 0.0f, f30, 0.0f, f30}},
        PaceCase{"EveryFrameAtThirty", f30, {f30, f30, f30}, {f30, f30, f30}},
        PaceCase{"ALongFrameSteersByAllOfIt", f30, {f60, f60, 0.1f}, {f60, 0.0f, 0.1f + f60}},
        PaceCase{"UnevenFramesJustShortOfTheIntervalGlide", f30, {f60, 0.02f, 0.013f, 0.001f},
                 {f60, 0.0f, 0.0f, 0.034f}},
        PaceCase{"UnevenFramesReachingTheIntervalSteer", f30, {f60, 0.02f, 0.0134f}, {f60, 0.0f, 0.0334f}}),
    CaseName{});

}  // namespace
}  // namespace zw
