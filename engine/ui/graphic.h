// What every drawn UI element has: a tint colour and whether it takes pointer hits. Mixed into
// the widget components (Image, Text) so the event system can find them by this type.
//
// Widgets that restyle a graphic (a button's colour states, a toggle's check mark) do it through
// the state tint and the shown flag, never through color(), so the colour the game set stays.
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

    // Multiplies the colour when drawn (a selectable's state colour).
    const glm::vec4& state_tint() const { return state_tint_; }
    void set_state_tint(const glm::vec4& tint) { state_tint_ = tint; }
    // Hidden graphics draw nothing but still take hits when they are raycast targets.
    bool shown() const { return shown_; }
    void set_shown(bool shown) { shown_ = shown; }

    // The colour the renderer uses.
    glm::vec4 drawn_color() const {
        glm::vec4 c = color_ * state_tint_;
        if (!shown_) c.w = 0.0f;
        return c;
    }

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
    glm::vec4 state_tint_{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycast_target_ = true;
    bool shown_ = true;
};

}  // namespace eng
