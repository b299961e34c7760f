// An on/off switch: a click flips it, its check-mark graphic is shown exactly while it is on,
// and its change listeners hear every real change. In a group at most one is on, and unless the
// group allows switching off the one that is on stays on.
#pragma once

#include <vector>

#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

template <class T>
class FieldList;
class ToggleGroup;

class Toggle : public ComponentOf<Toggle>,
               public Selectable,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    bool is_on() const { return is_on_; }
    void set_is_on(bool on) { set(on, true); }
    void set_is_on_without_notify(bool on) { set(on, false); }
    UiEvent<bool>& on_value_changed() { return on_value_changed_; }

    Image* graphic() const { return graphic_.get(); }
    void set_graphic(Image* image);
    ToggleGroup* group() const;
    void set_group(ToggleGroup* group);

    // What a click does, when the toggle can be used; false otherwise.
    bool click();
    bool can_click() const;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_pointer_down(const PointerEventData&) override { pointer_down(); }
    void on_pointer_up(const PointerEventData&) override { pointer_up(); }
    void on_pointer_click(const PointerEventData&) override { click(); }
    void on_pointer_enter(const PointerEventData&) override { pointer_enter(); }
    void on_pointer_exit(const PointerEventData&) override { pointer_exit(); }

    static void describe(FieldList<Toggle>& f);

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void show_graphic() const;

    bool is_on_ = false;
    Ref<Image> graphic_;
    Ref<ToggleGroup> group_;
    UiEvent<bool> on_value_changed_;
};

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    ToggleGroup() = default;
    // A copy starts without members: its toggles join it as they are enabled.
    ToggleGroup(const ToggleGroup& other)
        : ComponentOf<ToggleGroup>(other), allow_switch_off_(other.allow_switch_off_) {}

    bool allow_switch_off() const { return allow_switch_off_; }
    void set_allow_switch_off(bool allow) { allow_switch_off_ = allow; }
    bool any_toggles_on() const;
    Toggle* first_active_toggle() const;
    void set_all_toggles_off(bool notify = true);

    static void describe(FieldList<ToggleGroup>& f);

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    // t just turned on: every other member goes off.
    void notify_on(Toggle* t, bool notify);

    bool allow_switch_off_ = false;
    std::vector<Ref<Toggle>> toggles_;  // the enabled members
};

}  // namespace eng
