#pragma once
// How the engine drives DetourCrowd between updates, beyond the agents'
// parameters. The benchmark's bare replays drive their crowds through these
// too, so that they do the same library work as the game.
#include <DetourCrowd.h>

#include <cstdint>

namespace zw {

// The update flags agent `index` steers with on crowd update number
// `update`: `flags` as they are, except that the visibility shortcut is
// looked for only on the agent's turn, one update in `visibility_every`.
unsigned char update_flags_on(unsigned char flags, int visibility_every, int index, std::uint64_t update);

// Gives agent `index` these update flags unless it has them already.
void set_update_flags(dtCrowd& crowd, int index, unsigned char flags);

// Sends agent `index` after `point` on `polygon`, unless it is already on
// its way there: DetourCrowd would plan the path and gather the walls round
// the agent afresh for nothing.
void request_move_target(dtCrowd& crowd, int index, dtPolyRef polygon, const float* point);

}  // namespace zw
