// The perk catalogue.
#include "fuzz/fuzz_support.h"
#include "scenes/perk_content.h"

// Hands the raw bytes, even none, to the perk reader; returning 0 means content loaded or the
// problem began "perks.json: /".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    const zw::PerkContentLoad load = zw::read_perk_content(zw::fuzz::text_of(data, size), "perks.json");
    zw::fuzz::expect_refusal_names_the_place(load.content.has_value(), load.problem, "perks.json");
    return 0;
}
