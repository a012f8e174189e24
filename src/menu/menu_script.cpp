#include "menu/menu_script.h"

#include <algorithm>
#include <string>
#include <vector>

#include "manager/game_manager.h"
#include "manager/saved_state.h"
#include "menu/gift_box.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/scene/clone_map.h"
#include "platform/scene/world.h"
#include "platform/storage/store_system.h"
#include "platform/ui/text.h"
#include "platform/visibility/renderer.h"

namespace zw {

namespace {
constexpr int game_scene = 1;
constexpr const char* weapon_parameter = "Weapon";

bool within(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }
}  // namespace

void MenuScript::on_start() {
    world().clock().set_time_scale(1.0f);
    keep_one_manager();
    if (gm_script) {
        gm_script->game_is_paused = false;
        gm_script->SetMS(*this);
    }
    restore_equipment();
}

// Every entry into the menu brings a manager of its own. The one that came
// through a game is the older object: it carries first_game and the last
// game's settings, so it stays and the newcomer goes.
void MenuScript::keep_one_manager() {
    std::vector<GameManager*> managers = world().find_objects_of_type<GameManager>();
    if (managers.empty()) return;
    std::ranges::sort(managers, {}, [](const GameManager* m) { return m->game_object().creation_serial(); });
    for (std::size_t i = 1; i < managers.size(); ++i) world().destroy(managers[i]->game_object());
    gm_script = *managers.front();
}

// A stored index outside the lots would read past the skin meshes and the
// weapon tables; such equipment falls back to the first lot.
void MenuScript::restore_equipment() {
    CharacterEquipment restored;
    if (KeyValueStore* saved = store()) {
        if (const auto loaded = LoadCharacterData(*saved)) restored = *loaded;
    }
    if (!within(restored.skin, skinsOfCharacters.size())) {
        log::warning("the saved skin " + std::to_string(restored.skin) + " is not one of the " +
                     std::to_string(skinsOfCharacters.size()) + " skins; skin 0 is equipped instead");
        restored.skin = 0;
    }
    if (!within(restored.weapon, weapon_index_count)) {
        log::warning("the saved weapon " + std::to_string(restored.weapon) + " is not one of the " +
                     std::to_string(weapon_index_count) + " weapons; weapon 0 is equipped instead");
        restored.weapon = 0;
    }
    char_equip = restored;
    SetSkin(char_equip.skin);
    SetWeapon(char_equip.weapon);
}

void MenuScript::StartGame() {
    if (KeyValueStore* saved = store()) SaveCharacterData(*saved, char_equip);
    if (gm_script) {
        gm_script->char_data_for_game = char_equip;
        gm_script->settings = gs;
        gm_script->start_improvemts = start_improvemnts;
        if (within(char_equip.skin, skinsOfCharacters.size())) {
            gm_script->skin_character = skinsOfCharacters[static_cast<std::size_t>(char_equip.skin)];
        }
    }
    world().load_scene(game_scene);
}

void MenuScript::SetTextMoney(int money) {
    if (text_money) text_money->text = std::to_string(money);
}

void MenuScript::SetSkin(int skin) {
    show_skin(skin);
    SetStartImproveForInt(skin);
    char_equip.skin = skin;
}

void MenuScript::TryOnSkin(int skin) { show_skin(skin); }

void MenuScript::SetWeapon(int weapon) {
    if (anim_character) anim_character->set_integer(weapon_parameter, weapon);
    char_equip.weapon = weapon;
}

void MenuScript::TryOnWeapon(int weapon) {
    if (anim_character) anim_character->set_integer(weapon_parameter, weapon);
}

void MenuScript::SetStartImproveForInt(int skin) {
    start_improvemnts = skin >= 1 ? static_cast<StartImprovments>(skin - 1) : StartImprovments::Nothing;
}

void MenuScript::show_skin(int skin) {
    if (characterMesh && within(skin, skinsOfCharacters.size())) {
        characterMesh->set_shared_mesh(skinsOfCharacters[static_cast<std::size_t>(skin)]);
    }
}

KeyValueStore* MenuScript::store() const {
    StoreSystem* system = world().system<StoreSystem>();
    return system ? &system->store() : nullptr;
}

void MenuScript::remap_clone_links(const CloneMap& map) {
    map(characterMesh);
    map(anim_character);
    map(text_money);
    map(box);
}

}  // namespace zw
