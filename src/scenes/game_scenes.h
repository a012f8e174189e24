#pragma once
// The two scenes of the game, by number: the menu (0), where the game
// manager is made and survives, and the arena (1).
#include <memory>

namespace zw {

class World;
struct GameAssets;

inline constexpr int menu_scene_number = 0;
inline constexpr int game_scene_number = 1;
// The arena's simulated bodies are ragdolls and shots, never a stack: half
// the solver's default passes still hold a ragdoll's joints, and a falling
// ragdoll costs an eighth less.
inline constexpr int game_solver_iterations = 5;

void register_game_scenes(World& world, std::shared_ptr<const GameAssets> assets);

void build_menu_scene(World& world, const GameAssets& assets);
void build_game_scene(World& world, const GameAssets& assets);

}  // namespace zw
