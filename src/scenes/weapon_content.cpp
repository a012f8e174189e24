/*
 * Turns the JSON text of the weapon settings into a WeaponContent, or into one message about the
 * first problem met. Loading reads the text and passes it to the parser, which walks the weapons
 * array, checks that every carried weapon turned up, and reads the barrels last. One JsonFields
 * object goes through all the readers and keeps the error, so a reader just returns false and the
 * top level fetches the message. Within a weapon the name is read first, because the type it
 * selects decides whether a rocket or flame part is required or refused.
 */
#include "scenes/weapon_content.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"

namespace zw {
namespace {

using Json = nlohmann::json;

// The weapons the player carries, by the names its slots use.
constexpr std::array<std::pair<const char*, TypeOfGun>, 7> carried{{{"Pistol", TypeOfGun::Pistol},
                                                                    {"Automat", TypeOfGun::Automat},
                                                                    {"Shotgun", TypeOfGun::Shotgun},
                                                                    {"Uzi", TypeOfGun::Uzis},
                                                                    {"Flame", TypeOfGun::Flametrow},
                                                                    {"Minigun", TypeOfGun::Minigun},
                                                                    {"RPG", TypeOfGun::RPG}}};
// Only used in the error text and written out by hand, so it has to change together with the table
// above.
constexpr const char* known_names = "Pistol, Automat, Shotgun, Uzi, Flame, Minigun, RPG";

// What a designer may write for a weapon. A shot of 10000 kills any zombie
// of the first hundred waves; ten seconds between shots is a slow cannon; a
// laser reaches across the largest arena; the spread is half of a right angle
// at most. A rocket faster than 200 m/s crosses the arena in a physics step
// or two; a blast wider than 20 m clears the arena; a flame reaching further
// than a few dozen metres is no flame.
constexpr Range damage_range = from_to(0.0, 10000.0);
constexpr Range force_range = from_to(0.0, 10000.0);
// above_to leaves its lower bound out while from_to lets it in: an interval of 0 seconds is
// refused, but a spread of 0 degrees is accepted.
constexpr Range shot_interval_range = above_to(0.0, 10.0);
constexpr Range spread_range = from_to(0.0, 45.0);
constexpr Range heating_range = from_to(0.0, 100.0);
constexpr Range laser_range = above_to(0.0, 500.0);
constexpr Range blood_pool_range = from_to(0.0, 64.0);
constexpr Range rocket_speed_range = above_to(0.0, 200.0);
constexpr Range blast_radius_range = above_to(0.0, 20.0);
constexpr Range blast_push_range = from_to(0.0, 500.0);
// The three flame limits are checked one by one, not in combination. At 9 m/s for 0.6 s a particle
// travels about 5.4 m, and 40 a second keeps about 24 alive.
constexpr Range flame_speed_range = above_to(0.0, 50.0);
constexpr Range flame_lifetime_range = above_to(0.0, 5.0);
constexpr Range flame_rate_range = above_to(0.0, 500.0);

// A template because some tuning fields are float and others int, such as force and blast_push.
// Every number read through here is required.
template <class Number>
bool read_number(JsonFields& fields, const Json& item, const std::string& at, std::string_view key, Number& out,
                 Range range) {
    return fields.read(item, at, key, out, Need::Required, range);
}

// A failed load carries no content at all, so callers can't pick up a half-read set of weapons.
WeaponContentLoad failed(std::string problem) { return {std::nullopt, std::move(problem)}; }

// Sets both name and type. The name must match a table entry exactly, including case; the type is
// taken from the table and never from the JSON, so "Uzi" gives TypeOfGun::Uzis.
bool read_name(JsonFields& fields, const Json& item, const std::string& at, WeaponTuning& authored) {
    if (!fields.read(item, at, "name", authored.name, Need::Required)) return false;
    for (const auto& [name, type] : carried) {
        if (authored.name == name) {
            authored.type = type;
            return true;
        }
    }
    return fields.fail(pointer_to(at, "name"),
                       "unknown weapon \"" + authored.name + "\" (known: " + known_names + ")");
}

// The && chain stops at the first field that fails, so the error reported is the earliest in this
// order.
bool read_numbers(JsonFields& fields, const Json& item, const std::string& at, WeaponTuning& authored) {
    return read_number(fields, item, at, "Damage", authored.Damage, damage_range) &&
           read_number(fields, item, at, "force", authored.force, force_range) &&
           read_number(fields, item, at, "time_betwen_shoots", authored.time_betwen_shoots, shot_interval_range) &&
           read_number(fields, item, at, "max_razbros", authored.max_razbros, spread_range) &&
           read_number(fields, item, at, "multiple_temp", authored.multiple_temp, heating_range) &&
           read_number(fields, item, at, "laser_dist", authored.laser_dist, laser_range) &&
           read_number(fields, item, at, "count_blood_pool", authored.count_blood_pool, blood_pool_range) &&
           fields.read(item, at, "shot_sound", authored.shot_sound, Need::Optional);
}

// A part of one weapon only: required on it, refused on the others.
const Json* own_part(JsonFields& fields, const Json& item, const std::string& at, std::string_view key, bool owner,
                     bool& ok) {
    // A null result has two meanings and ok tells them apart: true when another weapon rightly
    // lacks the part, false when the owner lacks it or another weapon has it.
    ok = true;
    const Json* part = fields.member(item, at, key, owner ? Need::Required : Need::Optional);
    if (owner && part == nullptr) ok = false;
    if (!owner && part != nullptr) ok = fields.fail(pointer_to(at, key), "only one weapon has this part");
    return owner ? part : nullptr;
}

bool read_rocket(JsonFields& fields, const Json& item, const std::string& at, WeaponTuning& authored) {
    bool ok = true;
    const Json* rocket = own_part(fields, item, at, "rocket", authored.type == TypeOfGun::RPG, ok);
    // Null ends the reading either way: a Pistol without a rocket returns true here, an RPG
    // without one returns false.
    if (rocket == nullptr) return ok;
    const std::string here = pointer_to(at, "rocket");
    // The key list mirrors the fields read below it, so a new rocket field goes into both.
    return fields.check_object(*rocket, here, {"speed", "blast_radius", "blast_push"}) &&
           read_number(fields, *rocket, here, "speed", authored.rocket.speed, rocket_speed_range) &&
           read_number(fields, *rocket, here, "blast_radius", authored.rocket.blast_radius, blast_radius_range) &&
           read_number(fields, *rocket, here, "blast_push", authored.rocket.blast_push, blast_push_range);
}

// Works as read_rocket does, with the flamethrower as the owner. On other weapons the flame tuning
// keeps its struct defaults.
bool read_flame(JsonFields& fields, const Json& item, const std::string& at, WeaponTuning& authored) {
    bool ok = true;
    const Json* flame = own_part(fields, item, at, "flame", authored.type == TypeOfGun::Flametrow, ok);
    if (flame == nullptr) return ok;
    const std::string here = pointer_to(at, "flame");
    return fields.check_object(*flame, here, {"speed", "lifetime", "rate"}) &&
           read_number(fields, *flame, here, "speed", authored.flame.speed, flame_speed_range) &&
           read_number(fields, *flame, here, "lifetime", authored.flame.lifetime, flame_lifetime_range) &&
           read_number(fields, *flame, here, "rate", authored.flame.rate, flame_rate_range);
}

// Fills a local WeaponTuning and appends it only once every check has passed, so content never
// holds a partly read weapon.
bool read_weapon(JsonFields& fields, const Json& item, const std::string& at, WeaponContent& content) {
    WeaponTuning authored;
    if (!fields.check_object(item, at, {"name", "Damage", "force", "time_betwen_shoots", "max_razbros",
                                        "multiple_temp", "laser_dist", "count_blood_pool", "shot_sound", "rocket",
                                        "flame"}) ||
        !read_name(fields, item, at, authored) || !read_numbers(fields, item, at, authored) ||
        !read_rocket(fields, item, at, authored) || !read_flame(fields, item, at, authored)) {
        return false;
    }
    // Must come before the push_back, or the weapon would find itself. With two "Pistol" entries
    // the second one is refused, at its own name.
    if (content.find(authored.name) != nullptr) return fields.fail(pointer_to(at, "name"), "this weapon is defined twice");
    content.weapons.push_back(std::move(authored));
    return true;
}

// Shares the blast ranges of the rocket, so changing those limits moves both.
bool read_barrels(JsonFields& fields, const Json& root, BarrelTuning& barrels) {
    const Json* found = fields.member(root, "", "barrels", Need::Required);
    if (found == nullptr) return false;
    return fields.check_object(*found, "/barrels", {"blast_radius", "blast_push"}) &&
           read_number(fields, *found, "/barrels", "blast_radius", barrels.blast_radius, blast_radius_range) &&
           read_number(fields, *found, "/barrels", "blast_push", barrels.blast_push, blast_push_range);
}

// Every weapon index of the menu must find its weapon in the player's hands.
std::string missing_weapon(const WeaponContent& content) {
    // Unknown names and duplicates were refused earlier, so passing this leaves exactly the seven
    // carried weapons. An empty array is caught here too, reported as a missing "Pistol", the
    // first in the table.
    for (const auto& [name, type] : carried) {
        if (content.find(name) == nullptr) return std::string("the weapon \"") + name + "\" is missing";
    }
    return {};
}

}  // namespace

// Linear search, null when the name is absent. The pointer refers into the weapons vector, so a
// later push_back may leave it dangling.
const WeaponTuning* WeaponContent::find(const std::string& name) const {
    for (const WeaponTuning& authored : weapons) {
        if (authored.name == name) return &authored;
    }
    return nullptr;
}

WeaponContentLoad read_weapon_content(const std::string& text, const std::string& file) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return failed(fields.error());
    const Json* list = nullptr;
    if (!fields.check_object(*root, "", {"weapons", "barrels"}) ||
        !fields.read_array(*root, "", "weapons", list, Need::Required)) {
        return failed(fields.error());
    }
    WeaponContent content;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!read_weapon(fields, (*list)[i], pointer_to("/weapons", i), content)) return failed(fields.error());
    }
    // This message isn't made by JsonFields, so the file name and pointer are put in front by hand
    // to keep the common form.
    if (const std::string missing = missing_weapon(content); !missing.empty()) return failed(file + ": /weapons: " + missing);
    if (!read_barrels(fields, *root, content.barrels)) return failed(fields.error());
    return {std::move(content), {}};
}

WeaponContentLoad load_weapon_content(const std::filesystem::path& file) {
    const ContentFileRead read = read_content_file(file);
    // With no text there is no place in the JSON to point at, so the problem is reported at the
    // root.
    if (!read.text) return failed(file.string() + ": /: " + read.problem);
    return read_weapon_content(*read.text, file.string());
}

}  // namespace zw
