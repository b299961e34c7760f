/*
 * Draws a frame in passes over the roots of the loaded scenes: clear, sky, meshes, world texts,
 * particles, collider wires, then the UI over the whole window. draw_frame() runs them; collect()
 * first gathers the active objects into the queue and the lists the passes read. The passes lean
 * on each other's GL state in places, such as text and particles using the depth test
 * draw_meshes() switched on, so their order matters. Meshes and textures are made on first use and
 * cached. Creating, drawing and destroying need a current GL context.
 */
#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/platform/device_locale.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/render/atlas_sprite_source.h"
#include "engine/render/camera.h"
#include "engine/render/collider_wireframe.h"
#include "engine/render/fontconfig_font_source.h"
#include "engine/render/frustum.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/id_colours.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_geometry.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader_sources.h"
#include "engine/render/sky_grid.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_mesh.h"
#include "engine/render/vertex_stream.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

// Position is already in world space, so texts with different transforms share one draw per glyph
// page. The fields must match the 3, 2 and 4 floats given to glyph_stream_ in create().
struct GlyphVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

std::vector<GameObject*> scene_roots() {
    std::vector<GameObject*> out;
    for (Scene* scene : SceneManager::loaded_scenes()) {
        for (GameObject* root : scene->root_game_objects()) {
            if (root->active_in_hierarchy()) out.push_back(root);
        }
    }
    return out;
}

MeshInstance instance_of(const DrawItem& item) {
    MeshInstance m{};
    std::memcpy(m.model, glm::value_ptr(item.model), sizeof(m.model));
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
    // a scale of (2, 1, 1) a normal's x is multiplied by 0.5, not 2. Translation does not matter
    // to normals, so the 3x3 part is enough.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
    std::memcpy(m.normal, glm::value_ptr(normal), sizeof(m.normal));
    std::memcpy(m.color, glm::value_ptr(item.color), sizeof(m.color));
    return m;
}

