// Every caption on every button of the shipped scenes and templates reads at least 4.5:1 against
// its button (WCAG AA for text): the caption is laid out with the real font, and under each of
// its glyphs the button's own atlas sprite, 9-sliced to the button's box and tinted by its Image
// colour and normal state tint, is compared pixel by pixel with the caption's colour. The lightest
// and darkest pixel under the glyphs both count, gloss and shade included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/game_components.h"
#include "drawn_labels.h"
#include "engine/render/atlas_sprite_source.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/scene_document_loader.h"
#include "engine/resources/template_store.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shipped_documents.h"
#include "tests/support/game_world.h"

namespace {

constexpr double AA_TEXT = 4.5;

double wcag_channel(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relative_luminance(const glm::vec3& c) {
    return 0.2126 * wcag_channel(c.x) + 0.7152 * wcag_channel(c.y) + 0.0722 * wcag_channel(c.z);
}

double contrast_ratio(const glm::vec3& a, const glm::vec3& b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

glm::vec3 composite(const glm::vec4& top, const glm::vec3& below) {
    return glm::vec3(top) * top.w + below * (1.0f - top.w);
}

// One axis of a 9-sliced image: a point of the box (0..size) to a pixel of the sprite (0..pixels),
// corners kept at their size and shrunk together when the box is too small, as the renderer does.
float slice_to_sprite(float p, float size, float pixels, float low, float high) {
    if (low + high <= 0.0f) return p / size * pixels;
    const float fit = std::min(1.0f, size / std::max(low + high, 1e-6f));
    const float a = low * fit, b = size - high * fit;
    if (p < a) return p / fit;
    if (p > b) return pixels - (size - p) / fit;
    return low + (p - a) / std::max(b - a, 1e-6f) * (pixels - low - high);
}

class CaptionContrast : public testing::Test {
protected:
    void SetUp() override {
        reset_game_world();
        eng::register_engine_components();
        register_game_components();
        eng::SceneDocumentLoader::install();
        if (!labels_.open()) GTEST_SKIP() << "fontconfig finds no font";
    }
    void TearDown() override { reset_game_world(); }

    // What the caption is written on: the nearest drawn Image above it whose box holds its
    // glyphs (a button's face, a badge on it, or the panel under a caption set below its icon).
    const eng::GameObject* backdrop(const eng::GameObject& caption) {
        const eng::UiRect ink = labels_.draw(caption).ink;
        for (const eng::GameObject* o = caption.parent(); o; o = o->parent()) {
            const auto* image = o->get_component<eng::Image>();
            const auto* rt = o->get_component<eng::RectTransform>();
            if (!image || !rt || !image->enabled() || image->color().w <= 0.0f) continue;
            if (uitest::inside(rt->reference_rect(), ink, 0.0f)) return o;
        }
        return nullptr;
    }

    // The least contrast between the caption's colour and a pixel of its backdrop under its
    // glyphs; 0 when the backdrop has no sprite pixels to show.
    double least_contrast(const eng::GameObject& caption, const eng::GameObject& back,
                          const glm::vec4& tint, std::string& why) {
        const auto* image = back.get_component<eng::Image>();
        const auto* text = caption.get_component<eng::Text>();
        // An Image without a sprite is a plain quad of its colour.
        static const eng::SpriteImage white{1, 1, {255, 255, 255, 255}};
        auto frame = image->sprite().empty() ? std::optional<eng::SpriteFrame>(eng::SpriteFrame{})
                                             : sprites_.find(image->sprite());
        if (!frame) {
            why = "no sprite " + image->sprite();
            return 0.0;
        }
        const eng::SpriteImage* pixels =
            image->sprite().empty() ? &white : sprites_.image(frame->image);
        if (image->sprite().empty()) frame->size = {1.0f, 1.0f};
        const auto* rt = back.get_component<eng::RectTransform>();
        const eng::UiRect own = rt->rect(), ref = rt->reference_rect();
        const glm::vec4 face = image->color() * tint;
        const auto drawn = labels_.draw(caption);
        const auto* caption_rt = caption.get_component<eng::RectTransform>();
        // The sprite's pixel rectangle in the atlas image, from its uvs (rows top-down).
        const float left = frame->uv.x * static_cast<float>(pixels->width);
        const float top = frame->uv.w * static_cast<float>(pixels->height);
        double least = 1e9;
        for (const eng::GlyphQuad& q : drawn.quads) {
            for (float y = q.rect.y + 0.5f; y < q.rect.y + q.rect.height; y += 1.0f) {
                for (float x = q.rect.x + 0.5f; x < q.rect.x + q.rect.width; x += 1.0f) {
                    const glm::vec2 r = caption_rt->local_to_reference({x, y});
                    const glm::vec2 p{(r.x - ref.x) * own.width / ref.width,
                                      (r.y - ref.y) * own.height / ref.height};
                    if (p.x < 0 || p.y < 0 || p.x >= own.width || p.y >= own.height) continue;
                    const float sx = slice_to_sprite(p.x, own.width, frame->size.x, frame->border.x,
                                                     frame->border.z);
                    const float sy = slice_to_sprite(p.y, own.height, frame->size.y,
                                                     frame->border.y, frame->border.w);
                    const int px = std::clamp(static_cast<int>(left + sx), 0, pixels->width - 1);
                    const int py = std::clamp(static_cast<int>(top + frame->size.y - 1.0f - sy), 0,
                                              pixels->height - 1);
                    const uint8_t* c = &pixels->rgba[(static_cast<size_t>(py) * pixels->width +
                                                      static_cast<size_t>(px)) *
                                                     4];
                    const glm::vec4 pixel = glm::vec4(c[0], c[1], c[2], c[3]) / 255.0f * face;
                    if (pixel.w < 0.5f) continue;  // the rim's anti-aliasing
                    // What shows behind a translucent face is unknown: both extremes count.
                    for (const glm::vec3 behind : {glm::vec3(0.0f), glm::vec3(1.0f)}) {
                        const glm::vec3 bg = composite(pixel, behind);
                        least = std::min(least, contrast_ratio(composite(text->color(), bg), bg));
                    }
                }
            }
        }
        if (least > 1e8) {
            why = "no glyph lies on the button";
            return 0.0;
        }
        return least;
    }

    // Each caption under the button at o, against what it is written on. The button tints its
    // target Image by its normal state colour; without a target nothing tints.
    void check_captions(const eng::GameObject& o, const std::string& path, int& captions) {
        const auto* button = o.get_component<eng::Button>();
        if (!button) return;
        const eng::Image* target = button->target_graphic();
        const eng::GameObject* face = target ? target->game_object() : &o;
        const glm::vec4 tint = target ? button->colors().normal : glm::vec4(1.0f);
        uitest::walk_objects(
            o, path, [&](const eng::GameObject& c, const std::string& caption_path) {
                const auto* text = c.get_component<eng::Text>();
                if (!text || text->text().empty()) return;
                ++captions;
                const eng::GameObject* back = backdrop(c);
                if (!back) {
                    ADD_FAILURE() << caption_path << ": written on nothing the game draws";
                    return;
                }
                std::string why;
                const double ratio =
                    least_contrast(c, *back, back == face ? tint : glm::vec4(1.0f), why);
                EXPECT_GE(ratio, AA_TEXT) << caption_path << " \"" << text->text() << "\" on "
                                          << back->name() << (why.empty() ? "" : ": " + why);
            });
    }

    uitest::DrawnLabels labels_;
    eng::AtlasSpriteSource sprites_;
};

TEST_F(CaptionContrast, EveryButtonCaptionReadsAtLeastAaAgainstItsButton) {
    int captions = 0;
    for (const std::string& doc : uitest::shipped_documents()) {
        const auto tops = uitest::read_document(doc);
        for (eng::GameObject* top : tops) {
            uitest::walk_objects(*top, doc + ":" + top->name(),
                                 [&](const eng::GameObject& o, const std::string& path) {
                                     check_captions(o, path, captions);
                                 });
        }
        for (eng::GameObject* top : tops) eng::TemplateStore::free(top);
    }
    EXPECT_GT(captions, 20) << "the walk found the game's buttons";
}

}  // namespace
