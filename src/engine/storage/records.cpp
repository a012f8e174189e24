/*
 * Turns the equipment and shop records into JSON text and back, and lays stored shop flags over
 * the game's lots. Reading narrows step by step: the text must parse, its top level must be an
 * object, then a field is looked up and type-checked before it is converted. A check that fails
 * here logs the source and the place, and its empty optional passes up through the callers, so a
 * reader gives a complete record or none.
 */
#include "engine/storage/records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/log/log.h"
#include "engine/storage/json_text.h"

namespace zw {
namespace {

using nlohmann::json;

// The record texts are compared and diffed as they are, so the key order
// is the order written here rather than alphabetical.
using ordered = nlohmann::ordered_json;

// Logs one problem found in a record text; converts to any empty optional.
std::nullopt_t reject(std::string_view source, std::string_view pointer, std::string_view what) {
    log::warning(std::string(source) + ": " + std::string(pointer) + ": " + std::string(what));
    return std::nullopt;
}

// Expects a value already known to be an integer; int32_field tests that first.
bool fits_int32(const json& value) {
    using limits = std::numeric_limits<std::int32_t>;
    // Unsigned values need their own comparison: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range test below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t{limits::max()};
    const std::int64_t number = value.get<std::int64_t>();
    return number >= limits::min() && number <= limits::max();
}

std::optional<std::int32_t> int32_field(const json& object, const char* key, std::string_view source) {
    const std::string pointer = std::string("/") + key;
    const auto found = object.find(key);
    if (found == object.end()) return reject(source, pointer, "missing");
    // True for signed and unsigned integers alike, but 2.0 is parsed as a floating-point number
    // and is refused.
    if (!found->is_number_integer()) {
        return reject(source, pointer, "expected an integer, found " + describe_json(*found));
    }
    if (!fits_int32(*found)) {
        return reject(source, pointer, "out of range for a 32-bit integer: " + found->dump());
    }
    return static_cast<std::int32_t>(found->get<std::int64_t>());
}

// The pointer says which element is read, so a missing flag in the fourth one is reported at
// /items/3/is_bought.
std::optional<ShopItems> shop_item(const json& element, const std::string& pointer,
                                   std::string_view source) {
    if (!element.is_object()) {
        return reject(source, pointer, "expected an object, found " + describe_json(element));
    }
    const std::string flag = pointer + "/is_bought";
    const auto found = element.find("is_bought");
    if (found == element.end()) return reject(source, flag, "missing");
    if (!found->is_boolean()) {
        return reject(source, flag, "expected true or false, found " + describe_json(*found));
    }
    return ShopItems{found->get<bool>()};
}

std::optional<json> parse_object(std::string_view text, std::string_view source) {
    std::optional<json> parsed = parse_json(text, source);
    // A failed parse passes through as an empty optional. Without this test find() on an array
    // would return end(), and the warning would blame a missing key instead of the wrong type.
    if (parsed && !parsed->is_object()) {
        return reject(source, "top level", "expected an object, found " + describe_json(*parsed));
    }
    return parsed;
}

}  // namespace

std::string to_json(const CharacterEquipment& equipment) {
    ordered text = ordered::object();
    // A new key is appended, so swapping these two assignments would change the text written for
    // the same value.
    text["skin"] = equipment.skin;
    text["weapon"] = equipment.weapon;
    return text.dump();
}

std::string to_json(const ShopItemArray& shop) {
    // Starting from an array rather than a null value makes an empty shop come out as
    // {"items":[]}, which the reader accepts.
    ordered items = ordered::array();
    // The double braces matter: a list holding one key and value pair becomes an object, while
    // single braces would make a two-element array.
    for (const ShopItems& item : shop.items) items.push_back(ordered{{"is_bought", item.is_bought}});
    ordered text = ordered::object();
    text["items"] = std::move(items);
    return text.dump();
}

std::optional<CharacterEquipment> character_equipment_from_json(std::string_view text,
                                                                std::string_view source) {
    const std::optional<json> object = parse_object(text, source);
    if (!object) return std::nullopt;
    const std::optional<std::int32_t> skin = int32_field(*object, "skin", source);
    // Stops at the first bad field, so a record lacking both gets a warning for skin alone.
    if (!skin) return std::nullopt;
    const std::optional<std::int32_t> weapon = int32_field(*object, "weapon", source);
    if (!weapon) return std::nullopt;
    return CharacterEquipment{*skin, *weapon};
}

std::optional<ShopItemArray> shop_items_from_json(std::string_view text, std::string_view source) {
    const std::optional<json> object = parse_object(text, source);
    if (!object) return std::nullopt;
    const auto items = object->find("items");
    if (items == object->end()) return reject(source, "/items", "missing");
    if (!items->is_array()) {
        return reject(source, "/items", "expected an array, found " + describe_json(*items));
    }
    ShopItemArray shop;
    shop.items.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const std::optional<ShopItems> item = shop_item((*items)[i], "/items/" + std::to_string(i), source);
        // One bad element refuses the whole list. Flags are matched to lots by index, so skipping
        // an element would shift the later flags onto the wrong lots.
        if (!item) return std::nullopt;
        shop.items.push_back(*item);
    }
    return shop;
}

bool copy_bought_flags(const ShopItemArray& stored, std::span<bool> lots, std::string_view key) {
    // With 3 stored items and 5 lots, lots 0 to 2 are written and the result is false; with 5
    // items and 3 lots, all three are written and the result is true, though a warning is logged.
    const std::size_t count = std::min(stored.items.size(), lots.size());
    for (std::size_t i = 0; i < count; ++i) lots[i] = stored.items[i].is_bought;
    if (stored.items.size() == lots.size()) return true;
    const std::string sizes = std::string(key) + ": " + std::to_string(stored.items.size()) +
                              " stored shop items for " + std::to_string(lots.size()) + " lots; ";
    if (stored.items.size() < lots.size()) {
        log::warning(sizes + "lots from " + std::to_string(count) + " on keep their current flags");
        return false;
    }
    log::warning(sizes + "the stored items past the last lot are not used");
    return true;
}

}  // namespace zw
