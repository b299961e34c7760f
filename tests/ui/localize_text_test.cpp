// The two label components: Korean or default text by the device language, keyed texts, and
// texts set directly that later refreshes leave alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "screens_fixture.h"
#include "ui/localize_text.h"
#include "ui/mini_localize_text.h"

namespace {

// Sets the locale variables the platform reads the preferred language from, for one scope.
class DeviceLanguage {
public:
    // Each old value is copied into a string before its variable is overwritten, because setenv
    // may invalidate the pointer getenv returned. An unset variable is kept as nullopt, so that
    // the destructor can unset it again instead of leaving it set to an empty text.
    explicit DeviceLanguage(const char* locale) {
        for (const char* name : NAMES) {
            const char* old = std::getenv(name);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name, locale, 1);
        }
    }
    ~DeviceLanguage() {
        for (size_t i = 0; i < std::size(NAMES); ++i) {
            if (saved_[i]) {
                setenv(NAMES[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(NAMES[i]);
            }
        }
    }

private:
    // All four get the same locale, so the result does not depend on which of them takes
    // precedence.
    static constexpr const char* NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Parallel to NAMES: saved_[i] is the former value of NAMES[i].
    std::vector<std::optional<std::string>> saved_;
};

class LocalizeTextTest : public uitest::ScreensTest {
protected:
    // The texts are assigned after the component is added, so a test sets a key, if it wants one,
    // and then runs frame() before it reads TextUi.
    template <class Label>
    Label* make_label(const std::string& scene_text, const std::string& kr,
                      const std::string& def) {
        eng::GameObject* go = eng::GameObject::create("label");
        go->add_component<eng::Text>()->set_text(scene_text);
        auto* label = go->add_component<Label>();
        label->Str_KR = kr;
        label->Str_Default = def;
        return label;
    }
};

TEST_F(LocalizeTextTest, KoreanTextOnlyOnAKoreanDevice) {
    struct Case {
        const char* locale;
        const char* kr;
        const char* def;
        const char* shown;
    };
    // An empty Korean text falls back to the default even on a Korean device, and with both empty
    // the text already in the scene stays.
    const Case cases[] = {
        {"ko_KR.UTF-8", "시작", "START", "시작"},  {"en_US.UTF-8", "시작", "START", "START"},
        {"ko_KR.UTF-8", "", "START", "START"},     {"ko_KR.UTF-8", "", "", "from the scene"},
        {"de_DE.UTF-8", "", "", "from the scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " kr='" + c.kr + "' default='" + c.def + "'");
        // Scoped to one pass of the loop: it must outlive frame(), and it restores the variables
        // before the next case saves them.
        DeviceLanguage lang(c.locale);
        auto* mini = make_label<MiniLocalizeText>("from the scene", c.kr, c.def);
        auto* full = make_label<LocalizeText>("from the scene", c.kr, c.def);
        frame();
        EXPECT_EQ(mini->TextUi->text(), c.shown);
        EXPECT_EQ(full->TextUi->text(), c.shown);
    }
}

// The key wins over the "Fallback" default, so an untranslated label shows which entry it asks
// for.
TEST_F(LocalizeTextTest, KeyedLabelShowsItsKeyWhileNoTableIsActive) {
    auto* label = make_label<LocalizeText>("old", "", "Fallback");
    label->Key_Localize = "ui_start";
    frame();
    EXPECT_EQ(label->TextUi->text(), "ui_start");

    data().localize_obj_list_ = {{"English", {{"ui_start", "Start"}}}};
    data().setup_localize_language(kSwedish);  // no table of its own: English
    label->RefreshLocalizeText();
    EXPECT_EQ(label->TextUi->text(), "Start");
}

// Without the direct text, the refresh on re-enabling could bring back "START" or the key. The
// mini label guards against that by dropping its default text, the full one by raising
// ignoreLocalize.
TEST_F(LocalizeTextTest, DirectTextSurvivesReenabling) {
    DeviceLanguage lang("en_US.UTF-8");
    auto* mini = make_label<MiniLocalizeText>("", "", "START");
    auto* full = make_label<LocalizeText>("", "", "START");
    full->Key_Localize = "ui_start";
    frame();
    mini->SetTextDirect("123M");
    full->SetTextDirect("456M");
    for (eng::Component* c :
         {static_cast<eng::Component*>(mini), static_cast<eng::Component*>(full)}) {
        c->game_object()->set_active(false);
        c->game_object()->set_active(true);
    }
    frame();
    EXPECT_EQ(mini->TextUi->text(), "123M");
    EXPECT_EQ(full->TextUi->text(), "456M");
    EXPECT_TRUE(mini->Str_Default.empty());
    EXPECT_TRUE(full->ignoreLocalize);
}

}  // namespace
