// Outside text on its way into the log: a line break or a terminal control cannot start a
// line of its own, and a huge value is cut (never inside a UTF-8 character) with its size said.
#include "engine/platform/excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Excerpt, EscapesEveryControlSoNoLineCanBeForged) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const Case cases[] = {
        {"http://x/p.png", "http://x/p.png"},
        {"http://x/p.png\n[error] forged", "http://x/p.png\\n[error] forged"},
        {"a\r\n[warning] b\tc", "a\\r\\n[warning] b\\tc"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"C1 \xc2\x9b"
         "2J",
         "C1 \\u009b2J"},                                  // CSI as one character
        {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},  // other text stays as it is
        {"back\\nslash", "back\\\\nslash"},  // a real backslash cannot pass for an escape
    };
    for (const Case& c : cases) EXPECT_EQ(eng::excerpt(c.text), c.logged);
}

TEST(Excerpt, AHugeValueIsCutWithItsSize) {
    const std::string link = "http://x/" + std::string(900 * 1024, 'a');
    const std::string logged = eng::excerpt(link);
    EXPECT_EQ(logged, link.substr(0, eng::EXCERPT_MAX_BYTES) + "... (921609 bytes)");
    // Cut before a two-byte character that would straddle the limit.
    const std::string accented = std::string(eng::EXCERPT_MAX_BYTES - 1, 'a') + "\xc3\xa9tail";
    EXPECT_EQ(eng::excerpt(accented),
              std::string(eng::EXCERPT_MAX_BYTES - 1, 'a') + "... (205 bytes)");
    // Escapes come on top of the kept bytes; the cut is of the outside text.
    EXPECT_EQ(eng::excerpt(std::string(300, '\n')).substr(0, 6), "\\n\\n\\n");
}

}  // namespace
