/*
 * Works out a figure's pose for this frame from its animator. Layers are taken from the lowest up,
 * because each is laid over the result of those before it, and a layer's bends are applied after
 * its own pose. The controller's layers and the clips' layers and states are matched by index. The
 * PoseMemory has to be the same one for the same figure from frame to frame, since changes of
 * state are found by comparing with it.
 */
#include "render/figure/figure_poser.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"

namespace zw::render {
namespace {

// The authored blend of the way from one state to another: the old state's
// own transition to it, else one from any state.
float blend_between(const AnimatorLayer& layer, int from, int to) {
    // A state outside the layer's list goes straight to the any-state transitions. The first match
    // wins, and without one the change is a cut of 0 seconds.
    if (from >= 0 && from < static_cast<int>(layer.states.size())) {
        for (const AnimatorTransition& transition : layer.states[static_cast<std::size_t>(from)].transitions) {
            if (transition.to == to) return transition.blend_seconds;
        }
    }
    for (const AnimatorTransition& transition : layer.any_state) {
        if (transition.to == to) return transition.blend_seconds;
    }
    return 0.0f;
}

void sample_state(const Animator& animator, const LayerClips& clips, int state, float seconds, LayerPose& out) {
    const StateClip& clip = clips.states[static_cast<std::size_t>(state)];
    const float x = clip.blended() ? animator.get_float(clip.x_parameter) : 0.0f;
    const float y = clip.blended() ? animator.get_float(clip.y_parameter) : 0.0f;
    sample(clip, seconds, x, y, out);
}

// Notes a change of state (or a state entered again, whose time starts over).
void remember(LayerMemory& memory, const AnimatorLayer& layer, int state, float seconds) {
    // Time running backwards within one state means it was entered again: state 2 at 1.4 seconds,
    // now at 0.1, fades from its own old moment. A change during a fade drops the older state and
    // fades from the newer one. The first call has nothing to fade from.
    if (memory.state >= 0 && (state != memory.state || seconds < memory.seconds)) {
        memory.fading_from = memory.state;
        memory.fading_from_seconds = memory.seconds;
        memory.blend_seconds = blend_between(layer, memory.state, state);
    }
    memory.state = state;
    memory.seconds = seconds;
    // Checked after the time is stored, so a blend of 0 seconds ends in the same call that started
    // it.
    if (memory.fading_from >= 0 && seconds >= memory.blend_seconds) memory.fading_from = -1;
}

}  // namespace

void pose_from_animator(const Animator& animator, const ClipSet& clips, PoseMemory& memory, Pose& out) {
    out = Pose{};
    const AnimatorController* controller = animator.controller().get();
    if (controller == nullptr) return;
    const int layers = std::min(static_cast<int>(clips.layers.size()), static_cast<int>(controller->layers.size()));
    // Layers already known keep their memory; added ones start with no state.
    memory.layers.resize(static_cast<std::size_t>(layers));
    LayerPose layer_pose, old_pose;
    for (int layer = 0; layer < layers; ++layer) {
        const AnimatorLayer& authored = controller->layers[static_cast<std::size_t>(layer)];
        const LayerClips& layer_clips = clips.layers[static_cast<std::size_t>(layer)];
        const float weight = layer == 0 ? 1.0f : animator.get_layer_weight(layer);
        const int state = controller->state_index(layer, animator.current_state(layer));
        if (state < 0 || state >= static_cast<int>(layer_clips.states.size())) continue;
        // The animator gives time as a share of the state's length: 0.25 of a 2 second state is
        // 0.5 seconds.
        const float seconds =
            animator.normalized_time(layer) * authored.states[static_cast<std::size_t>(state)].length;
        LayerMemory& kept = memory.layers[static_cast<std::size_t>(layer)];
        // Comes before the weight is tested, so a layer without weight is still followed and does
        // not fade from a long past state when it returns.
        remember(kept, authored, state, seconds);
        if (weight <= 0.0f) continue;
        sample_state(animator, layer_clips, state, seconds, layer_pose);
        if (kept.fading_from >= 0 && kept.blend_seconds > 0.0f) {
            sample_state(animator, layer_clips, kept.fading_from, kept.fading_from_seconds, old_pose);
            // The old state stands still at the moment it was left, and the mix ends up in
            // old_pose. At 0.1 seconds into a blend of 0.25 the share is 0.4.
            cross_fade(old_pose, layer_pose, seconds / kept.blend_seconds);
            lay_over(out, old_pose, weight);
        } else {
            lay_over(out, layer_pose, weight);
        }
        for (const BoneBend& bone_bend : layer_clips.bends) {
            bend(out, bone_bend.bone, bone_bend.degrees_per_unit * (animator.get_float(bone_bend.parameter) * weight));
        }
    }
}

}  // namespace zw::render
