/*
 * Checks the comma-separated texts that GameSaveData and SaveData write and read, without touching
 * a file. Both need at least eight pieces and ignore those beyond the ones they know; GameSaveData
 * packs its skin list into one piece and may lack the two fields after it. Reading is all or
 * nothing: a text that cannot be read returns false with an error and leaves the record as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_save_data.h"
#include "data/save_data.h"

TEST(GameSaveData, DefaultTextIsTheFirstStartRecord) {
    EXPECT_EQ(GameSaveData{}.serialize_string(), "0,0,0,0,0,10,1,Skin|1|1,0,0");
}

// The skin piece carries its own count before the ids, separated by bars so that the list stays
// one comma piece: three skins give Skin|3|1|4|7.
TEST(GameSaveData, WritesOwnedSkinsInOrder) {
    GameSaveData d;
    d.selected_skin_ = 4;
    d.skin_list_ = {1, 4, 7};
    d.tutorial_play_cnt_ = 1;
    EXPECT_EQ(d.serialize_string(), "0,0,0,0,0,10,4,Skin|3|1|4|7,0,1");
}

TEST(GameSaveData, ReadsEveryFormOfTheRecord) {
    const struct {
        const char* text;
        int selected;
        std::vector<int> skins;
        int api_check;
        int tutorial;
    } cases[] = {
        {"1,1,1,1,1,23,4,Skin|3|1|4|7,1,2", 4, {1, 4, 7}, 1, 2},
        {"0,0,0,0,0,10,1,Skin|1|1", 1, {1}, 0, 0},          // written before the last two fields
        {"0,0,0,0,0,10,1,Skin|1|1,1", 1, {1}, 1, 0},        // nine pieces: field 8 only
        {"0,0,0,0,0,10,1,Skin|1|1,1,3,9,x", 1, {1}, 1, 3},  // further pieces ignored
        {"0,0,0,0,0,10,1,Skin|0,0,0", 1, {}, 0, 0},
        {"0,0,0,0,0,10,-1,Skin|2|1|5,0,0", -1, {1, 5}, 0, 0},
        {"0,0,0,0,0,10,1,Skin|1|1|9,0,0", 1, {1}, 0, 0},  // parts beyond the count ignored
        {"0,0,0,0,0,10,1,Skins|1|1,1,1", 1, {1}, 0, 0},   // not a skin list: defaults stay
        {"0,0,0,0,0,10,1,,5,5", 1, {1}, 0, 0},
    };
    // When the eighth piece is not a skin list, the pieces after it are not taken either: the row
    // ending in ",,5,5" still expects 0 for both last fields.
    for (const auto& c : cases) {
        GameSaveData d;
        std::string error;
        ASSERT_TRUE(d.deserialize_string(c.text, &error)) << c.text << ": " << error;
        EXPECT_EQ(d.selected_skin_, c.selected) << c.text;
        EXPECT_EQ(d.skin_list_, c.skins) << c.text;
        EXPECT_EQ(d.api_data_check_, c.api_check) << c.text;
        EXPECT_EQ(d.tutorial_play_cnt_, c.tutorial) << c.text;
    }
}

TEST(GameSaveData, ReadsTheOptionFieldsInFileOrder) {
    GameSaveData d;
    ASSERT_TRUE(d.deserialize_string("1,0,1,1,0,23,1,Skin|1|1,0,0", nullptr));
    EXPECT_EQ(d.is_eula_agree_, 1);
    EXPECT_EQ(d.is_vivarate_off_, 0);
    EXPECT_EQ(d.is_review_, 1);
    EXPECT_EQ(d.is_sound_off_, 1);
    EXPECT_EQ(d.is_ad_clear_, 0);
    EXPECT_EQ(d.language_, 23);
}

TEST(GameSaveData, UnreadableTextChangesNothing) {
    const char* cases[] = {
        "",
        "0,0,0,0,0,10,1",                 // seven pieces
        "0,0,0,0,x,10,1,Skin|1|1,0,0",    // a field that is not a number
        "0,0,0,0,0,10,1,Skin|3|1|4,0,0",  // fewer skins than announced
        "0,0,0,0,0,10,1,Skin|2000000000|1,0,0",
        "0,0,0,0,0,10,1,Skin|-1,0,0",
        "0,0,0,0,0,10,1,Skin,0,0",  // no count
        "0,0,0,0,0,10,1,Skin|1|one,0,0",
        "0,0,0,0,0,10,1,Skin|1|1,",  // empty ninth piece
        "0,0,0,0,0,10,1,Skin|1|1,0,zero",
        "0,0,0,0,0,99999999999,1,Skin|1|1,0,0",
    };
    for (const char* text : cases) {
        GameSaveData d;
        // A list unlike the default {1} shows a failed read that resets the record as well as one
        // that stores half of it.
        d.skin_list_ = {1, 2};
        const GameSaveData before = d;
        std::string error;
        EXPECT_FALSE(d.deserialize_string(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(d, before) << text;
    }
}

// Gold needs 64 bits, as 3000000000 is past the int range. The distance is written with at most
// seven significant digits, so 12345678 becomes 1.234568E+07.
TEST(SaveData, TextRoundTripsTheWideAndFractionalFields) {
    const struct {
        int64_t gold;
        float best;
        const char* text;
    } cases[] = {
        {0, 0.0f, "0,0,0,0,0,0,0,0"},
        {3000000000LL, 1234.5f, "3000000000,1234.5,0,0,0,0,0,0"},
        {-100, 812.0f, "-100,812,0,0,0,0,0,0"},
        {INT64_MAX, 12345678.0f, "9223372036854775807,1.234568E+07,0,0,0,0,0,0"},
    };
    for (const auto& c : cases) {
        SaveData d;
        d.gold_ = c.gold;
        d.best_dist_ = c.best;
        EXPECT_EQ(d.serialize_string(), c.text);
        SaveData back;
        ASSERT_TRUE(back.deserialize_string(c.text, nullptr)) << c.text;
        EXPECT_EQ(back.gold_, c.gold);
        // That text reads back as 12345680, two float steps from 12345678 and within the four that
        // EXPECT_FLOAT_EQ allows.
        EXPECT_FLOAT_EQ(back.best_dist_, c.best);
    }
}

TEST(SaveData, ReadsFieldsInFileOrderAndIgnoresExtraPieces) {
    SaveData d;
    // Every piece has a different value, so two fields read in swapped order cannot pass.
    ASSERT_TRUE(d.deserialize_string("10,2.5,3,4,5,6,7,8,extra", nullptr));
    EXPECT_EQ(d.serialize_string(), "10,2.5,3,4,5,6,7,8");
    EXPECT_EQ(d.reserved_cnt_, 3);
    EXPECT_EQ(d.speed_lv_, 4);
    EXPECT_EQ(d.boost_lv_, 5);
    EXPECT_EQ(d.bounce_lv_, 6);
    EXPECT_EQ(d.offline_lv_, 7);
    EXPECT_EQ(d.player_lv_, 8);
}

// 2147483648 is one more than an int holds. It stands in the last piece, so a failure there must
// not leave the gold read before it in the record.
TEST(SaveData, UnreadableTextChangesNothing) {
    for (const char* text : {"", "0,0,0,0,0,0,0", "x,0,0,0,0,0,0,0", "0,fast,0,0,0,0,0,0",
                             "0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,2147483648", "0;0;0;0;0;0;0;0"}) {
        SaveData d;
        d.gold_ = 42;
        std::string error;
        EXPECT_FALSE(d.deserialize_string(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(d.gold_, 42) << text;
    }
}
