#pragma once
// Maps each part of a cloned template to its counterpart in the clone, so that
// a component's links into its own hierarchy point at the clone, not the
// template, while links to outside objects stay as they were. Parts are keyed
// by their lifetime token, which is unique to each object and component.
#include <type_traits>
#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace zw {

class CloneMap {
public:
    void add(const GameObject& original, GameObject& copy) { objects_[original.lifetime_token().get()] = &copy; }
    void add(const Component& original, Component& copy) { components_[original.lifetime_token().get()] = &copy; }

    template <class T>
    void operator()(Ref<T>& link) const {
        T* original = link.get();
        if (original == nullptr) return;
        const char* key = original->lifetime_token().get();
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto found = objects_.find(key); found != objects_.end()) link.reset(found->second);
        } else if constexpr (std::is_same_v<T, Transform>) {
            if (auto found = objects_.find(key); found != objects_.end()) link.reset(&found->second->transform());
        } else {
            if (auto found = components_.find(key); found != components_.end()) {
                link.reset(dynamic_cast<T*>(found->second));
            }
        }
    }

private:
    std::unordered_map<const char*, GameObject*> objects_;
    std::unordered_map<const char*, Component*> components_;
};

}  // namespace zw
