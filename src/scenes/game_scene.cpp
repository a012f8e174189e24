/*
 * Builds the playable arena in a world from the loaded assets: collision settings first, then the
 * arena, the HUD, the player and the zombie spawner. The helpers return what they made, and
 * build_game_scene joins the pieces through references stored on the components. The order follows
 * those needs: the player takes the HUD's round money text, and the spawner takes the arena's
 * spawn points, the player and the HUD widgets. Zombie templates are built once here and shared by
 * the waves that use their kind.
 */
#include <memory>

#include "manager/game_manager.h"
#include "menu/runtime_baking_nma.h"
#include "engine/animation/animator.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "player/player_move.h"
#include "scenes/arena_builder.h"
#include "scenes/game_assets.h"
#include "scenes/game_scenes.h"
#include "scenes/player_builder.h"
#include "scenes/scene_layers.h"
#include "scenes/scene_widgets.h"
#include "scenes/weapon_builder.h"
#include "scenes/zombie_templates.h"
#include "waves/money_for_rouind.h"
#include "waves/zombie_pool_test.h"

namespace zw {
namespace {

// Borrowed pointers to the widgets that are wired to the player and the spawner later; build_hud
// fills all five before it returns, so the scene builder dereferences them without a check.
struct GameHud {
    Text* wave_text = nullptr;
    ProgressBar* progress = nullptr;
    Text* round_money = nullptr;
    Toggle* audio = nullptr;
    MoneyForRouind* popup = nullptr;
};

GameHud build_hud(World& world, const GameAssets& assets) {
    GameHud hud;
    Transform& canvas = world.create_object("HUD").transform();
    canvas.game_object().add_component<Canvas>();
    hud.wave_text = &add_widget<Text>(world, "Wave number", canvas);
    hud.progress = &add_widget<ProgressBar>(world, "Wave progress", canvas);
    hud.round_money = &add_widget<Text>(world, "Round money", canvas);
    hud.round_money->text = "0";
    hud.audio = &add_widget<Toggle>(world, "Sound", canvas);
    GameObject& popup = world.create_object("Wave money popup", &canvas);
    // Kept off until the first payment so that the popup does not play at load.
    Animator& animator = popup.add_component<Animator>();
    animator.set_controller(assets.money_popup);
    animator.set_enabled(false);
    hud.popup = &popup.add_component<MoneyForRouind>();
    hud.popup->moneyText = add_widget<Text>(world, "Wave money", popup.transform());
    hud.popup->moneyText->game_object().set_active(false);
    return hud;
}

// One template per look of each kind; the waves list every look of a kind.
std::vector<WaveConstructor> build_wave_table(World& world, const GameContent& content) {
    // Indexed by the kind's enum value, which must therefore lie below zombie_type_count. A kind
    // the content does not tune leaves its list empty, and a wave entry naming it would get no
    // prefabs.
    std::array<std::vector<Ref<GameObject>>, zombie_type_count> templates;
    for (const ZombieKindTuning& kind : content.kinds) {
        for (const ZombieLook& look : kind.looks) {
            templates[static_cast<std::size_t>(kind.kind)].emplace_back(build_zombie_template(world, kind, look));
        }
    }
    std::vector<WaveConstructor> table;
    for (const AuthoredWave& authored : content.waves) {
        WaveConstructor wave;
        wave.name = authored.name;
        wave.count_zombies_in_wave = authored.count_zombies_in_wave;
        wave.count_spawns_in_wave = authored.count_spawns_in_wave;
        for (const AuthoredWaveEntry& entry : authored.entries) {
            TypesData data;
            data.Type_Zombie.zombie_type = entry.kind;
            // Copies the list of references, not the templates: a kind with three looks used in
            // two waves still has three template objects, and both entries point at them.
            data.Type_Zombie.zombie_prefabs = templates[static_cast<std::size_t>(entry.kind)];
            data.count = entry.count;
            wave.types_zombies_in_wave.push_back(std::move(data));
        }
        table.push_back(std::move(wave));
    }
    return table;
}

// The names are looked up among the built objects, so build_arena must have run. Both lists are
// emptied first so that they end up with just the names from the arena.
RuntimeBakingNMA& build_graphics_levels(World& world, const ArenaLayout& arena, const BuiltArena& built) {
    RuntimeBakingNMA& baking = world.create_object("Graphics levels").add_component<RuntimeBakingNMA>();
    baking.gameobjectsOff_LowGraphics.clear();
    baking.gameobjectsOff_MediumGraphics.clear();
    for (const std::string& name : arena.off_low) baking.gameobjectsOff_LowGraphics.emplace_back(built.find(name));
    for (const std::string& name : arena.off_medium) {
        baking.gameobjectsOff_MediumGraphics.emplace_back(built.find(name));
    }
    return baking;
}

}  // namespace

void build_game_scene(World& world, const GameAssets& assets) {
    // Nothing listens to zombies touching zombies, and a packed horde makes
    // tens of thousands of such trigger pairs every step.
    if (PhysicsSystem* physics = world.system<PhysicsSystem>()) {
        // Both settings are skipped when the world has no physics system; the rest of the scene is
        // built either way.
        physics->ignore_layer_collision(scene_layers::zombies, scene_layers::zombies);
        physics->set_solver_iterations(game_solver_iterations);
    }
    const GameContent& content = assets.content;
    const BuiltArena arena = build_arena(world, content.arena);
    const GameHud hud = build_hud(world, assets);
    // assets.player is dereferenced here and for the barrels below, so it must be set before this
    // scene is built.
    PlayerMove& player = build_player(world, content.arena, *hud.round_money, *assets.player);
    arm_barrels(world, arena.barrels, assets.player->weapons.barrels);

    ZombiePoolTest& spawner = world.create_object("Zombie spawner").add_component<ZombiePoolTest>();
    spawner.WaveConstructor1 = build_wave_table(world, content);
    for (GameObject* point : arena.spawn_points) spawner.spawn_points.emplace_back(*point);
    spawner.pm = player;
    // The spawner's switch-on hands the round over to the player, and the
    // player reaches the manager through it: the link must exist by then.
    player.zpt = spawner;
    spawner.rbNMA = build_graphics_levels(world, content.arena, arena);
    spawner.all_animators = assets.zombie_animators;
    spawner.togle_audio = *hud.audio;
    spawner.text_wave_count = *hud.wave_text;
    spawner.pbp_count_zombies = *hud.progress;
    spawner.mfR = *hud.popup;
    hud.popup->zpt = spawner;
    // The listener holds a Ref and tests it before the call, so a toggle change after the spawner
    // is gone does nothing.
    Ref<ZombiePoolTest> spawner_ref(spawner);
    hud.audio->on_value_changed.add(spawner, [spawner_ref](bool on) {
        if (spawner_ref) spawner_ref->SetAudio(on);
    });
}

}  // namespace zw
