#pragma once
// The main menu's controller. What the game manager and the start of a game
// need of it lives here now; the sky, the gift offer, the rate prompt and the
// shop grow around it.
#include "menu/menu_settings.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/storage/records.h"

namespace zw {

class GameManager;
class GiftBox;
class Text;

class MenuScript : public Cloneable<MenuScript> {
public:
    Ref<GameManager> gm_script;
    Ref<GiftBox> box;
    Ref<Text> text_money;
    CharacterEquipment char_equip;
    GraphicsSettings gs = GraphicsSettings::Medium;
    StartImprovments start_improvemnts = StartImprovments::Nothing;

    void SetTextMoney(int money);
    void StartGame();

    void on_start() override;
    void remap_clone_links(const CloneMap& map) override;
};

}  // namespace zw
