// Catalogue entries and the cached picture record: keys read by their text form, the cache key
// and date text, damaged cache records refused rather than shown, and the popup's picture size.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/sprite_source.h"
#include "services/image_save_info.h"
#include "services/more_game_catalogue.h"
#include "services/more_game_data.h"
#include "services/more_game_popup.h"

namespace {

using Json = nlohmann::ordered_json;

// The id is given once as a string and once as a number, and both must read as numbers. A null
// value must read like an absent key.
TEST(MoreGameData, ReadsKeysByTheirTextFormAndKeepsDefaultsForTheRest) {
    const MoreGameData e(Json::parse(
        R"({"app_id":"12","material_id":5,"material_link":"http://x/p.png",
            "update_date":"2024-05-01T10:00:00","link_url_ios":null})"));
    EXPECT_EQ(e.app_id, 12);
    EXPECT_EQ(e.material_id, 5);
    EXPECT_EQ(e.cache_key(), "MC_12");
    EXPECT_EQ(e.update_date_text(), "2024-05-01 10:00:00");
    EXPECT_EQ(e.link_url_ios, "");
    // "12x" is refused whole rather than read as 12, and "soon" falls back to the minimum date. A
    // bad field costs its own value, not the whole entry.
    const MoreGameData bad(Json::parse(R"({"app_id":"12x","update_date":"soon"})"));
    EXPECT_EQ(bad.app_id, 0);
    EXPECT_EQ(bad.update_date, MoreGameData::MIN_DATE_TIME);
}

TEST(MoreGameCatalogue, KeepsUsableEntriesOncePerApp) {
    // Six elements go in and two come out. The second entry for app 1, the negative id, the entry
    // without a link and the bare string are dropped, and the first entry of an app wins.
    const auto list = MoreGameCatalogue::parse(Json::parse(
        R"({"data":[{"app_id":"1","material_link":"a"},{"app_id":"1","material_link":"b"},
                    {"app_id":"-2","material_link":"c"},{"app_id":"3"},"junk",
                    {"app_id":"4","material_link":"d"}]})"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].material_link, "a");
    EXPECT_EQ(list[1].app_id, 4);
    EXPECT_TRUE(MoreGameCatalogue::parse(Json()).empty());
}

TEST(ImageSaveInfo, RoundTripsAndRefusesDamagedRecords) {
    eng::SpriteImage img;
    img.width = 3;
    img.height = 2;
    // 3 x 2 pixels of 4 bytes make 24. The values run from 0 to 253 without wrapping, so each byte
    // differs and a swapped one would show.
    for (int i = 0; i < 24; ++i) img.rgba.push_back(static_cast<uint8_t>(i * 11));
    const std::string text = ImageSaveInfo::from_image(img).to_text();
    std::string error;
    const auto back = ImageSaveInfo::from_text(text, 100, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->to_image().rgba, img.rgba);

    // "IMG1 4 3 2 " is 11 characters long, so substr(11) is the pixel text alone and each header
    // below can be paired with undamaged pixels.
    const std::string cases[] = {
        "",                                      // empty
        "IMG1 4 3 2",                            // no pixels
        "IMG1 9 3 2 " + text.substr(11),         // unknown format
        "IMG1 4 3 3 " + text.substr(11),         // size does not match the pixels
        "IMG1 4 -3 2 " + text.substr(11),        // negative size
        text.substr(0, text.size() - 4),         // cut short
        text.substr(0, text.size() - 2) + "!!",  // not base64
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c.substr(0, 20));
        EXPECT_FALSE(ImageSaveInfo::from_text(c, 100, &error));
        EXPECT_FALSE(error.empty());
    }
    // The picture has 6 pixels, so a cap of 5 refuses the same text that a cap of 100 let through
    // above.
    EXPECT_FALSE(ImageSaveInfo::from_text(text, 5, &error)) << "over the pixel cap";
}

}  // namespace

TEST(MoreGamePopup, APictureKeepsItsAspectAndATallOneFitsTheScreen) {
    struct Case {
        int width, height;  // pixels
        glm::vec2 shown;    // reference units
    };
    const float tallest = MoreGamePopup::MAX_PICTURE_HEIGHT;
    const Case cases[] = {
        {1360, 680, {680.0f, 340.0f}},                   // as wide as the popup
        {680, 680 * 2, {tallest / 2.0f, tallest}},       // narrower, to fit
        {4, 2048, {tallest * 4.0f / 2048.0f, tallest}},  // 348,160 units tall at full width
        {2048, 4, {680.0f, 680.0f * 4.0f / 2048.0f}},
    };
    for (const Case& c : cases) {
        // The popup is 680 units wide. 1360x680 halves to 680x340, while 680x1360 would be 1360
        // tall and is narrowed to keep its aspect at the height limit.
        const glm::vec2 size = MoreGamePopup::shown_size(680.0f, c.width, c.height);
        EXPECT_FLOAT_EQ(size.x, c.shown.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(size.y, c.shown.y) << c.width << "x" << c.height;
    }
    // The frame is added outside the picture, so raising the height limit alone could push the
    // popup off the screen.
    EXPECT_LE(tallest + MoreGamePopup::FRAME_EXTRA, MoreGamePopup::SCREEN_HEIGHT);
}
