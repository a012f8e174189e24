#pragma once
// A colour as the widgets carry it: linear channels in [0, 1], alpha last.
namespace zw {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

}  // namespace zw
