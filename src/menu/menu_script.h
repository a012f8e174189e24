#pragma once
// The main menu's controller. At each start it dresses the scene with one
// of two skies, resets the graphics choice, offers the rate prompt and the
// timed gift, keeps one game manager and restores the saved equipment onto
// the showcase character. Its handlers serve the menu's controls and the
// shop; StartGame hands the chosen equipment, graphics level and start
// bonus to the manager and loads the game scene.
#include <string>
#include <vector>

#include "menu/menu_settings.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/storage/records.h"
#include "engine/visibility/mesh.h"
#include "engine/visibility/skybox.h"

namespace zw {

class Animator;
class Canvas;
class Dropdown;
class GameManager;
class GiftBox;
class KeyValueStore;
class Light;
class Renderer;
class Text;
class Toggle;

class MenuScript : public Cloneable<MenuScript> {
public:
    // The start bonus skin `skin` gives.
    static StartImprovments start_bonus_of(int skin);
    Ref<GameManager> gm_script;
    GraphicsSettings gs = GraphicsSettings::Medium;
    StartImprovments start_improvemnts = StartImprovments::Nothing;
    std::vector<Mesh> skinsOfCharacters = std::vector<Mesh>(3);
    Ref<Renderer> characterMesh;
    Ref<Animator> anim_character;
    CharacterEquipment char_equip;
    Ref<Canvas> canvas_shop;
    static constexpr const char* characterdata = "CharacterData";
    Ref<Toggle> togle_audio;
    Ref<Text> text_money;
    Ref<GiftBox> box;
    Ref<GameObject> getMoreMoneyButton;
    Ref<Dropdown> settings;
    std::vector<SkyMaterial> rand_skybox = std::vector<SkyMaterial>(2);
    std::vector<Ref<Light>> light_sources = std::vector<Ref<Light>>(2);
    Ref<GameObject> thanks_for_rate;
    Ref<GameObject> rate_panel;
    Ref<GameObject> warning;
    Ref<GameObject> rate;
    // Where the drawn sky goes, and the game's page in the store that the
    // rate button opens; both scene-set.
    Ref<Skybox> sky;
    std::string store_page;

    // Handlers of the menu's controls.
    void StartGame();
    void RateButton();
    void RewardedMoney();
    void OnOpenCloseShopButton();
    void SetAudioInGame(bool set);
    void ChangeGraphicsSettings(int value);
    void CloseIT(GameObject& close);
    void OpenIT(GameObject& open);
    void CloseThanksForRate(GameObject& gm);
    void OpenCloseWarning(bool open);

    // Called by the manager and the shop.
    void SetTextMoney(int money);
    void SetSkin(int skin);
    void SetWeapon(int weapon);
    void TryOnSkin(int skin);
    void TryOnWeapon(int weapon);

    int last_gift_hour() const { return hours_of_last_box_; }

    void on_start() override;
    void on_focus(bool focused) override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void dress_sky();
    void offer_gift_and_rate_prompt(KeyValueStore& saved);
    void keep_one_manager();
    void restore_equipment();
    void SetStartImproveForInt(int skin);
    void show_skin(int skin);
    KeyValueStore* store() const;

    int hours_of_last_box_ = 0;
};

}  // namespace zw
