// Shortcuts for tweening a property reached through a getter and a setter (an image's colour,
// a material's "_Color"), keyed by the object that owns it so kill / is_tweening find them.
// alive, when given, stops the tween silently once the owner is gone.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/tween/tween.h"

namespace eng {

using ColorGetter = std::function<glm::vec4()>;
using ColorSetter = std::function<void(const glm::vec4&)>;

std::shared_ptr<Tween> do_color(ColorGetter getter, ColorSetter setter, const glm::vec4& to,
                                float duration, const void* target, TweenBase::Liveness alive = {});

// Tweens the alpha only; the colour channels are read fresh on every write, so a colour set
// meanwhile is kept.
std::shared_ptr<Tween> do_fade(ColorGetter getter, ColorSetter setter, float to_alpha,
                               float duration, const void* target, TweenBase::Liveness alive = {});

std::shared_ptr<Tween> do_float(std::function<float()> getter, std::function<void(float)> setter,
                                float to, float duration, const void* target,
                                TweenBase::Liveness alive = {});

}  // namespace eng
