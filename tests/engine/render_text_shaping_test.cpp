// Shaping and fallback through the installed faces (fontconfig, FreeType, HarfBuzz, FriBidi; no
// GL): every script a nickname may come in draws with a face that has it, shaped exactly as
// HarfBuzz shapes it in that face, in bidi order; a character no face has draws as one
// replacement glyph. The atlas grows in pages up to its bound, and a label is laid out again
// only when it changes.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_shaper.h"
#include "engine/render/ui_batcher.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace eng {
namespace {

struct ReferenceGlyph {
    unsigned index;
    unsigned cluster;
};

// HarfBuzz on its own, on the face's file: the glyphs and clusters a correct layout must give.
std::vector<ReferenceGlyph> reference_shape(const FontFile& file, std::u32string_view text) {
    hb_blob_t* blob = hb_blob_create_from_file(file.path.c_str());
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(file.index));
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    std::vector<ReferenceGlyph> out;
    for (unsigned i = 0; i < count; ++i) out.push_back({info[i].codepoint, info[i].cluster});
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return out;
}

class TextShaping : public testing::Test {
protected:
    void SetUp() override {
        if (!atlas_.open_default()) GTEST_SKIP() << "fontconfig finds no font";
    }
    FontSet& fonts() { return atlas_.fonts(); }
    std::string family(int face) {
        FT_FaceRec_* f = fonts().ft_face(face);
        return f && f->family_name ? f->family_name : "";
    }
    std::vector<ShapedGlyph> shape(const std::string& utf8) {
        return TextShaper::shape_line(fonts(), TextLayout::decode_utf8(utf8));
    }
    GlyphAtlas atlas_;
};

struct ScriptCase {
    const char* name;
    const char* text;
    const char* family;  // the face it must draw with (a prefix of its family name)
    bool rtl;
};

// Each row is one script: drawn with its own face, glyph for glyph and cluster for cluster
// what HarfBuzz gives in that face, and right-to-left scripts in visual order.
TEST_F(TextShaping, EveryScriptDrawsWithItsFaceAsHarfBuzzShapesIt) {
    const ScriptCase cases[] = {
        {"latin kerning pair", "AVATAR Wave", "DejaVu Sans", false},
        {"cyrillic", "Лодка Ёж", "DejaVu Sans", false},
        {"korean", "한국어 닉네임", "Noto Sans CJK", false},
        {"japanese", "ゆうしゃ太郎カタカナ", "Noto Sans CJK", false},
        {"chinese", "中文玩家", "Noto Sans CJK", false},
        {"arabic", "مرحبا بالعالم", "Noto Sans Arabic", true},
        {"hebrew", "שלום עולם", "Noto Sans Hebrew", true},
        {"thai", "สวัสดีครับ", "Noto Sans Thai", false},
        {"devanagari", "नमस्ते किताब", "Noto Sans Devanagari", false},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto glyphs = shape(c.text);
        ASSERT_FALSE(glyphs.empty());
        const int face = glyphs.front().face;
        if (family(face).rfind(c.family, 0) != 0) {
            ADD_FAILURE() << "drawn with " << family(face) << ", wanted " << c.family
                          << " (is its font package installed?)";
            continue;
        }
        const auto expected = reference_shape(fonts().file(face), TextLayout::decode_utf8(c.text));
        ASSERT_EQ(glyphs.size(), expected.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].face, face) << i;
            EXPECT_EQ(glyphs[i].index, expected[i].index) << i;
            EXPECT_EQ(glyphs[i].cluster, expected[i].cluster) << i;
            EXPECT_FALSE(glyphs[i].replacement) << i;
        }
        const bool descending = glyphs.front().cluster > glyphs.back().cluster;
        EXPECT_EQ(descending, c.rtl);
    }
}

// What shaping does that drawing characters one by one cannot: the pair kerned, Arabic letters
// in their joined forms, marks and vowel signs sharing their base's cluster.
TEST_F(TextShaping, KerningJoiningAndClustersTakeEffect) {
    const auto av = shape("AV");
    ASSERT_EQ(av.size(), 2u);
    EXPECT_LT(av[0].advance, atlas_.glyph(U'A')->advance - 0.5f) << "AV is not kerned";

    const auto arabic = shape("سلم");  // three letters: final, medial, initial forms
    ASSERT_EQ(arabic.size(), 3u);
    FT_FaceRec_* face = fonts().ft_face(arabic[0].face);
    int joined = 0;
    for (const ShapedGlyph& g : arabic) {
        const char32_t code = TextLayout::decode_utf8("سلم")[g.cluster];
        if (g.index != FT_Get_Char_Index(face, code)) ++joined;
    }
    EXPECT_EQ(joined, 3) << "every letter takes a joined form";

    for (const char* text : {"สวัสดี", "नमस्ते"}) {
        const auto glyphs = shape(text);
        std::vector<unsigned> clusters;
        for (const ShapedGlyph& g : glyphs) clusters.push_back(g.cluster);
        clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
        EXPECT_LT(clusters.size(), TextLayout::decode_utf8(text).size())
            << text << ": marks form clusters with their bases";
    }
}

