/*
 * Turns the text of effects.json into an EffectLooks, or into one problem that says where reading
 * stopped. read_effect_looks takes the required "looks" first and the optional "trails" after
 * them, and a failure in either drops the whole load. The readers share one JsonFields and return
 * false at the first bad field, with the error left in it. Defaults are set before an optional
 * field is read, so a field left out keeps them. Looks are keyed by effect and trails by what they
 * follow, and a second one under the same key is an error, not a replacement.
 */
#include "render/effect_looks.h"

#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"
#include "render/look_color.h"

namespace zw::render {
namespace {

using Json = nlohmann::json;

constexpr const char* looks_file = "effects.json";
constexpr Range size_range = above_to(0.0, 20.0);
constexpr Range growth_range = above_to(0.0, 20.0);
constexpr Range streak_range = from_to(0.0, 1.0);
constexpr Range lift_range = from_to(0.0, 3.0);
constexpr Range strength_range = from_to(0.0, 20.0);
constexpr Range reach_range = above_to(0.0, 30.0);
constexpr Range mark_size_range = above_to(0.0, 10.0);
constexpr Range mark_seconds_range = above_to(0.0, 600.0);
constexpr Range shake_range = from_to(0.0, 1.0);
constexpr Range trail_seconds_range = above_to(0.0, 3.0);
constexpr Range trail_width_range = above_to(0.0, 2.0);

// Opacity becomes 1 whatever c had; only the three channels are scaled.
Color times(Color c, float by) { return Color{c.r * by, c.g * by, c.b * by, 1.0f}; }

// Shared by looks and trails. Without the field the answer is Covering, and an unknown word fails
// the load.
bool read_blend(JsonFields& fields, const Json& item, const std::string& at, EffectBlend& out) {
    std::string blend = "covering";
    if (!fields.read(item, at, "blend", blend, Need::Optional)) return false;
    if (blend == "covering") {
        out = EffectBlend::Covering;
    } else if (blend == "adding") {
        out = EffectBlend::Adding;
    } else {
        return fields.fail(pointer_to(at, "blend"), "is \"covering\" or \"adding\", not \"" + blend + "\"");
    }
    return true;
}

bool read_light(JsonFields& fields, const Json& item, const std::string& at, std::optional<EffectLight>& out) {
    const Json* light = fields.member(item, at, "light", Need::Optional);
    // Having no light is a success, not a failure: out stays empty, which later tells the watch
    // that the effect lights nothing.
    if (light == nullptr) return true;
    const std::string place = pointer_to(at, "light");
    EffectLight read;
    float strength = 1.0f;
    if (!fields.check_object(*light, place, {"color", "strength", "reach"}) ||
        !read_look_color(fields, *light, place, "color", read.color, Need::Required) ||
        !fields.read(*light, place, "strength", strength, Need::Required, strength_range) ||
        !fields.read(*light, place, "reach", read.reach, Need::Required, reach_range)) {
        return false;
    }
    // Strength is folded into the colour here, so EffectLight needs no field for it and channels
    // may pass 1: a red of 0.5 at strength 4 is stored as 2.
    read.color = times(read.color, strength);
    // Set only after the whole object has been read, so out never holds a light with some of its
    // fields missing.
    out = read;
    return true;
}

// Works as read_light does, but the colour may carry an opacity, and nothing is multiplied into
// it. Without "glows" the mark is lit by the world.
bool read_mark(JsonFields& fields, const Json& item, const std::string& at, std::optional<EffectMark>& out) {
    const Json* mark = fields.member(item, at, "mark", Need::Optional);
    if (mark == nullptr) return true;
    const std::string place = pointer_to(at, "mark");
    EffectMark read;
    if (!fields.check_object(*mark, place, {"color", "size", "seconds", "glows"}) ||
        !read_look_color(fields, *mark, place, "color", read.color, Need::Required, Opacity::Allowed) ||
        !fields.read(*mark, place, "size", read.size, Need::Required, mark_size_range) ||
        !fields.read(*mark, place, "seconds", read.seconds, Need::Required, mark_seconds_range) ||
        !fields.read(*mark, place, "glows", read.glows, Need::Optional)) {
        return false;
    }
    out = read;
    return true;
}

// Fills both the key and the look; the caller joins them with EffectLooks::add. On false, either
// may be partly filled and must be dropped.
bool read_look(JsonFields& fields, const Json& item, const std::string& at, std::string& effect, EffectLook& look) {
    if (!fields.check_object(item, at, {"effect", "start", "end", "size", "growth", "blend", "streak", "lift", "light", "mark",
                                        "shake", "host_glow", "host_material", "struck_flash", "tracer_from",
                                        "tracer_to"}) ||
        !fields.read(item, at, "effect", effect, Need::Required)) {
        return false;
    }
    if (effect.empty()) return fields.fail(pointer_to(at, "effect"), "must not be empty");
    if (!read_look_color(fields, item, at, "start", look.start, Need::Required, Opacity::Allowed)) return false;
    // Has to stand between the two colour reads: it needs start, and a written "end" must
    // overwrite it. Without one, a start of (1, 0.6, 0.2, 0.8) ends as (1, 0.6, 0.2, 0), so the
    // particle fades out without changing its colour.
    look.end = Color{look.start.r, look.start.g, look.start.b, 0.0f};
    // Each read runs only if those before it succeeded, so the error is that of the first bad
    // field in this order.
    return read_look_color(fields, item, at, "end", look.end, Need::Optional, Opacity::Allowed) &&
           fields.read(item, at, "size", look.size, Need::Optional, size_range) &&
           fields.read(item, at, "growth", look.growth, Need::Optional, growth_range) &&
           read_blend(fields, item, at, look.blend) &&
           fields.read(item, at, "streak", look.streak, Need::Optional, streak_range) &&
           fields.read(item, at, "lift", look.lift, Need::Optional, lift_range) &&
           read_light(fields, item, at, look.light) && read_mark(fields, item, at, look.mark) &&
           fields.read(item, at, "shake", look.shake, Need::Optional, shake_range) &&
           read_look_color(fields, item, at, "host_glow", look.host_glow, Need::Optional) &&
           fields.read(item, at, "host_material", look.host_material, Need::Optional) &&
           read_look_color(fields, item, at, "struck_flash", look.struck_flash, Need::Optional) &&
           fields.read(item, at, "tracer_from", look.tracer_from, Need::Optional) &&
           fields.read(item, at, "tracer_to", look.tracer_to, Need::Optional);
}

// Seconds and width must be written even though TrailLook has defaults for them; only the end
// colour and the blend may be left out.
bool read_trail(JsonFields& fields, const Json& item, const std::string& at, TrailLook& trail) {
    if (!fields.check_object(item, at, {"worn", "start", "end", "seconds", "width", "blend"}) ||
        !fields.read(item, at, "worn", trail.worn, Need::Required)) {
        return false;
    }
    if (trail.worn.empty()) return fields.fail(pointer_to(at, "worn"), "must not be empty");
    if (!read_look_color(fields, item, at, "start", trail.start, Need::Required, Opacity::Allowed)) return false;
    // The same default as a look's end: the start colour at opacity 0, set before the optional
    // read that may replace it.
    trail.end = Color{trail.start.r, trail.start.g, trail.start.b, 0.0f};
    return read_look_color(fields, item, at, "end", trail.end, Need::Optional, Opacity::Allowed) &&
           fields.read(item, at, "seconds", trail.seconds, Need::Required, trail_seconds_range) &&
           fields.read(item, at, "width", trail.width, Need::Required, trail_width_range) &&
           read_blend(fields, item, at, trail.blend);
}

bool read_trails(JsonFields& fields, const Json& root, EffectLooks& looks) {
    const Json* list = nullptr;
    if (!fields.read_array(root, "", "trails", list, Need::Optional)) return false;
    // read_array succeeded without giving a list, so the file has no "trails", which is allowed.
    if (list == nullptr) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = pointer_to("/trails", i);
        TrailLook trail;
        if (!read_trail(fields, (*list)[i], at, trail)) return false;
        // Two trails for one name would leave trail_of able to find only the first, so the second
        // is reported at its own place in the list.
        if (!looks.add_trail(trail)) {
            return fields.fail(pointer_to(at, "worn"), "a second trail follows \"" + trail.worn + "\"");
        }
    }
    return true;
}

}  // namespace

