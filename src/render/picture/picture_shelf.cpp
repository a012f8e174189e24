/*
 * Renders each model once into its own texture through a shared framebuffer, then files the
 * texture under the model's name. For each one the look is found, its box framed, the studio light
 * set and the figure drawn, and only then are the mipmaps built. The shelf owns the textures; its
 * book holds the same ids without owning them, so a Picture copied out of the book must not be
 * used after the shelf is gone.
 */
#include "render/picture/picture_shelf.h"

#include "render/figure/figure_painter.h"
#include "render/gl.h"
#include "render/picture/picture_framing.h"
#include "render/world_lighting.h"

namespace zw::render {
namespace {

// The figure fills the square but for this share of its half on each side.
constexpr float picture_margin = 0.08f;

// A key light from above the camera's shoulder, and a cool sky to fill the shadows.
SceneLight studio_light(Vector3 seen_from) {
    SceneLight light;
    // Normalized before the offset is added, so a long seen_from cannot drown the lift: (0, 0, 1)
    // becomes (0.5, 1.2, 1.2), then about (0.28, 0.68, 0.68).
    light.towards_sun = (seen_from.normalized() + Vector3{0.5f, 1.2f, 0.2f}).normalized();
    light.sun = Color{1.05f, 1.0f, 0.92f, 1.0f};
    light.sky = Color{0.55f, 0.6f, 0.7f, 1.0f};
    light.ground = Color{0.32f, 0.3f, 0.28f, 1.0f};
    light.fog = Color{0.5f, 0.5f, 0.5f, 1.0f};
    return light;
}

GLuint square_texture(int side) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // This filter needs every mipmap level, so the texture is not complete for sampling until
    // glGenerateMipmap has run on it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// One depth buffer serves all the pictures, as they share a size; the colour texture is attached
// for each picture in turn. The constructor leaves the framebuffer bound.
struct Offscreen {
    GLuint framebuffer = 0;
    GLuint depth = 0;

    explicit Offscreen(int side) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    ~Offscreen() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depth);
    }
};

}  // namespace

PictureShelf::PictureShelf(std::shared_ptr<const FigureLibrary> library, const std::vector<PictureModel>& models,
                           int side) {
    if (models.empty() || library == nullptr) return;
    GLint before_framebuffer = 0;
    GLint before_viewport[4]{};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before_framebuffer);
    glGetIntegerv(GL_VIEWPORT, before_viewport);
    FigurePainter painter(library);
    // No shadow: a lone figure in a picture casts onto nothing.
    painter.set_detail(ShadingDetail::Low);
    const Offscreen offscreen(side);
    glViewport(0, 0, side, side);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask as well, so without this the depth of one picture could hide
    // the next. The depth, blend and culling state set here is not put back at the end.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    for (const PictureModel& model : models) {
        const FigureAndLook look = library->look_for(model.mesh);
        // A model without a figure gets no entry, so the book answers its name with texture 0.
        if (look.figure == nullptr) continue;
        const GLuint texture = square_texture(side);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteTextures(1, &texture);
            // Every texture has the same size and format, so the rest are given up too. Pictures
            // already made stay, and the restoring below still runs.
            break;
        }
        // Zero alpha leaves the ground round the figure clear.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const FigureLook& worn = look.figure->looks[static_cast<std::size_t>(look.look)];
        // Groups this look leaves out are kept from the box, so that they do not shrink the figure
        // in its square.
        const PictureCamera camera =
            frame_picture(rest_box(build_figure_mesh(*look.figure), worn.left_out, model.cut_below), model.seen_from,
                          picture_margin);
        WorldLighting lighting;
        lighting.set_scene(studio_light(model.seen_from), camera.eye);
        // The painter is shared, so the last model's figure has to go before this one is added.
        painter.scene().clear();
        painter.scene().add_posed(look, Pose{}, Mat4{});
        painter.draw_posed(camera.view_projection, lighting);
        // Bound again because drawing may have bound another texture, and the mipmaps must be made
        // from the finished picture.
        glBindTexture(GL_TEXTURE_2D, texture);
        glGenerateMipmap(GL_TEXTURE_2D);
        textures_.push_back(texture);
        book_.put(model.name, Picture{texture, camera.width_share, camera.height_share});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before_framebuffer));
    glViewport(before_viewport[0], before_viewport[1], before_viewport[2], before_viewport[3]);
}

PictureShelf::~PictureShelf() {
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

}  // namespace zw::render
