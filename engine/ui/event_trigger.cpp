#include "engine/ui/event_trigger.h"

namespace eng {

void EventTrigger::remove_all_listeners() {
    for (auto* list : {&down_, &up_, &click_, &begin_drag_, &drag_, &end_drag_}) list->clear();
}

void EventTrigger::fire(const std::vector<Callback>& list, const PointerEventData& e) {
    // A copy: a listener may add or remove listeners.
    const auto copy = list;
    for (const auto& fn : copy) {
        if (fn) fn(e);
    }
}

}  // namespace eng
