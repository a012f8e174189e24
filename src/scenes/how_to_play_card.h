#pragma once
// The how-to-play card of both scenes: a panel over everything with a title
// and a line each for moving, aiming, firing and pausing, its words from the
// text table. It starts switched off; the window shows it over a store's
// first round and when the settings' Controls button asks for it.
namespace zw {

class World;

inline constexpr const char* how_to_play_card_name = "How to play";

void build_how_to_play_card(World& world);

}  // namespace zw
