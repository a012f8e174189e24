#pragma once
// Makes the game's animation-event methods and state hooks known by name, so
// that controller files can name them. Call before loading any controller;
// calling again is harmless.
namespace zw {

void register_game_animation_methods();

}  // namespace zw
