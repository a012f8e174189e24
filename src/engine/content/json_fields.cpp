/*
 * Turns JSON text into typed values and keeps the first failure as a message with its place. A
 * caller parses the text, checks an object's member names, then reads members one by one; each
 * read looks the member up, checks its type and size, and only then converts it. The document
 * stays with the caller, while the reader holds just the file name and the error.
 */
#include "engine/content/json_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zw {

// Escapes the key in one pass, so the tilde of an escape is not escaped again: "a/b~c" under the
// root becomes "/a~1b~0c".
std::string pointer_to(const std::string& pointer, std::string_view key) {
    std::string path = pointer + "/";
    for (const char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
    return path;
}

std::string pointer_to(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

namespace {

// Short and exact enough for a message: 0.01, 1e+06, 250.
std::string number_text(double value) {
    char text[32];
    // %g keeps six significant digits, so 1234567 shows as 1.23457e+06, and any double fits the
    // buffer.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// "[json.exception.parse_error.101] parse error at ..." without its bracket.
std::string without_library_tag(const char* what) {
    const std::string text(what);
    const std::size_t end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

}  // namespace

bool Range::holds(double value) const {
    // NaN fails either comparison and is refused. The upper end is always included: above_to(0,
    // 20) refuses 0 and accepts 20.
    const bool low_ok = above_lowest ? value > lowest : value >= lowest;
    return low_ok && value <= highest;
}

std::string Range::rule() const {
    if (above_lowest) return "must be above " + number_text(lowest) + " and at most " + number_text(highest);
    return "must be from " + number_text(lowest) + " to " + number_text(highest);
}

bool JsonFields::check_range(const std::string& pointer, double value, Range range) {
    if (range.holds(value)) return true;
    return fail(pointer, range.rule() + ", found " + number_text(value));
}

bool JsonFields::read_element(const Json& value, const std::string& pointer, float& out, Range range) {
    if (!value.is_number()) return fail(pointer, "expected a number, found " + describe(value));
    const double number = value.get<double>();
    // This comes before the cast because a float ends near 3.4e38: 1e39 is a fine double but has
    // no finite float.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return fail(pointer, "the number " + value.dump() + " is out of range");
    }
    // The range is tested on the double, before rounding to float. Rounded first, 0.1 would become
    // about 0.1000000015 and fail a highest value of 0.1.
    if (!check_range(pointer, number, range)) return false;
    out = static_cast<float>(number);
    return true;
}

bool JsonFields::read(const Json& object, const std::string& pointer, std::string_view key, float& out, Need need,
                      Range range) {
    const Json* value = member(object, pointer, key, need);
    // A null from member has two meanings: a missing optional field is success with out untouched,
    // while a missing required one has already recorded its error.
    if (value == nullptr) return need == Need::Optional;
    return read_element(*value, pointer_to(pointer, key), out, range);
}

bool JsonFields::read(const Json& object, const std::string& pointer, std::string_view key, int& out, Need need,
                      Range range) {
    // The member is looked up here first so that a missing optional field returns before the range
    // check, which would otherwise judge the caller's default.
    if (member(object, pointer, key, need) == nullptr) return need == Need::Optional;
    // The plain read stores the value before its range is checked, so after a range failure out
    // already holds the refused number, unlike in the float version.
    return read(object, pointer, key, out, need) && check_range(pointer_to(pointer, key), out, range);
}

bool JsonFields::fail(const std::string& pointer, std::string_view what) {
    // Later failures are dropped and nothing clears the error, so a reader used for a second
    // document would still report the first one's problem.
    if (error_.empty()) {
        // The root's pointer is the empty string; "/" reads better in a message.
        error_ = file_ + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + std::string(what);
    }
    return false;
}

std::optional<JsonFields::Json> JsonFields::parse(std::string_view text) {
    try {
        // Empty text is an exception too, so it ends as nullopt with an error rather than as a
        // null document.
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // Not only syntax: a number beyond a double's range (1e400) is refused
        // by the library with an exception of its own.
        fail("", "not valid JSON: " + without_library_tag(error.what()));
        return std::nullopt;
    }
}

bool JsonFields::check_object(const Json& value, const std::string& pointer,
                              std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) return fail(pointer, "expected an object, found " + describe(value));
    for (const auto& item : value.items()) {
        // Names must match exactly, case included. Only unknown members are caught here; missing
        // ones show up when they are read. The library keeps members sorted by key, so of several
        // unknown ones the first by name is reported, not the first in the file.
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            return fail(pointer_to(pointer, item.key()), "unknown field");
        }
    }
    return true;
}

const JsonFields::Json* JsonFields::member(const Json& object, const std::string& pointer, std::string_view key,
                                          Need need) {
    const auto found = object.find(key);
    // The pointer leads into the caller's document and is good only while that lives unchanged. A
    // member written as null counts as present, so even an optional field set to null goes on to
    // the type check and fails there.
    if (found != object.end()) return &*found;
    if (need == Need::Required) fail(pointer_to(pointer, key), "required field is missing");
    return nullptr;
}

bool JsonFields::read(const Json& object, const std::string& pointer, std::string_view key, std::string& out,
                      Need need) {
    const Json* value = member(object, pointer, key, need);
    if (value == nullptr) return need == Need::Optional;
    if (!value->is_string()) return fail(pointer_to(pointer, key), "expected a string, found " + describe(*value));
    out = value->get<std::string>();
    return true;
}

bool JsonFields::read(const Json& object, const std::string& pointer, std::string_view key, float& out, Need need) {
    const Json* value = member(object, pointer, key, need);
    if (value == nullptr) return need == Need::Optional;
    if (!value->is_number()) return fail(pointer_to(pointer, key), "expected a number, found " + describe(*value));
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return fail(pointer_to(pointer, key), "the number " + value->dump() + " is out of range");
    }
    out = static_cast<float>(number);
    return true;
}

