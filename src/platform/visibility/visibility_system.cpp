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

void VisibilitySystem::remove(Renderer& renderer) {
    const auto found = std::find(renderers_.begin(), renderers_.end(), &renderer);
    if (found == renderers_.end()) return;
    if (judging_) {
        *found = nullptr;
    } else {
        renderers_.erase(found);
    }
}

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
// stays on the renderers signed in when it began, and skips any switched
// off on the way. The renderers of thousands of zombies lie scattered over
// the heap, so each step asks for the renderer a few places on and for the
// transform of the one after next, whose owner is known by then.
void VisibilitySystem::after_late_frame() {
    constexpr std::size_t ahead = 4;
    unjudged_.clear();
    const std::optional<Frustum> seen_from = view();
    judging_ = true;
    const std::size_t count = renderers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * ahead < count && renderers_[i + 2 * ahead] != nullptr) {
            renderers_[i + 2 * ahead]->prefetch();
        }
        if (i + ahead < count && renderers_[i + ahead] != nullptr) renderers_[i + ahead]->prefetch_placement();
        if (Renderer* renderer = renderers_[i]) judge(*renderer, seen_from);
    }
    judging_ = false;
    std::erase(renderers_, nullptr);
}

}  // namespace zw
