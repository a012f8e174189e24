#include "manager/game_manager.h"
#include "menu/gift_box.h"
#include "menu/menu_script.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/game_scenes.h"

namespace zw {

void build_menu_scene(World& world) {
    GameObject& manager = world.create_object("GameManager");
    AudioSource& music = manager.add_component<AudioSource>();
    music.loop = true;
    music.play_on_enable = true;
    manager.add_component<GameManager>();

    GameObject& menu = world.create_object("Main menu");
    MenuScript& script = menu.add_component<MenuScript>();
    script.text_money = world.create_object("Money", &menu.transform()).add_component<Text>();
    GiftBox& box = world.create_object("Gift box", &menu.transform()).add_component<GiftBox>();
    box.ms = script;
    script.box = box;

    Button& start = world.create_object("Start button", &menu.transform()).add_component<Button>();
    Ref<MenuScript> menu_script(script);
    start.on_click.add(script, [menu_script] {
        if (menu_script) menu_script->StartGame();
    });
}

}  // namespace zw
