// Damage by body part, burning, and death once per life with its experience.
#include <gtest/gtest.h>

#include "engine/effects/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "zombie_world.h"
#include "zombies/damaged_collider.h"
#include "zombies/rag_doll.h"

namespace zw::testing {
namespace {

// Hurts zombies by shots, blasts and flames and follows the effect on health, the kill count, the
// ragdolls and the experience. Hits go either through a named hit box, which scales the damage
// before it reaches the zombie, or straight to GetDamage. Most tests use a zombie cloned outside
// the waves, which stays inactive once dead; those that start the waves see the last zombie killed
// come back from the pool within the same call, so they run a frame before hurting it again.
// Burning depends on the world's clock, and its tests measure health over whole seconds.
DamagedCollider& hit_box(Zombies& zombie, const char* name) {
    Transform* part = zombie.transform().find_child(name);
    EXPECT_NE(part, nullptr) << name;
    return *part->game_object().get_component<DamagedCollider>();
}

struct BodyPartCase {
    const char* part;
    float damage;
    // The damage times the part's multiplier: 10 on the head costs 20, on the body 10 and on the
    // legs 5.
    float lost;
};

void PrintTo(const BodyPartCase& c, std::ostream* out) { *out << c.part; }

class ZombieBodyParts : public ::testing::TestWithParam<BodyPartCase> {};

TEST_P(ZombieBodyParts, AHitCountsAsMuchAsItsPartSays) {
    ZombieWorld scene;
    Zombies& zombie = scene.clone_alone();
    const float health = zombie.HP_now;
    DamagedCollider& part = hit_box(zombie, GetParam().part);
    // Cloning has to redirect this reference; a box that still led to the source object would hurt
    // the wrong zombie.
    EXPECT_EQ(part.zomb_script.get(), &zombie) << "the clone's hit box must lead to the clone";
    EXPECT_EQ(part.game_object().tag(), "Enemy");
    part.SetDamage(GetParam().damage, 0);
    // Measures the loss and not the health left, so the case holds whatever health the kind starts
    // with.
    EXPECT_FLOAT_EQ(health - zombie.HP_now, GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ZombieBodyParts,
                         ::testing::Values(BodyPartCase{"Head", 10.0f, 20.0f}, BodyPartCase{"Body", 10.0f, 10.0f},
                                           BodyPartCase{"Legs", 10.0f, 5.0f}));

class ZombieDeath : public ::testing::Test {
protected:
    ZombieWorld scene;
    // A plain object whose transform stands for the origin of a blast; passing it selects the
    // explosion form of the damage calls.
    GameObject& barrel() {
        GameObject& object = scene.world.create_object("Barrel");
        object.transform().set_position(Vector3{1.0f, 0.5f, 8.0f});
        return object;
    }
};

TEST_F(ZombieDeath, HealthMayGoBelowZeroAndAFurtherHitChangesNothing) {
    Zombies& zombie = scene.clone_alone();
    // 50 more than the health there is, so exactly -50 must remain: the value is not cut off at 0.
    zombie.GetDamage(zombie.HP_now + 50.0f, 0);
    EXPECT_FLOAT_EQ(zombie.HP_now, -50.0f);
    zombie.GetDamage(10.0f, 0);
    EXPECT_FLOAT_EQ(zombie.HP_now, -50.0f);
    EXPECT_EQ(scene.player->count_zombie_killed, 1);
    EXPECT_EQ(scene.count_of<RagDoll>(), 1);
    EXPECT_FALSE(zombie.game_object().active_self());
}

// Health of exactly 0 is a death, by a shot or a blast; a zombie left at 0
// alive would ignore every later hit and hold its wave open for ever.
TEST_F(ZombieDeath, AHitThatLeavesExactlyZeroHealthKills) {
    GameObject& blast = barrel();
    for (bool explosion : {false, true}) {
        SCOPED_TRACE(explosion ? "blast" : "shot");
        Zombies& zombie = scene.clone_alone();
        // Taken anew in each round, because both rounds share one scene: the shot brings the count
        // from 0 to 1 and the blast from 1 to 2. The ragdoll of the first round is still there, so
        // that number follows the same sum.
        const int killed = scene.player->count_zombie_killed;
        DamagedCollider& body = hit_box(zombie, "Body");
        // With a multiplier of 1 the damage is the health lost, so 30 - 29 - 1 comes to exactly 0.
        body.multiple_heat_damage = 1.0f;
        zombie.HP_now = 30.0f;
        const auto hit = [&](float damage) {
            if (explosion) {
                body.SetDamage(damage, 0, blast.transform(), 5.0f);
            } else {
                body.SetDamage(damage, 0);
            }
        };
        hit(29.0f);
        EXPECT_TRUE(zombie.game_object().active_self()) << "1 health left is alive";
        hit(1.0f);
        EXPECT_FLOAT_EQ(zombie.HP_now, 0.0f);
        EXPECT_EQ(scene.player->count_zombie_killed, killed + 1);
        EXPECT_EQ(scene.count_of<RagDoll>(), killed + 1);
        EXPECT_FALSE(zombie.game_object().active_self());
        hit(5.0f);
        EXPECT_FLOAT_EQ(zombie.HP_now, 0.0f) << "a zombie dead at 0 ignores the rest of the shot";
        EXPECT_EQ(scene.player->count_zombie_killed, killed + 1);
    }
}

TEST_F(ZombieDeath, ABlastOverThreeHitBoxesKillsOnTheSecondAndIsAnExplosionDeath) {
    Zombies& zombie = scene.clone_alone();
    // Sets the wave by hand, without starting any, because the experience for the kill depends on
    // it: 5 * 10 - 2 = 48.
    ZombiePoolTest::wave_count = 10;
    zombie.HP_now = 25.0f;
    GameObject& blast = barrel();
    // Equal multipliers make the order of the boxes irrelevant to the sum: 25 becomes 5, then -15,
    // and the third hit finds a dead zombie.
    for (const char* part : {"Head", "Body", "Legs"}) hit_box(zombie, part).multiple_heat_damage = 1.0f;

    hit_box(zombie, "Legs").SetDamage(20.0f, 500, blast.transform(), 5.0f);
    EXPECT_FLOAT_EQ(zombie.HP_now, 5.0f);
    hit_box(zombie, "Body").SetDamage(20.0f, 500, blast.transform(), 5.0f);
    EXPECT_FLOAT_EQ(zombie.HP_now, -15.0f);
    hit_box(zombie, "Head").SetDamage(20.0f, 500, blast.transform(), 5.0f);
    EXPECT_FLOAT_EQ(zombie.HP_now, -15.0f);

    EXPECT_EQ(scene.player->count_zombie_killed, 1);
    // Kills feed the open combo: 5 n - 2, the explosion's table.
    EXPECT_FLOAT_EQ(scene.player->summ_increased_exp, 48.0f);
    EXPECT_EQ(scene.count_of<RagDoll>(), 1);
}

// A blast can reach several boxes of one zombie in the same frame. Its first hit may end one life
// and start the next at once, so the new life must ignore the remaining hits until a frame has
// passed.
TEST_F(ZombieDeath, TheZombieLeftInThePoolIsNotHurtByTheRestOfTheBlastThatKilledItsLastLife) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    scene.world.run_frame(frame);
    GameObject& blast = barrel();
    hit_box(zombie, "Body").SetDamage(1.0e6f, 500, blast.transform(), 5.0f);
    ASSERT_EQ(ZombiePoolTest::wave_count, 2);
    ASSERT_EQ(&scene.only_zombie(), &zombie);
    // Read after the respawn, so it is the full health for wave 2.
    const float fresh = zombie.HP_now;
    hit_box(zombie, "Head").SetDamage(20.0f, 500, blast.transform(), 5.0f);
    zombie.CheckFire(10.0f);
    EXPECT_FLOAT_EQ(zombie.HP_now, fresh);
    EXPECT_EQ(zombie.burn_level(), 0);

    scene.world.run_frame(frame);
    // The head doubles the 20, which gives the 40 expected below and shows that the protection has
    // ended.
    hit_box(zombie, "Head").SetDamage(20.0f, 0);
    EXPECT_FLOAT_EQ(zombie.HP_now, fresh - 40.0f);
}

struct ExperienceCase {
    int wave;
    float shot;
    float blast;
};

void PrintTo(const ExperienceCase& c, std::ostream* out) { *out << "wave " << c.wave; }

class ZombieExperience : public ::testing::TestWithParam<ExperienceCase> {};

// The wave is set after cloning and before the kills, since the reward is taken from it at death.
// The sum keeps growing, so in wave 10 it reads 38 after the shot and 86 after the blast.
TEST_P(ZombieExperience, AKillGivesTheTablesExperience) {
    ZombieWorld scene;
    Zombies& shot = scene.clone_alone();
    Zombies& blasted = scene.clone_alone(Vector3{3.0f, 0.0f, 8.0f});
    ZombiePoolTest::wave_count = GetParam().wave;
    GameObject& barrel = scene.world.create_object("Barrel");

    // Both kills go into one open combo, paid later.
    shot.GetDamage(1.0e6f, 100);
    EXPECT_FLOAT_EQ(scene.player->summ_increased_exp, GetParam().shot);
    blasted.GetDamage(1.0e6f, 100, barrel.transform(), 5.0f);
    EXPECT_FLOAT_EQ(scene.player->summ_increased_exp, GetParam().shot + GetParam().blast);
}

// From wave 2 on these rows fit 4 n - 2 for a shot and 5 n - 2 for a blast, so wave 3 gives 10 and
// 13. Wave 1 stands apart with 5 for both, where the formulas would give 2 and 3.
INSTANTIATE_TEST_SUITE_P(Table, ZombieExperience,
                         ::testing::Values(ExperienceCase{1, 5.0f, 5.0f}, ExperienceCase{2, 6.0f, 8.0f},
                                           ExperienceCase{3, 10.0f, 13.0f}, ExperienceCase{10, 38.0f, 48.0f}));

class ZombieBurning : public ::testing::Test {
protected:
    ZombieWorld scene;
    // Must stay below `scene`: members are initialised in the order they are declared, and the
    // clone needs the world to exist.
    Zombies& zombie = scene.clone_alone();

