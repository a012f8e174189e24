/*
 * Chooses which renderers are drawn as figures and prepares their bones and instances for drawing.
 * gather() poses the bodies first, since a carried figure borrows the pose of the body above it,
 * and then takes the renderers it replaces out of the claims. Bones go into one long list of 12
 * floats each, and an instance finds its own by the number of its first bone, so that number is
 * read before the figure's rows are appended. A memory per game object, keyed by its creation
 * serial, carries seed, fades, beat and spin from frame to frame.
 */
#include "render/figure/figure_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"

namespace zw::render {
namespace {

// Counted in frames: ten seconds at 60 frames a second.
constexpr long long forget_after_frames = 600;
constexpr float faded_alpha = 0.3f;
constexpr float hand_over_distance = 1.0f;  // a ragdoll appears where its zombie fell

// A well-mixed number from a seed and a salt.
std::uint32_t mixed(std::uint32_t seed, std::uint32_t salt) {
    std::uint32_t x = seed * 0x9E3779B9u + salt * 0x85EBCA6Bu + 0x27D4EB2Fu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Keeps the upper 24 bits, which a float holds exactly, and divides by 2 to the 24th, so the
// result runs from 0 up to but not including 1.
float unit(std::uint32_t seed, std::uint32_t salt) { return static_cast<float>(mixed(seed, salt) >> 8) / 16777216.0f; }

// Folds the upper half in, so serials that differ only there still give different seeds.
std::uint32_t seed_of(std::uint64_t serial) {
    return static_cast<std::uint32_t>(serial) ^ static_cast<std::uint32_t>(serial >> 32);
}

// Writes the top three rows, with the translation as the fourth number of each. The last row of a
// placing matrix is 0 0 0 1 and is left out, hence 12 floats a bone.
void append_rows(std::vector<float>& rows, const Mat4& matrix) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) rows.push_back(matrix.at(row, column));
    }
}

}  // namespace

// The same seed gives the same looks each time, so only the seed has to be remembered. Each choice
// has its own salt (paints from 0, shades from 10, height 20, groups from 30), so one does not
// follow from another.
FigureVariation vary(const Figure& figure, const FigureLook& look, std::uint32_t seed) {
    FigureVariation variation;
    for (std::size_t paint = 0; paint < look.paints.size() && paint < variation.paints.size(); ++paint) {
        const std::vector<Color>& choices = look.paints[paint];
        // A paint needs at least one colour to choose from, as the remainder by zero is undefined.
        const auto pick = static_cast<std::size_t>(mixed(seed, static_cast<std::uint32_t>(paint)) % choices.size());
        // Stretches the number to run from -1 to 1: a variation of 0.1 and a draw of 0.75 give a
        // shade of 1.05.
        const float shade = 1.0f + figure.shade_variation * (2.0f * unit(seed, 10u + static_cast<std::uint32_t>(paint)) - 1.0f);
        const Color c = choices[pick];
        variation.paints[paint] = Color{c.r * shade, c.g * shade, c.b * shade, 1.0f};
    }
    variation.height = 1.0f + figure.height_variation * (2.0f * unit(seed, 20u) - 1.0f);
    variation.left_out = look.left_out;
    for (std::size_t group = 0; group < figure.groups.size(); ++group) {
        // The chance is that of being left out: 0 keeps the group, 1 drops it, as the draw stays
        // below 1. Group 3 sets the bit of value 8, on top of those the look leaves out itself.
        if (unit(seed, 30u + static_cast<std::uint32_t>(group)) < figure.groups[group].chance) {
            variation.left_out |= 1u << group;
        }
    }
    return variation;
}

// One list per figure, sized here and later emptied but not shortened, so a figure's index can be
// used without a check.
FigureScene::FigureScene(std::shared_ptr<const FigureLibrary> library) : library_(std::move(library)) {
    for (FigureLists& lists : opaque_) lists.resize(library_->figures.size());
    for (FigureLists& lists : see_through_) lists.resize(library_->figures.size());
}

int FigureScene::instance_count() const {
    int count = 0;
    for (const std::array<FigureLists, mesh_levels>* kind : {&opaque_, &see_through_}) {
        for (const FigureLists& lists : *kind) {
            for (const auto& list : lists) count += static_cast<int>(list.size());
        }
    }
    return count;
}

MeshLevel FigureScene::level_at(Vector3 position) const {
    return Vector3::distance(position, eye_) < fine_mesh_distance ? MeshLevel::fine : MeshLevel::coarse;
}

