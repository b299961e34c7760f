/*
 * Turns sprite names into image handles and texture rectangles. The constructor reads the atlas
 * documents and builds the name index without decoding an image; find() has image_of() decode an
 * atlas the first time one of its sprites is asked for. adopt() puts run-time images into the same
 * images_ list, so image() and release_pixels() treat both kinds alike. A handle is an index into
 * images_, which only grows, so handles stay valid for the life of the object.
 */
#include "engine/render/atlas_sprite_source.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources/resource_files.h"

namespace eng {
namespace {

constexpr const char* ATLAS_FOLDER = "Atlas";
// Must differ from -1, which image_of() stores for an image that could not be read.
constexpr int NOT_DECODED = -2;

// "Atlas/ui_hud" for every Atlas/*.json, in name order so lookups never depend on the disk.
std::vector<std::string> atlas_documents() {
    std::vector<std::string> paths;
    std::error_code ec;
    const auto folder = ResourceFiles::root() / ATLAS_FOLDER;
    // With the error code passed in, a missing folder gives an empty range here instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") {
            paths.push_back(std::string(ATLAS_FOLDER) + "/" + entry.path().stem().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

AtlasSpriteSource::AtlasSpriteSource() {
    for (const std::string& path : atlas_documents()) {
        auto atlas = SpriteAtlas::load(path);
        if (!atlas) continue;
        // Taken before the push_back calls below, so it is the slot this atlas will fill. A
        // document that does not load is skipped before any push, which keeps the three atlas
        // vectors in step.
        const int index = static_cast<int>(atlases_.size());
        for (const auto& sprite : atlas->sprites()) {
            // The first sprite of a name wins, so an atlas added later cannot hide one.
            entries_.emplace(sprite->name, Entry{index, sprite->rect, sprite->border});
        }
        atlases_.push_back(std::move(atlas));
        atlas_paths_.push_back(path);
        atlas_images_.push_back(NOT_DECODED);
    }
}

std::optional<SpriteFrame> AtlasSpriteSource::find(const std::string& name) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    const Entry& e = it->second;
    const int handle = image_of(e.atlas);
    if (handle < 0) return std::nullopt;
    const SpriteImage& img = *images_[static_cast<size_t>(handle)];
    const float w = static_cast<float>(img.width);
    const float h = static_cast<float>(img.height);
    SpriteFrame frame;
    frame.image = handle;
    // rect holds x, y, width and height in pixels; uv takes the larger y before the smaller one.
    // In a 256x256 image, rect (64, 32, 64, 32) gives uv (0.25, 0.25, 0.5, 0.125).
    frame.uv = {e.rect.x / w, (e.rect.y + e.rect.w) / h, (e.rect.x + e.rect.z) / w, e.rect.y / h};
    frame.size = {e.rect.z, e.rect.w};
    frame.border = e.border;
    return frame;
}

std::optional<SpriteFrame> AtlasSpriteSource::adopt(const std::shared_ptr<const SpriteImage>& img) {
    if (!img || img->width <= 0 || img->height <= 0 ||
        img->rgba.size() != static_cast<size_t>(img->width) * img->height * 4)
        return std::nullopt;
    auto it = adopted_.find(img.get());
    if (it == adopted_.end() || it->second.source.lock() != img) {
        // A copy of its own: the renderer frees the pixels once they are on the GPU.
        const int handle = static_cast<int>(images_.size());
        images_.push_back(std::make_unique<SpriteImage>(*img));
        it = adopted_.insert_or_assign(img.get(), Adopted{img, handle}).first;
    }
    SpriteFrame frame;
    frame.image = it->second.handle;
    frame.size = {static_cast<float>(img->width), static_cast<float>(img->height)};
    return frame;
}

const SpriteImage* AtlasSpriteSource::image(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(images_.size())) return nullptr;
    return images_[static_cast<size_t>(handle)].get();
}

void AtlasSpriteSource::release_pixels(int handle) {
    if (handle < 0 || handle >= static_cast<int>(images_.size())) return;
    // clear() would keep the capacity; the swap gives the memory back. Width and height stay,
    // since find() still divides by them.
    std::vector<uint8_t>().swap(images_[static_cast<size_t>(handle)]->rgba);
}

int AtlasSpriteSource::image_of(int atlas) {
    int& handle = atlas_images_[static_cast<size_t>(atlas)];
    if (handle != NOT_DECODED) return handle;
    // Stored before the attempt, so the early returns below leave -1 behind and a bad image is
    // tried and logged just once.
    handle = -1;
    const std::string folder = atlas_paths_[static_cast<size_t>(atlas)];
    const std::string image_path =
        folder.substr(0, folder.rfind('/') + 1) + atlases_[static_cast<size_t>(atlas)]->image();
    const auto file = ResourceFiles::find(image_path);
    if (!file) {
        Log::error("Atlas {0}: image {1} not found", folder, image_path);
        return handle;
    }
    auto img = std::make_unique<SpriteImage>();
    int channels = 0;
    unsigned char* data = stbi_load(file->c_str(), &img->width, &img->height, &channels, 4);
    if (!data) {
        Log::error("Atlas {0}: {1} is not a readable image ({2})", folder, file->string(),
                   stbi_failure_reason());
        return handle;
    }
    img->rgba.assign(data, data + static_cast<size_t>(img->width) * img->height * 4);
    stbi_image_free(data);
    handle = static_cast<int>(images_.size());
    images_.push_back(std::move(img));
    return handle;
}

}  // namespace eng
