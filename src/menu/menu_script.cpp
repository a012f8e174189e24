/*
 * Runs the main menu from its start to the loading of the game scene. on_start prepares the scene,
 * offers the gift, settles on one GameManager and restores the stored equipment into char_equip,
 * the record that SetSkin and SetWeapon update and that saves are made from. StartGame stores this
 * record, copies it to the manager with the graphics setting, start bonus and skin mesh, and loads
 * the game. The store, the manager and the scene links may be absent, and the steps that need them
 * are then skipped.
 */
#include "menu/menu_script.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "manager/game_manager.h"
#include "manager/saved_state.h"
#include "menu/gift_box.h"
#include "manager/saved_keys.h"
#include "engine/animation/animator.h"
#include "engine/log/log.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/world.h"
#include "engine/storage/store_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/visibility/light.h"
#include "engine/visibility/renderer.h"
#include "engine/web/web_opener.h"

namespace zw {

namespace {
constexpr int game_scene = 1;
constexpr const char* weapon_parameter = "Weapon";
constexpr int medium_graphics_entry = 1;
// The gift comes back once the hour of day differs by this much from the
// last offer, compared without wrapping round midnight.
constexpr int hours_between_gifts = 2;

// With 7 entries, 0 to 6 pass while -1 and 7 fail; the sign is tested before the cast to an
// unsigned type.
bool within(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }
}  // namespace

void MenuScript::on_start() {
    dress_sky();
    if (settings) settings->set_value(medium_graphics_entry);
    if (getMoreMoneyButton) getMoreMoneyButton->set_active(true);
    KeyValueStore* saved = store();
    if (saved != nullptr) {
        if (saved->get_int(saved_keys::rate) == 1 && rate) rate->set_active(false);
        offer_gift_and_rate_prompt(*saved);
    }
    // Time scale belongs to the world's clock, so the menu sets normal speed itself, whatever
    // value was left there.
    world().clock().set_time_scale(1.0f);
    // Has to come before the uses of gm_script below, which would otherwise reach a manager about
    // to be destroyed or none at all.
    keep_one_manager();
    if (togle_audio) togle_audio->set_is_on(GameManager::audio_in_game);
    if (gm_script) {
        gm_script->game_is_paused = false;
        gm_script->SetMS(*this);
    }
    restore_equipment();
}

// Losing focus saves the equipment, so a choice survives even if the player leaves without
// starting a game.
void MenuScript::on_focus(bool focused) {
    if (focused) return;
    if (KeyValueStore* saved = store()) SaveCharacterData(*saved, char_equip);
}

void MenuScript::dress_sky() {
    // One draw picks sky and light as a pair: a 1 takes rand_skybox[1] and switches on
    // light_sources[1].
    const int drawn = world().random().range(0, 2);
    const auto index = static_cast<std::size_t>(drawn);
    if (sky && index < rand_skybox.size()) sky->material = rand_skybox[index];
    if (index < light_sources.size() && light_sources[index]) light_sources[index]->set_enabled(true);
}

void MenuScript::offer_gift_and_rate_prompt(KeyValueStore& saved) {
    const int hour = world().wall_clock().local_hour();
    // Without a stored hour, as on a first visit, the rating prompt is skipped and the gift is
    // offered at once. The prompt can appear from the next visit on, until the rate key exists.
    if (saved.has_key(saved_keys::hours)) {
        if (!saved.has_key(saved_keys::rate) && rate_panel) rate_panel->set_active(true);
        hours_of_last_box_ = saved.get_int(saved_keys::hours);
        // After an offer at hour 10, hour 11 differs by 1 and gives nothing, while hour 12 gives a
        // gift. After an offer at 23, hour 0 differs by 23 and gives one too. Returning here keeps
        // the stored hour, so later visits still compare with the last real offer.
        if (std::abs(hour - hours_of_last_box_) < hours_between_gifts) return;
        log::info("the gift box is offered again at hour " + std::to_string(hour) + " (last offer at hour " +
                  std::to_string(hours_of_last_box_) + ")");
    }
    if (box) box->GetGift();
    hours_of_last_box_ = hour;
    saved.set_int(saved_keys::hours, hour);
}

// Every entry into the menu brings a manager of its own. The one that came
// through a game is the older object: it carries first_game and the last
// game's settings, so it stays and the newcomer goes.
void MenuScript::keep_one_manager() {
    std::vector<GameManager*> managers = world().find_objects_of_type<GameManager>();
    if (managers.empty()) return;
    // Ascending serials put the oldest manager first; the loop then destroys the game objects of
    // the others.
    std::ranges::sort(managers, {}, [](const GameManager* m) { return m->game_object().creation_serial(); });
    for (std::size_t i = 1; i < managers.size(); ++i) world().destroy(managers[i]->game_object());
    gm_script = *managers.front();
}

// A stored index outside the lots would read past the skin meshes and the
// weapon tables; such equipment falls back to the first lot.
void MenuScript::restore_equipment() {
    CharacterEquipment restored;
    if (KeyValueStore* saved = store()) {
        // An absent or unreadable record leaves the default equipment, which goes through the same
        // range checks.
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
    // Going through the setters brings the mesh, the start bonus and the animator in line with the
    // record.
    SetSkin(char_equip.skin);
    SetWeapon(char_equip.weapon);
}

void MenuScript::StartGame() {
    if (KeyValueStore* saved = store()) SaveCharacterData(*saved, char_equip);
    if (gm_script) {
        // The manager must be filled before load_scene, since it is what carries these choices
        // into the game.
        gm_script->char_data_for_game = char_equip;
        gm_script->settings = gs;
        gm_script->start_improvemts = start_improvemnts;
        // A skin outside the list leaves the manager's previous mesh in place.
        if (within(char_equip.skin, skinsOfCharacters.size())) {
            gm_script->skin_character = skinsOfCharacters[static_cast<std::size_t>(char_equip.skin)];
        }
    }
    world().load_scene(game_scene);
}

void MenuScript::RateButton() {
    // The key is written and the thanks shown on the first press only; a later press just opens
    // the page and hides the button. The stored 1 also keeps the button hidden at later menu
    // starts.
    if (KeyValueStore* saved = store(); saved != nullptr && !saved->has_key(saved_keys::rate)) {
        saved->set_int(saved_keys::rate, 1);
        if (thanks_for_rate) thanks_for_rate->set_active(true);
    }
    open_web_address(world(), store_page);
    if (rate) rate->set_active(false);
}

// The button stays off until the menu starts again, whether an advert was
// shown or not.
void MenuScript::RewardedMoney() {
    if (getMoreMoneyButton) getMoreMoneyButton->set_active(false);
    if (gm_script) gm_script->ShowRewardedVideo(AdsReward::money);
}

void MenuScript::OnOpenCloseShopButton() {
    if (canvas_shop) canvas_shop->set_enabled(!canvas_shop->enabled());
}

void MenuScript::SetAudioInGame(bool set) {
    // The static flag is set even without a manager, and on_start reads it back to set the toggle.
    GameManager::audio_in_game = set;
    if (gm_script) gm_script->SetAudioOffOn(set);
}

void MenuScript::ChangeGraphicsSettings(int value) {
    switch (value) {
        case 0: gs = GraphicsSettings::Low; break;
        case 1: gs = GraphicsSettings::Medium; break;
        case 2: gs = GraphicsSettings::High; break;
        // An unknown entry keeps the current setting.
        default: break;
    }
}

void MenuScript::CloseIT(GameObject& close) { close.set_active(false); }

void MenuScript::OpenIT(GameObject& open) { open.set_active(true); }

void MenuScript::CloseThanksForRate(GameObject& gm) { gm.set_active(false); }

void MenuScript::OpenCloseWarning(bool open) {
    if (warning) warning->set_active(open);
}

void MenuScript::SetTextMoney(int money) {
    if (text_money) text_money->text = std::to_string(money);
}

// Equips the skin: mesh, start bonus and record change together. TryOnSkin changes the mesh alone,
// so a skin merely tried on is neither saved nor taken into the game.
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

// Previews through the animator only; char_equip keeps the equipped weapon.
void MenuScript::TryOnWeapon(int weapon) {
    if (anim_character) anim_character->set_integer(weapon_parameter, weapon);
}

StartImprovments MenuScript::start_bonus_of(int skin) {
    // Skin 0 has no bonus, and the others are shifted down by one: skin 1 gives the enum's value
    // 0, skin 3 its value 2. Reordering StartImprovments would therefore change the skins'
    // bonuses.
    return skin >= 1 ? static_cast<StartImprovments>(skin - 1) : StartImprovments::Nothing;
}

void MenuScript::SetStartImproveForInt(int skin) {
    start_improvemnts = start_bonus_of(skin);
}

void MenuScript::show_skin(int skin) {
    if (characterMesh && within(skin, skinsOfCharacters.size())) {
        characterMesh->set_shared_mesh(skinsOfCharacters[static_cast<std::size_t>(skin)]);
    }
}

// Null when the world has no store system, so callers test the result before use.
KeyValueStore* MenuScript::store() const {
    StoreSystem* system = world().system<StoreSystem>();
    return system ? &system->store() : nullptr;
}

// gm_script is not among these links; keep_one_manager finds it in the world at start.
void MenuScript::remap_clone_links(const CloneMap& map) {
    map(characterMesh);
    map(anim_character);
    map(canvas_shop);
    map(togle_audio);
    map(text_money);
    map(box);
    map(getMoreMoneyButton);
    map(settings);
    for (Ref<Light>& light : light_sources) map(light);
    map(thanks_for_rate);
    map(rate_panel);
    map(warning);
    map(rate);
    map(sky);
}

}  // namespace zw
