#pragma once
// Where each icon lies in the icon font (Font Awesome 4.7, from Debian's
// fonts-font-awesome under the SIL Open Font Licence), merged into the
// overlay's font atlas beside the letters.
#include <cstdint>
#include <string>

#include "engine/ui/icon.h"

namespace zw::render {

// The private-use code point of the icon's glyph; 0 for none.
std::uint32_t icon_code_point(Icon icon);
// The glyph as UTF-8, empty for none.
std::string icon_utf8(Icon icon);

// The range of code points the atlas takes from the icon font.
inline constexpr std::uint32_t first_icon_code_point = 0xf000;
inline constexpr std::uint32_t last_icon_code_point = 0xf2ff;

}  // namespace zw::render
