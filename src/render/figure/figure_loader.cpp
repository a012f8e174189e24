/*
 * Turns the text of a skeleton or figure file into a checked, shared, constant object, or into a
 * null pointer with the problem found. A figure is built up in one FigureReader: its constructor
 * copies the skeleton's bone offsets, the sections are read in a fixed order into the same Figure,
 * and the result is moved out at the end. Names of bones, paints and groups become indices on the
 * way, so what they refer to must have been read before. Reading stops at the first failure, whose
 * message waits in the JsonFields that the helpers share.
 */
#include "render/figure/figure_loader.h"

#include <algorithm>

#include "render/figure/figure_fields.h"

namespace zw::render {
namespace {

using Json = nlohmann::json;

constexpr Range size_range = above_to(0.0, 10.0);
constexpr Range share_range = from_to(0.0, 1.0);
constexpr Range taper_range = above_to(0.0, 10.0);
constexpr Range noise_range = from_to(0.0, 0.2);
constexpr Range variation_range = from_to(0.0, 0.3);
constexpr Range period_range = from_to(0.0, 60.0);
constexpr Range distance_range = from_to(0.0, 1000.0);
constexpr Range spin_range = from_to(-100.0, 100.0);
constexpr Range grow_range = from_to(0.0, 1.0);
constexpr Range throb_range = from_to(0.0, 0.5);

bool read_shape(JsonFields& fields, const Json& item, const std::string& at, PartShape& out) {
    std::string shape = "box";
    if (!fields.read(item, at, "shape", shape, Need::Required)) return false;
    if (shape == "box") {
        out = PartShape::RoundedBox;
    } else if (shape == "capsule") {
        out = PartShape::Capsule;
    } else if (shape == "sphere") {
        out = PartShape::Sphere;
    } else {
        // The message uses the file's words, which differ from the enum's: RoundedBox is written
        // "box".
        return fields.fail(pointer_to(at, "shape"), "expected \"box\", \"capsule\" or \"sphere\", found '" + shape + "'");
    }
    return true;
}

// The first match wins, and -1 means none. Items are compared with the name directly, so it serves
// the list of paint names but not PartGroup, whose name is a member.
template <class T>
int index_named(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Good for one file: the sections append to figure_, and a successful read moves it away. A second
// figure needs a new reader.
class FigureReader {
public:
    // The skeleton must not be null, as it is dereferenced at once. The reference is bound before
    // the pointer is moved into figure_, which then keeps the skeleton alive while the reader
    // works.
    FigureReader(const std::string& file, std::shared_ptr<const Skeleton> skeleton)
        : fields_(file), skeleton_(*skeleton) {
        figure_.source = file;
        figure_.skeleton = std::move(skeleton);
        // One offset per bone, in the skeleton's order, so that a bone index fits both lists and a
        // figure that names no bones has the skeleton's proportions.
        for (const Bone& bone : skeleton_.bones) figure_.bone_offsets.push_back(bone.offset);
    }

    FigureLoad read(std::string_view text) {
        const std::optional<Json> root = fields_.parse(text);
        // Bad JSON and bad content end the same way, with the message left in fields_ and the
        // half-built figure dropped.
        if (!root || !read_root(*root)) return {nullptr, fields_.error()};
        return {std::make_shared<const Figure>(std::move(figure_)), {}};
    }

private:
    bool read_root(const Json& root) {
        // The keys read below are also listed here; a new key has to be added in both places.
        if (!fields_.check_object(root, "", {"name", "bones", "paints", "groups", "parts", "looks", "variation",
                                             "carried", "spin", "ragdoll", "covers"})) {
            return false;
        }
        // The order matters: paints and groups come before parts and looks, which search them by
        // name. Were parts read first, a part with paint "skin" would find an empty list and be
        // refused. The && chain stops at the first section that fails.
        return fields_.read(root, "", "name", figure_.name, Need::Required) && read_bones(root) &&
               read_names(root) && read_groups(root) && read_parts(root) && read_looks(root) &&
               read_variation(root) && fields_.read(root, "", "carried", figure_.carried, Need::Optional) &&
               read_spin(root) && read_ragdoll(root) && read_covers(root);
    }

    bool read_covers(const Json& root) {
        const Json* covers = nullptr;
        if (!fields_.read_array(root, "", "covers", covers, Need::Optional)) return false;
        // The pointer stays null when the optional list is absent, so the loop tests it before
        // asking for a size.
        for (std::size_t i = 0; covers != nullptr && i < covers->size(); ++i) {
            const Json& name = (*covers)[i];
            if (!name.is_string()) return fields_.fail(pointer_to("/covers", i), "expected a name, found " + describe(name));
            figure_.covers.push_back(name.get<std::string>());
        }
        return true;
    }

    // The figure's own proportions: a bone's offset from its parent.
    bool read_bones(const Json& root) {
        const Json* bones = fields_.member(root, "", "bones", Need::Optional);
        if (bones == nullptr) return true;
        if (!bones->is_object()) return fields_.fail("/bones", "expected an object, found " + describe(*bones));
        for (const auto& item : bones->items()) {
            const std::string at = pointer_to("/bones", item.key());
            const int bone = skeleton_.find(item.key());
            if (bone < 0) return fields_.fail(at, "no bone is named '" + item.key() + "'");
            // Written straight over the skeleton's offset at the same index. It replaces that
            // offset and is not added to it: a bone at [0, 0.5, 0] given [0, 0.6, 0] ends at 0.6.
            // Bones not named keep theirs.
            if (!read_vector(fields_, item.value(), at, figure_.bone_offsets[static_cast<std::size_t>(bone)],
                             place_range)) {
                return false;
            }
        }
        return true;
    }

    bool read_names(const Json& root) {
        const Json* paints = nullptr;
        if (!fields_.read_array(root, "", "paints", paints, Need::Optional)) return false;
        if (paints == nullptr) return true;
        if (paints->size() > static_cast<std::size_t>(most_paints)) {
            return fields_.fail("/paints", "at most " + std::to_string(most_paints) + " paints");
        }
        for (std::size_t i = 0; i < paints->size(); ++i) {
            const Json& name = (*paints)[i];
            if (!name.is_string()) return fields_.fail(pointer_to("/paints", i), "expected a name, found " + describe(name));
            // The position in this list is the paint's index, which parts store and by which each
            // look's choices are arranged.
            figure_.paints.push_back(name.get<std::string>());
        }
        return true;
    }

    bool read_groups(const Json& root) {
        const Json* groups = nullptr;
        if (!fields_.read_array(root, "", "groups", groups, Need::Optional)) return false;
        if (groups == nullptr) return true;
        // This limit also bounds the shift in read_left_out: with 16 groups the highest index is
        // 15, well within the 32 bits of left_out.
        if (groups->size() > static_cast<std::size_t>(most_groups)) {
            return fields_.fail("/groups", "at most " + std::to_string(most_groups) + " groups");
        }
        for (std::size_t i = 0; i < groups->size(); ++i) {
            const std::string at = pointer_to("/groups", i);
            const Json& item = (*groups)[i];
            PartGroup group;
            // Both keys are required, so a group cannot quietly fall back on the default chance of
            // 0.
            if (!fields_.check_object(item, at, {"name", "chance"}) ||
                !fields_.read(item, at, "name", group.name, Need::Required) ||
                !fields_.read(item, at, "chance", group.chance, Need::Required, share_range)) {
                return false;
            }
            figure_.groups.push_back(std::move(group));
        }
        return true;
    }

    bool read_parts(const Json& root) {
        const Json* parts = nullptr;
        if (!fields_.read_array(root, "", "parts", parts, Need::Required)) return false;
        if (parts->empty()) return fields_.fail("/parts", "a figure needs at least one part");
        for (std::size_t i = 0; i < parts->size(); ++i) {
            // A fresh part each time, so that optional values left out of one part start from
            // FigurePart's defaults and not from the part before.
            FigurePart part;
            if (!read_part((*parts)[i], pointer_to("/parts", i), part)) return false;
            figure_.parts.push_back(part);
        }
        return true;
    }

    bool read_part(const Json& item, const std::string& at, FigurePart& part) {
        if (!fields_.check_object(item, at, {"shape", "bone", "bend", "at", "size", "turn", "rounding", "taper",
                                             "color", "paint", "noise", "glow", "group"})) {
            return false;
        }
        // Tested ahead of the chain to give a clearer message than a plain missing key would. A
        // part lacking both shape and bone is therefore reported for its bone.
        if (!item.contains("bone")) return fields_.fail(at, "a part must be bound to a bone (\"bone\")");
        // Read in turn until one fails. Without "bend" the part keeps bend_bone at -1, and without
        // "at" or "turn" it keeps the vectors it was made with. Paint and group are searched among
        // the names this figure has already declared.
        return read_shape(fields_, item, at, part.shape) &&
               read_bone(fields_, item, at, "bone", skeleton_, part.bone, Need::Required) &&
               read_bone(fields_, item, at, "bend", skeleton_, part.bend_bone, Need::Optional) &&
               read_vector(fields_, item, at, "at", part.at, place_range, Need::Optional) &&
               read_vector(fields_, item, at, "size", part.size, size_range, Need::Required) &&
               read_vector(fields_, item, at, "turn", part.turn, degrees_range, Need::Optional) &&
               fields_.read(item, at, "rounding", part.rounding, Need::Optional, share_range) &&
               fields_.read(item, at, "taper", part.taper, Need::Optional, taper_range) &&
               read_part_color(item, at, part) && fields_.read(item, at, "noise", part.noise, Need::Optional, noise_range) &&
               fields_.read(item, at, "glow", part.glow, Need::Optional, share_range) &&
               read_named(item, at, "paint", figure_.paints, part.paint) && read_group(item, at, part.group);
    }

    bool read_part_color(const Json& item, const std::string& at, FigurePart& part) {
        const Json* color = fields_.member(item, at, "color", Need::Optional);
        // Without a colour the part keeps the white it starts with; a colour that is present but
        // malformed fails the part.
        return color == nullptr || read_color(fields_, *color, pointer_to(at, "color"), part.color);
    }

    bool read_named(const Json& item, const std::string& at, std::string_view key, const std::vector<std::string>& names,
                    int& out) {
        std::string name;
        if (!fields_.read(item, at, key, name, Need::Optional)) return false;
        // An absent key leaves the name empty, and so an empty string in the file counts as absent
        // too: `out` keeps the caller's value, -1 for a part's paint.
        if (name.empty()) return true;
        out = index_named(names, name);
        // The key doubles as the word in the message, as in "no paint is named 'skin'".
        if (out < 0) return fields_.fail(pointer_to(at, key), "no " + std::string(key) + " is named '" + name + "'");
        return true;
    }

    bool read_group(const Json& item, const std::string& at, int& out) {
        std::string name;
        if (!fields_.read(item, at, "group", name, Need::Optional)) return false;
        if (name.empty()) return true;
        for (std::size_t i = 0; i < figure_.groups.size(); ++i) {
            // The loop runs on after a match, so of two groups with one name the later is taken.
            // read_left_out searches the same way, which keeps a part and a look in agreement
            // about the name.
            if (figure_.groups[i].name == name) out = static_cast<int>(i);
        }
        // This relies on `out` coming in as -1, as FigurePart sets it; nothing here resets it
        // before the search.
        if (out < 0) return fields_.fail(pointer_to(at, "group"), "no group is named '" + name + "'");
        return true;
    }

    bool read_looks(const Json& root) {
        const Json* looks = nullptr;
        if (!fields_.read_array(root, "", "looks", looks, Need::Required)) return false;
        if (looks->empty()) return fields_.fail("/looks", "a figure needs at least one look");
        for (std::size_t i = 0; i < looks->size(); ++i) {
            FigureLook look;
            if (!read_look((*looks)[i], pointer_to("/looks", i), look)) return false;
            figure_.looks.push_back(std::move(look));
        }
        return true;
    }

    bool read_look(const Json& item, const std::string& at, FigureLook& look) {
        if (!fields_.check_object(item, at, {"mesh", "paints", "glow", "swell", "leaves_out"}) ||
            !fields_.read(item, at, "mesh", look.mesh, Need::Required)) {
            return false;
        }
        // One entry per declared paint, each with a single grey choice, made before the look's own
        // paints are read because read_look_paints writes by paint index. With paints "skin" and
        // "cloth" and a look that gives only "skin", entry 1 stays grey and no list is empty.
        look.paints.assign(figure_.paints.size(), std::vector<Color>{Color{0.5f, 0.5f, 0.5f, 1.0f}});
        const Json* paints = fields_.member(item, at, "paints", Need::Optional);
        if (paints != nullptr && !read_look_paints(*paints, pointer_to(at, "paints"), look)) return false;
        const Json* glow = fields_.member(item, at, "glow", Need::Optional);
        // With no glow in the file the look keeps FigureGlow's defaults, whose colour is zero
        // throughout. The swell below is optional in the same way and stays without bones.
        if (glow != nullptr && !read_glow(*glow, pointer_to(at, "glow"), look.glow)) return false;
        const Json* swell = fields_.member(item, at, "swell", Need::Optional);
        if (swell != nullptr && !read_swell(*swell, pointer_to(at, "swell"), look.swell)) return false;
        return read_left_out(item, at, look);
    }

    bool read_left_out(const Json& item, const std::string& at, FigureLook& look) {
        const Json* names = nullptr;
        if (!fields_.read_array(item, at, "leaves_out", names, Need::Optional)) return false;
        for (std::size_t i = 0; names != nullptr && i < names->size(); ++i) {
            const std::string here = pointer_to(pointer_to(at, "leaves_out"), i);
            const Json& name = (*names)[i];
            if (!name.is_string()) return fields_.fail(here, "expected a group's name, found " + describe(name));
            int group = -1;
            for (std::size_t g = 0; g < figure_.groups.size(); ++g) {
                if (figure_.groups[g].name == name.get<std::string>()) group = static_cast<int>(g);
            }
            if (group < 0) return fields_.fail(here, "no group is named '" + name.get<std::string>() + "'");
            // Groups 0 and 3 give 1 | 8 = 9. Naming a group twice changes nothing, since its bit
            // is already set.
            look.left_out |= 1u << group;
        }
        return true;
    }

    // Every paint the figure declares, each a list of choices.
    bool read_look_paints(const Json& paints, const std::string& at, FigureLook& look) {
        if (!paints.is_object()) return fields_.fail(at, "expected an object, found " + describe(paints));
        for (const auto& item : paints.items()) {
            const std::string here = pointer_to(at, item.key());
            const int paint = index_named(figure_.paints, item.key());
            if (paint < 0) return fields_.fail(here, "no paint is named '" + item.key() + "'");
            const Json& choices = item.value();
            // An empty list is refused, which keeps the rule that each paint of a look has at
            // least one choice to pick from.
            if (!choices.is_array() || choices.empty()) {
                return fields_.fail(here, "expected a list of colours, found " + describe(choices));
            }
            std::vector<Color>& out = look.paints[static_cast<std::size_t>(paint)];
            // Drops the grey stand-by from read_look, which would otherwise remain as one more
            // choice beside the listed colours.
            out.clear();
            for (std::size_t i = 0; i < choices.size(); ++i) {
                Color color;
                if (!read_color(fields_, choices[i], pointer_to(here, i), color)) return false;
                out.push_back(color);
            }
        }
        return true;
    }

    bool read_glow(const Json& item, const std::string& at, FigureGlow& glow) {
        if (!fields_.check_object(item, at, {"color", "slow_period", "fast_period", "near", "far"})) return false;
        // A glow may leave out its periods and distances but not its colour. A null here means the
        // required key was missing, and the && below turns that into a failure.
        const Json* color = fields_.member(item, at, "color", Need::Required);
        return color != nullptr && read_color(fields_, *color, pointer_to(at, "color"), glow.color) &&
               fields_.read(item, at, "slow_period", glow.slow_period, Need::Optional, period_range) &&
               fields_.read(item, at, "fast_period", glow.fast_period, Need::Optional, period_range) &&
               fields_.read(item, at, "near", glow.near, Need::Optional, distance_range) &&
               fields_.read(item, at, "far", glow.far, Need::Optional, distance_range);
    }

    bool read_swell(const Json& item, const std::string& at, FigureSwell& swell) {
        const Json* bones = nullptr;
        // The required read of "bones" must succeed before the loop below, which uses the pointer
        // without a test.
        if (!fields_.check_object(item, at, {"bones", "grow", "throb"}) ||
            !fields_.read_array(item, at, "bones", bones, Need::Required) ||
            !fields_.read(item, at, "grow", swell.grow, Need::Optional, grow_range) ||
            !fields_.read(item, at, "throb", swell.throb, Need::Optional, throb_range)) {
            return false;
        }
        for (std::size_t i = 0; i < bones->size(); ++i) {
            // Found into a local first, so that a name the skeleton lacks is never added to the
            // list as a negative index.
            int bone = -1;
            if (!read_bone(fields_, (*bones)[i], pointer_to(pointer_to(at, "bones"), i), skeleton_, bone)) return false;
            swell.bones.push_back(bone);
        }
        return true;
    }

    bool read_variation(const Json& root) {
        const Json* item = fields_.member(root, "", "variation", Need::Optional);
        // Without this section both variations stay 0. Within it, either may be given alone.
        if (item == nullptr) return true;
        return fields_.check_object(*item, "/variation", {"height", "shade"}) &&
               fields_.read(*item, "/variation", "height", figure_.height_variation, Need::Optional, variation_range) &&
               fields_.read(*item, "/variation", "shade", figure_.shade_variation, Need::Optional, variation_range);
    }

    bool read_spin(const Json& root) {
        const Json* item = fields_.member(root, "", "spin", Need::Optional);
        if (item == nullptr) return true;
        SpinningBone& spin = figure_.spin;
        // The section may be absent, which leaves spin.bone at -1, but once present it needs all
        // three keys.
        return fields_.check_object(*item, "/spin", {"bone", "parameter", "turns_per_second"}) &&
               read_bone(fields_, *item, "/spin", "bone", skeleton_, spin.bone, Need::Required) &&
               fields_.read(*item, "/spin", "parameter", spin.parameter, Need::Required) &&
               fields_.read(*item, "/spin", "turns_per_second", spin.turns_per_second, Need::Required, spin_range);
    }

    bool read_ragdoll(const Json& root) {
        const Json* item = fields_.member(root, "", "ragdoll", Need::Optional);
        if (item == nullptr) return true;
        if (!item->is_object()) return fields_.fail("/ragdoll", "expected an object, found " + describe(*item));
        // The key is the ragdoll object's name and the value its bone. nlohmann::json keeps an
        // object's keys sorted by default, so the pairs come in the order of their names and not
        // as written in the file.
        for (const auto& entry : item->items()) {
            int bone = -1;
            if (!read_bone(fields_, entry.value(), pointer_to("/ragdoll", entry.key()), skeleton_, bone)) return false;
            figure_.ragdoll.emplace_back(entry.key(), bone);
        }
        return true;
    }

    JsonFields fields_;
    // Only a reference: the owning pointer is in figure_ until read() moves the figure out, so
    // nothing should use this after a successful read.
    const Skeleton& skeleton_;
    Figure figure_;
};

// Adds one bone to the skeleton being built, and only after its checks have passed, so the bones
// already there serve as the list of names a new one is tested against.
bool read_skeleton_bone(JsonFields& fields, const Json& item, const std::string& at, Skeleton& skeleton) {
    Bone bone;
    std::string parent;
    if (!fields.check_object(item, at, {"name", "parent", "at"}) || !fields.read(item, at, "name", bone.name, Need::Required) ||
        !fields.read(item, at, "parent", parent, Need::Optional) ||
        !read_vector(fields, item, at, "at", bone.offset, place_range, Need::Required)) {
        return false;
    }
    if (skeleton.find(bone.name) >= 0) return fields.fail(pointer_to(at, "name"), "a second bone named '" + bone.name + "'");
    if (!parent.empty()) {
        // Only earlier bones can be found, so a parent's index is smaller than its child's, and
        // one pass from the front meets parents first. This also rules out loops: a bone naming
        // itself or a later bone fails here, as does a first bone that names any parent.
        bone.parent = skeleton.find(parent);
        if (bone.parent < 0) {
            return fields.fail(pointer_to(at, "parent"), "no bone named '" + parent + "' comes before it");
        }
    } else if (!skeleton.bones.empty()) {
        return fields.fail(at, "only the first bone, the root, has no parent");
    }
    skeleton.bones.push_back(std::move(bone));
    return true;
}

}  // namespace

// Searches in file order and takes the first look with this mesh. The index is into `looks` of
// this figure alone.
int Figure::look_index(const std::string& mesh) const {
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (looks[i].mesh == mesh) return static_cast<int>(i);
    }
    return -1;
}

SkeletonLoad read_skeleton(const std::string& file, std::string_view text) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return {nullptr, fields.error()};
    const Json* bones = nullptr;
    if (!fields.check_object(*root, "", {"bones"}) || !fields.read_array(*root, "", "bones", bones, Need::Required)) {
        return {nullptr, fields.error()};
    }
    if (bones->empty() || bones->size() > static_cast<std::size_t>(most_bones)) {
        // The result of fail is not needed here; the call is made to store the message that
        // error() returns next.
        fields.fail("/bones", "from 1 to " + std::to_string(most_bones) + " bones");
        return {nullptr, fields.error()};
    }
    auto skeleton = std::make_shared<Skeleton>();
    for (std::size_t i = 0; i < bones->size(); ++i) {
        // File order becomes index order, which the parent search in read_skeleton_bone depends
        // on.
        if (!read_skeleton_bone(fields, (*bones)[i], pointer_to("/bones", i), *skeleton)) return {nullptr, fields.error()};
    }
    return {std::move(skeleton), {}};
}

FigureLoad read_figure(const std::string& file, std::string_view text, std::shared_ptr<const Skeleton> skeleton) {
    // A reader made for this call alone. The skeleton must be the one later used with the figure,
    // as the indices stored in it are positions in that skeleton's bones.
    return FigureReader(file, std::move(skeleton)).read(text);
}

}  // namespace zw::render
