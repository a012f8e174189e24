#pragma once
// Where the shipped content lies. An installed game keeps it beside its
// executable, under <prefix>/share/zombie-waves/content for <prefix>/bin;
// a build run from its tree reads the source tree's content/. ZW_CONTENT
// in the environment overrides both.
#include <filesystem>
#include <optional>

namespace zw {

// The content folder of an executable at `executable`, if one is installed
// beside it.
std::optional<std::filesystem::path> installed_content_beside(const std::filesystem::path& executable);

std::filesystem::path shipped_content_folder();

}  // namespace zw
