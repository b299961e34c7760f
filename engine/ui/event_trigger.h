// Callback lists for every pointer event, for objects that only need to react (the full-screen
// tap area behind the UI). Listeners added while an event is delivered hear the next one.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

// The event system finds handlers by type, so an object with this component takes presses, clicks
// and drags even while its lists are empty, and handlers on its ancestors do not hear them.
class EventTrigger : public ComponentOf<EventTrigger>,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;

    // No handle is returned: a listener can leave only together with all the others, through
    // remove_all_listeners.
    void add_pointer_down(Callback fn) { down_.push_back(std::move(fn)); }
    void add_pointer_up(Callback fn) { up_.push_back(std::move(fn)); }
    void add_pointer_click(Callback fn) { click_.push_back(std::move(fn)); }
    void add_begin_drag(Callback fn) { begin_drag_.push_back(std::move(fn)); }
    void add_drag(Callback fn) { drag_.push_back(std::move(fn)); }
    void add_end_drag(Callback fn) { end_drag_.push_back(std::move(fn)); }
    void remove_all_listeners();

    // Listeners run in the order they were added; one added twice runs twice.
    void on_pointer_down(const PointerEventData& e) override { fire(down_, e); }
    void on_pointer_up(const PointerEventData& e) override { fire(up_, e); }
    void on_pointer_click(const PointerEventData& e) override { fire(click_, e); }
    void on_begin_drag(const PointerEventData& e) override { fire(begin_drag_, e); }
    void on_drag(const PointerEventData& e) override { fire(drag_, e); }
    void on_end_drag(const PointerEventData& e) override { fire(end_drag_, e); }

private:
    // Works on a copy of the list and skips empty callbacks. A listener removed during delivery is
    // still called for that event, so whatever it refers to must live until delivery ends.
    static void fire(const std::vector<Callback>& list, const PointerEventData& e);

    std::vector<Callback> down_, up_, click_, begin_drag_, drag_, end_drag_;
};

}  // namespace eng
