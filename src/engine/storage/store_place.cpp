/*
 * Clears the store's name and the side-file names SQLite would pick up, by moving aside what does
 * not belong there. The store is settled first, then its journal, then the write-ahead files. One
 * PlaceSettling is passed through the steps, and a problem set in one keeps the next from
 * starting, so the caller must look at problem before opening the store.
 */
#include "engine/storage/store_place.h"

#include <array>
#include <chrono>
#include <system_error>

#include "engine/log/log.h"
#include "engine/storage/journal_check.h"
#include "engine/storage/move_aside.h"

namespace zw {
namespace {

std::filesystem::path beside(const std::filesystem::path& store, const char* suffix) {
    std::filesystem::path file = store;
    // Joined without a separator, because SQLite looks for save.sqlite-journal next to
    // save.sqlite.
    file += suffix;
    return file;
}

// Not following links: what is asked about is the name itself.
std::filesystem::file_type kind_of(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::symlink_status(file, ignored).type();
}

bool present(std::filesystem::file_type kind) {
    // symlink_status gives none when the query itself fails; that counts as absent, so nothing is
    // moved for it.
    return kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::none;
}

std::string describe(std::filesystem::file_type kind) {
    switch (kind) {
        case std::filesystem::file_type::symlink: return "a symbolic link";
        case std::filesystem::file_type::directory: return "a folder";
        case std::filesystem::file_type::fifo: return "a FIFO";
        case std::filesystem::file_type::socket: return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character: return "a device";
        default: return "not a regular file";
    }
}

// Moves `file` aside for `why`; returns where it went, or sets the problem.
std::optional<std::filesystem::path> move_for(const std::filesystem::path& file, const std::string& why,
                                              PlaceSettling& settling) {
    const MoveAsideResult moved = move_aside(file, std::chrono::system_clock::now());
    // A failure is handed to the caller in problem and not logged here; a completed move is logged
    // and leaves problem as it was.
    if (!moved.moved_to) {
        settling.problem = file.string() + ": " + why + "; " + moved.problem;
        return std::nullopt;
    }
    log::error(file.string() + ": " + why + "; moved it aside to " + moved.moved_to->string());
    return moved.moved_to;
}

void settle_journal(const std::filesystem::path& store, PlaceSettling& settling) {
    const std::filesystem::path journal = beside(store, "-journal");
    const std::filesystem::file_type kind = kind_of(journal);
    if (!present(kind)) return;
    // Tested before check_journal, so only a regular file is examined as a journal.
    if (kind != std::filesystem::file_type::regular) {
        move_for(journal, "the store's journal is " + describe(kind), settling);
        return;
    }
    const JournalCheck check = check_journal(store, journal);
    // Other verdicts leave the journal in place. After a crash the store's own journal holds what
    // SQLite needs to roll back the unfinished transaction, so moving it away would lose that
    // recovery.
    if (check.verdict == JournalVerdict::Foreign) {
        move_for(journal, "a journal that is not this store's (" + check.why + "), so it may not touch the store",
                 settling);
    }
}

void settle_write_ahead_log(const std::filesystem::path& store, PlaceSettling& settling) {
    // Both names are tried even if the first move fails; if both fail, problem describes the -shm
    // file.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path file = beside(store, suffix);
        if (present(kind_of(file))) move_for(file, "this store keeps no write-ahead log, so it is another's", settling);
    }
}

}  // namespace

PlaceSettling settle_store_place(const std::filesystem::path& store) {
    PlaceSettling settling;
    const std::filesystem::file_type kind = kind_of(store);
    if (present(kind) && kind != std::filesystem::file_type::regular) {
        settling.store_moved_to = move_for(store, "the store is " + describe(kind) + ", not a regular file", settling);
        // Stops here because the journal would otherwise be checked against something that is not
        // a store file.
        if (!settling.problem.empty()) return settling;
    }
    settle_journal(store, settling);
    if (settling.problem.empty()) settle_write_ahead_log(store, settling);
    return settling;
}

}  // namespace zw
