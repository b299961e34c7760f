// Sprites as loose PNG files under the resources' Atlas folder: "Atlas/btn_start" or
// "btn_start" reads Atlas/btn_start.png. An optional Atlas/<name>.json {"border":[l,b,r,t]}
// gives 9-slice borders in pixels. Each file is read once.
#pragma once

#include <map>
#include <memory>

#include "engine/render/sprite_source.h"

namespace eng {

class PngSpriteSource : public SpriteSource {
public:
    std::optional<SpriteFrame> find(const std::string& name) override;
    const SpriteImage* image(int handle) const override;

private:
    std::optional<SpriteFrame> load(const std::string& name);

    std::map<std::string, std::optional<SpriteFrame>> frames_;
    std::vector<std::unique_ptr<SpriteImage>> images_;
};

}  // namespace eng
