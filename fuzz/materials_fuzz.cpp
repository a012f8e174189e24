// The materials the window paints shapes with.
#include "fuzz/fuzz_support.h"
#include "render/material_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    // The name given here must match the one checked below, since a refusal has to start with
    // "materials.json: /".
    const zw::render::MaterialTableLoad load = zw::render::read_materials(zw::fuzz::text_of(data, size), "materials.json");
    zw::fuzz::expect_refusal_names_the_place(load.table.has_value(), load.problem, "materials.json");
    return 0;
}
