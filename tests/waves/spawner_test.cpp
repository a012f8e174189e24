/*
 * Checks the wave loop from outside: how batches are timed, how zombies are pooled and cloned,
 * where they appear, what the bar and popup show, and how the last wave repeats. Each test gives a
 * wave table to start(), moves time or gives zombies back, and reads the spawner's state. Giving
 * back the last living zombie starts the next wave inside that same call, so many checks follow a
 * kill with no frame between. The wave number is static and shared by all spawners, and starting
 * one sets it back to 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/spawner_world.h"

namespace zw::testing {
namespace {

constexpr float frame = 1.0f / 60.0f;

class Spawner : public ::testing::Test {
protected:
    SpawnerWorld scene;
    GameObject& walker() { return scene.template_of(ZombieType::Walking); }
};

TEST_F(Spawner, FirstWaveShowsOneAndPaysTenWhenCleared) {
    scene.start({wave(2, 1, {entry(walker(), ZombieType::Walking, 2)}), wave(2, 1, {entry(walker(), ZombieType::Walking, 2)})});
    EXPECT_EQ(scene.wave_text->text, "1");
    EXPECT_EQ(ZombiePoolTest::wave_count, 1);
    ASSERT_EQ(scene.alive_count(), 2);

    scene.kill_all();

    EXPECT_EQ(scene.popup_text->text, "10");
    EXPECT_EQ(scene.wave_text->text, "2");
    // This scene's popup has no animator, so the test itself calls the end of the animation, which
    // is the step that pays.
    scene.popup->AnimEnd();
    EXPECT_EQ(scene.manager->money_for_one_game, 10);
    EXPECT_EQ(scene.round_money->text, "10");
}

TEST_F(Spawner, BatchesComeFiveSecondsApartWithTheShareTruncated) {
    // 10 over 3 batches: 3 each, the remainder of 1 never spawns.
    scene.start({wave(10, 3, {entry(walker(), ZombieType::Walking, 10)})});
    EXPECT_EQ(scene.alive_count(), 3);
    // The second batch is due at 5 s: 4.9 s is just before it and the next 0.2 s pass it. The
    // third comes at 10 s, and the last 10 s show that no fourth follows.
    scene.world.run_seconds(4.9f, frame);
    EXPECT_EQ(scene.alive_count(), 3);
    scene.world.run_seconds(0.2f, frame);
    EXPECT_EQ(scene.alive_count(), 6);
    scene.world.run_seconds(5.0f, frame);
    EXPECT_EQ(scene.alive_count(), 9);
    scene.world.run_seconds(10.0f, frame);
    EXPECT_EQ(scene.alive_count(), 9);
}

TEST_F(Spawner, BatchesFreezeWhileTheGameIsStopped) {
    scene.start({wave(4, 2, {entry(walker(), ZombieType::Walking, 4)})});
    scene.world.clock().set_time_scale(0.0f);
    // 600 frames are ten seconds of real steps, enough for two batch intervals, but at time scale
    // 0 none of it counts towards the wait.
    scene.world.run_frames(600, frame);
    EXPECT_EQ(scene.alive_count(), 2);
    scene.world.clock().set_time_scale(1.0f);
    scene.world.run_seconds(5.1f, frame);
    EXPECT_EQ(scene.alive_count(), 4);
}

// The first wave has pooled_before zombies and the second needs `needed`. made_in_all counts every
// clone over both waves, and pooled_after is what the second wave leaves in the pool.
struct PoolCase {
    int pooled_before;
    int needed;
    int made_in_all;
    std::size_t pooled_after;
};

class SpawnerPool : public Spawner, public ::testing::WithParamInterface<PoolCase> {};

// With 4 and 6, the four given back are used again and two are cloned, so 6 were made and the pool
// is empty. With 6 and 4 nothing is cloned, so 6 were made and two stay pooled.
TEST_P(SpawnerPool, ReusesPooledZombiesBeforeCloning) {
    const PoolCase c = GetParam();
    scene.start({wave(c.pooled_before, 1, {entry(walker(), ZombieType::Walking, c.pooled_before)}),
                 wave(c.needed, 1, {entry(walker(), ZombieType::Walking, c.needed)}),
                 wave(1, 1, {entry(walker(), ZombieType::Walking, 1)})});
    const std::vector<Zombies*> first = scene.alive();
    // The last of the wave dying starts the next wave at once, so hold the
    // pool check for the moment just before it.
    for (std::size_t i = 0; i + 1 < first.size(); ++i) scene.kill(*first[i]);
    EXPECT_EQ(scene.pooled(ZombieType::Walking), first.size() - 1);
    // The second wave spawns within this call, and this last zombie is in the pool in time to be
    // used by it.
    scene.kill(*first.back());

    EXPECT_EQ(scene.alive_count(), c.needed);
    EXPECT_EQ(scene.zombies_made(), c.made_in_all);
    EXPECT_EQ(scene.pooled(ZombieType::Walking), c.pooled_after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnerPool,
                         ::testing::Values(PoolCase{4, 6, 6, 0},    // two clones, then all four pooled
                                           PoolCase{6, 4, 6, 2}));  // entries 0 to 3 taken, two stay

// The first wave clones two, with priorities 0 and 1. The second needs three, so it reuses both
// and clones one, which takes 2, and count_instant then stands at the 3 clones made.
TEST_F(Spawner, NewClonesComeBeforeReusedOnesAndTakeTheNextPriority) {
    scene.start({wave(2, 1, {entry(walker(), ZombieType::Walking, 2)}),
                 wave(3, 1, {entry(walker(), ZombieType::Walking, 3)}),
                 wave(1, 1, {entry(walker(), ZombieType::Walking, 1)})});
    std::vector<int> priorities;
    for (Zombies* zombie : scene.alive()) priorities.push_back(zombie->priority);
    EXPECT_THAT(priorities, ::testing::UnorderedElementsAre(0, 1));
    scene.kill_all();
    priorities.clear();
    for (Zombies* zombie : scene.alive()) priorities.push_back(zombie->priority);
    // Reused zombies keep the priority of their first cloning.
    EXPECT_THAT(priorities, ::testing::UnorderedElementsAre(0, 1, 2));
    EXPECT_EQ(scene.spawner->count_instant, 3);
}

// The zombie's own zombie_type picks the pool, not the kind of the entry that spawned it.
// Otherwise a later walking entry would be given this runner.
TEST_F(Spawner, AZombieGoesBackToThePoolOfItsOwnKind) {
    // A running template listed under a walking entry still pools as running.
    scene.start({wave(1, 1, {entry(scene.template_of(ZombieType::Running), ZombieType::Walking, 1)}),
                 wave(1, 1, {entry(walker(), ZombieType::Walking, 1)})});
    Zombies* runner = scene.alive().front();
    ASSERT_EQ(runner->zombie_type, ZombieType::Running);
    scene.kill(*runner);
    EXPECT_EQ(scene.pooled(ZombieType::Running), 1u);
    EXPECT_EQ(scene.pooled(ZombieType::Walking), 0u);
}

TEST_F(Spawner, AWaveClearedBeforeItsLaterBatchesStartsTheNextWhileTheOldRoutineSpawnsOn) {
    // The three waves differ in kind or size, so the living zombies show which wave's record a
    // batch was taken from.
    scene.start({wave(4, 2, {entry(walker(), ZombieType::Walking, 4)}),
                 wave(3, 1, {entry(scene.template_of(ZombieType::Crawling), ZombieType::Crawling, 3)}),
                 wave(5, 1, {entry(walker(), ZombieType::Walking, 5)})});
    scene.world.run_seconds(1.0f, frame);
    scene.kill_all();
    EXPECT_EQ(scene.popup_text->text, "10");
    EXPECT_EQ(ZombiePoolTest::wave_count, 2);
    EXPECT_EQ(scene.alive_count(), 3);  // the second wave's crawlers
    EXPECT_FLOAT_EQ(scene.progress->maximum, 3.0f);

    // Wave 1's routine wakes for its second batch and spawns from the wave
    // now being played, the crawler wave: its record, not the last one's
    // five walkers, for the batch and for the bar.
    scene.world.run_seconds(4.1f, frame);
    // The three crawlers of wave 2 are still alive, and the late batch adds 3 / 1 = 3 more, which
    // makes 6.
    int crawlers = 0;
    for (Zombies* zombie : scene.alive()) crawlers += zombie->zombie_type == ZombieType::Crawling ? 1 : 0;
    EXPECT_EQ(crawlers, 6);
    EXPECT_EQ(scene.alive_count(), 6);
    // Five stay alive against a total of 3, so the bar's current value goes below zero, to -2.
    scene.kill(*scene.alive().front());
    EXPECT_FLOAT_EQ(scene.progress->maximum, 3.0f);
    EXPECT_FLOAT_EQ(scene.progress->current, 3.0f - 5.0f);
}

// The bar shows the wave's total minus the living. Three of six come first, and one given back
// leaves 2 alive, so it reads 6 - 2 = 4. After the second batch 5 are alive, and one more given
// back leaves 4, so it falls to 6 - 4 = 2.
TEST_F(Spawner, ProgressBarCountsGivenBackZombiesAgainstTheWaveTotal) {
    scene.start({wave(6, 2, {entry(walker(), ZombieType::Walking, 6)}), wave(1, 1, {entry(walker(), ZombieType::Walking, 1)})});
    EXPECT_FLOAT_EQ(scene.progress->current, 0.0f);
    EXPECT_FLOAT_EQ(scene.progress->maximum, 6.0f);
    scene.kill(*scene.alive().front());
    // 2 alive of 6: the unspawned batch counts as done already.
    EXPECT_FLOAT_EQ(scene.progress->current, 4.0f);

    // The bar was set at the first batch only: the second leaves it as it
    // read, and the next zombie given back counts both batches' living.
    scene.world.run_seconds(5.1f, frame);
    ASSERT_EQ(scene.alive_count(), 5);
    EXPECT_FLOAT_EQ(scene.progress->current, 4.0f);
    EXPECT_FLOAT_EQ(scene.progress->maximum, 6.0f);
    scene.kill(*scene.alive().front());
    EXPECT_FLOAT_EQ(scene.progress->current, 2.0f);
}

TEST_F(Spawner, ReaimEventFiresAfterPointTwoSecondsThenEveryHalfSecond) {
    scene.start({wave(1, 1, {entry(walker(), ZombieType::Walking, 1)})});
    GameObject& listener_object = scene.world.create_object("Listener");
    struct Counter : Cloneable<Counter> {
        int calls = 0;
        void count() { ++calls; }
    };
    Counter& counter = listener_object.add_component<Counter>();
    // Added after start(), which is still in time, as the first firing is 0.2 s away.
    ZombiePoolTest::Set().add(counter, &Counter::count);

    // Counted from the spawner's set-up, in steps of 0.01 s so that no
    // checkpoint falls on a firing time.
    const std::pair<int, int> checkpoints[] = {{19, 0}, {21, 1}, {69, 1}, {71, 2}, {119, 2}, {121, 3}, {221, 5}};
    int hundredths = 0;
    // The step count carries over from one checkpoint to the next, so each round of the loop runs
    // only the frames still missing.
    for (const auto& [until, calls] : checkpoints) {
        for (; hundredths < until; ++hundredths) scene.world.run_frame(0.01f);
        EXPECT_EQ(counter.calls, calls) << "at " << until << " hundredths of a second";
    }
}

// Explosing uses slot 5 and Toxic slot 4. The slots index an array of animators, so that array's
// order and this mapping have to change together. A value outside the known kinds gives -1, which
// a caller must not use as an index.
TEST(SpawnerAnimatorSlots, ToxicAndExplodingAreCrossedOver) {
    const std::pair<ZombieType, int> table[] = {{ZombieType::Walking, 0},  {ZombieType::Running, 1},
                                                {ZombieType::Crawling, 2}, {ZombieType::Shooting, 3},
                                                {ZombieType::Explosing, 5}, {ZombieType::Toxic, 4}};
    for (const auto& [kind, slot] : table) {
        EXPECT_EQ(ZombiePoolTest::ReturnArrayIndexOfAnimators(kind), slot) << static_cast<int>(kind);
    }
    EXPECT_EQ(ZombiePoolTest::ReturnArrayIndexOfAnimators(static_cast<ZombieType>(9)), -1);
}

TEST(SpawnerPoints, AVisiblePointIsNeverChosenWhileOthersAreHidden) {
    SpawnerWorld scene(3, 4);
    // Leaves the last point as the only hidden one. Twelve zombies make it very unlikely that a
    // choice among all four points would pass by luck.
    for (std::size_t i = 0; i < 3; ++i) scene.markers[i]->is_visible = true;
    scene.start({wave(12, 1, {entry(scene.template_of(ZombieType::Walking), ZombieType::Walking, 12)})});
    for (Zombies* zombie : scene.alive()) {
        EXPECT_EQ(zombie->transform().position(), scene.points[3]->transform().position());
    }
}

TEST(SpawnerPoints, WhenEveryPointIsSeenTheFarthestFromThePlayerIsTaken) {
    SpawnerWorld scene(3, 4);
    for (SpawnRenderObj* marker : scene.markers) marker->is_visible = true;
    // The points stand at 10, 20, 30 and 40, so they are 35, 25, 15 and 5 away from the player,
    // and the first is the farthest.
    scene.player->transform().set_position(Vector3{45.0f, 0, 0});  // nearest to the last point
    scene.start({wave(3, 1, {entry(scene.template_of(ZombieType::Walking), ZombieType::Walking, 3)})});
    ASSERT_EQ(scene.alive_count(), 3);
    for (Zombies* zombie : scene.alive()) {
        EXPECT_EQ(zombie->transform().position(), scene.points[0]->transform().position());
    }
}

// The graphics levels may destroy authored objects, spawn points among them.
struct GonePointCase {
    const char* name;
    bool others_on_screen;  // the far rule then picks among what is left
};

// GoogleTest finds this by its name and parameter type and uses it to print the case in its
// messages, in place of the raw bytes.
void PrintTo(const GonePointCase& c, std::ostream* out) { *out << c.name; }

class SpawnerGonePoint : public ::testing::TestWithParam<GonePointCase> {};

TEST_P(SpawnerGonePoint, ADestroyedPointIsNeverUsed) {
    SpawnerWorld scene(7, 2);
    GameObject& walker = scene.template_of(ZombieType::Walking);
    // The first wave is one zombie, so that the wave of eight spawns after the point has gone.
    scene.start({wave(1, 1, {entry(walker, ZombieType::Walking, 1)}), wave(8, 1, {entry(walker, ZombieType::Walking, 8)})});
    // Read before anything is destroyed, as the place where all eight must appear.
    const Vector3 kept = scene.points[1]->transform().position();
    scene.world.destroy(*scene.points[0]);
    if (GetParam().others_on_screen) scene.markers[1]->is_visible = true;
    // Lets the removal take effect before the next wave chooses its points.
    scene.world.run_frame(frame);

    scene.kill_all();

    ASSERT_EQ(scene.alive_count(), 8);
    for (Zombies* zombie : scene.alive()) EXPECT_EQ(zombie->transform().position(), kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnerGonePoint,
                         ::testing::Values(GonePointCase{"others_hidden", false},
                                           GonePointCase{"others_on_screen", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// With no points the spawner's own position is used, so the wave still has zombies to clear. A
// wave that spawned none would have no last zombie to give back, and giving that one back is what
// starts the next wave.
TEST(SpawnerPoints, WithNoPointLeftZombiesComeFromTheSpawnerAndTheWaveCanEnd) {
    SpawnerWorld scene(7, 0);
    GameObject& walker = scene.template_of(ZombieType::Walking);
    scene.start({wave(2, 1, {entry(walker, ZombieType::Walking, 2)}), wave(1, 1, {entry(walker, ZombieType::Walking, 1)})});
    ASSERT_EQ(scene.alive_count(), 2);
    for (Zombies* zombie : scene.alive()) {
        EXPECT_EQ(zombie->transform().position(), scene.spawner->transform().position());
    }
    scene.kill_all();
    EXPECT_EQ(ZombiePoolTest::wave_count, 2);
}

// The entries ask for three, but two are clones of an object without a Zombies component. Were
// those counted as living, giving back the one walker would not end the wave.
TEST(SpawnerTemplates, ACloneWithoutZombieBehaviourIsNotCountedAndIsRemoved) {
    SpawnerWorld scene;
    GameObject& walker = scene.template_of(ZombieType::Walking);
    GameObject& not_a_zombie = scene.world.create_template("Not a zombie");
    scene.start({wave(3, 1, {entry(walker, ZombieType::Walking, 1), entry(not_a_zombie, ZombieType::Walking, 2)}),
                 wave(1, 1, {entry(walker, ZombieType::Walking, 1)})});
    EXPECT_EQ(scene.spawner->count_now_alive(), 1);
    EXPECT_EQ(scene.world.find("Not a zombie"), nullptr);

    scene.kill_all();

    EXPECT_EQ(ZombiePoolTest::wave_count, 2);
    EXPECT_EQ(scene.popup_text->text, "10");
}

// The entry's template is an ordinary walker, so it is the kind alone that stops it. The valid
// entry after it still spawns its one zombie.
TEST(SpawnerTemplates, AnEntryOfAKindOutsideTheSixSpawnsNothing) {
    SpawnerWorld scene;
    GameObject& walker = scene.template_of(ZombieType::Walking);
    scene.start({wave(3, 1, {entry(walker, static_cast<ZombieType>(9), 2), entry(walker, ZombieType::Walking, 1)})});
    EXPECT_EQ(scene.zombies_made(), 1);
    EXPECT_EQ(scene.spawner->count_now_alive(), 1);
}

// The walkers grow by 2, 4 and then 6, from 10 to 12, 16 and 22, and the wave's total grows by the
// same amounts, from 14 to 16, 20 and 26. The shooters stay at 4.
TEST(SpawnerRepeat, TheLastWaveGrowsByTwiceItsDistanceEachRepetitionExceptShooters) {
    SpawnerWorld scene;
    GameObject& walker = scene.template_of(ZombieType::Walking);
    GameObject& shooter = scene.template_of(ZombieType::Shooting);
    scene.start({wave(14, 3, {entry(walker, ZombieType::Walking, 10), entry(shooter, ZombieType::Shooting, 4)})});
    // Batches come at 0, 5 and 10 s, so 10.5 s bring out all three.
    scene.world.run_seconds(10.5f, frame);
    // Authored: 3 walkers and 1 shooter per batch.
    EXPECT_EQ(scene.alive_count(), 12);

    const int expected_walkers[] = {12, 16, 22};
    const int expected_totals[] = {16, 20, 26};
    for (int repetition = 0; repetition < 3; ++repetition) {
        scene.kill_all();
        EXPECT_EQ(ZombiePoolTest::wave_count, 2 + repetition);
        // The growth is written into the table's last record itself, so each repetition builds on
        // the one before.
        const WaveConstructor& last = scene.spawner->WaveConstructor1.back();
        EXPECT_EQ(last.types_zombies_in_wave[0].count, expected_walkers[repetition]);
        EXPECT_EQ(last.types_zombies_in_wave[1].count, 4);
        EXPECT_EQ(last.count_zombies_in_wave, expected_totals[repetition]);
        EXPECT_FLOAT_EQ(scene.progress->maximum, static_cast<float>(expected_totals[repetition]));
        scene.world.run_seconds(10.5f, frame);
        // Each kind is divided by 3 and cut down on its own: 16 walkers give 5 a batch and 4
        // shooters give 1, so 3 * 5 + 3 = 18 are alive.
        EXPECT_EQ(scene.alive_count(), 3 * (expected_walkers[repetition] / 3) + 3);
    }
    scene.kill_all();
    EXPECT_EQ(scene.popup_text->text, "40");  // the fourth wave pays 10 x 4
}

// With no other kind in the wave there is nothing to grow, so the count and the total both stay at
// 4 through three repetitions.
TEST(SpawnerRepeat, ALastWaveOfShootersOnlyRepeatsUnchanged) {
    SpawnerWorld scene;
    GameObject& shooter = scene.template_of(ZombieType::Shooting);
    scene.start({wave(1, 1, {entry(scene.template_of(ZombieType::Walking), ZombieType::Walking, 1)}),
                 wave(4, 2, {entry(shooter, ZombieType::Shooting, 4)})});
    scene.kill_all();
    for (int repetition = 1; repetition <= 3; ++repetition) {
        // Brings out the second batch, due at 5 s, so that the kill below ends the wave with none
        // of its batches still to come.
        scene.world.run_seconds(5.5f, frame);
        scene.kill_all();
        EXPECT_EQ(ZombiePoolTest::wave_count, 2 + repetition);
        const WaveConstructor& last = scene.spawner->WaveConstructor1.back();
        EXPECT_EQ(last.types_zombies_in_wave[0].count, 4);
        EXPECT_EQ(last.count_zombies_in_wave, 4);
        scene.world.run_seconds(5.5f, frame);
        EXPECT_EQ(scene.alive_count(), 4) << "two batches of two";
    }
}

// The first scene is still there, at wave 2, when the second starts. The number is shared, so it
// is the second spawner's start that puts it back to 1.
TEST(SpawnerScene, HoldsTheWaveNumberPerScene) {
    SpawnerWorld first;
    first.start({wave(1, 1, {entry(first.template_of(ZombieType::Walking), ZombieType::Walking, 1)})});
    first.kill_all();
    EXPECT_EQ(ZombiePoolTest::wave_count, 2);
    SpawnerWorld second;
    second.start({wave(1, 1, {entry(second.template_of(ZombieType::Walking), ZombieType::Walking, 1)})});
    EXPECT_EQ(ZombiePoolTest::wave_count, 1);
}

}  // namespace
}  // namespace zw::testing
