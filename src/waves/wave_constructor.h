#pragma once
// The authored wave table: each wave lists, per zombie kind, how many zombies
// it holds in all, and spawns them in `count_spawns_in_wave` batches.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "zombies/zombie_type.h"

namespace zw {

class AnimatorController;

struct ZombiesTypes {
    ZombieType zombie_type = ZombieType::Walking;
    std::vector<Ref<GameObject>> zombie_prefabs;  // templates, one drawn per new clone
};

struct TypesData {
    ZombiesTypes Type_Zombie;
    int count = 0;  // zombies of this kind over the whole wave
};

struct WaveConstructor {
    std::string name;  // for the author only
    int count_zombies_in_wave = 0;  // what the progress bar counts to
    int count_spawns_in_wave = 0;   // batches, 5 seconds apart
    std::vector<TypesData> types_zombies_in_wave;
};

struct AnimatorConstructor {
    std::vector<std::shared_ptr<const AnimatorController>> animator_controllers;
};

}  // namespace zw
