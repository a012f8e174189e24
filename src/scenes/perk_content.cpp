/*
 * Turns the perk catalogue's JSON into a PerkContent, or into a message telling what is wrong and
 * where. load_perk_content reads the file and passes its text to read_perk_content, which parses
 * it, reads the entries one by one and then checks the list as a whole. One JsonFields collects
 * the message of whichever field check fails. The first problem ends the load, so a caller gets
 * the full list or none of it.
 */
#include "scenes/perk_content.h"

#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"

namespace zw {
namespace {

using Json = nlohmann::json;

constexpr int first_perk = 0;
// Both ends are valid numbers. The message in read_perk spells out "0 to 5" by hand, so it has to
// change along with them.
constexpr int last_perk = 5;

PerkContentLoad failed(std::string problem) { return {std::nullopt, std::move(problem)}; }

bool read_perk(JsonFields& fields, const Json& item, const std::string& at, PerkContent& content) {
    Improvments::ImproveData perk;
    if (!fields.check_object(item, at, {"number", "caption", "icon"}) ||
        !fields.read(item, at, "number", perk.number_of_improvemt, Need::Required) ||
        !fields.read(item, at, "caption", perk.text_of_improvment, Need::Required) ||
        !fields.read(item, at, "icon", perk.sprite_of_improvment, Need::Optional)) {
        return false;
    }
    if (perk.number_of_improvemt < first_perk || perk.number_of_improvemt > last_perk) {
        return fields.fail(pointer_to(at, "number"), "unknown perk number " + std::to_string(perk.number_of_improvemt) +
                                                         " (known: 0 to 5)");
    }
    if (perk.text_of_improvment.empty()) return fields.fail(pointer_to(at, "caption"), "must not be empty");
    // Added only once every check has passed.
    content.perks.push_back(std::move(perk));
    return true;
}

// The set drops repeats: perks numbered 0, 0, 1 and 4 count as three.
std::size_t different_numbers(const PerkContent& content) {
    std::set<int> numbers;
    for (const Improvments::ImproveData& perk : content.perks) numbers.insert(perk.number_of_improvemt);
    return numbers.size();
}

}  // namespace

PerkContentLoad read_perk_content(const std::string& text, const std::string& file) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return failed(fields.error());
    const Json* list = nullptr;
    if (!fields.check_object(*root, "", {"perks"}) || !fields.read_array(*root, "", "perks", list, Need::Required)) {
        return failed(fields.error());
    }
    PerkContent content;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!read_perk(fields, (*list)[i], pointer_to("/perks", i), content)) return failed(fields.error());
    }
    // Repeated numbers are allowed as long as enough different ones remain: 0, 0, 1, 1 has four
    // entries but only two numbers and is refused.
    if (different_numbers(content) < static_cast<std::size_t>(Improvments::button_count)) {
        return failed(file + ": /perks: needs at least 3 different perk numbers, one for each button (has " +
                      std::to_string(different_numbers(content)) + ")");
    }
    return {std::move(content), {}};
}

PerkContentLoad load_perk_content(const std::filesystem::path& file) {
    const ContentFileRead read = read_content_file(file);
    if (!read.text) return failed(file.string() + ": /: " + read.problem);
    return read_perk_content(*read.text, file.string());
}

}  // namespace zw
