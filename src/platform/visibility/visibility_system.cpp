#include "platform/visibility/visibility_system.h"

#include <algorithm>
#include <optional>

namespace zw {
namespace {
template <class T>
void remove_entry(std::vector<Ref<T>>& entries, const T& gone) {
    std::erase_if(entries, [&](const Ref<T>& entry) { return !entry || entry.get() == &gone; });
}

bool earlier(const Camera* a, const Camera* b) {
    if (b == nullptr) return true;
    if (a->is_main != b->is_main) return a->is_main;
    return a->creation_order() < b->creation_order();
}
}  // namespace

Camera* VisibilitySystem::main_camera() const {
    Camera* best = nullptr;
    for (const Ref<Camera>& entry : cameras_) {
        Camera* camera = entry.get();
        if (camera != nullptr && camera->is_active_and_enabled() && earlier(camera, best)) best = camera;
    }
    return best;
}

void VisibilitySystem::remove(Camera& camera) { remove_entry(cameras_, camera); }

void VisibilitySystem::remove(Renderer& renderer) { remove_entry(renderers_, renderer); }

void VisibilitySystem::begin_frame() {
    if (unjudged_.empty()) return;
    const std::vector<Ref<Renderer>> fresh = std::move(unjudged_);
    unjudged_.clear();
    judge(fresh);
}

void VisibilitySystem::after_late_frame() {
    unjudged_.clear();
    // The callbacks may switch renderers (and cameras) on and off; the copy
    // keeps the walk valid, and the check skips any switched off on the way.
    judge(std::vector<Ref<Renderer>>(renderers_));
}

void VisibilitySystem::judge(const std::vector<Ref<Renderer>>& snapshot) {
    std::optional<Frustum> view;
    if (const Camera* camera = main_camera()) view = camera->frustum();
    for (const Ref<Renderer>& entry : snapshot) {
        Renderer* renderer = entry.get();
        if (renderer == nullptr || !renderer->is_active_and_enabled()) continue;
        renderer->set_visible(view && view->intersects(renderer->world_bounds()));
    }
}

}  // namespace zw
