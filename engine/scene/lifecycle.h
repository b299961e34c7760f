// The frame's list of components in creation order, and the passes that call their per-frame
// callbacks. Destroyed components leave an empty slot until the end of the frame, so iterating
// while objects are created or destroyed is safe.
#pragma once

#include <vector>

namespace eng {

class Component;

class Lifecycle {
public:
    static void track(Component* component);
    static void untrack(Component* component);

    // Start pass then update pass: the update stage.
    static void run_update();
    static void run_late_update();
    static void run_gui();
    static void broadcast_application_focus(bool focused);
    static void broadcast_application_quit();

    // Drops empty slots (end of frame).
    static void compact();
    static void clear();
    static int tracked_count();
};

}  // namespace eng
