/*
 * Turns the text of zombies.json, waves.json and arena.json into one checked GameContent, or into
 * a message that names the file, the place in it and what is wrong. The content passes from reader
 * to reader: the zombie kinds are read first, the waves are checked against them, and the arena is
 * added last. Small helpers read one JSON object each and return false at the first problem, which
 * the shared JsonFields keeps until the reader turns it into the result. Besides types and ranges,
 * the code checks what one value says about another, such as wave totals, places on the ground and
 * names of blocks.
 */
#include "scenes/game_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/content/content_folder.h"
#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"

namespace zw {
namespace {

using Json = nlohmann::json;

// The position of a name is the numeric value of its ZombieType, because read_kind casts the index
// and read_wave looks the name up by the enum value. Reorder or extend this list only together
// with the enum.
constexpr std::array<const char*, zombie_type_count> kind_names = {"Walking",  "Running",   "Crawling",
                                                                   "Shooting", "Explosing", "Toxic"};

// An empty content marks the failure, so callers test content and not whether problem is empty.
GameContentLoad failed(std::string problem) { return {std::nullopt, std::move(problem)}; }

// What a designer may write in the three files.
// zombies.json: a kind's health and pace, its looks' colours, the body parts
// shots strike (boxes in the zombie's own space, a metre or two across) and
// the sound clips.
constexpr Range health_range = above_to(0.0, 100000.0);
constexpr Range zombie_speed_range = above_to(0.0, 20.0);  // metres a second; a sprinter runs 10
constexpr Range color_range = from_to(0.0, 1.0);
constexpr Range hit_box_center_range = from_to(-5.0, 5.0);
constexpr Range hit_box_size_range = above_to(0.0, 5.0);
constexpr Range damage_multiplier_range = from_to(0.0, 10.0);
constexpr Range sound_length_range = above_to(0.0, 600.0);
constexpr Range bullet_damage_range = from_to(0.0, 500.0);  // before armour; the player starts with 100
// waves.json: a batch of a thousand zombies already takes a long frame to
// clone; a hundred batches 5 s apart are eight minutes of one wave.
constexpr Range wave_zombies_range = from_to(0.0, 1000.0);
constexpr Range wave_batches_range = from_to(0.0, 100.0);
// arena.json: a navmesh of 200 m by 200 m is baked in about a second; the
// objects on it stand within 50 m of the ground and overlap its footprint.
constexpr Range ground_side_range = from_to(10.0, 200.0);
constexpr Range ground_thickness_range = above_to(0.0, 10.0);
constexpr Range block_side_range = above_to(0.0, 500.0);
// Wide first limit for positions and for the ground's size. The tighter limits depend on the axis
// or on the ground itself, so check_ground and check_inside apply them once the numbers are known.
constexpr Range any_coordinate_range = from_to(-1000.0, 1000.0);  // before the arena's own check
constexpr double highest_above_ground = 50.0;
constexpr Range yaw_range = from_to(-360.0, 360.0);

// The name must match exactly, including case: "Walking" gives index 0 and "Toxic" gives 5. When
// the name is unknown, out keeps its old value and the problem points at the "kind" member.
bool read_kind(JsonFields& fields, const Json& object, const std::string& pointer, ZombieType& out) {
    std::string name;
    if (!fields.read(object, pointer, "kind", name, Need::Required)) return false;
    for (std::size_t i = 0; i < kind_names.size(); ++i) {
        if (name == kind_names[i]) {
            out = static_cast<ZombieType>(i);
            return true;
        }
    }
    return fields.fail(pointer_to(pointer, "kind"), "unknown zombie kind \"" + name + "\"");
}

// Reads exactly count numbers into out, each held to range. Elements are written as they are read,
// so a bad third number leaves the first two already overwritten. That is why read_vector and
// read_color pass a temporary array and copy it over only on success.
bool read_floats(JsonFields& fields, const Json& object, const std::string& pointer, std::string_view key,
                 float* out, std::size_t count, Need need, Range range) {
    const Json* value = fields.member(object, pointer, key, need);
    // A missing optional member is a success that leaves out untouched; a missing required one is
    // a failure.
    if (value == nullptr) return need == Need::Optional;
    const std::string at = pointer_to(pointer, key);
    if (!value->is_array() || value->size() != count) {
        return fields.fail(at, "expected an array of " + std::to_string(count) + " numbers");
    }
    // Each element gets its own pointer, so a wrong second number of a size is reported at
    // ".../size/1" and not at the array as a whole.
    for (std::size_t i = 0; i < count; ++i) {
        if (!fields.read_element((*value)[i], pointer_to(at, i), out[i], range)) return false;
    }
    return true;
}

bool read_vector(JsonFields& fields, const Json& object, const std::string& pointer, std::string_view key,
                 Vector3& out, Range range, Need need = Need::Required) {
    // Starting from the current value lets an absent optional vector pass through read_floats and
    // come back unchanged.
    float xyz[3] = {out.x, out.y, out.z};
    if (!read_floats(fields, object, pointer, key, xyz, 3, need, range)) return false;
    out = Vector3{xyz[0], xyz[1], xyz[2]};
    return true;
}

bool read_color(JsonFields& fields, const Json& object, const std::string& pointer, Color& out) {
    float rgb[3] = {out.r, out.g, out.b};
    if (!read_floats(fields, object, pointer, "color", rgb, 3, Need::Required, color_range)) return false;
    // The file gives only red, green and blue; the alpha is fixed at 1, whatever out held before.
    out = Color{rgb[0], rgb[1], rgb[2], 1.0f};
    return true;
}

// Calls read_one(element, pointer) for each element of the array `key`.
template <class ReadOne>
bool read_array(JsonFields& fields, const Json& object, const std::string& pointer, std::string_view key,
                Need need, ReadOne read_one) {
    // With Need::Optional an absent array succeeds without a single call to read_one, and so does
    // an empty array. Callers that need at least one element therefore test their own list
    // afterwards.
    const Json* value = fields.member(object, pointer, key, need);
    if (value == nullptr) return need == Need::Optional;
    const std::string at = pointer_to(pointer, key);
    if (!value->is_array()) return fields.fail(at, "expected an array, found " + describe(*value));
    for (std::size_t i = 0; i < value->size(); ++i) {
        // Stops at the first element that fails. Elements before it have already been handled by
        // read_one, so the caller's list may be partly filled and is only meaningful when the
        // whole read succeeds.
        if (!read_one((*value)[i], pointer_to(at, i))) return false;
    }
    return true;
}

bool read_names(JsonFields& fields, const Json& object, const std::string& pointer, std::string_view key,
                std::vector<std::string>& out) {
    // Checks only that the items are strings. Whether the names refer to anything is left to the
    // caller; read_arena_root does this with names_exist.
    return read_array(fields, object, pointer, key, Need::Required, [&](const Json& item, const std::string& at) {
        if (!item.is_string()) return fields.fail(at, "expected a string, found " + describe(item));
        out.push_back(item.get<std::string>());
        return true;
    });
}

// Names of files in a content folder; where they lead is checked when they are loaded.
bool read_file_names(JsonFields& fields, const Json& object, const std::string& pointer, std::string_view key,
                     std::vector<std::string>& out) {
    return read_array(fields, object, pointer, key, Need::Required, [&](const Json& item, const std::string& at) {
        if (!item.is_string()) return fields.fail(at, "expected a string, found " + describe(item));
        std::string name = item.get<std::string>();
        // An empty problem text means the name is acceptable; otherwise the text itself becomes
        // the error for this element.
        if (std::string problem = content_name_problem(name); !problem.empty()) return fields.fail(at, problem);
        out.push_back(std::move(name));
        return true;
    });
}

// The progress bar counts down from the stated total as the entries' zombies
// die; a total that differs from their sum leaves the bar short or over.
bool total_matches_entries(JsonFields& fields, const std::string& at, const AuthoredWave& wave) {
    // The number of entries has no limit of its own, so the sum is kept in a wider type. Entries
    // of 30 and 20 zombies need a stated total of 50; a total of 60 is refused, with both numbers
    // in the message.
    long long sum = 0;
    for (const AuthoredWaveEntry& entry : wave.entries) sum += entry.count;
    if (sum == wave.count_zombies_in_wave) return true;
    return fields.fail(pointer_to(at, "count_zombies_in_wave"),
                       "the wave's total " + std::to_string(wave.count_zombies_in_wave) +
                           " does not match its entries, which add up to " + std::to_string(sum));
}

// Fills wave from one element of the "waves" array. The content passed in must already hold the
// zombie kinds, since each entry is looked up there. The checks across entries come last, when all
// of them have been read.
bool read_wave(JsonFields& fields, const Json& item, const std::string& at, const GameContent& content,
               AuthoredWave& wave) {
    if (!fields.check_object(item, at, {"name", "count_zombies_in_wave", "count_spawns_in_wave",
                                        "types_zombies_in_wave"})) {
        return false;
    }
    if (!fields.read(item, at, "name", wave.name, Need::Required) ||
        !fields.read(item, at, "count_zombies_in_wave", wave.count_zombies_in_wave, Need::Required,
                     wave_zombies_range) ||
        !fields.read(item, at, "count_spawns_in_wave", wave.count_spawns_in_wave, Need::Required,
                     wave_batches_range)) {
        return false;
    }
    const bool entries_read = read_array(
        fields, item, at, "types_zombies_in_wave", Need::Required, [&](const Json& entry, const std::string& e) {
            AuthoredWaveEntry authored;
            if (!fields.check_object(entry, e, {"kind", "count"}) || !read_kind(fields, entry, e, authored.kind) ||
                !fields.read(entry, e, "count", authored.count, Need::Required, wave_zombies_range)) {
                return false;
            }
            // A valid kind name is not enough: zombies.json must also have defined that kind, or
            // there would be no tuning to spawn the zombie with.
            if (content.kind(authored.kind) == nullptr) {
                return fields.fail(pointer_to(e, "kind"), std::string("the zombie kinds define no \"") +
                                                              kind_names[static_cast<std::size_t>(authored.kind)] + "\"");
            }
            wave.entries.push_back(authored);
            return true;
        });
    if (!entries_read || !total_matches_entries(fields, at, wave)) return false;
    // Each batch spawns count / batches of an entry; when that is 0 for every
    // entry, nothing ever spawns and the wave can never be cleared.
    bool spawns_something = false;
    for (const AuthoredWaveEntry& entry : wave.entries) {
        // The batch count may be 0 by its range, so it is tested before the division. The division
        // drops the remainder: 12 zombies in 4 batches give 3 per batch, while 3 zombies in 4
        // batches give 0. One entry with a result above 0 is enough for the wave to pass.
        if (wave.count_spawns_in_wave > 0 && entry.count / wave.count_spawns_in_wave > 0) spawns_something = true;
    }
    if (!spawns_something) {
        return fields.fail(at, "this wave would spawn no zombie (every count is below the batch count, or there are "
                               "no batches), so it could never end");
    }
    return true;
}

// The order is that of ItemScript::TypeItem, since read_item_type casts the index to it. The error
// text there spells out the same names and has to follow changes here.
constexpr std::array<const char*, 3> item_names = {"HP_pack", "Money", "Patrons"};

// Works like read_kind: an exact match sets out, and an unknown name leaves it as it was and fails
// at the "type" member.
bool read_item_type(JsonFields& fields, const Json& object, const std::string& pointer, ItemScript::TypeItem& out) {
    std::string name;
    if (!fields.read(object, pointer, "type", name, Need::Required)) return false;
    for (std::size_t i = 0; i < item_names.size(); ++i) {
        if (name == item_names[i]) {
            out = static_cast<ItemScript::TypeItem>(i);
            return true;
        }
    }
    return fields.fail(pointer_to(pointer, "type"), "unknown pickup \"" + name + "\" (HP_pack, Money or Patrons)");
}

// The table replaces the default one; an empty table is refused, as a kill
// draws an entry from it.
bool read_drop_table(JsonFields& fields, const Json& item, const std::string& at, std::vector<DropChance>& out) {
    // Only asks whether the table is there. Without it, out keeps the entries it came with, which
    // are the defaults of the ZombieKindTuning being filled.
    if (fields.member(item, at, "tdi", Need::Optional) == nullptr) return true;
    // The defaults must go before reading, because the entries are appended; otherwise the file's
    // table would be added to the default one. The member is known to exist by now, so it can be
    // read as required.
    out.clear();
    const bool read = read_array(fields, item, at, "tdi", Need::Required, [&](const Json& entry, const std::string& e) {
        DropChance drop;
        if (!fields.check_object(entry, e, {"type", "has_dropped"}) || !read_item_type(fields, entry, e, drop.type) ||
            !fields.read(entry, e, "has_dropped", drop.has_dropped, Need::Required)) {
            return false;
        }
        out.push_back(drop);
        return true;
    });
    if (!read) return false;
    // An empty array passes read_array without a call, so it has to be caught here.
    if (out.empty()) return fields.fail(pointer_to(at, "tdi"), "the drop table needs at least one entry");
    return true;
}

// All four members are required, so a box in the file never takes over part of a default box. The
// centre may have negative coordinates, while the size has its own range starting at 0.
bool read_hit_box(JsonFields& fields, const Json& entry, const std::string& e, HitBoxLayout& box) {
    if (!fields.check_object(entry, e, {"name", "center", "size", "multiple_heat_damage"}) ||
        !fields.read(entry, e, "name", box.name, Need::Required) ||
        !read_vector(fields, entry, e, "center", box.center, hit_box_center_range) ||
        !read_vector(fields, entry, e, "size", box.size, hit_box_size_range) ||
        !fields.read(entry, e, "multiple_heat_damage", box.multiple_heat_damage, Need::Required,
                     damage_multiplier_range)) {
        return false;
    }
    return true;
}

// The boxes replace the default body; a zombie without any could not be hit.
bool read_hit_boxes(JsonFields& fields, const Json& item, const std::string& at, std::vector<HitBoxLayout>& out) {
    // As with the drop table, an absent member keeps the boxes already in out, and a present one
    // replaces them all, even if it lists a single box.
    if (fields.member(item, at, "hit_boxes", Need::Optional) == nullptr) return true;
    out.clear();
    const bool read =
        read_array(fields, item, at, "hit_boxes", Need::Required, [&](const Json& entry, const std::string& e) {
            HitBoxLayout box;
            if (!read_hit_box(fields, entry, e, box)) return false;
            out.push_back(box);
            return true;
        });
    if (!read) return false;
    if (out.empty()) return fields.fail(pointer_to(at, "hit_boxes"), "a kind needs at least one hit box");
    return true;
}

// The order is that of RenderShape, as read_shape casts the index to it.
constexpr std::array<const char*, 3> shape_names = {"Box", "Sphere", "Capsule"};

// What the renderer draws the body as; a capsule unless the look says otherwise.
bool read_shape(JsonFields& fields, const Json& look, const std::string& at, RenderShape& out) {
    std::string name;
    // A missing shape is no failure here; the name just stays empty, and the next check then
    // leaves the look's preset shape in place.
    if (!fields.read(look, at, "shape", name, Need::Optional)) return false;
    if (name.empty()) return true;
    for (std::size_t i = 0; i < shape_names.size(); ++i) {
        if (name == shape_names[i]) {
            out = static_cast<RenderShape>(i);
            return true;
        }
    }
    return fields.fail(pointer_to(at, "shape"), "unknown shape \"" + name + "\" (Box, Sphere or Capsule)");
}

// Only a shooting kind has a bullet to tune.
bool read_bullet_damage(JsonFields& fields, const Json& item, const std::string& at, ZombieKindTuning& authored) {
    // Presence is tested before the kind, so the member is refused on any other kind instead of
    // being silently ignored. A Shooting kind without it keeps its preset damage.
    if (fields.member(item, at, "bullet_damage", Need::Optional) == nullptr) return true;
    // Relies on authored.kind, so read_kind must have run before; read_kind_tuning does this in
    // its first condition.
    if (authored.kind != ZombieType::Shooting) {
        return fields.fail(pointer_to(at, "bullet_damage"), "only a Shooting kind has a bullet");
    }
    return fields.read(item, at, "bullet_damage", authored.bullet_damage, Need::Required, bullet_damage_range);
}

// Reads one element of "kinds" into authored, which arrives with its defaults and the shared
// sounds set. Kind, health, speed, looks and animators must be in the file; bullet damage, hit
// boxes and drop table may be left out and then keep their defaults.
bool read_kind_tuning(JsonFields& fields, const Json& item, const std::string& at, ZombieKindTuning& authored) {
    if (!fields.check_object(item, at,
                             {"kind", "HP_standart", "speed", "bullet_damage", "looks", "animators", "hit_boxes", "tdi"}) ||
        !read_kind(fields, item, at, authored.kind) ||
        !fields.read(item, at, "HP_standart", authored.HP_standart, Need::Required, health_range) ||
        !fields.read(item, at, "speed", authored.speed, Need::Required, zombie_speed_range)) {
        return false;
    }
    if (!read_bullet_damage(fields, item, at, authored)) return false;
    const bool looks_read =
        read_array(fields, item, at, "looks", Need::Required, [&](const Json& look, const std::string& l) {
            ZombieLook one;
            if (!fields.check_object(look, l, {"name", "color", "shape"}) ||
                !fields.read(look, l, "name", one.name, Need::Required) || !read_color(fields, look, l, one.color) ||
                !read_shape(fields, look, l, one.shape)) {
                return false;
            }
            authored.looks.push_back(one);
            return true;
        });
    // The controllers are given as file names, so they go through the name check of
    // read_file_names and not through read_names.
    if (!looks_read || !read_file_names(fields, item, at, "animators", authored.animators)) return false;
    if (authored.looks.empty()) return fields.fail(pointer_to(at, "looks"), "a kind needs at least one look");
    if (authored.animators.empty()) return fields.fail(pointer_to(at, "animators"), "a kind needs at least one controller");
    return read_hit_boxes(fields, item, at, authored.hit_boxes) && read_drop_table(fields, item, at, authored.tdi);
}

// The length is stated in the file, in seconds, and is checked against its range; nothing here
// opens a sound file to measure it.
bool read_clip(JsonFields& fields, const Json& clip, const std::string& at, AudioClip& out) {
    if (!fields.check_object(clip, at, {"name", "length"}) || !fields.read(clip, at, "name", out.name, Need::Required) ||
        !fields.read(clip, at, "length", out.length_seconds, Need::Required, sound_length_range)) {
        return false;
    }
    return true;
}

// The one sound set all kinds share; without it the zombies are silent.
bool read_sound_set(JsonFields& fields, const Json& root, std::shared_ptr<const ScriptableObjectSoundsZombie>& out) {
    const Json* sounds = fields.member(root, "", "sounds", Need::Optional);
    // Success with out untouched. In read_zombie_kinds that is a null pointer, which every kind
    // then receives as its sounds.
    if (sounds == nullptr) return true;
    // The set is filled through a non-const pointer that stays local, and is handed to out as
    // const only when it is complete. A failure halfway leaves out as it was.
    auto set = std::make_shared<ScriptableObjectSoundsZombie>();
    if (!fields.check_object(*sounds, "/sounds", {"clips_zombie_grawling", "clip_for_shoting_zombie"})) return false;
    const bool growls_read = read_array(fields, *sounds, "/sounds", "clips_zombie_grawling", Need::Required,
                                        [&](const Json& clip, const std::string& c) {
                                            AudioClip growl;
                                            if (!read_clip(fields, clip, c, growl)) return false;
                                            set->clips_zombie_grawling.push_back(growl);
                                            return true;
                                        });
    if (!growls_read) return false;
    if (set->clips_zombie_grawling.empty()) {
        return fields.fail("/sounds/clips_zombie_grawling", "the set needs at least one growl");
    }
    const Json* shot = fields.member(*sounds, "/sounds", "clip_for_shoting_zombie", Need::Required);
    // The null test must come first, since a missing required member gives no object to read the
    // clip from.
    if (shot == nullptr || !read_clip(fields, *shot, "/sounds/clip_for_shoting_zombie", set->clip_for_shoting_zombie)) {
        return false;
    }
    out = std::move(set);
    return true;
}

// Reads a wall, prop or detail; all three have the same form. Material and yaw are optional and
// keep the values of a fresh ArenaBlock. Whether the block lies in the arena is not decided here,
// but in check_places.
bool read_box(JsonFields& fields, const Json& item, const std::string& at, ArenaBlock& box) {
    if (!fields.check_object(item, at, {"name", "center", "size", "yaw", "material"}) ||
        !fields.read(item, at, "name", box.name, Need::Required) ||
        !fields.read(item, at, "material", box.material, Need::Optional) ||
        !read_vector(fields, item, at, "center", box.center, any_coordinate_range) ||
        !read_vector(fields, item, at, "size", box.size, block_side_range) ||
        !fields.read(item, at, "yaw", box.yaw, Need::Optional, yaw_range)) {
        return false;
    }
    return true;
}

// The key is a member of the root, hence the empty parent pointer. Blocks are appended in file
// order, so an index in out is also the index in the file, which check_places and named_materials
// use to build their pointers.
bool read_boxes(JsonFields& fields, const Json& root, std::string_view key, std::vector<ArenaBlock>& out) {
    return read_array(fields, root, "", key, Need::Required, [&](const Json& item, const std::string& at) {
        ArenaBlock box;
        if (!read_box(fields, item, at, box)) return false;
        out.push_back(box);
        return true;
    });
}

// Looks through walls, props and details together, so a name may come from any of the three, and a
// name shared by several blocks counts as found. An unknown name is reported at its index in the
// list that pointer refers to.
bool names_exist(JsonFields& fields, const ArenaLayout& arena, const std::vector<std::string>& names,
                 const std::string& pointer) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool found = false;
        for (const auto* group : {&arena.walls, &arena.props, &arena.details}) {
            for (const ArenaBlock& box : *group) found = found || box.name == names[i];
        }
        if (!found) return fields.fail(pointer_to(pointer, i), "no wall, prop or detail is named \"" + names[i] + "\"");
    }
    return true;
}

