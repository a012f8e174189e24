/*
 * Builds the weapons the player carries and the rocket they fire, and arms the scene's barrels,
 * from authored figures. build_weapons makes the shared impact templates once, then finds each
 * weapon's slot by name, builds it by type and stores its object and gun component in player.guns;
 * the grenade is added last. An authored weapon is a switched-off object under the hands with a
 * "Laser" child that carries the gun. The builder for its type wires the parts first, and tune_gun
 * then sets the figures and calls InitializeWeapons. Rockets and barrels share the masks that say
 * what stops a blast and what it reaches.
 */
#include "scenes/weapon_builder.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"
#include "scenes/scene_layers.h"
#include "scenes/scene_widgets.h"
#include "weapons/automat_gun.h"
#include "weapons/barell_expl.h"
#include "weapons/flame_trow.h"
#include "weapons/grenade_script.h"
#include "weapons/gun_rpg.h"
#include "weapons/minigun_gun.h"
#include "weapons/pistol_gun.h"
#include "weapons/rocket_sound_play.h"
#include "weapons/rpg_rocket.h"
#include "weapons/shotgun_gun.h"
#include "weapons/uzi_gun.h"

namespace zw {
namespace {

// The uzis sit a hand apart; the minigun's barrels ring its axis.
constexpr float uzi_half_gap = 0.18f;
constexpr float minigun_barrel_ring = 0.05f;
constexpr Color laser_color{1.0f, 0.1f, 0.1f, 0.6f};
constexpr Color rocket_color{0.35f, 0.40f, 0.30f, 1.0f};
constexpr float rocket_radius = 0.2f;
constexpr float explosion_sound_seconds = 1.6f;
// Must stay a number that weapon_slots does not use: the grenade is stored last and would replace
// a weapon in the same slot.
constexpr int grenade_slot = 5;

// Slots by weapon name; the rocket launcher and the grenade sit between the
// uzis and the flamethrower.
constexpr std::array<std::pair<const char*, int>, 7> weapon_slots{
    {{"Pistol", 0}, {"Automat", 1}, {"Shotgun", 2}, {"Uzi", 3}, {"RPG", 4}, {"Flame", 6}, {"Minigun", 7}}};

// Layers the blasts are stopped by (walls and props) and reach.
constexpr LayerMask cover_layers = layer_bit(0);
// The player's layer is included, so the player's own rocket can reach the player with its blast.
constexpr LayerMask blast_layers =
    layer_bit(scene_layers::zombies) | layer_bit(scene_layers::barrels) | layer_bit(scene_layers::player);
// The flame strikes walls, props, the ground, zombies and barrels, never the player.
constexpr LayerMask flame_layers = layer_bit(0) | layer_bit(scene_layers::ground) | layer_bit(scene_layers::zombies) |
                                   layer_bit(scene_layers::barrels);

// Templates and the shared pieces every weapon is built with.
struct WeaponKit {
    // Blood and dust are templates made once and shared by the ray weapons; the temperature bar
    // belongs to the caller. They are null until build_weapons fills them in.
    ParticleSystem* blood = nullptr;
    ParticleSystem* dust = nullptr;
    ProgressBar* temperature = nullptr;
};

// A short burst that switches its object off when done, which frees its slot
// in a weapon's impact pool.
ParticleSystem& impact_template(World& world, const char* name, float speed, float gravity) {
    // Blood and dust differ only in speed and gravity: blood leaves at 2.0 and falls with full
    // gravity, dust at 1.2 with 0.3 of it.
    ParticleSystem& effect = world.create_template(name).add_component<ParticleSystem>();
    effect.loop = false;
    effect.play_on_enable = false;
    effect.duration = 0.2f;
    effect.emission.rate_over_time = 0.0f;
    effect.emission.bursts = {ParticleBurst{0.0f, 12}};
    effect.start_speed = speed;
    effect.start_lifetime = 0.4f;
    effect.cone_angle = 35.0f;
    effect.gravity_factor = gravity;
    effect.stop_action = StopAction::Disable;
    return effect;
}

// Unlike an impact this is a live child object and sets no stop action, so the same effect can be
// played for shot after shot. The cone is narrow; a caller that wants a wide blast opens it
// afterwards, as arm_barrels does.
ParticleSystem& add_burst(World& world, const char* name, Transform& parent, int count, float speed, float life) {
    ParticleSystem& effect = add_widget<ParticleSystem>(world, name, parent);
    effect.loop = false;
    effect.play_on_enable = false;
    effect.duration = 0.05f;
    effect.emission.rate_over_time = 0.0f;
    effect.emission.bursts = {ParticleBurst{0.0f, count}};
    effect.start_speed = speed;
    effect.start_lifetime = life;
    effect.cone_angle = 5.0f;
    return effect;
}

Renderer& add_beam(GameObject& object) {
    Renderer& beam = object.add_component<Renderer>();
    // The box is 1 long and centred at 0.5, so it runs from 0 to 1 along +Z. Its near end stays at
    // the object's origin when the beam is stretched along Z.
    beam.local_bounds = LocalBounds{Vector3{0.0f, 0.0f, 0.5f}, Vector3{0.02f, 0.02f, 1.0f}};
    beam.color = laser_color;
    return beam;
}

AudioSource& add_sound(GameObject& object, const std::string& clip, float length) {
    AudioSource& sound = object.add_component<AudioSource>();
    // Without a clip name the source is still added, so callers get a valid reference either way.
    if (!clip.empty()) sound.clip = AudioClip{clip, length};
    return sound;
}

// Expects a gun whose parts are already wired by the builder for its type; it adds the authored
// figures, the player and the temperature bar.
void tune_gun(Guns& gun, const WeaponTuning& authored, PlayerMove& player, const WeaponKit& kit) {
    gun.type = authored.type;
    gun.Damage = authored.Damage;
    gun.force = authored.force;
    gun.time_betwen_shoots = authored.time_betwen_shoots;
    gun.max_razbros = authored.max_razbros;
    gun.multiple_temp = authored.multiple_temp;
    gun.laser_dist = authored.laser_dist;
    gun.count_blood_pool = authored.count_blood_pool;
    gun.pm = player;
    gun.pbp = kit.temperature;
    // Called last, once the gun has both its parts and its figures to work from.
    gun.InitializeWeapons();
}

void add_overheat_smoke(World& world, Guns& gun, Transform& weapon) {
    ParticleSystem& smoke = add_widget<ParticleSystem>(world, "Overheat smoke", weapon);
    // Smoke stays off when the weapon is drawn, until the gun plays it through peregrev_ps.
    smoke.play_on_enable = false;
    smoke.emission.rate_over_time = 15.0f;
    smoke.start_speed = 0.6f;
    smoke.start_lifetime = 1.0f;
    smoke.cone_angle = 15.0f;
    gun.peregrev_ps = smoke;
}

// The pieces every ray weapon has: the fire point with the muzzle flash and
// the tracer, the impact pools' templates and the overheat smoke.
void equip_ray_weapon(World& world, Guns& gun, Transform& weapon, const WeaponKit& kit) {
    GameObject& fire_point = world.create_object("Fire point", &weapon);
    // The same offset as the laser object has under the weapon, so the beam and the muzzle flash
    // start at one point.
    fire_point.transform().set_local_position(muzzle_offset);
    gun.fire_empty = fire_point.transform();
    gun.shot_ps = add_burst(world, "Muzzle flash", fire_point.transform(), 6, 3.0f, 0.08f);
    // The tracer is a single particle: at 80 units a second for 0.3 s it flies about 24 units.
    gun.bullet_ps = add_burst(world, "Bullet", fire_point.transform(), 1, 80.0f, 0.3f);
    gun.blood_ps = kit.blood;
    gun.poof_ps = kit.dust;
    add_overheat_smoke(world, gun, weapon);
}

Guns& build_plain(World& world, GameObject& laser, Transform& weapon, const WeaponTuning& authored,
                  const WeaponKit& kit) {
    // The beam and the sound are added before the gun, so they are already on the object when the
    // gun component arrives.
    add_beam(laser);
    add_sound(laser, authored.shot_sound, 0.3f);
    Guns* gun = nullptr;
    // Whatever is neither Automat nor Shotgun becomes a PistolGun. As build_weapon sends its
    // default case here, a new type without a case of its own would shoot as a pistol.
    if (authored.type == TypeOfGun::Automat) gun = &laser.add_component<AutomatGun>();
    else if (authored.type == TypeOfGun::Shotgun) gun = &laser.add_component<ShotgunGun>();
    else gun = &laser.add_component<PistolGun>();
    equip_ray_weapon(world, *gun, weapon, kit);
    return *gun;
}

// Each uzi has its own beam, which is also where its ray starts, its fire
// point and its sound.
Guns& build_uzis(World& world, GameObject& laser, Transform& weapon, const WeaponTuning& authored,
                 const WeaponKit& kit) {
    add_beam(laser);
    UziGun& gun = laser.add_component<UziGun>();
    equip_ray_weapon(world, gun, weapon, kit);
    // Emptied first so that the sounds added below line up with the barrels: index 0 is the left
    // uzi and 1 the right.
    gun.a_s_.clear();
    for (int side = 0; side < UziGun::barrel_count; ++side) {
        const auto i = static_cast<std::size_t>(side);
        // One uzi at -0.18 and one at 0.18, which puts them 0.36 apart.
        const float x = side == 0 ? -uzi_half_gap : uzi_half_gap;
        GameObject& beam = world.create_object(side == 0 ? "Left uzi beam" : "Right uzi beam", &weapon);
        beam.transform().set_local_position(muzzle_offset + Vector3{x, 0.0f, 0.0f});
        gun.capsuls[i] = beam.transform();
        gun.mrs_capsulse[i] = add_beam(beam);
        gun.a_s_.emplace_back(add_sound(beam, authored.shot_sound, 0.2f));
        // The fire point repeats the beam's position on an object of its own, also directly under
        // the weapon, so moving or stretching the beam does not carry it along.
        GameObject& fire_point = world.create_object("Uzi fire point", &weapon);
        fire_point.transform().set_local_position(muzzle_offset + Vector3{x, 0.0f, 0.0f});
        gun.fire_emptys_uzi[i] = fire_point.transform();
    }
    return gun;
}

Guns& build_minigun(World& world, GameObject& laser, Transform& weapon, const WeaponTuning& authored,
                    const WeaponKit& kit) {
    add_beam(laser);
    add_sound(laser, authored.shot_sound, 0.15f);
    MinigunGun& gun = laser.add_component<MinigunGun>();
    // Gives the gun its common fire point and flash; the loop below adds a further fire point and
    // flash for each barrel.
    equip_ray_weapon(world, gun, weapon, kit);
    // Above, +X side, below, -X side, each 0.05 from the axis. The list must follow
    // MinigunGun::barrel_count: a smaller count does not compile, and a larger one leaves the
    // extra barrels at Vector3's default.
    constexpr std::array<Vector3, MinigunGun::barrel_count> ring{
        {{0.0f, minigun_barrel_ring, 0.0f}, {minigun_barrel_ring, 0.0f, 0.0f}, {0.0f, -minigun_barrel_ring, 0.0f},
         {-minigun_barrel_ring, 0.0f, 0.0f}}};
    for (std::size_t i = 0; i < ring.size(); ++i) {
        GameObject& barrel = world.create_object("Minigun barrel " + std::to_string(i + 1), &weapon);
        barrel.transform().set_local_position(muzzle_offset + ring[i]);
        gun.fire_emptys[i] = barrel.transform();
        gun.shots_ps[i] = add_burst(world, "Muzzle flash", barrel.transform(), 6, 3.0f, 0.08f);
    }
    return gun;
}

// The flame's particles report what they strike to the flamethrower on
// their object; they strike the volume round each zombie's body.
Guns& build_flamethrower(GameObject& laser, const WeaponTuning& authored) {
    ParticleSystem& flame = laser.add_component<ParticleSystem>();
    flame.play_on_enable = false;
    flame.loop = true;
    flame.duration = 1.0f;
    // The flame's reach comes from the authored speed and lifetime together: a speed of 10 with a
    // lifetime of 0.5 s would carry particles about 5 units.
    flame.emission.rate_over_time = authored.flame.rate;
    flame.start_speed = authored.flame.speed;
    flame.start_lifetime = authored.flame.lifetime;
    flame.cone_angle = 12.0f;
    flame.collision.enabled = true;
    flame.collision.collides_with = flame_layers;
    // The volume round a zombie's body is a trigger, which the particles would otherwise pass
    // through.
    flame.collision.strikes_triggers = true;
    AudioSource& roar = add_sound(laser, authored.shot_sound, 1.0f);
    roar.loop = true;
    FlameTrow& gun = laser.add_component<FlameTrow>();
    gun.ps = flame;
    return gun;
}

GameObject& build_explosion_template(World& world) {
    ParticleSystem& blast = world.create_template("Rocket explosion").add_component<ParticleSystem>();
    blast.loop = false;
    blast.duration = 0.1f;
    blast.emission.rate_over_time = 0.0f;
    blast.emission.bursts = {ParticleBurst{0.0f, 40}};
    blast.start_speed = 6.0f;
    blast.start_lifetime = 0.6f;
    blast.cone_angle = 90.0f;
    // A copy removes itself when its burst is over, whereas impacts are only switched off so that
    // their pool can use them again.
    blast.stop_action = StopAction::Destroy;
    return blast.game_object();
}

// The bang has an object of its own, so it can play on after the rocket that caused it is gone. A
// copy starts to sound as soon as it is enabled.
GameObject& build_explosion_sound_template(World& world) {
    GameObject& object = world.create_template("Rocket explosion sound");
    AudioSource& bang = add_sound(object, "rocket_explosion", explosion_sound_seconds);
    bang.play_on_enable = true;
    object.add_component<RocketSoundPlay>().a_s = bang;
    return object;
}

Guns& build_launcher(World& world, GameObject& laser, Transform& weapon, const WeaponTuning& authored) {
    add_beam(laser);
    GunRPG& gun = laser.add_component<GunRPG>();
    GameObject& fire_point = world.create_object("Fire point", &weapon);
    fire_point.transform().set_local_position(muzzle_offset);
    gun.fire_empty = fire_point.transform();
    gun.shot_ps = add_burst(world, "Back blast", fire_point.transform(), 10, 2.0f, 0.2f);
    add_overheat_smoke(world, gun, weapon);
    // Only a look, with no body or collider: what flies is made from rocket_prefab. Both have the
    // same shape, size and colour, so a change to one should be made to the other in
    // build_rocket_template.
    GameObject& loaded = world.create_object("Loaded rocket", &weapon);
    loaded.transform().set_local_position(muzzle_offset);
    Renderer& look = loaded.add_component<Renderer>();
    look.shape = RenderShape::Capsule;
    look.local_bounds = LocalBounds{Vector3::zero(), Vector3{0.15f, 0.15f, 0.6f}};
    look.color = rocket_color;
    gun.rocket = loaded;
    gun.rocket_prefab = build_rocket_template(world, authored.rocket);
    return gun;
}

// What a weapon looks like in the hands: a few coloured pieces on objects of
// their own under the weapon, laid along its barrel (+Z), so that each kind
// can be told from the others at a glance. The muzzle sits inside the body's
// outline as the camera behind sees it, so the pieces are held out at the
// body's side, where they show; where shots start is left as it was.
struct LookPiece {
    // Offset from the weapon before add_look moves the piece to the side.
    Vector3 at;
    RenderShape shape;
    // Width, height and length along the barrel, for capsules too: add_look swaps the axes for
    // them.
    Vector3 size;
    Color color;
};

constexpr Color gunmetal{0.16f, 0.16f, 0.18f, 1.0f};
constexpr Color steel{0.55f, 0.57f, 0.60f, 1.0f};
constexpr Color walnut{0.45f, 0.26f, 0.12f, 1.0f};
constexpr Color olive{0.33f, 0.38f, 0.22f, 1.0f};
constexpr Color tank_red{0.75f, 0.15f, 0.10f, 1.0f};
constexpr Color grenade_green{0.25f, 0.35f, 0.15f, 1.0f};

std::vector<LookPiece> look_of(TypeOfGun type) {
    switch (type) {
        case TypeOfGun::Pistol:
            return {{{0.0f, 0.0f, 0.15f}, RenderShape::Box, {0.06f, 0.1f, 0.3f}, gunmetal},
                    {{0.0f, -0.1f, 0.05f}, RenderShape::Box, {0.05f, 0.14f, 0.07f}, gunmetal}};
        case TypeOfGun::Automat:
            return {{{0.0f, 0.0f, 0.0f}, RenderShape::Box, {0.08f, 0.12f, 0.6f}, gunmetal},
                    {{0.0f, -0.12f, 0.08f}, RenderShape::Box, {0.05f, 0.16f, 0.08f}, walnut},
                    {{0.0f, 0.0f, 0.25f}, RenderShape::Box, {0.04f, 0.04f, 0.2f}, steel}};
        case TypeOfGun::Shotgun:
            return {{{0.0f, 0.0f, -0.1f}, RenderShape::Box, {0.09f, 0.11f, 0.4f}, walnut},
                    {{0.0f, 0.02f, 0.15f}, RenderShape::Box, {0.07f, 0.07f, 0.35f}, steel}};
        case TypeOfGun::Uzis:
            // Placed with the same half gap as the beams and fire points, so the models and the
            // shots move together if it changes.
            return {{{-uzi_half_gap, 0.0f, 0.15f}, RenderShape::Box, {0.06f, 0.12f, 0.26f}, gunmetal},
                    {{uzi_half_gap, 0.0f, 0.15f}, RenderShape::Box, {0.06f, 0.12f, 0.26f}, gunmetal}};
        case TypeOfGun::Flametrow:
            return {{{0.0f, 0.0f, 0.0f}, RenderShape::Capsule, {0.16f, 0.16f, 0.45f}, tank_red},
                    {{0.0f, 0.03f, 0.25f}, RenderShape::Box, {0.05f, 0.05f, 0.25f}, steel}};
        case TypeOfGun::RPG:
            return {{{0.0f, 0.05f, 0.0f}, RenderShape::Capsule, {0.16f, 0.16f, 0.9f}, olive}};
        case TypeOfGun::Minigun:
            return {{{0.0f, 0.0f, -0.05f}, RenderShape::Box, {0.22f, 0.22f, 0.3f}, gunmetal},
                    {{0.0f, 0.0f, 0.2f}, RenderShape::Box, {0.14f, 0.14f, 0.3f}, steel}};
    }
    // Reached only by a type without a case above; such a weapon gets no pieces.
    return {};
}

constexpr Vector3 held_at_the_side{0.2f, 0.0f, 0.0f};
constexpr Vector3 held_model_size{0.6f, 0.6f, 1.2f};

void add_look(World& world, Transform& weapon, const std::vector<LookPiece>& pieces) {
    for (const LookPiece& piece : pieces) {
        GameObject& look = world.create_object("Look", &weapon);
        look.transform().set_local_position(held_at_the_side + piece.at);
        Renderer& shape = look.add_component<Renderer>();
        shape.shape = piece.shape;
        // A capsule stands along its height: the barrel's length is its Y.
        if (piece.shape == RenderShape::Capsule) {
            look.transform().set_local_rotation(Quaternion::euler(90.0f, 0.0f, 0.0f));
            // The launcher's tube of {0.16, 0.16, 0.9} becomes {0.16, 0.9, 0.16} here, and the
            // quarter turn about X lays that height along +Z.
            shape.local_bounds.size = Vector3{piece.size.x, piece.size.z, piece.size.y};
        } else {
            shape.local_bounds.size = piece.size;
        }
        shape.color = piece.color;
    }
}

// The weapon object (switched off until drawn) holds the laser object that
// carries the weapon component.
PlayerMove::GunsClass build_weapon(World& world, Transform& hands, PlayerMove& player, const WeaponTuning& authored,
                                   const WeaponKit& kit) {
    GameObject& weapon = world.create_object(authored.name, &hands);
    // Switched off before anything is put under it, so the beams, effects and gun are added to an
    // inactive weapon and do not start before it is drawn.
    weapon.set_active(false);
    weapon.transform().set_local_position(hands_offset);
    GameObject& laser = world.create_object("Laser", &weapon.transform());
    laser.transform().set_local_position(muzzle_offset);
    Guns* gun = nullptr;
    // Every branch sets `gun`, the default included, so it is not null when tune_gun takes it. The
    // flamethrower and the launcher take no kit because they use none of the impact templates.
    switch (authored.type) {
        case TypeOfGun::Uzis: gun = &build_uzis(world, laser, weapon.transform(), authored, kit); break;
        case TypeOfGun::Minigun: gun = &build_minigun(world, laser, weapon.transform(), authored, kit); break;
        case TypeOfGun::Flametrow: gun = &build_flamethrower(laser, authored); break;
        case TypeOfGun::RPG: gun = &build_launcher(world, laser, weapon.transform(), authored); break;
        default: gun = &build_plain(world, laser, weapon.transform(), authored, kit); break;
    }
    tune_gun(*gun, authored, player, kit);
    add_look(world, weapon.transform(), look_of(authored.type));
    // The model the front end draws in the hands, named after the weapon;
    // the look's pieces stand in for it where there is none.
    Renderer& model = weapon.add_component<Renderer>();
    model.local_bounds.size = held_model_size;
    // The authored name serves as object name, mesh name and key for slot_of, so renaming a weapon
    // in the content touches all three.
    model.set_shared_mesh(Mesh{authored.name, Color{0.15f, 0.15f, 0.17f, 1.0f}});
    // Off at first, so that the model is not drawn together with the look's pieces.
    model.drawn = false;
    return PlayerMove::GunsClass{weapon, *gun};
}

// The entry has an object but an empty gun, so code that goes through player.guns must not expect
// a gun in every slot.
PlayerMove::GunsClass build_grenade(World& world, Transform& hands) {
    GameObject& grenade = world.create_object("Grenade", &hands);
    grenade.set_active(false);
    grenade.transform().set_local_position(hands_offset);
    grenade.add_component<GrenadeScript>();
    add_look(world, grenade.transform(), {{{0.0f, 0.0f, 0.1f}, RenderShape::Sphere, {0.12f, 0.14f, 0.12f}, grenade_green}});
    return PlayerMove::GunsClass{grenade, {}};
}

// The match is exact, capitals included: "Flame" gives 6 and "flame" gives -1, which the caller
// takes as having no slot.
int slot_of(const std::string& name) {
    for (const auto& [weapon, slot] : weapon_slots) {
        if (name == weapon) return slot;
    }
    return -1;
}

}  // namespace

// The rocket's trail is left to fade when the rocket goes, and removes
// itself once its last puff has died.
GameObject& build_rocket_template(World& world, const RocketTuning& tuning) {
    GameObject& rocket = world.create_template("Rocket");
    // build_weapons switches off collisions with the player by this layer, so a rocket on another
    // layer would meet the player's volumes as it leaves the hands.
    rocket.set_layer(scene_layers::rockets);
    Renderer& look = rocket.add_component<Renderer>();
    look.shape = RenderShape::Capsule;
    look.local_bounds = LocalBounds{Vector3::zero(), Vector3{0.15f, 0.15f, 0.6f}};
    look.color = rocket_color;
    Rigidbody& body = rocket.add_component<Rigidbody>();
    // Without gravity the rocket keeps a straight line at whatever speed it is given.
    body.use_gravity = false;
    // As a trigger the rocket reports what it touches and does not push it; the push comes from
    // the blast.
    rocket.add_component<SphereCollider>(rocket_radius).is_trigger = true;
    AudioSource& flight = add_sound(rocket, "rocket_flight", 5.0f);
    flight.loop = true;
    ParticleSystem& trail = add_widget<ParticleSystem>(world, "Smoke trail", rocket.transform());
    trail.emission.rate_over_time = 30.0f;
    trail.start_speed = 0.3f;
    trail.start_lifetime = 0.8f;
    trail.stop_action = StopAction::Destroy;
    RPGRocket& flying = rocket.add_component<RPGRocket>();
    flying.force = tuning.speed;
    // The trail is handed over as an object, so that the rocket can let go of it before it is
    // destroyed itself.
    flying.ps = trail.game_object();
    // Each call makes its own explosion and sound templates along with the rocket, so call this
    // once per launcher and not once per shot.
    flying.ps_explosion = build_explosion_template(world);
    flying.force_expl = tuning.blast_push;
    // The two masks have different tasks: `lm` holds the cover that stops the blast, `lm_overlap`
    // the layers searched for what it reaches.
    flying.lm = cover_layers;
    flying.lm_overlap = blast_layers;
    flying.radiusover = tuning.blast_radius;
    flying.rocket_sound_expl = build_explosion_sound_template(world);
    return rocket;
}

void build_weapons(World& world, Transform& hands, PlayerMove& player, const WeaponContent& weapons,
                   ProgressBar& temperature) {
    // A rocket leaves from the player's hands, inside its volumes.
    if (PhysicsSystem* physics = world.system<PhysicsSystem>()) {
        physics->ignore_layer_collision(scene_layers::rockets, scene_layers::player);
    }
    WeaponKit kit;
    kit.blood = &impact_template(world, "Blood impact", 2.0f, 1.0f);
    kit.dust = &impact_template(world, "Dust impact", 1.2f, 0.3f);
    kit.temperature = &temperature;
    for (const WeaponTuning& authored : weapons.weapons) {
        const int slot = slot_of(authored.name);
        // A weapon whose name has no slot is skipped without a message. If two share a name, the
        // later one takes the slot.
        if (slot >= 0) player.guns[static_cast<std::size_t>(slot)] = build_weapon(world, hands, player, authored, kit);
    }
    player.guns[grenade_slot] = build_grenade(world, hands);
}

// The pointers are dereferenced without a test, so the list must hold no nulls. Each barrel gets
// its own sound, blast and fire, and one call per barrel is enough, as a second would add them all
// again.
void arm_barrels(World& world, const std::vector<GameObject*>& barrels, const BarrelTuning& tuning) {
    for (GameObject* barrel : barrels) {
        add_sound(*barrel, "barrel_explosion", explosion_sound_seconds);
        BarellExpl& explosive = barrel->add_component<BarellExpl>();
        ParticleSystem& blast = add_burst(world, "Barrel blast", barrel->transform(), 40, 6.0f, 0.6f);
        // Opens the narrow cone of add_burst, so the blast spreads out wide and not as a jet.
        blast.cone_angle = 90.0f;
        ParticleSystem& flames = add_widget<ParticleSystem>(world, "Barrel fire", barrel->transform());
        // The fire waits for BarellExpl to start it.
        flames.play_on_enable = false;
        flames.emission.rate_over_time = 20.0f;
        flames.start_speed = 1.5f;
        flames.start_lifetime = 0.7f;
        flames.cone_angle = 20.0f;
        // A negative pitch turns forward upward, so at -90 the flames rise.
        flames.transform().set_local_rotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
        explosive.expl_ps = blast;
        explosive.fire = flames;
        explosive.force = tuning.blast_push;
        explosive.lm = cover_layers;
        // Barrels are in this mask themselves, so one barrel's blast can reach another.
        explosive.layer_overlap = blast_layers;
        explosive.radiusover = tuning.blast_radius;
    }
}

}  // namespace zw
