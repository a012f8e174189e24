// The arena layout.
#include "fuzz/fuzz_support.h"
#include "scenes/game_content.h"

// Parses the input as an arena with no earlier content beneath it, aborting if a refusal lacks the
// "arena.json: /" start.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    const zw::GameContentLoad load = zw::read_arena(zw::fuzz::text_of(data, size), "arena.json", {});
    zw::fuzz::expect_refusal_names_the_place(load.content.has_value(), load.problem, "arena.json");
    return 0;
}
