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

std::optional<Frustum> VisibilitySystem::view() const {
    if (const Camera* camera = main_camera()) return camera->frustum();
    return std::nullopt;
}

void VisibilitySystem::judge(Renderer& renderer, const std::optional<Frustum>& view) {
    if (renderer.is_active_and_enabled()) renderer.set_visible(view && view->intersects(renderer.world_bounds()));
}

void VisibilitySystem::begin_frame() {
    if (unjudged_.empty()) return;
    const std::vector<Ref<Renderer>> fresh = std::move(unjudged_);
    unjudged_.clear();
    const std::optional<Frustum> seen_from = view();
    for (const Ref<Renderer>& entry : fresh) {
        if (Renderer* renderer = entry.get()) judge(*renderer, seen_from);
    }
}

// The callbacks may switch renderers (and cameras) on and off: the walk
// stays on the renderers signed in when it began, and the check skips any
// switched off on the way.
void VisibilitySystem::after_late_frame() {
    unjudged_.clear();
    const std::optional<Frustum> seen_from = view();
    renderers_.for_each([&](Renderer& renderer) { judge(renderer, seen_from); });
}

}  // namespace zw
