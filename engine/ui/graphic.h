// What every drawn UI element has: a tint colour and whether it takes pointer hits. Mixed into
// the widget components (Image, Text) so the event system can find them by this type.
#pragma once

#include <glm/vec4.hpp>

namespace eng {

class Graphic {
public:
    virtual ~Graphic() = default;

    const glm::vec4& color() const { return color_; }
    void set_color(const glm::vec4& c) { color_ = c; }
    void set_alpha(float a) { color_.w = a; }
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool on) { raycast_target_ = on; }

private:
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycast_target_ = true;
};

}  // namespace eng
