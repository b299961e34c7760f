// What buttons and toggles share: the interactable switch and the colour states that tint
// their target image (normal, highlighted while the pointer is over it, pressed while held on
// it, disabled while not interactable). The image keeps its own colour; the state only tints.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace eng {

struct ColorBlock {
    glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable {
public:
    enum class State { kNormal, kHighlighted, kPressed, kDisabled };

    virtual ~Selectable() = default;

    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    ColorBlock colors() const {
        return {normal_color_, highlighted_color_, pressed_color_, disabled_color_};
    }
    void set_colors(const ColorBlock& colors);
    Image* target_graphic() const { return target_graphic_.get(); }
    void set_target_graphic(Image* image);

    State current_state() const;

protected:
    void pointer_down();
    void pointer_up();
    void pointer_enter();
    void pointer_exit();
    void apply_tint() const;

    bool interactable_ = true;
    // Kept apart (not a ColorBlock) so documents can name each one.
    glm::vec4 normal_color_ = ColorBlock{}.normal;
    glm::vec4 highlighted_color_ = ColorBlock{}.highlighted;
    glm::vec4 pressed_color_ = ColorBlock{}.pressed;
    glm::vec4 disabled_color_ = ColorBlock{}.disabled;
    Ref<Image> target_graphic_;

private:
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace eng
