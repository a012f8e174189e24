#include "render/world_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/effects_system.h"
#include "engine/scene/world.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/frustum.h"
#include "engine/visibility/renderer.h"
#include "engine/visibility/visibility_system.h"
#include "render/camera_clearance.h"
#include "render/world_shaders.h"

namespace zw::render {
namespace {

constexpr GLenum front_face_winding = GL_CW;
constexpr float faded_alpha = 0.3f;
// The shadow map covers this far each side of where the camera looks: the
// whole picture at the game's camera height, and no texel wasted behind it.
constexpr float shadow_half_extent = 24.0f;
// Where the view's centre meets no ground (a level camera), it looks this far ahead.
constexpr float level_look_distance = 15.0f;
// Shapes whose top is no higher than this are the ground, not things on it.
constexpr float ground_top = 0.05f;
// A pickup bobs this many times a second (in radians), turning as it goes.
constexpr float bob_rate = 3.0f;
constexpr float turn_degrees_per_beat = 30.0f;

// Writes to the program in use, so call use() first. GL_FALSE means the matrix is not transposed:
// its data must be stored column by column.
void set_matrix(GLint location, const Mat4& matrix) { glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data()); }

// The distance to the nearest point of the shape's box: the ground, huge
// and under everything, counts as near and is drawn early.
float distance_to(const Renderer& renderer, Vector3 eye) {
    const Bounds box = renderer.world_bounds();
    const Vector3 low = box.min(), high = box.max();
    const Vector3 nearest{std::clamp(eye.x, low.x, high.x), std::clamp(eye.y, low.y, high.y),
                          std::clamp(eye.z, low.z, high.z)};
    // Zero when the eye is inside the box. An eye 5 above a wide floor gets 5, however far off the
    // floor's centre is.
    return Vector3::distance(nearest, eye);
}

int shadow_map_size(ShadingDetail detail) {
    switch (detail) {
        case ShadingDetail::Low: return 0;
        case ShadingDetail::Medium: return 1024;
        case ShadingDetail::High: return 2048;
    }
    return 0;
}

ShaderProgram lit_shapes(ShadingDetail detail, int pattern) {
    return ShaderProgram(world_shader_source(shape_vertex_shader, detail).c_str(),
                         world_fragment_shader_source(detail, pattern).c_str());
}

// The point of the ground at the centre of the view.
Vector3 look_point(Vector3 eye, Vector3 forward) {
    if (forward.y < -0.05f) return eye + forward * (eye.y / -forward.y);
    return eye + forward * level_look_distance;
}

// Whether the shape stands over the shadow map's square around `focus`.
// The ground and what lies under it only receive shadows: drawn into the
// map they would fill all of it, every frame, for nothing.
bool stands_over_square(const Renderer& renderer, Vector3 focus, float half_extent) {
    const Bounds box = renderer.world_bounds();
    const Vector3 low = box.min(), high = box.max();
    return high.y > ground_top && low.x <= focus.x + half_extent && high.x >= focus.x - half_extent && low.z <= focus.z + half_extent &&
           high.z >= focus.z - half_extent;
}

// Keeps a flattened axis (a scale of 0) from dividing by zero in the normals.
Vector3 inverse_scale(Vector3 size) {
    // Losing the sign does no harm, since the vertex shader multiplies by this value twice.
    auto inverse = [](float v) { return 1.0f / std::max(std::fabs(v), 1e-4f); };
    return {inverse(size.x), inverse(size.y), inverse(size.z)};
}

GpuMesh::Instance instance_of(Vector3 position, Quaternion rotation, Vector3 size, Color c, Color glow, int row) {
    GpuMesh::Instance instance{};
    const Mat4 model = placement(position, rotation, size);
    std::copy(model.m.begin(), model.m.end(), instance.model);
    const Vector3 inverse = inverse_scale(size);
    instance.inverse_scale[0] = inverse.x;
    instance.inverse_scale[1] = inverse.y;
    instance.inverse_scale[2] = inverse.z;
    instance.color[0] = c.r;
    instance.color[1] = c.g;
    instance.color[2] = c.b;
    instance.color[3] = c.a;
    instance.emission[0] = glow.r;
    instance.emission[1] = glow.g;
    instance.emission[2] = glow.b;
    instance.material = static_cast<float>(row);
    return instance;
}

// Which lit program paints a piece: its material's pattern, plain without one.
std::size_t pattern_of(const Material* material) {
    return static_cast<std::size_t>(material != nullptr ? material->pattern : MaterialPattern::Plain);
}

bool is_drawn(const Renderer& renderer) {
    return renderer.drawn && renderer.color.a > 0.0f && renderer.is_active_and_enabled();
}

// Not drawn as a shape, but a layer may draw what it wears (a ragdoll's figure).
bool may_be_worn(const Renderer& renderer) {
    return !renderer.drawn && !renderer.shared_mesh().empty() && renderer.is_active_and_enabled();
}

}  // namespace

