#pragma once
// Where the shipped content lies. An installed game keeps it beside its
// executable, under <prefix>/share/zombie-waves/content for <prefix>/bin;
// a build run from its tree reads the source tree's content/. ZW_CONTENT
// in the environment overrides both.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zw {

// The content folder of an executable at `executable`, if one is installed
// beside it.
std::optional<std::filesystem::path> installed_content_beside(const std::filesystem::path& executable);

std::filesystem::path shipped_content_folder();

// Why `name` cannot name a file of a content folder, or empty when it can: a
// relative path of plain names, with no "..", "." or empty parts.
std::string content_name_problem(std::string_view name);

struct ContentName {
    std::optional<std::filesystem::path> file;
    std::string problem;  // when file is empty
};

// The file `name` stands for inside `folder`, and nowhere else: the name's
// form is checked, and the place it leads to once links are followed must
// still lie in the folder.
ContentName resolve_content_name(const std::filesystem::path& folder, std::string_view name);

}  // namespace zw
