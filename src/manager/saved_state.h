#pragma once
// The saved records as the menu and the shop keep them: the equipment under
// "CharacterData" and the bought flags of a lot kind under "Weapons" or
// "Skins". A text that cannot be read leaves the caller's defaults in place
// and is kept for repair under a key of its own (KeyValueStore::keep_for_repair)
// before any save can replace it.
#include <optional>
#include <span>
#include <string_view>

#include "engine/storage/key_value_store.h"
#include "engine/storage/records.h"

namespace zw {

void SaveCharacterData(KeyValueStore& store, const CharacterEquipment& data_to_save);
// Empty when the key is absent or its text cannot be read.
std::optional<CharacterEquipment> LoadCharacterData(KeyValueStore& store);

void SaveShopFlags(KeyValueStore& store, std::string_view key, std::span<const bool> bought);
// Copies the stored flags into `bought`; lots without a stored flag keep theirs.
void LoadShopFlags(KeyValueStore& store, std::string_view key, std::span<bool> bought);

}  // namespace zw
