/*
 * Lays each event over the standing extra fields, so the event's own value wins a shared key.
 */
#include "engine/trace/json_lines_trace.h"

namespace zw {

void JsonLinesTrace::record(const TraceEvent& event) {
    nlohmann::json line = extra_;
    line.update(event.to_json());
    out_ << line.dump() << '\n';
}

}  // namespace zw
