/*
 * Checks what the simulated advert service answers, when the answer comes and what it counts. The
 * fixture gives the service a poster that merely queues tasks, so a test can look at the state
 * between show() and deliver(), which runs the queue and fills `results`. The last suite posts
 * into a real World instead and measures the delay in frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/simulated_advertising.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;

// Keeps posted results until the test lets them through, like the world
// does until its next frame.
class SimulatedAdverts : public ::testing::Test {
protected:
    void deliver() {
        // The queue is emptied before anything runs, so a task that posts again neither disturbs
        // this loop nor runs in it; its task waits for the next deliver().
        auto tasks = std::move(posted);
        posted.clear();
        for (auto& task : tasks) task();
    }
    std::function<void(ShowResult)> recorder() {
        return [this](ShowResult result) { results.push_back(result); };
    }

    std::vector<std::function<void()>> posted;
    std::vector<ShowResult> results;
    // Declared after `posted`, so the queue its poster writes to is built before the service and
    // destroyed after it.
    SimulatedAdvertising ads{[this](std::function<void()> task) { posted.push_back(std::move(task)); }};
};

struct PolicyCase {
    AdvertPolicy policy;
    bool ready;
    ShowResult result;
};

class AdvertPolicies : public SimulatedAdverts, public ::testing::WithParamInterface<PolicyCase> {};

// Readiness and result are separate answers: a placement that is not ready can still be shown, and
// its callback gets Failed instead of silence.
TEST_P(AdvertPolicies, DecideReadinessAndResult) {
    ads.set_policy("rewardedVideo", GetParam().policy);

    EXPECT_EQ(ads.is_ready("rewardedVideo"), GetParam().ready);
    ads.show("rewardedVideo", recorder());
    deliver();
    EXPECT_THAT(results, ElementsAre(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvertPolicies,
                         ::testing::Values(PolicyCase{AdvertPolicy::AlwaysFinish, true, ShowResult::Finished},
                                           PolicyCase{AdvertPolicy::AlwaysSkip, true, ShowResult::Skipped},
                                           PolicyCase{AdvertPolicy::AlwaysFail, true, ShowResult::Failed},
                                           PolicyCase{AdvertPolicy::NotReady, false, ShowResult::Failed}));

TEST_F(SimulatedAdverts, ResultNeverArrivesInsideShow) {
    ads.show("rewardedVideo", recorder());

    EXPECT_TRUE(results.empty());
    deliver();
    EXPECT_THAT(results, ElementsAre(ShowResult::Finished));
}

TEST_F(SimulatedAdverts, PlacementPolicyOverridesTheGlobalOne) {
    ads.set_policy("rewardedVideo", AdvertPolicy::AlwaysSkip);
    // Set last on purpose: a later global policy must not overwrite the one "rewardedVideo"
    // already has, while "video", with none of its own, falls back to it.
    ads.set_policy(AdvertPolicy::NotReady);

    EXPECT_TRUE(ads.is_ready("rewardedVideo"));
    EXPECT_FALSE(ads.is_ready("video"));
    ads.show("rewardedVideo", recorder());
    ads.show("video", recorder());
    deliver();
    EXPECT_THAT(results, ElementsAre(ShowResult::Skipped, ShowResult::Failed));
}

TEST_F(SimulatedAdverts, CountsEveryShowPerPlacement) {
    ads.set_policy("video", AdvertPolicy::NotReady);
    ads.show("rewardedVideo", recorder());
    ads.show("rewardedVideo", nullptr);
    ads.show("video", recorder());

    // deliver() has not run, so a show is counted when asked for, not when answered. The one with
    // a null callback counts, and so does the one whose placement is not ready.
    EXPECT_EQ(ads.shows("rewardedVideo"), 2);
    EXPECT_EQ(ads.shows("video"), 1);
    EXPECT_EQ(ads.shows("banner"), 0);
}

TEST_F(SimulatedAdverts, DefaultAdvertShowsOnlyWhenItsPlacementIsReady) {
    ads.show_default();
    ads.set_policy("video", AdvertPolicy::NotReady);
    ads.show_default();

    // The first call counts and the second, made once "video" is not ready, does not. Default
    // adverts have their own counter, so shows("video") stays at 0, and with no callback to answer
    // nothing is posted.
    EXPECT_EQ(ads.default_shows(), 1);
    EXPECT_EQ(ads.shows("video"), 0);
    EXPECT_TRUE(posted.empty());
}

TEST(SimulatedAdvertsDefault, PlacementIsChosenAtConstruction) {
    SimulatedAdvertising ads([](std::function<void()>) {}, "interstitial");
    // Everything but "interstitial" is now unready, so a count of 1 can come only from the
    // placement named in the constructor.
    ads.set_policy(AdvertPolicy::NotReady);
    ads.set_policy("interstitial", AdvertPolicy::AlwaysSkip);

    ads.show_default();

    EXPECT_EQ(ads.default_shows(), 1);
}

TEST(SimulatedAdvertsWithoutPoster, ReportsAndDropsTheResult) {
    std::vector<std::string> errors;
    // The sink is shared by the whole process and this one refers to a local vector, so the
    // previous sink must be back before the test returns.
    const log::Sink previous = log::set_sink([&errors](log::Level level, std::string_view text) {
        if (level == log::Level::Error) errors.emplace_back(text);
    });
    SimulatedAdvertising ads{nullptr};
    bool called = false;

    ads.show("rewardedVideo", [&called](ShowResult) { called = true; });

    log::set_sink(previous);
    EXPECT_FALSE(called);
    EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("rewardedVideo")));
}

// Asks for an advert in its frame step and notes in which frame the answer came.
struct AdvertAsker : Cloneable<AdvertAsker> {
    AdvertisingService* ads = nullptr;
    std::optional<std::int64_t> asked_in;
    std::optional<std::int64_t> answered_in;
    bool answered_before_frame_step = false;
    void on_frame() override {
        // Looked at before anything else in the step: an answer that came later in the second
        // frame would have the right frame number but leave this false.
        if (answered_in) answered_before_frame_step = true;
        if (asked_in) return;
        asked_in = world().clock().frame_count();
        ads->show("rewardedVideo", [this](ShowResult) { answered_in = world().clock().frame_count(); });
    }
};

TEST(SimulatedAdvertsInWorld, ResultArrivesAtTheStartOfTheNextFrame) {
    World world;
    SimulatedAdvertising ads([&world](std::function<void()> task) { world.post(std::move(task)); });
    auto& asker = world.create_object("asker").add_component<AdvertAsker>();
    asker.ads = &ads;

    // The first frame asks and the second answers. The flag then tells an answer at the start of
    // that frame from one after the component's step.
    world.run_frame(1.0f / 60.0f);
    EXPECT_FALSE(asker.answered_in);
    world.run_frame(1.0f / 60.0f);

    ASSERT_TRUE(asker.asked_in && asker.answered_in);
    EXPECT_EQ(*asker.answered_in, *asker.asked_in + 1);
    EXPECT_TRUE(asker.answered_before_frame_step);
}

}  // namespace
}  // namespace zw
