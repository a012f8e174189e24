#include "app/round_report.h"

#include <nlohmann/json.hpp>

namespace zw::app {

void print_reports(std::ostream& out, const std::vector<RoundReport>& reports, bool json) {
    if (json) {
        nlohmann::json rounds = nlohmann::json::array();
        for (const RoundReport& r : reports) {
            rounds.push_back({{"seed", r.seed}, {"game_seconds", r.game_seconds}, {"frames", r.frames},
                              {"wave_reached", r.wave_reached}, {"zombies_alive", r.zombies_alive},
                              {"zombies_made", r.zombies_made}, {"money_for_round", r.money_for_round},
                              {"live_objects", r.live_objects}, {"player_level", r.player_level},
                              {"perks_taken", r.perks_taken}, {"resurrections", r.resurrections},
                              {"round_ended", r.round_ended}, {"money_banked", r.money_banked}});
        }
        out << nlohmann::json{{"rounds", rounds}}.dump() << "\n";
        return;
    }
    for (const RoundReport& r : reports) {
        out << "round seed " << r.seed << ": " << r.game_seconds << " game seconds (" << r.frames
            << " frames), wave " << r.wave_reached << " on screen, " << r.zombies_alive << " zombies alive, "
            << r.zombies_made << " made in all, level " << r.player_level << ", " << r.perks_taken << " perks, "
            << r.resurrections << " resurrections, round money " << r.money_for_round << ", "
            << (r.round_ended ? "round over and back in the menu" : "still playing") << ", banked "
            << r.money_banked << ", " << r.live_objects << " live objects\n";
    }
}

}  // namespace zw::app
