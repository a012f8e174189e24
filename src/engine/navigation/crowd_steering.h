#pragma once
// How the engine drives DetourCrowd between updates, beyond the agents'
// parameters. The benchmark's bare replays drive their crowds through these
// too, so that they do the same library work as the game.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>

namespace zw {

// The update flags agent `index` steers with on crowd update number
// `update`: `flags` as they are, except that the visibility shortcut is
// looked for only on the agent's turn, one update in `visibility_every`.
unsigned char update_flags_on(unsigned char flags, int visibility_every, int index, std::uint64_t update);

// Gives agent `index` these update flags unless it has them already.
void set_update_flags(dtCrowd& crowd, int index, unsigned char flags);

// Sends agent `index` after `point` on `polygon`. An agent already on its way
// there is left alone: DetourCrowd would plan the path and gather the walls
// round the agent afresh for nothing. An agent whose path reaches its old
// target has the end of that path slid along the floor to the new one, as
// long as the new one lies within `reach` of where the path was planned to
// and the old end reaches it over the floor close by (round the end of a
// prop, not round a long wall); the rest of the path and the walls gathered
// round the agent stay. Otherwise the path is planned anew.
// `planned` (three floats, one set per agent, kept by whoever drives the
// crowd) is where the path was last planned to, and is updated whenever it
// is planned anew, so that a target that keeps moving a little gets a new
// plan once it has gone `reach` from the last one.
void request_move_target(dtCrowd& crowd, dtNavMeshQuery& query, int index, dtPolyRef polygon, const float* point,
                         float reach, float* planned);

// Where `agent` has glided to `seconds` after the crowd's last update: on at
// the velocity that update gave it.
void glided_position(const dtCrowdAgent& agent, float seconds, float* out);
// The same from a copy of the agent's position and velocity (three floats each).
void glided_position(const float* position, const float* velocity, float seconds, float* out);

}  // namespace zw
