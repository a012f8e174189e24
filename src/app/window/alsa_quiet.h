#pragma once
// SDL reaches the sound card through ALSA, whose library prints its own
// lines ("ALSA lib confmisc.c:... cannot find card '0'") on the terminal
// when there is none. The sound backend already says in one line that it
// plays silently, so ALSA's own lines are turned off before SDL opens it.
namespace zw::app {

// Hands ALSA's library, if the system has one, an error handler that prints
// nothing. Safe to call more than once and where there is no ALSA at all.
void quiet_alsa_errors();

}  // namespace zw::app
