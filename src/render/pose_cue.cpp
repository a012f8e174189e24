/*
 * Turns the state an animator is in into a tilt and a lift for a whole shape. pose_of climbs from
 * a renderer to the nearest animator, pose_kind_of sorts its state name into a kind, and pose_for
 * works out the pose for that kind and time. pose_of then carries the result from the animated
 * object's own axes into world space.
 */
#include "render/pose_cue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "platform/animation/animator.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/visibility/renderer.h"

namespace zw::render {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

PoseKind pose_kind_of(std::string_view state_name) {
    // Dying first: "death" beats a "walk" that may share the name.
    static const std::array<std::pair<const char*, PoseKind>, 13> words{{
        {"death", PoseKind::Dying},    {"die", PoseKind::Dying},       {"dead", PoseKind::Dying},
        {"attack", PoseKind::Attacking}, {"swing", PoseKind::Attacking}, {"bite", PoseKind::Attacking},
        {"aim", PoseKind::Aiming},     {"shoot", PoseKind::Aiming},    {"spit", PoseKind::Aiming},
        {"harch", PoseKind::Aiming},   {"walk", PoseKind::Moving},     {"run", PoseKind::Moving},
        {"crawl", PoseKind::Moving},
    }};
    const std::string name = lower(state_name);
    // The order of the table settles names with several words: "Walk_Attack" is Attacking, since
    // "attack" comes before "walk".
    for (const auto& [word, kind] : words) {
        if (name.find(word) != std::string::npos) return kind;
    }
    return PoseKind::Still;
}

Pose pose_for(PoseKind kind, float cycle, float height) {
    // Only the fraction of the cycle counts here, so 0.25 and 2.25 give the same phase and looping
    // states repeat smoothly.
    const float phase = 2.0f * pi * (cycle - std::floor(cycle));
    Pose pose;
    switch (kind) {
        case PoseKind::Still: break;
        case PoseKind::Moving:
            // The absolute value gives two bobs for each sideways sway. A shape 2 units high rises
            // by at most 0.08.
            pose.lift = Vector3{0.0f, 0.04f * height * std::fabs(std::sin(phase)), 0.0f};
            pose.tilt = Quaternion::euler(6.0f, 0.0f, 5.0f * std::sin(phase));
            break;
        // Halving the phase makes one lunge per cycle: 8 degrees at the start, 30 halfway, then
        // back to 8.
        case PoseKind::Attacking: pose.tilt = Quaternion::euler(8.0f + 22.0f * std::sin(phase / 2.0f), 0.0f, 0.0f); break;
        case PoseKind::Aiming: pose.tilt = Quaternion::euler(-5.0f, 0.0f, 0.0f); break;
        // Works from the cycle itself, not the phase, which would start the fall again on each
        // loop. Halfway through, the tilt is -40 degrees.
        case PoseKind::Dying: {
            // Falls backwards over the first clip length and stays down.
            const float fallen = std::clamp(cycle, 0.0f, 1.0f);
            pose.tilt = Quaternion::euler(-80.0f * fallen, 0.0f, 0.0f);
            pose.lift = Vector3{0.0f, -0.35f * height * fallen, 0.0f};
            break;
        }
    }
    return pose;
}

WorldPose pose_of(const Renderer& renderer) {
    for (const Transform* at = &renderer.transform(); at != nullptr; at = at->parent()) {
        const Animator* animator = at->game_object().get_component<Animator>();
        if (animator == nullptr) continue;
        // A disabled animator ends the search with an empty pose; animators further up are not
        // asked.
        if (!animator->is_active_and_enabled()) return {};
        const Pose pose = pose_for(pose_kind_of(animator->current_state(0)), animator->normalized_time(0),
                                   renderer.local_bounds.size.y);
        const Quaternion facing = at->rotation();
        // The tilt is about the object's own axes, so it is wrapped in facing and its inverse to
        // become a world turn. The lift is a vector and needs only the rotation.
        return WorldPose{at->position(), facing * pose.tilt * Quaternion::inverse(facing), facing * pose.lift};
    }
    return {};
}

}  // namespace zw::render
