// The frame's components in creation order, and the passes that call their per-frame
// callbacks. Each pass walks only the live components that override its callback, kept in
// creation order as components are enabled, disabled, added and destroyed; the start pass walks
// only the live ones that have not started. A pass visits what is live when it reaches it, so
// enabling, disabling, creating or destroying during a pass behaves as over one list of all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class Lifecycle {
public:
    static void track(Component* component);
    static void untrack(Component* component);
    // The component turned live or stopped being live (Component::set_live).
    static void live_changed(Component* component);

    // Start pass then update pass: the update stage.
    static void run_update();
    static void run_late_update();
    static void run_gui();
    static void broadcast_application_focus(bool focused);
    static void broadcast_application_quit();

    // Drops empty slots (end of frame) once enough have gathered.
    static void compact();
    static void clear();
    static int tracked_count();

private:
    using OrderedList = std::vector<Component*>;  // by creation order

    static OrderedList::iterator position(OrderedList& list, std::uint64_t seq);
    static void insert(OrderedList& list, Component* component);
    static void erase(OrderedList& list, Component* component);
    // Adds the component to, or takes it out of, the lists its hooks and start put it on.
    static void file(Component* component, bool live);
    template <class Fn>
    static void walk(OrderedList& list, std::uint64_t limit, Fn&& fn);
    static void run_pass(std::size_t pass, void (Component::*hook)());
};

}  // namespace eng
