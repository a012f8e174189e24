// Ragdolls and pickups: what a dead zombie leaves, how long it stays, the
// drop odds, and collecting.
#include <array>

#include <gtest/gtest.h>

#include "engine/effects/particle_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/visibility/renderer.h"
#include "zombie_world.h"
#include "zombies/item_script.h"
#include "zombies/rag_doll.h"

namespace zw::testing {
namespace {

// Checks what a zombie's death leaves in the scene: the ragdoll, then the odds of a pickup, then
// the pickup's own life on the floor. The ragdoll tests kill a clone that has no spawner through
// GetDamage and look the body up before another frame runs, so the ragdoll has to exist by the
// time that call returns. Velocities are read only after frames have run, since the push shows
// once physics has stepped. The drop tests kill one zombie over and over, and the floor tests
// leave zombies out and instantiate a pickup template directly.
class RagdollOfAZombie : public ::testing::Test {
protected:
    ZombieWorld scene;

    RagDoll& only_ragdoll() {
        const std::vector<RagDoll*> bodies = scene.world.find_objects_of_type<RagDoll>();
        EXPECT_EQ(bodies.size(), 1u);
        return *bodies.front();
    }
    Rigidbody& pelvis(RagDoll& body) { return *body.taz->get_component<Rigidbody>(); }
};

TEST_F(RagdollOfAZombie, IsThrownAlongThePlayersFacingAndWearsTheZombiesBody) {
    Zombies& zombie = scene.clone_alone();
    // The zombie stands at z = 8, straight ahead of the origin. Turning the player to +X separates
    // the two directions: a throw along the facing shows up in velocity.x, one along the line from
    // player to zombie would show up in velocity.z.
    scene.player->transform().set_rotation(Quaternion::euler(0.0f, 90.0f, 0.0f));  // facing +X
    zombie.GetDamage(1.0e6f, 200);
    RagDoll& body = only_ragdoll();
    EXPECT_FALSE(body.ps_fire->is_emitting()) << "the zombie did not burn";
    scene.world.run_frames(2, frame);
    const Vector3 velocity = pelvis(body).velocity();
    EXPECT_GT(velocity.x, 1.0f);
    EXPECT_LT(std::abs(velocity.z), 0.5f * velocity.x);
    for (Renderer* part : body.game_object().get_components_in_children<Renderer>()) {
        EXPECT_EQ(part->color, scene.kind_tuning.looks.front().color);
    }
}

TEST_F(RagdollOfAZombie, AnExplosionDeathPushesItAwayFromTheBlastAndNeverBurns) {
    Zombies& zombie = scene.clone_alone(Vector3{0.0f, 0.0f, 8.0f});
    zombie.CheckFire(10.0f);
    GameObject& barrel = scene.world.create_object("Barrel");
    // The barrel is 1.5 to the left of the zombie at the same z, so away from the blast is +X. The
    // player still faces +Z, so a throw along the facing could not satisfy the velocity check
    // below.
    barrel.transform().set_position(Vector3{-1.5f, 1.0f, 8.0f});
    zombie.GetDamage(1.0e6f, 2000, barrel.transform(), 6.0f);
    RagDoll& body = only_ragdoll();
    EXPECT_FALSE(body.ps_fire->is_emitting());
    scene.world.run_frames(2, frame);
    EXPECT_GT(pelvis(body).velocity().x, 0.5f);
}

TEST_F(RagdollOfAZombie, LastsFourSecondsAfterItsSetUp) {
    scene.clone_alone().GetDamage(1.0e6f, 0);
    ASSERT_EQ(scene.count_of<RagDoll>(), 1);
    scene.world.run_seconds(3.9f, frame);
    EXPECT_EQ(scene.count_of<RagDoll>(), 1);
    // 3.9 + 0.2 = 4.1 seconds, so the two checks bracket the fourth second with about six frames
    // to spare on each side and do not depend on the exact frame of removal.
    scene.world.run_seconds(0.2f, frame);
    EXPECT_EQ(scene.count_of<RagDoll>(), 0);
    // This counts rigidbodies in the whole world, not just the ragdoll's, so giving the arena's
    // floor or player one would break the check.
    EXPECT_EQ(scene.count_of<Rigidbody>(), 0) << "the parts go with it";
}

// Falling from a stand with no push starts slowly; a body allowed to rest
// then would stay on its feet.
TEST_F(RagdollOfAZombie, ABodyThatFallsWithNoPushRestsOnlyOnceItIsDownAndBeforeItGoes) {
    scene.clone_alone().GetDamage(1.0e6f, 0);
    RagDoll& body = only_ragdoll();
    Rigidbody& pelvis_body = pelvis(body);
    float rest_time = 0.0f;
    // run_until calls the condition before each frame, so rest_time runs one frame ahead of the
    // game time: it is already 1/60 on the first call. The limit ends 0.1 seconds short of the
    // ragdoll's lifetime, because body and pelvis_body are references into an object that is
    // removed then.
    const bool rested = scene.run_until(
        [&] {
            rest_time += frame;
            return pelvis_body.is_sleeping();
        },
        RagDoll::lifetime_seconds - 0.1f);
    ASSERT_TRUE(rested);
    EXPECT_GE(rest_time, RagDoll::fall_seconds);
    EXPECT_LT(body.transform().find_child("head")->position().y, 0.6f) << "it lies down";
    // The wait ended on the pelvis alone, so the other parts are checked here for having gone to
    // rest with it.
    for (Rigidbody* part : body.game_object().get_components_in_children<Rigidbody>()) {
        EXPECT_TRUE(part->is_sleeping()) << part->game_object().name();
    }
}

TEST_F(RagdollOfAZombie, ItsPartsAreTaggedForShotsToPushThemThroughTheirBodies) {
    scene.clone_alone().GetDamage(1.0e6f, 0);
    RagDoll& body = only_ragdoll();
    scene.world.run_frame(frame);
    const Vector3 chest = body.transform().find_child("chest")->position();
    PhysicsSystem& physics = *scene.world.system<PhysicsSystem>();
    // The ray starts 3 in front of the chest and is 6 long, so it ends 3 behind it. With the body
    // near z = 8 it begins at about z = 5, well past the player's own volumes at the origin.
    const std::optional<RaycastHit> hit = physics.raycast(chest - Vector3{0.0f, 0.0f, 3.0f}, Vector3::forward(), 6.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().tag(), "RagDoll");
    ASSERT_NE(hit->rigidbody, nullptr);
    hit->rigidbody->add_force(Vector3::forward() * 30.0f, ForceMode::Impulse);
    scene.world.run_frames(2, frame);
    EXPECT_GT(hit->rigidbody->velocity().z, 0.5f);
}

TEST(RagdollOfACrawler, LiesTiltedFiftyFiveDegreesAboutItsXAxis) {
    ZombieWorld scene(ZombieType::Crawling);
    Zombies& zombie = scene.clone_alone();
    // No frame runs between this turn, the kill and the reading of the angles, so neither the
    // zombie's steering nor the fall can alter the 30 degrees the ragdoll has to take over.
    zombie.transform().set_rotation(Quaternion::euler(0.0f, 30.0f, 0.0f));
    zombie.GetDamage(1.0e6f, 0);
    const RagDoll& body = *scene.world.find_objects_of_type<RagDoll>().front();
    const Vector3 euler = body.transform().euler_angles();
    EXPECT_NEAR(euler.x, 55.0f, 0.01f);
    EXPECT_NEAR(euler.y, 30.0f, 0.01f);
}

class PickupDrops : public ::testing::Test {
protected:
    ZombieWorld scene;

