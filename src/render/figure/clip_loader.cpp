/*
 * Turns the JSON text of a clip file into a ClipSet, checked against a skeleton and an animator
 * controller. ClipReader goes down from layers to states, blends, key tracks and bends; a step
 * that finds a problem notes it in the shared fields_ and returns false, and the callers pass that
 * up at once, so a set is handed out whole or not at all. The caller first uses clip_target to
 * learn which controller the file names, then passes that controller to read_clip_set.
 */
#include "render/figure/clip_loader.h"

#include <cmath>

#include "engine/animation/animator_controller.h"
#include "render/figure/figure_fields.h"

namespace zw::render {
namespace {

using Json = nlohmann::json;

constexpr Range time_range = from_to(0.0, 600.0);
constexpr Range blend_place_range = from_to(-10.0, 10.0);

// Good for one file, as read moves the set out. The skeleton and controller are held by reference
// and must live as long as the reader.
class ClipReader {
public:
    ClipReader(const std::string& file, const Skeleton& skeleton, const AnimatorController& controller)
        : fields_(file), skeleton_(skeleton), controller_(controller) {
        set_.source = file;
    }

    ClipSetLoad read(std::string_view text) {
        const std::optional<Json> root = fields_.parse(text);
        if (!root || !read_root(*root)) return {nullptr, fields_.error()};
        return {std::make_shared<const ClipSet>(std::move(set_)), {}};
    }

private:
    bool read_root(const Json& root) {
        if (!fields_.check_object(root, "", {"controller", "layers"}) ||
            !fields_.read(root, "", "controller", set_.controller, Need::Required)) {
            return false;
        }
        const Json* layers = fields_.member(root, "", "layers", Need::Required);
        if (layers == nullptr) return false;
        if (!layers->is_object()) return fields_.fail("/layers", "expected an object, found " + describe(*layers));
        // First no layer in the file may be unknown to the controller, then below no layer of the
        // controller may be missing from the file; together they make the names match one for one.
        for (const auto& item : layers->items()) {
            if (controller_.layer_index(item.key()) < 0) {
                return fields_.fail(pointer_to("/layers", item.key()), "the controller has no layer '" + item.key() + "'");
            }
        }
        // Going through the controller's layers, not the file's, puts layer i of the set at layer
        // i of the controller in whatever order the file lists them.
        for (const AnimatorLayer& layer : controller_.layers) {
            const std::string at = pointer_to("/layers", layer.name);
            const auto found = layers->find(layer.name);
            if (found == layers->end()) return fields_.fail(at, "no clips for the controller's layer '" + layer.name + "'");
            LayerClips clips;
            if (!read_layer(*found, at, layer, clips)) return false;
            set_.layers.push_back(std::move(clips));
        }
        return true;
    }

    bool read_layer(const Json& item, const std::string& at, const AnimatorLayer& layer, LayerClips& clips) {
        clips.layer = layer.name;
        if (!fields_.check_object(item, at, {"states", "bends"})) return false;
        const Json* states = fields_.member(item, at, "states", Need::Required);
        if (states == nullptr) return false;
        const std::string states_at = pointer_to(at, "states");
        if (!states->is_object()) return fields_.fail(states_at, "expected an object, found " + describe(*states));
        for (const auto& entry : states->items()) {
            if (controller_.state_index(controller_.layer_index(layer.name), entry.key()) < 0) {
                return fields_.fail(pointer_to(states_at, entry.key()), "the layer has no state '" + entry.key() + "'");
            }
        }
        // The controller's order again, so a state's index finds its clip; an unknown name was
        // refused above and a missing one is refused here.
        for (const AnimatorState& state : layer.states) {
            const auto found = states->find(state.name);
            const std::string here = pointer_to(states_at, state.name);
            if (found == states->end()) return fields_.fail(here, "no clip for the state '" + state.name + "'");
            StateClip clip;
            if (!read_state(*found, here, state, clip)) return false;
            clips.states.push_back(std::move(clip));
        }
        return read_bends(item, at, clips);
    }

