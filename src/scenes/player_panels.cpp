/*
 * Loads the panels' perks and animator controllers, then assembles the player's widgets and
 * particle effects and hands them over by filling fields of PlayerMove, CameraBlood and
 * Improvments. Loading comes first, since the builders attach the controllers and perks it stored.
 * Control comes back through button and slider listeners, which are registered with the player or
 * the perk chooser as their owner and call its methods. The lose, pause and end panels share one
 * shape: an animator on the root and, below it, a canvas that starts switched off. The perk
 * chooser has no animator and is switched off as a whole.
 */
#include "scenes/player_panels.h"

#include <array>
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/controller_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "player/camera_blood.h"
#include "player/improvments.h"
#include "player/player_move.h"
#include "scenes/scene_widgets.h"

namespace zw {
namespace {

// Panels draw above the HUD, the later ones above the earlier.
constexpr int chooser_sort_order = 10;
constexpr int pause_sort_order = 20;
constexpr int lose_sort_order = 30;
constexpr int end_sort_order = 40;
// The range the sensitivity slider offers, in the unit of PlayerMove::sens, from which the slider
// takes its starting value.
constexpr float lowest_sensitivity = 20.0f;
constexpr float highest_sensitivity = 300.0f;

// A button that calls into the player; the call is dropped once the player is gone.
Button& player_button(World& world, const char* name, Transform& parent, PlayerMove& player,
                      std::function<void(PlayerMove&)> call) {
    Button& button = add_widget<Button>(world, name, parent);
    // The name is both the object's name and the first caption, so renaming a button also changes
    // the path by which the text table finds its words.
    add_widget<Text>(world, "Caption", button.transform()).text = name;
    PlayerMove* target = &player;
    // The lambda holds a bare pointer, so it depends on the player being given as the listener's
    // owner. `call` is captured by value, which lets callers pass a temporary lambda.
    button.on_click.add(player, [target, call] { call(*target); });
    return button;
}

// A panel: its animator on the root (real time), and the content below it,
// hidden until the animation's "ShowPanel" hook shows it.
struct Panel {
    Animator* animator = nullptr;
    // Parent for the panel's widgets, not the root: whatever is put here is shown and hidden with
    // the canvas.
    Transform* content = nullptr;
};

// Two objects are needed because hiding a panel switches its content off; with the animator on
// that same object, the panel would switch off the very thing that has to show it again.
Panel build_panel(World& world, const char* name, const std::shared_ptr<const AnimatorController>& controller,
                  int sort_order) {
    GameObject& root = world.create_object(name);
    Animator& animator = root.add_component<Animator>();
    animator.update_mode = Animator::UpdateMode::UnscaledTime;
    animator.set_controller(controller);
    // The content's name becomes part of each widget's path, as in "Pause panel/Pause panel
    // content/Resume button".
    GameObject& content = world.create_object(std::string(name) + " content", &root.transform());
    content.add_component<Canvas>().sort_order = sort_order;
    content.set_active(false);
    return Panel{&animator, &content.transform()};
}

// A one-off burst that a group of the overlay or an effect plays whole.
ParticleSystem& burst(World& world, const char* name, Transform& parent, int count, float lifetime) {
    GameObject& object = world.create_object(name, &parent);
    // The object is off while the component is added and set up, so the system is first enabled at
    // the end, when play_on_enable is already false. Otherwise it would be enabled with its
    // default settings.
    object.set_active(false);
    ParticleSystem& effect = object.add_component<ParticleSystem>();
    effect.loop = false;
    effect.play_on_enable = false;
    // The whole burst leaves at time 0 and nothing is emitted after it, so the shortest duration
    // is enough; how long the particles are seen depends on `lifetime`.
    effect.duration = ParticleSystem::shortest_duration;
    effect.emission.rate_over_time = 0.0f;
    effect.emission.bursts = {ParticleBurst{0.0f, count}};
    effect.start_speed = 0.5f;
    effect.start_lifetime = lifetime;
    object.set_active(true);
    return effect;
}

// An effect that goes on until stopped.
ParticleSystem& glow(World& world, const char* name, Transform& parent, float rate) {
    // Starts as an empty burst and replaces what differs: it loops, and a steady rate takes the
    // place of the burst list. Speed and the 0.3 s lifetime stay, so the shield's rate of 30 keeps
    // about 30 x 0.3 = 9 particles alive. It still waits to be played.
    ParticleSystem& effect = burst(world, name, parent, 0, 0.3f);
    effect.loop = true;
    effect.duration = 1.0f;
    effect.emission.bursts.clear();
    effect.emission.rate_over_time = rate;
    return effect;
}

void fill_blood_group(World& world, Transform& camera, const char* name, CameraBlood::Massiv& group) {
    // Each slot gets its own system of 8 particles under the same name and parent, so slots are
    // told apart by reference and not by path.
    for (Ref<ParticleSystem>& slot : group) slot = burst(world, name, camera, 8, 0.6f);
}

// CameraBlood sits on the camera object itself and its effects hang below it, so they travel with
// the view; the player reaches them through `cb`.
void build_blood_overlay(World& world, GameObject& camera, PlayerMove& player) {
    CameraBlood& blood = camera.add_component<CameraBlood>();
    Transform& at = camera.transform();
    fill_blood_group(world, at, "Blood top", blood.top_blood);
    fill_blood_group(world, at, "Blood bottom", blood.bottom_blood);
    fill_blood_group(world, at, "Blood right", blood.right_blood);
    fill_blood_group(world, at, "Blood left", blood.left_blood);
    fill_blood_group(world, at, "Blood left top", blood.left_top_blood);
    fill_blood_group(world, at, "Blood left bottom", blood.left_bottom_blood);
    fill_blood_group(world, at, "Blood right top", blood.right_top_blood);
    fill_blood_group(world, at, "Blood right bottom", blood.right_bottom_blood);
    player.cb = blood;
}

// The resurrection effect rises from the player's feet for as long as the
// resurrection clip runs. Each resurrection clones its own, which is stopped
// and kept: one per resurrection, and the round's scene takes them all away
// when it goes.
GameObject& resurrection_template(World& world) {
    GameObject& object = world.create_template("Resurrection effect");
    ParticleSystem& effect = object.add_component<ParticleSystem>();
    // Loops until it is stopped. At 40 particles a second living 0.8 s each, about 32 are alive at
    // once.
    effect.loop = true;
    effect.duration = 1.0f;
    effect.emission.rate_over_time = 40.0f;
    effect.start_speed = 2.0f;
    effect.start_lifetime = 0.8f;
    effect.cone_angle = 15.0f;
    return object;
}

void build_pause_panel(World& world, PlayerMove& player, const PlayerPanelAssets& assets) {
    const Panel panel = build_panel(world, "Pause panel", assets.pause_panel, pause_sort_order);
    player.anim_pause_canvas = panel.animator;
    add_widget<Text>(world, "Title", *panel.content);
    // The same call as the HUD's pause button makes, with nothing to tell the two apart: SetPause
    // has to know from the player's own state whether to pause or resume.
    player_button(world, "Resume button", *panel.content, player, [](PlayerMove& p) { p.SetPause(); });
    Slider& sensitivity = add_widget<Slider>(world, "Sensitivity slider", *panel.content);
    sensitivity.set_range(lowest_sensitivity, highest_sensitivity);
    // The range is set first, so the player's value meets the final bounds. It goes in without
    // notice because it came from the player and need not be sent back.
    sensitivity.set_value_without_notify(player.sens);
    PlayerMove* target = &player;
    Slider* slider = &sensitivity;
    // The listener ignores the number it is given and passes the slider, which is what changeSens
    // takes. The slider pointer cannot outlive its target here, as the slider itself holds the
    // listener.
    sensitivity.on_value_changed.add(player, [target, slider](float) { target->changeSens(*slider); });
    player_button(world, "Quit to menu button", *panel.content, player, [](PlayerMove& p) { p.QuitRound(); });
}

void build_lose_panel(World& world, PlayerMove& player, const PlayerPanelAssets& assets) {
    const Panel panel = build_panel(world, "Lose panel", assets.lose_panel, lose_sort_order);
    // The sound sits beside the animator on the root, so it does not depend on the content being
    // switched on.
    panel.animator->game_object().add_component<AudioSource>().clip = AudioClip{"lose", 2.0f};
    player.anim_canvas_lose = panel.animator;
    add_widget<Text>(world, "Title", *panel.content);
    player_button(world, "Resurrect button", *panel.content, player, [](PlayerMove& p) { p.RewardedRes(); });
    player_button(world, "Give up button", *panel.content, player, [](PlayerMove& p) { p.EndGamePanel(); });
}

void build_end_panel(World& world, PlayerMove& player, const PlayerPanelAssets& assets) {
    const Panel panel = build_panel(world, "End of round panel", assets.end_panel, end_sort_order);
    player.canvas_end_Game = panel.animator;
    add_widget<Text>(world, "Title", *panel.content);
    // The order is an agreement with the player: figure i goes into texts_endGame[i], so the names
    // must stand in the order in which the player writes its figures.
    constexpr std::array<const char*, 3> figures{"Wave reached", "Zombies killed", "Money earned"};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        Text& figure = add_widget<Text>(world, figures[i], *panel.content);
        figure.text = "0";
        player.texts_endGame[i] = figure;
    }
    Button& twice = player_button(world, "Double money button", *panel.content, player,
                                  [](PlayerMove& p) { p.DoubleRewardForRound(); });
    // The player gets the button's object and not the Button, so switching it off takes the
    // caption along.
    player.buton_reward_money_DOUBLE = twice.game_object();
    player_button(world, "Menu button", *panel.content, player, [](PlayerMove& p) { p.MainMenu(); });
}

// Each perk button applies its perk, then closes the chooser.
void build_perk_button(World& world, Improvments& chooser, Transform& panel, int number) {
    const std::string name = "Perk button " + std::to_string(number);
    GameObject& object = world.create_object(name, &panel);
    Button& button = object.add_component<Button>();
    // Buttons are numbered from 1 and the array from 0: button 3 fills buttons_perk[2].
    Improvments::PerkStruct& shown = chooser.buttons_perk[static_cast<std::size_t>(number - 1)];
    shown.img = object.add_component<Image>();
    shown.text_perk = add_widget<Text>(world, "Caption", object.transform());
    shown.button = object;
    Improvments* target = &chooser;
    // The number passed on is the one counted from 1, not the array index. This listener must be
    // added before the one that calls Resume, so that the perk is applied while the chooser is
    // still open.
    button.on_click.add(chooser, [target, number] { target->EventThisButton(number); });
    button.on_click.add(chooser, [target] { target->Resume(); });
}

void build_perk_chooser(World& world, PlayerMove& player, const PlayerPanelAssets& assets) {
    GameObject& root = world.create_object("Perk chooser");
    root.add_component<Canvas>().sort_order = chooser_sort_order;
    Improvments& chooser = root.add_component<Improvments>();
    chooser.pm = player;
    chooser.improves = assets.perks.perks;
    AudioSource& sound = root.add_component<AudioSource>();
    sound.clip = AudioClip{"level_up", 1.5f};
    chooser.achivments_sound = sound;
    Image& dimming = add_widget<Image>(world, "Dimming", root.transform());
    // Alpha 0 makes the dimming invisible at first; the chooser darkens it through fade_image.
    dimming.color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    chooser.fade_image = dimming;
    add_widget<Text>(world, "Title", root.transform());
    GameObject& perks = world.create_object("Perks", &root.transform());
    for (int number = 1; number <= Improvments::button_count; ++number) {
        build_perk_button(world, chooser, perks.transform(), number);
    }
    // The group of buttons and the root are switched off separately, so both must be switched on
    // before a perk button shows.
    perks.set_active(false);
    chooser.perks = perks;
    root.set_active(false);
    player.improve = chooser;
}

}  // namespace

