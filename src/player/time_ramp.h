#pragma once
// The two ramps that bring the game to a stop and back: the player's pause,
// death and resurrection, and the perk chooser all use them. Each step moves
// the time scale by 0.04 and then waits 0.01 s of game time, so the steps
// grow longer in real time as the scale falls; the whole way down takes
// about a second of real time.
#include "engine/time/clock.h"

namespace zw::time_ramp {

inline constexpr double step_seconds = 0.01;
// The ramps stop a step short of the end and then set the end exactly.
inline constexpr float down_until = 0.07f;
inline constexpr float up_until = 0.93f;

// One step down: when the scale is still above 0.07, lowers it by 0.04 and
// says that a wait is due; otherwise changes nothing and says the ramp is over.
bool step_down(Clock& clock);
// The same upwards, while the scale is below 0.93.
bool step_up(Clock& clock);

}  // namespace zw::time_ramp
