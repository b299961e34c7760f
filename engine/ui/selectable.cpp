/*
 * Derives a state from the interactable switch and two pointer flags, and pushes that state's
 * colour to the target image. Setters and pointer events change their part and then call
 * apply_tint, so a subclass that writes the protected fields directly has to call it as well.
 */
#include "engine/ui/selectable.h"

namespace eng {

void Selectable::set_interactable(bool on) {
    interactable_ = on;
    // Dropping the press here keeps a control that is enabled again from showing as still held.
    if (!on) pressed_ = false;
    apply_tint();
}

void Selectable::set_colors(const ColorBlock& colors) {
    normal_color_ = colors.normal;
    highlighted_color_ = colors.highlighted;
    pressed_color_ = colors.pressed;
    disabled_color_ = colors.disabled;
    apply_tint();
}

void Selectable::set_target_graphic(Image* image) {
    target_graphic_ = Ref<Image>(image);
    apply_tint();
}

Selectable::State Selectable::current_state() const {
    if (!interactable_) return State::kDisabled;
    // A press that slides off reads as normal but stays remembered, so sliding back shows pressed
    // again until pointer_up.
    if (pressed_ && inside_) return State::kPressed;
    if (inside_) return State::kHighlighted;
    return State::kNormal;
}

void Selectable::pointer_down() {
    if (interactable_) pressed_ = true;
    inside_ = true;
    apply_tint();
}

void Selectable::pointer_up() {
    pressed_ = false;
    apply_tint();
}

void Selectable::pointer_enter() {
    inside_ = true;
    apply_tint();
}

void Selectable::pointer_exit() {
    inside_ = false;
    apply_tint();
}

void Selectable::apply_tint() const {
    Image* image = target_graphic_.get();
    if (!image) return;
    switch (current_state()) {
        case State::kNormal:
            image->set_state_tint(normal_color_);
            break;
        case State::kHighlighted:
            image->set_state_tint(highlighted_color_);
            break;
        case State::kPressed:
            image->set_state_tint(pressed_color_);
            break;
        case State::kDisabled:
            image->set_state_tint(disabled_color_);
            break;
    }
}

}  // namespace eng
