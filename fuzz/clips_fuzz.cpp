// Clip files, against the shipped skeleton and the shipped controller they
// name (with the game's event methods and hooks known, as the window reads them).
#include <map>

#include "fuzz/fuzz_support.h"
#include "engine/animation/controller_loader.h"
#include "render/figure/clip_loader.h"
#include "render/figure/figure_loader.h"
#include "scenes/animation_methods.h"

namespace {

struct Shipped {
    std::shared_ptr<const zw::render::Skeleton> skeleton;
    // Keyed by bare file name, with no directory, so a clip file's controller is found only when
    // it gives exactly that name.
    std::map<std::string, std::shared_ptr<const zw::AnimatorController>, std::less<>> controllers;
};

Shipped load_shipped() {
    zw::fuzz::quiet_logs();
    zw::register_game_animation_methods();
    Shipped shipped;
    shipped.skeleton = zw::render::read_skeleton("skeleton.json", zw::fuzz::shipped_content("figures/skeleton.json")).skeleton;
    const std::filesystem::path animators = std::filesystem::path(ZW_CONTENT_DIR) / "animators";
    for (const auto& entry : std::filesystem::directory_iterator(animators)) {
        const zw::ControllerLoad load = zw::load_animator_controller(entry.path());
        // A controller that fails to load is left out, and clips naming it then end early; only an
        // empty map stops the start-up below.
        if (load.ok()) shipped.controllers.emplace(entry.path().filename().string(), load.controller);
    }
    if (!shipped.skeleton || shipped.controllers.empty()) {
        std::fprintf(stderr, "fuzz: the shipped skeleton or controllers cannot be read\n");
        std::abort();
    }
    return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for the rest, so the disk is read once and the logs are
    // quiet before any clip text is parsed.
    static const Shipped shipped = load_shipped();
    const std::string text = zw::fuzz::text_of(data, size);
    const zw::render::ClipTarget target = zw::render::clip_target("clips.json", text);
    zw::fuzz::expect_refusal_names_the_place(target.problem.empty(), target.problem, "clips.json");
    const auto controller = shipped.controllers.find(target.controller);
    // The clip reader needs a controller to read against, so a name outside the shipped set ends
    // the run here without being a finding.
    if (controller == shipped.controllers.end()) return 0;
    const zw::render::ClipSetLoad load =
        zw::render::read_clip_set("clips.json", text, *shipped.skeleton, *controller->second);
    // Here a null clip set marks the refusal, where the target above is judged by its empty
    // problem.
    zw::fuzz::expect_refusal_names_the_place(load.clips != nullptr, load.problem, "clips.json");
    return 0;
}
