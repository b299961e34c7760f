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

    // The serialised fields every widget shares: "color", "raycast_target".
    template <class T, class List>
    static void describe_graphic(List& f) {
        f.add_property(
            "color", [](const T& g) { return g.color(); },
            [](T& g, const glm::vec4& c) { g.set_color(c); });
        f.add_property(
            "raycast_target", [](const T& g) { return g.raycast_target(); },
            [](T& g, bool on) { g.set_raycast_target(on); });
    }

private:
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycast_target_ = true;
};

}  // namespace eng
