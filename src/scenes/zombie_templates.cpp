/*
 * Builds the template objects that zombies are made from, together with the bullets, spit,
 * puddles, ragdolls and pickups they refer to. The zombie builder puts the body, animator, agent
 * and voice on the root, then a behaviour chosen by kind, then the hit boxes and flames that
 * depend on that behaviour. Kinds that shoot, spit or burst get extra parts and a template of
 * their own on the way. Except for the bursting kind, a ragdoll and a pickup template are built
 * last and handed to the behaviour. Sizes and centres come from the kind's hit boxes, so the drawn
 * box, the trigger and the effects agree.
 */
#include "scenes/zombie_templates.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/ragdoll_builder.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"
#include "scenes/scene_layers.h"
#include "zombies/damaged_collider.h"
#include "zombies/explosing_zombie.h"
#include "zombies/item_script.h"
#include "zombies/rag_doll.h"
#include "zombies/shooting_zombie.h"
#include "zombies/simple_zombie.h"
#include "zombies/toxic_harch.h"
#include "zombies/toxic_trigger.h"
#include "zombies/toxic_zombie.h"
#include "zombies/zombie_bullet.h"

namespace zw {
namespace {

// Radius and height serve the navigation agent of every kind and the fallback body box; the height
// also sets the ragdoll's proportions. They do not follow the hit boxes, so a low crawler still
// navigates as 1.8 high.
constexpr float zombie_radius = 0.35f;
constexpr float zombie_height = 1.8f;
constexpr Color ragdoll_default_color{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Vector3 ragdoll_reach{6.0f, 3.0f, 6.0f};
constexpr float pickup_radius = 0.6f;
constexpr Color gun_color{0.15f, 0.15f, 0.17f, 1.0f};
constexpr Color bullet_color{1.0f, 0.85f, 0.25f, 1.0f};
constexpr float bullet_radius = 0.12f;
constexpr Color acid_color{0.55f, 0.95f, 0.10f, 1.0f};
constexpr float spit_radius = 0.15f;
constexpr Color puddle_color{0.45f, 0.85f, 0.15f, 0.55f};
// The puddle is laid flat by its rotation, which turns its local z upward:
// it is thin along z.
constexpr Vector3 puddle_size{3.0f, 3.0f, 0.5f};

// The box round every hit box: what is drawn, and what the player's attack
// range feels, so a crawler is as low as its hit boxes say.
LocalBounds body_bounds(const std::vector<HitBoxLayout>& boxes) {
    // With no boxes, front() below would be undefined, so a standing box of 0.7 by 1.8 by 0.7 is
    // used, its centre at 0.9 so that its bottom is at the zombie's origin.
    if (boxes.empty()) {
        return LocalBounds{Vector3{0.0f, zombie_height / 2, 0.0f},
                           Vector3{2 * zombie_radius, zombie_height, 2 * zombie_radius}};
    }
    Vector3 low = boxes.front().center - boxes.front().size * 0.5f;
    Vector3 high = boxes.front().center + boxes.front().size * 0.5f;
    // Lows and highs grow separately on each axis. Two boxes centred at heights 0.3 and 1.2, with
    // heights 0.6 and 0.8, span 0 to 0.6 and 0.8 to 1.6, so the result is centred at 0.8 and is
    // 1.6 high. The gap between them is covered too.
    for (const HitBoxLayout& box : boxes) {
        const Vector3 a = box.center - box.size * 0.5f;
        const Vector3 b = box.center + box.size * 0.5f;
        low = Vector3{std::min(low.x, a.x), std::min(low.y, a.y), std::min(low.z, a.z)};
        high = Vector3{std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z)};
    }
    return LocalBounds{(low + high) * 0.5f, high - low};
}

// Flames rise from the object they are put on; off until something sets it burning.
ParticleSystem& add_flames(World& world, GameObject& parent, Vector3 local_position) {
    GameObject& flames = world.create_object("Flames", &parent.transform());
    flames.transform().set_local_position(local_position);
    // The quarter turn about x points the cone upward instead of along the parent's forward axis.
    flames.transform().set_local_rotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
    ParticleSystem& fire = flames.add_component<ParticleSystem>();
    fire.play_on_enable = false;
    fire.loop = true;
    fire.duration = 1.0f;
    // At 30 particles a second, living 0.6 seconds, about 18 are alive at once; at speed 1.5 each
    // travels about 0.9 before it ends.
    fire.emission.rate_over_time = 30.0f;
    fire.start_speed = 1.5f;
    fire.start_lifetime = 0.6f;
    fire.cone_angle = 20.0f;
    return fire;
}

// Makes one child per authored box, so that a hit can be told apart by body part while the damage
// goes to the one shared behaviour. The behaviour must therefore exist before this is called. The
// children carry the tag "Enemy", while the root carries "Zombie".
void add_hit_boxes(World& world, GameObject& zombie, Zombies& behaviour, const std::vector<HitBoxLayout>& boxes) {
    for (const HitBoxLayout& authored : boxes) {
        GameObject& part = world.create_object(authored.name, &zombie.transform());
        part.set_tag("Enemy");
        part.set_layer(scene_layers::zombies);
        part.transform().set_local_position(authored.center);
        // The child already stands at the box's centre, so the collider needs only a size; giving
        // it the centre as well would shift it twice.
        part.add_component<BoxCollider>(authored.size);
        DamagedCollider& damage = part.add_component<DamagedCollider>();
        damage.zomb_script = behaviour;
        damage.multiple_heat_damage = authored.multiple_heat_damage;
    }
}

void add_body(GameObject& zombie, const ZombieKindTuning& kind, const ZombieLook& look) {
    const LocalBounds bounds = body_bounds(kind.hit_boxes);
    Renderer& body = zombie.add_component<Renderer>();
    body.shape = look.shape;
    body.local_bounds = bounds;
    // The front end draws the figure whose look is named after this one.
    body.set_shared_mesh(Mesh{look.name, look.color});
    // The root's box is a trigger, so it notices overlaps without pushing anything; the solid
    // boxes are those on the children. Its centre has to be set because the constructor is given
    // only the size.
    BoxCollider& reach = zombie.add_component<BoxCollider>(bounds.size);
    reach.center = bounds.center;
    reach.is_trigger = true;
}

// Gives the ragdoll's parts simple grey shapes, finding them by the names in the definition. It
// must be the same definition the ragdoll was built from; a part whose name is not found is passed
// over and gets no shape.
void dress_ragdoll_parts(GameObject& root, const RagdollDefinition& definition) {
    for (const RagdollPart& part : definition.parts) {
        Transform* found = root.transform().find_child(part.name);
        if (found == nullptr) continue;
        Renderer& look = found->game_object().add_component<Renderer>();
        look.shape = part.shape == RagdollPart::Shape::Capsule ? RenderShape::Capsule : RenderShape::Box;
        look.local_bounds = LocalBounds{Vector3::zero(), part.size};
        look.color = ragdoll_default_color;
    }
}

// `material` names how the window paints it (bobbing and glowing, with its sign).
GameObject& add_pickup_look(World& world, GameObject& root, const char* name, RenderShape shape, Vector3 size,
                            Color color, const char* material) {
    GameObject& look = world.create_object(name, &root.transform());
    // Raised by half its own height, the look rests on the root's origin: the money, 0.12 high, is
    // centred at 0.06.
    look.transform().set_local_position(Vector3{0.0f, size.y / 2.0f, 0.0f});
    Renderer& renderer = look.add_component<Renderer>();
    renderer.shape = shape;
    renderer.local_bounds = LocalBounds{Vector3::zero(), size};
    renderer.set_shared_mesh(Mesh{material, color});
    // Each look starts switched off, so a pickup shows none of them until one is chosen and
    // switched on.
    look.set_active(false);
    return look;
}

// A small part on the body, drawn, at a place in the zombie's own space.
GameObject& add_part(World& world, GameObject& zombie, const char* name, Vector3 at, RenderShape shape, Vector3 size,
                     Color color) {
    // The part gets a renderer but no collider, so it takes no hits and does not widen the
    // zombie's body box.
    GameObject& part = world.create_object(name, &zombie.transform());
    part.transform().set_local_position(at);
    Renderer& look = part.add_component<Renderer>();
    look.shape = shape;
    look.local_bounds = LocalBounds{Vector3::zero(), size};
    look.color = color;
    return part;
}

// A one-shot burst: the steady rate is zero and the whole count comes out at time zero. It does
// not start by itself, so the behaviour that holds it has to play it. The speed sets the spread:
// 4.0 over a life of 0.4 seconds carries a particle about 1.6.
ParticleSystem& add_puff(GameObject& object, int count, float speed) {
    ParticleSystem& puff = object.add_component<ParticleSystem>();
    puff.play_on_enable = false;
    puff.loop = false;
    puff.duration = 0.2f;
    puff.emission.rate_over_time = 0.0f;
    puff.emission.bursts.push_back(ParticleBurst{0.0f, count});
    puff.start_speed = speed;
    puff.start_lifetime = 0.4f;
    return puff;
}

// Zombie bullets and spit fly through zombies and the player's own volumes
// (its attack range, the gun's wall sensor), so that they end on the
// player's bullet hit box or on cover. Setting it again changes nothing.
void keep_zombie_shots_apart(World& world) {
    // Without a physics system there are no layer rules to set, so the world is left as it is. The
    // rules belong to the world and not to a template, which is why both shot-making kinds ask for
    // them.
    PhysicsSystem* physics = world.system<PhysicsSystem>();
    if (physics == nullptr) return;
    physics->ignore_layer_collision(scene_layers::zombie_shots, scene_layers::zombies);
    physics->ignore_layer_collision(scene_layers::zombie_shots, scene_layers::player);
    physics->ignore_layer_collision(scene_layers::zombie_shots, scene_layers::zombie_shots);
}

// A trigger ball on a body of its own, on the zombie shots' layer.
GameObject& build_projectile(World& world, const std::string& name, bool falls, float radius) {
    GameObject& shot = world.create_template(name);
    shot.set_layer(scene_layers::zombie_shots);
    // Gravity is the difference between the two shots: a bullet keeps its height, while spit falls
    // along an arc.
    shot.add_component<Rigidbody>().use_gravity = falls;
    SphereCollider& ball = shot.add_component<SphereCollider>(radius);
    ball.is_trigger = true;
    return shot;
}

GameObject& build_bullet_template(World& world, const std::string& name) {
    GameObject& bullet = build_projectile(world, name, false, bullet_radius);
    Renderer& look = bullet.add_component<Renderer>();
    look.shape = RenderShape::Sphere;
    // The drawn size is the diameter, 0.24, so the ball that is seen matches the collider's radius
    // of 0.12.
    look.local_bounds = LocalBounds{Vector3::zero(), Vector3::one() * (2 * bullet_radius)};
    look.color = bullet_color;
    bullet.add_component<ZombieBullet>();
    // Its switch-on needs the owner that the zombie gives it after cloning.
    bullet.set_active(false);
    return bullet;
}

// The drop is a child, so the transform handed to ToxicHarch can be moved or turned without
// touching the body and its trigger. It is drawn 0.4 long against a ball 0.3 across, so its ends
// reach 0.05 past the collider.
GameObject& build_spit_template(World& world, const std::string& name) {
    GameObject& spit = build_projectile(world, name, true, spit_radius);
    GameObject& drop = world.create_object("Drop", &spit.transform());
    Renderer& look = drop.add_component<Renderer>();
    look.shape = RenderShape::Sphere;
    look.local_bounds = LocalBounds{Vector3::zero(), Vector3{0.2f, 0.2f, 0.4f}};
    look.set_shared_mesh(Mesh{"toxic_spit", acid_color});
    spit.add_component<ToxicHarch>().tr = drop.transform();
    return spit;
}

GameObject& build_puddle_template(World& world, const std::string& name) {
    GameObject& puddle = world.create_template(name);
    BoxCollider& area = puddle.add_component<BoxCollider>(puddle_size);
    area.is_trigger = true;
    Renderer& look = puddle.add_component<Renderer>();
    look.shape = RenderShape::Box;
    // Only the drawing is thin: it is 0.04 deep, while the trigger keeps 0.5, reaching 0.25 to
    // either side, so that it can meet things standing on the puddle. No rotation is set here, so
    // whatever places a puddle has to lay it flat.
    look.local_bounds = LocalBounds{Vector3::zero(), Vector3{puddle_size.x, puddle_size.y, 0.04f}};
    look.set_shared_mesh(Mesh{"toxic_puddle", puddle_color});
    puddle.add_component<ToxicTrigger>();
    return puddle;
}

// The gun's transform is both the place bullets start from and the place of the shot puff, so
// moving the gun moves all three together. It sits at 1.3 high and 0.55 forward, which is fixed
// and does not follow the hit boxes.
Zombies& add_shooter(World& world, GameObject& zombie, const ZombieKindTuning& kind, const ZombieLook& look) {
    ShootingZombie& shooter = zombie.add_component<ShootingZombie>();
    GameObject& gun = add_part(world, zombie, "Gun", Vector3{0.2f, 1.3f, 0.55f}, RenderShape::Box,
                               Vector3{0.08f, 0.08f, 0.45f}, gun_color);
    shooter.bullet_start_point = gun.transform();
    shooter.shot_ps = add_puff(gun, 8, 3.0f);
    shooter.prefab_bullet = build_bullet_template(world, look.name + " bullet");
    shooter.lm = scene_layers::zombie_cover;
    shooter.start_damage_bullet = kind.bullet_damage;
    keep_zombie_shots_apart(world);
    return shooter;
}

// Built like the shooter, with a mouth in place of the gun and falling spit in place of bullets.
// No damage figure is passed on from the kind here.
Zombies& add_spitter(World& world, GameObject& zombie, const ZombieLook& look) {
    ToxicZombie& spitter = zombie.add_component<ToxicZombie>();
    GameObject& mouth = add_part(world, zombie, "Mouth", Vector3{0.0f, 1.5f, 0.3f}, RenderShape::Sphere,
                                 Vector3{0.16f, 0.12f, 0.16f}, acid_color);
    spitter.harch_start_point = mouth.transform();
    spitter.prefab_toxic_harch = build_spit_template(world, look.name + " spit");
    spitter.lm = scene_layers::zombie_cover;
    keep_zombie_shots_apart(world);
    return spitter;
}

Zombies& add_bursting(World& world, GameObject& zombie, const ZombieKindTuning& kind, const ZombieLook& look) {
    ExplosingZombie& bursting = zombie.add_component<ExplosingZombie>();
    GameObject& burst = world.create_object("Toxic burst", &zombie.transform());
    // Taken from the same bounds as the body box, so the burst comes from the middle of the body
    // whatever its height.
    burst.transform().set_local_position(body_bounds(kind.hit_boxes).center);
    burst.transform().set_local_rotation(Quaternion::euler(-90.0f, 0.0f, 0.0f));
    bursting.ps_toxic = add_puff(burst, 40, 4.0f);
    bursting.prefab_toxic_water = build_puddle_template(world, look.name + " puddle");
    return bursting;
}

// Each kind's own behaviour, with what it needs on the body.
Zombies& add_behaviour(World& world, GameObject& zombie, const ZombieKindTuning& kind, const ZombieLook& look) {
    // Walking, running and crawling zombies share one behaviour and differ only in their tuning
    // and look. They break out to the last return, which also catches a value with no case of its
    // own.
    switch (kind.kind) {
        case ZombieType::Shooting: return add_shooter(world, zombie, kind, look);
        case ZombieType::Toxic: return add_spitter(world, zombie, look);
        case ZombieType::Explosing: return add_bursting(world, zombie, kind, look);
        case ZombieType::Walking:
        case ZombieType::Running:
        case ZombieType::Crawling: break;
    }
    return zombie.add_component<SimpleZombie>();
}

}  // namespace

GameObject& build_zombie_ragdoll_template(World& world, const std::string& name, const Mesh& look) {
    RagdollDefinition definition = RagdollDefinition::humanoid(zombie_height);
    // The tag goes into the definition before the build, because the parts are made from it there.
    definition.tag = "RagDoll";
    GameObject& root = build_ragdoll_template(world, name, definition);
    dress_ragdoll_parts(root, definition);
    // The dead zombie's figure, its bones driven by the parts' bodies; the
    // box only says where the fallen body may lie, for the camera's view.
    // Where no figure wears the look, the parts' own shapes show.
    Renderer& figure = root.add_component<Renderer>();
    // Centred at 0.9 and 3 high, the box runs from 0.6 below the root to 2.4 above it, and 3 to
    // each side, leaving room for parts that fall away from the root.
    figure.local_bounds = LocalBounds{Vector3{0.0f, 0.9f, 0.0f}, ragdoll_reach};
    figure.set_shared_mesh(look);
    figure.drawn = false;  // as a shape: the parts are drawn instead
    RagDoll& body = root.add_component<RagDoll>();
    body.rig = root;
    Transform* pelvis = root.transform().find_child(definition.pelvis);
    // The flames hang on the pelvis, so they travel with the falling body and not with the root,
    // which stays behind. If no pelvis is found, the ragdoll is still returned, with its pelvis
    // and fire links left unset.
    if (pelvis != nullptr) {
        body.taz = pelvis->game_object();
        body.ps_fire = add_flames(world, pelvis->game_object(), Vector3::zero());
    }
    return root;
}

GameObject& build_pickup_template(World& world) {
    GameObject& root = world.create_template("Pickup");
    SphereCollider& reach = root.add_component<SphereCollider>(pickup_radius);
    // Lifting the ball by its own radius puts its lowest point at the root's origin, so it reaches
    // from 0 to 1.2 high.
    reach.center = Vector3{0.0f, pickup_radius, 0.0f};
    reach.is_trigger = true;
    ItemScript& pickup = root.add_component<ItemScript>();
    // The slot numbers carry meaning: 0 is health, 1 is money and 2 is heat. Code that picks a
    // look by number relies on this order.
    pickup.meshes_[0] = add_pickup_look(world, root, "Health pack", RenderShape::Box, Vector3{0.4f, 0.3f, 0.4f},
                                        Color{0.90f, 0.15f, 0.15f, 1.0f}, "pickup_health");
    pickup.meshes_[1] = add_pickup_look(world, root, "Money", RenderShape::Box, Vector3{0.45f, 0.12f, 0.3f},
                                        Color{0.25f, 0.80f, 0.30f, 1.0f}, "pickup_money");
    pickup.meshes_[2] = add_pickup_look(world, root, "Heat pickup", RenderShape::Capsule, Vector3{0.25f, 0.5f, 0.25f},
                                        Color{0.20f, 0.55f, 0.95f, 1.0f}, "pickup_heat");
    return root;
}

GameObject& build_zombie_template(World& world, const ZombieKindTuning& kind, const ZombieLook& look) {
    GameObject& zombie = world.create_template(look.name);
    zombie.set_tag("Zombie");
    zombie.set_layer(scene_layers::zombies);
    add_body(zombie, kind, look);
    zombie.add_component<Animator>();
    NavMeshAgent& agent = zombie.add_component<NavMeshAgent>();
    // The same tuned speed goes to the agent here and to the behaviour below; change both
    // together, or the two will disagree.
    agent.speed = kind.speed;
    agent.radius = zombie_radius;
    agent.height = zombie_height;
    AudioSource& voice = zombie.add_component<AudioSource>();
    // Last on its object, so that the agent and the voice are switched on
    // before the zombie's own switch-on uses them.
    Zombies& behaviour = add_behaviour(world, zombie, kind, look);
    behaviour.zombie_type = kind.kind;
    behaviour.HP_standart = kind.HP_standart;
    behaviour.speed = kind.speed;
    behaviour.nva = agent;
    behaviour.a_s = voice;
    behaviour.sounds_of_zombie = kind.sounds;
    // Entries the behaviour starts with are removed first, so that the drop table holds exactly
    // the kind's own, in the kind's order.
    behaviour.tdi.clear();
    for (const DropChance& drop : kind.tdi) behaviour.tdi.push_back({drop.type, drop.has_dropped});
    // The hit boxes and the flames come after the behaviour because both are tied to it: each box
    // points back to it, and it holds the fire.
    add_hit_boxes(world, zombie, behaviour, kind.hit_boxes);
    behaviour.fire_ps = add_flames(world, zombie, body_bounds(kind.hit_boxes).center);
    // A bursting zombie leaves a puddle instead of a body, and drops nothing.
    if (kind.kind == ZombieType::Explosing) return zombie;
    // Reached by every kind except the bursting one, whose ragdoll and item links stay as the
    // behaviour set them. The ragdoll gets the same look name and colour as the living body, so
    // the same figure can be drawn for both.
    behaviour.ragdoll = build_zombie_ragdoll_template(world, look.name + " ragdoll", Mesh{look.name, look.color});
    // Each call makes a pickup template of its own, so the zombie templates do not share one,
    // though the name is the same.
    behaviour.item = build_pickup_template(world);
    return zombie;
}

}  // namespace zw
