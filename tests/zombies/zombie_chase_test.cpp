// The chase, the melee attack, the re-aim subscription and the growl.
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "zombie_world.h"

namespace zw::testing {
namespace {

// Drives one zombie through a simulated world, frame by frame, and compares its state, agent,
// animator, sound and event subscriptions at each stage of a chase. A test starts the waves first
// and then takes the zombie they produced; the attack tests go on through reach_attack, which
// steps the world until the attack clip is playing. The player is moved by setting its position,
// and the zombie learns of this only as later frames run. The wave count and the re-aim event
// belong to ZombiePoolTest rather than to the zombie, so the subscription counts depend on
// everything that has joined or left so far.
class ZombieChase : public ::testing::Test {
protected:
    ZombieWorld scene;

    NavMeshAgent& agent(Zombies& zombie) { return *zombie.nva; }
    Animator& animator(Zombies& zombie) { return *zombie.game_object().get_component<Animator>(); }
    bool in_attack_clip(Zombies& zombie) {
        return animator(zombie).is_in_state(0, "Attack1") || animator(zombie).is_in_state(0, "Attack2");
    }
    // Height is left out, so an offset of (3, 1, 4) counts as 5 m.
    float flat_distance(Zombies& zombie) {
        Vector3 d = zombie.transform().position() - scene.player->transform().position();
        d.y = 0.0f;
        return d.magnitude();
    }
    // Waits for the state and the clip together, because the two are held separately and the tests
    // that follow rely on both. A failed ASSERT here leaves this helper but not the test that
    // called it.
    void reach_attack(Zombies& zombie) {
        ASSERT_TRUE(scene.run_until([&] { return zombie.state == ZombieState::Attack && in_attack_clip(zombie); }))
            << "the zombie never reached the player; it is " << flat_distance(zombie) << " m away";
    }
};

// Counts the firings of the re-aim event.
class ReaimProbe : public Cloneable<ReaimProbe> {
public:
    int firings = 0;
    void heard() { ++firings; }
};

// Wave 1 adds 30 and wave 2 adds 60 to the same base, so reuse must set the health afresh instead
// of adding to what was left.
TEST_F(ZombieChase, HealthIsTheKindsPlusThirtyPerWaveForFreshAndPooledZombies) {
    scene.start_waves();
    Zombies& fresh = scene.only_zombie();
    EXPECT_FLOAT_EQ(fresh.HP_now, scene.kind_tuning.HP_standart + 30.0f);

    scene.world.run_frame(frame);
    // The content loader allows at most 100000 base health, so a million kills any kind in the
    // early waves.
    fresh.GetDamage(1.0e6f, 0);  // the last of wave 1: wave 2 takes it from the pool at once
    ASSERT_EQ(ZombiePoolTest::wave_count, 2);
    // The same address shows that the pool handed the object back; no frame has run since the hit,
    // so death and respawn both happened inside GetDamage.
    EXPECT_EQ(&scene.only_zombie(), &fresh);
    EXPECT_FLOAT_EQ(fresh.HP_now, scene.kind_tuning.HP_standart + 60.0f);
    EXPECT_EQ(fresh.state, ZombieState::Move);
}

// The later subscription counts start from these numbers: a fresh clone has two, so entering the
// attack leaves one and resuming the chase makes two again.
TEST_F(ZombieChase, AFreshCloneJoinsTheReaimEventTwiceAPooledZombieOnce) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    EXPECT_EQ(ZombiePoolTest::Set().count(), 2u);

    scene.world.run_frame(frame);
    zombie.GetDamage(1.0e6f, 0);
    ASSERT_EQ(&scene.only_zombie(), &zombie);
    EXPECT_EQ(ZombiePoolTest::Set().count(), 1u);
}

TEST_F(ZombieChase, ChasesThePlayerAndReaimsOnlyWhenTheEventFires) {
    scene.start_waves(1, 3, 12.0f);
    Zombies& zombie = scene.only_zombie();
    ReaimProbe& probe = scene.world.create_object("Probe").add_component<ReaimProbe>();
    // The probe joins the same event as the zombie, which lets the test see a firing without
    // reading the zombie's own timing.
    ZombiePoolTest::Set().add(probe, &ReaimProbe::heard);

    ASSERT_TRUE(scene.run_until([&] { return probe.firings == 1; }));
    EXPECT_NEAR(Vector3::distance(agent(zombie).destination(), Vector3::zero()), 0.0f, 0.3f);
    const float start = zombie.transform().position().z;

    const Vector3 moved{4.0f, 0.0f, 0.0f};
    scene.player->transform().set_position(moved);
    // Read after the player has moved, so it still holds the old target near the origin.
    const Vector3 before = agent(zombie).destination();
    // The destination is checked before the frame runs, so the frame that brings the second
    // firing, where it may change, is not held to the old value.
    while (probe.firings == 1) {
        EXPECT_EQ(agent(zombie).destination(), before) << "re-aimed between two firings";
        scene.world.run_frame(frame);
    }
    EXPECT_NEAR(Vector3::distance(agent(zombie).destination(), moved), 0.0f, 0.3f);
    // The player's new place still has z = 0, so walking towards either target makes the zombie's
    // z fall.
    EXPECT_LT(zombie.transform().position().z, start - 0.3f) << "the zombie should be walking at us";
}

// Entering the attack has to change the agent, the animator and the subscription together; a
// zombie that kept re-aiming or walking would slide during its clip.
TEST_F(ZombieChase, StopsAndAttacksInRangeAndLeavesTheReaimEvent) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    reach_attack(zombie);
    EXPECT_TRUE(zombie.IN_PLAYER_ATTACK_COLLIDER());
    EXPECT_TRUE(agent(zombie).is_stopped());
    EXPECT_FALSE(animator(zombie).get_bool("Walk"));
    EXPECT_TRUE(zombie.attack_anim_is_go);
    // One of the fresh clone's two subscriptions is left.
    EXPECT_EQ(ZombiePoolTest::Set().count(), 1u);
}