// The %g format keeps the messages short: 50 prints as "50", where std::to_string would give
// "50.000000". Its six significant digits fit easily in the buffer.
std::string metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The sides and the thickness have different limits, so they cannot share the single range that
// read_vector takes. Negative sizes pass that first read and are refused here.
bool check_ground(JsonFields& fields, const Vector3& size) {
    return fields.check_range("/ground/size/0", size.x, ground_side_range) &&
           fields.check_range("/ground/size/1", size.y, ground_thickness_range) &&
           fields.check_range("/ground/size/2", size.z, ground_side_range);
}

// A place counts as inside when it lies over the ground, widened by the
// reach of what stands there, and between the ground's underside and 50 m
// above it.
bool check_inside(JsonFields& fields, const ArenaLayout& arena, const std::string& at, const Vector3& place,
                  float reach_x = 0.0f, float reach_z = 0.0f) {
    // The ground is taken to be centred on x = 0 and z = 0 with its top at y = 0. For a ground of
    // 100 by 1 by 80 and no reach, x may go from -50 to 50, z from -40 to 40 and y from -1 to 50,
    // the limits included.
    const float half_x = arena.ground_size.x / 2.0f + reach_x;
    const float half_z = arena.ground_size.z / 2.0f + reach_z;
    const bool over_ground = std::fabs(place.x) <= half_x && std::fabs(place.z) <= half_z;
    const bool at_height = place.y >= -arena.ground_size.y && place.y <= highest_above_ground;
    if (over_ground && at_height) return true;
    return fields.fail(at, "lies outside the arena (x within " + metres(half_x) + " and z within " + metres(half_z) +
                               " of the middle, y from " + metres(-arena.ground_size.y) + " to " +
                               metres(static_cast<float>(highest_above_ground)) + "), found " + metres(place.x) +
                               ", " + metres(place.y) + ", " + metres(place.z));
}

