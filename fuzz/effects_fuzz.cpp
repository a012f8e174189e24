// How the window draws each particle effect.
#include "fuzz/fuzz_support.h"
#include "render/effect_looks.h"

// An empty looks counts as a refusal, whose problem must then start with "effects.json: /" or the
// run aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    const zw::render::EffectLooksLoad load = zw::render::read_effect_looks(zw::fuzz::text_of(data, size), "effects.json");
    zw::fuzz::expect_refusal_names_the_place(load.looks.has_value(), load.problem, "effects.json");
    return 0;
}
