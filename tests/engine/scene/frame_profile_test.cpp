/*
 * Checks that a FrameProfile handed to a World gathers time per system and per hook. SlowSystem
 * waits in one chosen hook and returns at once from the other two, so the time has to land in that
 * system's row under that hook. The World works with the address of a local profile, and passing
 * nullptr ends the recording.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/scene/world.h"

namespace zw {
namespace {

// Takes a measurable moment in the hook it is told to, and nowhere else.
class SlowSystem : public WorldSystem {
public:
    explicit SlowSystem(FrameProfile::Hook slow) : slow_(slow) {}
    void begin_frame() override { take(FrameProfile::Hook::BeginFrame); }
    void physics_step(float) override { take(FrameProfile::Hook::PhysicsStep); }
    void animate(const Clock&) override { take(FrameProfile::Hook::Animate); }

private:
    void take(FrameProfile::Hook hook) const {
        // Spins on the monotonic clock, so a matching hook takes at least 50 microseconds.
        if (hook != slow_) return;
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::microseconds(50)) {
        }
    }
    FrameProfile::Hook slow_;
};

// Rows follow the order in which systems were added, and the hook's enum value is the index into
// seconds. The row is not checked here, so tests assert the size first.
double seconds_at(const FrameProfile& profile, std::size_t row, FrameProfile::Hook hook) {
    return profile.systems[row].seconds[static_cast<std::size_t>(hook)];
}

TEST(FrameProfile, EachSystemsHooksAreTimedInTheirOwnRowWhileAProfileIsSet) {
    World world;
    SlowSystem& first = world.add_system<SlowSystem>(FrameProfile::Hook::BeginFrame);
    FrameProfile profile;
    world.set_frame_profile(&profile);
    SlowSystem& later = world.add_system<SlowSystem>(FrameProfile::Hook::PhysicsStep);
    world.run_frames(3, 0.03f);  // 0.03 s owes one physics step a frame, now and then two
    ASSERT_EQ(profile.systems.size(), 2u) << "a system added after the profile gets its row";
    EXPECT_EQ(profile.systems[0].system, &first);
    EXPECT_EQ(profile.systems[1].system, &later);
    EXPECT_EQ(profile.frames, 3);
    // Three frames with one 50 microsecond wait each give at least 150; an extra physics step only
    // adds to the other row.
    EXPECT_GE(seconds_at(profile, 0, FrameProfile::Hook::BeginFrame), 3 * 50e-6);
    EXPECT_GE(seconds_at(profile, 1, FrameProfile::Hook::PhysicsStep), 3 * 50e-6);
    // Charging the first system's waits to this row would break the limit.
    EXPECT_LT(seconds_at(profile, 1, FrameProfile::Hook::BeginFrame), 50e-6);

    world.set_frame_profile(nullptr);
    const FrameProfile kept = profile;
    world.run_frames(2, 0.03f);
    EXPECT_EQ(profile.frames, kept.frames) << "nothing is added once the profile is unset";
    EXPECT_EQ(profile.systems[0].seconds, kept.systems[0].seconds);
}

TEST(FrameProfile, ClearingStartsAFreshCountWithTheSameRows) {
    World world;
    world.add_system<SlowSystem>(FrameProfile::Hook::Animate);
    FrameProfile profile;
    world.set_frame_profile(&profile);
    world.run_frame(1.0f / 60.0f);
    profile.clear();
    EXPECT_EQ(profile.frames, 0);
    ASSERT_EQ(profile.systems.size(), 1u);
    EXPECT_EQ(seconds_at(profile, 0, FrameProfile::Hook::Animate), 0.0);
    // The profile is still set after clear, so this frame fills the kept row again.
    world.run_frame(1.0f / 60.0f);
    EXPECT_GE(seconds_at(profile, 0, FrameProfile::Hook::Animate), 50e-6);
    world.set_frame_profile(nullptr);
}

}  // namespace
}  // namespace zw
