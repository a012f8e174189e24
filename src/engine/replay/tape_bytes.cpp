/*
 * Writes numbers and texts into a byte string and reads them back through a cursor. Each put
 * function has a matching read, and the two must change together or existing recordings stop
 * reading. Reads check the bytes left before they move the cursor.
 */
#include "engine/replay/tape_bytes.h"

#include <array>
#include <cstring>

namespace zw::tape_bytes {
namespace {

// Runs each byte value through eight shift steps of the reflected CRC-32 polynomial at compile
// time, so crc32 needs one lookup per byte.
constexpr std::array<std::uint32_t, 256> crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> table = crc_table();
constexpr int longest_varint_bytes = 10;

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
// 0x02. Zero still takes one byte.
void put_varint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

void put_signed(std::string& out, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Folds the sign into the lowest bit so that small negatives stay short: -1 becomes 1, 1
    // becomes 2 and -2 becomes 3. The shift is done on the unsigned copy.
    put_varint(out, (bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
}

void put_u32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put_u64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void put_float(std::string& out, float value) {
    // Stores the exact bits, which the replayer's bitwise check of the time step relies on.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put_u32(out, bits);
}

void put_text(std::string& out, std::string_view text) {
    put_varint(out, text.size());
    out.append(text);
}

std::optional<std::uint64_t> Cursor::varint() {
    std::uint64_t value = 0;
    for (int i = 0; i < longest_varint_bytes && at_ + static_cast<std::size_t>(i) < bytes_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)]);
        // The tenth byte holds the top bit only.
        if (i == longest_varint_bytes - 1 && byte > 1) return std::nullopt;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            // The cursor moves only once the final byte is found, so a varint that is cut off or
            // too long leaves it in place.
            at_ += static_cast<std::size_t>(i) + 1;
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> Cursor::signed_varint() {
    const std::optional<std::uint64_t> bits = varint();
    if (!bits) return std::nullopt;
    // The second term is all ones for an odd number and zero for an even one: 3 gives 1 with every
    // bit flipped, which is -2.
    return static_cast<std::int64_t>((*bits >> 1) ^ (~(*bits & 1) + 1));
}

std::optional<std::uint8_t> Cursor::byte() {
    if (left() < 1) return std::nullopt;
    return static_cast<std::uint8_t>(bytes_[at_++]);
}

std::optional<std::uint32_t> Cursor::u32() {
    if (left() < 4) return std::nullopt;
    std::uint32_t value = 0;
    // Goes through unsigned char first, or a byte such as 0xFF could widen to a negative number
    // and set the higher bits.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
    return value;
}

std::optional<std::uint64_t> Cursor::u64() {
    if (left() < 8) return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
    return value;
}

std::optional<float> Cursor::real() {
    const std::optional<std::uint32_t> bits = u32();
    if (!bits) return std::nullopt;
    float value = 0.0f;
    std::memcpy(&value, &*bits, sizeof value);
    return value;
}

std::optional<std::string_view> Cursor::take(std::size_t count) {
    if (left() < count) return std::nullopt;
    // A view into the cursor's own bytes, valid only while the buffer behind them lives.
    const std::string_view part = bytes_.substr(at_, count);
    at_ += count;
    return part;
}

std::optional<std::string> Cursor::text(std::size_t longest) {
    const std::size_t start = at_;
    const std::optional<std::uint64_t> size = varint();
    if (!size || *size > longest || *size > left()) {
        // The length has already been read by now, so the cursor is put back by hand.
        at_ = start;
        return std::nullopt;
    }
    return std::string(*take(static_cast<std::size_t>(*size)));
}

}  // namespace zw::tape_bytes