void FigureScene::begin(const World& world) {
    ++frame_;
    const double now = world.clock().real_time();
    // A long pause counts as a quarter of a second at most and a clock set back as none, so beats
    // and spins do not leap.
    frame_seconds_ = static_cast<float>(std::clamp(now - last_time_, 0.0, 0.25));
    last_time_ = now;
    clear();
}

// Drops what belongs to one frame and leaves the memories alone.
void FigureScene::clear() {
    bone_rows_.clear();
    for (std::array<FigureLists, mesh_levels>* kind : {&opaque_, &see_through_}) {
        for (FigureLists& lists : *kind) {
            for (auto& list : lists) list.clear();
        }
    }
    carriers_.clear();
    drawn_.clear();
}

void FigureScene::gather(const World& world, LayerClaims& claims) {
    begin(world);
    eye_ = claims.eye;
    auto alpha_of = [&claims](const Renderer& renderer) {
        const bool fades = std::find(claims.faded.begin(), claims.faded.end(), &renderer) != claims.faded.end();
        return fades ? faded_alpha : renderer.color.a;
    };
    auto look_of = [this](const Renderer& renderer) {
        return renderer.shared_mesh().empty() ? FigureAndLook{} : library_->look_for(renderer.shared_mesh());
    };
    // Set aside until the bodies are done, because a carried figure may come before its carrier in
    // the list.
    std::vector<std::pair<const Renderer*, FigureAndLook>> carried;
    std::vector<const Renderer*> bodies = claims.seen;
    bodies.insert(bodies.end(), claims.worn.begin(), claims.worn.end());
    for (const Renderer* renderer : bodies) {
        const FigureAndLook look = look_of(*renderer);
        if (look.figure == nullptr) continue;
        if (look.figure->carried) {
            carried.emplace_back(renderer, look);
        } else {
            add_body(*renderer, look, alpha_of(*renderer), claims.followed);
        }
    }
    for (const auto& [renderer, look] : carried) add_carried(*renderer, look, alpha_of(*renderer));
    // Asked only after the figures are added, since covered() looks them up in drawn_. The casters
    // are thinned too, because figures cast their own shadows.
    auto drawn_instead = [&](const Renderer* renderer) { return look_of(*renderer).figure != nullptr || covered(*renderer); };
    std::erase_if(claims.seen, drawn_instead);
    std::erase_if(claims.casters, drawn_instead);
    forget_old();
}

FigureScene::Memory& FigureScene::memory_for(const Renderer& renderer, int figure) {
    Memory& memory = memory_[renderer.game_object().creation_serial()];
    // A new entry, or an object now showing another figure, starts from nothing: the old fades,
    // spin and ragdoll places would not fit the new one.
    if (memory.figure != figure) {
        memory = Memory{};
        memory.figure = figure;
    }
    if (!memory.seeded) {
        memory.seed = seed_of(renderer.game_object().creation_serial());
        memory.seeded = true;
    }
    // These two marks are what hand_over_seed() and forget_old() judge by.
    memory.seen_frame = frame_;
    memory.position = renderer.transform().position();
    return memory;
}

// A body that appears where one of its figure's was last seen a moment ago
// is that one fallen: it keeps its looks.
void FigureScene::hand_over_seed(Memory& memory, Vector3 at) const {
    for (const auto& [serial, other] : memory_) {
        // Only one missing this frame but seen in the last two will do: in frame 100 that means
        // last seen in 98 or 99. The first match is taken, not the nearest.
        if (&other == &memory || other.figure != memory.figure || other.seen_frame >= frame_ ||
            other.seen_frame < frame_ - 2) {
            continue;
        }
        if (Vector3::distance(other.position, at) < hand_over_distance) {
            memory.seed = other.seed;
            return;
        }
    }
}

