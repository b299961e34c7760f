// The one GL renderer. The window backend makes it after the GL context and calls draw_frame()
// in the render stage; it reads the scenes and never changes them. A frame, in order: bars and
// sky; opaque meshes instanced per (shader, mesh); transparent meshes far to near; 3D text;
// particles (one draw per system); collider wires when asked; the UI over everything. Meshes
// outside the view or wholly in the fog are not sent, and small round ones use a coarse mesh:
// on a software rasteriser every vertex and pixel is paid for on the CPU.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/platform/letterbox.h"
#include "engine/render/bounding_sphere.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/near_fade.h"
#include "engine/render/render_environment.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader_program.h"
#include "engine/render/sprite_source.h"
#include "engine/render/text_layout_cache.h"
#include "engine/render/ui_batcher.h"

namespace eng {

class Camera;
class GpuMesh;
struct MeshInstance;
class VertexStream;

class Renderer {
public:
    // In the view check a part faded below this alpha is left out.
    static constexpr float ID_OPAQUE_FROM = 0.5f;

    // Needs a current GL 3.3 core (or GLES 3.0) context; nullptr with the reason in *error when
    // a shader does not build.
    static std::unique_ptr<Renderer> create(bool gles, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw_frame();
    const RenderStats& stats() const { return stats_; }

    RenderEnvironment& environment() { return environment_; }
    bool debug_colliders() const { return debug_colliders_; }
    void set_debug_colliders(bool on) { debug_colliders_ = on; }
    // The view check's flat part colours (id_colours.h).
    void set_id_colours(bool on) { id_colours_ = on; }
    void set_sprite_source(std::unique_ptr<SpriteSource> sprites);

private:
    Renderer();
    bool build_programs(bool gles, std::string* error);

    struct View {
        glm::mat4 view_projection{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        float fade_clear_from = 0.0f;  // units; 0 fades nothing
    };
    void clear(const Letterbox::Viewport& game, int width, int height);
    View view_of(const Camera& camera) const;
    void collect(const View& view);
    void add_item(DrawItem item, const View& view);
    void draw_sky(const View& view);
    void draw_meshes(const View& view);
    void draw_batches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches,
                      const View& view);
    void draw_text_meshes(const View& view);
    void draw_particles(const View& view);
    void draw_colliders(const View& view);
    void draw_ui();
    void use_mesh_program(const ShaderProgram& program, const View& view);
    void draw_instances(const GpuMesh& gpu, const std::vector<MeshInstance>& instances);
    bool lost_in_fog(const BoundingSphere& bounds, const View& view) const;
    bool looks_coarse(const BoundingSphere& bounds, const View& view) const;
    GpuMesh* mesh(const std::string& name, const std::string& owner);
    GpuMesh* coarse_mesh(const std::string& name);  // nullptr: none coarser
    void upload_glyphs();
    unsigned font_texture(int page);
    unsigned sprite_texture(int image);
    void count_draw() { ++stats_.draw_calls; }
    void check_gl_errors();

    RenderEnvironment environment_;
    RenderStats stats_;
    bool debug_colliders_ = false;
    bool id_colours_ = false;
    NearFade near_fade_;

    ShaderProgram sky_, lit_, water_, particle_, glyph_, line_, ui_program_;
    unsigned empty_vao_ = 0;
    unsigned instance_buffer_ = 0;
    std::vector<unsigned> font_textures_;  // one per glyph atlas page
    // The page's texels as uploaded: its coverage bytes, or white RGBA with coverage as alpha.
    const void* glyph_texels(int page);
    bool white_glyph_texels_ = false;
    std::vector<uint8_t> glyph_rgba_;
    unsigned white_texture_ = 0;
    std::unique_ptr<VertexStream> particle_stream_, glyph_stream_, line_stream_, ui_stream_;
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;  // nullptr: no such mesh
    std::map<std::string, std::unique_ptr<GpuMesh>> coarse_meshes_;
    std::set<std::string> warned_;
    std::map<int, unsigned> sprite_textures_;
    std::unique_ptr<SpriteSource> sprites_;
    GlyphAtlas glyphs_;
    UiBatcher ui_batcher_;
    TextLayoutCache world_layouts_{&glyphs_};
    RenderQueue queue_;
    std::vector<const class TextMesh*> text_meshes_;
    std::vector<const class Text*> world_texts_;  // labels outside any canvas, drawn in 3D
    std::vector<const class ParticleSystem*> particle_systems_;
    std::set<unsigned> logged_gl_errors_;
};

}  // namespace eng
