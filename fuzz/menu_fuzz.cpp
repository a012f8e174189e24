// The menu's content: shop lots, showcase, gift pictures.
#include "fuzz/fuzz_support.h"
#include "scenes/menu_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    const zw::MenuContentLoad load = zw::read_menu_content(zw::fuzz::text_of(data, size), "menu.json");
    zw::fuzz::expect_refusal_names_the_place(load.content.has_value(), load.problem, "menu.json");
    return 0;
}
