/*
 * Loads the game content, controllers, player assets and menu in one pass and hands them over as a
 * single read-only bundle. The first step that fails ends the pass with null assets and its
 * problem text, so a caller gets a complete bundle or none. Content comes before the zombie
 * controllers because each kind lists the controller files it needs.
 */
#include "scenes/game_assets.h"

#include "platform/animation/controller_loader.h"
#include "scenes/animation_methods.h"
#include "waves/zombie_pool_test.h"

namespace zw {
namespace {

constexpr const char* money_popup_controller = "money_popup.json";
constexpr const char* menu_file = "menu.json";

// The first problem, or empty when every controller loaded.
std::string load_menu_animators(const std::filesystem::path& animators, MenuAnimators& out) {
    const std::pair<const char*, std::shared_ptr<const AnimatorController>*> files[] = {
        {"showcase.json", &out.showcase}, {"menu_canvas.json", &out.menu_canvas}, {"shop_canvas.json", &out.shop_canvas}};
    // A failure leaves the controllers loaded so far in `out`; the caller then drops the whole
    // bundle.
    for (const auto& [file, controller] : files) {
        ControllerLoad load = load_animator_controller(animators / file);
        if (!load.ok()) return load.error;
        *controller = load.controller;
    }
    return {};
}

}  // namespace

GameAssetsLoad load_game_assets(const std::filesystem::path& content_folder) {
    register_game_animation_methods();
    GameContentLoad content = load_game_content(content_folder);
    if (!content.content) return {nullptr, content.problem};
    auto assets = std::make_shared<GameAssets>();
    assets->content = std::move(*content.content);
    const std::filesystem::path animators = content_folder / "animators";
    for (const ZombieKindTuning& kind : assets->content.kinds) {
        // The slot comes from the kind itself and not from its place in the list, so the order of
        // kinds in the file does not matter. A kind that is not defined leaves its slot without
        // controllers.
        const int slot = ZombiePoolTest::ReturnArrayIndexOfAnimators(kind.kind);
        for (const std::string& file : kind.animators) {
            ControllerLoad load = load_animator_controller(animators / file);
            if (!load.ok()) return {nullptr, load.error};
            assets->zombie_animators[static_cast<std::size_t>(slot)].animator_controllers.push_back(load.controller);
        }
    }
    ControllerLoad popup = load_animator_controller(animators / money_popup_controller);
    if (!popup.ok()) return {nullptr, popup.error};
    assets->money_popup = popup.controller;
    PlayerAssetsLoad player = load_player_assets(content_folder);
    if (!player.assets) return {nullptr, player.problem};
    assets->player = player.assets;
    MenuContentLoad menu = load_menu_content(content_folder / menu_file);
    if (!menu.content) return {nullptr, menu.problem};
    assets->menu = std::move(*menu.content);
    if (std::string problem = load_menu_animators(animators, assets->menu_animators); !problem.empty()) {
        return {nullptr, std::move(problem)};
    }
    // The pointer turns into one to const here, so the bundle can be filled above and only read
    // afterwards.
    return {std::move(assets), {}};
}

}  // namespace zw
