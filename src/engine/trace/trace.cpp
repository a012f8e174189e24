/*
 * Stamps each traced event with the clock's time and frame, turns its fields into JSON and hands
 * it to the listener.
 */
#include "engine/trace/trace.h"

#include "engine/time/clock.h"

namespace zw {

nlohmann::json TraceValue::to_json() const {
    switch (kind_) {
        case Kind::Boolean: return integer_ != 0;
        case Kind::Integer: return integer_;
        case Kind::Real: return real_;
        case Kind::Text: return std::string(text_);
        case Kind::List: return std::vector<int>(list_, list_ + list_size_);
    }
    return nullptr;
}

nlohmann::json TraceEvent::to_json() const {
    nlohmann::json line = {{"event", name}, {"time", time}, {"frame", frame}};
    // A field called event, time or frame replaces the stamp of that name.
    if (fields.is_object()) line.update(fields);
    return line;
}

void Trace::write(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!sink_) return;
    TraceEvent recorded{std::string(event), clock_.time(), clock_.frame_count(), nlohmann::json::object()};
    // Converted to JSON here because a TraceValue only borrows its text or list; a key given twice
    // keeps the last value.
    for (const TraceField& field : fields) recorded.fields[std::string(field.key)] = field.value.to_json();
    sink_->record(recorded);
}

}  // namespace zw