void FigureScene::add_body(const Renderer& renderer, const FigureAndLook& look, float alpha, Vector3 near_point) {
    const Figure& figure = *look.figure;
    // Must be asked before memory_for(), which creates the entry.
    const bool first_sight = memory_.find(renderer.game_object().creation_serial()) == memory_.end();
    Memory& memory = memory_for(renderer, look.index);
    const Transform& at = renderer.transform();
    // A ragdoll is known by having a child with the name of the figure's first ragdoll part.
    const bool ragdoll = !figure.ragdoll.empty() && at.find_child(figure.ragdoll.front().first) != nullptr;
    if (ragdoll && first_sight) hand_over_seed(memory, at.position());
    const FigureVariation variation = vary(figure, figure.looks[static_cast<std::size_t>(look.look)], memory.seed);
    const float scale = variation.height * at.lossy_scale().y;
    const auto first_bone = static_cast<float>(bone_rows_.size() / 12);
    const MeshLevel level = level_at(at.position());
    if (!ragdoll || !drive_by_ragdoll(renderer, figure, scale, memory)) {
        Pose pose;
        const Animator* animator = renderer.game_object().get_component<Animator>();
        // Without an animator, a controller or clips for it, the pose stays empty.
        const ClipSet* clips = animator != nullptr && animator->controller()
                                   ? library_->clips_for(animator->controller()->source)
                                   : nullptr;
        if (clips != nullptr) pose_from_animator(*animator, *clips, memory.pose, pose);
        place_bones(*figure.skeleton, figure.bone_offsets, pose, places_);
        const Mat4 model = placement(at.position(), at.rotation(), Vector3::one() * scale);
        add_palette(figure, places_, model);
        // Only a body posed here can carry. One driven by its ragdoll is not entered, so the
        // search in add_carried() passes over it.
        carriers_[&at] = Carrier{&figure, animator, places_, model, level};
    }
    drawn_[&at] = &figure;
    const FigureLook& authored = figure.looks[static_cast<std::size_t>(look.look)];
    // The order matters: the distance sets the pace of the beat, the beat sets the swelling, and
    // the swelling changes rows already appended for this figure.
    const float far = farness(authored.glow, at.position(), near_point);
    const float glow = glow_strength(authored.glow, memory, far);
    swell(figure, authored.swell, swell_factor(authored.swell, far, glow), first_bone);
    push(look, variation, alpha, glow, first_bone, level);
}

void FigureScene::swell(const Figure& figure, const FigureSwell& swell, float factor, float first_bone) {
    if (swell.bones.empty()) return;
    const std::vector<Vector3> rest = rest_places(*figure.skeleton, figure.bone_offsets);
    const auto first = static_cast<std::size_t>(first_bone);
    // Each row set is a finished matrix, so only the listed bones grow; bones below them in the
    // skeleton do not follow.
    for (const int bone : swell.bones) {
        const auto index = static_cast<std::size_t>(bone);
        grow_about(&bone_rows_[(first + index) * 12], rest[index], factor);
    }
}

// Each mapped bone follows its part's body; the others keep to their
// parent as they are at rest. A part's place at rest is read the first
// time the ragdoll is seen, before it has fallen far.
bool FigureScene::drive_by_ragdoll(const Renderer& renderer, const Figure& figure, float scale, Memory& memory) {
    const Transform& root = renderer.transform();
    const int bones = figure.skeleton->size();
    // Parts that are not found stay null, to keep this list in step with figure.ragdoll.
    std::vector<const Transform*> parts(figure.ragdoll.size(), nullptr);
    for (std::size_t i = 0; i < figure.ragdoll.size(); ++i) parts[i] = root.find_child(figure.ragdoll[i].first);
    if (memory.ragdoll_rest.empty()) {
        const Quaternion back = Quaternion::inverse(root.rotation());
        for (const Transform* part : parts) {
            // Undoes the root's place, turn and scale: a part 0.9 above the root at scale 1.8
            // rests at 0.5. A missing part still gets an entry, so the indices agree.
            memory.ragdoll_rest.push_back(part != nullptr ? back * (part->position() - root.position()) * (1.0f / scale)
                                                          : Vector3::zero());
        }
    }
    std::vector<Mat4> skin(static_cast<std::size_t>(bones));
    std::vector<bool> driven(static_cast<std::size_t>(bones), false);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == nullptr) continue;
        const auto bone = static_cast<std::size_t>(figure.ragdoll[i].second);
        const Mat4 body = placement(parts[i]->position(), parts[i]->rotation(), Vector3::one() * scale);
        // Moves a vertex from the figure's space to the part's own before the body places it: a
        // vertex at height 0.6 on a part resting at 0.5 lands 0.1 above the part's centre. No turn
        // is undone, so a part counts as turned like the root when at rest.
        Mat4 back;
        back.at(0, 3) = -memory.ragdoll_rest[i].x;
        back.at(1, 3) = -memory.ragdoll_rest[i].y;
        back.at(2, 3) = -memory.ragdoll_rest[i].z;
        skin[bone] = body * back;
        driven[bone] = true;
    }
    const Mat4 model = placement(root.position(), root.rotation(), Vector3::one() * scale);
    for (int bone = 0; bone < bones; ++bone) {
        if (driven[static_cast<std::size_t>(bone)]) continue;
        const int parent = figure.skeleton->bones[static_cast<std::size_t>(bone)].parent;
        // Copies the parent's finished matrix, which needs parents to come before their children
        // in the skeleton. A root without a part follows the object itself.
        skin[static_cast<std::size_t>(bone)] = parent >= 0 ? skin[static_cast<std::size_t>(parent)] : model;
    }
    // Written only now, in bone order, because the parts fill the matrices in the ragdoll's order.
    for (const Mat4& matrix : skin) append_rows(bone_rows_, matrix);
    return true;
}

