#pragma once
// Poses a figure from its animator: each layer's current state sampled from
// its clip, cross-faded from the state before over the blend time of the
// controller's transition, laid over the layers below with the layer's
// weight, then the layers' bends by their parameters. What a layer last
// showed is kept per figure between frames, which is all a cross-fade needs.
#include <vector>

#include "render/figure/clip.h"
#include "render/figure/pose.h"

namespace zw {
class Animator;
}

namespace zw::render {

struct LayerMemory {
    int state = -1;
    float seconds = 0.0f;      // into the state, last frame
    int fading_from = -1;      // the state faded out, or -1
    float fading_from_seconds = 0.0f;
    float blend_seconds = 0.0f;
};

struct PoseMemory {
    std::vector<LayerMemory> layers;
};

void pose_from_animator(const Animator& animator, const ClipSet& clips, PoseMemory& memory, Pose& out);

}  // namespace zw::render
