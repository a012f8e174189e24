/*
 * Turns keyframed clips into the matrices that carry a figure's points. Sampling fills a LayerPose
 * with a turn and a weight per bone, a cross-fade merges two such samples, and laying over mixes
 * the result into a Pose in proportion to those weights. Extra bends then multiply onto single
 * turns, before the places are worked out from root to leaves and made into skinning matrices.
 * Nothing is kept between calls: results go to the caller's objects.
 */
#include "render/figure/pose.h"

#include <algorithm>
#include <cmath>

namespace zw::render {
namespace {

// The keys either side of `seconds` and how far between them it lies.
struct Between {
    std::size_t before = 0;
    std::size_t after = 0;
    float share = 0.0f;
};

// Needs at least one key time, in rising order. The two early returns leave a time strictly inside
// the range, so the search below finds a key on both sides. With keys at 0, 0.5 and 1, a time of
// 0.6 gives keys 1 and 2 and a share of 0.2.
Between between(const std::vector<float>& times, float seconds) {
    if (times.size() == 1 || seconds <= times.front()) return {0, 0, 0.0f};
    if (seconds >= times.back()) return {times.size() - 1, times.size() - 1, 0.0f};
    const auto upper = std::upper_bound(times.begin(), times.end(), seconds);
    const std::size_t after = static_cast<std::size_t>(upper - times.begin());
    const std::size_t before = after - 1;
    const float span = times[after] - times[before];
    return {before, after, span > 0.0f ? (seconds - times[before]) / span : 0.0f};
}

// Smooth in and out of each key, so that a swing slows at its ends.
float eased(float share) { return share * share * (3.0f - 2.0f * share); }

// The turns keep their old values, since a weight of zero stops them from counting.
void clear(LayerPose& out) {
    out.weights.fill(0.0f);
    out.lift = Vector3::zero();
    out.lift_weight = 0.0f;
}

}  // namespace

float clip_seconds(const Clip& clip, float seconds) {
    if (clip.length <= 0.0f) return 0.0f;
    if (!clip.loop) return std::clamp(seconds, 0.0f, clip.length);
    // The remainder takes the sign of the time, so a negative one is moved up by a length: -0.5 in
    // a clip of 2 seconds becomes 1.5.
    const float wrapped = std::fmod(seconds, clip.length);
    return wrapped < 0.0f ? wrapped + clip.length : wrapped;
}

void sample(const Clip& clip, float seconds, LayerPose& out) {
    clear(out);
    const float t = clip_seconds(clip, seconds);
    for (const BoneKeys& keys : clip.bones) {
        const Between at = between(keys.times, t);
        const auto bone = static_cast<std::size_t>(keys.bone);
        out.turns[bone] = Quaternion::slerp(keys.turns[at.before], keys.turns[at.after], eased(at.share));
        out.weights[bone] = 1.0f;
    }
    if (!clip.lift.times.empty()) {
        const Between at = between(clip.lift.times, t);
        out.lift = Vector3::lerp(clip.lift.lifts[at.before], clip.lift.lifts[at.after], eased(at.share));
        out.lift_weight = 1.0f;
    }
}

// Each clip counts by how near its place is to the point, the nearest
// wholly when the point is on it; a point far from all takes the nearest.
void sample(const StateClip& state, float seconds, float x, float y, LayerPose& out) {
    if (!state.blended()) {
        // With no clip at all, the caller's layer stays as it was.
        if (!state.clips.empty()) sample(state.clips.front(), seconds, out);
        return;
    }
    std::vector<float> shares(state.clips.size());
    float total = 0.0f;
    std::size_t nearest = 0;
    float nearest_distance = 1e9f;
    for (std::size_t i = 0; i < state.clips.size(); ++i) {
        const float distance = std::hypot(x - state.places[i][0], y - state.places[i][1]);
        // A clip one unit or more from the point has no share.
        shares[i] = std::max(0.0f, 1.0f - distance);
        total += shares[i];
        if (distance < nearest_distance) {
            nearest_distance = distance;
            nearest = i;
        }
    }
    // This sample clears the layer, so it must come before the fades that build on it.
    sample(state.clips[nearest], seconds, out);
    if (total <= 0.0f) return;
    float gathered = shares[nearest] / total;
    LayerPose other;
    for (std::size_t i = 0; i < state.clips.size(); ++i) {
        if (i == nearest || shares[i] <= 0.0f) continue;
        const float share = shares[i] / total;
        sample(state.clips[i], seconds, other);
        // Dividing by what is gathered so far keeps the earlier clips in proportion. Shares of
        // 0.5, 0.3 and 0.2 fade by 0.3 / 0.8 = 0.375, then by 0.2 / 1.
        cross_fade(out, other, share / (gathered + share));
        gathered += share;
    }
}

void cross_fade(LayerPose& from, const LayerPose& to, float share) {
    share = std::clamp(share, 0.0f, 1.0f);
    for (std::size_t bone = 0; bone < from.turns.size(); ++bone) {
        // A bone that only one side keys keeps that side's turn, and just its weight fades: at a
        // share of 0.25, one keyed only in `from` ends with weight 0.75.
        const float a = from.weights[bone] * (1.0f - share);
        const float b = to.weights[bone] * share;
        const float weight = a + b;
        if (weight <= 0.0f) {
            from.weights[bone] = 0.0f;
            continue;
        }
        // An unkeyed turn in `from` may be stale, so the blend then starts from the other side's.
        const Quaternion start = from.weights[bone] > 0.0f ? from.turns[bone] : to.turns[bone];
        from.turns[bone] = Quaternion::slerp(start, to.turns[bone], b / weight);
        from.weights[bone] = weight;
    }
    const float a = from.lift_weight * (1.0f - share);
    const float b = to.lift_weight * share;
    if (a + b > 0.0f) {
        const Vector3 start = from.lift_weight > 0.0f ? from.lift : to.lift;
        from.lift = Vector3::lerp(start, to.lift, b / (a + b));
    }
    from.lift_weight = a + b;
}

void lay_over(Pose& pose, const LayerPose& layer, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0.0f) return;
    for (std::size_t bone = 0; bone < pose.turns.size(); ++bone) {
        const float share = layer.weights[bone] * weight;
        if (share > 0.0f) pose.turns[bone] = Quaternion::slerp(pose.turns[bone], layer.turns[bone], share);
    }
    if (layer.lift_weight > 0.0f) pose.lift = Vector3::lerp(pose.lift, layer.lift, layer.lift_weight * weight);
}

