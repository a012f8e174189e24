#pragma once
// Controllers by file name, each loaded once, so that every clone of a
// zombie shares one controller instead of reading and holding its own.
// Failed loads are remembered too: a broken file is read and reported once.
// Guarded, so worlds running side by side on several threads may share one.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/animation/controller_loader.h"

namespace zw {

// content/animators/ of the source tree.
std::filesystem::path default_animator_folder();

class AnimatorLibrary {
public:
    explicit AnimatorLibrary(std::filesystem::path folder = default_animator_folder());

    // One library on the default folder for the whole program.
    static AnimatorLibrary& shared();

    const std::filesystem::path& folder() const { return folder_; }

    // `file_name` is relative to the folder ("zombie_walk.json"). The first
    // call reads the file; later calls give the same result.
    ControllerLoad load(std::string_view file_name);
    // The controller, or null after writing the problem to the log (once).
    std::shared_ptr<const AnimatorController> get(std::string_view file_name);

    // Forgets every load, so that edited files are read again; animators
    // keep the controllers they hold.
    void clear();

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::map<std::string, ControllerLoad, std::less<>> loads_;
};

}  // namespace zw
