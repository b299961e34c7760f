// UI sprites from the packaged atlases: every Atlas/*.json document is read once, and a sprite
// name gives its rectangle of the atlas image. Images are decoded on first use.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite_source.h"

namespace eng {

class SpriteAtlas;

class AtlasSpriteSource : public SpriteSource {
public:
    AtlasSpriteSource();
    std::optional<SpriteFrame> find(const std::string& name) override;
    std::optional<SpriteFrame> adopt(const std::shared_ptr<const SpriteImage>& img) override;
    const SpriteImage* image(int handle) const override;
    void release_pixels(int handle) override;

private:
    struct Entry {
        int atlas = 0;  // index into atlases_
        glm::vec4 rect{0.0f};
        glm::vec4 border{0.0f};
    };
    // The image handle of an atlas, decoding it on first use; -1 when it cannot be read.
    int image_of(int atlas);

    std::vector<std::shared_ptr<SpriteAtlas>> atlases_;
    std::vector<std::string> atlas_paths_;
    std::vector<int> atlas_images_;  // handle per atlas, -2 = not decoded yet
    std::map<std::string, Entry> entries_;
    std::vector<std::unique_ptr<SpriteImage>> images_;
    // Run-time images by identity; the weak side tells a freed image from a new one.
    struct Adopted {
        std::weak_ptr<const SpriteImage> source;
        int handle = 0;
    };
    std::map<const SpriteImage*, Adopted> adopted_;
};

}  // namespace eng
