// Outside JSON text in the value form: the same value the ordered parser gives (key order, a key
// given twice, signed integers, doubles), nesting beyond the cap refused, and an object of a
// hundred thousand keys read whole, in order.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/json.h"

namespace {

using eng::Json;

TEST(JsonValue, GivesWhatTheOrderedParserGivesWithSignedIntegers) {
    const char* texts[] = {
        R"({"b":1,"a":[true,null,"x"],"c":{"z":1.5,"y":-2}})",
        R"({"k":1,"j":2,"k":3})",  // a key twice: its first place, its last value
        R"([{"a":1},{"a":{"b":[[],{}]}}])",
        R"("just text")",
        R"(-9223372036854775808)",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,
            "k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k3":33,"k17":17})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Json value = eng::parse_json_value(text);
        EXPECT_EQ(value.dump(), Json::parse(text).dump());
    }
    EXPECT_TRUE(eng::parse_json_value("7").is_number_integer());
    EXPECT_FALSE(eng::parse_json_value("7").is_number_unsigned());
    EXPECT_TRUE(eng::parse_json_value("18446744073709551615").is_number_float());
    EXPECT_TRUE(eng::parse_json_value("7.0").is_number_float());
}

TEST(JsonValue, TextsThatDoNotParseOrNestTooDeepAreAbsent) {
    const std::string at_cap =
        std::string(eng::JSON_MAX_DEPTH, '[') + std::string(eng::JSON_MAX_DEPTH, ']');
    EXPECT_TRUE(eng::parse_json_value(at_cap).is_array());
    const std::string past_cap = "[" + at_cap + "]";
    const std::string deep_objects = std::string(eng::JSON_MAX_DEPTH + 1, '{');
    const std::string cases[] = {"",          "{",     "{\"a\":}", "[1,]",
                                 "nul",       "{} {}", past_cap,   R"({"a":)" + past_cap + "}",
                                 deep_objects};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_TRUE(eng::parse_json_value(text).is_null());
    }
}

TEST(JsonValue, AnObjectOfAHundredThousandKeysIsReadWholeInTextOrder) {
    constexpr int KEYS = 111830;
    std::string text = "{";
    for (int i = KEYS - 1; i >= 0; --i) text += "\"k" + std::to_string(i) + "\":" + "0,";
    text += "\"k5\":1}";  // a late repeat overwrites in place
    const Json value = eng::parse_json_value(text);
    ASSERT_TRUE(value.is_object());
    ASSERT_EQ(value.size(), static_cast<size_t>(KEYS));
    EXPECT_EQ(value.begin().key(), "k" + std::to_string(KEYS - 1));
    EXPECT_EQ((--value.end()).key(), "k0");
    EXPECT_EQ(value.at("k5"), 1);
    EXPECT_EQ(value.at("k6"), 0);
}

}  // namespace
