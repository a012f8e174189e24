/*
 * Tries ZW_CONTENT, then the folder installed beside the running executable, then the compiled-in
 * ZW_CONTENT_DIR.
 */
#include "platform/content/content_folder.h"

#include <cstdlib>

namespace zw {

std::optional<std::filesystem::path> installed_content_beside(const std::filesystem::path& executable) {
    // /opt/game/bin/run leads to /opt/game/share/zombie-waves/content.
    const std::filesystem::path folder = executable.parent_path().parent_path() / "share" / "zombie-waves" / "content";
    // With an error code, a failed lookup reads as false instead of throwing.
    std::error_code ignored;
    if (std::filesystem::is_directory(folder, ignored)) return folder;
    return std::nullopt;
}

std::filesystem::path shipped_content_folder() {
    // An empty variable counts as unset.
    if (const char* folder = std::getenv("ZW_CONTENT"); folder != nullptr && *folder != '\0') return folder;
    std::error_code failed;
    // Where this link cannot be read, the compiled-in folder is used.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        if (std::optional<std::filesystem::path> installed = installed_content_beside(executable)) return *installed;
    }
    return ZW_CONTENT_DIR;
}

}  // namespace zw
