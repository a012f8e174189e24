// The saved records as the menu and the shop read them back from the store:
// the first byte picks the key, the rest is the stored text. An unreadable
// text is kept aside, so the store's repair copy is exercised as well.
#include <array>

#include "fuzz/fuzz_support.h"
#include "manager/saved_keys.h"
#include "manager/saved_state.h"
#include "engine/storage/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    if (size == 0) return 0;
    std::unique_ptr<zw::KeyValueStore> store = zw::KeyValueStore::open_in_memory();
    if (!store) std::abort();
    const std::string text = zw::fuzz::text_of(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            store->set_string(zw::saved_keys::character_data, text);
            const std::optional<zw::CharacterEquipment> loaded = zw::LoadCharacterData(*store);
            if (loaded && zw::character_equipment_from_json(zw::to_json(*loaded)) != loaded) std::abort();
            break;
        }
        case 1: {
            store->set_string(zw::saved_keys::weapons, text);
            std::array<bool, 7> lots{};
            zw::LoadShopFlags(*store, zw::saved_keys::weapons, lots);
            break;
        }
        default: {
            // A text where a number belongs, as an edited save may hold.
            store->set_string(zw::saved_keys::money, text);
            if (store->get_int(zw::saved_keys::money) != 0) std::abort();
            if (store->get_string("Money.unreadable") != text) std::abort();
            break;
        }
    }
    return 0;
}
