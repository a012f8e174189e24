#pragma once
// Steps every live, enabled animator once a frame, after the frame step, the
// routines and the systems' frame updates; their events and hooks run here.
// Animators join while they are active and enabled, so add this system to
// the world before the objects that carry them.
#include <cstddef>
#include <vector>

#include "engine/scene/world_system.h"

namespace zw {

class Animator;

class AnimationSystem final : public WorldSystem {
public:
    void animate(const Clock& clock) override;

    // Animator's own calls, from its switch-on and switch-off.
    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t animator_count() const;

private:
    // In the order they were switched on. An animator leaves at its
    // switch-off, which also comes before its destruction, so the entries
    // need no handle. Handlers may switch animators on and off during a pass:
    // the ones that join wait for the next frame, the ones that leave are
    // blanked here and swept out after the pass.
    std::vector<Animator*> animators_;
    bool animating_ = false;
};

}  // namespace zw
