#pragma once
// The keys of the saved store. Their names and value forms are what earlier
// saves hold, so they never change.
namespace zw::saved_keys {

inline constexpr const char* money = "Money";                   // integer: banked money
inline constexpr const char* character_data = "CharacterData";  // text: CharacterEquipment
inline constexpr const char* weapons = "Weapons";               // text: ShopItemArray of weapon lots
inline constexpr const char* skins = "Skins";                   // text: ShopItemArray of skin lots
inline constexpr const char* hours = "Hours";                   // integer 0..23: hour the gift was offered
inline constexpr const char* rate = "Rate";                     // integer 1: the player has rated

// Our own keys, beside those of earlier saves.
inline constexpr const char* how_to_play_seen = "HowToPlaySeen";  // integer 1: the how-to-play card was closed

}  // namespace zw::saved_keys
