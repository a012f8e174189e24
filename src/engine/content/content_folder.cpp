/*
 * Picks the folder content is read from, then turns names into paths under it. A name is first
 * checked as plain text, then joined to the folder with links followed, and last tested for still
 * lying below that folder. Failures of these steps come back as message text for the caller to
 * report.
 */
#include "engine/content/content_folder.h"

#include <algorithm>
#include <cstdlib>

namespace zw {

std::optional<std::filesystem::path> installed_content_beside(const std::filesystem::path& executable) {
    // Two steps up from the file: /opt/game/bin/zw gives /opt/game/share/zombie-waves/content.
    const std::filesystem::path folder = executable.parent_path().parent_path() / "share" / "zombie-waves" / "content";
    std::error_code ignored;
    if (std::filesystem::is_directory(folder, ignored)) return folder;
    return std::nullopt;
}

std::filesystem::path shipped_content_folder() {
    // An empty ZW_CONTENT counts as unset; any other value is returned without checking that it
    // exists.
    if (const char* folder = std::getenv("ZW_CONTENT"); folder != nullptr && *folder != '\0') return folder;
    std::error_code failed;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        if (std::optional<std::filesystem::path> installed = installed_content_beside(executable)) return *installed;
    }
    return ZW_CONTENT_DIR;
}

std::string content_name_problem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    // System calls end a path at its first NUL, so the file opened would differ from the name
    // checked.
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL byte";
    const std::filesystem::path path{std::string(name)};
    if (path.has_root_path()) return "\"" + std::string(name) + "\" is not a name inside the content folder";
    // Running while start equals the size catches a trailing slash: "maps/" yields "maps", then an
    // empty part at 5, which is refused.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return "\"" + std::string(name) + "\" is not a name inside the content folder (no \"..\", \".\" or empty parts)";
        }
        start = end + 1;
    }
    return {};
}

namespace {

// Part by part, so that "content-old" does not count as inside "content".
bool lies_inside(const std::filesystem::path& place, const std::filesystem::path& folder) {
    const auto [folder_end, place_at] = std::mismatch(folder.begin(), folder.end(), place.begin(), place.end());
    // The folder itself is refused too, as nothing of the place is left after it.
    return folder_end == folder.end() && place_at != place.end();
}

}  // namespace

ContentName resolve_content_name(const std::filesystem::path& folder, std::string_view name) {
    if (std::string problem = content_name_problem(name); !problem.empty()) return {std::nullopt, std::move(problem)};
    std::error_code error;
    // Both sides need their links followed, or a folder reached through a link would never match
    // its own files. A missing file still resolves, so success does not mean it exists.
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) return {std::nullopt, "cannot find the folder " + folder.string() + ": " + error.message()};
    const std::filesystem::path place = std::filesystem::weakly_canonical(root / std::string(name), error);
    if (error) return {std::nullopt, "cannot follow \"" + std::string(name) + "\": " + error.message()};
    if (!lies_inside(place, root)) {
        return {std::nullopt, "\"" + std::string(name) + "\" leads to " + place.string() + ", outside " + root.string()};
    }
    return {place, {}};
}

}  // namespace zw