bool JsonFields::read(const Json& object, const std::string& pointer, std::string_view key, int& out, Need need) {
    const Json* value = member(object, pointer, key, need);
    if (value == nullptr) return need == Need::Optional;
    // The parser stores non-negative integers as unsigned and negative ones as signed, and
    // is_number_integer is true of both, hence the two separate branches. Each compares in its own
    // 64-bit type before narrowing: 3000000000 is refused by the first, -5 passes the second. A
    // number written 2.0 is stored as floating point and matches neither.
    const bool fits = (value->is_number_unsigned() &&
                       value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) ||
                      (value->is_number_integer() && !value->is_number_unsigned() &&
                       value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                       value->get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) return fail(pointer_to(pointer, key), "expected a 32-bit integer, found " + describe(*value));
    out = value->get<int>();
    return true;
}

bool JsonFields::read(const Json& object, const std::string& pointer, std::string_view key, bool& out, Need need) {
    const Json* value = member(object, pointer, key, need);
    if (value == nullptr) return need == Need::Optional;
    // Numbers are not taken as truth values: 0 and 1 are refused.
    if (!value->is_boolean()) {
        return fail(pointer_to(pointer, key), "expected true or false, found " + describe(*value));
    }
    out = value->get<bool>();
    return true;
}

bool JsonFields::read_array(const Json& object, const std::string& pointer, std::string_view key, const Json*& out,
                            Need need) {
    out = member(object, pointer, key, need);
    if (out == nullptr) return need == Need::Optional;
    if (!out->is_array()) {
        // The description is taken before out is cleared, since it reads through that pointer.
        // Clearing it means a caller never holds a pointer to something that is not an array.
        const std::string found = describe(*out);
        out = nullptr;
        return fail(pointer_to(pointer, key), "expected an array, found " + found);
    }
    return true;
}

}  // namespace zw
