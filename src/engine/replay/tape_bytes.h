#pragma once
// The byte-level pieces of the recording's file: little-endian numbers,
// varints (zig-zag for signed ones), texts with their length, CRC-32.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zw::tape_bytes {

inline constexpr std::string_view magic = "ZWREPLAY";

std::uint32_t crc32(std::string_view bytes);

void put_varint(std::string& out, std::uint64_t value);
void put_signed(std::string& out, std::int64_t value);
void put_u32(std::string& out, std::uint32_t value);
void put_u64(std::string& out, std::uint64_t value);
void put_float(std::string& out, float value);
void put_text(std::string& out, std::string_view text);

// Reads from the front of `bytes`; every read fails (empty) rather than
// read past the end, and a failed read leaves the cursor where it was.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::uint64_t> varint();
    std::optional<std::int64_t> signed_varint();
    std::optional<std::uint8_t> byte();
    std::optional<std::uint32_t> u32();
    std::optional<std::uint64_t> u64();
    std::optional<float> real();
    std::optional<std::string> text(std::size_t longest);
    std::optional<std::string_view> take(std::size_t count);

    std::size_t left() const { return bytes_.size() - at_; }
    std::size_t at() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace zw::tape_bytes
