/*
 * Loads the skeleton, then the figures read against it, then the clip sets, each read against that
 * skeleton and its own controller. The loading steps return an empty string on success and
 * otherwise the first problem, which ends the load. The finished lists are then indexed by mesh
 * and by controller file name, and the two lookups answer from those maps.
 */
#include "render/figure/figure_library.h"

#include <algorithm>

#include "engine/animation/controller_loader.h"
#include "engine/content/text_file.h"
#include "render/figure/clip_loader.h"
#include "render/figure/figure_loader.h"

namespace zw::render {
namespace {

constexpr const char* skeleton_file = "skeleton.json";

// A folder that cannot be opened gives an empty list, not a problem. Subfolders are not searched.
std::vector<std::filesystem::path> json_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting fixes which problem is met first and which figure
    // comes first in the index.
    std::sort(files.begin(), files.end());
    return files;
}

std::string unreadable(const std::filesystem::path& file) { return file.string() + ": cannot be read"; }

std::string load_figures(const std::filesystem::path& folder, FigureLibrary& library) {
    const std::filesystem::path skeleton_path = folder / skeleton_file;
    const std::optional<std::string> skeleton_text = read_text_file(skeleton_path);
    if (!skeleton_text) return unreadable(skeleton_path);
    SkeletonLoad skeleton = read_skeleton(skeleton_path.string(), *skeleton_text);
    if (!skeleton.skeleton) return skeleton.problem;
    // Set before any figure is read, as the figures share this one skeleton and load_clips
    // dereferences it later.
    library.skeleton = skeleton.skeleton;
    for (const std::filesystem::path& file : json_files(folder)) {
        if (file.filename() == skeleton_file) continue;
        const std::optional<std::string> text = read_text_file(file);
        if (!text) return unreadable(file);
        FigureLoad figure = read_figure(file.string(), *text, library.skeleton);
        if (!figure.figure) return figure.problem;
        library.figures.push_back(figure.figure);
    }
    return {};
}

std::string load_clips(const std::filesystem::path& content_folder, FigureLibrary& library) {
    for (const std::filesystem::path& file : json_files(content_folder / "clips")) {
        const std::optional<std::string> text = read_text_file(file);
        if (!text) return unreadable(file);
        // The text is read twice: first for the controller it names, then in full once that
        // controller is loaded.
        const ClipTarget target = clip_target(file.string(), *text);
        if (!target.problem.empty()) return target.problem;
        const ControllerLoad controller = load_animator_controller(content_folder / "animators" / target.controller);
        // Reported against the clip file, since its /controller entry led here.
        if (!controller.ok()) return file.string() + ": /controller: " + controller.error;
        ClipSetLoad clips = read_clip_set(file.string(), *text, *library.skeleton, *controller.controller);
        if (!clips.clips) return clips.problem;
        library.clip_sets.push_back(clips.clips);
    }
    return {};
}

// Used on both sides of the clip lookup, so "a/walk.json" and "b/walk.json" are the same key.
std::string file_name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

// The maps hold plain pointers to objects the lists own, and positions in `figures`; a change to
// either list calls for a new index.
void FigureLibrary::index() {
    looks_.clear();
    clips_.clear();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        for (std::size_t look = 0; look < figures[i]->looks.size(); ++look) {
            // emplace keeps the first entry, so a mesh claimed by two figures goes to the one
            // earlier in the list.
            looks_.emplace(figures[i]->looks[look].mesh,
                           FigureAndLook{figures[i].get(), static_cast<int>(look), static_cast<int>(i)});
        }
    }
    for (const auto& set : clip_sets) clips_.emplace(file_name_of(set->controller), set.get());
}

FigureAndLook FigureLibrary::look_for(const std::string& mesh) const {
    const auto found = looks_.find(mesh);
    return found != looks_.end() ? found->second : FigureAndLook{};
}

const ClipSet* FigureLibrary::clips_for(const std::string& controller_source) const {
    const auto found = clips_.find(file_name_of(controller_source));
    return found != clips_.end() ? found->second : nullptr;
}

FigureLibraryLoad load_figure_library(const std::filesystem::path& content_folder) {
    auto library = std::make_shared<FigureLibrary>();
    if (std::string problem = load_figures(content_folder / "figures", *library); !problem.empty()) {
        // The partly filled library is dropped here, so a caller gets a whole one or none.
        return {nullptr, std::move(problem)};
    }
    if (std::string problem = load_clips(content_folder, *library); !problem.empty()) return {nullptr, std::move(problem)};
    library->index();
    return {std::move(library), {}};
}

}  // namespace zw::render
