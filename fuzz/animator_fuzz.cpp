// Animation controllers, with the game's event methods and hooks known, as
// when the game loads its own.
#include "fuzz/fuzz_support.h"
#include "engine/animation/controller_loader.h"
#include "scenes/animation_methods.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        zw::fuzz::quiet_logs();
        zw::register_game_animation_methods();
        return true;
    }();
    (void)registered;
    const zw::ControllerLoad load = zw::parse_animator_controller(zw::fuzz::text_of(data, size), "animator.json");
    zw::fuzz::expect_refusal_names_the_place(load.ok(), load.error, "animator.json");
    return 0;
}