WorldPainter::WorldPainter(WorldLooks looks)
    : looks_(std::move(looks)),
      watch_(looks_.effects),
      shape_shadows_(world_shader_source(shape_shadow_vertex_shader, detail_).c_str(),
                     world_shader_source(depth_only_fragment_shader, detail_).c_str()),
      effects_(detail_),
      box_(box_mesh()),
      sphere_(sphere_mesh(12, 8)),
      cylinder_(cylinder_mesh(12)),
      drum_(drum_mesh(16)) {
    glGenBuffers(1, &instance_buffer_);
    for (GpuMesh* mesh : {&box_, &sphere_, &cylinder_, &drum_}) mesh->read_instances_from(instance_buffer_);
    if (const int size = shadow_map_size(detail_); size > 0) shadow_ = std::make_unique<ShadowMap>(size);
    lighting_.set_materials(&looks_.materials);
}

void WorldPainter::set_detail(ShadingDetail detail) {
    if (detail == detail_) return;
    detail_ = detail;
    for (std::optional<ShaderProgram>& program : lit_shapes_) program.reset();
    effects_.set_detail(detail);
    for (WorldLayer* layer : layers_) layer->set_detail(detail);
    const int size = shadow_map_size(detail);
    shadow_ = size > 0 ? std::make_unique<ShadowMap>(size) : nullptr;
}

void WorldPainter::add_layer(WorldLayer& layer) {
    layers_.push_back(&layer);
    layer.set_detail(detail_);
}

void WorldPainter::remove_layer(WorldLayer& layer) { std::erase(layers_, &layer); }

WorldPainter::~WorldPainter() { glDeleteBuffers(1, &instance_buffer_); }