// Searches in file order. The pointer is into trails_, so a later add_trail may leave it dangling;
// EffectWatch keeps such pointers in its trails, so add them all before watching starts.
const TrailLook* EffectLooks::trail_of(const std::string& material) const {
    for (const TrailLook& trail : trails_) {
        if (trail.worn == material) return &trail;
    }
    return nullptr;
}

bool EffectLooks::add_trail(const TrailLook& trail) {
    if (trail_of(trail.worn) != nullptr) return false;
    trails_.push_back(trail);
    return true;
}

const EffectLook* EffectLooks::find(std::string_view effect) const {
    // The map is keyed by std::string and has no lookup by string_view, so each call builds a
    // string.
    const auto found = looks_.find(std::string(effect));
    return found != looks_.end() ? &found->second : nullptr;
}

EffectLooksLoad read_effect_looks(const std::string& text, const std::string& file) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    const Json* list = nullptr;
    if (!root || !fields.check_object(*root, "", {"looks", "trails"}) ||
        !fields.read_array(*root, "", "looks", list, Need::Required)) {
        return {std::nullopt, fields.error()};
    }
    EffectLooks looks;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = pointer_to("/looks", i);
        std::string effect;
        EffectLook look;
        if (!read_look(fields, (*list)[i], at, effect, look)) return {std::nullopt, fields.error()};
        // add leaves the first look in place and returns false. The failure is recorded through
        // fields so that it is worded and placed like the others.
        if (!looks.add(effect, look)) {
            fields.fail(pointer_to(at, "effect"), "a second look is given to \"" + effect + "\"");
            return {std::nullopt, fields.error()};
        }
    }
    if (!read_trails(fields, *root, looks)) return {std::nullopt, fields.error()};
    return {std::move(looks), ""};
}

EffectLooksLoad load_effect_looks(const std::filesystem::path& content_folder) {
    const ContentFileRead read = read_content_file(content_folder / looks_file);
    // A file that could not be read is reported in the same "file: problem" form as one with bad
    // content.
    if (!read.text) return {std::nullopt, std::string(looks_file) + ": " + read.problem};
    return read_effect_looks(*read.text, looks_file);
}

}  // namespace zw::render
