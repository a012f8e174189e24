/*
 * Turns the notes of a replayed tape into finished round reports and into the runner's own actions
 * on the world. A begin note opens a report and remembers the clock; an end note fills it and adds
 * it to the list. The round's number has to be noted before its beginning, which copies it. Taking
 * the rounds closes one still open and moves the list out, so it belongs after the last note.
 */
#include "app/round_cutter.h"

#include "app/round_tally.h"
#include "app/session_notes.h"
#include "manager/saved_keys.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/store_system.h"
#include "scenes/how_to_play_card.h"
#include "manager/game_manager.h"
#include "engine/scene/world.h"
#include "engine/trace/json_lines_trace.h"
#include "player/player_move.h"

namespace zw::app {

void RoundCutter::note(const TapeNote& note) {
    switch (static_cast<SessionNote>(note.code)) {
        case SessionNote::Round:
            round_ = note.value;
            if (trace_ != nullptr) trace_->set_extra("round", round_);
            break;
        case SessionNote::RoundBegins: begin(); break;
        case SessionNote::RoundEnds: end(note.value != 0); break;
        case SessionNote::LeaveRound:
            if (PlayerMove* player = world_.find_object_of_type<PlayerMove>()) player->MainMenu();
            break;
        case SessionNote::HowToPlayShown: show_card(true); break;
        case SessionNote::HowToPlayClosed:
            show_card(false);
            if (StoreSystem* store = world_.system<StoreSystem>();
                store != nullptr && store->store().get_int(saved_keys::how_to_play_seen) == 0) {
                store->store().set_int(saved_keys::how_to_play_seen, 1);
            }
            break;
    }
}

// As the window's card does it: the card is a root object, switched off while hidden.
void RoundCutter::show_card(bool shown) {
    for (GameObject* object : world_.objects()) {
        if (object->transform().parent() == nullptr && object->name() == how_to_play_card_name) object->set_active(shown);
    }
}

void RoundCutter::begin() {
    // A round still open is closed as cut short, so that the assignment below does not drop its
    // report.
    if (open_) end(true);
    open_ = RoundReport{};
    open_->player = replayed_player;
    open_->round = round_;
    open_->seed = seed_;
    if (tally_ != nullptr) tally_->begin_round();
    start_time_ = world_.clock().time();
    start_frame_ = world_.clock().frame_count();
}

void RoundCutter::end(bool cut_short) {
    // Without an open round nothing is added, so take_rounds can call this unconditionally.
    if (!open_) return;
    RoundReport& report = *open_;
    if (const GameManager* manager = world_.find_object_of_type<GameManager>()) {
        report.weapon = manager->char_data_for_game.weapon;
        report.skin = manager->char_data_for_game.skin;
    }
    report.cut_short = cut_short;
    // Both figures are differences from begin: a clock at 12.5 then and 72.5 now gives 60 seconds.
    report.game_seconds = world_.clock().time() - start_time_;
    report.frames = world_.clock().frame_count() - start_frame_;
    if (tally_ != nullptr) tally_->fill(report);
    // report refers into open_, so it is moved out before the reset destroys it.
    rounds_.push_back(std::move(report));
    open_.reset();
}

std::vector<RoundReport> RoundCutter::take_rounds() {
    end(true);
    return std::move(rounds_);
}

}  // namespace zw::app
