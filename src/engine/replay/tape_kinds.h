#pragma once
// The record kinds of the recording's file and the flags of a frame record.
#include <cstdint>

namespace zw::tape_kinds {

inline constexpr char header = 'H';
inline constexpr char widget_between = 'W';
inline constexpr char widget_sampled = 'S';
inline constexpr char focus = 'G';
inline constexpr char note = 'N';
inline constexpr char hour = 'O';
inline constexpr char ready = 'R';
inline constexpr char result = 'A';
inline constexpr char frame = 'F';
inline constexpr char end = 'E';

inline constexpr std::uint8_t frame_new_seconds = 1u << 0;
inline constexpr std::uint8_t frame_new_keys = 1u << 1;
inline constexpr std::uint8_t frame_new_axis = 1u << 2;  // shifted by the axis's index, four of them

}  // namespace zw::tape_kinds
