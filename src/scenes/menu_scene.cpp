#include "manager/game_manager.h"
#include "menu/gift_box.h"
#include "menu/menu_script.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/visibility/renderer.h"
#include "scenes/game_assets.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_widgets.h"

namespace zw {
namespace {

void build_manager(World& world) {
    GameObject& manager = world.create_object("GameManager");
    AudioSource& music = manager.add_component<AudioSource>();
    music.clip = AudioClip{"music", 16.0f};
    music.loop = true;
    music.play_on_enable = true;
    manager.add_component<GameManager>();
}

Renderer& build_showcase(World& world) {
    GameObject& character = world.create_object("Showcase character");
    Renderer& body = character.add_component<Renderer>();
    body.shape = RenderShape::Capsule;
    body.local_bounds = LocalBounds{Vector3{0.0f, 0.9f, 0.0f}, Vector3{0.7f, 1.8f, 0.7f}};
    return body;
}

}  // namespace

void build_menu_scene(World& world, const GameAssets& assets) {
    const MenuContent& content = assets.menu;
    build_manager(world);

    GameObject& menu = world.create_object("Main menu");
    MenuScript& script = menu.add_component<MenuScript>();
    script.skinsOfCharacters.clear();
    for (const MenuSkin& skin : content.skins) script.skinsOfCharacters.push_back(skin.mesh);
    script.characterMesh = build_showcase(world);
    script.text_money = add_widget<Text>(world, "Money", menu.transform());
    GiftBox& box = add_widget<GiftBox>(world, "Gift box", menu.transform());
    box.ms = script;
    script.box = box;

    Button& start = add_widget<Button>(world, "Start button", menu.transform());
    Ref<MenuScript> menu_script(script);
    start.on_click.add(script, [menu_script] {
        if (menu_script) menu_script->StartGame();
    });
}

}  // namespace zw
