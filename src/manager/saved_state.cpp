/*
 * Turns the equipment and the bought flags into JSON text for the key-value store and back. Both
 * loads test the key, parse the text and, when parsing fails, have the store keep the old text
 * before they return, because a caller left with its defaults may save next.
 */
#include "manager/saved_state.h"

#include <string>

#include "manager/saved_keys.h"
#include "engine/log/log.h"

namespace zw {
namespace {

// The reader has said what is wrong with the text; the next save of this
// key would replace it, so it is kept first where a repair can find it.
void keep_unreadable_record(KeyValueStore& store, std::string_view key) {
    const std::string name(key);
    const std::optional<std::string> kept = store.keep_for_repair(name);
    if (!kept) return;
    log::warning(store.location() + ": the unreadable text of \"" + name + "\" is kept under \"" + *kept +
                 "\"; the next save of \"" + name + "\" replaces it");
}

}  // namespace

void SaveCharacterData(KeyValueStore& store, const CharacterEquipment& data_to_save) {
    store.set_string(saved_keys::character_data, to_json(data_to_save));
}

// An absent key gives nullopt without a warning; unreadable text gives the same result after the
// attempt to keep it.
std::optional<CharacterEquipment> LoadCharacterData(KeyValueStore& store) {
    if (!store.has_key(saved_keys::character_data)) return std::nullopt;
    std::optional<CharacterEquipment> loaded =
        character_equipment_from_json(store.get_string(saved_keys::character_data), saved_keys::character_data);
    if (!loaded) keep_unreadable_record(store, saved_keys::character_data);
    return loaded;
}

void SaveShopFlags(KeyValueStore& store, std::string_view key, std::span<const bool> bought) {
    ShopItemArray shop;
    // Position is the only link between a flag and its lot: {true, false} becomes two items in
    // that order, so reordering lots would move ownership.
    for (const bool flag : bought) shop.items.push_back(ShopItems{flag});
    store.set_string(std::string(key), to_json(shop));
}

void LoadShopFlags(KeyValueStore& store, std::string_view key, std::span<bool> bought) {
    const std::string name(key);
    if (!store.has_key(name)) return;
    const std::optional<ShopItemArray> stored = shop_items_from_json(store.get_string(name), name);
    if (!stored) {
        keep_unreadable_record(store, name);
        return;
    }
    copy_bought_flags(*stored, bought, name);
}

}  // namespace zw
