// One more-games picture ready to show, with the index of its catalogue entry.
#pragma once

#include <memory>

#include "engine/render/sprite_source.h"

struct LoadedSpriteInfo {
    LoadedSpriteInfo() = default;
    LoadedSpriteInfo(int idx, std::shared_ptr<const eng::SpriteImage> img)
        : sprite(std::move(img)), idx_info(idx) {}

    std::shared_ptr<const eng::SpriteImage> sprite;  // the whole picture, pivot at its centre
    int idx_info = -1;
};
