/*
 * Checks when coroutine routines and repeating timers owned by a component resume, and what stops
 * them. The Timed component offers one routine per kind of wait, and each notes the game time when
 * its wait ends; tests start a routine, run the world frame by frame and look at the notes.
 * Starting and resuming are separate: the world's frames resume a waiting routine, after the
 * components' frame step and, for end-of-frame waits, after the late step. Switching the owner's
 * object off or destroying it ends its routines for good, while disabling just the component does
 * not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

// The frame counts expected below follow from this step: one second is 60 frames at time scale 1.
constexpr float frame = 1.0f / 60.0f;

// Counts its destructions, to show that a stopped routine's frame is freed.
struct FrameGuard {
    // Points into the component that owns the routine, so the routine's frame must be freed while
    // that component still exists.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

class Timed : public Cloneable<Timed> {
public:
    std::vector<double> marks;  // game time of each step reached
    int frames_freed = 0;

    // The guard is a local of the coroutine, so it is destroyed when the wait has ended and the
    // body finishes, or when the suspended frame is thrown away. For a stopped routine to be
    // counted, its body must have run as far as the wait already.
    Routine after_game_seconds(double seconds) {
        FrameGuard guard{&frames_freed};
        co_await wait_seconds(seconds);
        mark();
    }
    Routine after_real_seconds(double seconds) {
        co_await wait_real_seconds(seconds);
        mark();
    }
    // Leaves one mark per frame for the given number of frames, so extra or missing resumptions
    // show in the count.
    Routine ticking(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            co_await next_frame();
            mark();
        }
    }
    // The pointer is used after the wait, so the bool it names must outlive the routine.
    Routine at_end_of_frame(bool* late_seen_first) {
        co_await end_of_frame();
        *late_seen_first = late_ran_this_frame;
        mark();
    }
    Routine until(const bool* flag) {
        // Captures the pointer, not the value, so a change made by the test while the routine
        // waits is seen at the next check.
        co_await wait_until([flag] { return *flag; });
        mark();
    }
    Routine zero_wait() {
        co_await wait_seconds(0);
        mark();
    }
    // Cleared in the frame step and set in the late step, the flag is true at the end of a frame
    // only if that same frame's late step has run.
    void on_frame() override { late_ran_this_frame = false; }
    void on_late_frame() override { late_ran_this_frame = true; }

private:
    // Marks are in game time, also for the routine that waits in real time.
    void mark() { marks.push_back(world().clock().time()); }
    bool late_ran_this_frame = false;
};

class Routines : public ::testing::Test {
protected:
    World world;
    GameObject& object = world.create_object("owner");
    Timed& timed = object.add_component<Timed>();

    // Runs one frame first so that the component's set-up is behind it and the tests count from a
    // settled world.
    void SetUp() override { world.run_frame(frame); }
    // Returns the number of the frame, counted from 1, that brought the first mark, or -1 if the
    // limit ran out. Marks left from before would make it return 1, so a caller that reuses the
    // component clears them first.
    int frames_until_mark(int limit) {
        for (int i = 1; i <= limit; ++i) {
            world.run_frame(frame);
            if (!timed.marks.empty()) return i;
        }
        return -1;
    }
};

TEST_F(Routines, GameSecondsFollowTheTimeScale) {
    struct Case {
        float scale;
        int frames;
    };
    // At scale 0.5 a frame adds 1/120 s of game time, so one second takes 120 frames; at scale 2
    // it adds 1/30 s and takes 30.
    for (const Case& c : {Case{1.0f, 60}, Case{0.5f, 120}, Case{2.0f, 30}}) {
        SCOPED_TRACE(c.scale);
        timed.marks.clear();
        world.clock().set_time_scale(c.scale);
        timed.start_routine(timed.after_game_seconds(1.0));
        EXPECT_EQ(frames_until_mark(400), c.frames);
    }
}

TEST_F(Routines, GameSecondsFreezeAtTimeScaleZeroButRealSecondsGoOn) {
    world.clock().set_time_scale(0.0f);
    timed.start_routine(timed.after_game_seconds(0.1));
    timed.start_routine(timed.after_real_seconds(0.5));
    // Half a real second is 30 frames. The game-time wait of 0.1 s would have marked by about
    // frame 6 had it not been frozen.
    EXPECT_EQ(frames_until_mark(600), 30);
    world.run_frames(600);
    EXPECT_EQ(timed.marks.size(), 1u) << "the game-time wait never ends while the scale is 0";
}

TEST_F(Routines, ZeroSecondWaitStillYieldsOneFrame) {
    timed.start_routine(timed.zero_wait());
    EXPECT_TRUE(timed.marks.empty());
    EXPECT_EQ(frames_until_mark(5), 1);
}

// A wait begun in a component's frame step, before that frame resumes its
// routines, must still last until the next frame, or a routine that waits
// "one frame" would run twice in one.
TEST_F(Routines, AWaitStartedDuringAFrameStepDoesNotEndInThatFrame) {
    struct FrameStarter : Cloneable<FrameStarter> {
        std::function<void()> start;
        void on_frame() override {
            // Empties start before calling it, so the function runs in one frame step only, and an
            // empty start afterwards proves that it ran.
            if (start) std::exchange(start, nullptr)();
        }
    };
    const bool already_true = true;
    struct Case {
        const char* wait;
        std::function<Routine()> routine;
    };
    const Case cases[] = {
        {"zero seconds", [&] { return timed.zero_wait(); }},
        {"next frame", [&] { return timed.ticking(1); }},
        {"condition already true", [&] { return timed.until(&already_true); }},
    };
    FrameStarter& starter = world.create_object("starter").add_component<FrameStarter>();
    world.run_frame(frame);  // the starter's set-up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        timed.marks.clear();
        // Only stores the work; the routine itself is created and started inside the starter's
        // frame step during the next run_frame.
        starter.start = [&] { timed.start_routine(c.routine()); };
        world.run_frame(frame);
        ASSERT_FALSE(starter.start) << "the starter ran its frame step";
        EXPECT_TRUE(timed.marks.empty());
        world.run_frame(frame);
        EXPECT_EQ(timed.marks.size(), 1u);
    }
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
    timed.start_routine(timed.ticking(3));
    // Two frames more than the three ticks, so a routine that went on after its end would leave
    // extra marks.
    world.run_frames(5);
    ASSERT_EQ(timed.marks.size(), 3u);
    EXPECT_NEAR(timed.marks[1] - timed.marks[0], frame, 1e-6);
}

TEST_F(Routines, EndOfFrameResumesAfterTheLateStepOfTheSameFrame) {
    bool late_seen_first = false;
    struct Starter : Cloneable<Starter> {
        Timed* timed = nullptr;
        bool* seen = nullptr;
        bool started = false;
        void on_frame() override {
            // Starting from the frame step puts the beginning of the wait ahead of the late step
            // in the same frame. A routine started between frames would not show that order within
            // one frame.
            if (!started) timed->start_routine(timed->at_end_of_frame(seen));
            started = true;
        }
    };
    Starter& starter = world.create_object("starter").add_component<Starter>();
    // Both pointers must be set before a frame runs, since on_frame uses them unchecked.
    starter.timed = &timed;
    starter.seen = &late_seen_first;
    world.run_frame(frame);  // the starter's set-up
    world.run_frame(frame);
    ASSERT_EQ(timed.marks.size(), 1u);
    EXPECT_TRUE(late_seen_first);
}

TEST_F(Routines, ConditionIsCheckedEachFrame) {
    bool open = false;
    timed.start_routine(timed.until(&open));
    world.run_frames(10);
    EXPECT_TRUE(timed.marks.empty());
    open = true;
    world.run_frame(frame);
    EXPECT_EQ(timed.marks.size(), 1u);
}

TEST_F(Routines, StoppingByHandleFreesTheFrame) {
    RoutineHandle handle = timed.start_routine(timed.after_game_seconds(1.0));
    EXPECT_TRUE(timed.is_running(handle));
    timed.stop_routine(handle);
    // stop_routine also clears the caller's handle, and the frame must be freed at once, with no
    // world frame in between.
    EXPECT_FALSE(handle);
    EXPECT_EQ(timed.frames_freed, 1);
    // 90 frames are 1.5 s, well past the one second the routine would have waited.
    world.run_frames(90);
    EXPECT_TRUE(timed.marks.empty());
}

TEST_F(Routines, SwitchingTheObjectOffOrDestroyingItStopsEveryRoutine) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "switch off");
        GameObject& owner = world.create_object("other");
        Timed& other = owner.add_component<Timed>();
        int freed = 0;
        other.frames_freed = 0;
        other.start_routine(other.after_game_seconds(0.5));
        other.start_routine(other.after_game_seconds(0.7));
        if (destroy) {
            world.destroy(owner);
            world.run_frame(frame);
            // The component may be gone by now, so the scheduler's count is read instead of the
            // component's counter. It covers the whole world, so it relies on the earlier pass
            // having cleaned up.
            EXPECT_EQ(world.scheduler().running_count(), 0u);
        } else {
            owner.set_active(false);
            // Read before any frame runs: switching off has to free both routines itself.
            freed = other.frames_freed;
            EXPECT_EQ(freed, 2);
            owner.set_active(true);
            // 60 frames are one second, longer than both waits of 0.5 and 0.7 s, so a revived
            // routine would have left its mark.
            world.run_frames(60);
            EXPECT_TRUE(other.marks.empty()) << "switching back on does not revive them";
            world.destroy(owner);
            world.run_frame(frame);
        }
    }
}

TEST_F(Routines, SwitchingOnlyTheComponentOffLetsItsRoutinesRun) {
    timed.start_routine(timed.after_game_seconds(0.5));
    timed.set_enabled(false);
    // The wait takes about 30 frames; the extra one leaves room for rounding.
    world.run_frames(31);
    EXPECT_EQ(timed.marks.size(), 1u);
}

TEST_F(Routines, InactiveOwnerCannotStartARoutine) {
    object.set_active(false);
    // The refusal shows as an empty handle, and nothing may be left behind in the scheduler.
    EXPECT_FALSE(timed.start_routine(timed.after_game_seconds(0.1)));
    EXPECT_EQ(world.scheduler().running_count(), 0u);
}

TEST_F(Routines, RepeatingTimerFirstFiresAfterItsDelayThenEveryPeriod) {
    std::vector<double> calls;
    timed.start_repeating("reaim", 0.2f, 0.5f, [&] { calls.push_back(world.clock().time()); });
    // Calls fall due 0.2, 0.7 and 1.2 s after the start, so three fit and the next, at 1.7, does
    // not. Each comes in the first frame that reaches its due time, hence the tolerance of a
    // frame.
    world.run_frames(75);  // 1.25 s
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[0], 0.2 + frame, frame);
    EXPECT_NEAR(calls[1], 0.7 + frame, frame);
    EXPECT_NEAR(calls[2], 1.2 + frame, frame);
    EXPECT_TRUE(timed.is_repeating("reaim"));
    timed.stop_repeating("reaim");
    world.run_frames(60);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(timed.is_repeating("reaim"));
}

// Over uneven frames the calls keep the phase of the first due time (no
// drift from late frames), and a frame longer than the period makes up
// every call it spans.
TEST_F(Routines, RepeatingTimerKeepsItsPhaseOverUnevenFramesAndMakesUpMissedCalls) {
    struct Case {
        const char* name;
        float delay;
        float period;
        float time_scale;
        std::vector<float> frames;  // repeated in turn
    };
    const Case cases[] = {
        {"re-aim timer, uneven frames", 0.2f, 0.5f, 1.0f, {0.031f, 0.017f, 0.122f, 0.049f, 0.3f}},
        {"long frames span several periods", 0.0f, 0.1f, 1.0f, {0.016f, 0.33f, 0.013f, 0.251f}},
        {"fast game time, half-second period", 0.2f, 0.5f, 3.0f, {0.3f, 0.01f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& owner = world.create_object("timer owner");
        Timed& timer = owner.add_component<Timed>();
        world.clock().set_time_scale(c.time_scale);
        world.run_frame(frame);
        // The clock has already run through earlier cases, so due times are counted from here.
        const double started = world.clock().time();
        int calls = 0;
        timer.start_repeating("beat", c.delay, c.period, [&] { ++calls; });
        for (int i = 0; i < 40; ++i) {
            world.run_frame(c.frames[static_cast<std::size_t>(i) % c.frames.size()]);
            const double since = world.clock().time() - started - c.delay;
            // Calls due so far: none before the delay is over, then one at the delay and one more
            // per full period since. With no delay and a period of 0.1, 0.016 s gives 1 and 0.346
            // s gives floor(3.46) + 1 = 4, so a frame between those times must make three calls.
            // The 1e-6 keeps a due time that rounding puts just ahead of the clock from being
            // missed.
            const int due = since < -1e-6 ? 0 : static_cast<int>(std::floor((since + 1e-6) / c.period)) + 1;
            ASSERT_EQ(calls, due) << "frame " << i << ", " << since + c.delay << " s after the start";
        }
        world.destroy(owner);
        world.clock().set_time_scale(1.0f);
        world.run_frame(frame);
    }
}

TEST_F(Routines, RepeatingTimerFreezesWhilePausedAndStopsWithItsObject) {
    int calls = 0;
    timed.start_repeating("tick", 0.0f, 0.1f, [&] { ++calls; });
    world.clock().set_time_scale(0.0f);
    world.run_frames(60);
    // A delay of zero is already over at the start, so this call needs no game time to pass; the
    // next one does and never comes due.
    EXPECT_EQ(calls, 1) << "only the call due at once";
    object.set_active(false);
    world.clock().set_time_scale(1.0f);
    // Time runs again but the object stays off, so this tells a stopped timer from a merely frozen
    // one.
    world.run_frames(60);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zw
