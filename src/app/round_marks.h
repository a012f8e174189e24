#pragma once
// The window's rounds, marked as the headless runner marks its own: a round
// begins as the arena's load is on its way (the trace's "round" counts the
// arenas entered) and ends when the menu is back. A recording keeps the
// marks, so that its replay labels the trace and cuts the report alike.
#include "app/game_session.h"

namespace zw {
class JsonLinesTrace;
}

namespace zw::app {

class RoundMarks {
public:
    RoundMarks(GameSession& session, JsonLinesTrace* trace) : session_(session), trace_(trace) {}

    void before_frame();
    void after_frame();

private:
    void begin();

    GameSession& session_;
    JsonLinesTrace* trace_;
    int round_ = 0;
    bool in_round_ = false;
};

}  // namespace zw::app
