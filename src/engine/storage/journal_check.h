#pragma once
// SQLite pairs a rollback journal with a database by its file name alone: a
// journal left beside our store by some other database would be played back
// into our store at its next read, writing that database's pages over ours.
// So a journal that could write anything is first checked against the store.
#include <filesystem>
#include <string>

namespace zw {

enum class JournalVerdict {
    Harmless,  // none, or nothing SQLite would play back (no journal header in it)
    Ours,      // the journal of a write to this store that did not finish
    Foreign,   // a journal that is not this store's
};

struct JournalCheck {
    JournalVerdict verdict = JournalVerdict::Harmless;
    std::string why;  // for Foreign
};

// A journal is this store's when its page size is the store's, and either
// it holds the store's first page as it was before the write (the same
// application id, and a change counter the write left as it was or one
// higher), or it would play nothing back and cut nothing off.
JournalCheck check_journal(const std::filesystem::path& store, const std::filesystem::path& journal);

}  // namespace zw
