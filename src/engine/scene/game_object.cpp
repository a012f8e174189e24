/*
 * Keeps an object's effective active flag in step with its own flag and its parent's, and brings
 * components in and out. A change is copied into the components, reported to the world, and then
 * carried down to the children.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace zw {

// A template starts with its hierarchy flag off, and refresh_active_in_hierarchy() leaves it so.
GameObject::GameObject(World& world, std::string name, bool is_template)
    : world_(&world),
      serial_(world.next_order()),
      transform_(*this),
      name_(std::move(name)),
      active_in_hierarchy_(!is_template),
      is_template_(is_template) {}

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    world_->note_layer_change();
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_active_in_hierarchy();
}

void GameObject::adopt(std::unique_ptr<Component> component) {
    // Taken before the move; it stays valid if a hook adds components and the vector grows, as
    // only the owning pointers move.
    Component& added = *component;
    added.attach(*this, world_->next_order(), active_in_hierarchy_);
    components_.push_back(std::move(component));
    if (active_in_hierarchy_ && !world_->lifecycle_deferred()) {
        added.run_create();
        added.run_enable();
    }
}

std::unique_ptr<Component> GameObject::release_component(const Component& component) {
    auto found = std::find_if(components_.begin(), components_.end(),
                              [&](const auto& owned) { return owned.get() == &component; });
    // Ownership passes to the caller with no hook run; a component not held here gives null.
    if (found == components_.end()) return nullptr;
    std::unique_ptr<Component> released = std::move(*found);
    components_.erase(found);
    return released;
}

void GameObject::set_hierarchy_flag(bool active) {
    active_in_hierarchy_ = active;
    for (const auto& component : components_) component->note_owner_active(active);
}

void GameObject::refresh_active_in_hierarchy() {
    if (is_template_ || is_destroyed()) return;
    const Transform* parent = transform_.parent();
    const bool now_active = active_self_ && (parent == nullptr || parent->game_object().active_in_hierarchy());
    // Ends the descent early: switching off a child under an inactive parent changes nothing below
    // it.
    if (now_active == active_in_hierarchy_) return;
    // The flags change before the world is told, because run_enable() tests the component's copy.
    set_hierarchy_flag(now_active);
    if (now_active) {
        world_->object_became_active(*this);
    } else {
        world_->object_became_inactive(*this);
    }
    // Children may be added or removed by the hooks; walk a copy.
    const std::vector<Transform*> children = transform_.children();
    // Each child reads this object's flag as it stands now, so a hook that flipped it back is
    // respected.
    for (Transform* child : children) child->game_object().refresh_active_in_hierarchy();
}

}  // namespace zw
