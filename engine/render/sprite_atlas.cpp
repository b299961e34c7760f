/*
 * Turns a sprite atlas document into shared Sprite objects. load registers read_file as the
 * cache's loader and then asks the cache; read_file gets the text, parses it and hands the JSON to
 * from_json. The image name and size are read before the sprites, because add_sprite copies the
 * name into each sprite and checks rectangles against the size. A document that cannot be read or
 * parsed, or has no image text, gives no atlas at all.
 */
#include "engine/render/sprite_atlas.h"

#include "engine/platform/log.h"
#include "engine/resources/resource_files.h"
#include "engine/resources/resources.h"

namespace eng {

namespace {

bool read_number_array(const Json& j, size_t count, float* out) {
    // The length must match exactly, so out needs room for count floats and no more. A failure
    // part way leaves the earlier numbers written: [8, 8, "x", 8] sets two before returning false.
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

std::optional<SpriteAtlas> SpriteAtlas::from_json(const Json& doc, std::string_view source) {
    if (!doc.is_object() || !doc.contains("image") || !doc["image"].is_string()) {
        Log::error("Sprite atlas {0}: not an object with an \"image\" text", source);
        return std::nullopt;
    }
    SpriteAtlas atlas;
    atlas.image_ = doc["image"].get<std::string>();
    for (auto [key, out] :
         {std::pair{"width", &atlas.width_}, std::pair{"height", &atlas.height_}}) {
        if (!doc.contains(key)) continue;
        // Whole numbers from 1 to 65536 are taken; 512.0 is refused, since it parses as a float. A
        // refused or absent size stays 0, which turns off the bounds check in add_sprite.
        if (doc[key].is_number_integer() && doc[key].get<int64_t>() > 0 &&
            doc[key].get<int64_t>() <= (1 << 16)) {
            *out = static_cast<int>(doc[key].get<int64_t>());
        } else {
            Log::error("Sprite atlas {0}: \"{1}\" is not a pixel count; not checked", source, key);
        }
    }
    if (doc.contains("sprites")) {
        if (!doc["sprites"].is_array()) {
            Log::error("Sprite atlas {0}: \"sprites\" is not a list", source);
        } else {
            for (size_t i = 0; i < doc["sprites"].size(); ++i) {
                atlas.add_sprite(doc["sprites"][i], i, source);
            }
        }
    }
    return atlas;
}

bool SpriteAtlas::add_sprite(const Json& entry, size_t index, std::string_view source) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
        Log::error("Sprite atlas {0}: sprite {1} has no name; left out", source, index);
        return false;
    }
    const std::string name = entry["name"].get<std::string>();
    float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!entry.contains("rect") || !read_number_array(entry["rect"], 4, rect) || rect[0] < 0.0f ||
        rect[1] < 0.0f || rect[2] <= 0.0f || rect[3] <= 0.0f) {
        Log::error("Sprite atlas {0}: sprite \"{1}\" needs \"rect\" [x, y, w, h] with w, h > 0",
                   source, name);
        return false;
    }
    // Needs both sizes. A rectangle may touch the edge: in an image 512 wide, x 448 with w 64 ends
    // at 512 and passes, while w 65 does not.
    if (width_ > 0 && height_ > 0 &&
        (rect[0] + rect[2] > static_cast<float>(width_) ||
         rect[1] + rect[3] > static_cast<float>(height_))) {
        Log::error("Sprite atlas {0}: sprite \"{1}\" lies outside the {2}x{3} image", source, name,
                   width_, height_);
        return false;
    }
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (entry.contains("border") &&
        (!read_number_array(entry["border"], 4, border) || border[0] < 0.0f || border[1] < 0.0f ||
         border[2] < 0.0f || border[3] < 0.0f)) {
        Log::error("Sprite atlas {0}: sprite \"{1}\" border is not four insets; none used", source,
                   name);
        // Cleared because read_number_array may have filled some of the four before it failed; the
        // sprite itself is kept.
        border[0] = border[1] = border[2] = border[3] = 0.0f;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->border = {border[0], border[1], border[2], border[3]};
    sprite->name = name;
    sprite->image = image_;
    sprite->rect = {rect[0], rect[1], rect[2], rect[3]};
    sprites_.push_back(std::move(sprite));
    return true;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::load(std::string_view resource_path) {
    // Atlases live in the shared resource cache, so "release unused" frees them with the rest.
    static const bool loader_set = [] {
        // The static's initialiser runs once, on the first call, so the loader is in place before
        // the cache is asked.
        Resources::set_loader<SpriteAtlas>(&SpriteAtlas::read_file);
        return true;
    }();
    (void)loader_set;
    return Resources::load<SpriteAtlas>(resource_path);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::read_file(std::string_view resource_path) {
    const auto text = ResourceFiles::read_text(resource_path);
    if (!text) return nullptr;
    // With exceptions turned off, malformed text comes back as a discarded value, tested next,
    // instead of throwing.
    const Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::error("Sprite atlas {0}: not JSON", resource_path);
        return nullptr;
    }
    auto atlas = from_json(doc, resource_path);
    return atlas ? std::make_shared<SpriteAtlas>(std::move(*atlas)) : nullptr;
}

}  // namespace eng
