/*
 * Switches toggles on and off and holds a group to one member that is on. Clicks and both public
 * setters end in Toggle::set, which changes the state and the graphic, has the group turn the
 * other members off through notify_on when switching on, and then fires the listeners. The group
 * calls back into set for those members, so it raises allow_switch_off_ for that time. Membership
 * follows enabling: on_enable joins the group and on_disable leaves it.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/resources/field_list.h"

namespace eng {

void Toggle::set_graphic(Image* image) {
    graphic_ = Ref<Image>(image);
    show_graphic();
}

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(this);
    group_ = Ref<ToggleGroup>(group);
    // A disabled toggle joins later, in on_enable.
    if (group && is_active_and_enabled()) {
        group->add(this);
        if (is_on_) group->notify_on(this, true);
    }
}

bool Toggle::can_click() const {
    return interactable_ && is_active_and_enabled();
}

bool Toggle::click() {
    if (!can_click()) return false;
    set_is_on(!is_on_);
    return true;
}

void Toggle::awake() {
    apply_tint();
    show_graphic();
}

void Toggle::on_enable() {
    if (ToggleGroup* g = group_.get()) {
        g->add(this);
        // Coming back while on turns the other members off without their listeners hearing it.
        if (is_on_) g->notify_on(this, false);
    }
}

void Toggle::on_disable() {
    if (ToggleGroup* g = group_.get()) g->remove(this);
}

void Toggle::set(bool on, bool notify) {
    if (on == is_on_) return;
    ToggleGroup* g = group_.get();
    const bool grouped = g && g->is_active_and_enabled() && is_active_and_enabled();
    // The one toggle that is on in a strict group stays on.
    if (!on && grouped && !g->allow_switch_off()) return;
    is_on_ = on;
    show_graphic();
    // With A on and B clicked, B's is_on_ is already true here, and A's listeners hear false
    // before B's hear true.
    if (on && grouped) g->notify_on(this, notify);
    if (notify) on_value_changed_.invoke(is_on_);
}

void Toggle::show_graphic() const {
    if (Image* image = graphic_.get()) image->set_shown(is_on_);
}

void Toggle::describe(FieldList<Toggle>& f) {
    // Inherited members need the cast below, since a pointer to one has the base class's type.
    f.add("is_on", &Toggle::is_on_)
        .add("graphic", &Toggle::graphic_)
        .add("group", &Toggle::group_)
        .add("interactable", static_cast<bool Toggle::*>(&Toggle::interactable_))
        .add("target_graphic", static_cast<Ref<Image> Toggle::*>(&Toggle::target_graphic_))
        .add("normal_color", static_cast<glm::vec4 Toggle::*>(&Toggle::normal_color_))
        .add("highlighted_color", static_cast<glm::vec4 Toggle::*>(&Toggle::highlighted_color_))
        .add("pressed_color", static_cast<glm::vec4 Toggle::*>(&Toggle::pressed_color_))
        .add("disabled_color", static_cast<glm::vec4 Toggle::*>(&Toggle::disabled_color_));
}

bool ToggleGroup::any_toggles_on() const {
    return first_active_toggle() != nullptr;
}

Toggle* ToggleGroup::first_active_toggle() const {
    for (const auto& t : toggles_) {
        if (t && t->is_on()) return t.get();
    }
    return nullptr;
}

void ToggleGroup::set_all_toggles_off(bool notify) {
    const bool allow = allow_switch_off_;
    allow_switch_off_ = true;
    // Listeners run inside set and may disable or regroup toggles, which edits toggles_, so the
    // loop walks a copy.
    const auto members = toggles_;
    for (const auto& t : members) {
        if (t) t->set(false, notify);
    }
    allow_switch_off_ = allow;
}

void ToggleGroup::add(Toggle* t) {
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [t](const Ref<Toggle>& r) { return r == t; })) {
        toggles_.emplace_back(t);
    }
}

void ToggleGroup::remove(Toggle* t) {
    // References that have gone empty are dropped along with t.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r == t; });
}

void ToggleGroup::notify_on(Toggle* on, bool notify) {
    const bool allow = allow_switch_off_;
    allow_switch_off_ = true;  // the others may go off now
    const auto members = toggles_;
    for (const auto& t : members) {
        if (t && t.get() != on) t->set(false, notify);
    }
    allow_switch_off_ = allow;
}

void ToggleGroup::describe(FieldList<ToggleGroup>& f) {
    f.add("allow_switch_off", &ToggleGroup::allow_switch_off_);
}

}  // namespace eng
