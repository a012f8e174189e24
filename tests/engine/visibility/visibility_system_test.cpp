/*
 * Checks how the visibility system judges renderers against the main camera in each frame, and
 * when objects hear of a change. The fixture sets a camera and a marker in one world, and probes
 * on the markers write their callbacks into a shared journal. A test changes the scene, runs
 * frames, then compares each renderer's flag and the journal. The flag shows the present state,
 * while the journal shows that each change was told once and in order. The last tests leave the
 * system out, or read visibility while a scene starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/renderer.h"
#include "engine/visibility/visibility_system.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float frame = 1.0f / 60.0f;

using Journal = std::vector<std::string>;

// Writes the visibility callbacks its object receives.
class SightProbe : public Cloneable<SightProbe> {
public:
    SightProbe() = default;
    SightProbe(std::shared_ptr<Journal> journal, std::string label) : journal_(std::move(journal)), label_(std::move(label)) {}

    void on_became_visible() override { journal_->push_back(label_ + ":visible"); }
    void on_became_invisible() override { journal_->push_back(label_ + ":invisible"); }

private:
    // Shared, so that a probe cloned along with its object writes into the same journal. The label
    // is cloned too, so a clone's entries look just like those of its source.
    std::shared_ptr<Journal> journal_;
    std::string label_;
};

// A camera at the origin looking along +Z, and a marker 10 m in front of it.
class VisibilityTest : public ::testing::Test {
protected:
    World world;
    VisibilitySystem& visibility = world.add_system<VisibilitySystem>();
    // Must be declared above the marker: make_marker hands the journal to the probe while the
    // fixture's members are still being set up.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    GameObject& eye = world.create_object("eye");
    Camera& camera = eye.add_component<Camera>();
    GameObject& marker = make_marker("marker", {0, 0, 10});
    Renderer& renderer = *marker.get_component<Renderer>();

    // The name doubles as the probe's label, which ties journal entries to objects.
    GameObject& make_marker(const std::string& name, Vector3 position) {
        GameObject& object = world.create_object(name);
        object.transform().set_position(position);
        object.add_component<Renderer>();
        object.add_component<SightProbe>(journal, name);
        return object;
    }
    // A yaw of 0 looks along +Z at the marker, 90 looks along +X and 180 looks away from it.
    void look(float yaw_degrees) { eye.transform().set_euler_angles({0, yaw_degrees, 0}); }
};

TEST_F(VisibilityTest, StartsInvisibleAndIsSeenAtTheFirstFrame) {
    EXPECT_FALSE(renderer.is_visible());
    world.run_frame(frame);
    EXPECT_TRUE(renderer.is_visible());
    world.run_frames(3, frame);
    EXPECT_THAT(*journal, ElementsAre("marker:visible")) << "one call per change, not per frame";
}

TEST_F(VisibilityTest, CallbacksFollowTheCameraAsItTurns) {
    world.run_frame(frame);
    look(180);
    world.run_frame(frame);
    EXPECT_FALSE(renderer.is_visible());
    // Still out of view, so going from 180 to 90 must add nothing to the journal.
    look(90);
    world.run_frame(frame);
    EXPECT_FALSE(renderer.is_visible());
    look(10);
    world.run_frame(frame);
    EXPECT_TRUE(renderer.is_visible());
    EXPECT_THAT(*journal, ElementsAre("marker:visible", "marker:invisible", "marker:visible"));
}

TEST_F(VisibilityTest, EveryComponentOfTheObjectHearsIt) {
    marker.add_component<SightProbe>(journal, "second");
    world.run_frame(frame);
    // Probes on one object are called in the order they were added.
    EXPECT_THAT(*journal, ElementsAre("marker:visible", "second:visible"));
}

TEST_F(VisibilityTest, WorldBoundsDecideNotThePosition) {
    // The default box is 1 wide, so it spans only x = 19.5 to 20.5.
    GameObject& wall = make_marker("wall", {20, 0, 10});  // centre outside the view
    world.run_frame(frame);
    EXPECT_FALSE(wall.get_component<Renderer>()->is_visible());

    // Half of 30 is 15, so the box now starts at 20 - 15 = 5. The position stays as it was, so
    // only the box can change the answer.
    wall.transform().set_local_scale({30, 1, 1});  // now reaching x = 5
    world.run_frame(frame);
    EXPECT_TRUE(wall.get_component<Renderer>()->is_visible());
}

// The pass keeps each renderer's last box between frames; every kind of
// change after the box was worked out must still reach it. The marker
// starts 30 m to the side, out of view; each change brings it into view.
TEST_F(VisibilityTest, ThePassFollowsEveryChangeToWhatTheBoxIsMadeOf) {
    struct Case {
        const char* change;
        // A plain function pointer is enough, since the lambdas capture nothing and get both
        // objects as arguments.
        void (*bring_into_view)(GameObject& marker, GameObject& shelf);
    };
    const Case cases[] = {
        {"its own position", [](GameObject& m, GameObject&) { m.transform().set_local_position({0, 0, 0}); }},
        {"its parent's position", [](GameObject&, GameObject& p) { p.transform().set_position({-30, 0, 10}); }},
        {"its local bounds alone",
         [](GameObject& m, GameObject&) { m.get_component<Renderer>()->local_bounds = {{-30, 0, 0}, {1, 1, 1}}; }},
        {"its parent's scale", [](GameObject&, GameObject& p) { p.transform().set_local_scale({0.1f, 1, 1}); }},
    };
    for (const Case& c : cases) {
        GameObject& shelf = world.create_object("shelf");
        shelf.transform().set_position({0, 0, 10});
        GameObject& side = make_marker("side", {0, 0, 0});
        side.transform().set_parent(&shelf.transform(), false);
        // Under the shelf at z = 10 this puts the object at (30, 0, 10). The cases bring it back
        // to x = 0, except the parent's scale, which gives 30 * 0.1 = 3.
        side.transform().set_local_position({30, 0, 0});
        // This frame makes the pass work out a box for the hidden state. Without it, the change
        // would reach a box that had never been computed, and the case would show nothing.
        world.run_frame(frame);
        ASSERT_FALSE(side.get_component<Renderer>()->is_visible()) << c.change;
        c.bring_into_view(side, shelf);
        world.run_frame(frame);
        EXPECT_TRUE(side.get_component<Renderer>()->is_visible()) << c.change;
        world.destroy(shelf);
        world.destroy(side);
        // Destruction is carried out at the end of a frame, so this one clears both objects away
        // before the next case builds its own.
        world.run_frame(frame);
    }
}

TEST_F(VisibilityTest, FarClipAndNearClipHide) {
    // The marker's box spans z = 9.5 to 10.5, wholly past a far clip of 5 and, below, wholly short
    // of a near clip of 12.
    camera.far_clip = 5.0f;
    world.run_frame(frame);
    EXPECT_FALSE(renderer.is_visible());
    // Put back far beyond the marker, so that the near clip alone hides it in the second half.
    camera.far_clip = 1000.0f;
    camera.near_clip = 12.0f;
    world.run_frame(frame);
    EXPECT_FALSE(renderer.is_visible());
    EXPECT_THAT(*journal, IsEmpty());
}

enum class SwitchOff { Component, Object, Parent, Destroy };

class VisibilitySwitchOff : public VisibilityTest, public ::testing::WithParamInterface<SwitchOff> {};

// Switching off by component, object or parent must clear the flag inside the call itself, before
// another pass runs. Destroying is the exception and takes effect with the frame.
TEST_P(VisibilitySwitchOff, AVisibleRendererTurnsInvisibleAtOnce) {
    world.run_frame(frame);
    ASSERT_TRUE(renderer.is_visible());
    // Made for all four cases so that they share one set-up; only the Parent case switches it off.
    GameObject& parent = world.create_object("parent");
    marker.transform().set_parent(&parent.transform());

    switch (GetParam()) {
        case SwitchOff::Component: renderer.set_enabled(false); break;
        case SwitchOff::Object: marker.set_active(false); break;
        case SwitchOff::Parent: parent.set_active(false); break;
        case SwitchOff::Destroy: world.destroy(marker); break;
    }
    if (GetParam() == SwitchOff::Destroy) {
        // The renderer is not read again after this, as its object has been destroyed. The journal
        // belongs to the fixture as well and can still be checked.
        world.run_frame(frame);  // destruction waits for the end of the frame
    } else {
        EXPECT_FALSE(renderer.is_visible());
    }
    // Further passes must not report the same loss a second time.
    world.run_frames(2, frame);
    EXPECT_THAT(*journal, ElementsAre("marker:visible", "marker:invisible"));
}

INSTANTIATE_TEST_SUITE_P(Ways, VisibilitySwitchOff,
                         ::testing::Values(SwitchOff::Component, SwitchOff::Object, SwitchOff::Parent,
                                           SwitchOff::Destroy));

// Switching on does not judge the renderer by itself. The flag stays false until the next pass,
// which also makes the first and only journal entry.
TEST_F(VisibilityTest, ASwitchedOffRendererStaysUnseenUntilSwitchedOnAgain) {
    renderer.set_enabled(false);
    world.run_frames(2, frame);
    EXPECT_FALSE(renderer.is_visible());
    EXPECT_THAT(*journal, IsEmpty());

    renderer.set_enabled(true);
    EXPECT_FALSE(renderer.is_visible()) << "seen only at the next visibility pass";
    world.run_frame(frame);
    EXPECT_THAT(*journal, ElementsAre("marker:visible"));
}

TEST_F(VisibilityTest, NoCameraSeesNothing) {
    camera.set_enabled(false);
    world.run_frames(2, frame);
    EXPECT_FALSE(renderer.is_visible());
    EXPECT_THAT(*journal, IsEmpty());
}

TEST_F(VisibilityTest, LosingTheLastCameraHidesWhatItSaw) {
    world.run_frame(frame);
    // Switching off the eye's object takes its camera out of use. Unlike a world that never had a
    // working camera, there is a seen renderer here, and it must be told that it is no longer
    // visible.
    eye.set_active(false);
    world.run_frame(frame);
    EXPECT_FALSE(renderer.is_visible());
    EXPECT_THAT(*journal, ElementsAre("marker:visible", "marker:invisible"));
}

TEST_F(VisibilityTest, TheEarliestCameraServesWhenNoneIsMarkedMain) {
    // With the first camera turned away and the second looking along +Z, the marker's visibility
    // shows which camera served.
    look(180);
    GameObject& second = world.create_object("second eye");
    second.add_component<Camera>();
    world.run_frame(frame);
    EXPECT_EQ(visibility.main_camera(), &camera);
    EXPECT_FALSE(renderer.is_visible());

    camera.set_enabled(false);  // the first is off: the next one serves
    world.run_frame(frame);
    EXPECT_TRUE(renderer.is_visible());
}

TEST_F(VisibilityTest, ACameraMarkedMainWinsOverEarlierOnes) {
    look(180);
    GameObject& second = world.create_object("second eye");
    Camera& main = second.add_component<Camera>();
    // This camera was made later, so by order alone the first one would be chosen; the flag has to
    // outrank the order.
    main.is_main = true;
    world.run_frame(frame);
    EXPECT_EQ(visibility.main_camera(), &main);
    EXPECT_TRUE(renderer.is_visible());
}

TEST_F(VisibilityTest, ACloneOfASeenRendererStartsUnseen) {
    world.run_frame(frame);
    // The source is visible at this moment, so a copied flag would make the clone claim to be seen
    // although it stands behind the camera.
    GameObject& copy = world.instantiate(marker, {0, 0, -10}, Quaternion::identity());
    Renderer& cloned = *copy.get_component<Renderer>();
    EXPECT_FALSE(cloned.is_visible());
    copy.transform().set_position({1, 0, 10});
    world.run_frame(frame);
    EXPECT_TRUE(cloned.is_visible());
    // The second entry is the clone's, under the label it took from its source.
    EXPECT_THAT(*journal, ElementsAre("marker:visible", "marker:visible"));
}

// A listener that switches its own object off when seen, as a pooled marker might.
class HideWhenSeen : public Cloneable<HideWhenSeen> {
public:
    // Runs in the middle of the pass and switches off the renderer that is being reported, so the
    // invisible callback comes from inside the visible one.
    void on_became_visible() override { game_object().set_active(false); }
};

TEST_F(VisibilityTest, AListenerMaySwitchRenderersOffDuringThePass) {
    marker.add_component<HideWhenSeen>();
    GameObject& other = make_marker("other", {1, 0, 10});
    world.run_frame(frame);
    EXPECT_FALSE(marker.active_self());
    EXPECT_FALSE(renderer.is_visible());
    EXPECT_TRUE(other.get_component<Renderer>()->is_visible());
    // The marker's loss is told at once, ahead of the other marker's turn, and the pass still goes
    // on to reach that one.
    EXPECT_THAT(*journal, ElementsAre("marker:visible", "marker:invisible", "other:visible"));
}

// A camera and a renderer do nothing about visibility on their own; without the system no pass
// runs, and the flag keeps its initial false.
TEST(VisibilityWithoutSystem, RenderersStayUnseen) {
    World world;
    GameObject& eye = world.create_object("eye");
    eye.add_component<Camera>();
    GameObject& marker = world.create_object("marker");
    marker.transform().set_position({0, 0, 10});
    Renderer& renderer = marker.add_component<Renderer>();
    world.run_frames(2, frame);
    EXPECT_FALSE(renderer.is_visible());
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// Reads its marker's visibility in its set-up before the first frame, as a
// spawner choosing a hidden point does.
class StartReader : public Cloneable<StartReader> {
public:
    Ref<Renderer> watched;
    bool seen_at_start = false;
    // The scene function must have set the watched renderer by now, since it is used without a
    // check.
    void on_start() override { seen_at_start = watched->is_visible(); }
};

TEST(VisibilityAtSceneStart, RenderersOfANewSceneAreJudgedBeforeTheFirstSetUps) {
    World world;
    world.add_system<VisibilitySystem>();
    StartReader* reader = nullptr;
    // The reader is captured by reference so that the scene function can hand the component out to
    // the checks below.
    world.register_scene(1, [&reader](World& w) {
        GameObject& marker = w.create_object("marker");
        marker.transform().set_position({0, 0, 10});
        Renderer& renderer = marker.add_component<Renderer>();
        reader = &w.create_object("reader").add_component<StartReader>();
        reader->watched = renderer;
        w.create_object("eye").add_component<Camera>();  // made after the renderer
    });
    world.load_scene(1);
    world.run_frame(1.0f / 60.0f);
    ASSERT_NE(reader, nullptr);
    // The camera is made last, so the judging has to wait until the whole scene is built and still
    // come before on_start. Judged any earlier, the marker would have had no camera to be seen by.
    EXPECT_TRUE(reader->seen_at_start);
}

}  // namespace
}  // namespace zw
