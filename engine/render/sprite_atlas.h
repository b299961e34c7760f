// A sprite atlas resource: one image and the named rectangles cut from it. The document
// ("Atlas/atlas_boat_icon" -> Atlas/atlas_boat_icon.json) reads
//   {"image": "atlas_boat_icon.png", "width": 512, "height": 512,
//    "sprites": [{"name": "icon_boat_01", "rect": [0, 0, 128, 128], "border": [8, 8, 8, 8]}]}
// rect is x, y, w, h in pixels from the image's top-left; border (9-slice insets left, bottom,
// right, top) is optional. The image file lies beside the atlas document.
// A damaged sprite entry is logged and left out; the rest of the atlas loads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/resources/json.h"

namespace eng {

class SpriteAtlas {
public:
    const std::string& image() const { return image_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // In document order; names may repeat (the reader keeps what the document says).
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }

    // nullopt (logged under source) when the document is not an object with an image.
    static std::optional<SpriteAtlas> from_json(const Json& doc, std::string_view source);
    // The atlas behind a resource path, loaded once and shared; nullptr (logged) on failure.
    static std::shared_ptr<SpriteAtlas> load(std::string_view resource_path);
    // Reads and parses the document behind a resource path, bypassing the cache.
    static std::shared_ptr<SpriteAtlas> read_file(std::string_view resource_path);

private:
    bool add_sprite(const Json& entry, size_t index, std::string_view source);

    std::string image_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace eng
