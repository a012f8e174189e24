/*
 * Maps icons to code points in the icon font and turns those into UTF-8 strings that can be drawn
 * as text. The encoder builds on the lookup, so both treat a code point of 0 as no glyph.
 */
#include "render/icon_glyphs.h"

namespace zw::render {

// The font has no skull: a figure struck out stands for a death.
std::uint32_t icon_code_point(Icon icon) {
    switch (icon) {
        case Icon::None: return 0;
        case Icon::Coin: return 0xf155;
        case Icon::Heart: return 0xf004;
        case Icon::Shield: return 0xf132;
        case Icon::Bolt: return 0xf0e7;
        case Icon::Fire: return 0xf06d;
        case Icon::Gear: return 0xf013;
        case Icon::Cart: return 0xf07a;
        case Icon::Gift: return 0xf06b;
        case Icon::Play: return 0xf04b;
        case Icon::Pause: return 0xf04c;
        case Icon::SoundOn: return 0xf028;
        case Icon::SoundOff: return 0xf026;
        case Icon::Close: return 0xf00d;
        case Icon::Star: return 0xf005;
        case Icon::Skull: return 0xf235;
        case Icon::ArrowUp: return 0xf062;
        case Icon::Film: return 0xf008;
        case Icon::Crosshair: return 0xf05b;
        case Icon::Trophy: return 0xf091;
        case Icon::Home: return 0xf015;
        case Icon::Info: return 0xf05a;
    }
    return 0;
}

// Splits the code point into 4, 6 and 6 bits: Heart, 0xf004, becomes the bytes 0xef 0x80 0x84. A
// code point below U+0800 or above U+FFFF would need another length.
std::string icon_utf8(Icon icon) {
    const std::uint32_t c = icon_code_point(icon);
    if (c == 0) return {};
    // Every icon lies in U+F000..U+F2FF: three bytes.
    return std::string{static_cast<char>(0xe0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3f)),
                       static_cast<char>(0x80 | (c & 0x3f))};
}

}  // namespace zw::render
