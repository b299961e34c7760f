// Text layout through the installed faces: a long label of mixed scripts shaped and laid out
// whole, and a full ranking list (a hundred rows of rank, nickname, distance) laid out on its
// first frame and drawn on the frames after, when nothing changed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/platform/letterbox.h"
#include "engine/platform/log.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_batcher.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// The ranking benchmark picks names with i % 10, so the array has to keep at least ten entries.
// They mix left-to-right and right-to-left scripts, and one Hebrew name ends in Latin digits.
const char* const NICKNAMES[] = {"SkipperJoe", "한강보트", "ゆうしゃ太郎", "سارة",   "Ёжик",
                                 "שלום123",    "สมชาย",    "राहुल",         "李小龙", "AVATAR"};

void BM_LayoutLongLabel(benchmark::State& state) {
    // Swallows log output, so that writing messages does not count towards the timings.
    eng::Log::set_sink([](eng::LogLevel, std::string_view) {});
    eng::GlyphAtlas atlas;
    if (!atlas.open_default()) {
        state.SkipWithError("no font");
        return;
    }
    std::string text;
    for (int line = 0; line < 20; ++line) {
        // Twenty lines of ten names give 200 names, each followed by a space.
        for (const char* name : NICKNAMES) text += std::string(name) + " ";
        text += "\n";
    }
    const std::vector<eng::TextRun> runs{{text, glm::vec4(1)}};
    const eng::UiRect box{0, 0, 680, 1200};
    // Glyphs rasterised once up front: the benchmark measures shaping and placing.
    eng::TextLayout::layout(atlas, runs, 24, box, eng::TextAnchor::kUpperLeft);
    for (auto _ : state) {
        auto laid =
            eng::TextLayout::lay_out(atlas, runs, 24, true, box, eng::TextAnchor::kUpperLeft);
        benchmark::DoNotOptimize(laid.quads.data());
    }
    // Counts decoded characters rather than bytes: the four Hangul syllables of one nickname take
    // twelve bytes in UTF-8.
    state.counters["chars"] = static_cast<double>(eng::TextLayout::decode_utf8(text).size());
    eng::Log::set_sink({});
}
BENCHMARK(BM_LayoutLongLabel)->Unit(benchmark::kMicrosecond);

// Hangs a label under the row, as tall as the row's 60 units; x and width set its column.
eng::Text* add_label(eng::GameObject* row, const std::string& text, float x, float width) {
    eng::GameObject* o = eng::GameObject::create("label");
    o->transform()->set_parent(row->transform());
    auto* rt = o->add_component<eng::RectTransform>();
    rt->set_size_delta({width, 60});
    rt->set_anchored_position({x, 0});
    auto* t = o->add_component<eng::Text>();
    t->set_text(text);
    t->set_font_size(28);
    t->set_shrink_to_fit(true);
    return t;
}

// Arg 0: the first frame, every label laid out; 1: a steady frame, every layout kept.
void BM_LayoutRankingList(benchmark::State& state) {
    eng::Log::set_sink([](eng::LogLevel, std::string_view) {});
    eng::Engine::reset_for_tests();
    eng::GlyphAtlas atlas;
    if (!atlas.open_default()) {
        state.SkipWithError("no font");
        return;
    }
    eng::GameObject* list = eng::GameObject::create("list");
    // The height is the sum of the rows: 100 rows of 60 make 6000.
    list->add_component<eng::RectTransform>()->set_size_delta({680, 6000});
    for (int i = 0; i < 100; ++i) {
        eng::GameObject* row = eng::GameObject::create("row");
        row->transform()->set_parent(list->transform());
        row->add_component<eng::RectTransform>()->set_size_delta({680, 60});
        add_label(row, std::to_string(i + 1), -300, 70);
        // The row number makes every nickname distinct: rows 0 and 10 share a base name but read
        // SkipperJoe0 and SkipperJoe10.
        add_label(row, std::string(NICKNAMES[i % 10]) + std::to_string(i), -40, 360);
        add_label(row, std::to_string(1000 + i * 37) + "m", 260, 150);
    }
    const bool steady = state.range(0) == 1;
    // Draws the list once through the shared atlas before timing, so glyph rasterising stays out
    // of both cases. The measured batcher is a separate object and starts without these layouts.
    eng::UiBatcher warm(nullptr, &atlas, eng::Letterbox(720, 1280));
    warm.add_tree(*list);
    eng::UiBatcher batcher(nullptr, &atlas, eng::Letterbox(720, 1280));
    for (auto _ : state) {
        // Replacing the batcher drops the layouts it kept, so each pass lays out all 300 labels
        // again. The steady case keeps one batcher, and only its first pass starts fresh.
        if (!steady) batcher = eng::UiBatcher(nullptr, &atlas, eng::Letterbox(720, 1280));
        batcher.clear(eng::Letterbox(720, 1280));
        batcher.add_tree(*list);
        benchmark::DoNotOptimize(batcher.vertices().data());
    }
    // Read from the last batcher: with Arg 0 it covers a single pass, with Arg 1 the whole loop.
    state.counters["layouts"] = static_cast<double>(batcher.layouts().layouts());
    eng::Engine::reset_for_tests();
    eng::Log::set_sink({});
}
BENCHMARK(BM_LayoutRankingList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
