/*
 * Judges whether a rollback journal lying beside an SQLite store was written for that store, since
 * playing back another database's journal would overwrite good pages. check_journal reads the
 * journal's header, compares page sizes, then looks for the journal's copy of page 1 and holds it
 * against the store's present first page. Without such a copy, only a journal that would change
 * nothing passes. Both files are opened for reading only.
 */
#include "engine/storage/journal_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace zw {
namespace {

constexpr std::array<unsigned char, 8> journal_magic = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// The magic takes 8 bytes and is followed by five four-byte numbers: 8 + 5 * 4 = 28. The second
// number, at offset 12, is not needed here and is not read.
constexpr std::size_t journal_header_size = 28;
constexpr std::size_t database_header_size = 100;
// Offsets in a database's first page (the database header).
constexpr std::size_t page_size_at = 16;
constexpr std::size_t change_counter_at = 24;
constexpr std::size_t application_id_at = 68;
// nRec when the journal was written without syncing: the records run to the end.
constexpr std::uint32_t records_to_the_end = 0xffffffff;

// The bytes 00 00 10 00 give 4096. Each byte is widened to unsigned first, as shifting a plain int
// by 24 could run into its sign bit.
std::uint32_t big_endian_32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// SQLite writes 65536 as 1.
std::uint32_t database_page_size(const unsigned char* header) {
    // Two bytes reach only to 65535, hence the special case below; 10 00 gives 4096.
    const std::uint32_t size = (std::uint32_t{header[page_size_at]} << 8) | header[page_size_at + 1];
    return size == 1 ? 65536 : size;
}

// Owns the descriptor and closes it once, which is why copying is ruled out.
class OpenFile {
public:
    // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link, so such a
    // file counts as not open.
    explicit OpenFile(const std::filesystem::path& file) : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {}
    ~OpenFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool is_open() const { return descriptor_ >= 0; }
    // A failed fstat reads as size 0, the same as an empty file.
    std::uint64_t size() const {
        struct stat status {};
        return ::fstat(descriptor_, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    }
    // True only when all `count` bytes were read; a short read at the end of the file counts as a
    // failure. The offset is given with each call, so reads may come in any order.
    bool read_at(std::uint64_t offset, unsigned char* into, std::size_t count) const {
        return ::pread(descriptor_, into, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
    }

private:
    int descriptor_;
};

struct JournalHeader {
    std::uint32_t records;
    std::uint32_t original_pages;
    std::uint32_t sector_size;
    std::uint32_t page_size;
};

bool has_magic_at(const OpenFile& journal, std::uint64_t offset) {
    std::array<unsigned char, journal_magic.size()> bytes{};
    return journal.read_at(offset, bytes.data(), bytes.size()) &&
           std::memcmp(bytes.data(), journal_magic.data(), journal_magic.size()) == 0;
}

std::optional<JournalHeader> read_journal_header(const OpenFile& journal) {
    std::array<unsigned char, journal_header_size> bytes{};
    if (!journal.read_at(0, bytes.data(), bytes.size())) return std::nullopt;
    if (!has_magic_at(journal, 0)) return std::nullopt;
    return JournalHeader{big_endian_32(&bytes[8]), big_endian_32(&bytes[16]), big_endian_32(&bytes[20]),
                         big_endian_32(&bytes[24])};
}

// The copy of page 1 among the records, if the journal holds one.
std::optional<std::array<unsigned char, database_header_size>> first_page_copy(const OpenFile& journal,
                                                                               const JournalHeader& header) {
    // A record is a page number, the page and a checksum: with pages of 4096 bytes that is 4104.
    // Counted in 64 bits, so that a huge page size in a damaged header cannot wrap round.
    const std::uint64_t record_size = 4 + std::uint64_t{header.page_size} + 4;
    const std::uint64_t end = journal.size();
    // The header is padded to a full sector, so with sectors of 512 the records start at 512, 4616
    // and so on. A record cut off by the end of the file is not looked at.
    std::uint64_t offset = header.sector_size;
    for (std::uint64_t record = 0; offset + record_size <= end; ++record, offset += record_size) {
        if (header.records != records_to_the_end && record >= header.records) break;
        std::array<unsigned char, 4> page{};
        if (!journal.read_at(offset, page.data(), page.size())) break;
        if (big_endian_32(page.data()) != 1) continue;
        std::array<unsigned char, database_header_size> copy{};
        if (!journal.read_at(offset + 4, copy.data(), copy.size())) break;
        return copy;
    }
    return std::nullopt;
}

JournalCheck foreign(std::string why) { return {JournalVerdict::Foreign, std::move(why)}; }

// The copy shows the page as it was before the write, and a write raises the change counter by
// one. With 41 in the copy, the store may be at 41 (page 1 not yet written) or 42 (written);
// anything else is foreign.
JournalCheck judge_first_page(const unsigned char* store_header, const unsigned char* before) {
    if (std::memcmp(store_header + application_id_at, before + application_id_at, 4) != 0) {
        return foreign("it holds the first page of a database with another application id");
    }
    const std::uint32_t counter_now = big_endian_32(store_header + change_counter_at);
    const std::uint32_t counter_before = big_endian_32(before + change_counter_at);
    if (counter_now != counter_before && counter_now != counter_before + 1) {
        return foreign("it holds the store's first page from change " + std::to_string(counter_before) +
                       ", and the store is at change " + std::to_string(counter_now));
    }
    return {JournalVerdict::Ours, {}};
}

}  // namespace

JournalCheck check_journal(const std::filesystem::path& store, const std::filesystem::path& journal_file) {
    const OpenFile journal(journal_file);
    if (!journal.is_open()) return {};
    const std::optional<JournalHeader> header = read_journal_header(journal);
    if (!header) return {};
    const OpenFile database(store);
    // A store that cannot be opened is treated like an empty one.
    const std::uint64_t store_size = database.is_open() ? database.size() : 0;
    // SQLite throws away the journal of a store that is still empty.
    if (store_size == 0) return {};
    std::array<unsigned char, database_header_size> store_header{};
    // Reached by a store of 1 to 99 bytes, too short for a database header, or when the read
    // fails.
    if (!database.read_at(0, store_header.data(), store_header.size())) {
        return foreign("the store is too short to have written it");
    }
    const std::uint32_t page_size = database_page_size(store_header.data());
    // Has to be settled before the search for page 1, which steps through the records by the
    // journal's page size.
    if (header->page_size != page_size) {
        return foreign("its pages are " + std::to_string(header->page_size) + " bytes, the store's " +
                       std::to_string(page_size));
    }
    if (const auto before = first_page_copy(journal, *header)) return judge_first_page(store_header.data(), before->data());
    // Every write journals the first page before it touches the store, so
    // without one nothing was written yet: playing it back may only leave
    // the store as long as it is, with no second part to play after it.
    if (header->records == 0 && std::uint64_t{header->original_pages} * page_size == store_size &&
        !has_magic_at(journal, header->sector_size)) {
        // With pages of 4096 bytes, a store of 20480 bytes gets here only if the journal names 5
        // original pages.
        return {JournalVerdict::Ours, {}};
    }
    return foreign("it does not hold the store's first page");
}

}  // namespace zw