// One label, three scripts: each part from its own face, the Arabic part right to left inside
// the left-to-right line, and shaped as HarfBuzz shapes that part alone.
TEST_F(TextShaping, AMixedLabelKeepsEachScriptInItsFaceAndOrder) {
    const std::string text = "Ali علي 한글";
    const auto glyphs = shape(text);
    const auto codes = TextLayout::decode_utf8(text);
    std::vector<std::string> faces;
    for (const ShapedGlyph& g : glyphs) {
        if (codes[g.cluster] == U' ') continue;
        const std::string f = family(g.face);
        if (faces.empty() || faces.back() != f) faces.push_back(f);
    }
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0], "DejaVu Sans");
    EXPECT_EQ(faces[1], "Noto Sans Arabic");
    EXPECT_EQ(faces[2].rfind("Noto Sans CJK", 0), 0u) << faces[2];

    std::vector<ShapedGlyph> arabic;
    for (const ShapedGlyph& g : glyphs) {
        if (g.cluster >= 4 && g.cluster <= 6) arabic.push_back(g);
    }
    const auto expected = reference_shape(fonts().file(arabic.front().face), U"علي");
    ASSERT_EQ(arabic.size(), expected.size());
    for (size_t i = 0; i < arabic.size(); ++i) {
        EXPECT_EQ(arabic[i].index, expected[i].index) << i;
        EXPECT_EQ(arabic[i].cluster, expected[i].cluster + 4) << i;
    }
    EXPECT_LT(glyphs.front().cluster, 3u) << "the line starts with the Latin name";
    EXPECT_GE(glyphs.back().cluster, 8u) << "and ends with the Hangul";
}

// U+0378 is unassigned: no face has it. It draws as one visible replacement glyph between its
// neighbours, never as nothing, and the neighbours keep their places.
TEST_F(TextShaping, ACharacterNoFaceHasDrawsAsOneReplacementGlyph) {
    const auto glyphs = shape("a\u0378b");
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_FALSE(glyphs[0].replacement);
    EXPECT_TRUE(glyphs[1].replacement);
    EXPECT_EQ(glyphs[1].cluster, 1u);
    EXPECT_GT(glyphs[1].advance, 0.0f);
    const auto quads = TextLayout::layout(atlas_, {{"a\u0378b", glm::vec4(1)}}, 40,
                                          UiRect{0, 0, 400, 100}, TextAnchor::kMiddleLeft);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_GT(quads[1].rect.width, 4.0f) << "the replacement glyph has ink";
    EXPECT_LT(quads[0].rect.x, quads[1].rect.x);
    EXPECT_LT(quads[1].rect.x, quads[2].rect.x);
}

// Colour runs do not break shaping: a colour change inside an Arabic word keeps its letters
// joined, each glyph painted with the run its cluster starts in.
TEST_F(TextShaping, ColourRunsPaintGlyphsWithoutBreakingTheWord) {
    const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const auto split = TextLayout::layout(atlas_, {{"سل", red}, {"م", blue}}, 40,
                                          UiRect{0, 0, 400, 100}, TextAnchor::kMiddleLeft);
    const auto whole = TextLayout::layout(atlas_, {{"سلم", red}}, 40, UiRect{0, 0, 400, 100},
                                          TextAnchor::kMiddleLeft);
    ASSERT_EQ(split.size(), whole.size());
    for (size_t i = 0; i < split.size(); ++i) EXPECT_EQ(split[i].uv, whole[i].uv) << i;
    // Right to left: the leftmost glyph is the last letter, from the blue run.
    EXPECT_EQ(split.front().color, blue);
    EXPECT_EQ(split.back().color, red);
}

