/*
 * Turns the text of the menu file into a MenuContent or a single problem message.
 * read_menu_content parses the text and hands the root to read_content, which walks the sections
 * in a fixed order and stops at the first failure. The helpers return false or null on failure and
 * leave the message in the shared JsonFields, from which it is taken at the end. A half-filled
 * content is dropped, so callers get either complete content or a problem.
 */
#include "scenes/menu_content.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"
#include "engine/web/web_address.h"

namespace zw {
namespace {

using Json = nlohmann::json;

// The price message in read_lot spells this limit out, so the two must change together.
constexpr int highest_price = 1000000;

MenuContentLoad failed(std::string problem) { return {std::nullopt, std::move(problem)}; }

// A required string that must also be non-empty; a missing or mistyped value is already reported
// by read, so only the empty case needs its own message.
bool read_name(JsonFields& fields, const Json& object, const std::string& pointer, std::string_view key,
               std::string& out) {
    if (!fields.read(object, pointer, key, out, Need::Required)) return false;
    return !out.empty() || fields.fail(pointer_to(pointer, key), "must not be empty");
}

// The array `key`, which must hold exactly `count` elements.
const Json* read_list(JsonFields& fields, const Json& object, std::string_view key, std::size_t count) {
    const Json* list = nullptr;
    if (!fields.read_array(object, "", key, list, Need::Required)) return nullptr;
    // The callers index the list up to count with no check of their own, so a wrong length must
    // end here: six skins give "needs exactly 7 entries (has 6)".
    if (list->size() != count) {
        fields.fail(pointer_to("", key), "needs exactly " + std::to_string(count) + " entries (has " +
                                             std::to_string(list->size()) + ")");
        return nullptr;
    }
    return list;
}

// Reads the four fields a skin and a weapon share. The caller checks the object's keys first,
// because a skin also has a color.
bool read_lot(JsonFields& fields, const Json& item, const std::string& at, MenuLot& lot) {
    if (!read_name(fields, item, at, "name", lot.name) || !read_name(fields, item, at, "picture", lot.picture) ||
        !fields.read(item, at, "price", lot.price, Need::Required) ||
        !fields.read(item, at, "bought", lot.bought, Need::Required)) {
        return false;
    }
    // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 are refused.
    if (lot.price < 0 || lot.price > highest_price) return fields.fail(pointer_to(at, "price"), "lies in 0 to 1000000");
    return true;
}

bool read_skin(JsonFields& fields, const Json& item, const std::string& at, MenuSkin& skin) {
    if (!fields.check_object(item, at, {"name", "color", "picture", "price", "bought"}) ||
        !read_lot(fields, item, at, skin.lot) || !read_scene_color(fields, item, at, "color", skin.mesh.color)) {
        return false;
    }
    // The mesh takes the lot's name, so this must follow read_lot.
    skin.mesh.name = skin.lot.name;
    return true;
}

// Each skin is a look of its own: two of the same colour could not be told apart.
bool skins_distinct(JsonFields& fields, const MenuContent& content) {
    // Compares each skin with those before it, so a pair is reported at the later one: if skins 2
    // and 5 match, the pointer is /skins/5/color and the text names skin 2.
    for (std::size_t i = 0; i < content.skins.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (content.skins[i].mesh.color == content.skins[j].mesh.color) {
                return fields.fail(pointer_to(pointer_to("/skins", i), "color"),
                                   "the same colour as skin " + std::to_string(j));
            }
        }
    }
    return true;
}

bool read_gift(JsonFields& fields, const Json& root, MenuContent& content) {
    const Json* gift = fields.member(root, "", "gift", Need::Required);
    return gift != nullptr && fields.check_object(*gift, "/gift", {"closed_box", "open_box"}) &&
           read_name(fields, *gift, "/gift", "closed_box", content.closed_box_picture) &&
           read_name(fields, *gift, "/gift", "open_box", content.open_box_picture);
}

bool read_store_page(JsonFields& fields, const Json& root, MenuContent& content) {
    if (!fields.read(root, "", "store_page", content.store_page, Need::Required)) return false;
    return is_web_address(content.store_page) ||
           fields.fail("/store_page", "expected an http or https address without spaces");
}

bool read_content(JsonFields& fields, const Json& root, MenuContent& content) {
    if (!fields.check_object(root, "", {"store_page", "skies", "skins", "weapons", "gift"}) ||
        !read_store_page(fields, root, content)) {
        return false;
    }
    const Json* skies = read_list(fields, root, "skies", menu_sky_count);
    if (skies == nullptr) return false;
    for (std::size_t i = 0; i < menu_sky_count; ++i) {
        if (!read_scene_sky(fields, (*skies)[i], pointer_to("/skies", i), content.skies[i])) return false;
    }
    const Json* skins = read_list(fields, root, "skins", skin_lot_count);
    if (skins == nullptr) return false;
    for (std::size_t i = 0; i < skin_lot_count; ++i) {
        if (!read_skin(fields, (*skins)[i], pointer_to("/skins", i), content.skins[i])) return false;
    }
    // Compares colours across skins, so it waits until the loop has read them all.
    if (!skins_distinct(fields, content)) return false;
    const Json* weapons = read_list(fields, root, "weapons", weapon_index_count);
    if (weapons == nullptr) return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(weapon_index_count); ++i) {
        const std::string at = pointer_to("/weapons", i);
        if (!fields.check_object((*weapons)[i], at, {"name", "picture", "price", "bought"}) ||
            !read_lot(fields, (*weapons)[i], at, content.weapons[i])) {
            return false;
        }
    }
    return read_gift(fields, root, content);
}

}  // namespace

MenuContentLoad read_menu_content(const std::string& text, const std::string& file) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root) return failed(fields.error());
    MenuContent content;
    if (!read_content(fields, *root, content)) return failed(fields.error());
    return {std::move(content), {}};
}

MenuContentLoad load_menu_content(const std::filesystem::path& file) {
    const ContentFileRead read = read_content_file(file);
    // A file that cannot be read has no place in the JSON to point at, so the message uses a bare
    // slash as its pointer.
    if (!read.text) return failed(file.string() + ": /: " + read.problem);
    return read_menu_content(*read.text, file.string());
}

}  // namespace zw
