// Implemented by components that take animation events: the animator of the same object calls
// it with the event's method name and argument, and the receiver dispatches by name.
#pragma once

#include <string>

#include "engine/render/animation_clip.h"

namespace eng {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void on_animation_event(const std::string& method, const AnimationEventArg& arg) = 0;
};

}  // namespace eng