void FigureScene::add_palette(const Figure& figure, const std::vector<BonePlace>& places, const Mat4& model) {
    const std::vector<Vector3> rest = rest_places(*figure.skeleton, figure.bone_offsets);
    for (std::size_t bone = 0; bone < places.size(); ++bone) {
        // The skin matrix works within the figure's space, and the model then takes the result
        // into the world.
        append_rows(bone_rows_, model * skin_matrix(places[bone], rest[bone]));
    }
}

void FigureScene::push(const FigureAndLook& look, const FigureVariation& variation, float alpha, float glow,
                       float first_bone, MeshLevel level) {
    const FigureLook& authored = look.figure->looks[static_cast<std::size_t>(look.look)];
    FigureInstance instance{};
    instance.info[0] = first_bone;
    // The mask travels as a float, which is exact for any set of the first 24 groups.
    instance.info[1] = static_cast<float>(variation.left_out);
    instance.info[2] = alpha;
    instance.info[3] = glow;
    for (int paint = 0; paint < most_paints; ++paint) {
        const Color c = variation.paints[static_cast<std::size_t>(paint)];
        instance.paints[paint][0] = c.r;
        instance.paints[paint][1] = c.g;
        instance.paints[paint][2] = c.b;
        instance.paints[paint][3] = 1.0f;
    }
    // The colour's alpha is the strength of the glow, multiplied in here: red 0.8 at alpha 0.5
    // becomes 0.4. The beat goes separately in info[3].
    instance.glow[0] = authored.glow.color.r * authored.glow.color.a;
    instance.glow[1] = authored.glow.color.g * authored.glow.color.a;
    instance.glow[2] = authored.glow.color.b * authored.glow.color.a;
    auto& lists = (alpha < 1.0f ? see_through_ : opaque_)[static_cast<std::size_t>(level)];
    lists[static_cast<std::size_t>(look.index)].push_back(instance);
}

float farness(const FigureGlow& glow, Vector3 at, Vector3 near_point) {
    // The floor keeps equal near and far distances from dividing by zero. With near 2 and far 10,
    // a distance of 4 gives 0.25.
    const float span = std::max(glow.far - glow.near, 1e-3f);
    return std::clamp((Vector3::distance(at, near_point) - glow.near) / span, 0.0f, 1.0f);
}

float swell_factor(const FigureSwell& swell, float far, float beat) {
    // Growth is full when near and gone when far; the throb comes on top. Grow 0.2, throb 0.1,
    // farness 0.25 and beat 0.5 make 1.2.
    return 1.0f + swell.grow * (1.0f - far) + swell.throb * beat;
}

void grow_about(float* rows, Vector3 rest, float factor) {
    const float keep[3]{rest.x * (1.0f - factor), rest.y * (1.0f - factor), rest.z * (1.0f - factor)};
    for (int row = 0; row < 3; ++row) {
        float* r = rows + row * 4;
        // Needs the columns before they are scaled, so it comes first. For a plain row with rest x
        // 2 and factor 1.5 the shift is -1: the point at 2 stays at 2, and the one at 3 moves to
        // 3.5.
        r[3] += r[0] * keep[0] + r[1] * keep[1] + r[2] * keep[2];
        for (int column = 0; column < 3; ++column) r[column] *= factor;
    }
}

// A steady glow, or a beat whose period shortens from the slow one far off
// to the fast one close by.
float FigureScene::glow_strength(const FigureGlow& glow, Memory& memory, float far) const {
    if (glow.color.a <= 0.0f) return 0.0f;
    if (glow.slow_period <= 0.0f) return 1.0f;
    // With a slow period of 2, a fast one of 0.4 and farness 0.25, a beat lasts 0.8 seconds. The
    // floor rules out a division by zero.
    const float period = std::max(glow.fast_period + (glow.slow_period - glow.fast_period) * far, 0.05f);
    // The phase is added up frame by frame, so a changing period alters the pace without making
    // the beat jump.
    memory.beat = std::fmod(memory.beat + frame_seconds_ / period, 1.0f);
    return 0.5f + 0.5f * std::sin(2.0f * pi * memory.beat);
}

