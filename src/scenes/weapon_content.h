#pragma once
// The tuning of the player's weapons, read from content/weapons.json:
//
// {
//   "weapons": [                      // each weapon at most once
//     {
//       "name"*: "Pistol",            // "Pistol" or "Automat"
//       "Damage": 20.0,               // per hit, at least 0
//       "force": 10,                  // push handed on with a hit, at least 0
//       "time_betwen_shoots": 0.3,    // seconds between shot requests, above 0
//       "max_razbros": 3.0,           // largest spread, degrees in [0, 45]
//       "multiple_temp": 1.0,         // heat units per second of firing, at least 0
//       "laser_dist": 1.0,            // beam length per metre of ray, above 0
//       "count_blood_pool": 4,        // impact effects per pool, less one; 0 to 64
//       "shot_sound": "pistol_shot"   // clip name; empty for a silent weapon
//     }
//   ]
// }
//
// Fields marked * are required, the rest show their defaults. A broken file
// is refused with "file: /json/pointer: what is wrong".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "weapons/type_of_gun.h"

namespace zw {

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
};

struct WeaponContent {
    std::vector<WeaponTuning> weapons;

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
