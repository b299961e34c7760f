/*
 * Turns a sprite name into a frame on first request: find() asks load(), which decodes the PNG to
 * RGBA, reads the optional border document and stores the pixels. The outcome is remembered by
 * name, failures included, so a missing sprite is not looked for again. A frame's image number is
 * the index into images_, which just grows, so image() can turn it back into a stable pointer.
 */
#include "engine/render/png_sprite_source.h"

#include <stb_image.h>

#include "engine/platform/log.h"
#include "engine/resources/json.h"
#include "engine/resources/resource_files.h"

namespace eng {
namespace {

constexpr const char* ATLAS_FOLDER = "Atlas/";

std::string resource_path(const std::string& name) {
    return name.rfind(ATLAS_FOLDER, 0) == 0 ? name : ATLAS_FOLDER + name;
}

// A missing or broken border document leaves the sprite unsliced.
glm::vec4 read_border(const std::string& path) {
    const auto doc_file = ResourceFiles::find(path + ".json");
    if (!doc_file) return glm::vec4(0.0f);
    const auto text = ResourceFiles::read_text(path + ".json");
    if (!text) return glm::vec4(0.0f);
    // With exceptions off, bad JSON comes back as a discarded value, which the next line tests.
    const Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("border")) {
        Log::error("Sprite {0}.json: no \"border\" list; drawn unsliced", path);
        return glm::vec4(0.0f);
    }
    const Json& b = doc["border"];
    if (!b.is_array() || b.size() != 4 ||
        !std::all_of(b.begin(), b.end(), [](const Json& v) { return v.is_number(); })) {
        Log::error("Sprite {0}.json: \"border\" must be four numbers; drawn unsliced", path);
        return glm::vec4(0.0f);
    }
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}

}  // namespace

std::optional<SpriteFrame> PngSpriteSource::find(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) it = frames_.emplace(name, load(name)).first;
    return it->second;
}

const SpriteImage* PngSpriteSource::image(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(images_.size())) return nullptr;
    return images_[static_cast<size_t>(handle)].get();
}

std::optional<SpriteFrame> PngSpriteSource::load(const std::string& name) {
    const std::string path = resource_path(name);
    const auto file = ResourceFiles::find(path + ".png");
    if (!file) return std::nullopt;
    auto img = std::make_unique<SpriteImage>();
    int channels = 0;
    // Asking for 4 channels makes stb expand grey and RGB files to RGBA, so the copy below can
    // count 4 bytes a pixel.
    unsigned char* data = stbi_load(file->c_str(), &img->width, &img->height, &channels, 4);
    if (!data) {
        Log::error("Sprite {0}: {1} is not a readable PNG ({2})", name, file->string(),
                   stbi_failure_reason());
        return std::nullopt;
    }
    img->rgba.assign(data, data + static_cast<size_t>(img->width) * img->height * 4);
    stbi_image_free(data);
    SpriteFrame frame;
    // Taken before the push_back below: with two images stored, the new one gets handle 2.
    frame.image = static_cast<int>(images_.size());
    frame.size = {static_cast<float>(img->width), static_cast<float>(img->height)};
    frame.border = read_border(path);
    images_.push_back(std::move(img));
    return frame;
}

}  // namespace eng
