#pragma once
// The names and key codes that the game and the input providers agree on.
// The two on-screen sticks report their touch as held keys so that the game
// reads them exactly like keyboard keys.
#include <array>
#include <string_view>

namespace zw {

inline constexpr std::string_view axis_horizontal = "Horizontal";  // left stick, sideways
inline constexpr std::string_view axis_vertical = "Vertical";      // left stick, forward
inline constexpr std::string_view axis_mouse_x = "Mouse X";        // right stick, sideways movement
inline constexpr std::string_view axis_mouse_y = "Mouse Y";        // right stick, up-down movement

inline constexpr std::array<std::string_view, 4> known_axes{axis_horizontal, axis_vertical, axis_mouse_x,
                                                             axis_mouse_y};

inline constexpr int key_escape = 27;
inline constexpr int key_left_stick_touched = 36;   // '$'
inline constexpr int key_right_stick_touched = 35;  // '#'

}  // namespace zw