// Leaves the new texture bound, which font_texture() relies on to set its swizzle. Null pixels
// reserve storage without filling it. Without mipmaps the minifying filter must not name mip
// levels, or GL treats the texture as incomplete.
unsigned make_texture(int width, int height, GLenum format, const void* pixels, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. GL's default alignment of 4 would step 8 bytes for a one-channel
    // row 5 pixels wide and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

// A mesh whose bounds look smaller than this (radius over distance, about a degree, some
// fifteen pixels at our field of view) is drawn with its coarse variant.
constexpr float COARSE_BELOW = 0.018f;

void set_blend(ParticleSystem::BlendMode mode) {
    if (mode == ParticleSystem::BlendMode::kAdditive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The language text is read in ("zh-TW"): the one setting names, else the device's first. Han
// characters take the shapes its readers expect.
std::string language() {
    std::string chosen = Settings::get("language");
    if (!chosen.empty()) return chosen;
    const auto locales = DeviceLocale::preferred_locales();
    if (locales.empty()) return "";
    const Locale& first = locales.front();
    return first.country.empty() ? first.language : first.language + "-" + first.country;
}

}  // namespace

Renderer::Renderer() : ui_batcher_(nullptr, &glyphs_, Letterbox(1, 1)) {}

// Builds the programs first and returns null if one fails, with build_programs() given error to
// fill. The rest is ordered too: the instance buffer has to exist before a GpuMesh is made with
// it, and white_glyph_texels_ has to be set before the first font_texture(), which picks the page
// format by it.
std::unique_ptr<Renderer> Renderer::create(bool gles, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->build_programs(gles, error)) return nullptr;
    glGenVertexArrays(1, &r->empty_vao_);
    glGenBuffers(1, &r->instance_buffer_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // One white texel leaves the vertex colour unchanged when multiplied in, so UI without an
    // image draws through the same program as sprites.
    r->white_texture_ = make_texture(1, 1, GL_RGBA, white, false);
    // WebGL has no texture swizzle: there glyph pages are uploaded as white RGBA.
    r->white_glyph_texels_ = gles;
    using A = VertexStream::Attribute;
    r->particle_stream_ = std::make_unique<VertexStream>(
        sizeof(ParticleVertex), std::vector<A>{{3, offsetof(ParticleVertex, position)},
                                               {2, offsetof(ParticleVertex, corner)},
                                               {4, offsetof(ParticleVertex, color)}});
    r->glyph_stream_ = std::make_unique<VertexStream>(
        sizeof(GlyphVertex), std::vector<A>{{3, offsetof(GlyphVertex, position)},
                                            {2, offsetof(GlyphVertex, uv)},
                                            {4, offsetof(GlyphVertex, color)}});
    r->line_stream_ = std::make_unique<VertexStream>(
        sizeof(LineVertex),
        std::vector<A>{{3, offsetof(LineVertex, position)}, {4, offsetof(LineVertex, color)}});
    r->ui_stream_ = std::make_unique<VertexStream>(
        sizeof(UiVertex), std::vector<A>{{2, offsetof(UiVertex, position)},
                                         {2, offsetof(UiVertex, uv)},
                                         {4, offsetof(UiVertex, color)},
                                         {1, offsetof(UiVertex, textured)}});
    r->font_texture(0);  // the first page is always used; made with the other start-up objects
    r->glyphs_.use_source(
        std::make_unique<FontconfigFontSource>(FontconfigFontSource::cjk_family_for(language())));
    if (r->glyphs_.open_default()) {
        Log::info("UI font {0}, {1} faces for fallback", r->glyphs_.fonts().file(0).path,
                  r->glyphs_.fonts().face_count() - 1);
    }
    r->set_sprite_source(std::make_unique<AtlasSpriteSource>());
    return r;
}

Renderer::~Renderer() {
    // Member destructors run after this body, so the meshes and streams are dropped by hand here,
    // ahead of the instance buffer the meshes were built with. The GL context must still be
    // current.
    meshes_.clear();
    coarse_meshes_.clear();
    particle_stream_.reset();
    glyph_stream_.reset();
    line_stream_.reset();
    ui_stream_.reset();
    for (const auto& [image, texture] : sprite_textures_) glDeleteTextures(1, &texture);
    for (const unsigned texture : font_textures_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_texture_);
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteVertexArrays(1, &empty_vao_);
}

bool Renderer::build_programs(bool gles, std::string* error) {
    namespace s = shader_sources;
    const std::string plain = ShaderProgram::prefix(gles);
    // Water shares the mesh sources with lit; the WATER define is what sets the two apart.
    const std::string water = ShaderProgram::prefix(gles, "#define WATER\n");
    return sky_.build("sky", plain, s::SKY_VERTEX, s::SKY_FRAGMENT, error) &&
           lit_.build("lit", plain, s::MESH_VERTEX, s::MESH_FRAGMENT, error) &&
           water_.build("water", water, s::MESH_VERTEX, s::MESH_FRAGMENT, error) &&
           particle_.build("particle", plain, s::PARTICLE_VERTEX, s::PARTICLE_FRAGMENT, error) &&
           glyph_.build("glyph", plain, s::GLYPH_VERTEX, s::GLYPH_FRAGMENT, error) &&
           line_.build("line", plain, s::LINE_VERTEX, s::LINE_FRAGMENT, error) &&
           ui_program_.build("ui", plain, s::UI_VERTEX, s::UI_FRAGMENT, error);
}

void Renderer::set_sprite_source(std::unique_ptr<SpriteSource> sprites) {
    for (const auto& [image, texture] : sprite_textures_) glDeleteTextures(1, &texture);
    sprite_textures_.clear();
    sprites_ = std::move(sprites);
    // The batcher was built with a pointer to the old source, which the line above destroyed, so
    // it is rebuilt. Letterbox(1, 1) lasts until draw_frame() passes the window's own to clear().
    ui_batcher_ = UiBatcher(sprites_.get(), &glyphs_, Letterbox(1, 1));
}

// The game area starts in the horizon colour: what the sky shows below the horizon and what
// shows with no camera at all. The bars round a letterboxed game area get their own colour.
void Renderer::clear(const Letterbox::Viewport& game, int width, int height) {
    const glm::vec3& bar = environment_.bar_color;
    const glm::vec3& horizon = environment_.sky_horizon;
    // A 1920x1080 window with a 1440x1080 game area at x 240 has bars; an area that fills the
    // window has none and needs one clear instead of two.
    const bool letterboxed =
        game.x != 0 || game.y != 0 || game.width != width || game.height != height;
    // glClear obeys the scissor box and the depth mask but not the viewport. So the scissor goes
    // off and depth writes on before the full clear, and the second clear needs the scissor to
    // stay inside the game area.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const glm::vec3& first = letterboxed ? bar : horizon;
    glClearColor(first.x, first.y, first.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (letterboxed) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(game.x, game.y, game.width, game.height);
        glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(game.x, game.y, game.width, game.height);
}

// Resets the stats, then adds to them pass by pass. Without a main camera the 3D passes are
// skipped and the UI still draws over the cleared window. The letterbox is rebuilt from the
// current screen size each time, so a resized window takes effect on the next frame.
void Renderer::draw_frame() {
    stats_ = RenderStats{};
    const int width = Application::screen_width();
    const int height = Application::screen_height();
    const Letterbox letterbox(width, height);
    const Letterbox::Viewport v = letterbox.gl_viewport();
    clear(v, width, height);
    if (const Camera* camera = Camera::main()) {
        const View view = view_of(*camera);
        collect(view);
        if (id_colours_) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            draw_meshes(view);
        } else {
            draw_sky(view);
            draw_meshes(view);
            draw_text_meshes(view);
            draw_particles(view);
        }
        if (debug_colliders_) draw_colliders(view);
    }
    ui_batcher_.clear(letterbox);
    for (GameObject* root : UiBatcher::find_roots()) ui_batcher_.add_tree(*root);
    draw_ui();
    // draw_ui() widens the viewport to the window when it has something to draw; this puts the
    // game area back.
    glViewport(v.x, v.y, v.width, v.height);
    check_gl_errors();
}

Renderer::View Renderer::view_of(const Camera& camera) const {
    View view;
    view.view_projection = camera.projection_matrix() * camera.view_matrix();
    const Transform* t = camera.transform();
    view.eye = t->position();
    view.fade_clear_from = camera.fade_clear_from();
    view.forward = t->forward();
    view.right = t->right();
    view.up = t->up();
    return view;
}

// Lets the near fade act on the item before it is queued, since add() picks the pass by the faded
// flag. With id colours on, the item is turned into an opaque lit one in its part's flat colour,
// so it writes depth and the nearest part wins the pixel.
void Renderer::add_item(DrawItem item, const View& view) {
    const bool faded = near_fade_.apply(item, view.eye, view.fade_clear_from);
    if (id_colours_) {
        // Water is the background; a part faded to glass no longer covers what is behind it.
        if (item.shader == ShaderKind::kWater || (faded && item.color.w < ID_OPAQUE_FROM)) return;
        const std::array<uint8_t, 3> c = IdColours::of(IdColours::part_of(*item.object).name());
        item.color = glm::vec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
        item.shader = ShaderKind::kLit;
        item.faded = false;
    }
    queue_.add(std::move(item));
}

// Gathers raw pointers from the scene, meant for this frame's passes, so the lists are emptied
// first. The queue is sorted at the end because the batches need equal meshes side by side.
void Renderer::collect(const View& view) {
    queue_.clear();
    text_meshes_.clear();
    world_texts_.clear();
    particle_systems_.clear();
    for (GameObject* root : scene_roots()) {
        for (MeshRenderer* r : root->get_components_in_children<MeshRenderer>()) {
            if (r->is_active_and_enabled())
                add_item(RenderQueue::item_for(*r, view.eye, view.forward), view);
        }
        for (TextMesh* t : root->get_components_in_children<TextMesh>()) {
            if (t->is_active_and_enabled() && !t->text().empty()) text_meshes_.push_back(t);
        }
        // A label in a template placed in the world (a distance marker's number) has no canvas:
        // one reference pixel of its font size is one unit before the object's scale.
        if (!root->get_component<Canvas>()) {
            for (Text* t : root->get_components_in_children<Text>()) {
                if (t->is_active_and_enabled() && !t->text().empty() &&
                    !t->game_object()->get_component_in_parent<Canvas>()) {
                    world_texts_.push_back(t);
                }
            }
        }
        for (ParticleSystem* p : root->get_components_in_children<ParticleSystem>()) {
            if (p->is_active_and_enabled() && p->particle_count() > 0)
                particle_systems_.push_back(p);
        }
    }
    queue_.sort();
}

// First, under everything, without a depth test: on a software rasteriser testing its pixels
// against the meshes costs more than drawing the few rows above the horizon plainly.
void Renderer::draw_sky(const View& view) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.use();
    const glm::mat4 inverse = glm::inverse(view.view_projection);
    glUniformMatrix4fv(sky_.uniform("u_inverse_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform3fv(sky_.uniform("u_eye"), 1, glm::value_ptr(view.eye));
    glUniform3fv(sky_.uniform("u_sky_top"), 1, glm::value_ptr(environment_.sky_top));
    glUniform3fv(sky_.uniform("u_sky_horizon"), 1, glm::value_ptr(environment_.sky_horizon));
    glUniform2i(sky_.uniform("u_grid"), SkyGrid::COLUMNS, SkyGrid::ROWS);
    glUniform2f(sky_.uniform("u_fade"), SkyGrid::FADE_FROM, SkyGrid::FADE_TO);
    const SkyGrid rows = SkyGrid::rows_to_draw(inverse, view.eye);
    if (rows.row_count == 0) return;
    // Two triangles for each grid cell. With 16 columns a row would take 96 vertices, and a
    // first_row of 3 would start at vertex 288.
    constexpr int VERTICES_PER_ROW = 6 * SkyGrid::COLUMNS;
    // The vertices come from no buffer, but core profile GL refuses to draw without a vertex array
    // bound.
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, rows.first_row * VERTICES_PER_ROW,
                 rows.row_count * VERTICES_PER_ROW);
    count_draw();
}

// Opaque items go first with depth writes on, so they hide each other in whatever order they come.
// Blended ones follow with depth still tested but not written: solid objects hide them, while they
// do not block blended things drawn after them. Depth writes go back on at the end, since glClear
// leaves depth alone while they are off.
void Renderer::draw_meshes(const View& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    draw_batches(queue_.opaque(), queue_.opaque_batches(), view);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    draw_batches(queue_.transparent(), queue_.transparent_batches(), view);
    glDepthMask(GL_TRUE);
}

// Draws each batch in up to two instanced calls, one with the full mesh and one with the coarse
// variant. Items outside the view or lost in fog are dropped here one by one and counted as
// culled; a batch with nothing left sets no program.
void Renderer::draw_batches(const std::vector<DrawItem>& items,
                            const std::vector<DrawBatch>& batches, const View& view) {
    const Frustum frustum(view.view_projection);
    std::vector<MeshInstance> full, coarse;
    for (const DrawBatch& batch : batches) {
        const GameObject* owner = items[batch.first].object;
        GpuMesh* gpu = mesh(batch.mesh, owner ? owner->name() : std::string("?"));
        if (!gpu) continue;
        GpuMesh* coarse_gpu = coarse_mesh(batch.mesh);
        full.clear();
        coarse.clear();
        for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
            const BoundingSphere bounds = gpu->bounds().transformed(items[i].model);
            if (!frustum.may_see(bounds) || lost_in_fog(bounds, view)) {
                ++stats_.culled_instances;
                continue;
            }
            (coarse_gpu && looks_coarse(bounds, view) ? coarse : full)
                .push_back(instance_of(items[i]));
        }
        if (full.empty() && coarse.empty()) continue;
        // Water is the odd one out: lit and transparent items share lit_, and blending comes from
        // the state draw_meshes() set.
        use_mesh_program(batch.shader == ShaderKind::kWater ? water_ : lit_, view);
        draw_instances(*gpu, full);
        if (coarse_gpu) draw_instances(*coarse_gpu, coarse);
    }
}

// Uniforms belong to the program object, so lit_ and water_ each need the full set.
// light_direction must not be zero, as normalizing divides by its length.
void Renderer::use_mesh_program(const ShaderProgram& program, const View& view) {
    const glm::vec3 light = glm::normalize(environment_.light_direction);
    program.use();
    glUniformMatrix4fv(program.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view.view_projection));
    glUniform3fv(program.uniform("u_eye"), 1, glm::value_ptr(view.eye));
    glUniform1f(program.uniform("u_time"), static_cast<float>(Time::time()));
    glUniform3fv(program.uniform("u_light_direction"), 1, glm::value_ptr(light));
    // Flat colours for the view check: no light, full ambient, fog beyond everything.
    const glm::vec3 light_color = id_colours_ ? glm::vec3(0.0f) : environment_.light_color;
    const glm::vec3 ambient = id_colours_ ? glm::vec3(1.0f) : environment_.ambient;
    const glm::vec2 fog = id_colours_ ? glm::vec2(1e6f, 2e6f) : environment_.fog_range;
    glUniform3fv(program.uniform("u_light_color"), 1, glm::value_ptr(light_color));
    glUniform3fv(program.uniform("u_ambient"), 1, glm::value_ptr(ambient));
    glUniform3fv(program.uniform("u_fog_color"), 1, glm::value_ptr(environment_.sky_horizon));
    glUniform2fv(program.uniform("u_fog_range"), 1, glm::value_ptr(fog));
}

