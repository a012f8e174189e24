/*
 * Parses text in two passes and words the failure for the log. The first pass builds the value;
 * when it comes back discarded, the same text goes through ParseErrorRecorder, whose message ends
 * up in the warning. Good input therefore pays for one pass.
 */
#include "engine/storage/json_text.h"

#include <string>

#include "engine/log/log.h"

namespace zw {
namespace {

// The non-throwing parse only says that it failed; a second pass with this
// handler learns what went wrong and where, still without exceptions.
class ParseErrorRecorder final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string message = "unknown error";

    // Returning true lets the parser go on, so these callbacks accept every value and the pass
    // runs on to the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // Drops the library's "[json.exception.parse_error.101] " tag.
        const std::string_view text = error.what();
        const std::size_t tag_end = text.find("] ");
        // Skips the bracket and the space after it: in "[x] bad" the match is at 2, so the text
        // from 4, "bad", is kept.
        message = std::string(tag_end == std::string_view::npos ? text : text.substr(tag_end + 2));
        return false;
    }
};

}  // namespace

std::optional<nlohmann::json> parse_json(std::string_view text, std::string_view source) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_discarded()) return value;
    ParseErrorRecorder recorder;
    nlohmann::json::sax_parse(text, &recorder);
    log::warning(std::string(source) + ": not valid JSON: " + recorder.message);
    return std::nullopt;
}

std::string describe_json(const nlohmann::json& value) {
    const std::string kind = value.type_name();
    // Strings and containers give their kind alone, which keeps messages short and keeps dump()
    // away from text it could throw on for invalid UTF-8.
    if (value.is_number() || value.is_boolean()) return kind + " " + value.dump();
    return kind;
}

}  // namespace zw
