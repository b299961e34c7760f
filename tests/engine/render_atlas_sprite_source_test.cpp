#include "engine/render/atlas_sprite_source.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "resources_fixture.h"

namespace {

bool write_png(const std::filesystem::path& file, int w, int h, const unsigned char* rgba) {
    return stbi_write_png(file.c_str(), w, h, 4, rgba, w * 4) != 0;
}

using AtlasSpriteSourceTest = test::ResourcesTest;

TEST_F(AtlasSpriteSourceTest, ASpriteIsItsRectangleOfTheAtlasImage) {
    // A 4x2 image: the sprite "b" is the right half, top row.
    write("Atlas/tiny", R"({"image": "tiny.png", "width": 4, "height": 2,
        "sprites": [{"name": "a", "rect": [0, 0, 2, 2]},
                    {"name": "b", "rect": [2, 0, 2, 1], "border": [1, 0, 1, 0]}]})");
    const unsigned char pixels[4 * 2 * 4] = {255, 0,   0,   255, 255, 0,   0, 255, 0,   255, 0,
                                             255, 0,   255, 0,   255, 255, 0, 0,   255, 255, 0,
                                             0,   255, 0,   0,   255, 255, 0, 0,   255, 255};
    ASSERT_TRUE(write_png(root_ / "Atlas/tiny.png", 4, 2, pixels));

    eng::AtlasSpriteSource source;
    const auto b = source.find("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size, glm::vec2(2, 1));
    EXPECT_EQ(b->border, glm::vec4(1, 0, 1, 0));
    // left u, bottom v, right u, top v with rows counted from the top.
    EXPECT_EQ(b->uv, glm::vec4(0.5f, 0.5f, 1.0f, 0.0f));
    const eng::SpriteImage* img = source.image(b->image);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 4);
    EXPECT_EQ(img->rgba[2 * 4 + 1], 255);          // pixel (2, 0) is green
    EXPECT_EQ(source.find("a")->image, b->image);  // one decode per atlas
    EXPECT_FALSE(source.find("missing"));

    // Once uploaded the pixels go; the sprites keep their places and the image is not decoded
    // again behind the uploader's back.
    source.release_pixels(b->image);
    EXPECT_TRUE(source.image(b->image)->rgba.empty());
    EXPECT_EQ(source.image(b->image)->width, 4);
    EXPECT_EQ(source.find("b")->uv, b->uv);
    EXPECT_EQ(source.find("b")->image, b->image);
    source.release_pixels(99);  // no such image: nothing happens
    EXPECT_TRUE(take_errors().empty());
}

TEST_F(AtlasSpriteSourceTest, ABrokenAtlasIsReportedAndTheOthersStillServe) {
    write("Atlas/broken", "{not json");
    write("Atlas/noimage", R"({"image": "gone.png", "width": 4, "height": 4,
        "sprites": [{"name": "ghost", "rect": [0, 0, 4, 4]}]})");
    write("Atlas/good", R"({"image": "good.png", "width": 1, "height": 1,
        "sprites": [{"name": "dot", "rect": [0, 0, 1, 1]}]})");
    const unsigned char white[4] = {255, 255, 255, 255};
    ASSERT_TRUE(write_png(root_ / "Atlas/good.png", 1, 1, white));

    eng::AtlasSpriteSource source;
    EXPECT_TRUE(source.find("dot"));
    EXPECT_FALSE(source.find("ghost"));  // its image is missing
    const auto errors = take_errors();
    ASSERT_EQ(errors.size(), 2u);
}

TEST(PackagedAtlases, HudSpritesResolve) {
    eng::ResourceFiles::set_root({});
    eng::AtlasSpriteSource source;
    const auto start = source.find("btn_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->size, glm::vec2(200, 140));
    EXPECT_GT(start->border.x, 0.0f);
    EXPECT_TRUE(source.find("icon_boat_01"));
    EXPECT_TRUE(source.find("icon_boat_01_lock"));
}

}  // namespace