// A page fills and the next opens; at the bound a glyph is refused and the layout says it is
// incomplete, while the glyphs already placed stay where they are.
TEST(TextAtlasPages, GrowUpToTheBoundThenRefuse) {
    std::string syllables;
    for (char32_t c = 0xAC00; c < 0xAC00 + 1400; ++c) {
        // Hangul syllables, three UTF-8 bytes each
        syllables += static_cast<char>(0xE0 | (c >> 12));
        syllables += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        syllables += static_cast<char>(0x80 | (c & 0x3F));
    }
    GlyphAtlas roomy(nullptr, 8);
    if (!roomy.open_default()) GTEST_SKIP() << "fontconfig finds no font";
    const LaidOutText all = TextLayout::lay_out(roomy, {{syllables, glm::vec4(1)}}, 20, false,
                                                UiRect{}, TextAnchor::kUpperLeft);
    EXPECT_TRUE(all.complete);
    EXPECT_EQ(all.quads.size(), 1400u);
    EXPECT_GE(roomy.page_count(), 2);
    EXPECT_LE(roomy.page_count(), 8);
    EXPECT_GE(all.quads.back().page, 1);

    GlyphAtlas tight(nullptr, 1);
    ASSERT_TRUE(tight.open_default());
    const LaidOutText some = TextLayout::lay_out(tight, {{syllables, glm::vec4(1)}}, 20, false,
                                                 UiRect{}, TextAnchor::kUpperLeft);
    EXPECT_FALSE(some.complete);
    EXPECT_EQ(tight.page_count(), 1);
    EXPECT_GT(some.quads.size(), 100u);
    EXPECT_LT(some.quads.size(), 1400u);
    for (const GlyphQuad& q : some.quads) EXPECT_EQ(q.page, 0);
}

class TextLayoutOnChange : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        if (!atlas_.open_default()) GTEST_SKIP() << "fontconfig finds no font";
    }
    Text* label(const std::string& name, const std::string& text) {
        GameObject* o = GameObject::create(name);
        o->add_component<RectTransform>()->set_size_delta({300, 60});
        Text* t = o->add_component<Text>();
        t->set_text(text);
        t->set_font_size(30);
        return t;
    }
    void draw(UiBatcher& batcher) {
        batcher.clear(Letterbox(720, 1280));
        for (GameObject* r : UiBatcher::find_roots()) batcher.add_tree(*r);
    }
    GlyphAtlas atlas_;
};

// Frames that change nothing lay nothing out; a new text or a new box does; a colour change
// (a fade) repaints without laying out.
TEST_F(TextLayoutOnChange, LabelsAreLaidOutWhenTheyChangeNotEachFrame) {
    UiBatcher batcher(nullptr, &atlas_, Letterbox(720, 1280));
    Text* a = label("a", "Player 한글");
    label("b", "مرحبا");
    draw(batcher);
    EXPECT_EQ(batcher.layouts().layouts(), 2);
    for (int frame = 0; frame < 5; ++frame) draw(batcher);
    EXPECT_EQ(batcher.layouts().layouts(), 2);

    a->set_color({1, 0, 0, 0.5f});
    draw(batcher);
    EXPECT_EQ(batcher.layouts().layouts(), 2);
    const auto& v = batcher.vertices();
    EXPECT_TRUE(std::any_of(v.begin(), v.end(),
                            [](const UiVertex& x) { return x.color == glm::vec4(1, 0, 0, 0.5f); }));

    a->set_text("Player 2");
    draw(batcher);
    EXPECT_EQ(batcher.layouts().layouts(), 3);
    a->game_object()->get_component<RectTransform>()->set_size_delta({200, 60});
    draw(batcher);
    EXPECT_EQ(batcher.layouts().layouts(), 4);

    a->game_object()->set_active(false);
    draw(batcher);
    draw(batcher);
    EXPECT_EQ(batcher.layouts().size(), 1u) << "a hidden label's layout is let go";
}

// A label whose glyphs do not fit the full atlas says so once, however many frames it is
// drawn; its batches name the pages its glyphs are on.
TEST_F(TextLayoutOnChange, ALabelWithoutRoomForItsGlyphsSaysSoOnce) {
    GlyphAtlas tight(nullptr, 1);
    ASSERT_TRUE(tight.open_default());
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 1200; ++c) {
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    label("crowded", many);
    std::vector<std::string> warnings;
    Log::set_sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::kWarning) warnings.emplace_back(line);
    });
    UiBatcher batcher(nullptr, &tight, Letterbox(720, 1280));
    for (int frame = 0; frame < 4; ++frame) draw(batcher);
    Log::set_sink({});
    const auto about_label =
        std::count_if(warnings.begin(), warnings.end(),
                      [](const std::string& w) { return w.find("crowded") != std::string::npos; });
    EXPECT_EQ(about_label, 1);
    for (const UiBatch& b : batcher.batches()) EXPECT_EQ(b.image, UiBatcher::glyph_page(0));
}

}  // namespace
}  // namespace eng
