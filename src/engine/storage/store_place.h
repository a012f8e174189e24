#pragma once
// Readies the store's place before SQLite opens it. SQLite follows a link
// in the store's place (turning the file it leads to into a store, or making
// one outside the folder), and takes whatever journal or write-ahead log
// lies beside the store for the store's own.
#include <filesystem>
#include <optional>
#include <string>

namespace zw {

struct PlaceSettling {
    std::optional<std::filesystem::path> store_moved_to;  // where a store that was no regular file went
    std::string problem;                                  // set when something could not be moved
};

// A store that is not a regular file (a link, dangling or not, a folder, a
// device) is moved aside, the link itself and never what it leads to; so is
// a journal that is not the store's own (journal_check.h) or no regular
// file, and any write-ahead log, which this store never keeps. Each move is
// logged; nothing is deleted.
PlaceSettling settle_store_place(const std::filesystem::path& store);

}  // namespace zw
