#pragma once
// The tuning of the player's weapons and of the arena's barrels, read from
// content/weapons.json:
//
// {
//   "weapons": [                      // all seven weapons, each once
//     {
//       "name": "Pistol",             // Pistol, Automat, Shotgun, Uzi, Flame, Minigun or RPG
//       "Damage": 20.0,               // per hit (the flame's: per touch), 0 to 10000
//       "force": 10,                  // push handed on with a hit, 0 to 10000
//       "time_betwen_shoots": 0.3,    // seconds between shot requests, above 0 and at most 10
//       "max_razbros": 3.0,           // largest spread, degrees, 0 to 45
//       "multiple_temp": 1.0,         // heat units per second of firing, 0 to 100
//       "laser_dist": 1.0,            // beam length per metre of ray, above 0 and at most 500
//       "count_blood_pool": 4,        // impact effects per pool, less one; 0 to 64
//       "shot_sound": "pistol_shot",  // optional clip name; empty or missing: silent
//       "rocket": {                   // the rocket launcher's only, and required there
//         "speed": 25.0,              // metres per second, above 0 and at most 200
//         "blast_radius": 4.0,        // metres, above 0 and at most 20
//         "blast_push": 20            // push handed to zombies in the blast, 0 to 500
//       },
//       "flame": {                    // the flamethrower's only, and required there
//         "speed": 9.0,               // metres per second, above 0 and at most 50
//         "lifetime": 0.6,            // seconds a flame particle lives, above 0 and at most 5
//         "rate": 40.0                // particles per second, above 0 and at most 500
//       }
//     }
//   ],
//   "barrels": {"blast_radius": 4.0, "blast_push": 15}   // required; ranges as the rocket's
// }
//
// A broken file is refused with "file: /json/pointer: what is wrong".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "weapons/type_of_gun.h"

namespace zw {

struct RocketTuning {
    float speed = 25.0f;
    float blast_radius = 4.0f;
    int blast_push = 20;
};

struct FlameTuning {
    float speed = 9.0f;
    float lifetime = 0.6f;
    float rate = 40.0f;
};

struct BarrelTuning {
    float blast_radius = 4.0f;
    int blast_push = 15;
};

struct WeaponTuning {
    std::string name;
    TypeOfGun type = TypeOfGun::Pistol;
    float Damage = 20.0f;
    int force = 10;
    float time_betwen_shoots = 0.3f;
    float max_razbros = 3.0f;
    float multiple_temp = 1.0f;
    float laser_dist = 1.0f;
    int count_blood_pool = 4;
    std::string shot_sound;
    RocketTuning rocket;  // the rocket launcher only
    FlameTuning flame;    // the flamethrower only
};

struct WeaponContent {
    std::vector<WeaponTuning> weapons;
    BarrelTuning barrels;

    const WeaponTuning* find(const std::string& name) const;
};

struct WeaponContentLoad {
    std::optional<WeaponContent> content;
    std::string problem;  // "file: /pointer: what is wrong" when content is empty
};

// `file` only names the text in messages.
WeaponContentLoad read_weapon_content(const std::string& text, const std::string& file);
WeaponContentLoad load_weapon_content(const std::filesystem::path& file);

}  // namespace zw