TEST_F(ZombieChase, HitsForTenAtTheEndOfEveryAttackClipAlternatingAtRandom) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    reach_attack(zombie);
    const float start = scene.player->HP_current;
    std::set<std::string> clips;
    int hits = 0;
    float last = start;
    // True from the start, since reach_attack returned with a clip under way.
    bool was_in_clip = true;
    for (int i = 0; i < 60 * 14; ++i) {
        scene.world.run_frame(frame);
        if (scene.player->HP_current != last) {
            EXPECT_FLOAT_EQ(last - scene.player->HP_current, 10.0f);
            // Uses the clip state of the frame before, because the hit falls at the clip's end,
            // when the animator may already have moved on.
            EXPECT_TRUE(was_in_clip) << "a hit without an attack clip that ended";
            // Moving the mark makes the next loss count by itself: health of 100, 90, 80 is two
            // hits of 10, not one of 10 and one of 20.
            last = scene.player->HP_current;
            ++hits;
        }
        was_in_clip = in_attack_clip(zombie);
        if (was_in_clip) clips.insert(std::string(animator(zombie).current_state(0)));
    }
    // 14 seconds of clips 1.1 s and 1.3 s long.
    EXPECT_GE(hits, 10);
    // With long clips alone 14 / 1.3 gives 10 whole clips; with short ones 14 / 1.1 gives 12, and
    // the clip already running can add one more.
    EXPECT_LE(hits, 13);
    // A std::set is sorted, so the order expected here is alphabetical and not the order of play.
    EXPECT_THAT(clips, ::testing::ElementsAre("Attack1", "Attack2"));
    EXPECT_EQ(zombie.state, ZombieState::Attack);
}

TEST_F(ZombieChase, APlayerWhoLeavesMidAttackIsNotHitAndTheChaseResumes) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    reach_attack(zombie);
    const float health = scene.player->HP_current;
    const Vector3 away{0.0f, 0.0f, -10.0f};
    scene.player->transform().set_position(away);
    // Half a second is less than the shorter clip's 1.1 s, so the range is left while the first
    // clip is still running.
    ASSERT_TRUE(scene.run_until([&] { return !zombie.IN_PLAYER_ATTACK_COLLIDER(); }, 0.5f));
    EXPECT_EQ(zombie.state, ZombieState::Attack) << "the clip under way runs to its end";
    EXPECT_TRUE(in_attack_clip(zombie));

    // Two seconds outlast the longer clip's 1.3 s, which leaves time for its end to decide between
    // a hit and a new chase.
    ASSERT_TRUE(scene.run_until([&] { return zombie.state == ZombieState::Move; }, 2.0f));
    EXPECT_FLOAT_EQ(scene.player->HP_current, health);
    EXPECT_FALSE(agent(zombie).is_stopped());
    EXPECT_TRUE(animator(zombie).get_bool("Walk"));
    EXPECT_EQ(ZombiePoolTest::Set().count(), 2u);
    // Re-aimed at once, not at the next firing.
    EXPECT_NEAR(Vector3::distance(agent(zombie).destination(), away), 0.0f, 0.3f);
}

TEST_F(ZombieChase, GrowlsInRangeAndFallsSilentWhenItChasesAgain) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    ASSERT_TRUE(zombie.a_s->clip.has_value());
    EXPECT_FALSE(zombie.a_s->is_playing());
    reach_attack(zombie);
    EXPECT_TRUE(zombie.a_s->is_playing());

    scene.player->transform().set_position(Vector3{0.0f, 0.0f, -10.0f});
    ASSERT_TRUE(scene.run_until([&] { return zombie.state == ZombieState::Move; }, 2.0f));
    // The sound gets one more frame to follow the change of state.
    scene.world.run_frame(frame);
    EXPECT_FALSE(zombie.a_s->is_playing());
}

