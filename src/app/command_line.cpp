#include "app/command_line.h"

#include <charconv>
#include <sstream>

namespace zw::app {
namespace {

template <class Number>
bool parse_number(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

bool parse_counts(const std::string& text, std::vector<int>& out) {
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        int count = 0;
        if (!parse_number(item, count) || count <= 0) return false;
        out.push_back(count);
    }
    return !out.empty();
}

bool parse_weapon(const std::string& text, std::optional<int>& out) {
    int index = 0;
    if (!parse_number(text, index) || index < first_weapon || index > last_weapon) return false;
    out = index;
    return true;
}

}  // namespace

std::string usage_text() {
    return "usage: zombie-waves [play|sim|bench] [options]\n"
           "  play                 the game in a window\n"
           "  sim                  the game headless on a virtual clock (default)\n"
           "  bench                per-frame cost of fixed scenarios\n"
           "options:\n"
           "  --seed N             seed of the round (default 1)\n"
           "  --seconds S          game seconds per simulated round (default 60)\n"
           "  --rounds N           simulated rounds (default 1)\n"
           "  --jobs J             rounds run side by side (default 1)\n"
           "  --weapon I           sim: equip weapon I (0 pistol, 1 rifle, 2 shotgun, 3 uzis,\n"
           "                       4 flamethrower, 5 minigun, 6 rocket launcher)\n"
           "  --agents N,N,...     bench: horde sizes (default 100,500,1000,2000,4000)\n"
           "  --zombies N,N,...    bench: zombies kept alive in the game scenario (same default);\n"
           "                       with neither, bench runs both default sets\n"
           "  --data-dir DIR       where the saved store lives\n"
           "  --json               machine-readable output\n"
           "  --help               this text\n";
}

ParseResult parse_command_line(const std::vector<std::string>& arguments) {
    Options options;
    std::size_t i = 0;
    if (i < arguments.size() && !arguments[i].starts_with("-")) {
        const std::string& mode = arguments[i++];
        if (mode == "play") options.mode = Mode::Play;
        else if (mode == "sim") options.mode = Mode::Sim;
        else if (mode == "bench") options.mode = Mode::Bench;
        else if (mode == "help") options.mode = Mode::Help;
        else return {std::nullopt, "unknown command '" + mode + "'"};
    }
    for (; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--json") { options.json = true; continue; }
        if (flag == "--help" || flag == "-h") { options.mode = Mode::Help; continue; }
        if (i + 1 >= arguments.size()) return {std::nullopt, "unknown option or missing value: '" + flag + "'"};
        const std::string& value = arguments[++i];
        bool ok = true;
        if (flag == "--seed") ok = parse_number(value, options.seed);
        else if (flag == "--rounds") ok = parse_number(value, options.rounds) && options.rounds > 0;
        else if (flag == "--jobs") ok = parse_number(value, options.jobs) && options.jobs > 0;
        else if (flag == "--seconds") ok = parse_number(value, options.seconds) && options.seconds > 0;
        else if (flag == "--weapon") ok = parse_weapon(value, options.weapon);
        else if (flag == "--agents") ok = parse_counts(value, options.agent_counts);
        else if (flag == "--zombies") ok = parse_counts(value, options.zombie_counts);
        else if (flag == "--data-dir") options.data_dir = value;
        else return {std::nullopt, "unknown option '" + flag + "'"};
        if (!ok && flag == "--weapon") {
            return {std::nullopt, "bad value '" + value + "' for --weapon: a weapon index from " +
                                      std::to_string(first_weapon) + " to " + std::to_string(last_weapon)};
        }
        if (!ok) return {std::nullopt, "bad value '" + value + "' for " + flag};
    }
    return {options, {}};
}

}  // namespace zw::app
