#pragma once
// The game's pictures, drawn once at load by our own renderer: each model's
// figure at rest, lit by a studio light against nothing, into a square
// texture (mipmapped, so that a small card still looks smooth). The
// textures live as long as the shelf.
#include <memory>
#include <vector>

#include "render/figure/figure_library.h"
#include "render/picture/picture_book.h"
#include "render/picture/picture_models.h"

namespace zw::render {

class PictureShelf {
public:
    // Needs the OpenGL context current; leaves the framebuffer and viewport as it found them.
    PictureShelf(std::shared_ptr<const FigureLibrary> library, const std::vector<PictureModel>& models, int side);
    PictureShelf(const PictureShelf&) = delete;
    PictureShelf& operator=(const PictureShelf&) = delete;
    ~PictureShelf();

    const PictureBook& book() const { return book_; }

private:
    PictureBook book_;
    std::vector<unsigned> textures_;
};

}  // namespace zw::render