// Drawn in the pose of the nearest figure above it; alone, at rest where it is.
void FigureScene::add_carried(const Renderer& renderer, const FigureAndLook& look, float alpha) {
    const Figure& figure = *look.figure;
    const Carrier* carrier = nullptr;
    for (const Transform* at = renderer.transform().parent(); at != nullptr && carrier == nullptr; at = at->parent()) {
        const auto found = carriers_.find(at);
        if (found != carriers_.end()) carrier = &found->second;
    }
    Memory& memory = memory_for(renderer, look.index);
    const auto first_bone = static_cast<float>(bone_rows_.size() / 12);
    MeshLevel level = level_at(renderer.transform().position());
    if (carrier != nullptr) {
        // Takes the carrier's level, so that the two change mesh together even when their own
        // distances differ.
        level = carrier->level;
        // A copy, so the spin below does not reach the carrier or other things it carries. The
        // bones are matched by number, so both figures must be built on the same skeleton order.
        places_ = carrier->places;
        if (figure.spin.bone >= 0 && carrier->animator != nullptr &&
            carrier->animator->get_float(figure.spin.parameter) > 0.0f) {
            // Two turns a second over a 0.1 second frame add 72 degrees. When the parameter falls
            // to zero the angle is kept, so the bone stops where it is.
            memory.spin = std::fmod(memory.spin + 360.0f * figure.spin.turns_per_second * frame_seconds_, 360.0f);
        }
        if (figure.spin.bone >= 0 && figure.spin.bone < static_cast<int>(places_.size())) {
            BonePlace& spun = places_[static_cast<std::size_t>(figure.spin.bone)];
            // Multiplied on the right, so it turns about the bone's own z axis as posed. The
            // places are already worked out, so other bones do not turn with it.
            spun.rotation = spun.rotation * Quaternion::euler(0.0f, 0.0f, memory.spin);
        }
        add_palette(figure, places_, carrier->model);
    } else {
        place_bones(*figure.skeleton, figure.bone_offsets, Pose{}, places_);
        const Transform& at = renderer.transform();
        add_palette(figure, places_, placement(at.position(), at.rotation(), at.lossy_scale()));
    }
    drawn_[&renderer.transform()] = &figure;
    // The seed is 0 for each carried figure, so they all look alike within one look; the height
    // drawn with it is not used.
    push(look, vary(figure, figure.looks[static_cast<std::size_t>(look.look)], 0), alpha, 0.0f, first_bone, level);
}

// Adds to whatever the scene already holds, opaque and with the fine mesh, without touching the
// memories. Its bones reach the GPU through draw_posed().
void FigureScene::add_posed(const FigureAndLook& look, const Pose& pose, const Mat4& model) {
    const auto first_bone = static_cast<float>(bone_rows_.size() / 12);
    place_bones(*look.figure->skeleton, look.figure->bone_offsets, pose, places_);
    add_palette(*look.figure, places_, model);
    push(look, vary(*look.figure, look.figure->looks[static_cast<std::size_t>(look.look)], 0), 1.0f, 0.0f, first_bone,
         MeshLevel::fine);
}

// A stand-in under a figure: a child it covers, or a part of its ragdoll.
bool FigureScene::covered(const Renderer& renderer) const {
    // Only the direct parent is looked at, so a renderer deeper below a figure is not counted as
    // covered.
    const Transform* parent = renderer.transform().parent();
    if (parent == nullptr || drawn_.empty()) return false;
    const auto found = drawn_.find(parent);
    if (found == drawn_.end()) return false;
    const std::string& name = renderer.game_object().name();
    const Figure& figure = *found->second;
    if (std::find(figure.covers.begin(), figure.covers.end(), name) != figure.covers.end()) return true;
    return std::any_of(figure.ragdoll.begin(), figure.ragdoll.end(),
                       [&name](const auto& part) { return part.first == name; });
}

void FigureScene::forget_old() {
    // Something last seen in frame 100 is dropped in frame 701. If it shows up later, its seed is
    // worked out from its serial again.
    std::erase_if(memory_, [this](const auto& entry) { return entry.second.seen_frame < frame_ - forget_after_frames; });
}

}  // namespace zw::render
