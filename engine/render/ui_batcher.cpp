/*
 * Walks the UI tree depth first and turns images and labels into screen vertices, grouped into
 * batches that share a texture and a clip. clear starts a frame and takes the letterbox; add_tree
 * then runs for each root in draw order. Parents are emitted before their children, so children
 * paint over them. add_object hands the clip down the tree and sets clip_, which emit reads for
 * each shape. A mask limits its descendants and not its own image or text.
 */
#include "engine/render/ui_batcher.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/render/text_layout.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

void collect_roots(GameObject* object, std::vector<GameObject*>& out) {
    if (!object->active_in_hierarchy()) return;
    // Stops at the first widget on a branch, because add_tree visits its children itself;
    // collecting those too would draw them twice.
    if (object->get_component<RectTransform>()) {
        out.push_back(object);
        return;
    }
    const Transform* t = object->transform();
    for (int i = 0; i < t->child_count(); ++i) collect_roots(t->child(i)->game_object(), out);
}

std::optional<Letterbox::Viewport> intersect(std::optional<Letterbox::Viewport> a,
                                             const Letterbox::Viewport& b) {
    if (!a) return b;
    const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const int x1 = std::min(a->x + a->width, b.x + b.width);
    const int y1 = std::min(a->y + a->height, b.y + b.height);
    // Boxes that do not meet give a zero size and not an unset clip: x 0 to 100 with 150 to 200
    // has width 0, and emit then drops the shape.
    return Letterbox::Viewport{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool same_clip(const std::optional<Letterbox::Viewport>& a,
               const std::optional<Letterbox::Viewport>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

}  // namespace

UiBatcher::UiBatcher(SpriteSource* sprites, GlyphAtlas* glyphs, const Letterbox& letterbox)
    : sprites_(sprites), glyphs_(glyphs), letterbox_(letterbox), layouts_(glyphs) {}

std::vector<GameObject*> UiBatcher::find_roots() {
    std::vector<GameObject*> out;
    // Canvases give the draw order; loose widgets without one still draw, in scene order.
    for (Canvas* canvas : Canvas::root_canvases_in_draw_order())
        out.push_back(canvas->game_object());
    // One root canvas is enough to leave loose widgets out.
    if (!out.empty()) return out;
    for (Scene* scene : SceneManager::loaded_scenes()) {
        for (GameObject* root : scene->root_game_objects()) collect_roots(root, out);
    }
    return out;
}

void UiBatcher::clear(const Letterbox& letterbox) {
    letterbox_ = letterbox;
    // Labels not asked for since the last clear lose their layout here, so a second clear with no
    // drawing between would empty the cache.
    layouts_.end_frame();
    clip_.reset();
    vertices_.clear();
    batches_.clear();
}

void UiBatcher::add_tree(const GameObject& root) {
    add_object(root, std::nullopt);
}

void UiBatcher::add_object(const GameObject& object, std::optional<Letterbox::Viewport> clip) {
    if (!object.active_in_hierarchy()) return;
    const auto* rt = object.get_component<RectTransform>();
    // Set anew for each object, since the recursion into earlier siblings leaves clip_ at their
    // value.
    clip_ = clip;
    if (rt) {
        add_image(object, *rt);
        add_text(object, *rt);
        const auto* mask = object.get_component<RectMask2D>();
        if (mask && mask->enabled()) clip = intersect(clip, screen_clip(*rt));
    }
    const Transform* t = object.transform();
    for (int i = 0; i < t->child_count(); ++i) add_object(*t->child(i)->game_object(), clip);
}

void UiBatcher::add_image(const GameObject& object, const RectTransform& rt) {
    const auto* image = object.get_component<Image>();
    if (!image || !image->enabled() || image->drawn_color().w <= 0.0f) return;
    std::optional<SpriteFrame> frame;
    // A run-time texture wins over a sprite name; if the source does not take it, the box is drawn
    // as plain colour.
    if (image->texture() && sprites_) {
        frame = sprites_->adopt(image->texture());
    } else if (!image->sprite().empty() && sprites_) {
        frame = sprites_->find(image->sprite());
    }
    // The insert succeeds only the first time a name is seen, so a missing sprite warns once and
    // not every frame.
    if (!image->texture() && !image->sprite().empty() && !frame &&
        warned_sprites_.insert(image->sprite()).second) {
        Log::warning("UI sprite {0} not found (on {1}); drawn as a plain colour", image->sprite(),
                     object.name());
    }
    const UiRect box = rt.rect();
    const glm::vec4 uv = frame ? frame->uv : glm::vec4(0.0f, 1.0f, 1.0f, 0.0f);
    std::vector<UiPoint> points;
    switch (image->fill_method()) {
        case Image::FillMethod::kNone:
            points = frame ? UiGeometry::sliced(box, uv, frame->border, frame->size)
                           : UiGeometry::plain(box, uv);
            break;
        case Image::FillMethod::kHorizontal:
        case Image::FillMethod::kVertical:
            points = UiGeometry::linear_fill(box, uv, image->fill_method(), image->fill_origin(),
                                             image->fill_amount());
            break;
        case Image::FillMethod::kRadial360:
            points = UiGeometry::radial_fill(box, uv, image->fill_origin(), image->fill_clockwise(),
                                             image->fill_amount());
            break;
    }
    emit(rt, points, image->drawn_color(), frame ? frame->image : NO_TEXTURE);
}

void UiBatcher::add_text(const GameObject& object, const RectTransform& rt) {
    const auto* text = object.get_component<Text>();
    if (!text || !text->enabled() || text->text().empty() || !glyphs_ || !glyphs_->is_open()) {
        return;
    }
    const glm::vec4 drawn = text->drawn_color();
    // Skipping here also means the cache is not asked, so a label invisible for a whole frame is
    // laid out again when it returns.
    if (drawn.w <= 0.0f) return;
    // Markup colours replace the label's; the state tint and hiding still apply to every run.
    const glm::vec4 tint =
        text->state_tint() * glm::vec4(1.0f, 1.0f, 1.0f, text->shown() ? 1.0f : 0.0f);
    std::vector<TextRun> runs = text->rich_text() ? text->runs() : std::vector<TextRun>{};
    // Guarantees at least one run, so plain text takes the same path and each quad's run index has
    // a run to point at.
    if (runs.empty()) runs.push_back({.text = text->text(), .color = text->color()});
    bool fresh = false;
    const LaidOutText& laid =
        layouts_.get(text, runs, static_cast<float>(text->font_size()), text->shrink_to_fit(),
                     rt.rect(), text->alignment(), &fresh);
    if (fresh && !laid.complete && warned_labels_.insert(object.name()).second) {
        Log::warning("Label {0} cannot get all its glyphs: the glyph atlas is full", object.name());
    }
    // The colour comes from the current runs and not from q.color, which in a cached layout may be
    // an earlier frame's.
    for (const GlyphQuad& q : laid.quads) {
        emit(rt, UiGeometry::plain(q.rect, q.uv), runs[static_cast<size_t>(q.run)].color * tint,
             glyph_page(q.page));
    }
}

void UiBatcher::emit(const RectTransform& rt, const std::vector<UiPoint>& points,
                     const glm::vec4& color, int image) {
    if (points.empty()) return;
    if (clip_ && (clip_->width <= 0 || clip_->height <= 0)) return;
    // Only the last batch may be joined, which keeps the draw order. Plain shapes fit any texture,
    // as their vertices carry textured 0: a glyph page, a plain box, then the same page again make
    // one batch.
    const bool joins = !batches_.empty() && same_clip(batches_.back().clip, clip_) &&
                       (image == NO_TEXTURE || batches_.back().image == NO_TEXTURE ||
                        batches_.back().image == image);
    if (!joins) batches_.push_back({image, clip_, vertices_.size(), 0});
    UiBatch& batch = batches_.back();
    // A batch begun by a plain shape takes the texture of the first textured one to join it.
    if (image != NO_TEXTURE) batch.image = image;
    const float textured = image == NO_TEXTURE ? 0.0f : 1.0f;
    for (const UiPoint& p : points) {
        const glm::vec2 screen =
            UiGeometry::reference_to_screen(letterbox_, rt.local_to_reference(p.position));
        vertices_.push_back({screen, p.uv, color, textured});
    }
    batch.count += points.size();
}

// The mask's bounds as a GL scissor box (origin bottom-left).
Letterbox::Viewport UiBatcher::screen_clip(const RectTransform& rt) const {
    const UiRect r = rt.reference_rect();
    const glm::vec2 top_left = UiGeometry::reference_to_screen(letterbox_, {r.x, r.y + r.height});
    const glm::vec2 bottom_right =
        UiGeometry::reference_to_screen(letterbox_, {r.x + r.width, r.y});
    // Counts equal margins above and below the picture: origin 60 and size 600 give 720.
    const int screen_height =
        static_cast<int>(std::lround(letterbox_.origin().y * 2.0f + letterbox_.size().y));
    // Rounded outwards, so partly covered pixels at the edges stay visible.
    const int x0 = static_cast<int>(std::floor(top_left.x));
    const int x1 = static_cast<int>(std::ceil(bottom_right.x));
    const int y_top = static_cast<int>(std::floor(top_left.y));
    const int y_bottom = static_cast<int>(std::ceil(bottom_right.y));
    // Screen y runs down and scissor y up: with a height of 720, a mask from 100 to 300 starts at
    // 720 - 300 = 420 and is 200 high.
    return {x0, screen_height - y_bottom, x1 - x0, y_bottom - y_top};
}

}  // namespace eng
