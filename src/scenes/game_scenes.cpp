/*
 * Registers a builder for the menu and one for the arena; each creates its objects first, then
 * lays out the widgets and fills in their words, since both later steps work on widgets that
 * already exist.
 */
#include "scenes/game_scenes.h"

#include "engine/scene/world.h"
#include "scenes/game_assets.h"
#include "scenes/how_to_play_card.h"
#include "scenes/text_table.h"
#include "scenes/widget_layouts.h"

namespace zw {

// The builders copy the shared pointer, so the assets live as long as the registrations do.
void register_game_scenes(World& world, std::shared_ptr<const GameAssets> assets) {
    world.register_scene(menu_scene_number, [assets](World& w) {
        build_menu_scene(w, *assets);
        build_how_to_play_card(w);
        lay_out_widgets(w, menu_widget_places());
        lay_out_widgets(w, how_to_play_card_places());
        put_words_on_widgets(w, assets->text);
    });
    world.register_scene(game_scene_number, [assets](World& w) {
        build_game_scene(w, *assets);
        build_how_to_play_card(w);
        lay_out_widgets(w, game_widget_places());
        lay_out_widgets(w, round_panel_places());
        lay_out_widgets(w, how_to_play_card_places());
        put_words_on_widgets(w, assets->text);
    });
}

}  // namespace zw