    // Kills the same zombie `count` times, a frame apart, and counts what
    // it drops; no ragdolls and no pickups are kept, to keep it light.
    std::array<int, 3> kill_many(int count) {
        // The template has to be changed before clone_alone, because the zombie killed below is
        // instantiated from it. The table tests edit tdi ahead of kill_many for the same reason.
        scene.template_zombie().ragdoll = nullptr;
        Zombies& zombie = scene.clone_alone();
        std::array<int, 3> drops{};
        for (int i = 0; i < count; ++i) {
            zombie.GetDamage(1.0e6f, 0);
            for (ItemScript* item : scene.world.find_objects_of_type<ItemScript>()) {
                ++drops[static_cast<std::size_t>(item->type())];
                // Each pickup is removed in the round it appeared, otherwise the next round's
                // search would count it again.
                scene.world.destroy(item->game_object());
            }
            scene.world.run_frame(frame);
            // Without a spawner the zombie is switched off at its death, so it is switched on
            // again to be killed in the next round.
            zombie.game_object().set_active(true);
        }
        return drops;
    }
};

TEST_F(PickupDrops, AKillDropsOneTimeInFourEachKindOneInTwelve) {
    const int kills = 4800;
    const std::array<int, 3> drops = kill_many(kills);
    // Of 4800 kills, 1200 should drop something and 400 should drop each kind. The standard
    // deviations are about 30 and 19, so the margins of 120 and 80 are roughly four of them: wide
    // enough for chance, narrow enough to notice changed odds.
    EXPECT_NEAR(drops[0] + drops[1] + drops[2], kills / 4, 120);
    for (int kind : drops) EXPECT_NEAR(kind, kills / 12, 80);
}

TEST_F(PickupDrops, ATableWhoseFlagsAreAllFalseNeverDrops) {
    for (Zombies::TypesDroppedItems& entry : scene.template_zombie().tdi) entry.has_dropped = false;
    const std::array<int, 3> drops = kill_many(400);
    // At the usual one in four, 400 kills would give about 100 drops, so a zero here cannot be put
    // down to luck.
    EXPECT_EQ(drops[0] + drops[1] + drops[2], 0);
}

TEST_F(PickupDrops, AnEmptyTableNeverDrops) {
    scene.template_zombie().tdi.clear();
    const std::array<int, 3> drops = kill_many(200);
    EXPECT_EQ(drops[0] + drops[1] + drops[2], 0);
}

class PickupOnTheFloor : public ::testing::Test {
protected:
    ZombieWorld scene;
    // Initialised from scene.world, so it must stay declared after scene; members are built in
    // order of declaration.
    GameObject& pickup_template = build_pickup_template(scene.world);

