/*
 * Checks how marked-up text is split into runs of one colour, size and style, first by calling the
 * parser directly and then through a label. Tags apply only in properly closed pairs with a valid
 * value; whatever fails that stays in the output as plain characters. The label part checks that
 * its runs keep up when its text, alpha or rich text switch changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace {

using eng::RichText;
using eng::TextRun;

constexpr glm::vec4 BASE{0.2f, 0.4f, 0.6f, 0.5f};
constexpr glm::vec4 RED{1.0f, 0.0f, 0.0f, 0.5f};  // alpha scaled by the base alpha
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 0.5f};

// The defaults equal the base values handed to parse() below, so a bare run("x") means text that
// no tag has touched. Change the size here and in that call together.
TextRun run(const char* text, glm::vec4 color = BASE, int size = 20, bool bold = false,
            bool italic = false) {
    return {text, color, size, bold, italic};
}

TEST(UiRichText, ParsesMarkupIntoRuns) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<TextRun> runs;
    };
    // Alpha from a tag is multiplied by the base alpha: 80 in hex is 128, giving 128 / 255 * 0.5,
    // or about 0.25. Text that stays literal joins its neighbours in one run, and a pair with
    // nothing inside yields no run at all.
    const Case cases[] = {
        {"empty", "", {}},
        {"plain", "hello", {run("hello")}},
        {"record format",
         "YOUR RECORD <color=white>123m</color>",
         {run("YOUR RECORD "), run("123m", WHITE)}},
        {"hex with alpha",
         "<color=#FF000080>x</color>",
         {run("x", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f * 0.5f})}},
        {"lower-case hex", "<color=#ff0000>x</color>y", {run("x", RED), run("y")}},
        {"nested colours",
         "a<color=red>b<color=white>c</color>d</color>e",
         {run("a"), run("b", RED), run("c", WHITE), run("d", RED), run("e")}},
        {"bold, italic and size",
         "<b>B<i>I</i></b><size=40>S</size>",
         {run("B", BASE, 20, true), run("I", BASE, 20, true, true), run("S", BASE, 40)}},
        {"unknown colour stays text",
         "<color=rainbow>x</color>",
         {run("<color=rainbow>x</color>")}},
        {"short hex stays text", "<color=#FFF>x</color>", {run("<color=#FFF>x</color>")}},
        {"unclosed tag stays text", "<color=red>x", {run("<color=red>x")}},
        {"stray close stays text", "x</color>", {run("x</color>")}},
        {"crossed tags: the unpaired ones stay text",
         "<b><i>x</b></i>",
         {run("<b>"), run("x</b>", BASE, 20, false, true)}},
        {"lone angle brackets", "a < b > c <", {run("a < b > c <")}},
        {"unknown tag", "<u>x</u>", {run("<u>x</u>")}},
        {"bad size",
         "<size=0>x</size><size=big>y</size>",
         {run("<size=0>x</size><size=big>y</size>")}},
        {"empty pair", "<color=red></color>z", {run("z")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RichText::parse(c.text, BASE, 20), c.runs);
    }
}

class UiTextTest : public test::EngineTest {};

// Needs the engine fixture, unlike the parser test, because the label is a component on a live
// object.
TEST_F(UiTextTest, LabelRunsFollowItsTextColourAndSwitch) {
    auto* label = eng::GameObject::create("label")->add_component<eng::Text>();
    label->set_font_size(20);
    label->set_color(BASE);
    label->set_text("YOUR RECORD <color=white>85m</color>");
    EXPECT_EQ(label->plain_text(), "YOUR RECORD 85m");
    // Must hold before runs()[1] is read below.
    ASSERT_EQ(label->runs().size(), 2u);
    // A fade of the label reaches the coloured run too.
    label->set_alpha(0.0f);
    // The white run has full alpha of its own, so it reaches zero only through the label's alpha.
    EXPECT_EQ(label->runs()[1].color.w, 0.0f);
    label->set_text("<b>plain</b>");
    // Switched off after the text was set: the tags must reappear without the text being set
    // again.
    label->set_rich_text(false);
    EXPECT_EQ(label->plain_text(), "<b>plain</b>");
    label->set_text("");
    EXPECT_TRUE(label->runs().empty());
}

}  // namespace
