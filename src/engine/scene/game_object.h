#pragma once
// A thing in the scene: a name, a tag, a layer, an active flag, a transform
// and its components. Objects are made, cloned and destroyed by the World.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace zw {

class World;

class GameObject : public Lifetime {
public:
    GameObject(World& world, std::string name, bool is_template);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Switching on runs creation set-up (the first time) and switch-on for the
    // components of every object that becomes active; switching off runs
    // switch-off and stops their routines.
    void set_active(bool active);

    // Templates are never live: no hooks, no lookups, only cloning.
    bool is_template() const { return is_template_; }
    // Increases with every object made in the world: the order in which the
    // frame's passes visit objects.
    std::uint64_t creation_serial() const { return serial_; }
    bool is_destroy_pending() const { return destroy_pending_; }
    // Survives scene loads (roots only; children go with their root).
    bool is_persistent() const { return persistent_; }

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        adopt(std::move(component));
        return ref;
    }
    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
        }
        return found;
    }
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // World's own bookkeeping.
    void adopt(std::unique_ptr<Component> component);
    std::unique_ptr<Component> release_component(const Component& component);
    void mark_persistent() { persistent_ = true; }
    void refresh_active_in_hierarchy();
    void mark_destroy_pending() { destroy_pending_ = true; }
    void end_object_lifetime() { end_lifetime(); }
    void set_active_self_quietly(bool active) { active_self_ = active; }
    void set_hierarchy_flag_quietly(bool active) { set_hierarchy_flag(active); }
    // For a fresh copy that holds no collider yet: nothing filed by layer to tell.
    void set_layer_quietly(int layer) { layer_ = layer; }

private:
    // The flag and the copy each component keeps of it change together.
    void set_hierarchy_flag(bool active);

    World* world_;
    std::uint64_t serial_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool is_template_;
    bool destroy_pending_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_ && !is_template_) return nullptr;
    if (T* own = get_component<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->game_object().get_component_in_children<T>(include_inactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> found;
    if (!include_inactive && !active_in_hierarchy_ && !is_template_) return found;
    found = get_components<T>();
    for (Transform* child : transform_.children()) {
        auto more = child->game_object().get_components_in_children<T>(include_inactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->game_object().get_component<T>()) return found;
    }
    return nullptr;
}

}  // namespace zw
