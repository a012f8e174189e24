/*
 * Builds the menu scene: the manager with its music, a controller object carrying MenuScript, then
 * the skies, the showcase figure, the camera, the shop, the main canvas, the panels and the gift
 * box. MenuScript and ShopScript are the hubs: builders create widgets, store references to them
 * in these two and route presses to their methods. The order matters, since the main canvas needs
 * the shop, and the gift box needs the shop, the main canvas and the money button stored in the
 * menu by then.
 */
#include <string>

#include "manager/game_manager.h"
#include "menu/canvas_gl_menu.h"
#include "menu/gift_box.h"
#include "menu/guns_on_character_menu.h"
#include "menu/menu_script.h"
#include "menu/shop_script.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/light.h"
#include "engine/visibility/renderer.h"
#include "engine/visibility/skybox.h"
#include "scenes/game_assets.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_builders.h"

namespace zw {
namespace {

constexpr int main_menu_sort_order = 10;
// The showcase character turns to face the menu's eye, which stands where
// the sun lights the side it sees.
constexpr float showcase_facing = 180.0f;
// The figure stands at the origin and is about 1.8 tall, so the eye looks at it from 3 units away
// at a little above half its height.
constexpr Vector3 showcase_eye{0.0f, 1.1f, -3.0f};
constexpr float showcase_eye_pitch = 4.0f;

void build_manager(World& world) {
    GameObject& manager = world.create_object("GameManager");
    AudioSource& music = manager.add_component<AudioSource>();
    music.clip = AudioClip{"music", 16.0f};
    music.loop = true;
    music.play_on_enable = true;
    manager.add_component<GameManager>();
}

// Both lights stay off until the menu picks its sky.
void build_skies(World& world, MenuScript& menu, const MenuContent& content) {
    menu.sky = world.create_object("Sky").add_component<Skybox>();
    menu.rand_skybox.clear();
    menu.light_sources.clear();
    // The two lists grow in step, so index i names one sky in both: its material and its light.
    for (std::size_t i = 0; i < content.skies.size(); ++i) {
        const MenuSky& sky = content.skies[i];
        menu.rand_skybox.push_back(sky.material);
        Light& light = add_sky_light(world, "Sky light " + std::to_string(i), sky);
        light.set_enabled(false);
        menu.light_sources.emplace_back(light);
    }
}

void build_menu_camera(World& world) {
    GameObject& eye = world.create_object("Menu camera");
    eye.transform().set_position(showcase_eye);
    eye.transform().set_rotation(Quaternion::euler(showcase_eye_pitch, 0.0f, 0.0f));
    eye.add_component<Camera>().is_main = true;
}

void build_showcase(World& world, MenuScript& menu, const GameAssets& assets) {
    GameObject& character = world.create_object("Showcase character");
    character.transform().set_rotation(Quaternion::euler(0.0f, showcase_facing, 0.0f));
    Renderer& body = character.add_component<Renderer>();
    body.shape = RenderShape::Capsule;
    // Centred at 0.9 with a height of 1.8, the box runs from the feet at 0 to 1.8.
    body.local_bounds = LocalBounds{Vector3{0.0f, 0.9f, 0.0f}, Vector3{0.7f, 1.8f, 0.7f}};
    Animator& animator = character.add_component<Animator>();
    animator.set_controller(assets.menu_animators.showcase);
    GunsOnCharacterMenu& guns = character.add_component<GunsOnCharacterMenu>();
    guns.character_animator = animator;
    // guns.guns sets the count while the names come from the menu's weapons, so it must not be
    // longer than that list; the same index names one weapon in both.
    for (std::size_t i = 0; i < guns.guns.size(); ++i) {
        GameObject& gun = world.create_object("Showcase " + assets.menu.weapons[i].name, &character.transform());
        gun.transform().set_local_position(Vector3{0.3f, 1.2f, 0.35f});
        Renderer& model = gun.add_component<Renderer>();
        // Length grows with the index: 0.40 for gun 0, 0.48 for gun 1 and, with seven guns, 0.88
        // for gun 6.
        model.local_bounds.size = Vector3{0.08f, 0.15f, 0.4f + 0.08f * static_cast<float>(i)};
        // The front end draws the gun model named after the weapon.
        model.set_shared_mesh(Mesh{assets.menu.weapons[i].name, Color{0.15f, 0.15f, 0.17f, 1.0f}});
        // The guns start hidden; guns.guns keeps the reference by which one can be shown later.
        gun.set_active(false);
        guns.guns[i] = gun;
    }
    menu.characterMesh = body;
    menu.anim_character = animator;
    menu.skinsOfCharacters.clear();
    for (const MenuSkin& skin : assets.menu.skins) menu.skinsOfCharacters.push_back(skin.mesh);
}

void build_settings_panel(World& world, MenuScript& menu, ShopScript& shop, Transform& canvas) {
    GameObject& panel = world.create_object("Settings panel", &canvas);
    Dropdown& graphics = add_widget<Dropdown>(world, "Graphics", panel.transform());
    graphics.options = {"Low", "Medium", "High"};
    // Registered with menu as owner, like the presses of bound_button, so the raw pointer is not
    // used once menu is gone.
    graphics.on_value_changed.add(menu, [target = &menu](int value) { target->ChangeGraphicsSettings(value); });
    menu.settings = graphics;
    Toggle& sound = add_widget<Toggle>(world, "Sound", panel.transform());
    // Shows the current audio setting without notifying listeners, so building the panel does not
    // count as a change by the player.
    sound.set_without_notify(GameManager::audio_in_game);
    sound.on_value_changed.add(menu, [target = &menu](bool on) { target->SetAudioInGame(on); });
    menu.togle_audio = sound;
    bound_button<MenuScript>(world, "Warning button", panel.transform(), menu,
                             [](MenuScript& m) { m.OpenCloseWarning(true); });
    bound_button<ShopScript>(world, "Settings close button", panel.transform(), shop,
                             [](ShopScript& s) { s.SettingsCloes(); });
    // Shows the how-to-play card again; the window that draws the card
    // listens to it.
    add_widget<Button>(world, "Controls button", panel.transform());
    panel.set_active(false);
}

Canvas& build_main_canvas(World& world, MenuScript& menu, ShopScript& shop, const GameAssets& assets) {
    GameObject& root = world.create_object("Main menu");
    Canvas& main_canvas = root.add_component<Canvas>();
    main_canvas.sort_order = main_menu_sort_order;
    Animator& animator = root.add_component<Animator>();
    // Unscaled time keeps the menu animation running even when the game's time scale is zero.
    animator.update_mode = Animator::UpdateMode::UnscaledTime;
    animator.set_controller(assets.menu_animators.menu_canvas);
    CanvasGLMenu& canvas = root.add_component<CanvasGLMenu>();
    canvas.ss = shop;
    shop.Menu_Anim = animator;
    Transform& at = root.transform();

    bound_button<MenuScript>(world, "Start button", at, menu, [](MenuScript& m) { m.StartGame(); });
    // A press has two listeners: this one starts closing the menu and the one added below starts
    // opening the shop. They are bound to different owners, the canvas script and the shop.
    Button& open_shop = bound_button<CanvasGLMenu>(world, "Shop button", at, canvas,
                                                   [](CanvasGLMenu& c) { c.StartAnimCloseMenu(); });
    open_shop.on_click.add(shop, [target = &shop] { target->OpenShopStartAnim(); });
    bound_button<ShopScript>(world, "Settings button", at, shop, [](ShopScript& s) { s.SettingOpenAnim(); });
    // build_gift_box hands this reference on to the gift box, so the button must be stored before
    // that builder runs.
    menu.getMoreMoneyButton = bound_button<MenuScript>(world, "Money for advert button", at, menu,
                                                       [](MenuScript& m) { m.RewardedMoney(); }).game_object();
    menu.rate = bound_button<MenuScript>(world, "Rate button", at, menu, [](MenuScript& m) { m.RateButton(); })
                    .game_object();
    // One button object known to both scripts, not a second button.
    shop.rate = menu.rate;
    GameObject& money = world.create_object("Money panel", &at);
    menu.text_money = add_widget<Text>(world, "Money", money.transform());
    shop.money_button = money;
    add_widget<Text>(world, "Title", at);
    build_settings_panel(world, menu, shop, at);
    return main_canvas;
}

}  // namespace

void build_menu_scene(World& world, const GameAssets& assets) {
    build_manager(world);
    GameObject& controller = world.create_object("Menu controller");
    MenuScript& menu = controller.add_component<MenuScript>();
    menu.store_page = assets.menu.store_page;
    build_skies(world, menu, assets.menu);
    build_showcase(world, menu, assets);
    build_menu_camera(world);
    ShopScript& shop = build_shop(world, menu, assets);
    Canvas& main_canvas = build_main_canvas(world, menu, shop, assets);
    build_menu_panels(world, menu);
    menu.box = build_gift_box(world, menu, shop, main_canvas, assets);
}

}  // namespace zw