void Renderer::draw_instances(const GpuMesh& gpu, const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // A fresh store per draw, so the driver never waits on the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    gpu.draw_instanced(static_cast<int>(instances.size()));
    count_draw();
    stats_.mesh_instances += static_cast<int>(instances.size());
    stats_.triangles += gpu.triangle_count() * static_cast<int>(instances.size());
}

// Small on screen, or wholly inside the fog that washes out its facets and shading.
bool Renderer::looks_coarse(const BoundingSphere& bounds, const View& view) const {
    const float distance = glm::distance(bounds.centre, view.eye);
    // With the default fog start of 60: radius 1 at distance 60 is coarse by size, as 60 * 0.018
    // is 1.08; at distance 50 it is not, as the limit is 0.9. Radius 5 at distance 66 is coarse by
    // fog, its near side being at 61.
    return bounds.radius < distance * COARSE_BELOW ||
           distance - bounds.radius > environment_.fog_range.x;
}

// Wholly past the fog's far edge a mesh is drawn in the horizon colour the sky already has
// there, so leaving it out changes nothing on screen and saves its vertices.
bool Renderer::lost_in_fog(const BoundingSphere& bounds, const View& view) const {
    // The near side decides, so a mesh that reaches out of the fog is kept. With the default far
    // edge of 220, radius 10 at distance 231 gives 221 and is dropped; at 229 it gives 219 and is
    // drawn.
    return glm::distance(bounds.centre, view.eye) - bounds.radius > environment_.fog_range.y;
}

