#pragma once
// Clips as authored in content/clips/: one file per animator controller,
// a clip for every state of every layer, named by the state and as long as
// it. A clip keys bone turns over its time (the root's lift too; the
// figure's place in the world is the game's, so there is no root motion).
// A state may blend clips by two float parameters (a run in every
// direction); a layer may bend bones by a parameter (the spine bend and the
// aim's tilt), scaled by that layer's weight. Cross-fades take the blend
// time of the controller's transition.
#include <array>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zw::render {

struct BoneKeys {
    int bone = -1;
    std::vector<float> times;  // seconds, rising
    std::vector<Quaternion> turns;
};

struct LiftKeys {
    std::vector<float> times;
    std::vector<Vector3> lifts;  // of the root, from its rest place
};

struct Clip {
    float length = 1.0f;
    bool loop = false;
    std::vector<BoneKeys> bones;
    LiftKeys lift;
};

// One clip, or several placed on a plane of two parameters.
struct StateClip {
    std::string state;
    std::vector<Clip> clips;
    std::vector<std::array<float, 2>> places;  // one per clip when blended
    std::string x_parameter;
    std::string y_parameter;

    bool blended() const { return clips.size() > 1; }
    float length() const { return clips.empty() ? 0.0f : clips.front().length; }
};

struct BoneBend {
    std::string parameter;
    int bone = -1;
    Vector3 degrees_per_unit;  // Euler degrees for each unit of the parameter
};

struct LayerClips {
    std::string layer;
    std::vector<StateClip> states;  // in the controller's state order
    std::vector<BoneBend> bends;
};

struct ClipSet {
    std::string controller;  // the controller's file name in content/animators/
    std::string source;
    std::vector<LayerClips> layers;  // in the controller's layer order
};

}  // namespace zw::render
