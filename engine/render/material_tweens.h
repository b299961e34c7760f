// Colour and fade tweens on a renderer's material property ("_Color", "_TintColor"), keyed by
// the renderer that owns the material; they stop silently once the renderer is destroyed.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace eng {

class MeshRenderer;

std::shared_ptr<Tween> do_color(MeshRenderer& renderer, const glm::vec4& to, float duration,
                                const std::string& property = Material::COLOR);
std::shared_ptr<Tween> do_fade(MeshRenderer& renderer, float to_alpha, float duration,
                               const std::string& property = Material::COLOR);

}  // namespace eng
