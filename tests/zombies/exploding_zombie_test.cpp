// The exploding zombie's death: its experience, no body and no drop, the
// puddle its death clip leaves, and its next life from the pool. And the
// puddle itself, under the player.
#include <gtest/gtest.h>

#include "engine/effects/particle_system.h"
#include "zombie_world.h"
#include "zombies/explosing_zombie.h"
#include "zombies/item_script.h"
#include "zombies/rag_doll.h"
#include "zombies/toxic_trigger.h"

namespace zw::testing {
namespace {

class ExplodingZombie : public ::testing::Test {
protected:
    ZombieWorld scene{ZombieType::Explosing};

    // Searches the world on each call, so a puddle that has dried up drops out of the result.
    std::vector<ToxicTrigger*> puddles() const { return scene.world.find_objects_of_type<ToxicTrigger>(); }
    bool in_death_clip(const Zombies& zombie) const { return zombie.anim->is_in_state(0, "Death"); }
    // Serves only as the source whose transform the blast form of GetDamage takes.
    GameObject& barrel() { return scene.world.create_object("Barrel"); }
};

struct BurstCase {
    int wave;
    bool by_explosion;
    float experience;
};

void PrintTo(const BurstCase& c, std::ostream* out) {
    *out << "wave " << c.wave << (c.by_explosion ? " blast" : " shot");
}

class ExplodingExperience : public ExplodingZombie, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ExplodingExperience, PaysFiveNMinusTwoForAShotAsForABlast) {
    Zombies& zombie = scene.clone_alone();
    // clone_alone() is used without starting waves, so the wave is set by hand. It has to be set
    // before the fatal hit, since the experience is paid on death.
    ZombiePoolTest::wave_count = GetParam().wave;
    if (GetParam().by_explosion) {
        zombie.GetDamage(1.0e6f, 100, barrel().transform(), 5.0f);
    } else {
        zombie.GetDamage(1.0e6f, 100);
    }
    EXPECT_FLOAT_EQ(scene.player->summ_increased_exp, GetParam().experience);
}

// Waves 3 and 10 follow 5n - 2, giving 13 and 48. Wave 1 stands apart: the formula would give 3,
// but 5 is expected. A shot and a blast pay the same in each wave that lists both.
INSTANTIATE_TEST_SUITE_P(Table, ExplodingExperience,
                         ::testing::Values(BurstCase{1, false, 5.0f}, BurstCase{1, true, 5.0f},
                                           BurstCase{3, false, 13.0f}, BurstCase{3, true, 13.0f},
                                           BurstCase{10, false, 48.0f}));

TEST_F(ExplodingZombie, DiesInPlaceLeavingAPuddleNoBodyAndNoDropThenGoesBack) {
    scene.start_waves(1, 3, 6.0f);
    Zombies& zombie = scene.only_zombie();
    // Gives the zombie something to drop. With an empty list, finding no ItemScript at the end
    // would say nothing about the death.
    zombie.tdi.assign(3, {ItemScript::TypeItem::Money, true});
    scene.world.run_seconds(0.5f, frame);

    zombie.GetDamage(1.0e6f, 100);

    EXPECT_EQ(zombie.state, ZombieState::Death);
    EXPECT_TRUE(zombie.nva->is_stopped());
    EXPECT_EQ(scene.spawner->count_now_alive(), 1) << "alive for its wave until the clip gives it back";
    // Read after the fatal hit, so the second hit is compared with the health the zombie died
    // with.
    const float health = zombie.HP_now;
    zombie.GetDamage(50.0f, 0);
    EXPECT_FLOAT_EQ(zombie.HP_now, health) << "hits during the death clip are ignored";

    // Polls frame by frame for at most 2 seconds and stops as soon as the puddle appears, while
    // the zombie is still there to compare positions with.
    ASSERT_TRUE(scene.run_until([&] { return !puddles().empty(); }, 2.0f));
    EXPECT_TRUE(zombie.game_object().active_self()) << "the puddle comes first, then the return";
    EXPECT_NEAR(Vector3::distance(puddles().front()->transform().position(), zombie.transform().position()), 0.0f,
                0.01f);
    // The puddle slows whoever its pm refers to, so the dying zombie has to hand the player over.
    EXPECT_EQ(puddles().front()->pm.get(), scene.player);
    // Laid flat: the puddle's thin side points up.
    EXPECT_NEAR(Vector3::dot(puddles().front()->transform().forward(), Vector3::up()), 1.0f, 1e-4f);

    // The wave moves on to 2 once its one zombie has gone back, so the two counts below are taken
    // after the whole death has run its course.
    ASSERT_TRUE(scene.run_until([&] { return ZombiePoolTest::wave_count == 2; }, 2.0f));
    EXPECT_EQ(scene.count_of<RagDoll>(), 0);
    EXPECT_EQ(scene.count_of<ItemScript>(), 0);
}

TEST_F(ExplodingZombie, AReusedOneStartsItsLifeInTheControllersEntryState) {
    scene.start_waves(1, 3, 6.0f);
    Zombies& zombie = scene.only_zombie();
    zombie.GetDamage(1.0e6f, 100);
    // The death clip must really have started, or finding "Walk" later would not show that the
    // animator was reset.
    ASSERT_TRUE(scene.run_until([&] { return in_death_clip(zombie); }, 1.0f));
    ASSERT_TRUE(scene.run_until([&] { return ZombiePoolTest::wave_count == 2; }, 2.0f));
    // The second wave has to hand out the very same object; with a new one the test would pass
    // without any reuse.
    ASSERT_EQ(&scene.only_zombie(), &zombie);
    scene.world.run_frame(frame);
    EXPECT_TRUE(zombie.anim->is_in_state(0, "Walk"));
    EXPECT_EQ(zombie.state, ZombieState::Move);
    EXPECT_GT(zombie.HP_now, 0.0f);
}

TEST_F(ExplodingZombie, ABiteAskedForInTheFrameOfItsDeathDoesNotPullItOutOfTheDeathClip) {
    Zombies& zombie = scene.clone_alone();
    // The trigger is left pending, with no frame between it and the fatal hit, so the animator
    // meets the bite and the death in the same update.
    zombie.anim->set_trigger("Attack1");
    zombie.GetDamage(1.0e6f, 100);
    ASSERT_TRUE(scene.run_until([&] { return in_death_clip(zombie); }, 1.0f));
    // The zombie is switched off at the end of its death clip. Had the bite taken over, this wait
    // would run out, and the puddle could be missing or doubled.
    ASSERT_TRUE(scene.run_until([&] { return !zombie.game_object().active_self(); }, 2.0f));
    EXPECT_EQ(puddles().size(), 1u);
}

TEST_F(ExplodingZombie, ABurningOneKeepsItsFlamesUntilItIsSwitchedOff) {
    Zombies& zombie = scene.clone_alone();
    zombie.CheckFire(1.0f);
    zombie.CheckFire(1.0f);
    zombie.GetDamage(1.0e6f, 0);
    scene.world.run_frame(frame);
    // Death alone does not put the fire out: one frame later the body is still in its clip, and so
    // are the flames.
    EXPECT_TRUE(zombie.fire_ps->is_emitting());
}

// The puddle on its own, placed where the player stands.
class ToxicPuddle : public ExplodingZombie {
protected:
    // Builds the puddle from the template zombie's prefab, so no zombie has to die. The reference
    // returned lasts only until the puddle dries up and is destroyed.
    ToxicTrigger& puddle_at(Vector3 position) {
        auto& zombie = dynamic_cast<ExplosingZombie&>(*scene.zombie_template->get_component<Zombies>());
        GameObject& puddle = scene.world.instantiate(*zombie.prefab_toxic_water, position,
                                                     Quaternion::euler(-90.0f, 30.0f, -90.0f));
        ToxicTrigger& trigger = *puddle.get_component<ToxicTrigger>();
        // Set by hand here, in place of the dying zombie that would otherwise do it.
        trigger.pm = *scene.player;
        return trigger;
    }
    PlayerMove& player() { return *scene.player; }
};

TEST_F(ToxicPuddle, SlowsThePlayerInsideAndReleasesItWhenItDriesUp) {
    ToxicTrigger& puddle = puddle_at(Vector3::zero());
    // Being inside is noticed by the running world, not on placement, so a few frames have to pass
    // first.
    scene.world.run_seconds(0.1f, frame);
    EXPECT_TRUE(puddle.player_inside());
    EXPECT_EQ(player().count_decleration, 1);
    EXPECT_FLOAT_EQ(player().speed_character, 0.6f * player().start_speed_character);

    // Brings the puddle to 19.9 seconds, still wet; the next 0.2 take it to 20.1 and past its end.
    // The lifetime therefore lies between the two, and the local reference must not be used after
    // that.
    scene.world.run_seconds(19.8f, frame);
    EXPECT_EQ(player().count_decleration, 1);
    scene.world.run_seconds(0.2f, frame);
    EXPECT_TRUE(puddles().empty());
    // Once: the volume's own leave as it goes must not count again.
    EXPECT_EQ(player().count_decleration, 0);
    EXPECT_FLOAT_EQ(player().speed_character, player().start_speed_character);
}

TEST_F(ToxicPuddle, TwoOverlappingPuddlesAreTwoSourcesAndLeavingOneKeepsThePlayerSlowed) {
    puddle_at(Vector3::zero());
    scene.world.run_seconds(5.0f, frame);
    // Placed 5 seconds after the first and half a unit aside, so the player stands in both and
    // they dry up at different times.
    puddle_at(Vector3{0.5f, 0.0f, 0.0f});
    scene.world.run_seconds(0.1f, frame);
    EXPECT_EQ(player().count_decleration, 2);

    scene.world.run_seconds(15.0f, frame);  // the first dries up
    EXPECT_EQ(puddles().size(), 1u);
    // At 20.1 seconds the first is gone and the second is 15.1 seconds old. The count drops by one
    // and not to zero, which keeps the player at 0.6 of the starting speed.
    EXPECT_EQ(player().count_decleration, 1);
    EXPECT_FLOAT_EQ(player().speed_character, 0.6f * player().start_speed_character);

    scene.player->transform().set_position(Vector3{10.0f, 0.0f, 0.0f});  // steps out of the second
    scene.world.run_seconds(0.1f, frame);
    EXPECT_EQ(player().count_decleration, 0);
    EXPECT_FLOAT_EQ(player().speed_character, player().start_speed_character);
}

}  // namespace
}  // namespace zw::testing
