#include "app/autopilot_awareness.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_test_world.h"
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
    BoxCollider& hit_box(Zombies& owner, const std::string& name, Vector3 at) {
        BoxCollider& part = box(name, at, Vector3{0.4f, 0.4f, 0.4f}, &owner.transform());
        part.game_object().set_layer(scene_layers::zombies);
        return part;
    }
    // Enough frames for a fresh look round.
    void look() {
        for (int frame = 0; frame < 12; ++frame) awareness.update(world, Vector3::zero());
    }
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

}  // namespace
}  // namespace zw::app