// Stops at the first problem and returns it. `out` may then be filled in part, for instance with
// the perks but no end panel, so it is fit for use only when the returned string is empty.
std::string load_player_panel_assets(const std::filesystem::path& content_folder, PlayerPanelAssets& out) {
    PerkContentLoad perks = load_perk_content(content_folder / "perks.json");
    if (!perks.content) return perks.problem;
    out.perks = std::move(*perks.content);
    const std::filesystem::path animators = content_folder / "animators";
    // Pairs each file with the address of the field it fills, so a new controller needs one more
    // pair here and a larger array size.
    const std::array<std::pair<const char*, std::shared_ptr<const AnimatorController>*>, 4> panels{
        {{"lose_panel.json", &out.lose_panel}, {"end_game_panel.json", &out.end_panel},
         {"pause_panel.json", &out.pause_panel}, {"exp_popup.json", &out.exp_popup}}};
    for (const auto& [file, slot] : panels) {
        ControllerLoad load = load_animator_controller(animators / file);
        if (!load.ok()) return load.error;
        *slot = load.controller;
    }
    return {};
}

// The regeneration burst and the two glows are live children of the body, so they follow the
// player and wait to be played. The resurrection effect is handed over as a template to clone.
void build_player_effects(World& world, PlayerMove& player, GameObject& body, GameObject& camera) {
    build_blood_overlay(world, camera, player);
    Transform& at = body.transform();
    player.autoReger_PS = burst(world, "Regeneration effect", at, 20, 0.8f);
    player.gods_Shield = glow(world, "Shield effect", at, 30.0f);
    player.ps_decleration = glow(world, "Slow-down effect", at, 10.0f);
    player.ps_ressurect = resurrection_template(world);
    player.footSteps = {AudioClip{"footstep_1", 0.3f}, AudioClip{"footstep_2", 0.3f}};
}

void build_player_panels(World& world, PlayerMove& player, const PlayerPanelAssets& assets) {
    // The pause button has a canvas of its own, outside the pause panel, so it can be pressed
    // while that panel's content is hidden.
    GameObject& hud = world.create_object("Pause controls");
    hud.add_component<Canvas>();
    player_button(world, "Pause button", hud.transform(), player, [](PlayerMove& p) { p.SetPause(); });
    build_pause_panel(world, player, assets);
    build_lose_panel(world, player, assets);
    build_end_panel(world, player, assets);
    build_perk_chooser(world, player, assets);
}

}  // namespace zw
