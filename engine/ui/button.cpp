/*
 * Runs the click listeners only after one shared usability check, and lists the button's settings
 * under field names.
 */
#include "engine/ui/button.h"

#include "engine/resources/field_list.h"

namespace eng {

bool Button::can_click() const {
    return interactable_ && is_active_and_enabled();
}

bool Button::click() {
    if (!can_click()) return false;
    on_click_.invoke();
    return true;
}

void Button::describe(FieldList<Button>& f) {
    // These members are inherited, so &Button::interactable_ has the base class's pointer type;
    // each cast turns it into a pointer to a Button member.
    f.add("interactable", static_cast<bool Button::*>(&Button::interactable_))
        .add("target_graphic", static_cast<Ref<Image> Button::*>(&Button::target_graphic_))
        .add("normal_color", static_cast<glm::vec4 Button::*>(&Button::normal_color_))
        .add("highlighted_color", static_cast<glm::vec4 Button::*>(&Button::highlighted_color_))
        .add("pressed_color", static_cast<glm::vec4 Button::*>(&Button::pressed_color_))
        .add("disabled_color", static_cast<glm::vec4 Button::*>(&Button::disabled_color_));
}

}  // namespace eng
