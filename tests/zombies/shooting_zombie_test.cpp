// The shooting zombie: its range and line of fire, its one bullet, and what
// the bullet does when it meets something or nothing.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "scenes/scene_layers.h"
#include "weapons/barell_expl.h"
#include "zombie_world.h"
#include "zombies/shooting_zombie.h"
#include "zombies/zombie_bullet.h"

namespace zw::testing {
namespace {

// Must equal the health the player starts with in the test world, because damage_taken() measures
// from it. It is large enough for the player to outlive the hits in these tests.
constexpr float plenty_of_health = 100000.0f;

class ShootingZombieTest : public ::testing::Test {
protected:
    ZombieWorld scene{ZombieType::Shooting};

    // A shooter `distance` ahead of the player, turned toward the player
    // (or away from it) so that its shots fly straight at it (or away).
    ShootingZombie& shooter_at(float distance, bool facing_player = true) {
        // The player stands at the origin and the shooter on +Z, so a turn of 180 degrees points
        // it at the player.
        Zombies& zombie = scene.clone_alone(Vector3{0.0f, 0.0f, distance});
        zombie.transform().set_rotation(Quaternion::euler(0.0f, facing_player ? 180.0f : 0.0f, 0.0f));
        return dynamic_cast<ShootingZombie&>(zombie);
    }

    static GameObject& bullet_of(ShootingZombie& zombie) { return *zombie.bullet(); }
    // The bullet is switched on when it leaves and off when it ends, so its active flag stands for
    // being in flight.
    bool bullet_flies(ShootingZombie& zombie) { return bullet_of(zombie).active_self(); }

    // The re-aim that the spawner would fire: it puts a shooter in range into Attack.
    void take_aim(ShootingZombie& zombie) {
        zombie.SetDestionation();
        // A failed ASSERT leaves only this helper, not the calling test, which would then carry on
        // with a zombie that is not aiming.
        ASSERT_EQ(zombie.state, ZombieState::Attack);
    }

    float damage_taken() const { return plenty_of_health - scene.player->HP_current; }

    // Counts resting bullets too: the world's object list includes switched-off ones, so a result
    // of 1 means that none was created on the side.
    int bullets_in_world() const {
        int bullets = 0;
        for (GameObject* object : scene.world.objects()) bullets += object->get_component<ZombieBullet>() ? 1 : 0;
        return bullets;
    }

