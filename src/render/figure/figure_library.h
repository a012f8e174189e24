#pragma once
// Every figure and clip set of a content folder, loaded and checked once:
// figures/skeleton.json, figures/*.json and clips/*.json (each against the
// controller in animators/ it names). A renderer is drawn as a figure when
// the mesh it wears is one of a figure's looks; its animator's controller
// file names the clips that pose it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/figure/clip.h"
#include "render/figure/figure.h"

namespace zw::render {

struct FigureAndLook {
    const Figure* figure = nullptr;
    int look = -1;
    int index = -1;  // of the figure in the library
};

class FigureLibrary {
public:
    std::shared_ptr<const Skeleton> skeleton;
    std::vector<std::shared_ptr<const Figure>> figures;
    std::vector<std::shared_ptr<const ClipSet>> clip_sets;

    // Null figure when no figure has a look for the mesh.
    FigureAndLook look_for(const std::string& mesh) const;
    // The clips for a controller, by the controller's file name or path.
    const ClipSet* clips_for(const std::string& controller_source) const;

    // Indexes the looks and clip sets; call once the lists are final.
    void index();

private:
    std::map<std::string, FigureAndLook, std::less<>> looks_;
    std::map<std::string, const ClipSet*, std::less<>> clips_;
};

struct FigureLibraryLoad {
    std::shared_ptr<const FigureLibrary> library;
    std::string problem;  // "file: /pointer: what" when the library is empty
};

// The game's animation methods must be registered first: the clip files
// are read against their controllers.
FigureLibraryLoad load_figure_library(const std::filesystem::path& content_folder);

}  // namespace zw::render
