#pragma once
// The main menu's controller: it keeps one game manager, restores the saved
// equipment onto the showcase character, and hands the chosen skin, weapon,
// graphics level and start bonus to the manager when a game starts.
#include <vector>

#include "menu/menu_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/storage/records.h"
#include "platform/visibility/mesh.h"

namespace zw {

class Animator;
class GameManager;
class GiftBox;
class KeyValueStore;
class Renderer;
class Text;

class MenuScript : public Cloneable<MenuScript> {
public:
    Ref<GameManager> gm_script;
    GraphicsSettings gs = GraphicsSettings::Medium;
    StartImprovments start_improvemnts = StartImprovments::Nothing;
    std::vector<Mesh> skinsOfCharacters = std::vector<Mesh>(3);
    Ref<Renderer> characterMesh;
    Ref<Animator> anim_character;
    CharacterEquipment char_equip;
    static constexpr const char* characterdata = "CharacterData";
    Ref<Text> text_money;
    Ref<GiftBox> box;

    void SetTextMoney(int money);
    void SetSkin(int skin);
    void SetWeapon(int weapon);
    void TryOnSkin(int skin);
    void TryOnWeapon(int weapon);
    void StartGame();

    void on_start() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    void keep_one_manager();
    void restore_equipment();
    void SetStartImproveForInt(int skin);
    void show_skin(int skin);
    KeyValueStore* store() const;
};

}  // namespace zw