    GameObject& wall_between(Vector3 centre, int layer) {
        GameObject& wall = scene.world.create_object("Wall");
        wall.set_layer(layer);
        wall.transform().set_position(centre);
        wall.add_component<BoxCollider>(Vector3{6.0f, 4.0f, 0.5f});
        // One frame lets the new collider take part in ray casts and collisions. It also moves
        // everything else in the world on by a frame.
        scene.world.run_frame(frame);
        return wall;
    }
};

struct RangeCase {
    const char* name;
    float distance;
    bool shoots;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class ShooterRange : public ShootingZombieTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ShooterRange, StopsToShootWithinFortyUnitsWithAClearLine) {
    ShootingZombie& zombie = shooter_at(10.0f);
    // Moved after its creation, so the distance measured by the next re-aim is exactly the one in
    // the table.
    zombie.transform().set_position(Vector3{0.0f, 0.0f, GetParam().distance});
    const std::size_t subscriptions = ZombiePoolTest::Set().count();

    zombie.SetDestionation();

    Animator& animator = *zombie.anim;
    if (GetParam().shoots) {
        EXPECT_EQ(zombie.state, ZombieState::Attack);
        EXPECT_TRUE(zombie.nva->is_stopped());
        // Going into Attack takes one subscription off the re-aim event, while a shooter that
        // walks on keeps what it had.
        EXPECT_EQ(ZombiePoolTest::Set().count(), subscriptions - 1);
    } else {
        EXPECT_EQ(zombie.state, ZombieState::Move);
        EXPECT_FALSE(zombie.nva->is_stopped());
        EXPECT_TRUE(animator.get_bool("Walk"));
        EXPECT_EQ(ZombiePoolTest::Set().count(), subscriptions);
    }
}

// The limit of 40 is inclusive. The last argument turns each name into part of the test name,
// which allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Distances, ShooterRange,
                         ::testing::Values(RangeCase{"exactly_forty", 40.0f, true},
                                           RangeCase{"just_beyond", 40.01f, false},
                                           RangeCase{"close", 5.0f, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ShootingZombieTest, AWallOfTheBlockingLayersKeepsItWalkingOthersDoNot) {
    ShootingZombie& zombie = shooter_at(20.0f);
    GameObject& cover = wall_between(Vector3{0.0f, 1.0f, 10.0f}, scene_layers::obstacles);
    zombie.SetDestionation();
    EXPECT_EQ(zombie.state, ZombieState::Move);
    EXPECT_TRUE(zombie.anim->get_bool("Walk"));

    // The same wall in the same place; only its layer changes, so the layer alone decides whether
    // it blocks the line of fire.
    cover.set_layer(scene_layers::zombies);
    scene.world.run_frame(frame);
    zombie.SetDestionation();
    EXPECT_EQ(zombie.state, ZombieState::Attack);
}

TEST_F(ShootingZombieTest, OneBulletReusedHitsThePlayersBulletHitBoxForItsDamage) {
    ShootingZombie& zombie = shooter_at(10.0f);
    EXPECT_EQ(bullets_in_world(), 1);
    EXPECT_FALSE(bullet_flies(zombie));
    take_aim(zombie);
    // Kept to show by address that the later shot uses the same object.
    GameObject* first = zombie.bullet();

    ASSERT_TRUE(scene.run_until([&] { return damage_taken() > 0.0f; }, 3.0f));
    EXPECT_FLOAT_EQ(damage_taken(), zombie.start_damage_bullet);
    EXPECT_FALSE(bullet_flies(zombie));

    // Back at once: the same bullet leaves again and hits again.
    ASSERT_TRUE(scene.run_until([&] { return damage_taken() > zombie.start_damage_bullet; }, 3.0f));
    // Exactly twice the damage of one bullet, so each flight hurts once, even if the bullet
    // touches the hit box for more than one frame.
    EXPECT_FLOAT_EQ(damage_taken(), 2.0f * zombie.start_damage_bullet);
    EXPECT_EQ(zombie.bullet(), first);
    EXPECT_EQ(bullets_in_world(), 1);
}

TEST_F(ShootingZombieTest, ABulletEndsOnCoverWithoutHurtingAnyone) {
    ShootingZombie& zombie = shooter_at(10.0f);
    take_aim(zombie);
    // Put up only after the aim is taken. With the wall already there the shooter would keep
    // walking and never fire.
    wall_between(Vector3{0.0f, 1.0f, 5.0f}, scene_layers::obstacles);
    ASSERT_TRUE(scene.run_until([&] { return bullet_flies(zombie); }, 2.0f));
    ASSERT_TRUE(scene.run_until([&] { return !bullet_flies(zombie); }, 2.0f));
    // The wall reaches from z = 4.75 to 5.25 and the bullet comes from z = 10, so an end below 6
    // means it got as far as the wall and did not vanish on the way.
    EXPECT_LT(bullet_of(zombie).transform().position().z, 6.0f);
    EXPECT_FLOAT_EQ(damage_taken(), 0.0f);
}

TEST_F(ShootingZombieTest, ABulletCountsTwoHitsOnABarrelAndHurtsNobody) {
    ShootingZombie& zombie = shooter_at(10.0f);
    zombie.lm = 0;  // a shooter that takes no barrel for cover, so that one stands in its way
    GameObject& barrel = scene.world.create_object("Barrel");
    barrel.set_tag("Barrel");
    barrel.set_layer(scene_layers::barrels);
    barrel.transform().set_position(Vector3{0.0f, 0.0f, 5.0f});
    // Raising the centre by 1 stands the 2-unit capsule on the ground, from 0 to 2, across the
    // bullet's path.
    barrel.add_component<CapsuleCollider>(0.45f, 2.0f).center = Vector3{0.0f, 1.0f, 0.0f};
    BarellExpl& worn = barrel.add_component<BarellExpl>();
    scene.world.run_frame(frame);
    take_aim(zombie);

    // One bullet takes two off the barrel's hits. The later wait for four shows that the bullet
    // came back and struck again.
    ASSERT_TRUE(scene.run_until([&] { return worn.hits == BarellExpl::intact_hits - 2; }, 3.0f));
    EXPECT_FALSE(bullet_flies(zombie));
    ASSERT_TRUE(scene.run_until([&] { return worn.hits == BarellExpl::intact_hits - 4; }, 3.0f));
    EXPECT_FLOAT_EQ(damage_taken(), 0.0f);
}

TEST_F(ShootingZombieTest, ABulletThatMeetsNothingEndsAfterTenSecondsAndOnlyThenComesAnother) {
    ShootingZombie& zombie = shooter_at(10.0f, false);
    // Works although the shooter faces away, because the re-aim goes by distance and a clear line,
    // not by where the zombie looks.
    take_aim(zombie);
    ASSERT_TRUE(scene.run_until([&] { return bullet_flies(zombie); }, 2.0f));

    scene.world.run_seconds(9.9f, frame);
    EXPECT_TRUE(bullet_flies(zombie));
    // While the bullet is out, a zombie that is still in Attack does not begin another shot.
    EXPECT_FALSE(zombie.shot_under_way());
    // Takes the flight from 9.9 to 10.1 seconds, across the 10-second limit.
    scene.world.run_seconds(0.2f, frame);
    EXPECT_FALSE(bullet_flies(zombie));
    // The zombie still aims, so the bullet's return asks for the next shot.
    EXPECT_TRUE(zombie.shot_under_way());
}

TEST_F(ShootingZombieTest, ASecondShotClipDoesNotPullTheBulletInFlightBackToTheMuzzle) {
    ShootingZombie& zombie = shooter_at(10.0f, false);
    take_aim(zombie);
    ASSERT_TRUE(scene.run_until([&] { return bullet_flies(zombie); }, 2.0f));
    // Forces the clip by hand, because the zombie itself would not start it with its bullet away.
    zombie.anim->play("Shot");
    scene.world.run_seconds(1.5f, frame);  // past the clip's Shot event
    ASSERT_TRUE(bullet_flies(zombie));
    const float from_muzzle =
        Vector3::distance(bullet_of(zombie).transform().position(), zombie.bullet_start_point->position());
    // A bullet put back at the muzzle by the clip's event would have had too little time to get
    // this far again.
    EXPECT_GT(from_muzzle, 40.0f);
}

TEST_F(ShootingZombieTest, AZombieThatDiesWithItsBulletInFlightTakesTheBulletWithIt) {
    ShootingZombie& zombie = shooter_at(20.0f);
    take_aim(zombie);
    ASSERT_TRUE(scene.run_until([&] { return bullet_flies(zombie); }, 2.0f));

    zombie.GetDamage(1.0e6f, 0);

    // Checked before another frame runs, so the bullet has to be switched off within the fatal
    // GetDamage call itself. The 2 seconds that follow rule out a late hit.
    EXPECT_FALSE(bullet_flies(zombie));
    scene.world.run_seconds(2.0f, frame);
    EXPECT_FLOAT_EQ(damage_taken(), 0.0f);
}

TEST_F(ShootingZombieTest, NeverGrowlsInThePlayersRangeAndItsShotIsSilentWithSoundOff) {
    ShootingZombie& zombie = shooter_at(1.0f);
    ASSERT_TRUE(scene.run_until([&] { return zombie.IN_PLAYER_ATTACK_COLLIDER(); }, 1.0f));
    // Silences whatever was playing, so a sound found after PlayingAudio() could only come from
    // that call.
    zombie.a_s->stop();
    zombie.PlayingAudio();
    EXPECT_FALSE(zombie.a_s->is_playing());

    // A static switch shared by the whole program, not a setting of this zombie.
    GameManager::audio_in_game = false;
    // Stops on the first frame in which the bullet is out, the moment when the sound of the shot
    // would be heard.
    ASSERT_TRUE(scene.run_until([&] { return bullet_flies(zombie); }, 2.0f));
    EXPECT_FALSE(zombie.a_s->is_playing());
}

TEST_F(ShootingZombieTest, NeverStartsAMeleeAttackInRange) {
    ShootingZombie& zombie = shooter_at(1.0f);
    scene.world.run_seconds(3.0f, frame);
    ASSERT_EQ(zombie.state, ZombieState::Attack);
    // Shooting and biting share the Attack state, so the state cannot tell them apart; the melee
    // flag and the clips can.
    EXPECT_FALSE(zombie.attack_anim_is_go);
    EXPECT_FALSE(zombie.anim->is_in_state(0, "Attack1") || zombie.anim->is_in_state(0, "Attack2"));
}

TEST(ShootingZombiePool, AReusedShooterStartsWithItsBulletReadyAndItsDamageReset) {
    ZombieWorld scene(ZombieType::Shooting);
    scene.start_waves(1, 3, 60.0f);
    auto& zombie = dynamic_cast<ShootingZombie&>(scene.only_zombie());
    ZombieBullet& bullet = *zombie.bullet()->get_component<ZombieBullet>();
    // Spoils the damage and, on the next line, the ready flag, so that finding the proper values
    // later proves the new life reset them.
    bullet.damage = 1.0f;
    zombie.bullet_is_ready = false;

    zombie.GetDamage(1.0e6f, 0);

    // True straight after the hit, without a wait: this zombie goes back to the pool at once,
    // unlike the exploding one, which first plays its death clip.
    ASSERT_EQ(ZombiePoolTest::wave_count, 2);
    ASSERT_EQ(&scene.only_zombie(), &zombie);
    EXPECT_TRUE(zombie.BULLET_IS_READY());
    // The reference taken in the first life still applies, because the bullet stays with its
    // zombie through the pool.
    EXPECT_FLOAT_EQ(bullet.damage, zombie.start_damage_bullet);
    EXPECT_FALSE(zombie.shot_under_way());
}

}  // namespace
}  // namespace zw::testing
