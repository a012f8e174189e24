/*
 * Drives WindowAdvertising without a window or a real clock: a test shows an advert, moves its
 * countdown on with advance() or presses on it, and then calls deliver() to run whatever was
 * posted. Until deliver() runs, the callback has not been called, so a test can tell the moment an
 * advert closes from the moment its result arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/window/window_adverts.h"

namespace zw::app {
namespace {

class WindowAdvertsTest : public ::testing::Test {
protected:
    // Results travel through the poster, as World::post carries them to the
    // start of the next frame; the test delivers them by hand.
    void deliver() {
        std::vector<std::function<void()>> now;
        // Swapped out first, so that a task which posts another adds to the emptied queue: the
        // loop's vector does not change under it, and the new task waits for the next deliver().
        now.swap(posted);
        for (auto& task : now) task();
    }
    std::function<void(ShowResult)> remember() {
        return [this](ShowResult r) { result = r; };
    }

    // Declared before adverts, whose poster pushes into it, so the queue is built first and
    // destroyed last.
    std::vector<std::function<void()>> posted;
    WindowAdvertising adverts{[this](std::function<void()> task) { posted.push_back(std::move(task)); }};
    // Empty until a callback has run, which tells "no result yet" from every ShowResult.
    std::optional<ShowResult> result;
};

TEST_F(WindowAdvertsTest, RunningOutTheCountdownFinishesTheAdvertOnTheNextFrame) {
    adverts.show("rewardedVideo", remember());
    EXPECT_TRUE(adverts.showing());
    // Stops 0.01 s short of the end; the 0.02 s further down then carries the countdown 0.01 s
    // past it.
    adverts.advance(WindowAdvertising::rewarded_seconds - 0.01);
    deliver();
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(adverts.showing());

    adverts.advance(0.02);
    EXPECT_FALSE(adverts.showing());
    EXPECT_FALSE(result.has_value()) << "the result arrives through the poster, never inside the frame";
    deliver();
    EXPECT_EQ(result, ShowResult::Finished);
}

TEST_F(WindowAdvertsTest, SkipReportsSkippedAndOtherPressesOnTheAdvertDoNothing) {
    adverts.show("rewardedVideo", remember());
    // A press beside the skip button is still taken (true) while the card shows, though it changes
    // nothing.
    EXPECT_TRUE(adverts.press(reference_canvas, Vector2{100, 100}));
    EXPECT_TRUE(adverts.showing());
    EXPECT_TRUE(adverts.press(reference_canvas, WindowAdvertising::skip_button_on(reference_canvas).center()));
    deliver();
    EXPECT_EQ(result, ShowResult::Skipped);
    EXPECT_FALSE(adverts.press(reference_canvas, Vector2{100, 100})) << "nothing shows, nothing is taken";
}

TEST_F(WindowAdvertsTest, ASecondAdvertWhileOneShowsFailsAndTheFirstGoesOn) {
    adverts.show("rewardedVideo", remember());
    std::optional<ShowResult> second;
    // The second advert gets a callback of its own, so its failure cannot be mistaken for the
    // first one's result.
    adverts.show("rewardedVideo", [&second](ShowResult r) { second = r; });
    deliver();
    EXPECT_EQ(second, ShowResult::Failed);
    EXPECT_FALSE(adverts.is_ready("rewardedVideo"));
    adverts.advance(WindowAdvertising::rewarded_seconds);
    deliver();
    EXPECT_EQ(result, ShowResult::Finished);
    EXPECT_TRUE(adverts.is_ready("rewardedVideo"));
}

TEST_F(WindowAdvertsTest, ADesktopHasNoInterstitialAndShowsRewardsOnAShortCard) {
    EXPECT_FALSE(adverts.is_ready("video")) << "starting a round and going back to the menu show nothing";
    adverts.show_default();
    EXPECT_FALSE(adverts.showing());
    EXPECT_TRUE(adverts.is_ready("rewardedVideo"));
    EXPECT_LE(WindowAdvertising::rewarded_seconds, 3.0);
    adverts.show("rewardedVideo", remember());
    EXPECT_TRUE(adverts.showing_reward());
    EXPECT_DOUBLE_EQ(adverts.seconds_left(), WindowAdvertising::rewarded_seconds);
}

TEST_F(WindowAdvertsTest, APolicyChosenOnTheCommandLineRulesEveryPlacement) {
    struct Case {
        AdvertPolicy policy;
        bool ready;
        bool card;  // a card shows before the result
        std::optional<ShowResult> result;
    };
    const Case cases[] = {{AdvertPolicy::AlwaysFinish, true, true, ShowResult::Finished},
                          {AdvertPolicy::AlwaysSkip, true, false, ShowResult::Skipped},
                          {AdvertPolicy::AlwaysFail, true, false, ShowResult::Failed},
                          {AdvertPolicy::NotReady, false, false, ShowResult::Failed}};
    for (const Case& c : cases) {
        // A new object for each policy, but posting into the fixture's queue, so deliver() serves
        // it too.
        WindowAdvertising chosen{[this](std::function<void()> task) { posted.push_back(std::move(task)); }, c.policy};
        for (const char* placement : {"video", "rewardedVideo"}) {
            EXPECT_EQ(chosen.is_ready(placement), c.ready) << placement;
        }
        // Cleared so that the result of the case before cannot pass for this one's.
        result.reset();
        chosen.show("rewardedVideo", remember());
        EXPECT_EQ(chosen.showing(), c.card);
        // Needed only where a card shows; the other policies have their result without the
        // countdown.
        chosen.advance(WindowAdvertising::rewarded_seconds);
        deliver();
        EXPECT_EQ(result, c.result);
        chosen.show_default();
        EXPECT_EQ(chosen.showing(), c.policy == AdvertPolicy::AlwaysFinish) << "the interstitial as ruled";
        chosen.advance(WindowAdvertising::default_seconds);
        // Empties the queue before chosen goes out of scope, so no task of this case is left to
        // run in the next.
        deliver();
        EXPECT_FALSE(chosen.showing());
    }
}

}  // namespace
}  // namespace zw::app
