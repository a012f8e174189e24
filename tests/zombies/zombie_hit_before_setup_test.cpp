// A zombie the spawner has just cloned is switched on at once but set up only
// before its first frame. A shot or a blast that reaches it in between must
// still kill it, count it off and let its wave end, whatever its kind.
#include <ostream>

#include <gtest/gtest.h>

#include "zombie_world.h"
#include "zombies/damaged_collider.h"

namespace zw::testing {
namespace {

struct EarlyHitCase {
    ZombieType kind;
    bool by_blast;
};

void PrintTo(const EarlyHitCase& c, std::ostream* out) {
    *out << zombie_type_name(c.kind) << (c.by_blast ? " blast" : " shot");
}

class ZombieHitBeforeSetUp : public ::testing::TestWithParam<EarlyHitCase> {
protected:
    ZombieWorld scene{GetParam().kind};

    Zombies* fresh_clone() const {
        for (Zombies* zombie : scene.alive()) {
            if (!zombie->started()) return zombie;
        }
        return nullptr;
    }

    void hit(Zombies& zombie) {
        DamagedCollider* part = zombie.game_object().get_component_in_children<DamagedCollider>();
        ASSERT_NE(part, nullptr);
        if (GetParam().by_blast) {
            GameObject& barrel = scene.world.create_object("Barrel");
            part->SetDamage(1.0e6f, 100, barrel.transform(), 5.0f);
        } else {
            part->SetDamage(1.0e6f, 100);
        }
    }
};

TEST_P(ZombieHitBeforeSetUp, StillDiesIsCountedOffAndItsWaveEnds) {
    ZombiePoolTest& spawner = scene.start_waves(1, 3);
    // The second wave needs one zombie more than the pool will hold, so it
    // clones one afresh.
    TypesData& second = spawner.WaveConstructor1[1].types_zombies_in_wave.front();
    second.count = 2;
    spawner.WaveConstructor1[1].count_zombies_in_wave = 2;
    Zombies& first = scene.only_zombie();
    scene.world.run_seconds(0.5f, frame);

    // An exploding zombie gives itself back only at the end of its death
    // clip; the new wave then comes out in the middle of a frame.
    first.GetDamage(1.0e6f, 0);
    ASSERT_TRUE(scene.run_until([] { return ZombiePoolTest::wave_count == 2; }, 3.0f));
    ASSERT_EQ(spawner.count_now_alive(), 2);
    Zombies* clone = fresh_clone();
    ASSERT_NE(clone, nullptr) << "the second wave brings a clone not yet set up";
    const float experience = scene.player->summ_increased_exp;

    hit(*clone);
    EXPECT_LE(clone->HP_now, 0.0f);
    EXPECT_GT(scene.player->summ_increased_exp, experience);
    scene.world.run_frame(frame);
    first.GetDamage(1.0e6f, 0);

    ASSERT_TRUE(scene.run_until([] { return ZombiePoolTest::wave_count == 3; }, 5.0f))
        << spawner.count_now_alive() << " still counted alive";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ZombieHitBeforeSetUp,
                         ::testing::Values(EarlyHitCase{ZombieType::Walking, false},
                                           EarlyHitCase{ZombieType::Walking, true},
                                           EarlyHitCase{ZombieType::Running, true},
                                           EarlyHitCase{ZombieType::Crawling, true},
                                           EarlyHitCase{ZombieType::Shooting, false},
                                           EarlyHitCase{ZombieType::Shooting, true},
                                           EarlyHitCase{ZombieType::Toxic, true},
                                           EarlyHitCase{ZombieType::Explosing, false},
                                           EarlyHitCase{ZombieType::Explosing, true}));

}  // namespace
}  // namespace zw::testing
