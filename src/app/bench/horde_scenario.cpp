/*
 * Maps a Variant to its name or to a freshly built scenario, passing the agent count and seed
 * unchanged to that variant's own maker.
 */
#include "app/bench/horde_scenario.h"

namespace zw::bench {

std::string_view variant_name(Variant variant) {
    switch (variant) {
        case Variant::Engine: return "engine";
        case Variant::Bare: return "bare";
        case Variant::Naive: return "naive";
    }
    // Only a value outside the enum, such as a cast integer, gets past the switch.
    return "unknown";
}

std::unique_ptr<HordeScenario> make_horde_scenario(Variant variant, int agents, std::uint64_t seed) {
    switch (variant) {
        case Variant::Engine: return make_engine_horde(agents, seed);
        case Variant::Bare: return make_bare_horde(agents, seed);
        case Variant::Naive: return make_naive_horde(agents, seed);
    }
    // Null, again only for a value outside the enum.
    return nullptr;
}

}  // namespace zw::bench
