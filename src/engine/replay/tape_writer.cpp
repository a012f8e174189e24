/*
 * Writes a session as a stream of checksummed records in the layout that TapeParser reads back.
 * header puts down the magic, the format version and the opening state and must come first; after
 * it, the calls for widget uses, notes, hours and answers each add a record that belongs to the
 * next frame call. frame writes only what differs from the frame before, so it relies on the last_
 * members it updates. input_of goes the other way and turns a stored frame back into input.
 */
#include <cstring>

#include "engine/replay/replay_format.h"
#include "engine/replay/tape_bytes.h"
#include "engine/replay/tape_kinds.h"

namespace zw {
namespace {

using namespace tape_bytes;

void put_use(std::string& out, const WidgetUse& use) {
    put_varint(out, use.object);
    out.push_back(static_cast<char>(use.action));
    if (use.action == WidgetUse::Action::SliderSet) put_float(out, use.number);
    if (use.action == WidgetUse::Action::DropdownSet) put_signed(out, use.option);
}

// An axis missing from the input is recorded as 0, and one outside known_axes is not recorded.
TapeAxes axes_of(const InputFrame& input) {
    TapeAxes axes{};
    for (std::size_t i = 0; i < known_axes.size(); ++i) {
        const auto found = input.axes.find(known_axes[i]);
        if (found != input.axes.end()) axes[i] = found->second;
    }
    return axes;
}

// Bit for bit: -0 and 0, or two NaNs, are different input to record.
bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void TapeWriter::record(char kind, const std::string& payload) {
    std::string bytes(1, kind);
    put_varint(bytes, payload.size());
    bytes += payload;
    // The checksum is taken over kind, length and payload before it is appended, so it does not
    // cover itself.
    put_u32(bytes, crc32(bytes));
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TapeWriter::header(const TapeHeader& header) {
    out_.write(magic.data(), static_cast<std::streamsize>(magic.size()));
    std::string version;
    // Low byte first and outside any record, because the reader checks the format before it parses
    // records.
    version.push_back(static_cast<char>(replay_format_version & 0xFF));
    version.push_back(static_cast<char>(replay_format_version >> 8));
    out_.write(version.data(), 2);
    std::string payload;
    put_text(payload, header.program_version);
    put_text(payload, header.content);
    put_varint(payload, header.seed);
    put_text(payload, header.run);
    put_varint(payload, header.store.size());
    for (const StoredEntry& entry : header.store) {
        put_text(payload, entry.key);
        payload.push_back(entry.number ? 0 : 1);
        if (entry.number) {
            put_signed(payload, *entry.number);
        } else {
            put_text(payload, entry.text);
        }
    }
    record(tape_kinds::header, payload);
    out_.flush();
}

void TapeWriter::between(const Between& between) {
    std::string payload;
    switch (between.kind) {
        case Between::Kind::Widget:
            put_use(payload, between.use);
            record(tape_kinds::widget_between, payload);
            return;
        case Between::Kind::Focus:
            payload.push_back(between.focused ? 1 : 0);
            record(tape_kinds::focus, payload);
            return;
        case Between::Kind::Note:
            put_signed(payload, between.note.code);
            put_signed(payload, between.note.value);
            record(tape_kinds::note, payload);
            return;
    }
}

void TapeWriter::sampled(const WidgetUse& use) {
    std::string payload;
    put_use(payload, use);
    record(tape_kinds::widget_sampled, payload);
}

void TapeWriter::hour(int hour) { record(tape_kinds::hour, std::string(1, static_cast<char>(hour))); }

void TapeWriter::ready_answer(bool ready) { record(tape_kinds::ready, std::string(1, ready ? 1 : 0)); }

void TapeWriter::result(ShowResult result) { record(tape_kinds::result, std::string(1, static_cast<char>(result))); }

void TapeWriter::frame(float real_seconds, const InputFrame& input) {
    const TapeAxes axes = axes_of(input);
    // The reader demands strictly ascending keys, so held_keys has to iterate in that order.
    const std::vector<int> keys(input.held_keys.begin(), input.held_keys.end());
    std::uint8_t flags = 0;
    if (!same_bits(real_seconds, last_seconds_)) flags |= tape_kinds::frame_new_seconds;
    if (keys != last_keys_) flags |= tape_kinds::frame_new_keys;
    for (std::size_t i = 0; i < axes.size(); ++i) {
        // Axis 1, for example, sets 4 << 1 = 8.
        if (!same_bits(axes[i], last_axes_[i])) flags |= static_cast<std::uint8_t>(tape_kinds::frame_new_axis << i);
    }
    // The flags byte is written even when zero, so a frame that repeats the last one has a payload
    // of one byte.
    std::string payload(1, static_cast<char>(flags));
    if ((flags & tape_kinds::frame_new_seconds) != 0) put_float(payload, real_seconds);
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if ((flags & (tape_kinds::frame_new_axis << i)) != 0) put_float(payload, axes[i]);
    }
    if ((flags & tape_kinds::frame_new_keys) != 0) {
        put_varint(payload, keys.size());
        for (const int key : keys) put_signed(payload, key);
    }
    record(tape_kinds::frame, payload);
    // Flushing at each frame means a session that breaks off loses little beyond the records
    // written since.
    out_.flush();
    last_seconds_ = real_seconds;
    last_axes_ = axes;
    last_keys_ = keys;
}

// Records written since the last frame end up in the tape's after part; sampled uses or results
// among them make the reader refuse the tape.
void TapeWriter::end() {
    record(tape_kinds::end, {});
    out_.flush();
}

InputFrame input_of(const TapeFrame& frame) {
    InputFrame input;
    for (std::size_t i = 0; i < known_axes.size(); ++i) input.axes.emplace(std::string(known_axes[i]), frame.axes[i]);
    input.held_keys.insert(frame.held_keys.begin(), frame.held_keys.end());
    return input;
}

}  // namespace zw
