#include <iostream>

#include "app/runners.h"
#include "platform/scene/world.h"

namespace zw::app {

// Until the game's scenes exist, sim can only prove that the engine core
// runs: it builds an empty world and drives it on the virtual clock.
int run_sim(const Options& options) {
    World world(options.seed);
    VirtualFrameSource frames;
    const double target = options.seconds;
    while (world.clock().time() < target) world.run_frame(static_cast<float>(frames.next_frame_seconds()));
    if (options.json) {
        std::cout << "{\"game\":false,\"frames\":" << world.clock().frame_count()
                  << ",\"game_seconds\":" << world.clock().time() << ",\"seed\":" << options.seed << "}\n";
    } else {
        std::cout << "zombie-waves sim: the game's waves, zombies and player are not built yet.\n"
                  << "This build holds the engine core only; it ran an empty world for "
                  << world.clock().frame_count() << " frames (" << world.clock().time()
                  << " game seconds) on the virtual clock, seed " << options.seed << ".\n";
    }
    return 0;
}

}  // namespace zw::app
