#include "app/autopilot_awareness.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "scenes/scene_layers.h"
#include "zombies/item_script.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

// A new zombie is noticed within a sixth of a second; pickups lie for
// seconds, so half a second is soon enough.
constexpr int frames_between_zombie_looks = 10;
constexpr int frames_between_pickup_looks = 30;

// An enabled component carries its object's active flag with it, so most
// zombies answer from their own first line.
bool alive(const Zombies& zombie) {
    if (zombie.state == ZombieState::Death) return false;
    return zombie.enabled() ? zombie.is_active_and_enabled() : zombie.game_object().active_in_hierarchy();
}

bool under(const Transform& part, const Transform& root) {
    for (const Transform* t = &part; t != nullptr; t = t->parent()) {
        if (t == &root) return true;
    }
    return false;
}

}  // namespace

void Awareness::forget() {
    known_.clear();
    pickups_.clear();
    seen_.clear();
    owners_.clear();
    owners_checked_at_ = 512;
    frames_to_zombie_look_ = 0;
    frames_to_pickup_look_ = 0;
}

void Awareness::update(World& world, Vector3 player) {
    PhysicsSystem* physics = world.system<PhysicsSystem>();
    if (physics != nullptr && --frames_to_zombie_look_ <= 0) {
        look_for_zombies(*physics, player);
        frames_to_zombie_look_ = frames_between_zombie_looks;
    }
    if (physics != nullptr && --frames_to_pickup_look_ <= 0) {
        look_for_pickups(*physics, player);
        frames_to_pickup_look_ = frames_between_pickup_looks;
    }
    gather_seen(player);
    std::sort(seen_.begin(), seen_.end(), [](const SeenZombie& a, const SeenZombie& b) {
        return a.distance < b.distance;
    });
}

void Awareness::gather_seen(Vector3 player) {
    seen_.clear();
    for (const Ref<Zombies>& known : known_) {
        Zombies* zombie = known.get();
        if (zombie == nullptr || !alive(*zombie)) continue;
        const Vector3 at = zombie->transform().position();
        seen_.push_back({zombie, at, Vector3::distance(at, player)});
    }
}

// Searching a hit box's parents for their zombie tries every component on
// the way; the answer stands while the hit box and the zombie live and the
// hit box still hangs under it, so it is searched for once.
Zombies* Awareness::owner_of(Collider& hit_box) {
    HitBoxOwner& known = owners_[&hit_box];
    Zombies* zombie = known.zombie.get();
    if (zombie != nullptr && known.hit_box.get() == &hit_box && under(hit_box.transform(), zombie->transform())) {
        return zombie;
    }
    zombie = hit_box.game_object().get_component_in_parent<Zombies>();
    known = {Ref<Collider>(hit_box), Ref<Zombies>(zombie)};
    return zombie;
}

// Pooled zombies keep their hit boxes; destroyed ones are let go each time
// the list has doubled, so that the memory stays flat.
void Awareness::drop_gone_hit_boxes() {
    if (owners_.size() < owners_checked_at_) return;
    std::erase_if(owners_, [](const auto& entry) { return entry.second.hit_box.get() != entry.first; });
    owners_checked_at_ = std::max<std::size_t>(2 * owners_.size(), 512);
}

// Each zombie carries several hit boxes; it is known once, in the order its
// first hit box came. A set, not a search of the list: thousands of zombies
// round the player made that search grow with the square of the horde.
void Awareness::look_for_zombies(PhysicsSystem& physics, Vector3 player) {
    known_.clear();
    const std::vector<Collider*> parts =
        physics.overlap_sphere(player, zombie_radius, layer_bit(scene_layers::zombies), QueryTriggers::Ignore);
    for (Collider* part : parts) {
        Zombies* zombie = owner_of(*part);
        if (zombie == nullptr || !alive(*zombie)) continue;
        if (known_set_.insert(zombie).second) {
            known_.push_back(Ref<Zombies>(*zombie));
        }
    }
    known_set_.clear();
    drop_gone_hit_boxes();
}

void Awareness::look_for_pickups(PhysicsSystem& physics, Vector3 player) {
    pickups_.clear();
    for (Collider* volume : physics.overlap_sphere(player, pickup_radius, layer_bit(0), QueryTriggers::Collide)) {
        if (ItemScript* item = volume->game_object().get_component<ItemScript>()) pickups_.emplace_back(*item);
    }
}

const ItemScript* Awareness::nearest_pickup(Vector3 player) const {
    const ItemScript* nearest = nullptr;
    float best = pickup_radius;
    for (const Ref<ItemScript>& ref : pickups_) {
        const ItemScript* item = ref.get();
        if (item == nullptr || item->game_object().is_destroy_pending()) continue;
        const float d = Vector3::distance(item->transform().position(), player);
        if (d < best) {
            best = d;
            nearest = item;
        }
    }
    return nearest;
}

}  // namespace zw::app
