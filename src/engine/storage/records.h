#pragma once
// The save records kept as JSON texts in the key-value store. Writers give
// one fixed text per value; readers turn a text that cannot be read into
// nullopt with a warning naming the place in it, so the game falls back to
// its defaults. The readers never touch the store: whoever read the text
// keeps it for repair (KeyValueStore::keep_for_repair) before the game's next
// save replaces it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

struct CharacterEquipment {
    std::int32_t skin = 0;
    std::int32_t weapon = 0;

    bool operator==(const CharacterEquipment&) const = default;
};

struct ShopItems {
    bool is_bought = false;

    bool operator==(const ShopItems&) const = default;
};

struct ShopItemArray {
    std::vector<ShopItems> items;

    bool operator==(const ShopItemArray&) const = default;
};

std::string to_json(const CharacterEquipment& equipment);  // {"skin":2,"weapon":5}
std::string to_json(const ShopItemArray& shop);  // {"items":[{"is_bought":true},{"is_bought":false}]}

// Fields the reader does not know are ignored, so an older build can read a
// newer record. source starts every warning, e.g. the store key.
std::optional<CharacterEquipment> character_equipment_from_json(
    std::string_view text, std::string_view source = "character equipment");
std::optional<ShopItemArray> shop_items_from_json(std::string_view text,
                                                  std::string_view source = "shop items");

// Copies the stored flags into the shop's lots, one for one. When the two
// lengths differ a warning names the key: lots past the stored items keep
// what they held, stored items past the lots are not used. Returns whether
// every lot received a stored flag.
bool copy_bought_flags(const ShopItemArray& stored, std::span<bool> lots, std::string_view key);

}  // namespace zw