void bend(Pose& pose, int bone, Vector3 degrees) {
    auto& turn = pose.turns[static_cast<std::size_t>(bone)];
    // Multiplied on the right, the bend acts about the bone's axes as already turned.
    turn = turn * Quaternion::euler(degrees);
}

void place_bones(const Skeleton& skeleton, const std::vector<Vector3>& offsets, const Pose& pose,
                 std::vector<BonePlace>& out) {
    out.resize(skeleton.bones.size());
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        const int parent = skeleton.bones[i].parent;
        if (parent < 0) {
            out[i] = BonePlace{pose.turns[i], offsets[i] + pose.lift};
            continue;
        }
        // Reads the parent's finished place, so parents must come first in the skeleton. A bone's
        // own turn moves its children, not its own joint.
        const BonePlace& above = out[static_cast<std::size_t>(parent)];
        out[i] = BonePlace{above.rotation * pose.turns[i], above.position + above.rotation * offsets[i]};
    }
}

Mat4 skin_matrix(const BonePlace& place, Vector3 rest) {
    Mat4 out = placement(place.position, place.rotation, Vector3::one());
    // Taking off the turned rest place makes the matrix turn points about the joint: p goes to
    // rotation * (p - rest) + position.
    const Vector3 back = place.rotation * rest;
    out.at(0, 3) -= back.x;
    out.at(1, 3) -= back.y;
    out.at(2, 3) -= back.z;
    return out;
}

}  // namespace zw::render
