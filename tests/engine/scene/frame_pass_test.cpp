/*
 * Checks which per-frame passes a component takes part in and the order in which a pass visits
 * objects. Ticker appends its label to a journal that the test also holds, so the entries left
 * after run_frame show who was visited and in what order. The tests change objects or components
 * between frames, then let run_frame bring the effect into the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;

using Journal = std::vector<std::string>;

// A default-built Ticker has no journal, so it can only be asked for its hooks; on_frame needs the
// other constructor.
class Ticker : public Cloneable<Ticker> {
public:
    Ticker() = default;
    Ticker(std::shared_ptr<Journal> journal, std::string label) : journal_(std::move(journal)), label_(std::move(label)) {}
    void on_frame() override { journal_->push_back(label_); }

private:
    std::shared_ptr<Journal> journal_;
    std::string label_;
};

class LateOnly : public Cloneable<LateOnly> {
public:
    void on_late_frame() override {}
};

class Silent : public Cloneable<Silent> {};

// Overrides nothing itself, so hook_frame in its mask can come only from Ticker.
class DerivedTicker : public Cloneable<DerivedTicker, Ticker> {
public:
    using Cloneable<DerivedTicker, Ticker>::Cloneable;
};

TEST(FramePasses, AClassJoinsOnlyThePassesOfTheHooksItHas) {
    EXPECT_EQ(Ticker().frame_hooks(), hook_frame);
    EXPECT_EQ(LateOnly().frame_hooks(), hook_late_frame);
    EXPECT_EQ(Silent().frame_hooks(), 0);
    // A hook inherited from a base class counts.
    EXPECT_EQ(DerivedTicker().frame_hooks(), hook_frame);
}

TEST(FramePasses, VisitObjectsInCreationOrderWhateverTheOrderTheyStarted) {
    World world;
    auto journal = std::make_shared<Journal>();
    GameObject& first = world.create_object("first");
    GameObject& second = world.create_object("second");
    second.add_component<Ticker>(journal, "second");
    world.run_frame(1.0f / 60.0f);
    // Started a frame later, on the older object: it still comes first.
    first.add_component<Ticker>(journal, "first");
    // The clone copies the label and the journal pointer, so it adds another "second" to the same
    // journal.
    GameObject& clone = world.instantiate(second);
    world.run_frame(1.0f / 60.0f);
    journal->clear();
    world.run_frame(1.0f / 60.0f);
    EXPECT_THAT(*journal, ElementsAre("first", "second", "second"));
    world.destroy(clone);
    world.run_frame(1.0f / 60.0f);
    // Destruction waits for the end of a frame, so entries from the clone's last frame are dropped
    // here.
    journal->clear();
    world.run_frame(1.0f / 60.0f);
    EXPECT_THAT(*journal, ElementsAre("first", "second"));
}

TEST(FramePasses, SwitchedOffComponentsAreSkippedAndComeBack) {
    World world;
    auto journal = std::make_shared<Journal>();
    GameObject& object = world.create_object("ticking");
    Ticker& ticker = object.add_component<Ticker>(journal, "tick");
    world.run_frame(1.0f / 60.0f);
    ticker.set_enabled(false);
    world.run_frame(1.0f / 60.0f);
    object.set_active(false);
    // The component is on again but its object is now off, so it is still skipped.
    ticker.set_enabled(true);
    world.run_frame(1.0f / 60.0f);
    EXPECT_THAT(*journal, ElementsAre("tick"));
    object.set_active(true);
    world.run_frame(1.0f / 60.0f);
    EXPECT_THAT(*journal, ElementsAre("tick", "tick"));
}

}  // namespace
}  // namespace zw
