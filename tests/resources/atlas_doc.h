// A sprite atlas description (the JSON beside an atlas image) read and checked, for testing
// the packaged atlases the way the engine's SpriteAtlas will read them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct AtlasSprite {
    std::string name;
    std::array<int, 4> rect{};    // x, y, w, h in pixels from the image's top-left
    std::array<int, 4> border{};  // 9-slice insets: left, bottom, right, top
};

struct AtlasDoc {
    std::string image;
    int width = 0;
    int height = 0;
    std::vector<AtlasSprite> sprites;

    const AtlasSprite* find(std::string_view name) const;

    // Every fault of the text, one line each; an empty list means the atlas is usable: JSON
    // with the fixed keys, a power-of-two size, unique non-empty names, rects inside the image
    // and borders that fit their rect.
    static std::vector<std::string> parse(std::string_view text, AtlasDoc& out);
};
