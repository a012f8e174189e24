#include "scenes/weapon_content.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/content/json_fields.h"
#include "platform/content/text_file.h"

namespace zw {
namespace {

using Json = nlohmann::json;

// The weapons this game can build so far, by the names the player's slots use.
constexpr std::array<std::pair<const char*, TypeOfGun>, 2> buildable{
    {{"Pistol", TypeOfGun::Pistol}, {"Automat", TypeOfGun::Automat}}};

// What a designer may write for a weapon. A shot of 10000 kills any zombie
// of the first hundred waves; ten seconds between shots is a slow cannon; a
// laser reaches across the largest arena; the spread is half of a right angle
// at most.
constexpr Range damage_range = from_to(0.0, 10000.0);
constexpr Range force_range = from_to(0.0, 10000.0);
constexpr Range shot_interval_range = above_to(0.0, 10.0);
constexpr Range spread_range = from_to(0.0, 45.0);
constexpr Range heating_range = from_to(0.0, 100.0);
constexpr Range laser_range = above_to(0.0, 500.0);
constexpr Range blood_pool_range = from_to(0.0, 64.0);

WeaponContentLoad failed(std::string problem) { return {std::nullopt, std::move(problem)}; }

bool read_name(JsonFields& fields, const Json& item, const std::string& at, WeaponTuning& authored) {
    if (!fields.read(item, at, "name", authored.name, Need::Required)) return false;
    for (const auto& [name, type] : buildable) {
        if (authored.name == name) {
            authored.type = type;
            return true;
        }
    }
    return fields.fail(pointer_to(at, "name"), "unknown weapon \"" + authored.name + "\" (known: Pistol, Automat)");
}

bool read_numbers(JsonFields& fields, const Json& item, const std::string& at, WeaponTuning& authored) {
    return fields.read(item, at, "Damage", authored.Damage, Need::Optional, damage_range) &&
           fields.read(item, at, "force", authored.force, Need::Optional, force_range) &&
           fields.read(item, at, "time_betwen_shoots", authored.time_betwen_shoots, Need::Optional,
                       shot_interval_range) &&
           fields.read(item, at, "max_razbros", authored.max_razbros, Need::Optional, spread_range) &&
           fields.read(item, at, "multiple_temp", authored.multiple_temp, Need::Optional, heating_range) &&
           fields.read(item, at, "laser_dist", authored.laser_dist, Need::Optional, laser_range) &&
           fields.read(item, at, "count_blood_pool", authored.count_blood_pool, Need::Optional, blood_pool_range) &&
           fields.read(item, at, "shot_sound", authored.shot_sound, Need::Optional);
}

bool read_weapon(JsonFields& fields, const Json& item, const std::string& at, WeaponContent& content) {
    WeaponTuning authored;
    if (!fields.check_object(item, at, {"name", "Damage", "force", "time_betwen_shoots", "max_razbros",
                                        "multiple_temp", "laser_dist", "count_blood_pool", "shot_sound"}) ||
        !read_name(fields, item, at, authored) || !read_numbers(fields, item, at, authored)) {
        return false;
    }
    if (content.find(authored.name) != nullptr) return fields.fail(pointer_to(at, "name"), "this weapon is defined twice");
    content.weapons.push_back(std::move(authored));
    return true;
}

}  // namespace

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
    if (!fields.check_object(*root, "", {"weapons"}) || !fields.read_array(*root, "", "weapons", list, Need::Required)) {
        return failed(fields.error());
    }
    WeaponContent content;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!read_weapon(fields, (*list)[i], pointer_to("/weapons", i), content)) return failed(fields.error());
    }
    if (content.weapons.empty()) return failed(file + ": /weapons: the player needs at least one weapon");
    return {std::move(content), {}};
}

WeaponContentLoad load_weapon_content(const std::filesystem::path& file) {
    const std::optional<std::string> text = read_text_file(file);
    if (!text) return failed(file.string() + ": /: cannot read the file");
    return read_weapon_content(*text, file.string());
}

}  // namespace zw
