/*
 * Turns the program's arguments into an Options value, or into a text and an exit code when there
 * is nothing to run. The argument list is first given a command if it lacks one, then CLI11 parses
 * it against subcommands that all write into a single Options, and last come the limits that join
 * two values. The add_ functions declare the arguments, some of them shared between commands. Once
 * all are declared, whole numbers and fractions get a stricter reading laid over the library's
 * own.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "app/screenshot_stage.h"
#include "zombies/zombie_type.h"

namespace zw::app {
namespace {

// Both directions use this table: --ads looks a name up, and advert_policy_name searches for the
// value. The list of names checked in add_adverts has to hold the same keys, since at() throws on
// a name missing here.
const std::map<std::string, AdvertPolicy>& advert_policies() {
    static const std::map<std::string, AdvertPolicy> policies = {{"finish", AdvertPolicy::AlwaysFinish},
                                                                  {"skip", AdvertPolicy::AlwaysSkip},
                                                                  {"fail", AdvertPolicy::AlwaysFail},
                                                                  {"none", AdvertPolicy::NotReady}};
    return policies;
}

// CLI11 reads "inf" and "nan" as numbers; neither bounds a round.
CLI::Validator finite_seconds() {
    // A validator answers with the problem, or with an empty text to accept. This one stands
    // beside the range checks because NaN is neither below nor above a limit, so comparing alone
    // would let it through.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || !std::isfinite(value)) return "'" + text + "' is not a finite number of seconds";
            return {};
        },
        "SECONDS");
}

std::vector<std::string> zombie_kind_names() {
    std::vector<std::string> names;
    for (int kind = 0; kind < zombie_type_count; ++kind) names.emplace_back(zombie_type_name(static_cast<ZombieType>(kind)));
    return names;
}

CLI::Validator not_empty() {
    return CLI::Validator([](std::string& text) { return text.empty() ? std::string("the path is empty") : std::string(); },
                          "PATH");
}

void add_seed(CLI::App& command, Options& options) {
    command.add_option("--seed", options.seed, "seed of the game (default 1); the same seed and flags replay exactly");
}

void add_store_and_content(CLI::App& command, Options& options, const char* store_help) {
    command.add_option("--data-dir", options.data_dir, store_help)->check(not_empty());
    command.add_option("--content", options.content_dir, "another content folder, checked as the shipped one is")
        ->check(CLI::ExistingDirectory);
}

void add_adverts(CLI::App& command, Options& options) {
    command
        .add_option_function<std::string>(
            "--ads", [&options](const std::string& name) { options.adverts = advert_policies().at(name); },
            "the simulated adverts: finish (default), skip, fail or none (never ready)")
        ->check(CLI::IsMember({"finish", "skip", "fail", "none"}));
}

// The menu's graphics levels, as its drop-down numbers them.
void add_graphics(CLI::App& command, Options& options) {
    // Static because the callback runs during the parse, after this function has returned, and
    // reads the map without capturing it. The keys have to match the names checked below.
    static const std::map<std::string, int> levels = {{"low", 0}, {"medium", 1}, {"high", 2}};
    command
        .add_option_function<std::string>(
            "--graphics", [&options](const std::string& name) { options.graphics = levels.at(name); },
            "the graphics level chosen in the menu: low, medium (the menu's own default) or high")
        ->check(CLI::IsMember({"low", "medium", "high"}));
}

void add_weapon(CLI::App& command, Options& options) {
    command
        .add_option("--weapon", options.weapon,
                    "weapon owned and equipped before the first round: 0 pistol, 1 rifle, 2 shotgun, 3 uzis, "
                    "4 flamethrower, 5 minigun, 6 rocket launcher")
        ->check(CLI::Range(first_weapon, last_weapon));
}

void add_recording(CLI::App& command, Options& options, const char* replay_help) {
    command.add_option("--record", options.record_file, "record the session into FILE, for sim --replay or play --replay")
        ->check(not_empty());
    command.add_option("--replay", options.replay_file, replay_help)->check(CLI::ExistingFile);
}

void add_sim(CLI::App& sim, Options& options) {
    add_seed(sim, options);
    sim.add_option("--rounds", options.rounds, "rounds in a row per player, menu to menu (default 1)")
        ->check(CLI::Range(1, most_rounds));
    sim.add_option("--players", options.players, "independent players, each with a store of its own (default 1)")
        ->check(CLI::Range(1, most_players));
    sim.add_option("--jobs", options.jobs, "players played side by side, one thread each (default 1)")
        ->check(CLI::Range(1, most_jobs));
    add_weapon(sim, options);
    sim.add_option("--skin", options.skin, "skin owned and equipped before the first round, 0 to 6")
        ->check(CLI::Range(first_skin, last_skin));
    add_adverts(sim, options);
    // shard_problem vets the text first, so read_shard only meets a text it had no complaint
    // about. N is compared with the number of players later, in joint_problem, because --players
    // may follow --shard on the line.
    sim.add_option_function<std::string>(
           "--shard", [&options](const std::string& text) { options.shard = read_shard(text); },
           "play shard K of N only: the players p with p mod N = K - 1, with the seeds and flags they have "
           "in the whole run (merge the outputs with lab merge)")
        ->check(CLI::Validator([](std::string& text) { return shard_problem(text); }, "K/N"));
    sim.add_option_function<std::string>(
           "--autopilot",
           [&options](const std::string& name) {
               options.autopilot_style = name == "novice" ? AutopilotStyle::Novice : AutopilotStyle::Careful;
           },
           "who plays: careful (default) or novice, a first-timer who turns to the nearest zombie and fires, "
           "and walks away from one within reach")
        ->check(CLI::IsMember({"careful", "novice"}));
    // Three readings guard the value in turn: fraction_problem, put in front later by
    // numbers_are_decimal, then finiteness, then the range. from_chars accepts inf and nan too, so
    // the second is still needed.
    sim.add_option("--seconds", options.seconds, "game seconds per round at most (default 900)")
        ->check(finite_seconds())
        ->check(CLI::Range(0.1, longest_round_seconds));
    add_store_and_content(sim, options,
                          "the saved store's folder (with several players, one subfolder each); "
                          "without it a fresh store that is thrown away");
    sim.add_flag("--json", options.json, "one JSON object with the rounds and a summary");
    sim.add_option("--trace", options.trace_file, "write every game event to FILE, one JSON object a line")
        ->check(not_empty());
    sim.add_flag("--quiet", options.quiet, "no progress line and no explanations, only the report");
    add_recording(sim, options, "play a recorded session headless instead of the autopilot: its trace and report");
}

void add_play(CLI::App& play, Options& options) {
    add_seed(play, options);
    add_adverts(play, options);
    add_store_and_content(play, options, "the saved store's folder (default: the user's data folder)");
    play.add_option("--width", options.width, "the window's width in pixels (default 1280)")
        ->check(CLI::Range(smallest_window_width, largest_window_width));
    play.add_option("--height", options.height, "the window's height in pixels (default 720)")
        ->check(CLI::Range(smallest_window_height, largest_window_height));
    play.add_flag("--fullscreen", options.fullscreen, "full screen (F11 or Alt+Enter switches while playing)");
    play.add_flag("--autopilot", options.autopilot, "the headless runner's player plays in the window");
    add_graphics(play, options);
    add_weapon(play, options);
    play.add_option("--skin", options.skin, "skin owned and equipped before the first round, 0 to 6")
        ->check(CLI::Range(first_skin, last_skin));
    CLI::Option* lineup = play.add_flag(
        "--lineup", options.lineup,
        "straight into a round: one zombie of every kind stands before the player, bites at 4 s, falls at 8 s");
    play.add_option("--kind", options.lineup_kind, "with --lineup: only this kind stands, seen from near by")
        ->needs(lineup)
        ->check(CLI::IsMember(zombie_kind_names()));
    play.add_option("--screenshot", options.screenshot, "write a PNG of the window to FILE and exit...")
        ->check(not_empty());
    // The comma splits one argument into several values and the checks run on each, so 4,6.5,-1 is
    // refused for its last value.
    play.add_option("--after", options.screenshot_after,
                    "...after this many game seconds (default 3); several (4,6.5,9): a picture at each, FILE's name"
                    " followed by its seconds")
        ->delimiter(',')
        ->check(finite_seconds())
        ->check(CLI::Range(0.0, longest_round_seconds));
    play.add_option("--stage", options.stage, "...of this screen, which the game is brought to first")
        ->check(CLI::IsMember(screenshot_stage_names()));
    play.add_option("--trace", options.trace_file, "write every game event to FILE, one JSON object a line")
        ->check(not_empty());
    add_recording(play, options, "show a recorded session: Space pauses, . steps, 1 2 3 4 play at 1x 2x 4x 8x, Esc leaves");
}

// Several fields here, such as json, graphics and screenshot, are also filled by sim or play. That
// works because a line names exactly one command, so no two of them write the same field.
void add_bench(CLI::App& bench, Options& options) {
    add_seed(bench, options);
    bench.add_option("--agents", options.agent_counts, "horde sizes (default 100,500,1000,2000,4000)")
        ->delimiter(',')
        ->check(CLI::Range(1, most_agents));
    bench.add_option("--zombies", options.zombie_counts,
                     "zombies kept alive in the game scenario (same default); with neither, both default sets run;"
                     " with --render, each count is a round drawn with that many kept alive")
        ->delimiter(',')
        ->check(CLI::Range(1, most_agents));
    bench.add_flag("--sim", options.sim_speed,
                   "the headless game's speed: rifle rounds through ten waves, alone and side by side");
    bench.add_option("--jobs", options.speed_jobs, "with --sim: rounds, and threads side by side (default 8)")
        ->check(CLI::Range(1, most_jobs));
    bench.add_option("--soak", options.soak_seconds,
                     "game scenarios then play on this many game seconds, reading resident memory each minute")
        ->check(finite_seconds())
        ->check(CLI::Range(0.0, longest_round_seconds));
    bench.add_flag("--json", options.json, "machine-readable output");
    add_graphics(bench, options);
    bench.add_option("--screenshot", options.screenshot,
                     "with --render: a PNG of each run's last timed frame, FILE's name followed by its zombie count");
    bench.add_flag("--render", options.render,
                   "the window's frame time instead: a 1280x720 round at wave 10 (or with --zombies N alive) drawn"
                   " with the autopilot playing");
    // needs looks --render up by name at once, so that flag has to be declared before this one.
    bench.add_flag("--no-hud", options.no_hud,
                   "with --render: draw the round without its widgets; the frame time against a run with them is the"
                   " HUD's cost")
        ->needs("--render");
}

void add_lab_merge(CLI::App& merge, Options& options) {
    merge.add_option("files", options.lab_files, "the sim --json outputs of the shards, in any order")
        ->required()
        ->check(CLI::ExistingFile);
}

// The library reads numbers as C does ("010" is eight, "0x10" sixteen,
// "-1" the largest unsigned number) and clamps one too large for 64 bits.
// Ours are decimal and fit, or the line is refused: the text is checked and
// handed on without leading zeros, before any range check sees it.
std::string whole_number_problem(std::string& text, bool may_be_negative) {
    // Where no sign is allowed the minus stays among the digits and fails the digit test, so -1 is
    // refused for an unsigned option instead of wrapping round.
    const bool negative = may_be_negative && text.starts_with('-');
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    const bool all_digits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    const char* kind = may_be_negative ? "a whole number" : "a whole number from 0 up";
    if (!all_digits) return "'" + text + "' is not " + kind + " in decimal digits";
    // Finds the first digit worth keeping: 010 gives position 1 and becomes 10, while 000 has no
    // such digit, so npos is cut to the last position and 0 remains. The digits are known not to
    // be empty here, so size() - 1 cannot wrap.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    const std::string canonical = (negative ? "-" : "") + std::string(digits.substr(first));
    // The value itself is thrown away: the conversion is run only to learn whether the number fits
    // 64 bits. 18446744073709551615 passes as unsigned, one more is too large.
    std::from_chars_result read{};
    if (may_be_negative) {
        std::int64_t value = 0;
        read = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    } else {
        std::uint64_t value = 0;
        read = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    }
    if (read.ec != std::errc()) return "'" + text + "' is too large";
    text = canonical;
    return {};
}

// Also refuses C's hexadecimal fractions ("0x10" for sixteen).
std::string fraction_problem(const std::string& text) {
    // from_chars must use up the whole text: from 0x10 it reads the 0 and stops at the x, so end
    // falls short and the text is refused. 1.5s fails the same way.
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return "'" + text + "' is not a decimal number";
    return {};
}

// Goes by the type name CLI11 derives from the bound variable, so a numeric option added later is
// covered by itself, provided it is declared before this runs. transform puts its validator ahead
// of the checks already on the option, which is why it may be added last. Options of other types
// are left alone.
void numbers_are_decimal(CLI::App& command) {
    for (CLI::Option* option : command.get_options()) {
        // Checks add their descriptions after a colon: "INT:INT in [1 - 1000]".
        const std::string full_type = option->get_type_name();
        const std::string type = full_type.substr(0, full_type.find(':'));
        if (type == "INT" || type == "UINT") {
            const bool may_be_negative = type == "INT";
            option->transform(CLI::Validator(
                [may_be_negative](std::string& text) { return whole_number_problem(text, may_be_negative); }, ""));
        } else if (type == "FLOAT") {
            option->transform(CLI::Validator([](std::string& text) { return fraction_problem(text); }, ""));
        }
    }
}

std::string command_name(Mode mode) {
    switch (mode) {
        case Mode::Play: return "play";
        case Mode::Bench: return "bench";
        case Mode::LabMerge: return "lab merge";
        case Mode::Sim: break;
    }
    return "sim";
}

// Builds the answer for a refused line: no options, a message and exit code 2. A bad value for sim
// reads "zombie-waves sim: " with the reason, then the usage line; with an empty command both
// speak of the program as a whole.
ParseResult refuse(std::string_view command, const std::string& why) {
    std::string prefix = "zombie-waves";
    if (!command.empty()) prefix += " " + std::string(command);
    return {std::nullopt, prefix + ": " + why + "\n" + usage_line(command), 2};
}

// What CLI11 cannot check alone: limits that join two values.
std::string joint_problem(const Options& options, bool after_given) {
    // Each factor has a range of its own, but the product is bounded only here. It is widened
    // before multiplying so that it cannot overflow a narrower type.
    if (static_cast<long long>(options.rounds) * options.players > most_games) {
        return "--players times --rounds is at most " + std::to_string(most_games);
    }
    if (options.record_file && options.replay_file) return "--record and --replay do not go together";
    if (options.record_file && options.players > 1) return "--record keeps one player's session: --players must be 1";
    if (options.shard && options.shard->count > options.players) {
        return "--shard " + options.shard->text() + ": N is at most --players (" + std::to_string(options.players) +
               "), so that no shard is empty";
    }
    if (after_given && !options.screenshot) return "--after needs --screenshot: it says when the picture is taken";
    if (options.stage && !options.screenshot) return "--stage needs --screenshot: it says what the picture shows";
    return {};
}

// Has to list each top-level subcommand that parse_command_line adds: a word missing here is
// refused as unknown before CLI11 sees the line.
bool is_command(const std::string& word) {
    return word == "play" || word == "sim" || word == "bench" || word == "lab";
}

// Nothing at all plays where a window can open and explains itself where
// none can; flags without a command simulate, so `zombie-waves --seed 3`
// is a sim.
std::vector<std::string> with_command(std::vector<std::string> arguments, bool has_display) {
    if (arguments.empty()) return {has_display ? "play" : "--help"};
    // Help and version flags belong to the program itself; with sim put in front, --help would
    // show the help of sim alone.
    if (arguments[0].starts_with("-") && arguments[0] != "-h" && arguments[0] != "--help" &&
        arguments[0] != "--version") {
        arguments.insert(arguments.begin(), "sim");
    }
    if (arguments[0] == "help") arguments[0] = "--help";
    return arguments;
}

}  // namespace

// Walks the table from value back to name, so the result is a word --ads accepts; a policy absent
// from the table reads as finish.
std::string advert_policy_name(AdvertPolicy policy) {
    for (const auto& [name, value] : advert_policies()) {
        if (value == policy) return name;
    }
    return "finish";
}

std::string usage_line(std::string_view command) {
    if (command.empty()) {
        return "usage: zombie-waves [sim|play|bench|lab merge] [options]; zombie-waves COMMAND --help for its options";
    }
    return "usage: zombie-waves " + std::string(command) + " [options]; zombie-waves " + std::string(command) +
           " --help for its options";
}

std::string version_line() { return std::string("zombie-waves ") + ZW_VERSION; }

// Returns options with an empty text and 0 when there is something to run. Help and version give
// no options, their text and 0; a refused line gives no options, the reason and 2. has_display
// matters only when the arguments are empty.
ParseResult parse_command_line(const std::vector<std::string>& arguments, bool has_display) {
    Options options;
    CLI::App app("zombie-waves: a wave-based zombie shooter", "zombie-waves");
    app.require_subcommand(1, 1);
    app.set_version_flag("--version", version_line(), "the program's version");
    CLI::App* sim = app.add_subcommand("sim", "the game headless on a virtual clock, played by the autopilot");
    CLI::App* play = app.add_subcommand("play", "the game in a window");
    CLI::App* bench = app.add_subcommand("bench", "per-frame cost of fixed scenarios");
    add_sim(*sim, options);
    add_play(*play, options);
    add_bench(*bench, options);
    CLI::App* lab = app.add_subcommand("lab", "the balancing lab's outputs");
    lab->require_subcommand(1, 1);
    CLI::App* merge = lab->add_subcommand("merge", "the outputs of sim --shard, merged into the whole run's output");
    add_lab_merge(*merge, options);
    // Runs after the add_ calls, because it walks the options each command has by then. lab is
    // left out, as it declares no values of its own.
    for (CLI::App* command : {sim, play, bench, merge}) numbers_are_decimal(*command);

    std::vector<std::string> line = with_command(arguments, has_display);
    // Checked ahead of the parse so that a mistyped command is named in the message. A first word
    // starting with a dash passes, being a help or version flag by now.
    if (!line[0].starts_with("-") && !is_command(line[0])) return refuse({}, "unknown command '" + line[0] + "'");
    std::reverse(line.begin(), line.end());  // CLI11 takes its arguments last first
    std::string command;
    // Version and help arrive as exceptions derived from ParseError, so their handlers have to
    // stand before the general one.
    try {
        app.parse(line);
    } catch (const CLI::CallForVersion&) {
        return {std::nullopt, version_line(), 0};
    } catch (const CLI::CallForHelp&) {
        // merge stands before lab because a parsed merge means lab was parsed as well, and the
        // innermost command's help is wanted.
        for (CLI::App* sub : {merge, lab, sim, play, bench}) {
            if (sub->parsed()) return {std::nullopt, sub->help(), 0};
        }
        return {std::nullopt, app.help(), 0};
    } catch (const CLI::ParseError& error) {
        // Finds how far the parse got, to choose the usage line; if it stopped before a command,
        // the name stays empty and the general line is shown.
        for (CLI::App* sub : {sim, play, bench, lab}) {
            if (sub->parsed()) command = sub->get_name();
        }
        if (merge->parsed()) command = "lab merge";
        return refuse(command, error.what());
    }
    // require_subcommand has made sure one command was parsed, so what is left after the three
    // tests is sim.
    options.mode = play->parsed() ? Mode::Play : bench->parsed() ? Mode::Bench : lab->parsed() ? Mode::LabMerge : Mode::Sim;
    // Counts the flag itself, so a picture time that is merely the default is not taken for a
    // given one. For other commands the count is 0.
    if (const std::string problem = joint_problem(options, play->count("--after") > 0); !problem.empty()) {
        return refuse(command_name(options.mode), problem);
    }
    return {options, {}, 0};
}

}  // namespace zw::app