// Returns a mesh owned by the cache, building it on first use. A name that cannot be built is
// cached as null, so it is looked up once and the warning names the first owner that asked.
GpuMesh* Renderer::mesh(const std::string& name, const std::string& owner) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second.get();
    std::unique_ptr<GpuMesh> gpu;
    if (auto data = MeshBuilder::by_name(name)) {
        gpu = std::make_unique<GpuMesh>(*data, instance_buffer_);
    } else if (warned_.insert(name).second) {
        Log::warning("No mesh named \"{0}\" (asked for by {1}); not drawn", name, owner);
    }
    return meshes_.emplace(name, std::move(gpu)).first->second.get();
}

// A null result is normal here, meaning the mesh has no coarse variant, so nothing is logged;
// draw_batches() then draws the full mesh.
GpuMesh* Renderer::coarse_mesh(const std::string& name) {
    auto it = coarse_meshes_.find(name);
    if (it != coarse_meshes_.end()) return it->second.get();
    std::unique_ptr<GpuMesh> gpu;
    if (auto data = MeshBuilder::coarse_by_name(name))
        gpu = std::make_unique<GpuMesh>(*data, instance_buffer_);
    return coarse_meshes_.emplace(name, std::move(gpu)).first->second.get();
}

// A page's texture is made when the atlas opens the page; coverage reads as white with that
// alpha, so text draws with the same texture-times-colour shader as sprites. WebGL has no
// texture swizzle: there a page is uploaded as white RGBA with coverage as alpha.
unsigned Renderer::font_texture(int page) {
    // Pages are made in order up to the one asked for, so the index into font_textures_ is the
    // page number. Storage starts unfilled; upload_glyphs() fills it.
    while (static_cast<int>(font_textures_.size()) <= page) {
        const unsigned id = make_texture(GlyphAtlas::PAGE_SIZE, GlyphAtlas::PAGE_SIZE,
                                         white_glyph_texels_ ? GL_RGBA : GL_RED, nullptr, true);
        if (!white_glyph_texels_) {
            for (const GLenum channel :
                 {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
                glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        font_textures_.push_back(id);
    }
    return font_textures_[static_cast<size_t>(page)];
}

// For the RGBA case the result points into glyph_rgba_, which the next call overwrites, so it must
// be uploaded at once. A coverage of 128 becomes the texel (255, 255, 255, 128).
const void* Renderer::glyph_texels(int page) {
    const auto& coverage = glyphs_.pixels(page);
    if (!white_glyph_texels_) return coverage.data();
    glyph_rgba_.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        glyph_rgba_[i * 4] = glyph_rgba_[i * 4 + 1] = glyph_rgba_[i * 4 + 2] = 255;
        glyph_rgba_[i * 4 + 3] = coverage[i];
    }
    return glyph_rgba_.data();
}

// Brings the textures up to date with the atlas. A changed page is sent whole and its mipmaps are
// rebuilt, since they are made from level 0. It has to run after layout and before drawing, or new
// glyphs would be missing from the texture.
void Renderer::upload_glyphs() {
    for (int page = 0; page < glyphs_.page_count(); ++page) {
        const unsigned texture = font_texture(page);
        if (!glyphs_.dirty(page)) continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::PAGE_SIZE, GlyphAtlas::PAGE_SIZE,
                        white_glyph_texels_ ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                        glyph_texels(page));
        glGenerateMipmap(GL_TEXTURE_2D);
        glyphs_.clear_dirty(page);
    }
}

void Renderer::draw_text_meshes(const View& view) {
    world_layouts_.end_frame();
    if ((text_meshes_.empty() && world_texts_.empty()) || !glyphs_.is_open()) return;
    std::map<int, std::vector<GlyphVertex>> pages;
    const auto append = [&](const void* owner, const glm::mat4& model,
                            const std::vector<TextRun>& runs, float size, TextAnchor anchor) {
        const LaidOutText& laid = world_layouts_.get(owner, runs, size, false, UiRect{}, anchor);
        for (const GlyphQuad& q : laid.quads) {
            const glm::vec4 color = runs[static_cast<size_t>(q.run)].color;
            for (const UiPoint& p : UiGeometry::plain(q.rect, q.uv)) {
                // Layout gives flat positions in the text's own plane, so z is 0; a w of 1 lets
                // the matrix move them as well. A Text of font size 24 on an object scaled by 0.05
                // comes out at 1.2 world units.
                const glm::vec3 world = glm::vec3(model * glm::vec4(p.position, 0.0f, 1.0f));
                pages[q.page].push_back({world, p.uv, color});
            }
        }
    };
    for (const TextMesh* t : text_meshes_) {
        append(t, t->transform()->local_to_world_matrix(), {{t->text(), t->color()}},
               t->character_size(), t->anchor());
    }
    for (const Text* t : world_texts_) {
        append(t, t->transform()->local_to_world_matrix(), {{t->plain_text(), t->drawn_color()}},
               static_cast<float>(t->font_size()), t->alignment());
    }
    if (pages.empty()) return;
    upload_glyphs();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);  // readable from the front; the back shows the mirror image
    // Depth is still tested from draw_meshes(), so meshes hide text; not writing it keeps the
    // empty corners of glyph quads from cutting into what is drawn later.
    glDepthMask(GL_FALSE);
    glyph_.use();
    glUniformMatrix4fv(glyph_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view.view_projection));
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(glyph_.uniform("u_font"), 0);
    for (const auto& [page, vertices] : pages) {
        glBindTexture(GL_TEXTURE_2D, font_texture(page));
        glyph_stream_->upload(vertices.data(), vertices.size() * sizeof(GlyphVertex));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        count_draw();
    }
    glDepthMask(GL_TRUE);
}

