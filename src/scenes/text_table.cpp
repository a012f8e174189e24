/*
 * Reads the table of words, checks it against the widgets that show words, and puts the entries on
 * the matching objects. load_text_table reads the file and passes its text to read_text_table,
 * which parses it, reads pictures and then widgets, and last compares the entries with the list of
 * widgets in both directions. The first problem ends the reading, and the result then holds that
 * problem and no table. put_words_on_widgets is for a scene that is already built, since it finds
 * entries by the objects' paths.
 */
#include "scenes/text_table.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"
#include "engine/scene/world.h"
#include "engine/ui/widget_roster.h"
#include "engine/ui/widget_words.h"
#include "scenes/widget_layouts.h"

namespace zw {
namespace {

using Json = nlohmann::json;

constexpr std::size_t longest_words = 200;

TextTableLoad failed(std::string problem) { return {std::nullopt, std::move(problem)}; }

// Each '{' must be closed by a '}' with nothing, "current" or "maximum" between them. The count at
// the end catches a '}' that nothing opened: "Wave {}" passes, "{max}" fails on its name, and "5}"
// fails with 0 against 1.
bool only_known_braces(std::string_view value) {
    for (std::size_t open = value.find('{'); open != std::string_view::npos; open = value.find('{', open + 1)) {
        const std::size_t close = value.find('}', open);
        if (close == std::string_view::npos) return false;
        const std::string_view inside = value.substr(open + 1, close - open - 1);
        if (inside != "" && inside != "current" && inside != "maximum") return false;
    }
    return std::count(value.begin(), value.end(), '{') == std::count(value.begin(), value.end(), '}');
}

bool read_words(JsonFields& fields, const Json& entry, const std::string& at, std::string_view key,
                std::string& out) {
    if (!fields.read(entry, at, key, out, Need::Optional)) return false;
    // fail() records the message and returns false, so one expression gives both the verdict and
    // the error.
    return out.size() <= longest_words || fields.fail(pointer_to(at, key), "is longer than 200 characters");
}

bool read_entry(JsonFields& fields, const Json& entry, const std::string& at, TextEntry& out) {
    if (!fields.check_object(entry, at, {"label", "value", "hint", "icon"}) ||
        !read_words(fields, entry, at, "label", out.label) || !read_words(fields, entry, at, "value", out.value) ||
        !read_words(fields, entry, at, "hint", out.hint)) {
        return false;
    }
    std::string icon;
    if (!fields.read(entry, at, "icon", icon, Need::Optional)) return false;
    // A missing or empty icon is no error and leaves Icon::None, which the last check of this
    // function counts as having no icon.
    if (!icon.empty()) {
        const std::optional<Icon> named = icon_named(icon);
        if (!named) return fields.fail(pointer_to(at, "icon"), "is none of " + std::string(icon_names()));
        out.icon = *named;
    }
    if (!only_known_braces(out.value)) {
        return fields.fail(pointer_to(at, "value"), "may hold only {}, {current} and {maximum}");
    }
    // A hint does not count: an entry with nothing but a hint is refused.
    if (out.label.empty() && out.value.empty() && out.icon == Icon::None) {
        return fields.fail(at, "needs a label, a value or an icon");
    }
    return true;
}

// The first pass looks for widgets without words, the second for entries without a widget, which
// is how a misspelt path is found.
bool covers_every_widget(JsonFields& fields, const TextTable& table, const std::vector<std::string>& worded) {
    for (const std::string& path : worded) {
        // find() falls back to the row, so one entry for "Perk button #" covers every numbered
        // button of that row.
        if (table.find(path) == nullptr) {
            return fields.fail("/widgets", "no entry for \"" + path + "\", a widget that shows words");
        }
    }
    // A structured binding cannot be captured by clang 14, which builds the fuzz targets.
    for (const auto& widget : table.widgets) {
        const std::string& path = widget.first;
        // An entry is accepted if it is a widget's own path or the row path of at least one
        // widget.
        const bool named = std::any_of(worded.begin(), worded.end(), [&path](const std::string& one) {
            return one == path || row_path(one) == path;
        });
        if (!named) return fields.fail(pointer_to("/widgets", path), "names no widget that shows words");
    }
    return true;
}

bool read_pictures(JsonFields& fields, const Json& root, PictureTable& pictures) {
    const Json* all = fields.member(root, "", "pictures", Need::Optional);
    if (all == nullptr) return true;
    if (!all->is_object()) return fields.fail("/pictures", "expected an object, found " + describe(*all));
    for (const auto& [name, entry] : all->items()) {
        const std::string at = pointer_to("/pictures", name);
        // Pictures go through the same reader as widgets, so they too need a label or an icon;
        // value and hint are then refused.
        TextEntry words;
        if (!read_entry(fields, entry, at, words)) return false;
        if (!words.value.empty() || !words.hint.empty()) return fields.fail(at, "a picture has a label and an icon only");
        pictures[name] = PictureWords{words.label, words.icon};
    }
    return true;
}

bool read_table(JsonFields& fields, const Json& root, const std::vector<std::string>& worded, TextTable& table) {
    if (!fields.check_object(root, "", {"widgets", "pictures"}) || !read_pictures(fields, root, table.pictures)) {
        return false;
    }
    const Json* widgets = fields.member(root, "", "widgets", Need::Required);
    if (widgets == nullptr) return false;
    if (!widgets->is_object()) return fields.fail("/widgets", "expected an object, found " + describe(*widgets));
    for (const auto& [path, entry] : widgets->items()) {
        // operator[] creates the entry and read_entry fills it in place. A failure leaves it half
        // filled, which does no harm because read_text_table then drops the whole table.
        if (!read_entry(fields, entry, pointer_to("/widgets", path), table.widgets[path])) return false;
    }
    return covers_every_widget(fields, table, worded);
}

// The object names from the root down to `object`, joined by '/'.
std::string path_of(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->game_object().name() + "/" + path;
    }
    return path;
}

}  // namespace

