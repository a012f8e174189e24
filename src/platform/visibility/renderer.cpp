/*
 * Keeps a cached world box for the visibility test and turns the test's answer into callbacks on
 * the whole object. The visibility system asks for the box, then passes its verdict to
 * set_visible, which acts only on a change.
 */
#include "platform/visibility/renderer.h"

#include <vector>

#include "platform/math/prefetch.h"
#include "platform/scene/world.h"
#include "platform/visibility/visibility_system.h"
#include "platform/visibility/world_box.h"

namespace zw {

Bounds Renderer::world_bounds() const {
    const std::uint64_t stamp = transform().world_stamp();
    BoundsCache& cache = bounds_cache_;
    // The local bounds are a public field that can change without the transform moving, so the
    // stamp alone would not reveal a stale box.
    const bool same_local = cache.local.center == local_bounds.center && cache.local.size == local_bounds.size;
    if (!cache.valid || cache.stamp != stamp || !same_local) {
        cache.box = world_box(transform(), local_bounds.center, local_bounds.size);
        cache.stamp = stamp;
        cache.local = local_bounds;
        cache.valid = true;
    }
    return cache.box;
}

// The span runs from the start of the object to the end of the cache; a field declared after the
// cache is not covered.
void Renderer::prefetch() const { prefetch_span(this, &bounds_cache_ + 1); }

void Renderer::prefetch_placement() const {
    const Transform& placement = transform();
    prefetch_span(&placement, &placement + 1);
}

void Renderer::set_shared_mesh(const Mesh& mesh) {
    mesh_name_ = mesh.name;
    color = mesh.color;
}

void Renderer::on_enable() {
    if (VisibilitySystem* visibility = world().system<VisibilitySystem>()) visibility->add(*this);
}

void Renderer::on_disable() {
    if (VisibilitySystem* visibility = world().system<VisibilitySystem>()) visibility->remove(*this);
    // After removal no pass judges this renderer, so the switch to invisible has to be reported
    // here.
    set_visible(false);
}

void Renderer::set_visible(bool visible) {
    if (visible_.value == visible) return;
    // Stored before the callbacks, so a listener that asks is_visible gets the new answer.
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
