#include "scenes/player_builder.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/animation/controller_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_panel.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/camera_follow.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"
#include "player/round_hud_status.h"
#include "player/upper_body_aim.h"
#include "scenes/scene_layers.h"
#include "scenes/scene_widgets.h"
#include "scenes/weapon_builder.h"
#include "weapons/guns.h"
#include "weapons/gun_down.h"
#include "weapons/is_shoting.h"
#include "weapons/vibor_orujia.h"
#include "zombies/player_attack_collider.h"

namespace zw {
namespace {

// The camera follows from above and to the south of the player, whichever
// way it faces: a point on screen is a place on the ground, so the player
// aims by pointing at it, and the sticks move the player across the picture.
constexpr Vector3 camera_offset{0.0f, 17.0f, -8.5f};
// The upper body, where the hands hold the weapons.
constexpr Vector3 upper_body_offset{0.0f, 1.35f, 0.0f};
// The volume that lowers the gun at a wall covers the barrel, no further.
constexpr Vector3 gun_volume_size{0.2f, 0.2f, 0.5f};
// Much wider than the 0.35 body, so things are within attack range well before they touch the
// player.
constexpr float attack_range_radius = 1.6f;
// Shared by the navigation agent and the bullet hit box: a change alters both how the player
// passes obstacles and how easily it is struck.
constexpr float body_radius = 0.35f;
// The drawn capsule in build_body has its centre written out as 0.9, half of this height, and has
// to follow a change here.
constexpr float body_height = 1.8f;
constexpr Color body_color{0.20f, 0.45f, 0.85f, 1.0f};
constexpr const char* player_controller = "player.json";
constexpr const char* weapons_file = "weapons.json";

// The HUD pictures of the weapons, by weapon index.
const std::array<const char*, 7> weapon_pictures{"weapon_pistol",       "weapon_automat", "weapon_shotgun",
                                                  "weapon_uzi",          "weapon_flame",   "weapon_minigun",
                                                  "weapon_rocket_launcher"};

struct PlayerHud {
    ProgressBar* health = nullptr;
    ProgressBar* experience = nullptr;
    ProgressBar* temperature = nullptr;
    Text* level = nullptr;
    GameObject* combo = nullptr;
    Text* combo_text = nullptr;
    Text* exp_popup = nullptr;
    Image* weapon_picture = nullptr;
    RoundHudStatus* status = nullptr;
};

// A badge behind the level's number, at the experience bar's left end.
constexpr Color level_badge{0.18f, 0.42f, 0.9f, 0.95f};

// The wave banner, what the combo pays and the overheat warning.
RoundHudStatus& build_hud_status(World& world, Transform& canvas, const PlayerHud& hud) {
    RoundHudStatus& status = canvas.game_object().add_component<RoundHudStatus>();
    status.wave_banner = add_widget<Text>(world, "Wave banner", canvas);
    status.wave_banner->game_object().set_active(false);
    status.combo_pay = add_widget<Text>(world, "Combo pay", hud.combo->transform());
    status.overheated = add_widget<Text>(world, "Overheated", canvas).game_object();
    status.overheated->set_active(false);
    status.heat = *hud.temperature;
    return status;
}

PlayerHud build_player_hud(World& world) {
    PlayerHud hud;
    Transform& canvas = world.create_object("Player HUD").transform();
    canvas.game_object().add_component<Canvas>();
    hud.health = &add_widget<ProgressBar>(world, "Health", canvas);
    hud.experience = &add_widget<ProgressBar>(world, "Experience", canvas);
    hud.temperature = &add_widget<ProgressBar>(world, "Weapon temperature", canvas);
    hud.temperature->maximum = Guns::top_temperature;
    hud.level = &add_widget<Text>(world, "Level", canvas);
    hud.level->text = "1";
    hud.level->game_object().add_component<Image>().color = level_badge;
    hud.combo = &world.create_object("Combo popup", &canvas);
    hud.combo_text = &add_widget<Text>(world, "Combo multiplier", hud.combo->transform());
    hud.combo->set_active(false);
    GameObject& popup = world.create_object("Experience popup", &canvas);
    popup.add_component<Animator>();
    hud.exp_popup = &popup.add_component<Text>();
    hud.weapon_picture = &add_widget<Image>(world, "Weapon picture", canvas);
    // The fire area flips fire on each touch in and out.
    GameObject& fire = world.create_object("Fire panel", &canvas);
    fire.add_component<TouchPanel>();
    fire.add_component<is_shoting>();
    hud.status = &build_hud_status(world, canvas, hud);
    return hud;
}

// The volume hangs below the upper body and not the player's root, so it goes along with any turn
// UpperBodyAim gives to the hands. As a trigger it reports a wall without being pushed back by it.
void build_gun_lowering(World& world, Transform& hands, Animator& animator) {
    GameObject& volume = world.create_object("Gun at the wall", &hands);
    volume.set_layer(scene_layers::player);
    volume.transform().set_local_position(hands_offset + muzzle_offset);
    BoxCollider& box = volume.add_component<BoxCollider>(gun_volume_size);
    box.is_trigger = true;
    volume.add_component<GunDown>().anim = animator;
}

// Two volumes on the body: the attack range that zombies, pickups and
// puddles test, and the hit box that zombie bullets and spit strike.
void build_body_volumes(World& world, GameObject& body, PlayerMove& player) {
    // Each volume is an object of its own because it needs its own tag and layer, which differ
    // from each other and from the body's.
    GameObject& range = world.create_object("Attack range", &body.transform());
    range.set_tag("AttackCollider");
    range.set_layer(scene_layers::player);
    SphereCollider& sphere = range.add_component<SphereCollider>();
    sphere.is_trigger = true;
    sphere.radius = attack_range_radius;
    sphere.center = Vector3{0.0f, 1.0f, 0.0f};
    range.add_component<PlayerAttackCollider>().pm = player;

    GameObject& hit_box = world.create_object("Bullet hit box", &body.transform());
    hit_box.set_tag("ColliderBullet");
    hit_box.set_layer(scene_layers::player_hit_box);
    CapsuleCollider& capsule = hit_box.add_component<CapsuleCollider>(body_radius, body_height);
    capsule.is_trigger = true;
    // Half the height, 0.9, puts the lower end of the capsule at the player's feet.
    capsule.center = Vector3{0.0f, body_height / 2.0f, 0.0f};
    // Rockets leave from inside the player's volumes, this one too.
    if (PhysicsSystem* physics = world.system<PhysicsSystem>()) {
        // Only the rockets layer is excluded, so bullets on other layers are not affected by this
        // call. A world without a physics system skips the step.
        physics->ignore_layer_collision(scene_layers::rockets, scene_layers::player_hit_box);
    }
}

GameObject& build_body(World& world, const ArenaLayout& arena, const PlayerAssets& assets) {
    GameObject& object = world.create_object("Player");
    object.set_tag("Player");
    object.set_layer(scene_layers::player);
    object.transform().set_position(arena.player_position);
    object.transform().set_rotation(Quaternion::euler(0.0f, arena.player_yaw, 0.0f));
    Renderer& body = object.add_component<Renderer>();
    body.shape = RenderShape::Capsule;
    body.local_bounds = LocalBounds{Vector3{0.0f, 0.9f, 0.0f}, Vector3{0.7f, body_height, 0.7f}};
    body.color = body_color;
    NavMeshAgent& agent = object.add_component<NavMeshAgent>();
    agent.radius = body_radius;
    agent.height = body_height;
    // The sticks turn the player; zombies make way for it.
    agent.update_rotation = false;
    agent.avoidance_priority = 0;
    // Needed on this object: the weapon panel, UpperBodyAim and the gun-lowering volume all fetch
    // this animator from it, and build_player dereferences it without a check.
    object.add_component<Animator>().set_controller(assets.animator);
    object.add_component<AudioSource>();
    return object;
}

void link_hud(PlayerMove& player, const PlayerHud& hud) {
    player.text_hp = hud.health;
    player.pbp_exp = hud.experience;
    player.level_player_text = hud.level;
    player.multiple_exp_text_ALL = hud.combo;
    player.multiple_exp_text = hud.combo_text;
    player.exp_text = hud.exp_popup;
    hud.status->player = player;
}

ViborOrujia& build_weapon_panel(World& world, GameObject& body, PlayerMove& player, const PlayerHud& hud) {
    ViborOrujia& panel = world.create_object("Weapon panel", &body.transform()).add_component<ViborOrujia>();
    panel.player_move = player;
    panel.player_anim = body.get_component<Animator>();
    panel.image_of_gun = hud.weapon_picture;
    // Copied in the order of the table, so position i has to be the picture of weapon i.
    panel.spritesWeapons.assign(weapon_pictures.begin(), weapon_pictures.end());
    return panel;
}

Quaternion camera_yaw() {
    return Quaternion::euler(0.0f, std::atan2(-camera_offset.x, -camera_offset.z) * rad_to_deg, 0.0f);
}

// A yawed block's world box holds it whichever way it turns.
Bounds box_around(const ArenaBlock& block) {
    const Quaternion turn = Quaternion::euler(0.0f, block.yaw, 0.0f);
    const Vector3 half = block.size * 0.5f;
    Vector3 reach;
    for (const Vector3 axis : {Vector3{half.x, 0.0f, 0.0f}, Vector3{0.0f, half.y, 0.0f}, Vector3{0.0f, 0.0f, half.z}}) {
        const Vector3 turned = turn * axis;
        reach = reach + Vector3{std::fabs(turned.x), std::fabs(turned.y), std::fabs(turned.z)};
    }
    return Bounds{block.center, reach};
}

// The eye keeps to the open ground between the walls and out of every wall
// and prop.
CameraFollowRules camera_rules(const ArenaLayout& arena) {
    CameraFollowRules rules;
    rules.offset = camera_offset;
    const Vector3 half = arena.ground_size * 0.5f;
    constexpr float sky_height = 60.0f;
    rules.room = Bounds{Vector3{0.0f, sky_height * 0.5f, 0.0f}, Vector3{half.x, sky_height * 0.5f, half.z}};
    for (const std::vector<ArenaBlock>* blocks : {&arena.walls, &arena.props, &arena.details}) {
        for (const ArenaBlock& block : *blocks) rules.solids.push_back(box_around(block));
    }
    return rules;
}

GameObject& build_camera(World& world, Transform& player, const ArenaLayout& arena) {
    GameObject& eye = world.create_object("Main Camera");
    eye.add_component<Camera>().is_main = true;
    CameraFollow& follow = eye.add_component<CameraFollow>();
    follow.target = player;
    follow.rules = camera_rules(arena);
    const CameraPlacement start = place_camera(player.position(), follow.rules);
    eye.transform().set_position_and_rotation(start.eye, start.rotation);
    return eye;
}

}  // namespace

// Stops at the first file that fails and returns null assets with that file's problem, so a caller
// never receives a half-filled set.
PlayerAssetsLoad load_player_assets(const std::filesystem::path& content_folder) {
    WeaponContentLoad weapons = load_weapon_content(content_folder / weapons_file);
    if (!weapons.content) return {nullptr, weapons.problem};
    ControllerLoad animator = load_animator_controller(content_folder / "animators" / player_controller);
    if (!animator.ok()) return {nullptr, animator.error};
    auto assets = std::make_shared<PlayerAssets>();
    assets->weapons = std::move(*weapons.content);
    assets->animator = animator.controller;
    // Writes straight into the new assets, and an empty string means success. After a failure part
    // of the panels may be filled, but the whole object is dropped with the return below.
    std::string panels = load_player_panel_assets(content_folder, assets->panels);
    if (!panels.empty()) return {nullptr, std::move(panels)};
    return {std::move(assets), {}};
}

// The player's object is made before its weapons, so its frame step runs
// before theirs in every frame: a weapon sees the shot request of the same
// frame, which is what heats it.
PlayerMove& build_player(World& world, const ArenaLayout& arena, Text& round_money, const PlayerAssets& assets) {
    GameObject& object = build_body(world, arena, assets);
    PlayerMove& player = object.add_component<PlayerMove>();
    player.text_roundMoney = round_money;
    player.mr_character = object.get_component<Renderer>();
    build_body_volumes(world, object, player);

    GameObject& eye = build_camera(world, object.transform(), arena);
    // Up on the stick is up in the picture.
    GameObject& rig = world.create_object("Move forward rig");
    rig.transform().set_rotation(camera_yaw());
    player.moveForwardRig = rig.transform();
    build_player_effects(world, player, object, eye);
    build_player_panels(world, player, assets.panels);

    const PlayerHud hud = build_player_hud(world);
    // The experience popup hides itself a moment after each payout shows it.
    hud.exp_popup->game_object().get_component<Animator>()->set_controller(assets.panels.exp_popup);
    link_hud(player, hud);
    player.weapon_select = build_weapon_panel(world, object, player, hud);
    GameObject& upper_body = world.create_object("Upper body", &object.transform());
    upper_body.transform().set_local_position(upper_body_offset);
    upper_body.add_component<UpperBodyAim>().source = object.get_component<Animator>();
    build_weapons(world, upper_body.transform(), player, assets.weapons, *hud.temperature);
    build_gun_lowering(world, upper_body.transform(), *object.get_component<Animator>());
    return player;
}

}  // namespace zw
