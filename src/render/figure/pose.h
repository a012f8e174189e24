#pragma once
// Poses on the CPU: sampling a clip at a time, cross-fading two samples,
// laying a layer over what is below it, bending bones by parameters, and
// the bones' places in the figure's space that the skinning reads.
#include <array>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "render/figure/clip.h"
#include "render/figure/figure_loader.h"
#include "render/figure/skeleton.h"
#include "render/mat4.h"

namespace zw::render {

// A layer's say over each bone: its turn and how much of it counts (0: the
// layer does not key the bone and leaves it to the layers below).
struct LayerPose {
    std::array<Quaternion, most_bones> turns{};
    std::array<float, most_bones> weights{};
    Vector3 lift;
    float lift_weight = 0.0f;
};

// The turn of every bone and the root's lift.
struct Pose {
    std::array<Quaternion, most_bones> turns{};
    Vector3 lift;
};

// Seconds into the clip: a loop wraps, a clip that holds stops at its end.
float clip_seconds(const Clip& clip, float seconds);
void sample(const Clip& clip, float seconds, LayerPose& out);
// A blended state, at the point (x, y) of its two parameters.
void sample(const StateClip& state, float seconds, float x, float y, LayerPose& out);
// `to` faded in over `from` by `share` (0: all from, 1: all to), into `from`.
void cross_fade(LayerPose& from, const LayerPose& to, float share);
// The layer laid over the pose with the layer's weight.
void lay_over(Pose& pose, const LayerPose& layer, float weight);
void bend(Pose& pose, int bone, Vector3 degrees);

struct BonePlace {
    Quaternion rotation;
    Vector3 position;
};

// Each bone's place in the figure's space once posed.
void place_bones(const Skeleton& skeleton, const std::vector<Vector3>& offsets, const Pose& pose,
                 std::vector<BonePlace>& out);
// The matrix that takes a point of the figure at rest to where the posed
// bone carries it, in the figure's space: `rest` is the bone's rest place.
Mat4 skin_matrix(const BonePlace& place, Vector3 rest);

}  // namespace zw::render
