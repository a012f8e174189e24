/*
 * Keeps a renderer signed in with the visibility system while it is enabled, and passes that
 * system's answer on to the components of its object. The answer changes in set_visible, reached
 * from the system's judging or from on_disable.
 */
#include "engine/visibility/renderer.h"

#include <vector>

#include "engine/scene/world.h"
#include "engine/visibility/visibility_system.h"
#include "engine/visibility/world_box.h"

namespace zw {

Bounds Renderer::world_bounds() const { return world_box(transform(), local_bounds.center, local_bounds.size); }

void Renderer::set_shared_mesh(const Mesh& mesh) {
    mesh_name_ = mesh.name;
    color = mesh.color;
}

void Renderer::on_enable() {
    if (VisibilitySystem* visibility = world().system<VisibilitySystem>()) visibility->add(*this);
}

void Renderer::on_disable() {
    if (VisibilitySystem* visibility = world().system<VisibilitySystem>()) visibility->remove(*this);
    // Once signed out it is no longer judged, so the components are told here; a renderer that was
    // already unseen tells them nothing.
    set_visible(false);
}

void Renderer::set_visible(bool visible) {
    if (visible_.value == visible) return;
    // Recorded before the calls, so a listener that asks is_visible gets the new answer.
    visible_.value = visible;
    // A listener may add or remove components; call those present now, and
    // only while they last.
    std::vector<Ref<Component>> listeners;
    for (const auto& component : game_object().components()) listeners.emplace_back(*component);
    for (const Ref<Component>& listener : listeners) {
        Component* component = listener.get();
        if (component == nullptr) continue;
        if (visible) {
            component->on_became_visible();
        } else {
            component->on_became_invisible();
        }
    }
}

}  // namespace zw