// An entry of its own wins over the row's, so "Perk button 2" can be worded differently from the
// rest of "Perk button #". The pointer leads into the map and lasts only as long as the entry
// does.
const TextEntry* TextTable::find(std::string_view path) const {
    if (const auto own = widgets.find(path); own != widgets.end()) return &own->second;
    const auto row = widgets.find(row_path(path));
    return row != widgets.end() ? &row->second : nullptr;
}

// Works on each name of the path by itself: in "Perks/Perk button 2/Caption" only the middle name
// ends in a space and digits, which gives "Perks/Perk button #/Caption".
std::string row_path(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    // The test is <= so that a path ending in '/' still gets its last, empty name and keeps the
    // slash. When no '/' is left, find gives npos, and min turns that into the end of the path.
    while (start <= path.size()) {
        const std::size_t cut = std::min(path.find('/', start), path.size());
        std::string name(path.substr(start, cut - start));
        const std::size_t space = name.rfind(' ');
        // The size test turns away a name that ends in a space, as all_of is true for an empty
        // range and would take it for a number.
        if (space != std::string::npos && space + 1 < name.size() &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(space) + 1, name.end(),
                        [](unsigned char c) { return std::isdigit(c) != 0; })) {
            name = name.substr(0, space) + " #";
        }
        out += (start == 0 ? "" : "/") + name;
        start = cut + 1;
    }
    return out;
}

TextTableLoad read_text_table(const std::string& text, const std::string& file,
                              const std::vector<std::string>& worded) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return failed(fields.error());
    TextTable table;
    if (!read_table(fields, *root, worded, table)) return failed(fields.error());
    return {std::move(table), {}};
}

TextTableLoad load_text_table(const std::filesystem::path& file, const std::vector<std::string>& worded) {
    const ContentFileRead read = read_content_file(file);
    if (!read.text) return failed(file.string() + ": /: " + read.problem);
    return read_text_table(*read.text, file.string(), worded);
}

// Panels start switched off, so every object is looked at, not the active ones only.
void put_words_on_widgets(World& world, const TextTable& table) {
    // The roster is given the address of the table's own pictures, so the table's lifetime matters
    // to whatever keeps that address.
    WidgetRoster::of(world).use_pictures(&table.pictures);
    for (GameObject* object : world.objects()) {
        const TextEntry* entry = table.find(path_of(*object));
        if (entry == nullptr) continue;
        WidgetWords* words = object->get_component<WidgetWords>();
        // An existing WidgetWords is reused, so a second call overwrites the words and does not
        // add another component.
        if (words == nullptr) words = &object->add_component<WidgetWords>();
        words->label = entry->label;
        words->value = entry->value;
        words->hint = entry->hint;
        words->icon = entry->icon;
    }
}

}  // namespace zw
