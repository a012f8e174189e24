/*
 * Turns the bytes of a recording back into a tape, or into a message saying why that failed.
 * read_tape checks the leading magic and the format version, then TapeParser walks the records one
 * at a time: next_record frames and checksums a record, and read_payload hands its payload to the
 * code for that kind. What precedes a frame gathers in current_ until the frame record completes
 * it and moves it into tape_. A file that breaks off after its header still gives the frames
 * before the break, while a damaged one gives no tape.
 */
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/replay/replay_format.h"
#include "engine/replay/tape_bytes.h"
#include "engine/replay/tape_kinds.h"

namespace zw {
namespace {

using tape_bytes::Cursor;

// Bounds that no real session comes near; they keep a damaged length from
// asking for gigabytes.
constexpr std::size_t longest_header = std::size_t{4} << 20;
constexpr std::size_t longest_record = std::size_t{64} << 10;
constexpr std::size_t longest_text = std::size_t{1} << 20;
constexpr std::uint64_t most_store_entries = 100000;
constexpr std::uint64_t most_held_keys = 256;
constexpr int hours_per_day = 24;

struct Damage {
    std::string what;
};

class TapeParser {
public:
    explicit TapeParser(std::string_view bytes) : cursor_(bytes) {}

    TapeReading parse();

private:
    // Cut means the bytes ran out before the record did, which parse accepts once the header is
    // in; Damaged means the bytes are there but wrong, which rejects the whole recording, with the
    // reason in damage_.
    enum class Step { Record, Cut, Damaged };
    Step next_record();
    bool read_payload(char kind, Cursor& payload);
    bool read_header(Cursor& payload);
    bool read_frame(Cursor& payload);
    std::optional<WidgetUse> read_use(Cursor& payload) const;
    TapeReading damaged(const std::string& what) const;

