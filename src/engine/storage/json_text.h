#pragma once
// Turns a text into JSON without ever throwing, so a broken save or content
// file is reported and skipped instead of unwinding through the frame loop.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace zw {

// nullopt when the text is not JSON; the reason and where it was found are
// then logged as a warning starting with source.
std::optional<nlohmann::json> parse_json(std::string_view text, std::string_view source);

// The kind of a value as a message shows it, with the value for scalars:
// "string", "number 2.5", "null".
std::string describe_json(const nlohmann::json& value);

}  // namespace zw
