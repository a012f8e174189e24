#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/time/clock.h"

namespace zw {

// Thousands of zombies' animators lie scattered over the heap, and a pass
// over them used to wait on memory for nearly every one: each step asks for
// the animator a few places on, and for the parameters and layers of the one
// after next, whose own fields have arrived by then.
void AnimationSystem::animate(const Clock& clock) {
    constexpr std::size_t ahead = 4;
    animating_ = true;
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * ahead < count && animators_[i + 2 * ahead] != nullptr) animators_[i + 2 * ahead]->prefetch();
        if (i + ahead < count && animators_[i + ahead] != nullptr) animators_[i + ahead]->prefetch_run();
        Animator* animator = animators_[i];
        if (animator == nullptr || !animator->is_active_and_enabled()) continue;
        const bool real_time = animator->update_mode == Animator::UpdateMode::UnscaledTime;
        animator->advance(real_time ? clock.unscaled_delta_time() : clock.delta_time());
    }
    animating_ = false;
    std::erase(animators_, nullptr);
}

void AnimationSystem::add(Animator& animator) { animators_.push_back(&animator); }

void AnimationSystem::remove(Animator& animator) {
    const auto found = std::find(animators_.begin(), animators_.end(), &animator);
    if (found == animators_.end()) return;
    if (animating_) {
        *found = nullptr;
    } else {
        animators_.erase(found);
    }
}

std::size_t AnimationSystem::animator_count() const {
    return static_cast<std::size_t>(animators_.size() - std::count(animators_.begin(), animators_.end(), nullptr));
}

}  // namespace zw
