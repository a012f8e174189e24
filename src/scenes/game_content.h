#pragma once
// The authored data of the game scene, read from content/: the wave table,
// the zombie kinds' tuning and the arena. Loading checks everything before
// the scene is built, so a broken file stops the game with
// "file: /json/pointer: what is wrong" instead of a scene that cannot work.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenes/scene_sky.h"
#include "engine/math/vector3.h"
#include "engine/ui/color.h"
#include "engine/visibility/renderer.h"
#include "scenes/scene_sky.h"
#include "zombies/item_script.h"
#include "zombies/scriptable_object_sounds_zombie.h"
#include "zombies/zombie_type.h"

namespace zw {

struct AuthoredWaveEntry {
    ZombieType kind = ZombieType::Walking;
    int count = 0;
};

struct AuthoredWave {
    std::string name;
    int count_zombies_in_wave = 0;
    int count_spawns_in_wave = 0;
    std::vector<AuthoredWaveEntry> entries;
};

struct ZombieLook {
    std::string name;
    Color color;
    RenderShape shape = RenderShape::Capsule;
};

// A body part that shots and blasts strike: a box in the zombie's own space.
struct HitBoxLayout {
    std::string name;
    Vector3 center;
    Vector3 size;
    float multiple_heat_damage = 1.0f;  // what a hit on this part counts
};

struct DropChance {
    ItemScript::TypeItem type = ItemScript::TypeItem::HP_pack;
    bool has_dropped = true;
};

struct ZombieKindTuning {
    ZombieType kind = ZombieType::Walking;
    float HP_standart = 100.0f;
    float speed = 1.5f;
    float bullet_damage = 10.0f;  // a shooting kind's bullet, before armour
    std::vector<ZombieLook> looks;       // one template per look
    std::vector<std::string> animators;      // controller files in content/animators/
    // A standing body: the head counts double, the legs half.
    std::vector<HitBoxLayout> hit_boxes = {
        {"Head", {0.0f, 1.62f, 0.0f}, {0.26f, 0.28f, 0.26f}, 2.0f},
        {"Body", {0.0f, 1.15f, 0.0f}, {0.46f, 0.66f, 0.30f}, 1.0f},
        {"Legs", {0.0f, 0.41f, 0.0f}, {0.40f, 0.82f, 0.26f}, 0.5f},
    };
    // The drop table; every kind of pickup may drop unless the file says otherwise.
    std::vector<DropChance> tdi = {{ItemScript::TypeItem::HP_pack, true},
                                 {ItemScript::TypeItem::Money, true},
                                 {ItemScript::TypeItem::Patrons, true}};
    // The sound set of the file, one for every kind; null: silent zombies.
    std::shared_ptr<const ScriptableObjectSoundsZombie> sounds;
};

struct ArenaBlock {
    std::string name;
    Vector3 center;
    Vector3 size;
    float yaw = 0.0f;  // degrees about the up axis
    std::string material;  // what the window paints it as; empty: its group's material
};

struct SpawnPointLayout {
    std::string name;
    Vector3 position;
};

// The material each group of the arena is painted with, by the materials'
// names (the window's materials.json); empty: painted in its plain colour.
struct ArenaMaterials {
    std::string ground;
    std::string walls;
    std::string props;
    std::string details;
    std::string barrels;
    std::string spawn_points;  // the opening in the ground each spawn point is
};

struct ArenaLayout {
    Vector3 ground_size{60.0f, 1.0f, 60.0f};
    std::vector<ArenaBlock> walls;
    std::vector<ArenaBlock> props;
    std::vector<ArenaBlock> details;  // decoration only: no collider, not on the navmesh
    std::vector<Vector3> barrels;
    std::vector<SpawnPointLayout> spawn_points;
    Vector3 player_position;
    float player_yaw = 0.0f;
    std::vector<std::string> off_low;     // names of objects removed at Low graphics
    std::vector<std::string> off_medium;  // removed at Low and Medium
    std::optional<SceneSky> sky;          // none: the window's plain daylight
    ArenaMaterials materials;
};

// A material the arena names, and where in arena.json it names it.
struct NamedMaterial {
    std::string pointer;
    std::string name;
};

// Every material name the arena uses, for the window to check against its materials.
std::vector<NamedMaterial> named_materials(const ArenaLayout& arena);

struct GameContent {
    std::vector<AuthoredWave> waves;
    std::vector<ZombieKindTuning> kinds;
    ArenaLayout arena;

    const ZombieKindTuning* kind(ZombieType type) const;
};

struct GameContentLoad {
    std::optional<GameContent> content;
    std::string problem;  // "file: /pointer: what is wrong" when content is empty
};

// The folder the build was made from, or ZW_CONTENT env when it is set.
std::filesystem::path default_content_folder();

GameContentLoad load_game_content(const std::filesystem::path& folder);

// The single files, for tests and tools; `file` names the source in messages.
GameContentLoad read_wave_table(const std::string& text, const std::string& file, GameContent base);
GameContentLoad read_zombie_kinds(const std::string& text, const std::string& file, GameContent base);
GameContentLoad read_arena(const std::string& text, const std::string& file, GameContent base);

}  // namespace zw
