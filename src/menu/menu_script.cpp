#include "menu/menu_script.h"

#include <string>
#include <vector>

#include "manager/game_manager.h"
#include "manager/saved_state.h"
#include "menu/gift_box.h"
#include "platform/scene/clone_map.h"
#include "platform/scene/world.h"
#include "platform/storage/store_system.h"
#include "platform/ui/text.h"

namespace zw {

namespace {
constexpr int game_scene = 1;
}  // namespace

void MenuScript::on_start() {
    world().clock().set_time_scale(1.0f);
    // Every entry into the menu brings a manager of its own; the one that
    // came through the game keeps the round's state, so the newcomer goes.
    const std::vector<GameManager*> managers = world().find_objects_of_type<GameManager>();
    if (managers.size() >= 2) world().destroy(managers[1]->game_object());
    if (managers.empty()) return;
    gm_script = *managers[0];
    gm_script->game_is_paused = false;
    gm_script->SetMS(*this);
    if (StoreSystem* saved = world().system<StoreSystem>()) {
        if (const auto loaded = LoadCharacterData(saved->store())) char_equip = *loaded;
    }
}

void MenuScript::StartGame() {
    if (StoreSystem* saved = world().system<StoreSystem>()) SaveCharacterData(saved->store(), char_equip);
    if (gm_script) {
        gm_script->char_data_for_game = char_equip;
        gm_script->settings = gs;
        gm_script->start_improvemts = start_improvemnts;
    }
    world().load_scene(game_scene);
}

void MenuScript::SetTextMoney(int money) {
    if (text_money) text_money->text = std::to_string(money);
}

void MenuScript::remap_clone_links(const CloneMap& map) {
    map(box);
    map(text_money);
}

}  // namespace zw
