// The weapons' tuning.
#include "fuzz/fuzz_support.h"
#include "scenes/weapon_content.h"

// Tries the bytes as weapon tuning: loaded content passes, while a problem like "weapons.json:
// bad" aborts, having no "/" after "weapons.json: ".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    const zw::WeaponContentLoad load = zw::read_weapon_content(zw::fuzz::text_of(data, size), "weapons.json");
    zw::fuzz::expect_refusal_names_the_place(load.content.has_value(), load.problem, "weapons.json");
    return 0;
}
