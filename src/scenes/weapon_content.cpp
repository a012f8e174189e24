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

constexpr int widest_spread = 45;
constexpr int largest_pool = 64;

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

bool not_negative(JsonFields& fields, const std::string& at, std::string_view key, float value) {
    return value >= 0.0f || fields.fail(pointer_to(at, key), "must not be negative");
}

bool read_numbers(JsonFields& fields, const Json& item, const std::string& at, WeaponTuning& authored) {
    if (!fields.read(item, at, "Damage", authored.Damage, Need::Optional) ||
        !fields.read(item, at, "force", authored.force, Need::Optional) ||
        !fields.read(item, at, "time_betwen_shoots", authored.time_betwen_shoots, Need::Optional) ||
        !fields.read(item, at, "max_razbros", authored.max_razbros, Need::Optional) ||
        !fields.read(item, at, "multiple_temp", authored.multiple_temp, Need::Optional) ||
        !fields.read(item, at, "laser_dist", authored.laser_dist, Need::Optional) ||
        !fields.read(item, at, "count_blood_pool", authored.count_blood_pool, Need::Optional) ||
        !fields.read(item, at, "shot_sound", authored.shot_sound, Need::Optional)) {
        return false;
    }
    if (!not_negative(fields, at, "Damage", authored.Damage) || !not_negative(fields, at, "max_razbros", authored.max_razbros) ||
        !not_negative(fields, at, "multiple_temp", authored.multiple_temp)) {
        return false;
    }
    if (authored.force < 0) return fields.fail(pointer_to(at, "force"), "must not be negative");
    if (authored.time_betwen_shoots <= 0.0f) return fields.fail(pointer_to(at, "time_betwen_shoots"), "must be above 0");
    if (authored.laser_dist <= 0.0f) return fields.fail(pointer_to(at, "laser_dist"), "must be above 0");
    if (authored.max_razbros > static_cast<float>(widest_spread)) {
        return fields.fail(pointer_to(at, "max_razbros"), "must be at most " + std::to_string(widest_spread));
    }
    if (authored.count_blood_pool < 0 || authored.count_blood_pool > largest_pool) {
        return fields.fail(pointer_to(at, "count_blood_pool"), "must be from 0 to " + std::to_string(largest_pool));
    }
    return true;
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
