// The wave table, read on top of the shipped zombie kinds it refers to.
#include "fuzz/fuzz_support.h"
#include "scenes/game_content.h"

namespace {

const zw::GameContent& shipped_kinds() {
    static const zw::GameContent kinds = [] {
        zw::fuzz::quiet_logs();
        zw::GameContentLoad load = zw::read_zombie_kinds(zw::fuzz::shipped_content("zombies.json"), "zombies.json", {});
        if (!load.content) std::abort();
        return std::move(*load.content);
    }();
    return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zw::GameContentLoad load = zw::read_wave_table(zw::fuzz::text_of(data, size), "waves.json", shipped_kinds());
    zw::fuzz::expect_refusal_names_the_place(load.content.has_value(), load.problem, "waves.json");
    return 0;
}
