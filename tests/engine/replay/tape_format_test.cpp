// The recording's file: what is written reads back the same, a file cut
// anywhere reads as its whole frames (as a killed program leaves it), and
// damage is refused as "replay: what is wrong".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/replay/replay_format.h"

namespace zw {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Builds input with two axes whose values are checked later and one under an unknown name, which
// must not disturb what is read back.
InputFrame input(float horizontal, float mouse_x, std::set<int> keys) {
    InputFrame frame;
    frame.axes.emplace(std::string(axis_horizontal), horizontal);
    frame.axes.emplace(std::string(axis_mouse_x), mouse_x);
    frame.axes.emplace("Not an axis the game reads", 5.0f);
    frame.held_keys = std::move(keys);
    return frame;
}

// The entries cover a number without text, text without a number, and a negative number of 2^40 in
// size, which a 32-bit field would lose. The third header value is likewise too large for 32 bits.
TapeHeader a_header() {
    return TapeHeader{"1.2.3", "00ff00ff00ff00ff", 1234567890123ull,
                      {StoredEntry{"Money", 250, {}}, StoredEntry{"Weapons", std::nullopt, R"({"items":[]})"},
                       StoredEntry{"Huge", -(std::int64_t{1} << 40), {}}},
                      R"({"seed":3})"};
}

// Every kind of record, frames whose input changes and stays, the tail.
std::string a_session() {
    // What is written before a frame call belongs to that frame when read back, so the order of
    // these calls decides where each record is expected.
    std::ostringstream out;
    TapeWriter writer(out);
    writer.header(a_header());
    // Nothing precedes this frame, so it must read back with an empty before list.
    writer.frame(1.0f / 60.0f, InputFrame{});
    writer.between(Between{Between::Kind::Widget, WidgetUse{42, WidgetUse::Action::ButtonClick, 0.0f, 0}, false, {}});
    writer.between(Between{Between::Kind::Note, {}, false, TapeNote{3, -7}});
    writer.hour(23);
    writer.ready_answer(true);
    // Negative zero and a first set of held keys: the input differs from the frame before and has
    // to be stored.
    writer.frame(0.021f, input(-0.0f, 0.5f, {key_escape, key_left_stick_touched}));
    writer.between(Between{Between::Kind::Focus, {}, false, {}});
    writer.between(Between{Between::Kind::Widget, WidgetUse{7, WidgetUse::Action::SliderSet, 0.25f, 0}, false, {}});
    writer.between(Between{Between::Kind::Widget, WidgetUse{8, WidgetUse::Action::DropdownSet, 0.0f, -2}, false, {}});
    writer.sampled(WidgetUse{9, WidgetUse::Action::PanelEnter, 0.0f, 0});
    writer.result(ShowResult::Skipped);
    // The same input and time step again, so this frame must read back with the keys of the
    // previous one.
    writer.frame(0.021f, input(-0.0f, 0.5f, {key_escape, key_left_stick_touched}));
    writer.sampled(WidgetUse{9, WidgetUse::Action::PanelLeave, 0.0f, 0});
    // A time step of zero, with all keys released: an empty set must replace the earlier keys, not
    // be taken for unchanged input.
    writer.frame(0.0f, input(1.0f, 0.5f, {}));
    // No frame follows these two records, so they come back in the tape's after part.
    writer.between(Between{Between::Kind::Focus, {}, false, {}});
    writer.hour(0);
    // Marks the recording as finished; the tests rely on its absence to recognise a cut file.
    writer.end();
    return out.str();
}

TEST(TapeFormat, WhatIsWrittenReadsBackTheSame) {
    const TapeReading reading = read_tape(a_session());
    ASSERT_TRUE(reading.tape) << reading.problem;
    const Tape& tape = *reading.tape;
    EXPECT_TRUE(tape.finished);
    EXPECT_EQ(tape.header, a_header());
    ASSERT_EQ(tape.frames.size(), 4u);
    EXPECT_TRUE(tape.frames[0].before.empty());
    EXPECT_EQ(tape.frames[1].before.size(), 2u);
    EXPECT_EQ(tape.frames[1].before[1].note, (TapeNote{3, -7}));
    EXPECT_EQ(tape.frames[1].hours, std::vector<int>{23});
    EXPECT_EQ(tape.frames[1].ready_answers, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(tape.frames[1].real_seconds, 0.021f);
    // Comparing with 0.0f would pass for either sign, so the sign bit is looked at instead.
    EXPECT_TRUE(std::signbit(tape.frames[1].axes[0])) << "-0 is input as it came";
    EXPECT_EQ(tape.frames[1].axes[2], 0.5f);
    EXPECT_EQ(tape.frames[1].held_keys, (std::vector<int>{key_escape, key_left_stick_touched}));
    EXPECT_EQ(tape.frames[2].before[1].use, (WidgetUse{7, WidgetUse::Action::SliderSet, 0.25f, 0}));
    EXPECT_EQ(tape.frames[2].before[2].use.option, -2);
    EXPECT_EQ(tape.frames[2].sampled.front().action, WidgetUse::Action::PanelEnter);
    EXPECT_EQ(tape.frames[2].results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_EQ(tape.frames[2].held_keys, tape.frames[1].held_keys) << "unchanged input carries over";
    EXPECT_EQ(tape.frames[3].real_seconds, 0.0f);
    EXPECT_TRUE(tape.frames[3].held_keys.empty());
    EXPECT_EQ(tape.frames[3].axes[0], 1.0f);
    EXPECT_EQ(tape.after.before.size(), 1u);
    EXPECT_EQ(tape.after.hours, std::vector<int>{0});
}

// A killed program leaves any prefix of its file: it reads as the frames it
// holds whole, never as something else, and only a cut inside the header is refused.
TEST(TapeFormat, AFileCutAnywhereReadsAsItsWholeFrames) {
    const std::string bytes = a_session();
    const Tape whole = *read_tape(bytes).tape;
    std::size_t frames_seen = 0;
    // Starts at 1 because an empty file is refused with a message of its own, and stops one byte
    // short of the whole, the only length that may read as finished.
    for (std::size_t length = 1; length < bytes.size(); ++length) {
        const TapeReading reading = read_tape(std::string_view(bytes).substr(0, length));
        if (!reading.tape) {
            EXPECT_EQ(reading.problem, "replay: the recording is cut short before its header ends") << length;
            // Once a frame has been read from a shorter prefix, no longer prefix may be refused.
            EXPECT_EQ(frames_seen, 0u);
            continue;
        }
        const Tape& cut = *reading.tape;
        EXPECT_FALSE(cut.finished) << length;
        EXPECT_EQ(cut.header, whole.header);
        ASSERT_LE(cut.frames.size(), whole.frames.size());
        // More bytes may never yield fewer frames.
        EXPECT_GE(cut.frames.size(), frames_seen);
        frames_seen = cut.frames.size();
        for (std::size_t i = 0; i < cut.frames.size(); ++i) EXPECT_EQ(cut.frames[i], whole.frames[i]) << length;
    }
    // The last prefix lacks a single byte and must still give all the frames, since only what
    // follows them is cut.
    EXPECT_EQ(frames_seen, whole.frames.size());
}

// Tries each bit of the session by itself. A flip may be refused or may make the file read as cut,
// but the result must never pass as a finished recording.
TEST(TapeFormat, EveryFlippedBitIsRefusedOrCut) {
    const std::string bytes = a_session();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = bytes;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            const TapeReading reading = read_tape(flipped);
            if (!reading.tape) {
                EXPECT_THAT(reading.problem, StartsWith("replay: "));
                continue;
            }
            // A length made longer than the file left reads as a cut, never as other content.
            EXPECT_FALSE(reading.tape->finished) << "byte " << at << " bit " << bit;
        }
    }
}

// One damaged input and a part of the message it must cause. Only a part is compared, so a message
// may go on with details such as the byte's position.
struct Refusal {
    const char* name;
    std::string bytes;
    const char* says;
};

// Takes the string by value, so the caller's good session stays intact for the next case. The
// index must lie within the string.
std::string with_byte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

TEST(TapeFormat, DamageIsRefusedWithWhatIsWrong) {
    const std::string good = a_session();
    // Byte 8 holds the format number, and changing it must be reported as another format rather
    // than as a failed check, so the format has to be looked at first. The flips use exclusive or
    // so that the byte is sure to differ from the good one, whatever it was. The place 30 bytes
    // before the end falls in a frame's record, past the header.
    const std::vector<Refusal> refusals = {
        {"empty", "", "replay: the file is empty, not a recording"},
        {"another file", "{\"event\":\"scene_loaded\"}", "replay: this is not a zombie-waves recording"},
        {"another format", with_byte(good, 8, 2), "replay: the recording is in format 2; this zombie-waves reads format 1"},
        {"cut in its header", good.substr(0, 20), "replay: the recording is cut short before its header ends"},
        {"a flipped bit in the header", with_byte(good, 14, static_cast<char>(good[14] ^ 0x10)), "check does not match"},
        {"a flipped bit in a frame", with_byte(good, good.size() - 30, static_cast<char>(good[good.size() - 30] ^ 1)),
         "replay: the recording is damaged at byte"},
        {"bytes after the end", good + "F", "bytes follow the end of the recording"},
    };
    for (const Refusal& refusal : refusals) {
        const TapeReading reading = read_tape(refusal.bytes);
        EXPECT_FALSE(reading.tape) << refusal.name;
        EXPECT_THAT(reading.problem, HasSubstr(refusal.says)) << refusal.name;
    }
}

}  // namespace
}  // namespace zw