// Walls stand at the ground's edge, half outside, so a block only has to
// overlap the ground, its footprint turned by its yaw; barrels, spawn points
// and the player stand on the ground itself.
bool check_block_inside(JsonFields& fields, const ArenaLayout& arena, const std::string& at, const ArenaBlock& block) {
    // The yaw is in degrees and the standard functions want radians.
    const float turn = block.yaw * 3.14159265f / 180.0f;
    // The absolute values keep the reach positive for every yaw; without them a turn of 180
    // degrees would make it negative and shrink the allowed area.
    const float c = std::fabs(std::cos(turn));
    const float s = std::fabs(std::sin(turn));
    // Half the width of the axis-aligned box around the turned footprint. A block 10 long in x and
    // 2 in z reaches 5 and 1 unturned; at 90 degrees c is about 0 and s is 1, so it reaches 1 in x
    // and 5 in z. On a ground 100 wide, its centre may then lie up to 51 from the middle in x.
    const float reach_x = (c * block.size.x + s * block.size.z) / 2.0f;
    const float reach_z = (s * block.size.x + c * block.size.z) / 2.0f;
    return check_inside(fields, arena, at, block.center, reach_x, reach_z);
}

// Needs the ground size, all lists and the player position, so it runs after they have been read.
// It goes through them in a fixed order and reports only the first place outside.
bool check_places(JsonFields& fields, const ArenaLayout& arena) {
    const std::pair<const char*, const std::vector<ArenaBlock>*> groups[] = {
        {"walls", &arena.walls}, {"props", &arena.props}, {"details", &arena.details}};
    for (const auto& [key, blocks] : groups) {
        for (std::size_t i = 0; i < blocks->size(); ++i) {
            // Builds the pointer to the number a designer has to change, for example
            // "/walls/3/center" for the fourth wall.
            const std::string at = pointer_to(pointer_to(pointer_to("", key), i), "center");
            if (!check_block_inside(fields, arena, at, (*blocks)[i])) return false;
        }
    }
    for (std::size_t i = 0; i < arena.barrels.size(); ++i) {
        if (!check_inside(fields, arena, "/barrels/" + std::to_string(i) + "/position", arena.barrels[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < arena.spawn_points.size(); ++i) {
        const std::string at = "/spawn_points/" + std::to_string(i) + "/position";
        if (!check_inside(fields, arena, at, arena.spawn_points[i].position)) return false;
    }
    return check_inside(fields, arena, "/player/position", arena.player_position);
}

// Fills arena member by member in an order that matters: the ground is checked before any place is
// measured against it, and the blocks are read before their names are looked up. Sky and materials
// may be missing; the other members are required.
bool read_arena_root(JsonFields& fields, const Json& root, ArenaLayout& arena) {
    if (!fields.check_object(root, "", {"ground", "walls", "props", "details", "barrels", "spawn_points", "player",
                                        "graphics", "sky", "materials"})) {
        return false;
    }
    const Json* ground = fields.member(root, "", "ground", Need::Required);
    if (ground == nullptr || !fields.check_object(*ground, "/ground", {"size"}) ||
        !read_vector(fields, *ground, "/ground", "size", arena.ground_size, any_coordinate_range) ||
        !check_ground(fields, arena.ground_size)) {
        return false;
    }
    if (!read_boxes(fields, root, "walls", arena.walls) || !read_boxes(fields, root, "props", arena.props) ||
        !read_boxes(fields, root, "details", arena.details)) {
        return false;
    }
    const bool barrels_read =
        read_array(fields, root, "", "barrels", Need::Required, [&](const Json& item, const std::string& at) {
            Vector3 position;
            if (!fields.check_object(item, at, {"position"}) ||
                !read_vector(fields, item, at, "position", position, any_coordinate_range)) {
                return false;
            }
            arena.barrels.push_back(position);
            return true;
        });
    // The spawn points are read only if the barrels were, so a failure there ends the work with
    // its own message.
    const bool points_read = barrels_read &&
        read_array(fields, root, "", "spawn_points", Need::Required, [&](const Json& item, const std::string& at) {
            SpawnPointLayout point;
            if (!fields.check_object(item, at, {"name", "position"}) ||
                !fields.read(item, at, "name", point.name, Need::Required) ||
                !read_vector(fields, item, at, "position", point.position, any_coordinate_range)) {
                return false;
            }
            arena.spawn_points.push_back(point);
            return true;
        });
    if (!points_read) return false;
    // An arena without barrels is accepted, but one without spawn points is not.
    if (arena.spawn_points.empty()) return fields.fail("/spawn_points", "the arena needs at least one spawn point");
    const Json* player = fields.member(root, "", "player", Need::Required);
    // check_places stands last in this chain because the player's position is one of the places it
    // tests.
    if (player == nullptr || !fields.check_object(*player, "/player", {"position", "yaw"}) ||
        !read_vector(fields, *player, "/player", "position", arena.player_position, any_coordinate_range) ||
        !fields.read(*player, "/player", "yaw", arena.player_yaw, Need::Optional, yaw_range) ||
        !check_places(fields, arena)) {
        return false;
    }
    // The block and every name in it are optional; a group left out keeps the value it had. The
    // names are only stored here, and named_materials lists them for a caller to check.
    if (const Json* looks = fields.member(root, "", "materials", Need::Optional)) {
        ArenaMaterials& named = arena.materials;
        if (!fields.check_object(*looks, "/materials",
                                 {"ground", "walls", "props", "details", "barrels", "spawn_points"}) ||
            !fields.read(*looks, "/materials", "ground", named.ground, Need::Optional) ||
            !fields.read(*looks, "/materials", "walls", named.walls, Need::Optional) ||
            !fields.read(*looks, "/materials", "props", named.props, Need::Optional) ||
            !fields.read(*looks, "/materials", "details", named.details, Need::Optional) ||
            !fields.read(*looks, "/materials", "barrels", named.barrels, Need::Optional) ||
            !fields.read(*looks, "/materials", "spawn_points", named.spawn_points, Need::Optional)) {
            return false;
        }
    }
    if (const Json* sky = fields.member(root, "", "sky", Need::Optional)) {
        // The emplace creates the sky that read_scene_sky then fills, so arena.sky has a value
        // only when the file has a "sky" member or one was already set.
        if (!read_scene_sky(fields, *sky, "/sky", arena.sky.emplace())) return false;
    }
    // Both lists are required but may be empty. The names are looked up after both lists have been
    // read, against walls, props and details filled further up.
    const Json* graphics = fields.member(root, "", "graphics", Need::Required);
    return graphics != nullptr && fields.check_object(*graphics, "/graphics", {"off_low", "off_medium"}) &&
           read_names(fields, *graphics, "/graphics", "off_low", arena.off_low) &&
           read_names(fields, *graphics, "/graphics", "off_medium", arena.off_medium) &&
           names_exist(fields, arena, arena.off_low, "/graphics/off_low") &&
           names_exist(fields, arena, arena.off_medium, "/graphics/off_medium");
}

}  // namespace

// Returns a pointer into kinds, or null when the kind is not defined. Adding to kinds can move its
// elements, so the pointer must not be kept across that.
const ZombieKindTuning* GameContent::kind(ZombieType type) const {
    for (const ZombieKindTuning& authored : kinds) {
        if (authored.kind == type) return &authored;
    }
    return nullptr;
}

// Lists each material name the arena uses with the place where it is written, so that a name that
// turns out wrong can be reported there. The groups come first, then the blocks in file order. A
// name used twice appears twice, since each use has its own place.
std::vector<NamedMaterial> named_materials(const ArenaLayout& arena) {
    const ArenaMaterials& group = arena.materials;
    std::vector<NamedMaterial> named;
    auto add = [&named](std::string pointer, const std::string& name) {
        // An empty name means none was chosen for that group or block, so there is nothing to look
        // up.
        if (!name.empty()) named.push_back(NamedMaterial{std::move(pointer), name});
    };
    add("/materials/ground", group.ground);
    add("/materials/walls", group.walls);
    add("/materials/props", group.props);
    add("/materials/details", group.details);
    add("/materials/barrels", group.barrels);
    add("/materials/spawn_points", group.spawn_points);
    const std::pair<const char*, const std::vector<ArenaBlock>*> blocks[] = {
        {"/walls", &arena.walls}, {"/props", &arena.props}, {"/details", &arena.details}};
    for (const auto& [key, list] : blocks) {
        // The third prop's material, for example, gets the pointer "/props/2/material".
        for (std::size_t i = 0; i < list->size(); ++i) add(pointer_to(pointer_to(key, i), "material"), (*list)[i].material);
    }
    return named;
}

std::filesystem::path default_content_folder() { return shipped_content_folder(); }

// Adds the kinds to base, which is this function's own copy; on failure it is dropped with
// whatever was already added. An empty "kinds" array passes here, but then no wave can pass
// read_wave, which needs an entry of a defined kind.
GameContentLoad read_zombie_kinds(const std::string& text, const std::string& file, GameContent base) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return failed(fields.error());
    std::shared_ptr<const ScriptableObjectSoundsZombie> sounds;
    // The sounds are read before the kinds, wherever they stand in the file, because each kind
    // takes a copy of the shared pointer as it is built.
    const bool ok = fields.check_object(*root, "", {"sounds", "kinds"}) && read_sound_set(fields, *root, sounds) &&
        read_array(fields, *root, "", "kinds", Need::Required, [&](const Json& item, const std::string& at) {
            ZombieKindTuning authored;
            authored.sounds = sounds;
            if (!read_kind_tuning(fields, item, at, authored)) return false;
            // Looks in base, so it catches a repeat within the file as well as a kind that base
            // already held. Without it, the second definition would never be used, as
            // GameContent::kind returns the first match.
            if (base.kind(authored.kind) != nullptr) return fields.fail(pointer_to(at, "kind"), "this kind is defined twice");
            base.kinds.push_back(std::move(authored));
            return true;
        });
    if (!ok) return failed(fields.error());
    return {std::move(base), {}};
}

// Expects base to hold the zombie kinds already; with none, every wave entry is refused as an
// undefined kind.
GameContentLoad read_wave_table(const std::string& text, const std::string& file, GameContent base) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return failed(fields.error());
    const bool ok = fields.check_object(*root, "", {"waves"}) &&
        read_array(fields, *root, "", "waves", Need::Required, [&](const Json& item, const std::string& at) {
            AuthoredWave wave;
            if (!read_wave(fields, item, at, base, wave)) return false;
            base.waves.push_back(std::move(wave));
            return true;
        });
    if (!ok) return failed(fields.error());
    // By now fields has no error to report, so the message is put together by hand in the same
    // form of file, pointer and problem.
    if (base.waves.empty()) return failed(file + ": /waves: the table needs at least one wave");
    return {std::move(base), {}};
}