    Cursor cursor_;
    Tape tape_;
    // The frame being gathered: widget uses, notes, hours and answers land here until a frame
    // record completes it.
    TapeFrame current_;
    bool have_header_ = false;
    std::size_t record_start_ = 0;
    std::string damage_;
    // Values of the latest frame, starting from zeros and no keys; a frame record carries only
    // what changed, so the rest is taken from here.
    TapeAxes last_axes_{};
    float last_seconds_ = 0.0f;
    std::vector<int> last_keys_;
};

// True when the bytes are a beginning of the magic, so that a file of a few matching bytes is
// reported as cut short and not as foreign.
bool is_version_start(std::string_view bytes) {
    return bytes.size() <= tape_bytes::magic.size() && tape_bytes::magic.substr(0, bytes.size()) == bytes;
}

// The byte offset counts from the start of the file, since the cursor runs over the magic and
// version too.
TapeReading TapeParser::damaged(const std::string& what) const {
    return {std::nullopt, "replay: the recording is damaged at byte " + std::to_string(record_start_) + " (after " +
                              std::to_string(tape_.frames.size()) + " frames): " + what};
}

TapeParser::Step TapeParser::next_record() {
    record_start_ = cursor_.at();
    // Kind and length are read from a copy, so cursor_ stays at the record's start and the later
    // take spans them as well as the payload.
    Cursor peek = cursor_;
    const std::optional<std::uint8_t> kind = peek.byte();
    const std::optional<std::uint64_t> length = peek.varint();
    if (!kind) return Step::Cut;
    if (!length) {
        // With fewer than ten bytes left the length itself may have been broken off, so this
        // counts as a cut; with ten or more it is damage.
        if (peek.left() < 10) return Step::Cut;
        damage_ = "a record's length does not read";
        return Step::Damaged;
    }
    const std::size_t longest = have_header_ ? longest_record : longest_header;
    if (*length > longest) {
        damage_ = "a record claims " + std::to_string(*length) + " bytes, more than any record holds";
        return Step::Damaged;
    }
    // The four bytes are the checksum behind the payload. The length was bounded above, so the sum
    // cannot wrap around, and this test is what lets the take and u32 below be dereferenced
    // unchecked.
    if (peek.left() < *length + 4) return Step::Cut;
    // Kind, length and payload together, the span the writer's checksum covers. A one-byte payload
    // whose length took one byte gives 2 + 1 = 3; taking that many leaves the cursor on the
    // checksum.
    const std::size_t framed = peek.at() - record_start_ + static_cast<std::size_t>(*length);
    const std::string_view checked = *cursor_.take(framed);
    const std::uint32_t check = *cursor_.u32();
    if (tape_bytes::crc32(checked) != check) {
        damage_ = "a record's check does not match its bytes";
        return Step::Damaged;
    }
    // The payload gets its own cursor, so a field that runs long fails at the record's end instead
    // of eating into the next record.
    Cursor payload(checked.substr(framed - static_cast<std::size_t>(*length)));
    if (!read_payload(static_cast<char>(*kind), payload)) return Step::Damaged;
    if (payload.left() != 0 && damage_.empty()) damage_ = "a record holds more than its kind reads";
    return damage_.empty() ? Step::Record : Step::Damaged;
}

std::optional<WidgetUse> TapeParser::read_use(Cursor& payload) const {
    WidgetUse use;
    const std::optional<std::uint64_t> object = payload.varint();
    const std::optional<std::uint8_t> action = payload.byte();
    if (!object || !action || *action >= WidgetUse::action_count) return std::nullopt;
    use.object = *object;
    use.action = static_cast<WidgetUse::Action>(*action);
    if (use.action == WidgetUse::Action::SliderSet) {
        const std::optional<float> number = payload.real();
        if (!number || !std::isfinite(*number)) return std::nullopt;
        use.number = *number;
    }
    if (use.action == WidgetUse::Action::DropdownSet) {
        const std::optional<std::int64_t> option = payload.signed_varint();
        // Tested while still 64 bits wide: 4294967297 would otherwise narrow to 1 in a 32-bit int
        // and pass as an option.
        if (!option || *option < std::numeric_limits<int>::min() || *option > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        use.option = static_cast<int>(*option);
    }
    return use;
}

bool TapeParser::read_header(Cursor& payload) {
    TapeHeader& header = tape_.header;
    const std::optional<std::string> version = payload.text(longest_text);
    const std::optional<std::string> content = payload.text(longest_text);
    const std::optional<std::uint64_t> seed = payload.varint();
    std::optional<std::string> run = payload.text(longest_text);
    const std::optional<std::uint64_t> entries = payload.varint();
    if (!version || !content || !seed || !run || !entries || *entries > most_store_entries) return false;
    header.program_version = *version;
    header.content = *content;
    header.seed = *seed;
    header.run = std::move(*run);
    for (std::uint64_t i = 0; i < *entries; ++i) {
        StoredEntry entry;
        std::optional<std::string> key = payload.text(longest_text);
        const std::optional<std::uint8_t> kind = payload.byte();
        if (!key || !kind || *kind > 1) return false;
        entry.key = std::move(*key);
        // A kind of 0 means a signed number follows, 1 a text; entry.number stays empty for a
        // text, which is how the writer tells the two apart.
        if (*kind == 0) {
            entry.number = payload.signed_varint();
            if (!entry.number) return false;
        } else {
            std::optional<std::string> text = payload.text(longest_text);
            if (!text) return false;
            entry.text = std::move(*text);
        }
        header.store.push_back(std::move(entry));
    }
    return true;
}

bool TapeParser::read_frame(Cursor& payload) {
    const std::optional<std::uint8_t> flags = payload.byte();
    // The four axis flags take bits 2 to 5, so the limit is 4 << 4 = 64 and a byte with either
    // higher bit set is refused.
    if (!flags || *flags >= (tape_kinds::frame_new_axis << known_axes.size())) return false;
    if ((*flags & tape_kinds::frame_new_seconds) != 0) {
        const std::optional<float> seconds = payload.real();
        if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0f) return false;
        last_seconds_ = *seconds;
    }
    for (std::size_t i = 0; i < known_axes.size(); ++i) {
        if ((*flags & (tape_kinds::frame_new_axis << i)) == 0) continue;
        const std::optional<float> axis = payload.real();
        if (!axis || !std::isfinite(*axis)) return false;
        last_axes_[i] = *axis;
    }
    // Keys come last in the payload although their flag sits below the axis flags; the order must
    // match TapeWriter::frame.
    if ((*flags & tape_kinds::frame_new_keys) != 0) {
        const std::optional<std::uint64_t> count = payload.varint();
        if (!count || *count > most_held_keys) return false;
        std::vector<int> keys;
        for (std::uint64_t i = 0; i < *count; ++i) {
            const std::optional<std::int64_t> key = payload.signed_varint();
            if (!key || *key < std::numeric_limits<int>::min() || *key > std::numeric_limits<int>::max()) return false;
            if (!keys.empty() && *key <= keys.back()) return false;  // a set: ascending, each once
            keys.push_back(static_cast<int>(*key));
        }
        last_keys_ = std::move(keys);
    }
    // The stored frame gets the full state, changed or not, so it can be replayed without looking
    // at earlier ones.
    current_.real_seconds = last_seconds_;
    current_.axes = last_axes_;
    current_.held_keys = last_keys_;
    tape_.frames.push_back(std::move(current_));
    current_ = TapeFrame{};
    return true;
}

// Dispatches by kind. A failure with its own message sets damage_ and returns at once; the others
// clear read and get the general message at the end.
bool TapeParser::read_payload(char kind, Cursor& payload) {
    if (!have_header_ && kind != tape_kinds::header) {
        damage_ = "the recording does not begin with its header";
        return false;
    }
    bool read = true;
    switch (kind) {
        case tape_kinds::header:
            if (have_header_) {
                damage_ = "a second header";
                return false;
            }
            have_header_ = true;
            read = read_header(payload);
            break;
        // Both kinds share one payload layout; the kind alone decides whether the use goes before
        // the frame or among those sampled in it.
        case tape_kinds::widget_between:
        case tape_kinds::widget_sampled: {
            const std::optional<WidgetUse> use = read_use(payload);
            read = use.has_value();
            if (!read) break;
            if (kind == tape_kinds::widget_sampled) {
                current_.sampled.push_back(*use);
            } else {
                current_.before.push_back(Between{Between::Kind::Widget, *use, false, {}});
            }
            break;
        }
        case tape_kinds::focus: {
            const std::optional<std::uint8_t> focused = payload.byte();
            read = focused && *focused <= 1;
            if (read) current_.before.push_back(Between{Between::Kind::Focus, {}, *focused == 1, {}});
            break;
        }
        case tape_kinds::note: {
            const std::optional<std::int64_t> code = payload.signed_varint();
            const std::optional<std::int64_t> value = payload.signed_varint();
            constexpr auto low = std::numeric_limits<int>::min();
            constexpr auto high = std::numeric_limits<int>::max();
            read = code && value && *code >= low && *code <= high && *value >= low && *value <= high;
            if (read) {
                current_.before.push_back(
                    Between{Between::Kind::Note, {}, false, TapeNote{static_cast<int>(*code), static_cast<int>(*value)}});
            }
            break;
        }
        case tape_kinds::hour: {
            const std::optional<std::uint8_t> hour = payload.byte();
            read = hour && *hour < hours_per_day;
            if (read) current_.hours.push_back(*hour);
            break;
        }
        case tape_kinds::ready: {
            const std::optional<std::uint8_t> ready = payload.byte();
            read = ready && *ready <= 1;
            if (read) current_.ready_answers.push_back(*ready == 1);
            break;
        }
        case tape_kinds::result: {
            const std::optional<std::uint8_t> result = payload.byte();
            read = result && *result <= static_cast<std::uint8_t>(ShowResult::Failed);
            if (read) current_.results.push_back(static_cast<ShowResult>(*result));
            break;
        }
        case tape_kinds::frame: read = read_frame(payload); break;
        // The end record carries nothing; next_record refuses one with a payload because bytes
        // would be left over.
        case tape_kinds::end: tape_.finished = true; break;
        default: damage_ = "a record of no known kind"; return false;
    }
    if (!read) damage_ = std::string("a record of kind '") + kind + "' does not read";
    return read;
}

// Reads records until the end record, a cut or damage. After a cut the tape keeps its whole
// frames, finished stays false, and records gathered since the last frame are dropped.
TapeReading TapeParser::parse() {
    cursor_.take(tape_bytes::magic.size() + 2);  // read and checked already
    while (!tape_.finished) {
        const Step step = next_record();
        if (step == Step::Damaged) return damaged(damage_);
        if (step == Step::Cut) break;
    }
    if (!have_header_) return {std::nullopt, "replay: the recording is cut short before its header ends"};
    if (tape_.finished) {
        if (cursor_.left() != 0) {
            record_start_ = cursor_.at();
            return damaged("bytes follow the end of the recording");
        }
        // Nothing samples input outside a frame, and no result arrives without one.
        if (!current_.sampled.empty() || !current_.results.empty()) {
            return damaged("input or an advert result after the last frame");
        }
        // What came between the last frame and the end record belongs to no frame, so it is kept
        // apart.
        tape_.after = std::move(current_);
    }
    return {std::move(tape_), {}};
}

}  // namespace

TapeReading read_tape(std::string_view bytes) {
    if (bytes.empty()) return {std::nullopt, "replay: the file is empty, not a recording"};
    const std::string_view start = bytes.substr(0, tape_bytes::magic.size());
    if (start != tape_bytes::magic) {
        if (is_version_start(bytes)) return {std::nullopt, "replay: the recording is cut short before its header ends"};
        return {std::nullopt, "replay: this is not a zombie-waves recording (it does not begin with ZWREPLAY)"};
    }
    Cursor version_bytes(bytes.substr(tape_bytes::magic.size()));
    const std::optional<std::uint8_t> low = version_bytes.byte();
    const std::optional<std::uint8_t> high = version_bytes.byte();
    if (!low || !high) return {std::nullopt, "replay: the recording is cut short before its header ends"};
    // Low byte first, as the writer puts it: bytes 2 and 1 give 2 + 256 = 258.
    const int version = *low | (*high << 8);
    if (version != replay_format_version) {
        return {std::nullopt, "replay: the recording is in format " + std::to_string(version) +
                                  "; this zombie-waves reads format " + std::to_string(replay_format_version)};
    }
    return TapeParser(bytes).parse();
}

TapeReading read_tape_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "replay: cannot read " + file.string()};
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return {std::nullopt, "replay: cannot read " + file.string()};
    return read_tape(bytes);
}

}  // namespace zw
