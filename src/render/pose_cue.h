#pragma once
// Our shapes have no skeleton, so the animation a body is in shows as a
// tilt and a lift of the whole shape, read from the words of the current
// state's name on the animator's first layer: walking and running bob,
// attacks lunge forward, aiming, shooting and spitting lean back, dying
// falls over. A new kind whose states use these words gets the cue for free.
// The pose turns the animated object's whole subtree about its feet, so a
// body and the shapes it carries move together.
#include <string_view>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace zw {
class Renderer;
}

namespace zw::render {

enum class PoseKind { Still, Moving, Attacking, Aiming, Dying };

struct Pose {
    Quaternion tilt;
    Vector3 lift;  // in the shape's own space, before its rotation
};

PoseKind pose_kind_of(std::string_view state_name);
// `cycle` is the time in the state in clip lengths.
Pose pose_for(PoseKind kind, float cycle, float height);

// The pose placed in the world: a turn about a pivot, then a move.
struct WorldPose {
    Vector3 pivot;
    Quaternion turn;
    Vector3 offset;

    Vector3 apply(Vector3 point) const { return pivot + turn * (point - pivot) + offset; }
    Quaternion apply(Quaternion rotation) const { return turn * rotation; }
};

// From the nearest animator on the renderer's object or above it.
WorldPose pose_of(const Renderer& renderer);

}  // namespace zw::render
