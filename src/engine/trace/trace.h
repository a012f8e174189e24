#pragma once
// The game's event trace: the components that cause an event (a spawn, a
// kill, a level-up, a store write...) write it here, stamped with the game
// time and the frame. Nobody listens by default, and then writing costs a
// test of one pointer; `sim --trace` listens with JSON lines, tests with a
// list they can check rules over.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace zw {

class Clock;

// One value of an event's field. Built on the caller's stack and read at
// once, so a text or a list refers to the caller's data without copying it.
class TraceValue {
public:
    TraceValue(bool value) : kind_(Kind::Boolean), integer_(value ? 1 : 0) {}
    TraceValue(int value) : kind_(Kind::Integer), integer_(value) {}
    TraceValue(long value) : kind_(Kind::Integer), integer_(value) {}
    TraceValue(long long value) : kind_(Kind::Integer), integer_(value) {}
    TraceValue(unsigned value) : kind_(Kind::Integer), integer_(value) {}
    TraceValue(unsigned long value) : kind_(Kind::Integer), integer_(static_cast<long long>(value)) {}
    TraceValue(float value) : kind_(Kind::Real), real_(value) {}
    TraceValue(double value) : kind_(Kind::Real), real_(value) {}
    TraceValue(const char* text) : kind_(Kind::Text), text_(text) {}
    TraceValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
    TraceValue(const std::string& text) : kind_(Kind::Text), text_(text) {}
    TraceValue(const std::vector<int>& list) : kind_(Kind::List), list_(list.data()), list_size_(list.size()) {}
    template <std::size_t N>
    TraceValue(const std::array<int, N>& list) : kind_(Kind::List), list_(list.data()), list_size_(N) {}

    nlohmann::json to_json() const;

private:
    enum class Kind : std::uint8_t { Boolean, Integer, Real, Text, List };
    Kind kind_;
    long long integer_ = 0;
    double real_ = 0.0;
    std::string_view text_;
    const int* list_ = nullptr;
    std::size_t list_size_ = 0;
};

struct TraceField {
    std::string_view key;
    TraceValue value;
};

struct TraceEvent {
    std::string name;
    double time = 0.0;        // game seconds
    std::int64_t frame = 0;
    nlohmann::json fields;    // an object; empty when the event has none

    // The event as one JSON object: its name, time and frame, then its fields.
    nlohmann::json to_json() const;
};

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void record(const TraceEvent& event) = 0;
};

class Trace {
public:
    explicit Trace(const Clock& clock) : clock_(clock) {}
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool listening() const { return sink_ != nullptr; }

    // The one listener from now on, in place of any earlier one.
    template <class Sink, class... Args>
    Sink& listen(Args&&... args) {
        auto sink = std::make_unique<Sink>(std::forward<Args>(args)...);
        Sink& ref = *sink;
        sink_ = std::move(sink);
        return ref;
    }
    void stop_listening() { sink_.reset(); }

    void write(std::string_view event, std::initializer_list<TraceField> fields = {});

private:
    const Clock& clock_;
    std::unique_ptr<TraceSink> sink_;
};

}  // namespace zw
