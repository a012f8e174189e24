/*
 * Reads a colour array from a JSON object, checking its length first and then its channels, and
 * reports what is wrong through the caller's JsonFields.
 */
#include "render/look_color.h"

namespace zw::render {

bool read_look_color(JsonFields& fields, const nlohmann::json& object, const std::string& at, std::string_view key,
                     Color& out, Need need, Opacity opacity) {
    const nlohmann::json* value = fields.member(object, at, key, need);
    if (value == nullptr) return need == Need::Optional;
    const std::string place = pointer_to(at, key);
    const bool four = opacity == Opacity::Allowed && value->is_array() && value->size() == 4;
    if (!value->is_array() || (value->size() != 3 && !four)) {
        return fields.fail(place, opacity == Opacity::Allowed ? "expected an array of 3 or 4 numbers"
                                                             : "expected an array of 3 numbers");
    }
    // Alpha starts at 1, so [1, 0, 0] gives an opaque red. Filling this copy first leaves `out`
    // untouched when a later channel fails.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < value->size(); ++i) {
        if (!fields.read_element((*value)[i], pointer_to(place, i), channels[i], from_to(0.0, 1.0))) return false;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace zw::render
