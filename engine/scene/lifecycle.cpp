#include "engine/scene/lifecycle.h"

#include <algorithm>

#include "engine/scene/component.h"

namespace eng {
namespace {

std::vector<Component*>& slots() {
    static std::vector<Component*> list;
    return list;
}

template <class Fn>
void for_each_live(Fn&& fn) {
    // Components added during the pass wait for the next one.
    auto& list = slots();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->is_active_and_enabled()) fn(c);
    }
}

}  // namespace

void Lifecycle::track(Component* component) {
    component->lifecycle_index_ = static_cast<int>(slots().size());
    slots().push_back(component);
}

void Lifecycle::untrack(Component* component) {
    const int i = component->lifecycle_index_;
    if (i >= 0 && i < static_cast<int>(slots().size()) && slots()[i] == component) {
        slots()[i] = nullptr;
    }
    component->lifecycle_index_ = -1;
}

void Lifecycle::run_update() {
    auto& list = slots();
    // The start pass reaches components that other starts create, so they update this frame.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && !c->started_ && c->live_) {
            c->started_ = true;
            c->start();
        }
    }
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->live_ && c->started_) c->update();
    }
}

void Lifecycle::run_late_update() {
    const auto& list = slots();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->live_ && c->started_) c->late_update();
    }
}

void Lifecycle::run_gui() {
    for_each_live([](Component* c) {
        if (c->started_) c->on_gui();
    });
}

void Lifecycle::broadcast_application_focus(bool focused) {
    for_each_live([focused](Component* c) { c->on_application_focus(focused); });
}

void Lifecycle::broadcast_application_quit() {
    // Sent to every woken component, even disabled ones: quitting is not a frame callback.
    auto& list = slots();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (list[i] && list[i]->awoken_) list[i]->on_application_quit();
    }
}

void Lifecycle::compact() {
    auto& list = slots();
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->lifecycle_index_ = static_cast<int>(out);
        list[out++] = c;
    }
    list.resize(out);
}

void Lifecycle::clear() {
    for (Component* c : slots()) {
        if (c) c->lifecycle_index_ = -1;
    }
    slots().clear();
}

int Lifecycle::tracked_count() {
    return static_cast<int>(
        std::count_if(slots().begin(), slots().end(), [](Component* c) { return c != nullptr; }));
}

}  // namespace eng
