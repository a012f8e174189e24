#pragma once
// What the autopilot knows of its surroundings: the zombies and pickups
// around the player, as a player glancing round would know them. It looks
// now and then with one sphere query of the physics, never by walking every
// object of the world, and between looks it follows what it saw (a zombie
// that died or went back to its pool drops out at once).
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/scene/ref.h"

namespace zw {
class Collider;
class ItemScript;
class PhysicsSystem;
class Transform;
class World;
class Zombies;
}  // namespace zw

namespace zw::app {

struct SeenZombie {
    Zombies* zombie;
    Vector3 position;
    float distance;
};

class Awareness {
public:
    // Sight reaches most of the arena; pickups are looked for closer by.
    static constexpr float zombie_radius = 40.0f;
    static constexpr float pickup_radius = 18.0f;

    void forget();
    // Looks again when it is time, then reports what is still there.
    void update(World& world, Vector3 player);

    // Living zombies, nearest first.
    const std::vector<SeenZombie>& zombies() const { return seen_; }
    // The nearest pickup still lying there, or null.
    const ItemScript* nearest_pickup(Vector3 player) const;

private:
    // The zombie a hit box was last found under, kept while both live.
    struct HitBoxOwner {
        Ref<Collider> hit_box;
        Ref<Zombies> zombie;
    };


    Zombies* owner_of(Collider& hit_box);
    void drop_gone_hit_boxes();
    void look_for_zombies(PhysicsSystem& physics, Vector3 player);
    void look_for_pickups(PhysicsSystem& physics, Vector3 player);
    void gather_seen(Vector3 player);

    std::vector<Ref<Zombies>> known_;
    std::unordered_set<const Zombies*> known_set_;  // the zombies in known_, while a look fills it
    std::vector<Ref<ItemScript>> pickups_;
    std::vector<SeenZombie> seen_;
    std::unordered_map<const Collider*, HitBoxOwner> owners_;
    std::size_t owners_checked_at_ = 512;
    int frames_to_zombie_look_ = 0;
    int frames_to_pickup_look_ = 0;
};

}  // namespace zw::app
