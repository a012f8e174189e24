/*
 * Reads vectors, colours and bone names out of JSON for the figure readers, checking form and
 * range before handing a value over. A reader that takes a key looks the member up, then passes it
 * with its longer pointer to the reader of bare values. Problems are kept in the caller's
 * JsonFields, and false tells the caller to stop.
 */
#include "render/figure/figure_fields.h"

namespace zw::render {

bool read_vector(JsonFields& fields, const nlohmann::json& value, const std::string& at, Vector3& out, Range range) {
    if (!value.is_array() || value.size() != 3) return fields.fail(at, "expected three numbers, found " + describe(value));
    // Gathered here first, so that a bad third number leaves `out` as it was.
    float xyz[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!fields.read_element(value[i], pointer_to(at, i), xyz[i], range)) return false;
    }
    out = Vector3{xyz[0], xyz[1], xyz[2]};
    return true;
}

bool read_vector(JsonFields& fields, const nlohmann::json& object, const std::string& at, std::string_view key,
                 Vector3& out, Range range, Need need) {
    const nlohmann::json* value = fields.member(object, at, key, need);
    // A missing optional key is a success that leaves the caller's default in `out`.
    if (value == nullptr) return need == Need::Optional;
    return read_vector(fields, *value, pointer_to(at, key), out, range);
}

bool read_color(JsonFields& fields, const nlohmann::json& value, const std::string& at, Color& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        return fields.fail(at, "expected a colour of three or four numbers, found " + describe(value));
    }
    // Alpha starts at 1, so [0.2, 0.4, 0.6] comes out opaque.
    float rgba[4]{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!fields.read_element(value[i], pointer_to(at, i), rgba[i], from_to(0.0, 1.0))) return false;
    }
    out = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

bool read_bone(JsonFields& fields, const nlohmann::json& value, const std::string& at, const Skeleton& skeleton,
               int& out) {
    if (!value.is_string()) return fields.fail(at, "expected a bone's name, found " + describe(value));
    // A failed search leaves a negative index in `out`, so the result must be checked before `out`
    // is used.
    out = skeleton.find(value.get<std::string>());
    if (out < 0) return fields.fail(at, "no bone is named '" + value.get<std::string>() + "'");
    return true;
}

bool read_bone(JsonFields& fields, const nlohmann::json& object, const std::string& at, std::string_view key,
               const Skeleton& skeleton, int& out, Need need) {
    const nlohmann::json* value = fields.member(object, at, key, need);
    if (value == nullptr) return need == Need::Optional;
    return read_bone(fields, *value, pointer_to(at, key), skeleton, out);
}

}  // namespace zw::render
