// The dressing the window draws on the arena's shapes.
#include "fuzz/fuzz_support.h"
#include "render/dressing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    const zw::render::DressingLoad load = zw::render::read_dressing(zw::fuzz::text_of(data, size), "dressing.json");
    zw::fuzz::expect_refusal_names_the_place(load.dressing.has_value(), load.problem, "dressing.json");
    return 0;
}
