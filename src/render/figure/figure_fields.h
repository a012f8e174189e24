#pragma once
// The readings figure and clip files share: three numbers, a colour, and a
// bone named in the skeleton, each reported as "file: /pointer: what".
#include <string>
#include <string_view>

#include "engine/content/json_fields.h"
#include "engine/math/vector3.h"
#include "engine/ui/color.h"
#include "render/figure/skeleton.h"

namespace zw::render {

// Metres and degrees a figure or clip may name: a figure stands within a
// few metres of its origin and a bone turns at most a few times round.
inline constexpr Range place_range = from_to(-10.0, 10.0);
inline constexpr Range degrees_range = from_to(-1080.0, 1080.0);

bool read_vector(JsonFields& fields, const nlohmann::json& value, const std::string& at, Vector3& out, Range range);
bool read_vector(JsonFields& fields, const nlohmann::json& object, const std::string& at, std::string_view key,
                 Vector3& out, Range range, Need need);
// [r, g, b] or [r, g, b, a], each from 0 to 1.
bool read_color(JsonFields& fields, const nlohmann::json& value, const std::string& at, Color& out);
// A string naming a bone of `skeleton`.
bool read_bone(JsonFields& fields, const nlohmann::json& value, const std::string& at, const Skeleton& skeleton,
               int& out);
bool read_bone(JsonFields& fields, const nlohmann::json& object, const std::string& at, std::string_view key,
               const Skeleton& skeleton, int& out, Need need);

}  // namespace zw::render
