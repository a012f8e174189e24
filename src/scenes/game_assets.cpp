/*
 * Loads the game's content, animator controllers, player assets, menu and texts into one shared
 * object. The steps run in sequence and the first that fails ends the load with a null result and
 * its message, so a caller gets either complete assets or none. Animation methods are registered
 * ahead of the controllers that name them, and the content is read before the zombie controllers
 * because its kinds list them.
 */
#include "scenes/game_assets.h"

#include "engine/animation/controller_loader.h"
#include "engine/content/content_folder.h"
#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"
#include "scenes/animation_methods.h"
#include "scenes/worded_widgets.h"
#include "waves/zombie_pool_test.h"

namespace zw {
namespace {

constexpr const char* money_popup_controller = "money_popup.json";
constexpr const char* menu_file = "menu.json";
constexpr const char* zombies_file = "zombies.json";
constexpr const char* text_file = "text/en.json";

// The first problem, or empty when every controller loaded.
std::string load_menu_animators(const std::filesystem::path& animators, MenuAnimators& out) {
    // Each file is paired with the field it fills, so a further menu controller needs only another
    // pair here.
    const std::pair<const char*, std::shared_ptr<const AnimatorController>*> files[] = {
        {"showcase.json", &out.showcase}, {"menu_canvas.json", &out.menu_canvas}, {"shop_canvas.json", &out.shop_canvas}};
    // A failure leaves the fields filled so far as they are; the caller then drops the whole set
    // of assets.
    for (const auto& [file, controller] : files) {
        ControllerLoad load = load_animator_controller(animators / file);
        if (!load.ok()) return load.error;
        *controller = load.controller;
    }
    return {};
}

// A controller that zombies.json names: the name is the content's, so
// anything wrong with where it leads is told at its place in that file.
// Kinds and their names keep the file's order.
ControllerLoad load_kind_controller(const std::filesystem::path& content_folder, std::size_t kind,
                                    std::size_t index, const std::string& name) {
    // The prefix names the zombies file, the kind and the entry in its animator list, both counted
    // from zero.
    const std::string where = (content_folder / zombies_file).string() + ": " +
                              pointer_to(pointer_to(pointer_to("/kinds", kind), "animators"), index) + ": ";
    const ContentName found = resolve_content_name(content_folder / "animators", name);
    if (!found.file) return {nullptr, where + found.problem};
    const ContentFileRead read = read_content_file(*found.file);
    if (!read.text) return {nullptr, where + found.file->string() + ": " + read.problem};
    // The file has been found and read by now, so parsing gets the controller's own path to report
    // by, not the place that named it.
    return parse_animator_controller(*read.text, found.file->string());
}

}  // namespace

GameAssetsLoad load_game_assets(const std::filesystem::path& content_folder) {
    register_game_animation_methods();
    GameContentLoad content = load_game_content(content_folder);
    if (!content.content) return {nullptr, content.problem};
    auto assets = std::make_shared<GameAssets>();
    // Moved into the assets before the loop, which must read the kinds from there: the load result
    // has been emptied.
    assets->content = std::move(*content.content);
    const std::filesystem::path animators = content_folder / "animators";
    for (std::size_t k = 0; k < assets->content.kinds.size(); ++k) {
        const ZombieKindTuning& kind = assets->content.kinds[k];
        // The slot comes from the kind, not from its position in the file, so reordering the kinds
        // does not move their controllers to other slots. Within a slot, controllers are appended
        // in the order the kind lists them, and that order is their index.
        const int slot = ZombiePoolTest::ReturnArrayIndexOfAnimators(kind.kind);
        for (std::size_t i = 0; i < kind.animators.size(); ++i) {
            ControllerLoad load = load_kind_controller(content_folder, k, i, kind.animators[i]);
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
    // An empty string means success here; otherwise it is the message to pass on.
    if (std::string problem = load_menu_animators(animators, assets->menu_animators); !problem.empty()) {
        return {nullptr, std::move(problem)};
    }
    TextTableLoad text = load_text_table(content_folder / text_file, worded_widget_paths());
    if (!text.table) return {nullptr, text.problem};
    assets->text = std::move(*text.table);
    return {std::move(assets), {}};
}

}  // namespace zw