    ItemScript& drop(ItemScript::TypeItem type, Vector3 at) {
        GameObject& object = scene.world.instantiate(pickup_template, at, Quaternion::identity());
        ItemScript& item = *object.get_component<ItemScript>();
        item.InitializeItem(type);
        return item;
    }
};

TEST_F(PickupOnTheFloor, ShowsTheLookOfItsKindOnly) {
    for (int kind = 0; kind < 3; ++kind) {
        ItemScript& item = drop(static_cast<ItemScript::TypeItem>(kind), Vector3{5.0f, 0.0f, 5.0f});
        for (int look = 0; look < 3; ++look) {
            EXPECT_EQ(item.meshes_[static_cast<std::size_t>(look)]->active_self(), look == kind)
                << "kind " << kind << ", look " << look;
        }
    }
}

TEST_F(PickupOnTheFloor, VanishesTwentySecondsAfterItAppeared) {
    // This spot is about 7 from the player, whose attack range has a radius of 1, so only the
    // timer can remove the pickup.
    drop(ItemScript::TypeItem::Money, Vector3{5.0f, 0.0f, 5.0f});
    scene.world.run_seconds(19.9f, frame);
    EXPECT_EQ(scene.count_of<ItemScript>(), 1);
    scene.world.run_seconds(0.2f, frame);
    EXPECT_EQ(scene.count_of<ItemScript>(), 0);
}

TEST_F(PickupOnTheFloor, TheAttackRangeCollectsItAndAnotherVolumeDoesNot) {
    scene.player->HP_current = 50.0f;
    scene.player->HP_max = 100.0f;
    drop(ItemScript::TypeItem::HP_pack, Vector3{5.0f, 0.0f, 5.0f});
    GameObject& stranger = scene.world.create_object("Stranger");
    // The sphere covers the pickup and is a trigger like the attack range, but it lacks the
    // "AttackCollider" tag.
    stranger.add_component<SphereCollider>(1.0f).is_trigger = true;
    stranger.transform().set_position(Vector3{5.0f, 0.5f, 5.0f});
    scene.world.run_frames(3, frame);
    EXPECT_EQ(scene.count_of<ItemScript>(), 1);

    scene.player->transform().set_position(Vector3{5.0f, 0.0f, 5.0f});
    scene.world.run_frames(3, frame);
    EXPECT_EQ(scene.count_of<ItemScript>(), 0);
    EXPECT_FLOAT_EQ(scene.player->HP_current, 80.0f);
}

TEST_F(PickupOnTheFloor, TwoVolumesOfThePlayerInOneStepCollectItOnce) {
    // One pack takes 10 to 40, while collecting it twice would give 70. That is still under
    // HP_max, so a cap could not hide the second helping.
    scene.player->HP_current = 10.0f;
    scene.player->HP_max = 100.0f;
    GameObject& second = scene.world.create_object("Second range", &scene.player->transform());
    second.set_tag("AttackCollider");
    second.add_component<SphereCollider>(1.0f).is_trigger = true;
    drop(ItemScript::TypeItem::HP_pack, Vector3{0.0f, 0.0f, 0.0f});
    scene.world.run_frames(3, frame);
    EXPECT_EQ(scene.count_of<ItemScript>(), 0);
    EXPECT_FLOAT_EQ(scene.player->HP_current, 40.0f);
}

}  // namespace
}  // namespace zw::testing
