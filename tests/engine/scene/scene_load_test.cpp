/*
 * Checks how a World replaces one registered scene with another. The fixture registers a builder
 * for scenes 0 and 1, and each load runs the builder to create fresh objects. Tests request a load
 * and read its result after run_frame, through the Probes' journal or through lookups by name, tag
 * and type.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/probe.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

using ::testing::ElementsAre;
using testing::Journal;
using testing::Probe;

constexpr float frame = 1.0f / 60.0f;

class SceneLoads : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    void SetUp() override {
        world.register_scene(0, [this](World& w) {
            GameObject& manager = w.create_object("manager");
            manager.add_component<Probe>(journal, "manager");
            // Keeps the manager through later loads, while the menu goes with its scene.
            w.mark_persistent(manager);
            w.create_object("menu").add_component<Probe>(journal, "menu");
        });
        world.register_scene(1, [this](World& w) {
            w.create_object("spawner").add_component<Probe>(journal, "spawner");
            GameObject& player = w.create_object("player");
            player.set_tag("Player");
            player.add_component<Probe>(journal, "player");
        });
    }
};

TEST_F(SceneLoads, SceneIsBuiltThenSwitchedOnObjectByObjectInCreationOrder) {
    world.load_scene(1);
    world.run_frame(frame);
    EXPECT_THAT(*journal, ElementsAre("spawner:create", "spawner:enable", "player:create", "player:enable",
                                      "spawner:start 0", "player:start 0"));
    EXPECT_EQ(world.active_scene(), 1);
}

TEST_F(SceneLoads, LoadRequestedDuringAFrameHappensAtItsEnd) {
    struct Loader : Cloneable<Loader> {
        void on_frame() override { world().load_scene(1); }
    };
    world.load_scene(0);
    world.run_frame(frame);
    journal->clear();
    // The loader sits on an object that the load itself removes, so that object must last until
    // the frame ends. The new scene is built only then, which is why no start entries follow.
    world.find("menu")->add_component<Loader>();
    world.run_frame(frame);
    EXPECT_THAT(*journal, ElementsAre("menu:disable", "menu:destroy", "spawner:create", "spawner:enable",
                                      "player:create", "player:enable"));
    EXPECT_EQ(world.find("menu"), nullptr);
    EXPECT_NE(world.find_with_tag("Player"), nullptr);
}

TEST_F(SceneLoads, PersistentObjectSurvivesAndTheSceneBringsAFreshCopyEachTime) {
    world.load_scene(0);
    world.run_frame(frame);
    world.load_scene(1);
    world.run_frame(frame);
    ASSERT_NE(world.find("manager"), nullptr);
    world.load_scene(0);
    world.run_frame(frame);
    // The first manager outlived both loads, and the second build of scene 0 added another manager
    // and a menu.
    EXPECT_EQ(world.find_objects_of_type<Probe>().size(), 3u) << "two managers and the menu";
}

TEST_F(SceneLoads, UnknownSceneIsRefusedAndTheCurrentOneKept) {
    world.load_scene(0);
    world.run_frame(frame);
    // No builder is registered under 7, so the old scene must not be torn down.
    world.load_scene(7);
    world.run_frame(frame);
    EXPECT_EQ(world.active_scene(), 0);
    EXPECT_NE(world.find("menu"), nullptr);
}

}  // namespace
}  // namespace zw
