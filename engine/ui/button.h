// A pressable widget: its click listeners run when a pointer goes down and up on it without
// dragging, or when a scripted click names it, and only while it is interactable, enabled and
// active. A button that is not interactable still takes the tap, so nothing behind it hears it.
#pragma once

#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

template <class T>
class FieldList;

class Button final : public ComponentOf<Button>,
                     public Selectable,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler {
public:
    UiEvent<>& on_click() { return on_click_; }
    // Click listeners run when the button can be used; false (nothing run) otherwise.
    bool click();
    bool can_click() const;

    void awake() override { apply_tint(); }
    void on_pointer_down(const PointerEventData&) override { pointer_down(); }
    void on_pointer_up(const PointerEventData&) override { pointer_up(); }
    void on_pointer_click(const PointerEventData&) override { click(); }
    void on_pointer_enter(const PointerEventData&) override { pointer_enter(); }
    void on_pointer_exit(const PointerEventData&) override { pointer_exit(); }

    static void describe(FieldList<Button>& f);

private:
    UiEvent<> on_click_;
};

}  // namespace eng
