#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/scene/component.h"

namespace eng {
namespace {

enum Pass : size_t { kUpdatePass, kLateUpdatePass, kGuiPass, kPassCount };
constexpr std::array<unsigned, kPassCount> PASS_HOOK = {kHookUpdate, kHookLateUpdate, kHookGui};

struct Lists {
    std::vector<Component*> all;  // creation order; destroyed ones leave nullptr
    size_t holes = 0;
    std::vector<Component*> pending_start;  // live and not started, by creation order
    std::array<std::vector<Component*>, kPassCount> live;  // by creation order
    std::uint64_t next_seq = 0;
    std::uint64_t version = 0;  // bumps whenever an ordered list changes
};

Lists& lists() {
    static Lists l;
    return l;
}

}  // namespace

Lifecycle::OrderedList::iterator Lifecycle::position(OrderedList& list, std::uint64_t seq) {
    return std::lower_bound(list.begin(), list.end(), seq, [](const Component* c, std::uint64_t s) {
        return c->lifecycle_seq_ < s;
    });
}

void Lifecycle::insert(OrderedList& list, Component* c) {
    list.insert(position(list, c->lifecycle_seq_), c);
    ++lists().version;
}

void Lifecycle::erase(OrderedList& list, Component* c) {
    auto it = position(list, c->lifecycle_seq_);
    if (it != list.end() && *it == c) {
        list.erase(it);
        ++lists().version;
    }
}

void Lifecycle::file(Component* c, bool live) {
    auto& l = lists();
    for (size_t p = 0; p < kPassCount; ++p) {
        if (!(c->tracked_hooks_ & PASS_HOOK[p])) continue;
        live ? insert(l.live[p], c) : erase(l.live[p], c);
    }
    if (!c->started_) live ? insert(l.pending_start, c) : erase(l.pending_start, c);
}

// Visits, in creation order, the members of list created before limit. Callbacks may change the
// list: the walk resumes after the last visited component, so one added or enabled further on
// is still reached and one removed further on is not.
template <class Fn>
void Lifecycle::walk(OrderedList& list, std::uint64_t limit, Fn&& fn) {
    auto& l = lists();
    std::uint64_t seen = l.version;
    std::uint64_t next = 0;
    size_t i = 0;
    for (;;) {
        if (l.version != seen) {
            seen = l.version;
            i = static_cast<size_t>(position(list, next) - list.begin());
        }
        if (i >= list.size() || list[i]->lifecycle_seq_ >= limit) return;
        Component* c = list[i++];
        next = c->lifecycle_seq_ + 1;
        fn(c);
    }
}

void Lifecycle::run_pass(size_t pass, void (Component::*hook)()) {
    // Components added during the pass wait for the next one.
    walk(lists().live[pass], lists().next_seq, [hook](Component* c) {
        if (c->started_) (c->*hook)();
    });
}

void Lifecycle::track(Component* component) {
    auto& l = lists();
    component->lifecycle_index_ = static_cast<int>(l.all.size());
    component->lifecycle_seq_ = l.next_seq++;
    component->tracked_hooks_ = component->frame_hooks();
    l.all.push_back(component);
    if (component->live_) file(component, true);
}

void Lifecycle::untrack(Component* component) {
    auto& l = lists();
    const int i = component->lifecycle_index_;
    if (i >= 0 && i < static_cast<int>(l.all.size()) && l.all[i] == component) {
        l.all[i] = nullptr;
        ++l.holes;
        if (component->live_) file(component, false);
    }
    component->lifecycle_index_ = -1;
}

void Lifecycle::live_changed(Component* component) {
    file(component, component->live_);
}

void Lifecycle::run_update() {
    // The start pass reaches components that other starts create, so they update this frame.
    walk(lists().pending_start, std::numeric_limits<std::uint64_t>::max(), [](Component* c) {
        c->started_ = true;
        erase(lists().pending_start, c);
        c->start();
    });
    run_pass(kUpdatePass, &Component::update);
}

void Lifecycle::run_late_update() {
    run_pass(kLateUpdatePass, &Component::late_update);
}

void Lifecycle::run_gui() {
    run_pass(kGuiPass, &Component::on_gui);
}

void Lifecycle::broadcast_application_focus(bool focused) {
    auto& list = lists().all;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->is_active_and_enabled()) c->on_application_focus(focused);
    }
}

void Lifecycle::broadcast_application_quit() {
    // Sent to every woken component, even disabled ones: quitting is not a frame callback.
    auto& list = lists().all;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (list[i] && list[i]->awoken_) list[i]->on_application_quit();
    }
}

void Lifecycle::compact() {
    // Amortised: the walk over every slot waits until half of them are empty.
    auto& l = lists();
    if (l.holes == 0 || l.holes * 2 < l.all.size()) return;
    size_t out = 0;
    for (Component* c : l.all) {
        if (!c) continue;
        c->lifecycle_index_ = static_cast<int>(out);
        l.all[out++] = c;
    }
    l.all.resize(out);
    l.holes = 0;
}

void Lifecycle::clear() {
    auto& l = lists();
    for (Component* c : l.all) {
        if (c) c->lifecycle_index_ = -1;
    }
    l.all.clear();
    l.holes = 0;
    l.pending_start.clear();
    for (auto& list : l.live) list.clear();
    ++l.version;
}

int Lifecycle::tracked_count() {
    auto& l = lists();
    return static_cast<int>(l.all.size() - l.holes);
}

}  // namespace eng
