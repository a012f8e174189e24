#pragma once
// Reads the fields of a JSON document and keeps the first thing wrong with
// it as "file: /json/pointer: what is wrong". Every read says whether it went
// well, so a loader reads as a chain of `if (!fields.read(...)) return false;`.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zw {

enum class Need { Required, Optional };

// The values a designer may give a number, stated beside each loader's
// fields so that a value no designer could want (a ground of 1e30 metres, a
// wave of a million zombies) is refused at load instead of crashing or
// hanging the game. Loaders of new fields give each number one of these.
struct Range {
    double lowest;
    double highest;
    bool above_lowest = false;  // the lowest value itself is refused ("above 0")

    bool holds(double value) const;
    // "must be from 0 to 100" or "must be above 0 and at most 20".
    std::string rule() const;
};

// Shorthands for the common shapes of range.
constexpr Range from_to(double lowest, double highest) { return {lowest, highest, false}; }
constexpr Range above_to(double lowest, double highest) { return {lowest, highest, true}; }

// The JSON pointer of a member or an element below `pointer`.
std::string pointer_to(const std::string& pointer, std::string_view key);
std::string pointer_to(const std::string& pointer, std::size_t index);

class JsonFields {
public:
    using Json = nlohmann::json;

    explicit JsonFields(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    const std::string& error() const { return error_; }
    // Records the error (the first one wins) and returns false.
    bool fail(const std::string& pointer, std::string_view what);
    // The document, or nullopt with "not valid JSON: ..." recorded.
    std::optional<Json> parse(std::string_view text);

    // An object whose members are all among `allowed`.
    bool check_object(const Json& value, const std::string& pointer, std::initializer_list<std::string_view> allowed);

    // The member, or null: when it is missing and required that is an error.
    const Json* member(const Json& object, const std::string& pointer, std::string_view key, Need need);

    // Optional fields that are missing leave `out` as it is.
    bool read(const Json& object, const std::string& pointer, std::string_view key, std::string& out, Need need);
    bool read(const Json& object, const std::string& pointer, std::string_view key, float& out, Need need);
    bool read(const Json& object, const std::string& pointer, std::string_view key, int& out, Need need);
    bool read(const Json& object, const std::string& pointer, std::string_view key, bool& out, Need need);
    // Numbers that must also lie in `range`; an optional one that is missing
    // keeps its default unchecked.
    bool read(const Json& object, const std::string& pointer, std::string_view key, float& out, Need need,
              Range range);
    bool read(const Json& object, const std::string& pointer, std::string_view key, int& out, Need need,
              Range range);
    // A number found some other way (an element of an array, a sum).
    bool check_range(const std::string& pointer, double value, Range range);
    // A number element: finite, within a float and within `range`.
    bool read_element(const Json& value, const std::string& pointer, float& out, Range range);
    // An array member; `out` is null when an optional one is missing.
    bool read_array(const Json& object, const std::string& pointer, std::string_view key, const Json*& out,
                    Need need);

private:
    std::string file_;
    std::string error_;
};

// "a string", "an object", ... for messages.
std::string describe(const nlohmann::json& value);

}  // namespace zw
