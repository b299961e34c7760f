// Turns UI trees into screen-space triangles for one frame, without GL: images (plain,
// 9-sliced, filled), labels through the glyph atlas, clipped by masks. Drawing order is the
// hierarchy's (parents under children, later siblings on top); neighbouring quads that share a
// texture (a sprite image or the glyph atlas) and a clip rectangle share a batch, and untextured
// quads join any batch. One texture per batch keeps the pixel shader to a single lookup.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/letterbox.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/sprite_source.h"
#include "engine/render/text_layout_cache.h"
#include "engine/render/ui_geometry.h"

namespace eng {

class GameObject;
class RectTransform;

struct UiVertex {
    glm::vec2 position{0.0f};  // screen pixels, origin top-left, y down
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    float textured = 1.0f;  // 0: the colour alone, the batch's texture unread
};

struct UiBatch {
    // A sprite image handle, a glyph page (glyph_page(n)), or NO_TEXTURE when nothing in the
    // batch samples one.
    int image = -1;
    std::optional<Letterbox::Viewport> clip;
    size_t first = 0;  // vertex index
    size_t count = 0;  // vertices
};

class UiBatcher {
public:
    static constexpr int NO_TEXTURE = -1;
    static constexpr int GLYPH_ATLAS = -2;  // the atlas's first page; later pages count down
    static constexpr int glyph_page(int page) { return GLYPH_ATLAS - page; }
    static constexpr bool is_glyph_page(int image) { return image <= GLYPH_ATLAS; }
    static constexpr int page_of(int image) { return GLYPH_ATLAS - image; }

    UiBatcher(SpriteSource* sprites, GlyphAtlas* glyphs, const Letterbox& letterbox);

    // The tops of the UI trees in every loaded scene: objects with a RectTransform whose
    // parent has none, in scene and hierarchy order.
    static std::vector<GameObject*> find_roots();

    // Starts a frame on this screen; warnings about missing sprites stay given, and labels
    // drawn last frame keep their layout.
    void clear(const Letterbox& letterbox);
    void add_tree(const GameObject& root);
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    const TextLayoutCache& layouts() const { return layouts_; }

private:
    void add_object(const GameObject& object, std::optional<Letterbox::Viewport> clip);
    void add_image(const GameObject& object, const RectTransform& rt);
    void add_text(const GameObject& object, const RectTransform& rt);
    void emit(const RectTransform& rt, const std::vector<UiPoint>& points, const glm::vec4& color,
              int image);
    Letterbox::Viewport screen_clip(const RectTransform& rt) const;

    SpriteSource* sprites_;
    GlyphAtlas* glyphs_;
    Letterbox letterbox_;
    std::optional<Letterbox::Viewport> clip_;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::set<std::string> warned_sprites_;
    std::set<std::string> warned_labels_;
    TextLayoutCache layouts_;
};

}  // namespace eng
