/*
 * Checks that a trigger volume ahead of the player lowers the gun when an obstacle enters it and
 * raises it again when one leaves. The result is read in two places, the player's okolo_steni flag
 * and the animator's "Wall" value, which must agree. Two frames are run after each change before
 * either is read.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "player/player_test_world.h"
#include "weapons/gun_down.h"

namespace zw::testing {
namespace {

// The volume sits at the gun, ahead of the player; the obstacles are put
// over it and taken away again.
class GunLowering : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& volume = scene.world.create_object("Gun volume", &scene.body->transform());
        volume.transform().set_local_position(Vector3{0.0f, 1.4f, 0.8f});
        volume.add_component<BoxCollider>().size = Vector3{0.4f, 0.4f, 0.8f};
        // As a trigger the volume reports overlaps without pushing the obstacles or the player.
        volume.get_component<BoxCollider>()->is_trigger = true;
        volume.add_component<GunDown>().anim = *scene.animator;
        scene.start();
    }

    GameObject& obstacle(const char* name, const char* tag, float x) {
        GameObject& box = scene.world.create_object(name);
        box.set_tag(tag);
        box.transform().set_position(Vector3{x, 1.4f, 0.8f});
        box.add_component<BoxCollider>().size = Vector3{0.5f, 2.0f, 0.5f};
        return box;
    }
    // Moves the box out of the volume rather than destroying it, so the gun is raised by an
    // ordinary exit.
    void take_away(GameObject& box) { box.transform().set_position(Vector3{10.0f, 1.4f, 10.0f}); }
    bool wall() const { return scene.animator->get_bool("Wall"); }

    PlayerWorld scene;
};

TEST_F(GunLowering, AnObstacleLowersTheGunAndBlocksShotRequests) {
    GameObject& crate = obstacle("Crate", "Obstacles", 0.0f);
    scene.frames(2);
    EXPECT_TRUE(scene.player->okolo_steni);
    EXPECT_TRUE(wall());
    // Fire stays requested for the whole test, so the last check shows shots resuming without a
    // new press.
    scene.player->is_shhot = true;
    scene.hold_right(0.0f, 0.0f);
    for (int i = 0; i < 30; ++i) {
        scene.frames();
        EXPECT_FALSE(scene.player->shhot);
    }
    take_away(crate);
    scene.frames(2);
    EXPECT_FALSE(scene.player->okolo_steni);
    EXPECT_FALSE(wall());
    EXPECT_TRUE(scene.player->shhot) << "requests come again once the gun is up";
}

TEST_F(GunLowering, LeavingOneOfTwoOverlappingObstaclesRaisesTheGun) {
    GameObject& first = obstacle("First crate", "Obstacles", -0.1f);
    obstacle("Second crate", "Obstacles", 0.1f);
    scene.frames(2);
    ASSERT_TRUE(scene.player->okolo_steni);
    // The second crate spans x -0.15 to 0.35 and still overlaps the volume, 0.2 to either side of
    // the middle. The gun rises all the same: one exit is enough, whatever else is inside.
    take_away(first);
    scene.frames(2);
    EXPECT_FALSE(scene.player->okolo_steni);
    EXPECT_FALSE(wall());
}

TEST_F(GunLowering, OtherTagsLeaveTheGunUp) {
    obstacle("Zombie part", "Enemy", 0.0f);
    obstacle("Barrel", "Barrel", 0.1f);
    scene.frames(2);
    EXPECT_FALSE(scene.player->okolo_steni);
    EXPECT_FALSE(wall());
}

}  // namespace
}  // namespace zw::testing
