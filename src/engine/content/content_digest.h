#pragma once
// A short fingerprint of a content folder, so that outputs made from it can
// say which content they were made from and be told apart when it differs.
#include <filesystem>
#include <optional>
#include <string>

namespace zw {

// Sixteen hex digits of a 64-bit FNV-1a over every regular file under the
// folder, taken in the order of their paths relative to it, each path and
// length before its bytes (so moving bytes between files changes it). It
// catches edits, not tampering. nullopt when a file cannot be read.
std::optional<std::string> content_digest(const std::filesystem::path& folder);

}  // namespace zw