// One upload serves all the systems; ranges runs parallel to order and says which vertices belong
// to which system. Two systems with 12 and 6 vertices give (0, 12) and (12, 6). They stay separate
// draws because the blend mode can differ between them.
void Renderer::draw_particles(const View& view) {
    if (particle_systems_.empty()) return;
    // Systems far to near, so nearer smoke covers farther smoke.
    std::vector<std::pair<float, const ParticleSystem*>> order;
    for (const ParticleSystem* p : particle_systems_) {
        order.emplace_back(glm::dot(p->transform()->position() - view.eye, view.forward), p);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<ParticleVertex> vertices;
    std::vector<std::pair<size_t, size_t>> ranges;
    for (const auto& [depth, system] : order) {
        const size_t first = vertices.size();
        ParticleGeometry::append(*system, view.right, view.up, vertices);
        ranges.emplace_back(first, vertices.size() - first);
        stats_.particles += system->particle_count();
    }
    if (vertices.empty()) return;
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    particle_.use();
    glUniformMatrix4fv(particle_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view.view_projection));
    particle_stream_->upload(vertices.data(), vertices.size() * sizeof(ParticleVertex));
    for (size_t i = 0; i < order.size(); ++i) {
        if (ranges[i].second == 0) continue;
        set_blend(order[i].second->settings().blend_mode);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(ranges[i].first),
                     static_cast<GLsizei>(ranges[i].second));
        count_draw();
    }
    glDepthMask(GL_TRUE);
}