TEST_F(ZombieChase, WhileTheGameStandsStillAttackersNeitherTurnNorGrowl) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    reach_attack(zombie);
    // Once it has braked, only the zombie itself turns it.
    ASSERT_TRUE(scene.run_until([&] { return agent(zombie).velocity().magnitude() < 1e-3f; }, 1.0f));
    // Stand beside the zombie, still within reach, and stop the game.
    const Vector3 side = zombie.transform().position() + zombie.transform().right() * 0.6f;
    // The place to the zombie's right is about 90 degrees off its facing, so there is plenty to
    // turn through, while 0.6 m keeps the attack going.
    scene.player->transform().set_position(Vector3{side.x, 0.0f, side.z});
    scene.world.clock().set_time_scale(0.0f);
    scene.manager->game_is_paused = true;
    // Silenced by hand, so a sound heard later must have been started by the zombie.
    zombie.a_s->stop();
    const Quaternion facing = zombie.transform().rotation();
    scene.world.run_frames(30, frame);
    EXPECT_TRUE(approx_equal(zombie.transform().rotation(), facing));
    EXPECT_FALSE(zombie.a_s->is_playing());

    scene.world.clock().set_time_scale(1.0f);
    scene.manager->game_is_paused = false;
    scene.world.run_frame(frame);
    const float turned = Quaternion::angle(facing, zombie.transform().rotation());
    EXPECT_GT(turned, 0.5f);
    // One frame may turn it by about 2 degrees, with 0.01 for rounding; a snap to the player would
    // be near 90.
    EXPECT_LE(turned, 2.01f);
    EXPECT_TRUE(zombie.a_s->is_playing());
}

TEST_F(ZombieChase, AZombieKilledMidAttackComesBackFromThePoolWalking) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    reach_attack(zombie);
    // Read before the kill, because the reused zombie has to keep this value while its walk flag
    // and attack flag are reset.
    const float cycle = animator(zombie).get_float("Cycle");
    zombie.GetDamage(1.0e6f, 0);
    ASSERT_EQ(&scene.only_zombie(), &zombie);
    scene.world.run_frame(frame);
    EXPECT_EQ(animator(zombie).current_state(0), "Walk");
    EXPECT_TRUE(animator(zombie).get_bool("Walk"));
    EXPECT_FLOAT_EQ(animator(zombie).get_float("Cycle"), cycle);
    EXPECT_FALSE(zombie.attack_anim_is_go);
    EXPECT_EQ(zombie.state, ZombieState::Move);
}

TEST_F(ZombieChase, WhileThePlayerIsDeadLeavingTheRangeResumesTheChaseAtOnceAndLifeRestoresTheAttack) {
    scene.start_waves();
    Zombies& zombie = scene.only_zombie();
    reach_attack(zombie);
    // Tells this zombie alone that the player is dead; the player object keeps its health and can
    // still be moved in and out of range.
    zombie.PlayerState(false);
    EXPECT_EQ(zombie.state, ZombieState::Attack);

    // Not waiting for the clip's end, as it would for a living player.
    scene.player->transform().set_position(Vector3{0.0f, 0.0f, -10.0f});
    // The wait is shorter than either clip, so the Move state checked next cannot come from a clip
    // that ended.
    ASSERT_TRUE(scene.run_until([&] { return !zombie.IN_PLAYER_ATTACK_COLLIDER(); }, 0.5f));
    EXPECT_EQ(zombie.state, ZombieState::Move);
    EXPECT_FALSE(agent(zombie).is_stopped());

    // Back in range of the dead player: it stops re-aiming but does not attack.
    ASSERT_TRUE(scene.run_until([&] { return zombie.IN_PLAYER_ATTACK_COLLIDER(); }));
    EXPECT_EQ(zombie.state, ZombieState::Move);
    // Subscriptions: the fresh clone's two, less one for the attack, one more
    // for the chase on leaving, one more when the interrupted clip ended out
    // of range, less one on coming back.
    EXPECT_EQ(ZombiePoolTest::Set().count(), 2u);

    // No frame runs between this call and the checks, so the return to the attack, with its stop
    // and its unsubscription, must happen inside the call.
    zombie.PlayerState(true);
    EXPECT_EQ(zombie.state, ZombieState::Attack);
    EXPECT_TRUE(agent(zombie).is_stopped());
    EXPECT_EQ(ZombiePoolTest::Set().count(), 1u);
}

}  // namespace
}  // namespace zw::testing
