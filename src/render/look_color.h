#pragma once
// A colour in a look file: [r, g, b], or [r, g, b, a] where an opacity is
// wanted, each channel from 0 to 1.
#include <string>
#include <string_view>

#include "engine/content/json_fields.h"
#include "engine/ui/color.h"

namespace zw::render {

enum class Opacity { Opaque, Allowed };

// A missing optional colour leaves `out` as it is.
bool read_look_color(JsonFields& fields, const nlohmann::json& object, const std::string& at, std::string_view key,
                     Color& out, Need need, Opacity opacity = Opacity::Opaque);

}  // namespace zw::render