    // Health lost in each of the next seconds, starting half a second after
    // `lit`, so that every burn falls well inside its second.
    std::vector<float> losses(int seconds, double lit) {
        // Subtracts the time already spent since `lit`, so a test may run frames between flame
        // hits and the windows still begin half a second after the first.
        scene.world.run_seconds(static_cast<float>(lit + 0.5 - scene.world.clock().time()), frame);
        std::vector<float> lost;
        for (int i = 0; i < seconds; ++i) {
            const float before = zombie.HP_now;
            scene.world.run_seconds(1.0f, frame);
            lost.push_back(before - zombie.HP_now);
        }
        return lost;
    }
};

TEST_F(ZombieBurning, OneFlameHitBurnsForASecondAndGoesOut) {
    const double lit = scene.world.clock().time();
    zombie.CheckFire(10.0f);
    EXPECT_TRUE(zombie.fire_ps->is_emitting());
    // The burn falls one second after the hit, inside the window from 0.5 s to 1.5 s, and costs 2
    // for each burn level.
    EXPECT_EQ(losses(3, lit), (std::vector<float>{2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(zombie.burn_level(), 0);
    EXPECT_FALSE(zombie.fire_ps->is_emitting());
}

// Three hits raise the level to 3, and every burn takes twice the level and then lowers it by one:
// 6, 4, 2, then out.
TEST_F(ZombieBurning, ThreeHitsBurnDownSixFourTwo) {
    const double lit = scene.world.clock().time();
    for (int i = 0; i < 3; ++i) {
        zombie.CheckFire(10.0f);
        scene.world.run_frames(10, frame);
    }
    // The seconds count from the first hit.
    EXPECT_EQ(losses(4, lit), (std::vector<float>{6.0f, 4.0f, 2.0f, 0.0f}));
    EXPECT_FALSE(zombie.fire_ps->is_emitting());
}

TEST_F(ZombieBurning, TheBurnLevelStopsAtSix) {
    const double lit = scene.world.clock().time();
    // Ten hits without a frame between them; uncapped, the first burn would cost 20 instead of 12.
    for (int i = 0; i < 10; ++i) zombie.CheckFire(10.0f);
    EXPECT_EQ(zombie.burn_level(), Zombies::most_burn_level);
    EXPECT_EQ(losses(1, lit), std::vector<float>{12.0f});
}

TEST_F(ZombieBurning, FlamesOnADeadZombieAreIgnored) {
    // Sets the state alone and leaves the object active, so it is the state that must turn the
    // flame away.
    zombie.state = ZombieState::Death;
    zombie.CheckFire(10.0f);
    EXPECT_EQ(zombie.burn_level(), 0);
    EXPECT_FALSE(zombie.fire_ps->is_emitting());
}

TEST_F(ZombieBurning, AZombieKilledByItsFlamesLeavesABurningRagdollThatIsNotPushed) {
    zombie.HP_now = 1.0f;
    zombie.CheckFire(10.0f);
    // Just past the first burn at one second, whose 2 damage exceeds the 1 health left.
    scene.world.run_seconds(1.05f, frame);
    ASSERT_FALSE(zombie.game_object().active_self());
    std::vector<RagDoll*> bodies = scene.world.find_objects_of_type<RagDoll>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(bodies.front()->ps_fire->is_emitting());
    scene.world.run_frames(5, frame);
    const Vector3 velocity = bodies.front()->taz->get_component<Rigidbody>()->velocity();
    // Falling is expected, so the vertical part is dropped and only a sideways push would show.
    const Vector3 sideways{velocity.x, 0.0f, velocity.z};
    EXPECT_LT(sideways.magnitude(), 0.2f);
}

TEST(ZombieBurningInThePool, ABurnThatKillsTheLastZombieLeavesItsNextLifeUnburnt) {
    ZombieWorld scene;
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    zombie.HP_now = 1.0f;
    zombie.CheckFire(10.0f);
    // A second flame makes the level 2, so one burn cannot bring it to 0 by itself; the 0 checked
    // after the respawn must come from a reset.
    zombie.CheckFire(10.0f);
    scene.world.run_seconds(1.05f, frame);
    ASSERT_EQ(ZombiePoolTest::wave_count, 2);
    ASSERT_EQ(&scene.only_zombie(), &zombie);
    EXPECT_EQ(zombie.burn_level(), 0);
    EXPECT_FALSE(zombie.fire_ps->is_emitting());

    // The reused zombie ignores flames until a frame has passed since its respawn.
    scene.world.run_frame(frame);
    zombie.CheckFire(10.0f);
    EXPECT_EQ(zombie.burn_level(), 1);
    const float health = zombie.HP_now;
    scene.world.run_seconds(1.05f, frame);
    // A loss of 2 is a single burn at level 1; a burn carried over from the earlier life would add
    // to it.
    EXPECT_FLOAT_EQ(health - zombie.HP_now, 2.0f);
}

}  // namespace
}  // namespace zw::testing
