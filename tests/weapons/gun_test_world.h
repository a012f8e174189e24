/*
 * Builds the scene the weapon tests share and records what the weapon does in it. The constructor
 * wires the objects up with the weapon switched off, a test may then change fields, and start()
 * must follow before anything is fired. From there a test aims, runs frames on scene and reads
 * shots and hits from the probe.
 */
#pragma once
// A player holding one weapon in front of a wall. The weapon is a probe
// that records its shots and what they struck and then does what its kind
// of weapon does. The laser sits 1.4 m up and 0.5 m ahead of the player,
// the wall's face 10 m ahead, so the beam is 9.5 m long.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/raycast_hit.h"
#include "engine/ui/progress_bar.h"
#include "engine/visibility/renderer.h"
#include "player/player_test_world.h"
#include "weapons/guns.h"
#include "weapons/pistol_gun.h"

namespace zw::testing {

template <class Weapon>
class Probe : public Cloneable<Probe<Weapon>, Weapon> {
public:
    int shots = 0;
    // One shot need not mean one hit: a shotgun request raises shots by 1 and adds 5 hits, and the
    // rocket launcher adds none.
    std::vector<RaycastHit> hits;

    void Shot() override {
        ++shots;
        Weapon::Shot();
    }
    void WhatHit(const RaycastHit& hit) override {
        hits.push_back(hit);
        Weapon::WhatHit(hit);
    }
};

using ProbeGun = Probe<PistolGun>;

inline constexpr Vector3 laser_position{0.0f, 1.4f, 0.5f};

template <class Gun>
class GunWorldOf {
public:
    GunWorldOf() {
        PlayerMove& player = *scene.player;
        wall = &scene.world.create_object("Wall");
        wall->set_tag("Obstacles");
        // The wall is 1 m thick, so its near face is at 10.5 - 0.5 = 10.
        wall->transform().set_position(Vector3{0.0f, 2.0f, 10.5f});
        wall->add_component<BoxCollider>().size = Vector3{30.0f, 4.0f, 1.0f};
        temperature = &scene.world.create_object("Temperature").add_component<ProgressBar>();

        weapon = &scene.world.create_object("Pistol", &scene.body->transform());
        // Off before the gun is added, so that it is not enabled until start(), when its fields
        // are set.
        weapon->set_active(false);
        GameObject& laser = scene.world.create_object("Laser", &weapon->transform());
        laser.transform().set_local_position(laser_position);
        beam = &laser.add_component<Renderer>();
        sound = &laser.add_component<AudioSource>();
        sound->clip = AudioClip{"shot", 0.25f};
        gun = &laser.add_component<Gun>();
        GameObject& fire_point = scene.world.create_object("Fire point", &weapon->transform());
        fire_point.transform().set_local_position(laser_position);
        gun->pm = player;
        gun->fire_empty = fire_point.transform();
        gun->shot_ps = &add_effect("Muzzle flash", fire_point.transform());
        gun->bullet_ps = &add_effect("Bullet", fire_point.transform());
        gun->peregrev_ps = &add_effect("Smoke", weapon->transform());
        gun->blood_ps = &impact_template("Blood");
        gun->poof_ps = &impact_template("Dust");
        gun->pbp = temperature;
        gun->laser_dist = 1.0f;
        gun->Damage = 20.0f;
        gun->force = 10;
        gun->multiple_temp = 4.0f;
        gun->time_betwen_shoots = 0.125f;  // 8 frames
        gun->max_razbros = 3.0f;
        gun->count_blood_pool = 3;
    }

    // Builds the pools and readies the weapon as its draw event would.
    void start() {
        // The pools are made while the weapon is off, and the player starts before it goes on; the
        // closing frame is the one frame of rest that the check of time_no_shoot counts.
        gun->InitializeWeapons();
        scene.start();
        weapon->set_active(true);
        scene.frames();
    }

    void aim_and_fire() {
        // is_shhot keeps new requests coming, while shhot marks a single one waiting.
        scene.player->is_shhot = true;
        scene.hold_right(0.0f, 0.0f);
    }
    // The aim stays held, so a request already made can still be fired.
    void stop_fire() { scene.player->is_shhot = false; }

    PlayerWorld scene;
    // These point to objects made in scene.world and must not be used once the object is
    // destroyed.
    GameObject* wall = nullptr;
    GameObject* weapon = nullptr;
    Renderer* beam = nullptr;
    AudioSource* sound = nullptr;
    Gun* gun = nullptr;
    ProgressBar* temperature = nullptr;

    ParticleSystem& add_effect(const char* name, Transform& parent) {
        ParticleSystem& effect = scene.world.create_object(name, &parent).add_component<ParticleSystem>();
        effect.play_on_enable = false;
        effect.loop = false;
        // 0.05 s is just over 3 frames, so a flash ends before the next shot 8 frames later.
        effect.duration = 0.05f;
        return effect;
    }
private:
    ParticleSystem& impact_template(const char* name) {
        ParticleSystem& effect = scene.world.create_template(name).add_component<ParticleSystem>();
        effect.play_on_enable = false;
        effect.loop = false;
        effect.duration = 0.1f;
        effect.start_lifetime = 0.2f;
        effect.emission.rate_over_time = 0.0f;
        effect.emission.bursts = {ParticleBurst{0.0f, 4}};
        // Disabled rather than destroyed, a pooled copy can be used again.
        effect.stop_action = StopAction::Disable;
        return effect;
    }
};

using GunWorld = GunWorldOf<ProbeGun>;

}  // namespace zw::testing