GameContentLoad read_arena(const std::string& text, const std::string& file, GameContent base) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return failed(fields.error());
    // The arena is filled in place. Half-read data cannot reach the caller, because a failure
    // returns the message without base.
    if (!read_arena_root(fields, *root, base.arena)) return failed(fields.error());
    return {std::move(base), {}};
}

// Runs the three readers in order and stops at the first that fails, so the result is either the
// complete content or one problem.
GameContentLoad load_game_content(const std::filesystem::path& folder) {
    using Reader = GameContentLoad (*)(const std::string&, const std::string&, GameContent);
    // zombies.json has to come before waves.json, whose entries are checked against the kinds. The
    // table works because the three readers have the same signature.
    const std::pair<const char*, Reader> steps[] = {
        {"zombies.json", read_zombie_kinds}, {"waves.json", read_wave_table}, {"arena.json", read_arena}};
    GameContent content;
    for (const auto& [name, reader] : steps) {
        const std::filesystem::path path = folder / name;
        const ContentFileRead read = read_content_file(path);
        // A file that could not be read has no place inside it to point at, so the message uses
        // the root.
        if (!read.text) return failed(path.string() + ": /: " + read.problem);
        // The content is moved into the reader and is not usable until the result is moved back
        // below. On failure it is not needed again, as the step is returned with its problem.
        GameContentLoad step = reader(*read.text, path.string(), std::move(content));
        if (!step.content) return step;
        content = std::move(*step.content);
    }
    return {std::move(content), {}};
}

}  // namespace zw
