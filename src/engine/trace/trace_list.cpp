/*
 * Searches the kept events by exact name, scanning the whole list on each call.
 */
#include "engine/trace/trace_list.h"

#include <algorithm>

namespace zw {

// Returns copies, so the result stays valid after clear() or further recording.
std::vector<TraceEvent> TraceList::named(std::string_view name) const {
    std::vector<TraceEvent> found;
    for (const TraceEvent& event : events_) {
        if (event.name == name) found.push_back(event);
    }
    return found;
}

int TraceList::count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(events_.begin(), events_.end(), [&](const TraceEvent& event) { return event.name == name; }));
}

}  // namespace zw