void Renderer::draw_colliders(const View& view) {
    std::vector<LineVertex> lines;
    for (const ColliderPose& pose : PhysicsWorld::collider_poses()) {
        ColliderWireframe::append(pose, lines);
    }
    if (lines.empty()) return;
    glDisable(GL_DEPTH_TEST);  // wires show through what hides them
    glDisable(GL_BLEND);
    line_.use();
    glUniformMatrix4fv(line_.uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view.view_projection));
    line_stream_->upload(lines.data(), lines.size() * sizeof(LineVertex));
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
    count_draw();
}

// Returns the texture for a batch's image, making it on first use. A negative image gets the white
// texel, which leaves the colour plain. An image without pixels is cached as white too, so the
// source is asked once per image, which matters as its pixels are released after the upload.
unsigned Renderer::sprite_texture(int image) {
    if (image < 0 || !sprites_) return white_texture_;
    if (auto it = sprite_textures_.find(image); it != sprite_textures_.end()) return it->second;
    const SpriteImage* pixels = sprites_->image(image);
    const bool usable = pixels && !pixels->rgba.empty();
    // UI sprites are drawn at about their own size, so plain bilinear filtering does: mipmaps
    // would cost a third more texture memory and a slower lookup on every UI pixel.
    const unsigned id =
        usable ? make_texture(pixels->width, pixels->height, GL_RGBA, pixels->rgba.data(), false)
               : white_texture_;
    // An atlas is megabytes; GL holds the copy that is drawn from.
    if (usable) sprites_->release_pixels(image);
    sprite_textures_[image] = id;
    return id;
}

