// Each kind of the shipped content gets the behaviour of its kind, its own
// look, and, from the spawner, a controller from its kind's slot.
#include <set>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/visibility/renderer.h"
#include "zombie_world.h"
#include "zombies/explosing_zombie.h"
#include "zombies/shooting_zombie.h"
#include "zombies/simple_zombie.h"
#include "zombies/toxic_zombie.h"
#include "zombies/zombie_bullet.h"

namespace zw::testing {
namespace {

// Checks that templates built from the shipped content match their kind in behaviour, look and
// bullet, and that a spawned clone receives the right animation controller. The earlier tests work
// on the templates or the content tables directly; the last one runs a real spawner wave, because
// the controller is handed over there. This helper looks the component up by its base class
// Zombies and then casts, so an object with no such component gives false, and a class derived
// from Kind would pass too.
template <class Kind>
bool carries(const GameObject& zombie) {
    return dynamic_cast<const Kind*>(zombie.get_component<Zombies>()) != nullptr;
}

TEST(ZombieTemplates, EachKindCarriesTheBehaviourOfItsKind) {
    World world;
    const GameContent& content = shipped_assets().content;
    // Plain function pointers let one loop run a different instantiation of carries per row. Three
    // kinds share SimpleZombie, so for them only the zombie_type check tells one from another.
    const std::pair<ZombieType, bool (*)(const GameObject&)> table[] = {
        {ZombieType::Walking, carries<SimpleZombie>},   {ZombieType::Running, carries<SimpleZombie>},
        {ZombieType::Crawling, carries<SimpleZombie>},  {ZombieType::Shooting, carries<ShootingZombie>},
        {ZombieType::Explosing, carries<ExplosingZombie>}, {ZombieType::Toxic, carries<ToxicZombie>},
    };
    for (const auto& [kind, check] : table) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ZombieKindTuning* tuning = content.kind(kind);
        // A fatal check, because the pointer is dereferenced on the next line.
        ASSERT_NE(tuning, nullptr) << "the shipped content defines every kind";
        GameObject& zombie = build_zombie_template(world, *tuning, tuning->looks.front());
        EXPECT_TRUE(check(zombie));
        EXPECT_EQ(zombie.get_component<Zombies>()->zombie_type, kind);
    }
}

TEST(ZombieTemplates, TheNewKindsLookUnlikeEachOtherAndTheRest) {
    const GameContent& content = shipped_assets().content;
    std::set<RenderShape> shapes;
    std::vector<Color> colors;
    for (ZombieType kind : {ZombieType::Shooting, ZombieType::Explosing, ZombieType::Toxic}) {
        const ZombieLook& look = content.kind(kind)->looks.front();
        shapes.insert(look.shape);
        for (const ZombieKindTuning& other : content.kinds) {
            // A kind is not compared with itself, since its first look would match itself. The
            // other new kinds are still in the loop, so they are compared with one another as well
            // as with the older ones.
            if (other.kind == kind) continue;
            for (const ZombieLook& theirs : other.looks) {
                // A difference in one of the three channels is enough to pass; alpha is left out.
                EXPECT_FALSE(theirs.color.r == look.color.r && theirs.color.g == look.color.g &&
                             theirs.color.b == look.color.b)
                    << look.name << " and " << theirs.name;
            }
        }
    }
    // A set drops duplicates, so three entries mean that no two of the new kinds share a shape.
    EXPECT_EQ(shapes.size(), 3u);
}

TEST(ZombieTemplates, AShootersBulletTemplateIsStoredSwitchedOffWithoutGravity) {
    World world;
    const ZombieKindTuning& tuning = *shipped_assets().content.kind(ZombieType::Shooting);
    // A cast to a reference throws std::bad_cast when the template carries another behaviour,
    // which fails the test here instead of leaving a null pointer to check.
    auto& shooter = dynamic_cast<ShootingZombie&>(*build_zombie_template(world, tuning, tuning.looks.front())
                                                       .get_component<Zombies>());
    ASSERT_TRUE(shooter.prefab_bullet);
    EXPECT_FALSE(shooter.prefab_bullet->active_self());
    EXPECT_NE(shooter.prefab_bullet->get_component<ZombieBullet>(), nullptr);
    EXPECT_FALSE(shooter.prefab_bullet->get_component<Rigidbody>()->use_gravity);
    EXPECT_FLOAT_EQ(shooter.start_damage_bullet, tuning.bullet_damage);
}

class ZombieControllerSlot : public ::testing::TestWithParam<ZombieType> {};

TEST_P(ZombieControllerSlot, ASpawnedCloneGetsAControllerOfItsKindsSlot) {
    ZombieWorld scene(GetParam());
    // The spawn point lies 30 ahead of the player. The floor is 100 wide and centred on the
    // origin, so it reaches 50 each way and the clone still appears on the navmesh.
    scene.start_waves(1, 3, 30.0f);
    const int slot = ZombiePoolTest::ReturnArrayIndexOfAnimators(GetParam());
    const auto& controllers = shipped_assets().zombie_animators[static_cast<std::size_t>(slot)].animator_controllers;
    // Has to be fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(controllers.empty());
    EXPECT_EQ(scene.only_zombie().anim->controller(), controllers.front());
}

INSTANTIATE_TEST_SUITE_P(NewKinds, ZombieControllerSlot,
                         ::testing::Values(ZombieType::Shooting, ZombieType::Toxic, ZombieType::Explosing));

}  // namespace
}  // namespace zw::testing
