/*
 * Keeps the outcome of each controller load under its file name, good or bad, and hands out copies
 * that share one controller.
 */
#include "engine/animation/animator_library.h"

#include "engine/content/content_folder.h"
#include "engine/log/log.h"

namespace zw {

std::filesystem::path default_animator_folder() { return shipped_content_folder() / "animators"; }

AnimatorLibrary::AnimatorLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

AnimatorLibrary& AnimatorLibrary::shared() {
    static AnimatorLibrary library;
    return library;
}

ControllerLoad AnimatorLibrary::load(std::string_view file_name) {
    // Held during the file read as well, so two threads asking for the same file at once cause one
    // read; the second waits and finds the entry.
    const std::lock_guard lock(mutex_);
    if (const auto found = loads_.find(file_name); found != loads_.end()) return found->second;
    ControllerLoad loaded = load_animator_controller(folder_ / file_name);
    if (!loaded.ok()) log::error(loaded.error);
    return loads_.emplace(std::string(file_name), std::move(loaded)).first->second;
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::get(std::string_view file_name) {
    return load(file_name).controller;
}

void AnimatorLibrary::clear() {
    const std::lock_guard lock(mutex_);
    loads_.clear();
}

}  // namespace zw
