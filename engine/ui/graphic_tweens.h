// Colour, fade and fill tweens on UI widgets, keyed by the widget component so
// TweenManager::kill / is_tweening find them; they stop silently once the widget is destroyed.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/tween/tween.h"

namespace eng {

class Image;
class Text;

std::shared_ptr<Tween> do_color(Image& image, const glm::vec4& to, float duration);
std::shared_ptr<Tween> do_fade(Image& image, float to_alpha, float duration);
std::shared_ptr<Tween> do_fill_amount(Image& image, float to, float duration);
std::shared_ptr<Tween> do_color(Text& text, const glm::vec4& to, float duration);
std::shared_ptr<Tween> do_fade(Text& text, float to_alpha, float duration);

}  // namespace eng
