/*
 * Keeps the signed-in renderers with an array of judgements beside them, and tells a renderer when
 * the main camera starts or stops seeing it. begin_frame judges the newcomers and after_late_frame
 * everyone signed in, both through judge and with a view taken once per pass. The callbacks that
 * judge sets off can come back into add and remove, so during the late pass entries are blanked
 * rather than erased.
 */
#include "engine/visibility/visibility_system.h"

#include <algorithm>
#include <optional>

#include "engine/math/prefetch.h"
#include "engine/scene/transform.h"
#include "engine/visibility/world_box.h"

namespace zw {
namespace {
// Sweeps out dead handles too, so entries whose object has gone do not pile up.
template <class T>
void remove_entry(std::vector<Ref<T>>& entries, const T& gone) {
    std::erase_if(entries, [&](const Ref<T>& entry) { return !entry || entry.get() == &gone; });
}

// `a` must not be null. With creation orders 3 (not main), 7 and 9 (both main), 7 wins: the mark
// counts first, then the age.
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

void VisibilitySystem::add(Renderer& renderer) {
    renderers_.push_back(&renderer);
    Judged& judged = judged_.emplace_back();
    judged.renderer = &renderer;
    judged.placement = &renderer.transform();
    judged.visible = renderer.is_visible();
    unjudged_.emplace_back(renderer);
}

void VisibilitySystem::remove(Renderer& renderer) {
    const auto found = std::find(renderers_.begin(), renderers_.end(), &renderer);
    if (found == renderers_.end()) return;
    const auto at = found - renderers_.begin();
    // Erasing during the walk would shift later entries under its index, and one would be passed
    // over.
    if (judging_) {
        *found = nullptr;
        judged_[static_cast<std::size_t>(at)].renderer = nullptr;
    } else {
        renderers_.erase(found);
        judged_.erase(judged_.begin() + at);
    }
}

// Newcomers are the last to have signed in.
VisibilitySystem::Judged* VisibilitySystem::judged_entry(const Renderer& renderer) {
    for (auto entry = judged_.rbegin(); entry != judged_.rend(); ++entry) {
        if (entry->renderer == &renderer) return &*entry;
    }
    return nullptr;
}

std::optional<Frustum> VisibilitySystem::view() const {
    if (const Camera* camera = main_camera()) return camera->frustum();
    return std::nullopt;
}

void VisibilitySystem::judge(Judged& judged, const std::optional<Frustum>& view) {
    const Transform& placement = *judged.placement;
    const LocalBounds& local = judged.renderer->local_bounds;
    const std::uint64_t stamp = placement.world_stamp();
    const bool same_local = judged.local.center == local.center && judged.local.size == local.size;
    // The box is worked out again only when the transform's stamp or the local bounds differ from
    // those it was made from; box_known covers the first time, when the initial stamp of 0 might
    // happen to match.
    if (!judged.box_known || judged.stamp != stamp || !same_local) {
        judged.box = world_box(placement, local.center, local.size);
        judged.stamp = stamp;
        judged.local = local;
        judged.box_known = true;
    }
    const bool visible = view && view->intersects(judged.box);
    if (visible == judged.visible) return;
    judged.visible = visible;
    // Must stay last: a callback may sign in a renderer, which can grow judged_ and leave `judged`
    // dangling. The answer is stored above for the same reason.
    judged.renderer->set_visible(visible);
}

void VisibilitySystem::begin_frame() {
    if (unjudged_.empty()) return;
    // Taken out first, because a callback may sign in more renderers and so grow unjudged_ during
    // the walk.
    const std::vector<Ref<Renderer>> fresh = std::move(unjudged_);
    unjudged_.clear();
    const std::optional<Frustum> seen_from = view();
    for (const Ref<Renderer>& entry : fresh) {
        Renderer* renderer = entry.get();
        if (renderer == nullptr) continue;
        // Looked up afresh each time: an earlier callback may have moved the entries, or switched
        // this renderer off, which leaves it none.
        if (Judged* judged = judged_entry(*renderer)) judge(*judged, seen_from);
    }
}

// The callbacks may switch renderers (and cameras) on and off: the walk
// stays on the renderers signed in when it began, and skips any switched
// off on the way. The transforms and local bounds of thousands of zombies'
// renderers lie scattered over the heap: each step asks for those of the
// entry a few places on.
void VisibilitySystem::after_late_frame() {
    constexpr std::size_t ahead = 4;
    // The walk below covers these as well; whatever joins during it is left for begin_frame.
    unjudged_.clear();
    const std::optional<Frustum> seen_from = view();
    judging_ = true;
    const std::size_t count = judged_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count && judged_[i + ahead].renderer != nullptr) {
            prefetch_bytes(judged_[i + ahead].placement, sizeof(Transform));
            prefetch_bytes(&judged_[i + ahead].renderer->local_bounds, sizeof(LocalBounds));
        }
        if (judged_[i].renderer != nullptr) judge(judged_[i], seen_from);
    }
    judging_ = false;
    // Both sweeps keep the order and drop the same places, so judged_[i] still belongs to
    // renderers_[i].
    std::erase(renderers_, nullptr);
    std::erase_if(judged_, [](const Judged& judged) { return judged.renderer == nullptr; });
}

}  // namespace zw
