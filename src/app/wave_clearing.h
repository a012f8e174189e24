#pragma once
// Brings a round to a later wave quickly: every zombie is struck down as it
// appears, headless, and the player is kept whole meanwhile (a blast or a
// bullet already on its way when its zombie fell must not end the round).
// The render bench and the screenshot stages start from there.
namespace zw::app {

class GameSession;

// False when the round ended, or an hour of game time passed, first.
bool clear_waves_until(GameSession& session, int wave);

}  // namespace zw::app
