#pragma once
// Which of the two on-screen sticks were touched in the last frame in which
// at least one was.
namespace zw {

enum class Joy_State { left = 0, right = 1, left_right = 2 };

}  // namespace zw