// Draws what the batcher gathered, in batch order, since with no depth test later batches cover
// earlier ones. Positions are measured against the whole window, bars included, so the viewport
// and u_screen_size both use the window's size.
void Renderer::draw_ui() {
    const auto& vertices = ui_batcher_.vertices();
    stats_.ui_vertices = static_cast<int>(vertices.size());
    if (vertices.empty()) return;
    upload_glyphs();
    const int width = Application::screen_width();
    const int height = Application::screen_height();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui_program_.use();
    glUniform2f(ui_program_.uniform("u_screen_size"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(ui_program_.uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    ui_stream_->upload(vertices.data(), vertices.size() * sizeof(UiVertex));
    for (const UiBatch& batch : ui_batcher_.batches()) {
        // Either call may create and bind a texture of its own, so it has to finish before this
        // bind, as it does by being the argument.
        glBindTexture(GL_TEXTURE_2D, UiBatcher::is_glyph_page(batch.image)
                                         ? font_texture(UiBatcher::page_of(batch.image))
                                         : sprite_texture(batch.image));
        if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.clip->x, batch.clip->y, batch.clip->width, batch.clip->height);
        } else {
            // The scissor state outlives a draw, so an unclipped batch has to switch off the box
            // left by a clipped one.
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
        count_draw();
    }
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::check_gl_errors() {
    // GL hands over one error flag per call, so the loop drains them; a leftover would be blamed
    // on a later frame.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (logged_gl_errors_.insert(e).second) Log::error("GL error 0x{0:x} in the frame", e);
    }
}

}  // namespace eng