    bool read_state(const Json& item, const std::string& at, const AnimatorState& state, StateClip& out) {
        out.state = state.name;
        float length = 0.0f;
        if (!fields_.check_object(item, at, {"length", "keys", "lift", "blend"}) ||
            !fields_.read(item, at, "length", length, Need::Required, time_range)) {
            return false;
        }
        // The state's length rules and the clip may differ only by rounding: for a state of 1 s,
        // 1.00005 passes and 1.001 is refused.
        if (std::fabs(length - state.length) > clip_length_tolerance) {
            return fields_.fail(pointer_to(at, "length"), "the state '" + state.name + "' lasts " +
                                                              std::to_string(state.length) + " s, the clip " +
                                                              std::to_string(length) + " s");
        }
        if (item.contains("blend")) {
            // Keys beside a blend would belong to none of its clips, so they are refused rather
            // than dropped.
            if (item.contains("keys") || item.contains("lift")) {
                return fields_.fail(at, "a blended clip keys its bones in each of its clips");
            }
            return read_blend(item["blend"], pointer_to(at, "blend"), length, state.loop, out);
        }
        Clip clip;
        clip.length = length;
        // Looping comes from the controller's state; the file has no say in it.
        clip.loop = state.loop;
        if (!read_keys(item, at, clip)) return false;
        out.clips.push_back(std::move(clip));
        return true;
    }

    bool read_blend(const Json& item, const std::string& at, float length, bool loop, StateClip& out) {
        const Json* clips = nullptr;
        if (!fields_.check_object(item, at, {"x", "y", "clips"}) ||
            !fields_.read(item, at, "x", out.x_parameter, Need::Required) ||
            !fields_.read(item, at, "y", out.y_parameter, Need::Required) ||
            !fields_.read_array(item, at, "clips", clips, Need::Required)) {
            return false;
        }
        // StateClip counts as blended only with more than one clip, so a single one would not be
        // taken for a blend.
        if (clips->size() < 2) return fields_.fail(pointer_to(at, "clips"), "a blend needs two clips or more");
        for (const std::string& name : {out.x_parameter, out.y_parameter}) {
            const int index = controller_.parameter_index(name);
            if (index < 0 || controller_.parameters[static_cast<std::size_t>(index)].type != ParameterType::Float) {
                return fields_.fail(at, "the controller has no float parameter '" + name + "'");
            }
        }
        for (std::size_t i = 0; i < clips->size(); ++i) {
            const std::string here = pointer_to(pointer_to(at, "clips"), i);
            const Json& entry = (*clips)[i];
            Clip clip;
            // Each clip of the blend takes the state's length and loop, so they run over the same
            // span of time and have no length of their own in the file.
            clip.length = length;
            clip.loop = loop;
            Vector3 place;
            const Json* where = fields_.member(entry, here, "at", Need::Required);
            if (!fields_.check_object(entry, here, {"at", "keys", "lift"}) || where == nullptr) return false;
            if (!where->is_array() || where->size() != 2) {
                return fields_.fail(pointer_to(here, "at"), "expected two numbers, found " + describe(*where));
            }
            if (!fields_.read_element((*where)[0], pointer_to(pointer_to(here, "at"), 0), place.x, blend_place_range) ||
                !fields_.read_element((*where)[1], pointer_to(pointer_to(here, "at"), 1), place.y, blend_place_range) ||
                !read_keys(entry, here, clip)) {
                return false;
            }
            // Pushed as a pair, so places[i] stays the place of clips[i].
            out.places.push_back({place.x, place.y});
            out.clips.push_back(std::move(clip));
        }
        return true;
    }

    // "keys": {"bone": [[time, [x, y, z]], ...]}, "lift": [[time, [x, y, z]], ...]
    bool read_keys(const Json& item, const std::string& at, Clip& clip) {
        // Bone keys and lift are both optional: a clip with neither is valid and holds empty
        // lists.
        const Json* keys = fields_.member(item, at, "keys", Need::Optional);
        if (keys != nullptr) {
            const std::string keys_at = pointer_to(at, "keys");
            if (!keys->is_object()) return fields_.fail(keys_at, "expected an object, found " + describe(*keys));
            for (const auto& entry : keys->items()) {
                const std::string here = pointer_to(keys_at, entry.key());
                BoneKeys bone;
                // The name becomes an index here, so the finished set holds no bone names and fits
                // only a skeleton with the same bone order.
                bone.bone = skeleton_.find(entry.key());
                if (bone.bone < 0) return fields_.fail(here, "no bone is named '" + entry.key() + "'");
                std::vector<Vector3> degrees;
                if (!read_track(entry.value(), here, clip.length, bone.times, degrees, degrees_range)) return false;
                // Authored as Euler degrees, kept as quaternions; one turn for each time, in the
                // same order.
                for (const Vector3& turn : degrees) bone.turns.push_back(Quaternion::euler(turn));
                clip.bones.push_back(std::move(bone));
            }
        }
        const Json* lift = fields_.member(item, at, "lift", Need::Optional);
        return lift == nullptr ||
               read_track(*lift, pointer_to(at, "lift"), clip.length, clip.lift.times, clip.lift.lifts, place_range);
    }

