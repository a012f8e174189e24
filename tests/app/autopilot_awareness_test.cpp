/*
 * Places zombies and their hit boxes in a physics test world, lets an Awareness look from the
 * origin, and compares the zombies it reports with those expected. The tests share one rhythm:
 * build or change the scene, call step(), then look(), then read seen(). The last test departs
 * from it on purpose, changing a zombie already in view and allowing a single update before it
 * checks.
 */
#include "app/autopilot_awareness.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_test_world.h"
#include "scenes/scene_layers.h"
#include "zombies/simple_zombie.h"

namespace zw::app {
namespace {

// Zombies standing still with hit boxes hung under them, and a player at the
// origin glancing round.
class AutopilotAwareness : public testing::PhysicsTest {
protected:
    Zombies& zombie(const std::string& name, Vector3 at) {
        GameObject& root = placed(name, at);
        root.set_layer(scene_layers::zombies);
        return root.add_component<SimpleZombie>();
    }
    // The position is in world coordinates, not an offset from the owner: parts of a zombie at z
    // 20 are given z 20 too.
    BoxCollider& hit_box(Zombies& owner, const std::string& name, Vector3 at) {
        BoxCollider& part = box(name, at, Vector3{0.4f, 0.4f, 0.4f}, &owner.transform());
        part.game_object().set_layer(scene_layers::zombies);
        return part;
    }
    // Enough frames for a fresh look round.
    void look() {
        for (int frame = 0; frame < 12; ++frame) awareness.update(world, Vector3::zero());
    }
    // Keeps order and repeats as reported, so comparing the result also checks the sorting and
    // that no zombie is listed twice.
    std::vector<Zombies*> seen() const {
        std::vector<Zombies*> zombies;
        for (const SeenZombie& s : awareness.zombies()) zombies.push_back(s.zombie);
        return zombies;
    }

    Awareness awareness;
};

TEST_F(AutopilotAwareness, EachZombieIsSeenOnceNearestFirstWhateverItsHitBoxes) {
    Zombies& far = zombie("far", Vector3{0, 0, 20});
    Zombies& near = zombie("near", Vector3{5, 0, 0});
    // Five hit boxes for two zombies, so one entry per box would give five. The farther zombie is
    // made first, so creation order cannot pass for nearest first.
    for (Vector3 at : {Vector3{0, 1, 20}, Vector3{0, 1.6f, 20}, Vector3{0.3f, 0.4f, 20}}) hit_box(far, "part", at);
    hit_box(near, "body", Vector3{5, 1, 0});
    hit_box(near, "head", Vector3{5, 1.6f, 0});
    zombie("beyond sight", Vector3{0, 0, Awareness::zombie_radius + 5});
    step();
    look();
    EXPECT_EQ(seen(), (std::vector<Zombies*>{&near, &far}));
    look();
    EXPECT_EQ(seen(), (std::vector<Zombies*>{&near, &far})) << "a second look, from what the first one found";
}

// What a hit box was found under is remembered; it must not outlive the
// hit box's place under that zombie, nor the hit box or the zombie.
TEST_F(AutopilotAwareness, AHitBoxTakenToAnotherZombieOrGoneIsFollowed) {
    Zombies& first = zombie("first", Vector3{0, 0, 10});
    // Its root stands 10 units beyond the radius, so only a hit box within range can bring it into
    // the list.
    Zombies& second = zombie("second", Vector3{0, 0, Awareness::zombie_radius + 10});
    BoxCollider& part = hit_box(first, "part", Vector3{0, 1, 10});
    step();
    look();
    ASSERT_EQ(seen(), std::vector<Zombies*>{&first});

    part.transform().set_parent(&second.transform());
    step();
    look();
    ASSERT_EQ(awareness.zombies().size(), 1u) << "the hit box stays in sight, now the far zombie's";
    EXPECT_EQ(awareness.zombies().front().zombie, &second);

    world.destroy(part.game_object());
    step();
    hit_box(first, "new part", Vector3{0, 1, 10});
    step();
    look();
    EXPECT_EQ(seen(), std::vector<Zombies*>{&first}) << "a new hit box under the first zombie";
}

// A zombie counts while its object is active and it has not died, whether
// its own component is enabled or not.
TEST_F(AutopilotAwareness, AZombieIsSeenWhileItsObjectIsActiveAndItIsNotDead) {
    struct Case {
        const char* name;
        bool component_enabled;
        bool object_active;
        ZombieState state;
        bool seen;
    };
    for (const Case& c : {Case{"walking", true, true, ZombieState::Move, true},
                          Case{"component switched off", false, true, ZombieState::Attack, true},
                          Case{"object switched off", true, false, ZombieState::Move, false},
                          Case{"both off", false, false, ZombieState::Move, false},
                          Case{"dead", true, true, ZombieState::Death, false},
                          Case{"dead, component off", false, true, ZombieState::Death, false}}) {
        SCOPED_TRACE(c.name);
        awareness.forget();
        Zombies& z = zombie(c.name, Vector3{0, 0, 8});
        hit_box(z, "body", Vector3{0, 1, 8});
        step();
        look();
        // Proves the zombie was in view first, so a later absence comes from the change made
        // below.
        ASSERT_EQ(seen(), std::vector<Zombies*>{&z});
        z.set_enabled(c.component_enabled);
        z.game_object().set_active(c.object_active);
        // Written last because on_disable() puts the state back to Move, which could undo Death in
        // the case "dead, component off".
        z.state = c.state;
        // One update without a step: the change must show at once, not after a fresh look round.
        awareness.update(world, Vector3::zero());
        EXPECT_EQ(seen(), c.seen ? std::vector<Zombies*>{&z} : std::vector<Zombies*>{});
        world.destroy(z.game_object());
        step();
    }
}

}  // namespace
}  // namespace zw::app