PaintedCounts WorldPainter::paint(const World& world, Viewport viewport) {
    glViewport(0, 0, viewport.width, viewport.height);
    const SceneLight scene = scene_light_of(world);
    glClearColor(scene.fog.r, scene.fog.g, scene.fog.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const VisibilitySystem* visibility = world.system<VisibilitySystem>();
    const Camera* camera = visibility != nullptr ? visibility->main_camera() : nullptr;
    last_eye_.reset();
    if (camera == nullptr) return {};

    std::vector<const Renderer*> drawn;
    std::vector<const Renderer*> worn;
    for (const Renderer* renderer : visibility->renderers()) {
        if (is_drawn(*renderer)) drawn.push_back(renderer);
        if (!layers_.empty() && may_be_worn(*renderer)) worn.push_back(renderer);
    }
    const Transform& at = camera->transform();
    // A blast's shake moves only the picture, after the camera chose where it stands.
    const Vector3 eye_position = at.position() + watch_.shake();
    // Walls and props in front of the player are drawn see-through.
    std::vector<const Renderer*> faded;
    if (const std::optional<Vector3> followed = followed_point(*camera)) {
        faded = view_blockers(drawn, *camera, eye_position, *followed);
    }
    last_eye_ = EyeView{eye_position, at.rotation(), camera->field_of_view, viewport.aspect(), camera->near_clip};
    const Eye eye{view_from(eye_position, at.rotation()),
                  perspective(camera->field_of_view, viewport.aspect(), camera->near_clip, camera->far_clip),
                  eye_position};
    const Frustum sees = Frustum::perspective(eye_position, at.rotation(), camera->field_of_view, viewport.aspect(),
                                              camera->near_clip, camera->far_clip);
    std::vector<const Renderer*> seen;
    for (const Renderer* renderer : drawn) {
        if (sees.intersects(renderer->world_bounds())) seen.push_back(renderer);
    }
    std::erase_if(worn, [&sees](const Renderer* renderer) { return !sees.intersects(renderer->world_bounds()); });
    LayerClaims claims{seen, worn, drawn, faded, followed_point(*camera).value_or(eye_position), eye_position};
    for (WorldLayer* layer : layers_) layer->claim(world, claims);
    lighting_.set_scene(scene, eye_position);
    lighting_.set_point_lights(watch_.lights());
    now_ = static_cast<float>(world.clock().time());
    if (shadow_) cast_shadows(world, drawn, look_point(eye_position, at.rotation().forward()), viewport);
    lighting_.set_shadow(shadow_.get());
    const EffectsView effects_view{eye.view, eye.projection, eye.position, viewport.height};
    paint_shapes(world, seen, eye, faded);
    add_halos(seen, eye.position);
    const int particles = effects_.paint_particles(world, looks_.effects, watch_, effects_view);
    return PaintedCounts{static_cast<int>(seen.size()), particles, static_cast<int>(watch_.tracers().size())};
}

// Opaque shapes first; see-through ones after them, far to near, over the
// depth the opaque ones left.
void WorldPainter::paint_shapes(const World& world, const std::vector<const Renderer*>& renderers, const Eye& eye,
                                const std::vector<const Renderer*>& faded) {
    const Mat4 view_projection = eye.projection * eye.view;
    lit_view_projection_ = view_projection;
    lit_set_.fill(false);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Our shapes are closed, so their far sides are never seen; a software
    // rasteriser is glad of every triangle it need not fill.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(front_face_winding);
    std::vector<const Renderer*> see_through;
    auto is_faded = [&faded](const Renderer* renderer) {
        return std::find(faded.begin(), faded.end(), renderer) != faded.end();
    };
    std::vector<const Renderer*> opaque;
    for (const Renderer* renderer : renderers) {
        (renderer->color.a < 1.0f || is_faded(renderer) ? see_through : opaque).push_back(renderer);
    }
    // Near to far, so that the depth test turns away most hidden pixels
    // before they are shaded.
    std::sort(opaque.begin(), opaque.end(), [&eye](const Renderer* a, const Renderer* b) {
        return distance_to(*a, eye.position) < distance_to(*b, eye.position);
    });
    for (const Renderer* renderer : opaque) add_shape(*renderer, 1.0f, batches_);
    draw_lit(batches_);
    for (WorldLayer* layer : layers_) layer->draw_lit(world, view_projection, lighting_);
    glDisable(GL_CULL_FACE);
    effects_.paint_marks(watch_.marks(), now_, EffectsView{eye.view, eye.projection, eye.position, 0}, lighting_);
    glEnable(GL_CULL_FACE);
    std::sort(see_through.begin(), see_through.end(), [&eye](const Renderer* a, const Renderer* b) {
        return distance_to(*a, eye.position) > distance_to(*b, eye.position);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Renderer* renderer : see_through) {
        add_shape(*renderer, is_faded(renderer) ? faded_alpha : 1.0f, batches_);
        draw_lit(batches_);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Everything that stands over the map's square, depth only, as the sun sees
// it. Front faces are left out: a lit face then meets the depth of its
// shape's far side, which keeps it from shadowing itself.
void WorldPainter::cast_shadows(const World& world, const std::vector<const Renderer*>& drawn, Vector3 focus,
                                Viewport viewport) {
    shadow_->aim(focus, lighting_.scene().towards_sun, shadow_half_extent);
    shadow_->begin();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_CULL_FACE);
    glFrontFace(front_face_winding);
    glCullFace(GL_FRONT);
    shape_shadows_.use();
    set_matrix(shape_shadows_.uniform("u_view_projection"), shadow_->sun_view_projection());
    for (const Renderer* renderer : drawn) {
        if (renderer->color.a >= 1.0f && stands_over_square(*renderer, focus, shadow_half_extent)) {
            add_shape(*renderer, 1.0f, batches_);
        }
    }
    draw_depth(batches_);
    glCullFace(GL_BACK);
    for (WorldLayer* layer : layers_) layer->cast_shadow(world, shadow_->sun_view_projection());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_CULL_FACE);
    shadow_->finish(viewport.width, viewport.height);
}

// Round the middle of the shape's bob, so that it bobs within its halo. A
// halo is flat and faces the eye: where it stood, the ground in front of the
// shape would cut its lower half off, so it is drawn half its size nearer
// the eye, shrunk to cover the same part of the picture.
void WorldPainter::add_halos(const std::vector<const Renderer*>& seen, Vector3 eye) {
    for (const Renderer* renderer : seen) {
        const std::string* worn = watch_.worn_by(*renderer);
        const Material* material = looks_.materials.find(worn != nullptr ? *worn : renderer->shared_mesh());
        if (material == nullptr || material->halo.a <= 0.0f) continue;
        const Vector3 centre = renderer->world_bounds().center + Vector3{0.0f, material->bob / 2.0f, 0.0f};
        const float distance = Vector3::distance(centre, eye);
        if (distance <= 1e-3f) continue;
        const float nearer = std::min(material->halo_size / 2.0f, distance / 2.0f);
        const float kept = (distance - nearer) / distance;
        effects_.add_halo(eye + (centre - eye) * kept, material->halo, material->halo_size * kept);
    }
}

void WorldPainter::add_shape(const Renderer& renderer, float alpha, Batches& batches) const {
    const Transform& at = renderer.transform();
    const Vector3 scale = at.lossy_scale();
    const Vector3 size = Vector3::scale(renderer.local_bounds.size, scale);
    Vector3 centre = at.position() + at.rotation() * Vector3::scale(renderer.local_bounds.center, scale);
    Quaternion rotation = at.rotation();
    const std::string* worn = watch_.worn_by(renderer);
    const int row = looks_.materials.row_of(worn != nullptr ? *worn : renderer.shared_mesh());
    const Material* material = looks_.materials.at_row(row);
    if (material != nullptr && material->bob > 0.0f) {
        // Each pickup on its own beat, from where it lies.
        const float beat = now_ * bob_rate + centre.x * 1.7f + centre.z;
        centre.y += material->bob * (0.5f + 0.5f * std::sin(beat));
        rotation = Quaternion::euler(0.0f, beat * turn_degrees_per_beat, 0.0f) * rotation;
    }
    const Color glow = watch_.glow_of(renderer);
    const Color c{renderer.color.r, renderer.color.g, renderer.color.b, renderer.color.a * alpha};
    PieceBatches& own = batches[pattern_of(material)];
    auto add = [&own, &rotation, &c, &glow, row](Piece piece, Vector3 position, Vector3 piece_size) {
        own[piece].push_back(instance_of(position, rotation, piece_size, c, glow, row));
    };
    switch (renderer.shape) {
        case RenderShape::Box: add(box_piece, centre, size); break;
        case RenderShape::Sphere: add(sphere_piece, centre, size); break;
        case RenderShape::Capsule: {
            if (material != nullptr && material->form == MaterialForm::Drum) {
                add(drum_piece, centre, size);
                break;
            }
            // Round ends as wide as the body; what is left of the height is the tube.
            const float end_height = std::min(size.y, std::min(size.x, size.z));
            const float tube = size.y - end_height;
            const Vector3 up = rotation * Vector3{0.0f, tube / 2.0f, 0.0f};
            const Vector3 end{size.x, end_height, size.z};
            if (tube > 0.0f) add(tube_piece, centre, Vector3{size.x, tube, size.z});
            add(sphere_piece, centre + up, end);
            if (tube > 0.0f) add(sphere_piece, centre - up, end);
            break;
        }
    }
    if (const std::vector<DressingPiece>* pieces = looks_.dressing.on(renderer.game_object().name())) {
        add_dressing(*pieces, at, alpha, batches);
    }
}

// The host's own pieces lie in its frame; its scale stays out of them, so a
// fence's pickets keep their size on a wall of any length.
void WorldPainter::add_dressing(const std::vector<DressingPiece>& pieces, const Transform& host, float alpha,
                                Batches& batches) const {
    const Vector3 origin = host.position();
    const Quaternion turn = host.rotation();
    const Color no_glow{0.0f, 0.0f, 0.0f, 0.0f};
    for (const DressingPiece& piece : pieces) {
        if (piece.least_detail > detail_) continue;
        const int row = looks_.materials.row_of(piece.material);
        const Material* material = looks_.materials.at_row(row);
        const Color c = material != nullptr ? Color{material->color.r, material->color.g, material->color.b, alpha}
                                            : Color{1.0f, 1.0f, 1.0f, alpha};
        const Quaternion rotation =
            turn * Quaternion::euler(piece.turn.x, piece.turn.y, piece.turn.z);
        const Piece kind = piece.shape == DressingShape::Sphere     ? sphere_piece
                           : piece.shape == DressingShape::Cylinder ? drum_piece
                                                                    : box_piece;
        for (int copy = 0; copy < piece.count; ++copy) {
            const Vector3 local = piece.at + piece.step * static_cast<float>(copy);
            batches[pattern_of(material)][kind].push_back(
                instance_of(origin + turn * local, rotation, piece.size, c, no_glow, row));
        }
    }
}

void WorldPainter::use_lit(std::size_t pattern) {
    std::optional<ShaderProgram>& program = lit_shapes_[pattern];
    if (!program) program = lit_shapes(detail_, static_cast<int>(pattern));
    program->use();
    if (lit_set_[pattern]) return;
    set_matrix(program->uniform("u_view_projection"), lit_view_projection_);
    lighting_.apply(*program);
    lit_set_[pattern] = true;
}

void WorldPainter::draw_lit(Batches& batches) {
    for (std::size_t pattern = 0; pattern < batches.size(); ++pattern) {
        PieceBatches& pieces = batches[pattern];
        if (std::all_of(pieces.begin(), pieces.end(), [](const auto& batch) { return batch.empty(); })) continue;
        use_lit(pattern);
        draw_pieces(pieces);
    }
}

void WorldPainter::draw_depth(Batches& batches) {
    for (PieceBatches& pieces : batches) draw_pieces(pieces);
}

// One draw per kind of piece, whatever the number of shapes.
void WorldPainter::draw_pieces(PieceBatches& pieces) {
    const std::array<const GpuMesh*, piece_kinds> meshes{&box_, &sphere_, &cylinder_, &drum_};
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (std::size_t kind = 0; kind < pieces.size(); ++kind) {
        std::vector<GpuMesh::Instance>& batch = pieces[kind];
        if (batch.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(GpuMesh::Instance)), batch.data(),
                     GL_STREAM_DRAW);
        meshes[kind]->draw_instances(static_cast<GLsizei>(batch.size()));
        batch.clear();
    }
    glBindVertexArray(0);
}

}  // namespace zw::render
