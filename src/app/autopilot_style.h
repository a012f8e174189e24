#pragma once
// Which player the autopilot plays: the careful one the lab measures, or a
// first-timer (see autopilot.h).
namespace zw::app {

enum class AutopilotStyle { Careful, Novice };

}  // namespace zw::app
