// No caption leaves its box in any language: every keyed label of every scene and template (and
// the labels the code words from a key) is
// laid out with the real faces (shaping and fallback as drawn) in each shipped language table,
// at the size its own fit rule gives: its glyphs must stay inside its box, and shrinking to fit
// must leave it readable, and clear of the icon beside it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_components.h"
#include "data/json_data_mgr.h"
#include "drawn_labels.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/scene_document_loader.h"
#include "engine/resources/template_store.h"
#include "engine/ui/image.h"
#include "shipped_documents.h"
#include "tests/support/game_world.h"
#include "ui/first_run_hint_ui.h"
#include "ui/localize_text.h"

namespace {

constexpr float MIN_SHRINK = 0.6f;

// Labels the code words from a key when they show.
const std::map<std::string, std::string> CODE_KEYED = {
    {"Scene/in_game:Canvas/InGame/hints/gauge/txt", FirstRunHintUI::GAUGE_KEY},
    {"Scene/in_game:Canvas/InGame/hints/flight/txt", FirstRunHintUI::FLIGHT_KEY},
    {"Scene/in_game:Canvas/InGame/hints/landing/txt", FirstRunHintUI::LANDING_KEY},
};

class CaptionFit : public testing::Test {
protected:
    void SetUp() override {
        reset_game_world();
        eng::register_engine_components();
        register_game_components();
        eng::SceneDocumentLoader::install();
        if (!labels_.open()) GTEST_SKIP() << "fontconfig finds no font";
        const auto text = eng::ResourceFiles::read_text(JsonDataMgr::LANGUAGE_TABLES);
        ASSERT_TRUE(text);
        tables_ = nlohmann::ordered_json::parse(*text);
    }
    void TearDown() override { reset_game_world(); }

    // The label in every table; a failure names the language, the label and the text.
    void check(eng::GameObject& o, const std::string& path, const std::string& key, int& checked) {
        auto* text = o.get_component<eng::Text>();
        if (!text || !o.get_component<eng::RectTransform>()) return;
        const std::string scene_text = text->text();
        for (const auto& [language, table] : tables_.items()) {
            if (!table.contains(key)) {
                ADD_FAILURE() << path << ": no " << key << " in " << language;
                continue;
            }
            text->set_text(table[key].get<std::string>());
            const uitest::DrawnLabels::Drawn d = labels_.draw(o);
            ++checked;
            EXPECT_LE(d.line_width, d.box.width + 2.0f)
                << language << " " << path << " \"" << text->text() << "\" is " << d.line_width
                << " wide in a box of " << d.box.width;
            // Shrunk much further a caption is too small to read: it wants a shorter word.
            EXPECT_GE(d.size, MIN_SHRINK * static_cast<float>(text->font_size()))
                << language << " " << path << " \"" << text->text() << "\" shrinks to " << d.size
                << " of " << text->font_size();
            for (const eng::UiRect& icon : icons_beside(o)) {
                EXPECT_FALSE(uitest::overlap(icon, shrunk(d.ink, 2.0f)))
                    << language << " " << path << " \"" << text->text() << "\": glyphs "
                    << uitest::describe(d.ink) << " run over the icon beside them "
                    << uitest::describe(icon);
            }
            EXPECT_TRUE(uitest::inside(d.box, d.ink))
                << language << " " << path << " \"" << text->text() << "\": glyphs "
                << uitest::describe(d.ink) << " leave the box " << uitest::describe(d.box);
        }
        text->set_text(scene_text);
    }

    // The pictures drawn next to the label under the same parent (a button's icon).
    static std::vector<eng::UiRect> icons_beside(const eng::GameObject& o) {
        std::vector<eng::UiRect> out;
        const eng::GameObject* parent = o.parent();
        if (!parent) return out;
        const eng::UiRect own = o.get_component<eng::RectTransform>()->reference_rect();
        const eng::Transform* t = parent->transform();
        for (int i = 0; i < t->child_count(); ++i) {
            const eng::GameObject* s = t->child(i)->game_object();
            const auto* image = s->get_component<eng::Image>();
            const auto* rt = s->get_component<eng::RectTransform>();
            if (s == &o || !s->active_self() || !image || !rt || image->sprite().empty()) continue;
            // A picture the label sits on (a backdrop) is not beside it.
            if (!uitest::inside(rt->reference_rect(), own, 0.0f))
                out.push_back(rt->reference_rect());
        }
        return out;
    }
    static eng::UiRect shrunk(const eng::UiRect& r, float by) {
        return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
    }

    uitest::DrawnLabels labels_;
    nlohmann::ordered_json tables_;
};

TEST_F(CaptionFit, EveryKeyedCaptionFitsItsBoxInEveryLanguage) {
    int checked = 0;
    for (const std::string& doc : uitest::shipped_documents()) {
        const auto tops = uitest::read_document(doc);
        for (eng::GameObject* top : tops) {
            uitest::walk_objects(*top, doc + ":" + top->name(),
                                 [&](const eng::GameObject& o, const std::string& path) {
                                     const auto* keyed = o.get_component<LocalizeText>();
                                     std::string key = keyed ? keyed->Key_Localize : "";
                                     if (const auto it = CODE_KEYED.find(path);
                                         it != CODE_KEYED.end())
                                         key = it->second;
                                     if (key.empty()) return;
                                     check(const_cast<eng::GameObject&>(o), path, key, checked);
                                 });
        }
        for (eng::GameObject* top : tops) eng::TemplateStore::free(top);
    }
    EXPECT_GT(checked, 13 * 40) << "the walk found the game's keyed captions";
}

}  // namespace
