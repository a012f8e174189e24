#include "manager/saved_state.h"

#include <string>

#include "manager/saved_keys.h"

namespace zw {

void SaveCharacterData(KeyValueStore& store, const CharacterEquipment& data_to_save) {
    store.set_string(saved_keys::character_data, to_json(data_to_save));
}

std::optional<CharacterEquipment> LoadCharacterData(KeyValueStore& store) {
    if (!store.has_key(saved_keys::character_data)) return std::nullopt;
    return character_equipment_from_json(store.get_string(saved_keys::character_data), saved_keys::character_data);
}

void SaveShopFlags(KeyValueStore& store, std::string_view key, std::span<const bool> bought) {
    ShopItemArray shop;
    for (const bool flag : bought) shop.items.push_back(ShopItems{flag});
    store.set_string(std::string(key), to_json(shop));
}

void LoadShopFlags(KeyValueStore& store, std::string_view key, std::span<bool> bought) {
    const std::string name(key);
    if (!store.has_key(name)) return;
    if (const std::optional<ShopItemArray> stored = shop_items_from_json(store.get_string(name), name)) {
        copy_bought_flags(*stored, bought, name);
    }
}

}  // namespace zw