    // Appends one time and one value per key, so both lists end up equally long, with at least one
    // key since an empty list is refused. No key is asked for at the start or the end of the clip.
    bool read_track(const Json& track, const std::string& at, float length, std::vector<float>& times,
                    std::vector<Vector3>& values, Range range) {
        if (!track.is_array() || track.empty()) return fields_.fail(at, "expected a list of keys, found " + describe(track));
        for (std::size_t i = 0; i < track.size(); ++i) {
            const std::string here = pointer_to(at, i);
            const Json& key = track[i];
            if (!key.is_array() || key.size() != 2) {
                return fields_.fail(here, "expected a key [time, [x, y, z]], found " + describe(key));
            }
            float time = 0.0f;
            Vector3 value;
            // The end allows the same slack as the clip's length, so a key meant for the last
            // moment is not refused over rounding.
            if (!fields_.read_element(key[0], pointer_to(here, 0), time, from_to(0.0, length + clip_length_tolerance)) ||
                !read_vector(fields_, key[1], pointer_to(here, 1), value, range)) {
                return false;
            }
            // Strictly later, so no two keys share a time: 0, 0.5, 0.5 is refused at the third
            // key. The first key has nothing to follow.
            if (!times.empty() && time <= times.back()) return fields_.fail(pointer_to(here, 0), "keys must come later and later");
            times.push_back(time);
            values.push_back(value);
        }
        return true;
    }

    bool read_bends(const Json& item, const std::string& at, LayerClips& clips) {
        const Json* bends = nullptr;
        if (!fields_.read_array(item, at, "bends", bends, Need::Optional)) return false;
        // Null after a successful read means the layer has no bends, which is allowed.
        if (bends == nullptr) return true;
        for (std::size_t i = 0; i < bends->size(); ++i) {
            const std::string here = pointer_to(pointer_to(at, "bends"), i);
            const Json& entry = (*bends)[i];
            BoneBend bend;
            if (!fields_.check_object(entry, here, {"parameter", "bone", "degrees"}) ||
                !fields_.read(entry, here, "parameter", bend.parameter, Need::Required) ||
                !read_bone(fields_, entry, here, "bone", skeleton_, bend.bone, Need::Required) ||
                !read_vector(fields_, entry, here, "degrees", bend.degrees_per_unit, degrees_range, Need::Required)) {
                return false;
            }
            // A bend turns its bone by so many degrees per unit of the parameter, so only a float
            // will do, as for a blend.
            const int index = controller_.parameter_index(bend.parameter);
            if (index < 0 || controller_.parameters[static_cast<std::size_t>(index)].type != ParameterType::Float) {
                return fields_.fail(pointer_to(here, "parameter"), "the controller has no float parameter '" + bend.parameter + "'");
            }
            clips.bends.push_back(std::move(bend));
        }
        return true;
    }

    JsonFields fields_;
    const Skeleton& skeleton_;
    const AnimatorController& controller_;
    ClipSet set_;
};

}  // namespace

// Looks at the controller name alone: unknown keys and bad layers pass here and come up in
// read_clip_set, which has the controller to judge them by.
ClipTarget clip_target(const std::string& file, std::string_view text) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return {{}, fields.error()};
    if (!root->is_object()) {
        fields.fail("", "expected an object, found " + describe(*root));
        return {{}, fields.error()};
    }
    std::string controller;
    if (!fields.read(*root, "", "controller", controller, Need::Required)) return {{}, fields.error()};
    return {controller, {}};
}

// The name in the file is stored but not compared with `controller`, so the caller must pass the
// one that clip_target named. A new reader for every call keeps nothing between files.
ClipSetLoad read_clip_set(const std::string& file, std::string_view text, const Skeleton& skeleton,
                          const AnimatorController& controller) {
    return ClipReader(file, skeleton, controller).read(text);
}

}  // namespace zw::render
