#pragma once
// The one value an animation event or a state hook may carry to the code it
// calls, as written beside it in the controller file.
#include <cstdint>
#include <string>

namespace zw {

enum class ArgumentKind : std::uint8_t { None, Int, Float, String };

struct EventArgument {
    ArgumentKind kind = ArgumentKind::None;
    int int_value = 0;
    float float_value = 0.0f;
    std::string string_value;
};

// "no argument", "an int argument", ... for messages.
const char* describe(ArgumentKind kind);

}  // namespace zw
