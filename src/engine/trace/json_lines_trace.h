#pragma once
// Writes each traced event as one JSON object on a line of its own.
#include <ostream>

#include "engine/trace/trace.h"

namespace zw {

class JsonLinesTrace final : public TraceSink {
public:
    // `extra` fields (such as which player this world is) lead every line.
    explicit JsonLinesTrace(std::ostream& out, nlohmann::json extra = nlohmann::json::object())
        : out_(out), extra_(std::move(extra)) {}

    void record(const TraceEvent& event) override;
    // Fields added to every later line, replacing those of the same name.
    void set_extra(std::string_view key, nlohmann::json value) { extra_[std::string(key)] = std::move(value); }

private:
    std::ostream& out_;
    nlohmann::json extra_;
};

}  // namespace zw
