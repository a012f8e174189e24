/*
 * Advances the registered animators once per call, each by game time or by unscaled time as its
 * update mode asks. Animators may be added or removed while the walk runs, so removal then only
 * empties an entry, and the list is compacted afterwards.
 */
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/time/clock.h"

namespace zw {

void AnimationSystem::animate(const Clock& clock) {
    animating_ = true;
    // The count is fixed first, so animators added during the walk wait for the next call.
    // Indexing stays valid even if adding reallocates the vector.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (animator == nullptr || !animator->is_active_and_enabled()) continue;
        const bool real_time = animator->update_mode == Animator::UpdateMode::UnscaledTime;
        animator->advance(real_time ? clock.unscaled_delta_time() : clock.delta_time());
    }
    animating_ = false;
    std::erase_if(animators_, [](const Ref<Animator>& entry) { return !entry; });
}

void AnimationSystem::add(Animator& animator) { animators_.emplace_back(animator); }

void AnimationSystem::remove(Animator& animator) {
    const auto found = std::find_if(animators_.begin(), animators_.end(),
                                    [&](const Ref<Animator>& entry) { return entry.get() == &animator; });
    if (found == animators_.end()) return;
    if (animating_) {
        // Erasing here would shift later entries down and make the walk skip one.
        found->reset();
    } else {
        animators_.erase(found);
    }
}

std::size_t AnimationSystem::animator_count() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& entry) { return bool(entry); }));
}

}  // namespace zw
