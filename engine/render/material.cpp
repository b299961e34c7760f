/*
 * Looks a colour property up by name, falling back to opaque white with a warning on a miss.
 */
#include "engine/render/material.h"

#include "engine/platform/log.h"

namespace eng {

glm::vec4 Material::color(const std::string& property) const {
    const auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    Log::warning("Material ({0}) has no colour \"{1}\"; white used", shader_, property);
    return glm::vec4(1.0f);
}

}  // namespace eng
